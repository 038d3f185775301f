#pragma once

// El diario de un pedido en curso: antes de tomar el número, el escritor anota en la
// carpeta de la aplicación lo que va a añadir; si el proceso muere a medias, el próximo
// arranque (o el próximo pedido) deshace lo que llegó a escribirse.
//
// Un diario es un archivo de texto en CARPETA_APLICACION/pedidos-en-curso/, uno por pedido:
//
//   diario-pedido  2                 versión del formato
//   empresa        NOMBRE
//   carpeta        CARPETA_EMPRESA
//   cliente        CODCLI
//   numeros        RUTA vdnumped      las tablas, con la ruta con que se abrieron
//   cabeceras      RUTA vdencped
//   renglones      RUTA vdrenped
//   renglon        ITEM  CANTIDAD     uno por registro que se añadirá a vdrenped
//   intencion      N                  N renglones: la intención está entera
//   numero         NUMPED             tras quedar el contador avanzado en el disco
//   posiciones     CABECERA RENGLON   antes de añadir nada: el registro que tendrá la cabecera
//                                     en vdencped y el del primer renglón en vdrenped (los
//                                     demás, seguidos); se saben porque el escritor tiene ya
//                                     los bloqueos de altas de las dos tablas
//   escrito                           tras quedar la cabecera y el último renglón en el disco
//
// La versión 1 no tenía "posiciones": de sus pedidos a medias no se sabe qué registros son
// del programa, y la recuperación no borra nada de ellos (solo avisa).
//
// Cada línea son campos separados por tabuladores (con \t, \n y \\ escapados) más un
// último campo con el CRC-32 en hexadecimal de lo anterior. Una línea sin su salto final o
// con el CRC mal es el resto de una escritura cortada: la lectura termina ahí.
//
// El proceso que escribe tiene un bloqueo OFD sobre todo el archivo mientras vive; el
// núcleo lo suelta al morir el proceso, así que un diario cuyo bloqueo se puede tomar es
// de un proceso muerto. La intención se escribe en un archivo temporal ya bloqueado que
// luego se renombra: nadie ve nunca un diario sin bloquear a medio escribir.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct IntencionPedido {
    std::string empresa, carpeta_empresa, cliente;
    std::string numeros, cabeceras, renglones;  // rutas de vdnumped, vdencped, vdrenped
    struct Renglon {
        std::string item;
        double cantidad = 0;
    };
    std::vector<Renglon> lineas;
};

// Lo que dice un diario leído hasta su primera línea rota.
struct DiarioLeido {
    IntencionPedido intencion;
    bool intencion_entera = false;
    int version = 0;
    std::optional<std::string> numero;
    struct Posiciones {
        uint32_t cabecera = 0, primer_renglon = 0;
    };
    std::optional<Posiciones> posiciones;
    bool escrito = false;
};

DiarioLeido leer_diario(const std::string& contenido);
// La carpeta de los diarios dentro de la de la aplicación.
std::string carpeta_diarios(const std::string& carpeta_aplicacion);

class DiarioPedido {
  public:
    // Crea el diario con la intención, sincronizado (el archivo y la carpeta) y bloqueado.
    // Lanza Error si no se puede: sin diario no se toma número.
    DiarioPedido(const std::string& carpeta_aplicacion, const IntencionPedido& intencion);
    // Lo mismo con los renglones dados uno a uno por `renglon` (de 0 a n - 1) en vez de en
    // intencion.lineas: los de un pedido grande se escriben por trozos, sin juntarlos.
    DiarioPedido(const std::string& carpeta_aplicacion, const IntencionPedido& intencion, size_t n,
                 const std::function<IntencionPedido::Renglon(size_t)>& renglon);
    // Cierra sin borrar: lo que quede lo recupera el próximo arranque.
    ~DiarioPedido();
    DiarioPedido(const DiarioPedido&) = delete;
    DiarioPedido& operator=(const DiarioPedido&) = delete;

    void anotar_numero(const std::string& numped);
    void anotar_posiciones(uint32_t cabecera, uint32_t primer_renglon);
    void anotar_escrito();
    // El pedido terminó (escrito, o deshecho sin que quede nada): borra el diario.
    void terminar();
    const std::string& ruta() const { return ruta_; }

  private:
    void anotar(const std::vector<std::string>& campos);
    int fd_ = -1;
    std::string ruta_, carpeta_;
};

struct PedidoRecuperado {
    enum class Resultado { sin_numero, completo, deshecho, fallido };
    Resultado resultado = Resultado::sin_numero;
    std::string numped, empresa;
    size_t cabeceras_borradas = 0, renglones_borrados = 0;
    // Registros del pedido que ya no tienen lo que escribió el programa (VeldraNet los
    // cambió): no se borran.
    size_t registros_dejados = 0;
    std::string mensaje;  // el aviso que recibió el usuario
};

// Recupera los diarios que dejaron procesos muertos. Un pedido cuya cabecera y todos sus
// renglones están en los registros anotados está entero y se queda (con sus claves del
// índice repuestas si faltan). De uno a medias se borran (marcan) solo los registros
// anotados que siguen teniendo lo que el programa escribió; el número sigue usado. Avisa al usuario
// de cada uno. Un diario que no se puede recuperar queda para el próximo intento. Nunca lanza: un
// arranque no se detiene por esto.
std::vector<PedidoRecuperado> recuperar_pedidos_interrumpidos(Sesion& s);

}  // namespace veldra::nucleo
