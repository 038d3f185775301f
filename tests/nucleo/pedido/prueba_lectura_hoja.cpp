// cargaexcel sobre hojas escritas por openpyxl (y una convertida a .xls por LibreOffice): la
// tabla de trabajo leída con el motor (sus campos, tipos y valores), las columnas que se
// saltan, los nombres cortados, los rechazos con su resultado y su causa, y las filas por
// bloques con su progreso.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "nucleo/pedido/lectura_hoja.h"
#include "prueba_lectura_hoja_fabrica.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using pruebas::HojaPython;
using pruebas::SesionPrueba;

// El momento de lectura de todas las pruebas: la tabla se llama tabla41234.
constexpr long segundos = 41234;
const std::string fallo_sistema = "Aviso del Sistema|" + std::string(aviso_fallo_lectura);

// "REGISTRO N10.0", "CODIGO C100.0"...
std::vector<std::string> estructura(tablas::Tabla& t) {
    std::vector<std::string> r;
    for (const auto& c : t.campos())
        r.push_back(c.nombre + " " + c.tipo + std::to_string(c.ancho) + "." +
                    std::to_string(c.decimales));
    return r;
}

std::string mostrar(const tablas::Valor& v) {
    if (v.en_blanco()) return "_";
    if (v.es_texto()) return v.texto();
    if (v.es_fecha()) return v.fecha().iso();
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v.numero());
    return std::string(b, r.ptr);
}

// Cada registro como "2|A-001|12.5|_" (_ es un valor en blanco).
std::vector<std::string> registros(tablas::Tabla& t) {
    std::vector<std::string> r;
    t.recorrer([&](const tablas::Registro& reg) {
        std::string linea;
        for (size_t i = 0; i < t.campos().size(); ++i)
            linea += (i ? "|" : "") + mostrar(reg.valor(int(i)));
        r.push_back(linea);
        return true;
    });
    return r;
}

using pruebas::leer_archivo;

class LecturaHoja : public ::testing::Test {
  public:
    std::string hoja(const std::string& nombre) const { return p.carpeta / nombre; }
    CargaHoja leer(const std::string& nombre) {
        return cargaexcel(*p.sesion, hoja(nombre), segundos);
    }
    std::string tabla() const { return p.app("tabla41234"); }

    SesionPrueba p;
};

// La hoja de pedido tal como vuelve: una fila en blanco en medio, un grupo escrito como número
// en una columna de texto, una fecha con hora y una última fila que solo tiene formato.
const char* const pedido_devuelto = R"(
ws.append(["CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO", "ENTREGA"])
ws.append(["A-001", "Tornillo ñandú", "FERR", 12.5, 40, 3, datetime.date(2024, 3, 1)])
ws.append(["A-002", "Tuerca", "FERR", 0.35, 0, None, None])
ws.append([])
ws.append(["A-003", "Arandela", 7, 1, -5, 2.5, datetime.datetime(2024, 3, 2, 15, 30)])
ws["A7"].number_format = "@"
)";

const std::vector<std::string> estructura_pedido = {
    "REGISTRO N10.0", "CODIGO C100.0", "NOMBRE C100.0", "GRUPO C100.0",
    "PRECIO N16.2",   "DISPONE N16.2", "PEDIDO N16.2",  "ENTREGA D8.0"};
const std::vector<std::string> registros_pedido = {
    "2|A-001|Tornillo ñandú|FERR|12.5|40|3|2024-03-01",
    "3|A-002|Tuerca|FERR|0.35|0|_|_",
    "4||||_|_|_|_",
    "5|A-003|Arandela|7|1|-5|2.5|2024-03-02",
    "6||||_|_|_|_",
    "7||||_|_|_|_",
};

TEST_F(LecturaHoja, LaHojaDePedidoQuedaEnLaTablaDeTrabajo) {
    pruebas::escribir_hojas(p.carpeta, {{hoja("pedido.xlsx"), pedido_devuelto}});
    const std::string xls = pruebas::convertir_a_xls(p.carpeta, hoja("pedido.xlsx"));
    for (const std::string& archivo : {std::string("pedido.xlsx"), std::string("pedido.xls")}) {
        SCOPED_TRACE(archivo);
        CargaHoja c = leer(archivo);
        EXPECT_EQ(c.resultado, tabla() + ".dbf");
        EXPECT_EQ(c.causa, "");
        // La tabla llena llega abierta: la misma que se llenó, sin volver a buscarla por su
        // ruta. Al acabar la vuelta se cierra, y la segunda lectura reemplaza el archivo.
        tablas::Tabla* t = c.tabla.get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(estructura(*t), estructura_pedido);
        EXPECT_EQ(registros(*t), registros_pedido);
    }
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{});
}

TEST_F(LecturaHoja, ColumnasSaltadasYNombresDeCampo) {
    // Se saltan: B (fila 2 vacía), D (lógico), E (sin nombre), F (nombre en blanco) y G (un
    // número por nombre, pero nada que leer). Las demás conservan su nombre y sus valores.
    pruebas::escribir_hojas(p.carpeta, {{hoja("columnas.xlsx"), R"(
ws.append(["CODIGO", "NOMBRE", "Precio Unitario", "ACTIVO", None, "   ", 2024,
           " Fecha\u00a0de\nEntrega ", "pedido"])
ws.append(["A1", None, 12.5, True, 5, 5, None, datetime.date(2024, 3, 1), 3])
ws.append(["A2", "x", 1.25, False, 6, 6, 7, None, 0])
)"}});
    CargaHoja c = leer("columnas.xlsx");
    ASSERT_EQ(c.causa, "");
    tablas::Tabla* t = c.tabla.get();
    EXPECT_EQ(estructura(*t),
              (std::vector<std::string>{"REGISTRO N10.0", "CODIGO C100.0", "PRECIOUNIT N16.2",
                                        "FECHADEENT D8.0", "PEDIDO N16.2"}));
    EXPECT_EQ(registros(*t), (std::vector<std::string>{"2|A1|12.5|2024-03-01|3", "3|A2|1.25|_|0"}));
}

TEST_F(LecturaHoja, LosValoresEnElLimiteCaben) {
    pruebas::escribir_hojas(p.carpeta, {{hoja("limites.xlsx"), R"(
ws.append(["NOMBRE", "PEDIDO"])
ws.append(["ñ" * 100, 9999999999999.99])
ws.append(["€" * 100, -999999999999.99])
)"}});
    CargaHoja c = leer("limites.xlsx");
    ASSERT_EQ(c.causa, "");
    tablas::Tabla* t = c.tabla.get();
    std::string enie, euro;
    for (int i = 0; i < 100; ++i)
        enie += "ñ", euro += "€";
    EXPECT_EQ(registros(*t), (std::vector<std::string>{"2|" + enie + "|9999999999999.99",
                                                       "3|" + euro + "|-999999999999.99"}));
}

struct CasoFallo {
    const char* descripcion;
    const char* codigo;  // las líneas de Python de la hoja; nullptr: el archivo no existe
    bool tabla_creada;   // falló después de crear la tabla: el resultado es su nombre sin .dbf
    const char* causa;   // parte de la causa
};

const CasoFallo casos_fallo[] = {
    {"dos nombres iguales al cortarlos",
     R"(ws.append(["Precio Unitario", "precio unitario 2"]); ws.append([1, 2]))", false,
     "las columnas A1 («Precio Unitario») y B1 («precio unitario 2») dan el mismo nombre de "
     "campo, PRECIOUNIT"},
    {"una columna que se llama como REGISTRO", R"(ws.append(["A", "Registro"]); ws.append([1, 2]))",
     false, "la columna B1, «Registro», se llama como el campo REGISTRO"},
    {"un nombre con guion", R"(ws.append(["Precio-Unitario"]); ws.append([1]))", false,
     "el nombre de la columna A1, «Precio-Unitario», no sirve de nombre de campo"},
    {"un nombre con tilde", R"(ws.append(["Código"]); ws.append(["A1"]))", false, "«Código»"},
    {"un nombre que empieza por cifra", R"(ws.append(["1PEDIDO"]); ws.append([1]))", false,
     "«1PEDIDO»"},
    {"un número por nombre de una columna que se lee", R"(ws.append([2024]); ws.append([1]))",
     false, "la celda A1 tiene un número y debe tener como texto el nombre de su columna"},
    {"un texto de 101 caracteres",
     R"(ws.append(["NOMBRE"]); ws.append(["x"]); ws.append(["ñ" * 101]))", true,
     "el texto de la celda A3 pasa de 100 caracteres"},
    {"un número que no cabe en N(16,2)",
     R"(ws.append(["A", "PEDIDO"]); ws.append([1, 1]); ws.append([1, 10000000000000]))", true,
     "el número de la celda B3 (10000000000000) no cabe en la columna PEDIDO"},
    {"un negativo que no cabe", R"(ws.append(["PEDIDO"]); ws.append([-1000000000000]))", true,
     "(-1000000000000) no cabe"},
    {"un texto en una columna de números",
     R"(ws.append(["PEDIDO"]); ws.append([1]); ws.append(["dos"]))", true,
     "la celda A3 tiene un texto y la columna PEDIDO es de números"},
    {"una fecha en una columna de texto",
     R"(ws.append(["CODIGO"]); ws.append(["A1"]); ws.append([datetime.date(2024, 1, 5)]))", true,
     "la celda A3 tiene una fecha y la columna CODIGO es de texto"},
    // Dos celdas que el lector guarda en nada, pero que darían una tabla de un millón de
    // filas recorridas columna a columna por las 16.384 columnas.
    {"dos celdas en XFD1 y XFD1048576", R"(ws["XFD1"] = "CODIGO"; ws["XFD1048576"] = 1)", false,
     "se rechaza por seguridad: su rango usado, A1:XFD1048576, tiene 17.179.869.184 celdas y el "
     "tope es de 50.000.000."},
    {"una tabla de trabajo de más de 1 GiB",
     R"(ws.append(["C%d" % i for i in range(11)]); ws.append(["x"] * 11); ws["A1048576"] = "y")",
     false,
     "» daría una tabla de trabajo de 1.164.967.242 bytes (1.048.575 filas de "
     "1111 bytes) y el tope es de 1 GiB: deje en la hoja solo las filas y las columnas del "
     "pedido."},
    {"el archivo no existe", nullptr, false, "No se encuentra el archivo «hoja.xlsx»"},
};

TEST_F(LecturaHoja, LosFallosAvisanYDejanSuCausa) {
    std::vector<HojaPython> hojas;
    for (size_t i = 0; i < std::size(casos_fallo); ++i)
        if (casos_fallo[i].codigo)
            hojas.push_back({hoja("fallo" + std::to_string(i) + ".xlsx"), casos_fallo[i].codigo});
    pruebas::escribir_hojas(p.carpeta, hojas);
    for (size_t i = 0; i < std::size(casos_fallo); ++i) {
        const CasoFallo& caso = casos_fallo[i];
        SCOPED_TRACE(caso.descripcion);
        p.interfaz.avisos.clear();
        p.interfaz.causas.clear();
        CargaHoja c = leer(caso.codigo ? "fallo" + std::to_string(i) + ".xlsx" : "hoja.xlsx");
        EXPECT_EQ(c.resultado, caso.tabla_creada ? tabla() : "");
        EXPECT_NE(c.causa.find(caso.causa), std::string::npos) << c.causa;
        EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{fallo_sistema});
        // La causa va con el aviso: las ventanas la muestran debajo.
        EXPECT_EQ(p.interfaz.causas, std::vector<std::string>{c.causa});
    }
}

// Líneas de Python que guardan el libro en `ruta` con su hoja cambiada por `cambiar`, una
// función de los bytes de sheet1.xml: lo que openpyxl no escribe nunca.
std::string guardar_cambiada(const std::string& ruta, const std::string& cambiar) {
    return "\nimport io, re, zipfile\ncambiar = " + cambiar +
           "\nb = io.BytesIO()\nwb.save(b)\n"
           "with zipfile.ZipFile(b) as z, zipfile.ZipFile(r'" +
           ruta +
           "', 'w', zipfile.ZIP_DEFLATED) as o:\n"
           "    for n in z.namelist():\n"
           "        d = z.read(n)\n"
           "        o.writestr(n, cambiar(d) if n == 'xl/worksheets/sheet1.xml' else d)\n";
}

// Una hoja con las filas al revés (el orden de las filas y las celdas es libre en un .xlsx):
// la tabla sale igual que con la hoja en orden.
TEST_F(LecturaHoja, LasFilasDesordenadasDanLaMismaTabla) {
    const std::string al_reves =
        "lambda d: re.sub(rb'(?s)<sheetData>(.*)</sheetData>', lambda m: b'<sheetData>' + "
        "b''.join(reversed(re.findall(rb'(?s)<row .*?</row>|<row [^>]*/>', m.group(1)))) + "
        "b'</sheetData>', d)";
    pruebas::escribir_hojas(
        p.carpeta, {{hoja("en_orden.xlsx"),
                     pedido_devuelto + guardar_cambiada(hoja("al_reves.xlsx"), al_reves)}});
    CargaHoja c = leer("al_reves.xlsx");
    ASSERT_EQ(c.causa, "");
    EXPECT_EQ(c.resultado, tabla() + ".dbf");
    ASSERT_NE(c.tabla, nullptr);
    EXPECT_EQ(estructura(*c.tabla), estructura_pedido);
    EXPECT_EQ(registros(*c.tabla), registros_pedido);
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{});
}

// Las filas van a la tabla a medida que se leen: un fallo cuando ya hay miles escritas no deja
// tabla a medias, y el fallo que se ve es el de siempre: el del archivo antes que el de una
// celda, el tope de la tabla (con todas sus filas) antes que una celda.
TEST_F(LecturaHoja, UnFalloAMitadDeLaHojaNoDejaTabla) {
    const std::string filas = R"(
ws.append(["CODIGO", "PEDIDO"])
for i in range(2, 2601):
    ws.append(["C%d" % i, i])
)";
    struct Caso {
        const char* descripcion;
        std::string codigo;
        bool tabla_creada;
        const char* causa;
    };
    const Caso casos[] = {
        {"una celda que no cabe en la fila 2.601", filas + R"(ws["B2601"] = "dos")", true,
         "la celda B2601 tiene un texto y la columna PEDIDO es de números"},
        {"la tabla pasa del tope en la última fila",
         R"(
ws.append(["C%d" % i for i in range(11)])
for i in range(2, 2601):
    ws.append(["x"] * 11)
ws["A1048576"] = "y")",
         false,
         "daría una tabla de trabajo de 1.164.967.242 bytes (1.048.575 filas de 1111 bytes)"},
        {"un número ilegible en la fila 2.600, tras una celda que no cabe en la 3",
         filas + R"(ws["A3"] = "n" * 101)" +
             guardar_cambiada(hoja("roto.xlsx"),
                              "lambda d: d.replace(b'<v>2600</v>', b'<v>26x0</v>')"),
         false, "la celda B2600 tiene un número ilegible «26x0»"},
    };
    std::vector<HojaPython> hojas;
    for (size_t i = 0; i < std::size(casos); ++i)
        hojas.push_back({hoja("mitad" + std::to_string(i) + ".xlsx"), casos[i].codigo});
    pruebas::escribir_hojas(p.carpeta, hojas);
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE(caso.descripcion);
        p.interfaz.avisos.clear();
        const bool cambiada = caso.codigo.find("zipfile") != std::string::npos;
        CargaHoja c = leer(cambiada ? "roto.xlsx" : "mitad" + std::to_string(i) + ".xlsx");
        EXPECT_EQ(c.resultado, caso.tabla_creada ? tabla() : "");
        EXPECT_NE(c.causa.find(caso.causa), std::string::npos) << c.causa;
        EXPECT_EQ(c.tabla, nullptr);
        EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{fallo_sistema});
        for (const auto& e : std::filesystem::directory_iterator(p.app("")))
            EXPECT_FALSE(e.path().filename().string().starts_with("tabla")) << e.path();
    }
}

// El escáner de celdas deja la hoja a expat cuando encuentra algo que no reconoce (aquí un
// comentario entre dos filas), aunque ya haya entregado miles de filas a la tabla: la tabla
// vuelve a empezar y sale igual que la de la hoja sin el comentario, sin filas dobles.
TEST_F(LecturaHoja, LaHojaQueElEscanerDejaAExpatAMitadDaLaMismaTabla) {
    const std::string filas = R"(
ws.append(["CODIGO", "PEDIDO"])
for i in range(2, 3001):
    ws.append(["C%d" % i, i])
)";
    const std::string con_nota = hoja("con_nota.xlsx");
    pruebas::escribir_hojas(
        p.carpeta,
        {{hoja("sin_nota.xlsx"), filas +
                                     guardar_cambiada(con_nota,
                                                      "lambda d: d.replace(b'<row r=\"2500\"', "
                                                      "b'<!-- nota --><row r=\"2500\"', 1)") +
                                     // Sin el comentario la prueba no probaría nada.
                                     "assert b'nota' in zipfile.ZipFile(r'" + con_nota +
                                     "').read('xl/worksheets/sheet1.xml')\n"}});
    CargaHoja sin = leer("sin_nota.xlsx");
    CargaHoja con = leer("con_nota.xlsx");
    ASSERT_EQ(sin.causa, "");
    ASSERT_EQ(con.causa, "");
    ASSERT_NE(sin.tabla, nullptr);
    ASSERT_NE(con.tabla, nullptr);
    const std::vector<std::string> esperados = registros(*sin.tabla);
    ASSERT_EQ(esperados.size(), 2999u);
    EXPECT_EQ(registros(*con.tabla), esperados);
}

TEST_F(LecturaHoja, UnArchivoQueNoEsUnaHojaSeRechazaConLaCausaDelLector) {
    std::ofstream(hoja("falsa.xlsx")) << "CODIGO;PEDIDO\nA1;3\n";
    CargaHoja c = leer("falsa.xlsx");
    EXPECT_EQ(c.resultado, "");
    EXPECT_NE(c.causa.find("«falsa.xlsx»"), std::string::npos) << c.causa;
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{fallo_sistema});
}

TEST_F(LecturaHoja, SinColumnasQueLeerNoHayTablaNiAvisoDelSistema) {
    pruebas::escribir_hojas(p.carpeta,
                            {{hoja("solo_nombres.xlsx"), R"(ws.append(["CODIGO", "PEDIDO"]))"}});
    CargaHoja c = leer("solo_nombres.xlsx");
    EXPECT_EQ(c.resultado, "");
    EXPECT_NE(c.causa.find("no tiene columnas que leer"), std::string::npos) << c.causa;
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(tabla() + ".dbf"));
}

// Lo que ya lleva el nombre "tabla" + segundos: el archivo que dejó quien ya no lo tiene
// abierto se reemplaza; el que alguien tiene abierto, el que otro acaba de crear (vacío,
// todavía sin bloquear) y el mismo nombre con otras mayúsculas se saltan, y la tabla toma el
// número siguiente. Los procesos a la vez están en prueba_lectura_hoja_procesos.cpp.
TEST_F(LecturaHoja, UnNombreEnUsoNoSePisa) {
    pruebas::escribir_hojas(p.carpeta,
                            {{hoja("uno.xlsx"), R"(ws.append(["CODIGO"]); ws.append(["A1"]))"},
                             {hoja("dos.xlsx"), R"(ws.append(["PEDIDO"]); ws.append([2]))"}});
    struct Caso {
        const char* descripcion;
        std::function<std::any(LecturaHoja&)> preparar;  // lo que hay antes de leer
        std::string tabla;                               // la que toma
    };
    const std::vector<Caso> casos = {
        {"nada", [](LecturaHoja&) { return std::any(); }, "tabla41234.dbf"},
        {"lo que dejó una lectura ya cerrada, aunque no sea una tabla",
         [](LecturaHoja& f) {
             std::ofstream(f.p.app("tabla41234.dbf")) << "basura";
             return std::any();
         },
         "tabla41234.dbf"},
        {"la tabla de una lectura que sigue abierta",
         [](LecturaHoja& f) { return std::any(std::make_shared<CargaHoja>(f.leer("uno.xlsx"))); },
         "tabla41235.dbf"},
        {"dos tablas abiertas",
         [](LecturaHoja& f) {
             auto a = std::make_shared<CargaHoja>(f.leer("uno.xlsx"));
             auto b = std::make_shared<CargaHoja>(f.leer("uno.xlsx"));
             return std::any(std::vector{a, b});
         },
         "tabla41236.dbf"},
        {"un archivo vacío (otro lo acaba de crear)",
         [](LecturaHoja& f) {
             std::ofstream{f.p.app("tabla41234.dbf")};
             return std::any();
         },
         "tabla41235.dbf"},
        {"el mismo nombre con otras mayúsculas",
         [](LecturaHoja& f) {
             std::ofstream(f.p.app("TABLA41234.DBF")) << "basura";
             return std::any();
         },
         "tabla41235.dbf"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        for (const auto& e : std::filesystem::directory_iterator(p.app("")))
            if (e.path().filename().string().starts_with("tabla") ||
                e.path().filename().string().starts_with("TABLA"))
                std::filesystem::remove(e.path());
        std::any vivas = caso.preparar(*this);
        const auto antes = leer_archivo(p.app("TABLA41234.DBF"));
        CargaHoja c = leer("dos.xlsx");
        ASSERT_EQ(c.causa, "");
        EXPECT_EQ(c.resultado, p.app(caso.tabla));
        ASSERT_NE(c.tabla, nullptr);
        EXPECT_EQ(estructura(*c.tabla),
                  (std::vector<std::string>{"REGISTRO N10.0", "PEDIDO N16.2"}));
        EXPECT_EQ(registros(*c.tabla), std::vector<std::string>{"2|2"});
        // Lo que se saltó sigue como estaba.
        EXPECT_EQ(leer_archivo(p.app("TABLA41234.DBF")), antes);
        if (auto* abierta = std::any_cast<std::shared_ptr<CargaHoja>>(&vivas)) {
            EXPECT_EQ(registros(*(*abierta)->tabla), std::vector<std::string>{"2|A1"});
        }
    }
}

class InterfazProgreso : public pruebas::InterfazGrabadora {
  public:
    void progreso(const std::string& que, long hecho, long total) override {
        EXPECT_EQ(que, progreso_lectura);
        EXPECT_EQ(total, 100);
        avances.push_back(hecho);
    }
    std::vector<long> avances;
};

TEST(LecturaHojaBloques, TodasLasFilasPasanPorBloquesConSuProgreso) {
    // 2.500 filas de datos: dos bloques llenos y uno a medias.
    pruebas::CarpetaTemporal c;
    InterfazProgreso interfaz;
    Sesion s(interfaz, c.ruta().string());
    pruebas::escribir_hojas(c, {{c / "grande.xlsx", R"(
ws.append(["CODIGO", "PEDIDO"])
for i in range(2, 2502):
    ws.append(["C%d" % i, i % 7])
)"}});
    CargaHoja r = cargaexcel(s, c / "grande.xlsx", segundos);
    ASSERT_EQ(r.causa, "");
    tablas::Tabla* t = r.tabla.get();
    ASSERT_EQ(t->total_registros(), 2500u);
    for (uint32_t n : {1u, 999u, 1000u, 1001u, 2500u}) {
        SCOPED_TRACE(n);
        const uint32_t fila = n + 1;
        EXPECT_EQ(t->valor(n, 0).numero(), fila);
        EXPECT_EQ(t->valor(n, 1).texto(), "C" + std::to_string(fila));
        EXPECT_EQ(t->valor(n, 2).numero(), fila % 7);
    }
    // De 0 a 100, un aviso por cada punto.
    std::vector<long> esperados;
    for (long i = 0; i <= 100; ++i)
        esperados.push_back(i);
    EXPECT_EQ(interfaz.avances, esperados);
}

// Un .ods no declara sus filas: el progreso va por lo leído, y también llega al 100 sin
// volver atrás.
TEST(LecturaHojaBloques, UnOdsTambienAvanzaHastaElCien) {
    pruebas::CarpetaTemporal c;
    InterfazProgreso interfaz;
    Sesion s(interfaz, c.ruta().string());
    pruebas::escribir_hojas(c, {{c / "grande.xlsx", R"(
ws.append(["CODIGO", "PEDIDO"])
for i in range(2, 5002):
    ws.append(["C%d" % i, i % 7])
)"}});
    CargaHoja r = cargaexcel(s, pruebas::convertir_hoja(c, c / "grande.xlsx", "ods"), segundos);
    ASSERT_EQ(r.causa, "");
    ASSERT_EQ(r.tabla->total_registros(), 5000u);
    ASSERT_GE(interfaz.avances.size(), 4u);  // el 0, alguno por el camino y el 100
    EXPECT_EQ(interfaz.avances.front(), 0);
    EXPECT_EQ(interfaz.avances.back(), 100);
    EXPECT_TRUE(std::is_sorted(interfaz.avances.begin(), interfaz.avances.end()));
}

TEST(ExtensionDeHoja, LasTresOCuatroUltimasLetras) {
    struct {
        const char* nombre;
        bool vale;
    } casos[] = {{"pedido.xlsx", true},
                 {"PEDIDO.XLS", true},
                 {"Pedido.XlSx", true},
                 {"pedidoxls", true},
                 {"xls", true},
                 {"pedido.ods", true},
                 {"PEDIDO.ODS", true},
                 {"pedido.odt", false},
                 {"pedido.xlsm", false},
                 {"pedido.xl", false},
                 {"pedido.xls.bak", false},
                 {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(extension_de_hoja(c.nombre), c.vale) << c.nombre;
}

TEST(ExtensionDeHoja, SinEllaNoSeLeeNadaNiSeAvisa) {
    SesionPrueba p;
    CargaHoja c = cargaexcel(*p.sesion, p.carpeta / "pedido.xlsm", segundos);
    EXPECT_EQ(c.resultado, "");
    EXPECT_EQ(p.interfaz.avisos, std::vector<std::string>{});
}

}  // namespace
}  // namespace veldra::nucleo
