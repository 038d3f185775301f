// Hojas de pedido escritas por el programa (sobre la plantilla de fábrica y sobre una de
// openpyxl en la que "pedido" es la segunda hoja) y guardadas por LibreOffice como .ods: el
// lector de .ods debe dar las mismas celdas que el de .xlsx sobre el original, también con
// las celdas iguales seguidas que LibreOffice junta en una repetida y con una fila de títulos
// con formato entera. Sin ventana, LibreOffice
// no guarda la hoja activa y se lee la primera. Arrancarlo cuesta unos 2 s: los dos libros se
// convierten de una vez.

#include <algorithm>
#include <string>
#include <vector>

#include "escritor/comun.h"
#include "hoja/lector_hoja.h"
#include "lector/comun.h"

namespace veldra::hoja::pruebas {
namespace {

using pruebas_lector::mostrar;

// Cada celda del rango como "REF CLASE VALOR", y el rango.
std::vector<std::string> celdas(const Hoja& h) {
    std::vector<std::string> r{h.nombre() + " " + std::to_string(h.filas()) + " " +
                               std::to_string(h.columnas())};
    for (std::uint32_t f = 1; f <= h.filas(); ++f)
        for (std::uint32_t c = 1; c <= h.columnas(); ++c)
            r.push_back(std::to_string(f) + "," + std::to_string(c) + " " + mostrar(h.celda(f, c)));
    return r;
}

class LectorOdsLibreOffice : public ConPlantilla {};

TEST_F(LectorOdsLibreOffice, LasMismasCeldasQueElXlsxDelQueSale) {
    const std::vector<std::string> columnas{"CODIGO", "NOMBRE",  "GRUPO",
                                            "PRECIO", "DISPONE", "PEDIDO"};
    std::vector<std::vector<ValorCelda>> filas = {
        {"'0000123", "Tornillo 3/8", "'01", 2.24, 10.0, 3.0},
        {"'A-1", "  con blancos  ", "G", 0.0, 0.0, 0.0},  // tres ceros: una celda repetida
        {"'A-2", "un \"entrecomillado\" & <etiqueta>", "G", 1e-7, 1.0, SinValor{}},
        {"'A-3", "Ñandú café ½ 😀", "G", 123456789012.0, 2.0, 1.0},
        {"'A-4", "uno\ndos", "G", 0.5, 3.0, 2.0},
        {"'A-5", "_x0041_", "G", 7.0, SinValor{}, 1.0},
    };
    filas.push_back({"'FIN", "última", "G", -1234.5, 9.0, 9.0});

    const std::string fabrica = carpeta_ / "fabrica.xlsx";
    p_crear_excel(plantilla_, fabrica, columnas, filas);
    const std::string openpyxl = carpeta_ / "de_openpyxl.xlsx";
    p_crear_excel(plantilla_de_prueba("openpyxl"), openpyxl, {"CODIGO", "NOMBRE", "PEDIDO"},
                  {{"'01", "Tuerca", 3.0}, {"'02", "Arandela", SinValor{}}});

    // Una fila de títulos en negrita y con fondo entera y una columna con fondo entera: en el
    // .xlsx son atributos de la fila y de la columna; LibreOffice escribe la fila como una
    // celda con estilo repetida hasta la última columna.
    const std::string formato = carpeta_ / "formato_de_filas.xlsx";
    ejecutar(python + " -c " +
             entre_comillas("import sys, openpyxl\n"
                            "from openpyxl.styles import Font, PatternFill\n"
                            "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'pedido'\n"
                            "for fila in [['CODIGO', 'PEDIDO'], ['A1', 3], ['A2', 0]]:\n"
                            "    ws.append(fila)\n"
                            "ws.row_dimensions[1].font = Font(bold=True)\n"
                            "ws.row_dimensions[1].fill = PatternFill('solid', fgColor='FFFF00')\n"
                            "ws.column_dimensions['B'].fill = PatternFill('solid', "
                            "fgColor='00FF00')\n"
                            "wb.save(sys.argv[1])\n") +
             " " + entre_comillas(formato));

    const std::string salida = carpeta_ / "ods";
    ejecutar("soffice -env:UserInstallation=file://" + (carpeta_ / "perfil") +
             " --headless --convert-to ods --outdir " + entre_comillas(salida) + " " +
             entre_comillas(fabrica) + " " + entre_comillas(openpyxl) + " " +
             entre_comillas(formato));

    const auto de_formato = celdas(leer_hoja_activa(formato));
    ASSERT_EQ(de_formato.front(), "pedido 3 2");
    EXPECT_EQ(celdas(leer_hoja_activa(salida + "/formato_de_filas.ods")), de_formato);

    const auto de_fabrica = celdas(leer_hoja_activa(fabrica));
    ASSERT_EQ(de_fabrica.front(), "pedido 8 6");
    EXPECT_EQ(celdas(leer_hoja_activa(salida + "/fabrica.ods")), de_fabrica);

    // Sin la vista, la primera hoja; con la que guarda LibreOffice con ventana, la de pedido.
    const std::string ods_openpyxl = salida + "/de_openpyxl.ods";
    EXPECT_EQ(leer_hoja_activa(ods_openpyxl).nombre(), "Portada");
    ejecutar(python + " " + pruebas_lector::carpeta_guiones + "/vista_activa_ods.py " +
             entre_comillas(ods_openpyxl) + " pedido");
    const auto de_pedido = celdas(leer_hoja_activa(ods_openpyxl));
    ASSERT_EQ(de_pedido.front(), "pedido 6 8");
    for (const char* c : {"2,1 T 01", "2,3 N 3", "2,5 D 2024-01-15", "3,3 V", "3,8 T fuera"})
        EXPECT_NE(std::find(de_pedido.begin(), de_pedido.end(), c), de_pedido.end()) << c;
}

}  // namespace
}  // namespace veldra::hoja::pruebas
