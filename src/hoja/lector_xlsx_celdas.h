#pragma once

// Las celdas de una hoja de un .xlsx (xl/worksheets/sheetN.xml), leídas por trozos a medida
// que se descomprimen: la parte más grande del libro. Primero con un escáner propio (el XML
// que escriben los programas de hojas, sin lo que no se usa en una hoja); si encuentra algo
// que no reconoce, o algo que rechazar, la hoja se olvida y se lee otra vez con expat, que da
// el resultado y el mensaje.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modelo_fecha.h"
#include "modelo_hoja.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

struct ContextoCeldas {
    const std::vector<bool>* estilo_fecha;  // por índice s de la celda
    SistemaFechas sistema;
    std::string nombre_hoja;  // para el mensaje si la parte resulta ser un gráfico
};

// Los textos compartidos se leen a la vez que la hoja, en otro hilo: el número más alto que
// usa una celda se comprueba al final, cuando se sabe cuántos hay.
struct UsoDeCompartidos {
    bool alguno = false;
    std::uint32_t mayor = 0;
    std::uint32_t fila = 0, columna = 0;  // la celda que lo usa
};

// Tipos de celda (atributo t): sin t o "n" número, o fecha si su estilo es de fecha; "s" un
// texto compartido; "inlineStr" el texto de <is>; "str" el texto que dio una fórmula (y como
// SheetJS escribe cualquier texto); "b" lógico 1/0 o true/false; "e" un error (#DIV/0!); "d"
// una fecha ISO 8601. Una celda sin <v> (ni <is>) está vacía. Filas y celdas sin r siguen a la
// anterior.
UsoDeCompartidos leer_celdas(ZipSeguro& zip, const std::string& parte,
                             const ContextoCeldas& contexto, ReceptorCeldas& hoja);

// Lo que comparten el escáner y expat: qué hacer con cada elemento, cada atributo y cada
// texto de la hoja. Quien analiza el XML reconoce los elementos (su espacio de nombres es el
// de la raíz) y entrega los atributos r, s y t sin prefijo ya decodificados.
enum class ElementoHoja : std::uint8_t { otro, c, v, is, t, rph, row, sheet_data };

// El elemento de ese nombre local en el espacio de nombres de la raíz.
ElementoHoja elemento_hoja(std::string_view local);

struct AtributosCelda {
    std::string_view r, s, t;
    bool con_r = false, con_s = false, con_t = false;
};

class CeldasDeHoja {
  public:
    CeldasDeHoja(ZipSeguro& zip, const std::string& parte, const ContextoCeldas& ctx,
                 ReceptorCeldas& hoja);

    // El elemento raíz; rechaza lo que no es una hoja de celdas.
    void raiz(std::string_view uri, std::string_view local);
    // Si abrir() usa los atributos de este elemento (los demás no hace falta buscarlos).
    bool usa_atributos(ElementoHoja e) const {
        return (e == ElementoHoja::c && prof_fila_ && prof_ == prof_fila_ && !prof_celda_) ||
               (e == ElementoHoja::row && prof_datos_ && prof_ == prof_datos_ && !prof_celda_);
    }
    void abrir(ElementoHoja e, const AtributosCelda& a);
    void cerrar();
    // Si el texto que llega ahora es parte de un valor.
    bool capturando() const { return capturando_; }
    void texto(std::string_view s) {
        valor_.append(s);
        if (valor_.size() > tope_bytes_) demasiado_largo();
    }
    const UsoDeCompartidos& uso() const { return uso_; }

  private:
    void abrir_fila(const AtributosCelda& a);
    void abrir_celda(const AtributosCelda& a);
    void cerrar_celda();
    std::uint32_t guardar_texto();
    [[noreturn]] void demasiado_largo();
    [[noreturn]] void ilegible(std::string_view que);

    enum class Tipo : std::uint8_t { numero, compartido, en_linea, formula, logico, error, fecha };

    ZipSeguro& zip_;
    const std::string& parte_;
    const ContextoCeldas& ctx_;
    ReceptorCeldas& hoja_;
    std::size_t tope_bytes_;

    // Profundidad de cada elemento abierto que importa (0: no está abierto); la raíz es 1.
    int prof_ = 0;
    int prof_datos_ = 0;
    int prof_fila_ = 0;
    int prof_celda_ = 0;
    int prof_is_ = 0;
    int fonetica_ = 0;

    std::uint32_t fila_ = 0;        // la de la última <row>
    std::uint32_t fila_celda_ = 0;  // la de la celda abierta
    std::uint32_t columna_ = 0;     // la de la celda abierta o la anterior de la fila
    Tipo tipo_ = Tipo::numero;
    std::uint32_t estilo_ = 0;
    bool visto_v_ = false;
    bool visto_is_ = false;
    bool capturando_ = false;
    std::string valor_;
    UsoDeCompartidos uso_;
};

}  // namespace veldra::hoja::lectura
