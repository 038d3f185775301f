#pragma once

// La generación de la hoja de pedido, sin ventana: los productos del inventario de una
// empresa que pasan los filtros, a la tabla de trabajo salida01 en el orden de columnas de
// los ajustes, y de ahí a una copia de la plantilla de la hoja de pedido.
//
//   auto p = parametros_iniciales(s);       // lo que muestra la ventana al abrirse
//   p.descripcion = "cafe molido";
//   auto r = generar_hoja_pedido(s, p);     // avisa el resultado por s.interfaz
//   if (r.registros > 0) ... r.archivo ...

#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"
#include "tablas/fecha.h"

namespace veldra::nucleo {

// Los valores del formulario. Los textos se toman sin blancos alrededor.
struct ParametrosGeneracion {
    std::string empresa;         // de VeldraNet: "" la primera, su posición o su nombre
    std::string desde, hasta;    // rango de códigos (codart); una cota vacía es abierta
    std::string grupo1, grupo2;  // rango de grupos
    // La selección de grupos tal como la devuelve la búsqueda de selección múltiple: cada
    // gruart como está guardado (relleno de blancos) seguido de ", ". Ver texto_grupos().
    std::string grupos;
    std::string descripcion;  // palabras que debe contener nomart (f_compara)
    int precio = 1;           // 1 a 4: precio_a a precio_d
    bool mostrar_existencia = true;
    bool incluir_existencia_cero = true;
    std::string orden = "GRUPO + NOMBRE";  // "GRUPO + CODIGO", "NOMBRE", "CODIGO"
    // La hoja a escribir; vacío: "Lista-" y la fecha, en la carpeta de trabajo. Una ruta
    // relativa también se toma desde la carpeta de trabajo.
    std::string archivo;
    // La fecha de los nombres "Lista-aaaammdd"; vacía: la de hoy.
    tablas::Fecha hoy;
};

struct ResultadoGeneracion {
    long registros = 0;    // productos escritos; 0: no había ninguno y no se escribió hoja
    std::string archivo;   // la hoja escrita ("" si ninguna)
    std::string salida01;  // la tabla de trabajo, que queda en disco
    std::vector<std::string> columnas;  // las de salida01, en su orden
};

// La fecha de hoy por el reloj de la sesión.
tablas::Fecha fecha_de_hoy(const Sesion& s);
// "Lista-" y la fecha como aaaammdd.
std::string nombre_lista(const tablas::Fecha& fecha);
// Los valores con que se abre la ventana: todo vacío, Precio A, las dos existencias sí,
// "GRUPO + NOMBRE" y el archivo c_mensa + "Lista-" + fecha.
ParametrosGeneracion parametros_iniciales(const Sesion& s, const tablas::Fecha& hoy = {});

// El texto de selección de grupos para unos códigos, como lo arma la búsqueda de selección
// múltiple: cada código (sin blancos alrededor) relleno al ancho de gruart de vdgruinv de la
// carpeta de la empresa, y ", ". Lanza Error si vdgruinv no abre o un código no cabe.
std::string texto_grupos(const std::string& carpeta_empresa,
                         const std::vector<std::string>& codigos);

// La generación entera. Avisa por s.interfaz el resultado ("Archivo creado exitosamente" y
// la cuenta, con el título "Resultado") o "No existe información..." si ningún producto pasa
// los filtros, en cuyo caso no escribe hoja. Informa el avance por s.interfaz.progreso en
// los inventarios grandes. Una tabla, un campo o la plantilla que falten, o una hoja que no
// se puede guardar, lanzan Error; los alias archi0 y salida01 quedan cerrados en todo caso.
ResultadoGeneracion generar_hoja_pedido(Sesion& s, const ParametrosGeneracion& p);
// Igual, con los avisos y el avance por `interfaz` en vez de s.interfaz: la ventana pone la
// suya, que mueve su barra de progreso y deja pintar mientras tanto.
ResultadoGeneracion generar_hoja_pedido(Sesion& s, const ParametrosGeneracion& p,
                                        Interfaz& interfaz);

}  // namespace veldra::nucleo
