#pragma once

// El catálogo digital sin dibujo: los productos de la tabla de trabajo salida01 tal como los
// imprime el catálogo (textos ya con su máscara y la imagen de cada uno) y su reparto en
// páginas. La ventana, la impresora y el PDF solo dibujan lo que esto responde.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// El nombre del único formato de informe que tiene el programa.
inline constexpr const char* formato_catalogo = "rep_catalogo";

struct ProductoCatalogo {
    std::string codigo, nombre, grupo;  // sin blancos alrededor; el código sin apóstrofo
    std::string precio;                 // con la máscara de miles y los separadores en vigor
    std::string existencia;             // ídem; "" cuando la hoja no la muestra
    std::string imagen;                 // f_img_compa del código
};

struct Catalogo {
    std::string titulo;
    std::string empresa;
    bool con_existencia = false;  // la hoja lleva la columna dispone
    // Los productos vienen en orden de grupo (lo que da un orden que empieza por el grupo):
    // cada grupo lleva su banda.
    bool por_grupos = false;
    std::vector<ProductoCatalogo> productos;
};

// El número con la máscara (xpic1 y semejantes, escrita con "," de miles y "." decimal) y
// los separadores del entorno de la sesión.
std::string numero_catalogo(const Entorno& e, double valor, std::string_view mascara);

// Lo que hace la impresión antes de abrir la vista previa: coma decimal y punto de miles, ya
// para el resto de la ejecución.
void poner_coma_decimal(Sesion& s);

// Los productos de `salida` que cumplen `condicion` (una condición del lenguaje sobre sus
// campos y las variables del programa; vacía, todos), en el orden de la tabla. Lanza Error
// si la condición no vale o si falta una de las columnas codigo, nombre, grupo o precio.
Catalogo leer_catalogo(const Sesion& s, tablas::Tabla& salida, const std::string& titulo,
                       const std::string& condicion);

// Lo mismo sobre la tabla de trabajo: la del alias salida01 si está abierto; si no, el
// archivo salida01 de la carpeta de trabajo, que la generación deja en disco. Lanza Error
// si no hay ninguna.
Catalogo leer_catalogo(Sesion& s, const std::string& titulo, const std::string& condicion);

// Lanza Error si el formato pedido no es el del catálogo.
void comprobar_formato(std::string_view formato);

// El reparto en páginas. Las medidas son enteras, en la unidad que quiera el dibujo (puntos).
struct MedidasCatalogo {
    int columnas = 3;     // bloques por renglón
    int alto_cuerpo = 0;  // lo que queda en cada página entre la cabecera y el pie
    int alto_renglon = 0;
    int alto_banda = 0;  // la banda del grupo
};

struct RenglonCatalogo {
    // Una banda (con el grupo en `grupo`) o un renglón de productos (índices en
    // Catalogo::productos, a lo sumo `columnas`).
    bool banda = false;
    std::string grupo;
    bool continuacion = false;  // la banda repite el grupo que viene de la página anterior
    std::vector<size_t> productos;
};

using PaginaCatalogo = std::vector<RenglonCatalogo>;

// Los productos de renglón en renglón y de página en página. Con grupos, cada grupo empieza
// renglón con su banda; una banda nunca queda sola al pie de una página, y el grupo que sigue
// en la página siguiente repite su banda como continuación. Un catálogo sin productos tiene
// una página (vacía). Lanza Error si en una página no cabe una banda y un renglón.
std::vector<PaginaCatalogo> paginar_catalogo(const Catalogo& c, const MedidasCatalogo& m);

}  // namespace veldra::nucleo
