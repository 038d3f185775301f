// La hoja se comprime mientras llegan las filas y su principio (con la dimensión y lo que
// dependa de las filas) se llena al guardar en un tramo reservado: una hoja de muchos trozos
// se lee entera y con su CRC, y una plantilla que pone delante de <sheetData> lo que el
// escritor añade queda bien en los dos extremos (sin filas y con filas).

#include <string>
#include <vector>

#include "escritor/comun.h"
#include "hoja/lector_hoja.h"

namespace veldra::hoja::pruebas {
namespace {

class EscritorHojaPorTrozos : public ConPlantilla {};

TEST_F(EscritorHojaPorTrozos, MuchasFilasVuelvenEnterasYConSuCrc) {
    const std::vector<std::string> titulos = {"CODIGO", "NOMBRE", "PRECIO", "PEDIDO"};
    constexpr int filas = 50000;  // varios MiB de XML: decenas de entregas al compresor
    auto codigo = [](int i) { return "00" + std::to_string(i * 7919 % 100000); };
    auto nombre = [](int i) {
        return "Producto ñ " + std::to_string(i) + std::string(i % 40, 'x');
    };
    const std::string destino = carpeta_ / "grande.xlsx";
    {
        EscritorHoja escritor(plantilla_, destino, titulos);
        for (int i = 0; i < filas; ++i) {
            const std::vector<ValorCelda> fila = {"'" + codigo(i), nombre(i), i * 0.25, 0.0};
            escritor.agregar_fila(fila);
        }
        escritor.guardar();
    }
    // zipfile comprueba el CRC y los tamaños de la cabecera local, que se corrigen al final.
    const auto entradas = entradas_zip(destino);
    EXPECT_EQ(entradas.count("\"xl/worksheets/sheet1.xml\""), 1u);

    const Hoja hoja = leer_hoja_activa(destino);
    ASSERT_EQ(hoja.filas(), uint32_t(filas + 1));
    ASSERT_EQ(hoja.columnas(), 4u);
    std::vector<Celda> celdas;
    for (int i = 0; i < filas; ++i) {
        hoja.leer_fila(uint32_t(i + 2), celdas);
        ASSERT_EQ(celdas[0].texto, codigo(i)) << "fila " << i + 2;
        ASSERT_EQ(celdas[1].texto, nombre(i)) << "fila " << i + 2;
        ASSERT_EQ(celdas[2].numero, i * 0.25) << "fila " << i + 2;
    }
}

TEST_F(EscritorHojaPorTrozos, LoAnadidoDelanteDeLosDatosSeCompletaAlFinal) {
    const std::string plantilla = plantilla_de_prueba("desordenada");
    struct Caso {
        int filas;
        const char* dimension;
        const char* sqref;  // nullptr: sin validación
    };
    for (const Caso& c : {Caso{0, "A1:B1", nullptr}, Caso{3, "A1:B4", "B2:B4"}}) {
        SCOPED_TRACE(c.filas);
        const std::string destino = carpeta_ / ("d" + std::to_string(c.filas) + ".xlsx");
        std::vector<std::vector<ValorCelda>> filas;
        for (int i = 0; i < c.filas; ++i)
            filas.push_back({"'0" + std::to_string(i), 0.0});
        p_crear_excel(plantilla, destino, {"CODIGO", "PEDIDO"}, filas);
        entradas_zip(destino);  // el CRC
        const LibroLeido libro = leer_con_openpyxl(destino);
        EXPECT_EQ(libro.dimension, c.dimension);
        EXPECT_TRUE(libro.protegida);
        if (c.sqref) {
            ASSERT_EQ(libro.validaciones.size(), 1u);
            EXPECT_EQ(libro.validaciones[0].at(3), c.sqref);
        } else {
            EXPECT_TRUE(libro.validaciones.empty());
        }
        if (c.filas > 0) {
            ASSERT_EQ(libro.celdas.count("A4"), 1u);
            EXPECT_EQ(libro.celdas.at("A4").valor, "\"02\"");
        }
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas
