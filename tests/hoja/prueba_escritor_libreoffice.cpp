// LibreOffice, otro lector independiente, convierte a CSV las hojas de pedido escritas sobre
// la plantilla de fábrica y sobre una de openpyxl (en la que "pedido" es la segunda hoja):
// deben salir las mismas filas que se escribieron. Arrancar LibreOffice cuesta unos 2 s, así
// que los dos libros se convierten de una vez.

#include <string>
#include <vector>

#include "escritor/comun.h"

namespace veldra::hoja::pruebas {
namespace {

using Fila = std::vector<ValorCelda>;

// Un valor de la columna NOMBRE y su campo en el CSV (textos entre comillas, números sin).
struct CasoCsv {
    ValorCelda entrada;
    std::string en_csv;
};

const std::vector<CasoCsv> casos = {
    {"Tornillo 3/8", R"("Tornillo 3/8")"},
    {"  con blancos  ", R"("con blancos")"},
    {"'0000123", R"("0000123")"},
    {"un \"entrecomillado\" & <etiqueta>", R"("un ""entrecomillado"" & <etiqueta>")"},
    {"Ñandú café ½", R"("Ñandú café ½")"},
    {"control \x01 dentro", "\"control \x01 dentro\""},  // viaja como _x0001_
    {"_x0041_", R"("_x0041_")"},                         // no debe leerse como "A"
    {"uno\r\ndos", "\"uno\ndos\""},                      // LibreOffice deja el salto solo
    {std::string("a") + '\xFF' + "b", "\"a\uFFFDb\""},   // la sustitución de UTF-8 inválido
    {2.24, "2.24"},
    {-1234.5, "-1234.5"},
    {0.0, "0"},
    {SinValor{}, ""},
    {"   ", ""},
};

class EscritorHojaLibreOffice : public ConPlantilla {};

TEST_F(EscritorHojaLibreOffice, MismasFilasEnCsv) {
    std::vector<Fila> filas;
    std::string esperado_fabrica = R"("CODIGO","NOMBRE","PEDIDO")"
                                   "\n";
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string codigo = "00" + std::to_string(i);
        filas.push_back({"'" + codigo, casos[i].entrada, double(i)});
        esperado_fabrica +=
            "\"" + codigo + "\"," + casos[i].en_csv + "," + std::to_string(i) + "\n";
    }
    const std::string fabrica = carpeta_ / "fabrica.xlsx";
    p_crear_excel(plantilla_, fabrica, {"CODIGO", "NOMBRE", "PEDIDO"}, filas);

    const std::string openpyxl = carpeta_ / "de_openpyxl.xlsx";
    p_crear_excel(plantilla_de_prueba("openpyxl"), openpyxl, {"CODIGO", "NOMBRE", "PEDIDO"},
                  {{"'01", "Tuerca", 3.0}, {"'02", "Arandela", SinValor{}}});
    // D1:F1 y las celdas de fuera del pedido son de la plantilla; E2, su fecha.
    const std::string esperado_openpyxl =
        R"("CODIGO","NOMBRE","PEDIDO","titulo3","titulo4","titulo5",,"nota")"
        "\n"
        R"("01","Tuerca",3,,2024-01-15 0:00:00,,,)"
        "\n"
        R"("02","Arandela",,,,,,"fuera")"
        "\n"
        ",,,,,,,\n"
        ",,,,,,,\n"
        R"("pie de página",,,,,,,)"
        "\n";

    // 44 coma, 34 comillas, 76 UTF-8, desde la línea 1; textos entre comillas; -1: cada
    // hoja en su archivo (libro-hoja.csv). LibreOffice escribe los números como los mostraría
    // en su configuración regional: se le da una fija, aunque las pruebas corran en español.
    const std::string salida = carpeta_ / "csv";
    ejecutar("LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" + (carpeta_ / "perfil") +
             " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,"
             "true,false,false,-1' --outdir " +
             entre_comillas(salida) + " " + entre_comillas(fabrica) + " " +
             entre_comillas(openpyxl));
    EXPECT_EQ(leer_archivo(salida + "/fabrica-pedido.csv"), esperado_fabrica);
    EXPECT_EQ(leer_archivo(salida + "/de_openpyxl-pedido.csv"), esperado_openpyxl);
    EXPECT_EQ(leer_archivo(salida + "/de_openpyxl-Portada.csv"), "\"Lista de precios\"\n");
}

}  // namespace
}  // namespace veldra::hoja::pruebas
