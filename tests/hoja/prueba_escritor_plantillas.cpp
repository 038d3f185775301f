// Plantillas que no salen de nuestro generador (escritor/plantillas.py): lo que el escritor
// conserva de ellas, cómo encuentra su hoja "pedido" y cómo rechaza las que no sirven.

#include <string>
#include <vector>

#include "escritor/comun.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas {
namespace {

using Fila = std::vector<ValorCelda>;

class EscritorHojaPlantillas : public ConPlantilla {};

const std::vector<std::string> titulos_fabrica = {"CODIGO", "NOMBRE",  "GRUPO",
                                                  "PRECIO", "DISPONE", "PEDIDO"};

// La plantilla de openpyxl: "pedido" es la segunda hoja, la fila 1 ya es negrita y con
// relleno, D tiene formato #,##0.00, E2 una fecha y hay celdas fuera del pedido.
TEST_F(EscritorHojaPlantillas, ConservaLoQueElPedidoNoEscribe) {
    const std::string plantilla = plantilla_de_prueba("openpyxl");
    const std::string bytes_plantilla = leer_archivo(plantilla);
    const std::vector<Fila> filas = {
        {"'0001", "Tornillo", "'01", 2.5, SinValor{}, 0.0},
        {"'0002", "Tuerca", "'01", 1234.75, 10.0, 0.0},
        {"'0003", "Arandela", "'02", 0.1, 3.0, 0.0},
    };
    const std::string destino = carpeta_ / "hoja.xlsx";
    p_crear_excel(plantilla, destino, titulos_fabrica, filas);
    LibroLeido libro = leer_con_openpyxl(destino);

    EXPECT_EQ(libro.hojas, R"(["Portada", "pedido"])");
    // La fila 1 ya era negrita: se queda con su estilo (y su relleno), sin fuente nueva.
    EXPECT_EQ(libro.fuentes, leer_con_openpyxl(plantilla).fuentes);
    for (const char* ref : {"A1", "F1"}) {
        EXPECT_TRUE(libro.celdas[ref].negrita) << ref;
        EXPECT_EQ(libro.celdas[ref].relleno, "FFFFCC00") << ref;
    }
    EXPECT_EQ(libro.celdas["A1"].valor, R"("CODIGO")");
    // El número toma el formato de su columna; el código, el de texto.
    EXPECT_EQ(libro.celdas["D3"].valor, "n:1234.75");
    EXPECT_EQ(libro.celdas["D3"].formato, R"("#,##0.00")");
    EXPECT_EQ(libro.celdas["A3"].formato, R"("@")");
    // E2 no se escribe (SinValor): conserva la fecha de la plantilla.
    EXPECT_EQ(libro.celdas["E2"].tipo, "d");
    EXPECT_EQ(libro.celdas["E2"].valor, "f:2024-01-15T00:00:00");
    EXPECT_EQ(libro.celdas["E3"].valor, "n:10");
    // Lo que está fuera del rectángulo del pedido sigue donde estaba.
    EXPECT_EQ(libro.celdas["H1"].valor, R"("nota")");
    EXPECT_EQ(libro.celdas["H3"].valor, R"("fuera")");
    EXPECT_EQ(libro.celdas["A6"].valor, R"("pie de página")");
    EXPECT_EQ(libro.celdas.count("A5"), 0u);
    EXPECT_EQ(libro.dimension, "A1:H6");
    EXPECT_FALSE(libro.celdas["F4"].bloqueada);
    EXPECT_TRUE(libro.celdas["F1"].bloqueada);
    ASSERT_EQ(libro.validaciones.size(), 1u);
    EXPECT_EQ(libro.validaciones[0].at(3), "F2:F4");
    EXPECT_EQ(leer_con_openpyxl(destino, "Portada").celdas["A1"].valor, R"("Lista de precios")");

    // Las partes que no son la hoja ni los estilos conservan sus bytes comprimidos.
    auto antes = entradas_zip(plantilla);
    auto despues = entradas_zip(destino);
    for (const char* cambiada : {"\"xl/worksheets/sheet2.xml\"", "\"xl/styles.xml\""}) {
        EXPECT_NE(antes.at(cambiada), despues.at(cambiada)) << cambiada;
        antes.erase(cambiada);
        despues.erase(cambiada);
    }
    EXPECT_EQ(antes, despues);
    EXPECT_EQ(leer_archivo(plantilla), bytes_plantilla);  // la plantilla no se toca
}

// La plantilla "rara": libro fuera de xl/, destinos absolutos y relativos con ..,
// prefijo x: en todos los elementos, la hoja se llama "PEDIDO", no tiene <dimension>, trae
// una protección con contraseña y una fórmula en A2 con su cadena de cálculo.
TEST_F(EscritorHojaPlantillas, SeEncuentraLaHojaPorSusRelaciones) {
    const std::string plantilla = plantilla_de_prueba("rara");
    const std::string destino = carpeta_ / "hoja.xlsx";
    p_crear_excel(plantilla, destino, {"CODIGO", "PEDIDO"}, {{"'000", 1.0}, {"'001", 2.0}});

    LibroLeido libro = leer_con_openpyxl(destino, "PEDIDO");
    EXPECT_EQ(libro.sin_espacio, "0");  // lo añadido lleva el prefijo x: de la plantilla
    // En el orden del esquema de la hoja, que Excel exige: <dimension> antes de los datos, la
    // protección y la validación entre los datos y los márgenes.
    EXPECT_EQ(libro.hijos, "dimension sheetData sheetProtection dataValidations pageMargins");
    EXPECT_EQ(libro.celdas["A2"].valor, R"("000")");  // la fórmula 1+1 quedó tapada
    EXPECT_EQ(libro.celdas["A2"].formato, R"("@")");
    EXPECT_TRUE(libro.celdas["B1"].negrita);
    EXPECT_FALSE(libro.celdas["B3"].bloqueada);
    EXPECT_EQ(libro.dimension, "A1:B3");
    EXPECT_TRUE(libro.protegida);
    EXPECT_TRUE(libro.con_contrasena);  // la de la plantilla se respeta
    ASSERT_EQ(libro.validaciones.size(), 1u);
    EXPECT_EQ(libro.validaciones[0].at(3), "B2:B3");
    EXPECT_EQ(leer_con_openpyxl(destino, "Notas").celdas["A1"].valor, R"("notas")");

    // La fórmula tapada invalida la cadena de cálculo: sale del libro con su relación y su
    // tipo de contenido; las demás partes no cambian.
    auto antes = entradas_zip(plantilla);
    auto despues = entradas_zip(destino);
    EXPECT_EQ(despues.count("\"libro/cadena.xml\""), 0u);
    EXPECT_EQ(antes.at("\"hojas/notas.xml\""), despues.at("\"hojas/notas.xml\""));
    EXPECT_EQ(antes.at("\"libro/principal.xml\""), despues.at("\"libro/principal.xml\""));
    const std::string sin_cadena =
        ejecutar(python +
                 " -c 'import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                 "print(b\"cadena\" in z.read(\"[Content_Types].xml\"), "
                 "b\"cadena\" in z.read(\"libro/_rels/principal.xml.rels\"))' " +
                 entre_comillas(destino));
    EXPECT_EQ(sin_cadena, "False False\n");
}

// Plantillas que no sirven: un Error de lectura que nombra la plantilla y dice por qué, y
// ningún archivo en la carpeta del destino.
TEST_F(EscritorHojaPlantillas, PlantillasQueNoSirven) {
    struct Caso {
        const char* plantilla;  // de plantillas.py, o uno que no existe
        const char* motivo;
    };
    const Caso casos[] = {
        {"no_existe", "no existe"},
        {"no_zip", "no es un libro .xlsx"},
        {"sin_pedido", "no tiene la hoja \"pedido\""},
        {"grafico", "tiene una hoja \"pedido\" que no es una hoja de cálculo"},
        {"hoja_rota", "tiene dañada la parte xl/worksheets/sheet1.xml"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.plantilla);
        const std::string plantilla = std::string(caso.plantilla) == "no_existe"
                                          ? carpeta_ / "no_existe.xlsx"
                                          : plantilla_de_prueba(caso.plantilla);
        veldra::pruebas::CarpetaTemporal salida;
        try {
            p_crear_excel(plantilla, salida / "hoja.xlsx", titulos_fabrica, {});
            ADD_FAILURE() << "no lanzó";
        } catch (const Error& e) {
            EXPECT_EQ(e.codigo(), CodigoError::lectura);
            EXPECT_NE(std::string(e.what()).find(plantilla), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(caso.motivo), std::string::npos) << e.what();
        }
        EXPECT_TRUE(archivos_de(salida.ruta()).empty());
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas
