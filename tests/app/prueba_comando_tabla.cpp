// pedidos-veldra tabla: el CSV exacto que leen los guiones.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_tabla.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::Resultado;

using namespace tablas;
using pruebas::CarpetaTemporal;

Resultado ejecutar(const std::vector<std::string>& args) {
    // This command needs no app folder, only the path of the table, so the shorter form of correr
    // is enough.
    return pruebas::correr(comando_tabla, args);
}

// The table has one field of each type used here and is closed when this function returns, before
// the command opens it by the returned path.
std::string crear_fixture(const CarpetaTemporal& c) {
    std::string ruta = c / "pedido.dbf";
    auto t = Tabla::crear(ruta, {{"codart", 'C', 15},
                                 {"nombre", 'C', 30},
                                 {"precio", 'N', 12, 2},
                                 {"cantidad", 'N', 5},
                                 {"emision", 'D'},
                                 {"listo", 'L'},
                                 {"notas", 'M'},
                                 {"hora", 'T'}});
    // Values go by field position, counted from 0. The name carries quotes and a comma and the
    // note a line break, which all need quoting in CSV. The time is in milliseconds: 13:45:30 is
    // 49,530 seconds, so 49,530,000.
    t->agregar({{0, "00012"},
                {1, "Café \"El Señor\", 1 kg"},
                {2, 12.5},
                {3, -3},
                {4, Fecha{2024, 12, 31}},
                {5, true},
                {6, "línea 1\r\nlínea 2"},
                {7, FechaHora{{2024, 3, 1}, (13 * 3600 + 45 * 60 + 30) * 1000}}});
    t->agregar({{0, "borrado"}});
    // Fields that are not given stay blank, while listo is explicitly false, so the output can
    // tell an F from an empty value.
    t->agregar({{0, "00013"}, {5, false}});
    // Records count from 1, so this deletes "borrado" and leaves a gap between two live records.
    t->borrar(2);
    return ruta;
}

TEST(ComandoTabla, ImprimeLosRegistrosVivosComoCsv) {
    CarpetaTemporal c;
    auto r = ejecutar({crear_fixture(c)});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    // Quotes inside a value are doubled, 12.5 takes the two decimals of its field, and dates use
    // the ISO form. The line break in the note stays as it is inside its quotes, so one record may
    // span two lines.
    EXPECT_EQ(r.salida,
              "CODART,NOMBRE,PRECIO,CANTIDAD,EMISION,LISTO,NOTAS,HORA\r\n"
              "00012,\"Café \"\"El Señor\"\", 1 kg\",12.50,-3,2024-12-31,T,\"línea 1\r\nlínea 2\","
              "2024-03-01T13:45:30\r\n"
              "00013,,,,,F,,\r\n");
}

TEST(ComandoTabla, EstructuraListaCadaCampo) {
    CarpetaTemporal c;
    auto r = ejecutar({crear_fixture(c), "--estructura"});
    EXPECT_EQ(r.estado, 0);
    // The last four fields were created without a width, and the table gives each the fixed one of
    // its type: 8, 1, 4 and 8.
    EXPECT_EQ(r.salida,
              "NOMBRE,TIPO,ANCHO,DECIMALES\r\n"
              "CODART,C,15,0\r\nNOMBRE,C,30,0\r\nPRECIO,N,12,2\r\nCANTIDAD,N,5,0\r\n"
              "EMISION,D,8,0\r\nLISTO,L,1,0\r\nNOTAS,M,4,0\r\nHORA,T,8,0\r\n");
}

TEST(ComandoTabla, LoQueNoEsTablaDaMensajeYEstadoUno) {
    CarpetaTemporal c;
    // The first letter, "e", is byte 0x65, the very value the message below reports as an unknown
    // version.
    std::ofstream(c / "nota.txt") << "esto no es una tabla, aunque lo parezca por su largo";
    struct Caso {
        std::string archivo;
        std::string mensaje;
    };
    const Caso casos[] = {
        {c / "no-existe.dbf", "El archivo " + (c / "no-existe.dbf") + " no existe.\n"},
        {c / "nota.txt",
         "El archivo " + (c / "nota.txt") +
             " no es una tabla válida o está dañado: versión desconocida (byte 0x65).\n"},
        {c.ruta().string(),
         "No se puede abrir el archivo " + c.ruta().string() + ": es una carpeta.\n"},
    };
    for (const auto& caso : casos) {
        auto r = ejecutar({caso.archivo});
        EXPECT_EQ(r.estado, 1) << caso.archivo;
        EXPECT_EQ(r.salida, "");
        EXPECT_EQ(r.errores, caso.mensaje);
    }
}

TEST(ComandoTabla, UsoIncorrectoDaEstadoDos) {
    // None of these files exists, yet the state is 2 and not 1: the arguments are judged before
    // any file is opened.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"a.dbf", "b.dbf"}, {"a.dbf", "--otra"}}) {
        auto r = ejecutar(args);
        EXPECT_EQ(r.estado, 2);
        EXPECT_NE(r.errores.find("Uso: pedidos-veldra tabla ARCHIVO [--estructura]"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace veldra::app
