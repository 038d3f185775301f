#pragma once

// Fábrica de archivos para las pruebas de los lectores, hechos en el momento: zips (también
// con una parte enorme que se genera por trozos, sin tenerla en memoria), libros .xlsx
// mínimos escritos a mano, archivos compuestos y flujos BIFF8. Los archivos dañados salen de
// estos, cambiando bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veldra::hoja::pruebas_lector {

struct Parte {
    std::string nombre;
    std::string datos;
};

// Una parte de `tamano` bytes: `cabeza`, `relleno` repetido y `cola`.
struct ParteGrande {
    std::string nombre;
    std::string cabeza;
    char relleno;
    std::uint64_t tamano;
    std::string cola;
};

std::string zip_de(const std::vector<Parte>& partes);
std::string zip_de(const std::vector<Parte>& partes, const ParteGrande& grande);

// <worksheet> con el espacio de nombres transicional: `antes` va antes de <sheetData>.
std::string hoja_xml(const std::string& datos, const std::string& antes = "");

// Un .xlsx mínimo como los de Excel: xl/workbook.xml, xl/worksheets/sheetN.xml y, si se
// dan, xl/sharedStrings.xml y xl/styles.xml.
struct Xlsx {
    struct Hoja {
        std::string nombre;
        std::string datos;   // el interior de <sheetData>
        std::string estado;  // atributo state ("" visible)
    };
    std::vector<Hoja> hojas{{"Hoja1", "", ""}};
    std::string vista;        // atributos de <workbookView> ("" sin <bookViews>)
    std::string propiedades;  // atributos de <workbookPr>
    std::string textos;       // los <si> de sharedStrings.xml ("" sin la parte)
    std::string estilos;      // el interior de <styleSheet> ("" sin la parte)

    std::vector<Parte> partes() const;
    std::string zip() const { return zip_de(partes()); }
};

// Un archivo compuesto versión 3 (sectores de 512 bytes) con los flujos dados en la raíz;
// los de menos de 4096 bytes van al miniflujo.
struct Flujo {
    std::string nombre;
    std::string datos;
};
std::string compuesto_de(const std::vector<Flujo>& flujos);

// BIFF8.
std::string le16(std::uint16_t v);
std::string le32(std::uint32_t v);
std::string le_double(double v);
std::string registro(std::uint16_t tipo, const std::string& datos);
// XLUnicodeString: caracteres de 1 byte (Latin-1) o de 2 (desde UTF-8).
std::string texto_estrecho(const std::string& latin1);
std::string texto_ancho(const std::string& utf8);
std::string utf16le(const std::string& utf8);

struct HojaBiff {
    std::string nombre;
    std::string registros;  // los de celdas, entre su BOF y su EOF
    std::uint8_t visibilidad = 0;
    std::uint8_t tipo = 0;  // 0 hoja, 2 gráfico
};
// El flujo Workbook: BOF del libro, `globales`, un BOUNDSHEET por hoja, EOF y las hojas.
std::string flujo_biff(const std::string& globales, const std::vector<HojaBiff>& hojas);
inline std::string xls_de(const std::string& globales, const std::vector<HojaBiff>& hojas) {
    return compuesto_de({{"Workbook", flujo_biff(globales, hojas)}});
}

// Ejecuta `f` en un proceso hijo (con 60 s de alarma, por si se colgara) y devuelve lo que
// devolvió y cuánto creció su memoria residente máxima sobre la del padre.
struct EnHijo {
    std::string resultado;
    long crecimiento_kib = 0;
};
EnHijo en_hijo(const std::function<std::string()>& f);

}  // namespace veldra::hoja::pruebas_lector
