#pragma once

// Las reglas, sin ventanas, de los ayudantes de formas y rejillas: las piezas del borde
// decorativo, el ajuste de una ventana que no cabe en la pantalla, los parámetros de la
// rejilla configurada por archivo, el texto de sus celdas y las líneas de contacto.

#include <string>
#include <string_view>
#include <vector>

#include "nucleo/controles/disposicion.h"
#include "nucleo/sesion/instalacion.h"
#include "tablas/valor.h"

namespace veldra::nucleo {

// Dónde van los bordes y las esquinas de fondo_seguridad en un contenedor de ancho × alto,
// con esquinas del tamaño de la esquina superior izquierda (elancho × elalto). Esa esquina
// se queda donde se diseñó, por eso no está aquí.
struct PiezasBorde {
    int margen_derecho = 0;   // ancho − elancho + 1
    int margen_inferior = 0;  // alto − elalto + 1
    Rectangulo tope_sup, tope_inf, tope_izq, tope_der;
    Rectangulo esq_sup_der, esq_inf_izq, esq_inf_der;
};
PiezasBorde piezas_borde(int ancho, int alto, int elancho, int elalto);

// El tamaño que `ajustar` da a una ventana de ancho × alto en una pantalla útil de
// c_anchoventana × c_altoventana: 20 píxeles menos que la pantalla en cada lado cuando la
// ventana es más ancha o más alta que ella; si cabe, se deja como está (cambia false).
struct AjusteVentana {
    bool cambia = false;
    int ancho = 0, alto = 0;
};
AjusteVentana ajuste_ventana(int ancho, int alto, int c_anchoventana, int c_altoventana);

// Los parámetros de grilla_base, con sus valores de diseño.
struct ParametrosGrilla {
    std::string origen = "archivo1";
    std::string columnas = "campo1,campo2";
    std::string titulos = "titulo1,titulo2";
    std::string anchos = "100,100";
    std::string mascaras = "!!,999";
};

// Los cinco elementos (<ORIGEN >, <COLUMNAS >, <TITULOS >, <ANCHOS >, <MASCARAS >) del
// texto de su archivo; uno que falta queda vacío, como en toda cadena de etiquetas.
ParametrosGrilla leer_parametros_grilla(std::string_view texto);

inline constexpr int ancho_columna_diseno = 100;

struct ColumnaGrilla {
    std::string campo;                 // el i-ésimo nombre de <COLUMNAS >
    std::string fuente;                // origen + "." + campo
    std::string titulo;                // el i-ésimo título; "" si hay menos títulos que columnas
    std::string mascara;               // la i-ésima máscara; "" si faltan
    int ancho = ancho_columna_diseno;  // el i-ésimo ancho; si falta o no es un número, 100
};
// Una columna por nombre de <COLUMNAS > (separados por comas, sin recortar).
std::vector<ColumnaGrilla> columnas_grilla(const ParametrosGrilla& p);

// El texto de una celda de la rejilla con la máscara de su columna: "!" pone en mayúsculas
// y la máscara corta el texto a su largo; una de cifras ("999,999.99") da los decimales,
// los miles y asteriscos si el número no cabe. Sin máscara, los números llevan los
// `decimales` del campo. Fechas día/mes/año; lógicos y binarios, sin texto (la rejilla
// muestra la casilla).
std::string texto_celda(const tablas::Valor& v, std::string_view mascara, int decimales = 0);

// Las seis líneas de contacto_opciones con los valores de la instalación.
std::vector<std::string> lineas_contacto(const AjustesInstalacion& a);

}  // namespace veldra::nucleo
