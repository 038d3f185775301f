// La hoja de pedido escrita desde la plantilla de fábrica y leída por python3-openpyxl: los
// valores de cada clase de celda, los títulos en negrita, la protección de la hoja con la
// columna pedido libre y validada, y la configuración regional española.

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "escritor/comun.h"

namespace veldra::hoja::pruebas {
namespace {

using Fila = std::vector<ValorCelda>;

// Un valor de la columna VALOR y lo que openpyxl debe leer en su celda.
struct CasoCelda {
    const char* descripcion;
    ValorCelda entrada;
    const char* tipo;     // "s" texto, "n" número, "e" error; nullptr: la celda no existe
    std::string valor;    // forma de leer_openpyxl.py
    const char* formato;  // en JSON
    bool prefijo;
};

std::string repetir(const std::string& s, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i)
        r += s;
    return r;
}

const std::vector<CasoCelda>& casos_celda() {
    static const std::vector<CasoCelda> casos = {
        {"código con la marca de texto", "'0000123", "s", R"("0000123")", R"("@")", true},
        {"la marca tras los blancos del campo", "  '0042  ", "s", R"("0042")", R"("@")", true},
        // openpyxl da el tipo "n" a toda celda sin valor
        {"solo la marca: vacía con formato de texto", "'", "n", "-", R"("@")", true},
        {"un texto de cifras sin marca sigue siendo texto", "0000123", "s", R"("0000123")",
         R"("General")", false},
        {"blancos de relleno", "  Tornillo 3/8   ", "s", R"("Tornillo 3/8")", R"("General")",
         false},
        {"caracteres de XML", "<Tuerca> & \"arandela\"", "s", R"("<Tuerca> & \"arandela\"")",
         R"("General")", false},
        {"UTF-8", "Ñandú café ½", "s", R"("Ñandú café ½")", R"("General")", false},
        {"salto de línea y tabulador inicial", "\tuno\ndos", "s", R"("\tuno\ndos")", R"("General")",
         false},
        {"retorno de carro", "a\r\nb", "s", R"("a\r\nb")", R"("General")", false},
        {"UTF-8 inválido", std::string("a") + '\xFF' + "b", "s", R"("a�b")", R"("General")", false},
        {"texto vacío", "   ", nullptr, "", "", false},
        {"más de lo que cabe en una celda", std::string(40000, 'x'), "s",
         "\"" + std::string(32767, 'x') + "\"", R"("General")", false},
        {"el corte cuenta caracteres UTF-16", repetir("😀", 20000), "s",
         "\"" + repetir("😀", 16383) + "\"", R"("General")", false},
        {"decimal", 2.24, "n", "n:2.24", R"("General")", false},
        {"el double más corto", 0.1 + 0.2, "n", "n:0.30000000000000004", R"("General")", false},
        {"exponente pequeño", 1e-7, "n", "n:1e-07", R"("General")", false},
        {"exponente grande", 1e300, "n", "n:1e+300", R"("General")", false},
        {"negativo", -1234.5, "n", "n:-1234.5", R"("General")", false},
        {"entero", 42.0, "n", "n:42", R"("General")", false},
        {"cero negativo", -0.0, "n", "n:0", R"("General")", false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "e", R"("#NUM!")", R"("General")", false},
        {"otro tipo: la celda no se escribe", SinValor{}, nullptr, "", "", false},
    };
    return casos;
}

class EscritorHoja : public ConPlantilla {};

// Columnas en un orden que no es el de fábrica y un título " Pedido " que solo coincide sin
// mayúsculas ni blancos: la columna pedido es la B.
const std::vector<std::string> titulos = {"VALOR", " Pedido ", "CODIGO"};

TEST_F(EscritorHoja, CadaClaseDeValorSeLeeComoSeEscribio) {
    std::vector<Fila> filas;
    for (const CasoCelda& c : casos_celda())
        filas.push_back({c.entrada, 0.0, "'00" + std::to_string(filas.size())});
    filas.back()[1] = SinValor{};  // una cantidad sin valor: la celda queda vacía y libre
    const std::string destino = carpeta_ / "Lista-20240115.xlsx";
    EXPECT_EQ(p_crear_excel(plantilla_, destino, titulos, filas), destino);

    LibroLeido libro = leer_con_openpyxl(destino);
    for (size_t i = 0; i < casos_celda().size(); ++i) {
        const CasoCelda& caso = casos_celda()[i];
        SCOPED_TRACE(caso.descripcion);
        const std::string ref = "A" + std::to_string(i + 2);
        auto c = libro.celdas.find(ref);
        if (!caso.tipo) {
            EXPECT_EQ(c, libro.celdas.end());
            continue;
        }
        ASSERT_NE(c, libro.celdas.end());
        EXPECT_EQ(c->second.tipo, caso.tipo);
        EXPECT_EQ(c->second.valor, caso.valor);
        EXPECT_EQ(c->second.formato, caso.formato);
        EXPECT_EQ(c->second.prefijo, caso.prefijo);
        EXPECT_FALSE(c->second.negrita);
        EXPECT_TRUE(c->second.bloqueada);
    }
    const std::string ultima = std::to_string(casos_celda().size() + 1);
    EXPECT_EQ(libro.celdas["B" + ultima].valor, "-");
    EXPECT_FALSE(libro.celdas["B" + ultima].bloqueada);
    EXPECT_EQ(libro.celdas["C" + ultima].valor, "\"00" + std::to_string(filas.size() - 1) + "\"");
    EXPECT_EQ(libro.dimension, "A1:C" + ultima);
}

TEST_F(EscritorHoja, TitulosEnNegritaYSoloLaColumnaPedidoLibre) {
    const std::vector<Fila> filas = {{"'01", 0.0, "'A1"}, {"'02", 0.0, "'A2"}, {"'03", 5.0, ""}};
    const std::string destino = carpeta_ / "hoja.xlsx";
    p_crear_excel(plantilla_, destino, titulos, filas);
    LibroLeido libro = leer_con_openpyxl(destino);

    EXPECT_EQ(libro.hojas, R"(["pedido"])");
    EXPECT_TRUE(libro.protegida);
    EXPECT_FALSE(libro.con_contrasena);
    for (const char* ref : {"A1", "B1", "C1"}) {
        SCOPED_TRACE(ref);
        EXPECT_TRUE(libro.celdas[ref].negrita);
        EXPECT_TRUE(libro.celdas[ref].bloqueada);  // los títulos no se tocan
        EXPECT_FALSE(libro.celdas[ref].prefijo);
    }
    EXPECT_EQ(libro.celdas["B1"].valor, R"("Pedido")");  // recortado, con sus mayúsculas
    // Una fuente negrita y tres estilos añadidos (negrita, texto, desbloqueado), contados.
    EXPECT_EQ(libro.fuentes, "2 2");
    EXPECT_EQ(libro.formatos, "4 4");
    for (int fila = 2; fila <= 4; ++fila) {
        const std::string n = std::to_string(fila);
        EXPECT_FALSE(libro.celdas["B" + n].bloqueada) << n;
        EXPECT_TRUE(libro.celdas["A" + n].bloqueada) << n;
        EXPECT_FALSE(libro.celdas["A" + n].negrita) << n;
    }
    EXPECT_EQ(libro.celdas["B4"].valor, "n:5");

    ASSERT_EQ(libro.validaciones.size(), 1u);
    const std::vector<std::string> validacion = {
        "decimal",
        "greaterThanOrEqual",
        "0",
        "B2:B4",
        "1",
        "1",
        R"("Cantidad no válida")",
        R"("En la columna Pedido solo se admiten números mayores o iguales que cero.")"};
    EXPECT_EQ(libro.validaciones[0], validacion);

    // Los hijos de la hoja en el orden del esquema, que Excel exige.
    EXPECT_EQ(libro.hijos,
              "dimension sheetViews sheetFormatPr cols sheetData sheetProtection dataValidations "
              "pageMargins");
    // Lo que la plantilla de fábrica pone y el escritor conserva.
    EXPECT_EQ(libro.congelada, "A2");
    EXPECT_EQ(libro.anchos.size(), 6u);
    EXPECT_EQ(libro.anchos["B"], "50.71");
}

// Pocas filas: la validación y la dimensión siguen a las filas que hay.
TEST_F(EscritorHoja, SoloTitulosOUnaFila) {
    struct Caso {
        std::vector<Fila> filas;
        const char* dimension;
        const char* rango_validado;  // nullptr: sin validación
    };
    const Caso casos[] = {
        {{}, "A1:C1", nullptr},
        {{{"'7", 0.0, "x"}}, "A1:C2", "B2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dimension);
        const std::string destino = carpeta_ / "hoja.xlsx";
        p_crear_excel(plantilla_, destino, titulos, caso.filas);
        LibroLeido libro = leer_con_openpyxl(destino);
        EXPECT_EQ(libro.dimension, caso.dimension);
        EXPECT_TRUE(libro.protegida);
        EXPECT_TRUE(libro.celdas["C1"].negrita);
        if (!caso.rango_validado) {
            EXPECT_TRUE(libro.validaciones.empty());
            EXPECT_EQ(libro.celdas.count("A2"), 0u);
        } else {
            ASSERT_EQ(libro.validaciones.size(), 1u);
            EXPECT_EQ(libro.validaciones[0].at(3), caso.rango_validado);
            EXPECT_EQ(libro.celdas["A2"].valor, R"("7")");
        }
    }
}

// Una tabla de trabajo con dos columnas "pedido" (no ocurre, pero no debe romper nada) y
// ninguna: las dos quedan libres; sin ella, la hoja entera queda bloqueada.
TEST_F(EscritorHoja, ColumnasPedidoRepetidasOAusentes) {
    const std::string destino = carpeta_ / "hoja.xlsx";
    p_crear_excel(plantilla_, destino, {"PEDIDO", "NOMBRE", "pedido"}, {{1.0, "a", 2.0}});
    LibroLeido dos = leer_con_openpyxl(destino);
    EXPECT_FALSE(dos.celdas["A2"].bloqueada);
    EXPECT_TRUE(dos.celdas["B2"].bloqueada);
    EXPECT_FALSE(dos.celdas["C2"].bloqueada);
    ASSERT_EQ(dos.validaciones.size(), 1u);
    EXPECT_EQ(dos.validaciones[0].at(3), "A2 C2");

    p_crear_excel(plantilla_, destino, {"CODIGO", "NOMBRE"}, {{"'1", "a"}});
    LibroLeido ninguna = leer_con_openpyxl(destino);
    EXPECT_TRUE(ninguna.protegida);
    EXPECT_TRUE(ninguna.validaciones.empty());
    EXPECT_TRUE(ninguna.celdas["A2"].bloqueada);
}

// Un nombre sin extensión recibe .xlsx, como al guardar desde la hoja de cálculo, y un
// archivo anterior con el mismo nombre se reemplaza.
TEST_F(EscritorHoja, NombreSinExtensionYArchivoAnterior) {
    const std::string sin_extension = carpeta_ / "Lista-20240115";
    const std::string esperado = sin_extension + ".xlsx";
    { std::ofstream(esperado) << "una hoja de ayer"; }
    EXPECT_EQ(p_crear_excel(plantilla_, sin_extension, titulos, {{"'1", 0.0, "x"}}), esperado);
    EXPECT_EQ(leer_con_openpyxl(esperado).celdas["A2"].valor, R"("1")");
    EXPECT_EQ(archivos_de(carpeta_.ruta()),
              (std::set<std::string>{"pedidox.xlsx", "Lista-20240115.xlsx"}));
}

// Con LC_ALL=es_ES.UTF-8 (la que deja Qt al arrancar) printf escribe "2,24"; la hoja debe
// seguir diciendo 2.24.
TEST_F(EscritorHoja, NumerosConLaConfiguracionRegionalEspanola) {
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "no está generada es_ES.UTF-8";
    char muestra[16];
    std::snprintf(muestra, sizeof muestra, "%g", 2.24);
    const std::string destino = carpeta_ / "hoja.xlsx";
    p_crear_excel(plantilla_, destino, {"PRECIO", "PEDIDO"}, {{2.24, 1234.5}});
    std::setlocale(LC_ALL, anterior.c_str());

    EXPECT_STREQ(muestra, "2,24");  // la configuración regional estaba de verdad activa
    LibroLeido libro = leer_con_openpyxl(destino);
    EXPECT_EQ(libro.celdas["A2"].valor, "n:2.24");
    EXPECT_EQ(libro.celdas["B2"].valor, "n:1234.5");
}

}  // namespace
}  // namespace veldra::hoja::pruebas
