// El lector de .xls con flujos BIFF8 escritos registro a registro, para lo que LibreOffice y
// SheetJS no escriben en la matriz de tipos: textos del SST partidos entre registros CONTINUE
// (a mitad de caracteres, cambiando de 1 a 2 bytes por carácter, con tramos de formato y datos
// de Asia oriental partidos), los cuatro RK, MULRK, fórmulas de todos los resultados, formatos
// de fecha, 1904, la pestaña activa de WINDOW1, subflujos anidados, flujos en el miniflujo o en
// sectores; y los libros que se rechazan.

#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas_lector {
namespace {

std::string celda(std::uint16_t fila, std::uint16_t columna, std::uint16_t xf = 0) {
    return le16(fila) + le16(columna) + le16(xf);
}

std::string numero(std::uint16_t f, std::uint16_t c, double v, std::uint16_t xf = 0) {
    return registro(0x0203, celda(f, c, xf) + le_double(v));
}

std::string etiqueta_sst(std::uint16_t f, std::uint16_t c, std::uint32_t i) {
    return registro(0x00FD, celda(f, c) + le32(i));
}

// FORMULA: celda, resultado de 8 bytes, opciones (2), caché (4) y una fórmula vacía (2).
std::string formula(std::uint16_t f, std::uint16_t c, const std::string& resultado) {
    return registro(0x0006, celda(f, c) + resultado + le16(0) + le32(0) + le16(0));
}

// Resultado que no es un número: tipo en el byte 0, valor en el 2, FF FF en los dos últimos.
std::string resultado_especial(std::uint8_t tipo, std::uint8_t valor = 0) {
    return std::string{char(tipo), '\0', char(valor), '\0', '\0', '\0', '\xFF', '\xFF'};
}

std::string continuacion(const std::string& datos) {
    return registro(0x003C, datos);
}

std::string una_hoja(const std::string& registros, const std::string& globales = "") {
    return xls_de(globales, {{"Hoja1", registros}});
}

struct CeldaEsperada {
    std::uint32_t fila, columna;
    std::string mostrada;
};

struct CasoXls {
    const char* descripcion;
    std::string bytes;
    std::string hoja;
    std::uint32_t filas, columnas;
    std::vector<CeldaEsperada> celdas;  // todas las que tienen valor
};

// El SST: "corto"; "parti" + (CONTINUE, ahora de 2 bytes) "doañ"; "€ab" con un tramo de formato
// y 6 bytes de datos de Asia oriental, partidos los tramos por un CONTINUE (sin byte de
// opciones); y "fin", que empieza justo en el último CONTINUE.
std::string sst_partido() {
    const std::string s0 = texto_estrecho("corto");
    const std::string s1a = le16(9) + '\0' + "parti";
    const std::string s1b = std::string(1, '\x01') + utf16le("doañ");
    const std::string s2 = le16(3) + '\x0D' + le16(1) + le32(6) + utf16le("€ab");
    // El tramo (posición 0, fuente 1) queda partido entre los dos CONTINUE.
    return registro(0x00FC, le32(4) + le32(4) + s0 + s1a) + continuacion(s1b + s2 + le16(0)) +
           continuacion(le16(1) + "XXXXXX") + continuacion(texto_estrecho("fin"));
}

std::string rk(std::uint16_t f, std::uint16_t c, std::uint32_t v) {
    return registro(0x027E, celda(f, c) + le32(v));
}

std::string con_relleno(std::string registros) {
    // Un registro que nadie lee, para que el flujo pase de 4096 bytes y salga del miniflujo.
    return registros + registro(0x00EF, std::string(6000, '\0'));
}

const std::string formatos_y_xf = registro(0x041E, le16(164) + texto_estrecho("dd/mm/yyyy")) +
                                  registro(0x041E, le16(165) + texto_estrecho("0.00\" d\"")) +
                                  // XF: fuente (2), formato (2) y 16 bytes más de estilo.
                                  registro(0x00E0, le16(0) + le16(0) + std::string(16, '\0')) +
                                  registro(0x00E0, le16(0) + le16(164) + std::string(16, '\0')) +
                                  registro(0x00E0, le16(0) + le16(14) + std::string(16, '\0')) +
                                  registro(0x00E0, le16(0) + le16(165) + std::string(16, '\0'));

const std::string celdas_basicas = numero(0, 0, 1e-7) + rk(0, 1, (42u << 2) | 2);

// WINDOW1: posición y tamaño (4 × 2 bytes), opciones (2), pestaña activa (2) y tres más.
std::string window1(std::uint16_t activa) {
    return registro(
        0x003D, std::string(8, '\0') + le16(0x38) + le16(activa) + le16(0) + le16(1) + le16(500));
}

std::vector<CasoXls> casos() {
    // El RK de 1,25: el double 125,0 (0x405F400000000000) con sus 30 bits altos y el bit de
    // «por 100».
    const std::uint32_t rk_125_100 = 0x405F4000 | 1;
    return {
        {"textos del SST partidos entre CONTINUE",
         una_hoja(etiqueta_sst(0, 0, 0) + etiqueta_sst(1, 0, 1) + etiqueta_sst(2, 0, 2) +
                      etiqueta_sst(3, 0, 3),
                  sst_partido()),
         "Hoja1",
         4,
         1,
         {{1, 1, "T corto"}, {2, 1, "T partidoañ"}, {3, 1, "T €ab"}, {4, 1, "T fin"}}},
        {"los cuatro RK, MULRK y NUMBER",
         una_hoja(rk(0, 0, (42u << 2) | 2) + rk(0, 1, (1234u << 2) | 3) + rk(0, 2, 0x3FE00000) +
                  rk(0, 3, rk_125_100) + rk(0, 4, std::uint32_t(-7 * 4) | 2) +
                  // MULRK: fila, primera columna, (XF, RK) × 3, última columna
                  registro(0x00BD, le16(1) + le16(1) + le16(0) + le32((1u << 2) | 2) + le16(0) +
                                       le32((2u << 2) | 2) + le16(0) + le32((3u << 2) | 2) +
                                       le16(3)) +
                  numero(2, 0, 123456789012.0)),
         "Hoja1",
         3,
         5,
         {{1, 1, "N 42"},
          {1, 2, "N 12.34"},
          {1, 3, "N 0.5"},
          {1, 4, "N 1.25"},
          {1, 5, "N -7"},
          {2, 2, "N 1"},
          {2, 3, "N 2"},
          {2, 4, "N 3"},
          {3, 1, "N 123456789012"}}},
        {"LABEL, BOOLERR y los resultados de FORMULA",
         una_hoja(registro(0x0204, celda(0, 0) + texto_ancho("¿qué?")) +
                  registro(0x0205, celda(0, 1) + std::string("\x01\x00", 2)) +
                  registro(0x0205, celda(0, 2) + "\x2A\x01") + formula(1, 0, le_double(3.5)) +
                  // texto: el resultado en el STRING siguiente, partido por un CONTINUE
                  formula(1, 1, resultado_especial(0)) + registro(0x0207, le16(6) + '\0' + "res") +
                  continuacion("\x01" + utf16le("ñú!")) + formula(1, 2, resultado_especial(1, 0)) +
                  formula(1, 3, resultado_especial(2, 7)) + formula(1, 4, resultado_especial(3)) +
                  // un texto sin su STRING: la celda queda vacía
                  formula(1, 5, resultado_especial(0)) + numero(1, 6, 1)),
         "Hoja1",
         2,
         7,
         {{1, 1, "T ¿qué?"},
          {1, 2, "L VERDADERO"},
          {1, 3, "E #N/A"},
          {2, 1, "N 3.5"},
          {2, 2, "T resñú!"},
          {2, 3, "L FALSO"},
          {2, 4, "E #DIV/0!"},
          {2, 5, "T "},
          {2, 7, "N 1"}}},
        {"fechas por FORMAT y XF; un literal no es fecha",
         una_hoja(numero(0, 0, 45352, 1) + rk(0, 1, (45352u << 2) | 2) + numero(0, 2, 45352, 2) +
                      numero(0, 3, 45352, 3) + numero(0, 4, 60, 1) + numero(0, 5, 45352, 9),
                  formatos_y_xf),
         "Hoja1",
         1,
         6,
         {{1, 1, "D 2024-03-01"},
          {1, 2, "N 45352"},
          {1, 3, "D 2024-03-01"},
          {1, 4, "N 45352"},
          {1, 5, "D 1900-02-29"},
          {1, 6, "N 45352"}}},
        {"el sistema 1904 de DATEMODE",
         una_hoja(numero(0, 0, 0, 1) + numero(0, 1, 1.5, 1),
                  registro(0x0022, le16(1)) + formatos_y_xf),
         "Hoja1",
         1,
         2,
         {{1, 1, "D 1904-01-01"}, {1, 2, "D 1904-01-02T12:00:00"}}},
        {"la pestaña activa de WINDOW1 cuenta las ocultas",
         xls_de(window1(2), {{"Oculta", numero(0, 0, 1), 1},
                             {"Otra", numero(0, 0, 2)},
                             {"Pedido", numero(0, 0, 3)}}),
         "Pedido",
         1,
         1,
         {{1, 1, "N 3"}}},
        {"BLANK y MULBLANK ensanchan el rango",
         una_hoja(celdas_basicas + registro(0x0201, celda(9, 0)) +
                  registro(0x00BE, le16(0) + le16(2) + le16(0) + le16(0) + le16(0) + le16(4))),
         "Hoja1",
         10,
         5,
         {{1, 1, "N 0.0000001"}, {1, 2, "N 42"}}},
        {"un gráfico anidado en la hoja se salta",
         una_hoja(numero(0, 0, 1) +
                  registro(0x0809, le16(0x0600) + le16(0x0020) + std::string(12, '\0')) +
                  numero(5, 5, 99) + registro(0x000A, "") + numero(0, 1, 2)),
         "Hoja1",
         1,
         2,
         {{1, 1, "N 1"}, {1, 2, "N 2"}}},
        {"un flujo que no cabe en el miniflujo",
         una_hoja(con_relleno(celdas_basicas)),
         "Hoja1",
         1,
         2,
         {{1, 1, "N 0.0000001"}, {1, 2, "N 42"}}},
    };
}

TEST(LectorXls, CeldasDeFlujosHechosAMano) {
    for (const auto& caso : casos()) {
        SCOPED_TRACE(caso.descripcion);
        Hoja h;
        ASSERT_NO_THROW(h = leer_hoja_activa_de(caso.bytes, "x.xls"));
        EXPECT_EQ(h.nombre(), caso.hoja);
        EXPECT_EQ(h.filas(), caso.filas);
        EXPECT_EQ(h.columnas(), caso.columnas);
        for (const auto& c : caso.celdas)
            EXPECT_EQ(mostrar(h.celda(c.fila, c.columna)), c.mostrada)
                << "fila " << c.fila << ", columna " << c.columna;
        EXPECT_EQ(h.celdas_con_valor(), caso.celdas.size());
    }
}

std::string sin_ultimo_eof() {
    std::string f = flujo_biff("", {{"H", numero(0, 0, 1)}});
    f.resize(f.size() - 4);  // el EOF de la hoja: tipo y largo, sin datos
    return compuesto_de({{"Workbook", f}});
}

struct CasoRechazo {
    const char* descripcion;
    std::string bytes;
    std::string mensaje;
};

TEST(LectorXls, LoQueNoSePuedeLeerSeRechazaConSuMotivo) {
    const std::string bof5 = registro(0x0809, le16(0x0500) + le16(0x0005) + std::string(4, '\0'));
    const std::vector<CasoRechazo> rechazos = {
        {"la hoja activa es un gráfico",
         xls_de(window1(1), {{"Datos", numero(0, 0, 1)}, {"Gráfico", "", 0, 2}}),
         "La hoja activa «Gráfico» del archivo «x.xls» es un gráfico y no tiene celdas que "
         "leer."},
        {"Excel 5.0/95 guardaba el flujo Book", compuesto_de({{"Book", bof5}}),
         "El archivo «x.xls» es un libro de Excel 5.0/95, que no se puede leer: guárdelo como "
         "xlsx."},
        {"un BOF de BIFF5 en el flujo Workbook", compuesto_de({{"Workbook", bof5}}),
         "El archivo «x.xls» es un libro de Excel 5.0/95 o anterior, que no se puede leer: "
         "guárdelo como xlsx."},
        {"FILEPASS: el libro está cifrado", una_hoja("", registro(0x002F, std::string(54, '\0'))),
         "El archivo «x.xls» está protegido con contraseña: guárdelo sin contraseña y vuelva a "
         "intentarlo."},
        {"un archivo compuesto sin libro (un .doc)", compuesto_de({{"WordDocument", "xx"}}),
         "El archivo «x.xls» no es una hoja de cálculo (xlsx, xls u ods)."},
        {"un texto del SST más largo que una celda",
         una_hoja(
             "", registro(0x00FC, le32(1) + le32(1) + le16(40000) + '\0' + std::string(8000, 'a'))),
         "El archivo «x.xls» se rechaza por seguridad: un texto tiene más de 32.767 caracteres."},
        {"un registro que se sale del flujo",
         una_hoja(numero(0, 0, 1) + le16(0x0203) + le16(100) + "corto"),
         "El archivo «x.xls» está dañado: un registro del libro está cortado."},
        {"un texto compartido que no existe", una_hoja(etiqueta_sst(0, 0, 5)),
         "El archivo «x.xls» está dañado: la celda A1 usa un texto compartido que no existe."},
        {"la hoja sin su EOF", sin_ultimo_eof(),
         "El archivo «x.xls» está dañado: la hoja activa está cortada."},
    };
    for (const auto& caso : rechazos) {
        SCOPED_TRACE(caso.descripcion);
        try {
            leer_hoja_activa_de(caso.bytes, "x.xls");
            ADD_FAILURE() << "no se rechazó";
        } catch (const veldra::Error& e) {
            EXPECT_EQ(e.what(), caso.mensaje);
        }
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
