// El corpus de libros rotos y hostiles guardado en tests/datos/hojas (cada archivo lleva el
// nombre de su defecto; los escribe generar.py de esa carpeta), leído por su ruta como llega
// de un cliente, y un libro legítimamente grande de un millón de filas. Cada lectura va en un
// proceso hijo: lo rechazado debe dar su mensaje (y lo que se lee, su hoja) sin que la memoria
// crezca más de 96 MiB, y el libro grande debe leerse entero en menos de 192 MiB.

#include <string>
#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas_lector {
namespace {

const std::string carpeta_corpus = std::string(CARPETA_PRUEBAS_HOJA) + "/../datos/hojas/";

EnHijo leer_ruta_en_hijo(const std::string& ruta) {
    return en_hijo([&] {
        Hoja h = leer_hoja_activa(ruta);
        return "leída " + h.nombre() + " " + std::to_string(h.filas()) + " " +
               std::to_string(h.columnas());
    });
}

TEST(CorpusHostil, CadaArchivoGuardadoSeRechazaConSuMensajeEnMemoriaAcotada) {
    struct Caso {
        std::string archivo, resultado;
    };
    const std::vector<Caso> casos = {
        {"bomba_zip_expansion_mil_veces.xlsx",
         "El archivo «bomba_zip_expansion_mil_veces.xlsx» se rechaza por seguridad: la parte "
         "«xl/worksheets/sheet1.xml» se expande más de 100 veces al descomprimirla (una bomba "
         "zip)."},
        {"entidades_anidadas_mil_millones.xlsx",
         "El archivo «entidades_anidadas_mil_millones.xlsx» se rechaza por seguridad: la parte "
         "«xl/sharedStrings.xml» trae una declaración DOCTYPE, que ninguna parte de un libro "
         "lleva."},
        {"un_millon_de_columnas_declaradas.xlsx",
         "El archivo «un_millon_de_columnas_declaradas.xlsx» está dañado: la referencia de celda "
         "«BGQCV1» no es válida o sale de la hoja."},
        {"zip_cortado_sin_directorio.xlsx",
         "El archivo «zip_cortado_sin_directorio.xlsx» está dañado: el zip está incompleto o "
         "cortado."},
        // Una pestaña activa que no existe se toma como la primera, como si faltara la vista.
        {"hoja_activa_inexistente.xlsx", "leída Hoja1 1 1"},
        {"hoja_activa_sin_su_parte.xlsx",
         "El archivo «hoja_activa_sin_su_parte.xlsx» está dañado: falta la parte de la hoja "
         "«Hoja1»."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        EnHijo r = leer_ruta_en_hijo(carpeta_corpus + caso.archivo);
        EXPECT_EQ(r.resultado, caso.resultado);
        EXPECT_LT(r.crecimiento_kib, 96 * 1024);
    }
}

// Un millón de filas de un código (texto en línea) y un precio: no es un ataque y se lee
// entera, guardando las celdas y no el XML.
TEST(CorpusHostil, UnMillonDeFilasSeLeeEnMemoriaAcotada) {
    constexpr int filas = 1'000'000;
    std::string datos;
    datos.reserve(std::size_t(filas) * 64);
    for (int f = 1; f <= filas; ++f)
        datos += "<row><c t=\"inlineStr\"><is><t>P" + std::to_string(f) + "</t></is></c><c><v>" +
                 std::to_string(f % 1000) + ".5</v></c></row>";
    Xlsx x;
    x.hojas[0].datos = std::move(datos);
    const std::string bytes = x.zip();
    x = {};
    CarpetaTemporal c;
    escribir_archivo(c / "grande.xlsx", bytes);
    EnHijo r = leer_ruta_en_hijo(c / "grande.xlsx");
    EXPECT_EQ(r.resultado, "leída Hoja1 1000000 2");
    EXPECT_LT(r.crecimiento_kib, 192 * 1024);
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
