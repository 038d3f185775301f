#pragma once

// Las partes XML de un .xlsx: expat para las grandes (hojas y textos compartidos), que se
// analizan por trozos a medida que se descomprimen, y pugixml para las pequeñas (relaciones,
// libro, estilos). Las celdas de una hoja las lee antes el escáner de lector_xlsx_escaner.h;
// expat toma la hoja entera cuando el escáner encuentra algo que no reconoce. Las dos se detienen
// ante un DOCTYPE: ninguna parte de un libro lo trae y es la puerta de las bombas de entidades y de
// las entidades externas.
//
// OOXML tiene dos juegos de espacios de nombres, el transicional (schemas.openxmlformats.org)
// y el estricto (purl.oclc.org); los elementos se reconocen por su espacio de nombres y su
// nombre local, con cualquier prefijo, y se aceptan los dos juegos.

#include <expat.h>

#include <exception>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "zip_seguro.h"

namespace veldra::hoja::lectura {

enum class EspacioXml {
    hoja,                  // SpreadsheetML: workbook, worksheet, sst, styleSheet
    relaciones_documento,  // el prefijo r: de r:id
    relaciones_paquete,    // los archivos .rels
    ajustes_odf,           // config: de settings.xml de un .ods
};

// Si `uri` es el de ese espacio de nombres, transicional o estricto.
bool es_espacio(std::string_view uri, EspacioXml espacio);

class AnalizadorExpat;

// Base de quien recibe los sucesos de expat: expat da a todos los manejadores el mismo
// puntero, y el del DOCTYPE necesita llegar al analizador para pararlo.
struct ManejadorExpat {
    AnalizadorExpat* analizador = nullptr;
};

// Un analizador expat con espacios de nombres: los nombres llegan como "URI local"
// (separados por un espacio, que no cabe en un URI). Los manejadores reciben como primer
// argumento el ManejadorExpat* dado aquí.
class AnalizadorExpat {
  public:
    // Con `espacios` falso los nombres llegan tal cual, con su prefijo ("table:table-cell"),
    // y las declaraciones xmlns como atributos: quien lo pide resuelve los prefijos.
    AnalizadorExpat(std::string archivo, ManejadorExpat& manejador, bool espacios = true);
    ~AnalizadorExpat();
    AnalizadorExpat(const AnalizadorExpat&) = delete;
    AnalizadorExpat& operator=(const AnalizadorExpat&) = delete;

    XML_Parser expat() { return p_; }
    // Analiza la parte entera. Los manejadores que fallan llaman a detener(); aquí se relanza
    // su excepción.
    void analizar(ZipSeguro::Lectura& entrada);
    // Desde un manejador, dentro de un catch: guarda la excepción en curso y para expat (una
    // excepción no debe cruzar el código C de expat).
    void detener();

  private:
    // Falso si expat se detuvo (XML roto, DOCTYPE o un manejador que falló).
    bool analizar_sin_fallo(ZipSeguro::Lectura& entrada);
    static void al_doctype(void* yo, const XML_Char*, const XML_Char*, const XML_Char*, int);

    std::string archivo_;
    XML_Parser p_;
    std::exception_ptr excepcion_;
    bool doctype_ = false;
};

// Ejecuta f() dentro de un manejador de expat y convierte su excepción en una parada.
template <class F>
void proteger(AnalizadorExpat& a, F&& f) {
    try {
        f();
    } catch (...) {
        a.detener();
    }
}

// Nombre local de un nombre "URI local" de expat si su URI es de ese espacio; si no, "".
std::string_view local_en(const XML_Char* nombre, EspacioXml espacio);

// Analiza con pugixml una parte pequeña ya leída; rechaza el archivo si el XML está roto o
// trae un DOCTYPE.
void cargar_xml(pugi::xml_document& doc, const std::string& datos, const std::string& archivo,
                std::string_view parte);

// Nombre local de un elemento o atributo de pugixml (sin su prefijo).
std::string_view nombre_local(const char* nombre);
// Si el elemento es `local` en ese espacio, resolviendo su prefijo en sus antepasados.
bool es_elemento(pugi::xml_node n, std::string_view local, EspacioXml espacio);
// El primer hijo que es `local` en ese espacio.
pugi::xml_node hijo(pugi::xml_node n, std::string_view local, EspacioXml espacio);
// El atributo sin prefijo `local` (los de SpreadsheetML no llevan prefijo).
const char* atributo(pugi::xml_node n, std::string_view local);
// El atributo `local` con un prefijo de ese espacio (r:id).
const char* atributo_en(pugi::xml_node n, std::string_view local, EspacioXml espacio);
// Un atributo booleano de XML Schema: "1" o "true"; `omision` si falta.
bool booleano(const char* valor, bool omision);

}  // namespace veldra::hoja::lectura
