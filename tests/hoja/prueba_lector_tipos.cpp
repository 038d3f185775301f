// La matriz de tipos: los mismos valores escritos por openpyxl, xlsxwriter (textos compartidos
// y en línea), SheetJS (xlsx y xls) y LibreOffice (xlsx, xls y ods, recalculados desde el libro
// de openpyxl), leídos por el lector y comparados con una sola tabla, lector/matriz.txt: textos,
// códigos con ceros, números, 1E-007, fechas por formatos propios e integrados, series 1, 60 y
// 61, el sistema 1904, lógicos, errores, fórmulas con su valor, celdas y filas en blanco, una
// cabecera con huecos y la hoja activa que no es la primera. Cada libro se lee también con la
// configuración regional española, y también por filas (ReceptorFilas), que debe dar lo mismo.

#include <map>
#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/por_filas.h"

namespace veldra::hoja::pruebas_lector {
namespace {

struct Esperado {
    std::string por_omision;
    std::map<std::string, std::string> por_productor;  // diferencias legítimas

    const std::string& para(const std::string& productor) const {
        auto it = por_productor.find(productor);
        return it == por_productor.end() ? por_omision : it->second;
    }
};

struct CeldaMatriz {
    std::string ref;
    std::uint32_t fila, columna;
    Esperado esperado;
};

struct LibroMatriz {
    Esperado rango;  // "FILAS COLUMNAS"
    std::vector<CeldaMatriz> celdas;
};

std::string desescapar(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            r += c == 'n' ? '\n' : c == 's' ? ' ' : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

std::vector<std::string> partir(const std::string& s, const std::string& sep) {
    std::vector<std::string> r;
    size_t i = 0, j;
    while ((j = s.find(sep, i)) != std::string::npos) {
        r.push_back(s.substr(i, j - i));
        i = j + sep.size();
    }
    r.push_back(s.substr(i));
    return r;
}

std::map<std::string, LibroMatriz> leer_matriz() {
    std::map<std::string, LibroMatriz> libros;
    std::istringstream entrada(leer_archivo(carpeta_guiones + "/matriz.txt"));
    std::string linea;
    while (std::getline(entrada, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        if (linea.size() >= 2 && linea.compare(linea.size() - 2, 2, " |") == 0)
            linea.resize(linea.size() - 2);
        auto campos = partir(linea, " | ");
        Esperado e{desescapar(campos[4]), {}};
        if (campos.size() > 5)
            for (const auto& nota : partir(campos[5], "; ")) {
                auto dos_puntos = nota.find(": ");
                e.por_productor[nota.substr(0, dos_puntos)] =
                    desescapar(nota.substr(dos_puntos + 2));
            }
        LibroMatriz& libro = libros[campos[1]];
        if (campos[0] == "rango") {
            libro.rango = e;
            continue;
        }
        std::uint32_t columna = 0, fila = 0;
        size_t i = 0;
        for (; campos[0][i] >= 'A'; ++i)
            columna = columna * 26 + std::uint32_t(campos[0][i] - 'A' + 1);
        fila = std::uint32_t(std::stoul(campos[0].substr(i)));
        libro.celdas.push_back({campos[0], fila, columna, e});
    }
    return libros;
}

// Un productor: cómo escribe los dos libros en la carpeta de la prueba y dónde quedan.
struct Productor {
    std::string nombre;
    // Devuelve "" si todo fue bien, "omitir: MOTIVO" si falta la herramienta, u otro error.
    std::string (*generar)(const CarpetaTemporal& c);
    std::string (*ruta)(const CarpetaTemporal& c, const std::string& libro);
};

// Para que el nombre de cada caso sea el del productor y no sus bytes.
void PrintTo(const Productor& p, std::ostream* os) {
    *os << p.nombre;
}

std::string con_python(const CarpetaTemporal& c, const std::string& productor) {
    if (ejecutar(python + " " + carpeta_guiones + "/generar.py " + productor + " '" +
                 c.ruta().string() + "'") != 0)
        return "generar.py " + productor + " falló";
    return {};
}

std::string con_sheetjs(const CarpetaTemporal& c) {
    std::string motivo;
    auto modulos = sheetjs(motivo);
    if (!modulos) return "omitir: " + motivo;
    if (ejecutar("node " + carpeta_guiones + "/generar_sheetjs.js '" + *modulos + "' '" +
                 c.ruta().string() + "'") != 0)
        return "generar_sheetjs.js falló";
    return {};
}

std::string con_libreoffice(const CarpetaTemporal& c, const std::string& formato) {
    if (auto e = con_python(c, "openpyxl"); !e.empty()) return e;
    std::string archivos = "'" + c / "openpyxl_1900.xlsx" + "' '" + c / "openpyxl_1904.xlsx" + "'";
    std::filesystem::create_directory(c / formato);
    if (convertir_con_libreoffice(c, archivos, formato, c / formato) != 0)
        return "LibreOffice no convirtió los libros (véase libreoffice.log)";
    return {};
}

// LibreOffice guarda el libro de openpyxl en su formato; la hoja activa se pone después,
// porque sin ventana no la guarda.
std::string con_libreoffice_ods(const CarpetaTemporal& c) {
    if (auto e = con_libreoffice(c, "ods"); !e.empty()) return e;
    for (const char* libro : {"1900", "1904"})
        if (ejecutar(python + " " + carpeta_guiones + "/vista_activa_ods.py '" +
                     c / ("ods/openpyxl_" + std::string(libro) + ".ods") + "' Pedido") != 0)
            return "vista_activa_ods.py falló";
    return {};
}

const Productor productores[] = {
    {"openpyxl", [](const CarpetaTemporal& c) { return con_python(c, "openpyxl"); },
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("openpyxl_" + l + ".xlsx");
     }},
    {"xlsxwriter", [](const CarpetaTemporal& c) { return con_python(c, "xlsxwriter"); },
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("xlsxwriter_" + l + ".xlsx");
     }},
    {"xlsxwriter_en_linea",
     [](const CarpetaTemporal& c) { return con_python(c, "xlsxwriter_en_linea"); },
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("xlsxwriter_en_linea_" + l + ".xlsx");
     }},
    {"sheetjs_xlsx", con_sheetjs,
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("sheetjs_xlsx_" + l + ".xlsx");
     }},
    {"sheetjs_xls", con_sheetjs,
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("sheetjs_xls_" + l + ".xls");
     }},
    {"libreoffice_xlsx", [](const CarpetaTemporal& c) { return con_libreoffice(c, "xlsx"); },
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("xlsx/openpyxl_" + l + ".xlsx");
     }},
    {"libreoffice_xls", [](const CarpetaTemporal& c) { return con_libreoffice(c, "xls"); },
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("xls/openpyxl_" + l + ".xls");
     }},
    {"libreoffice_ods", con_libreoffice_ods,
     [](const CarpetaTemporal& c, const std::string& l) {
         return c / ("ods/openpyxl_" + l + ".ods");
     }},
};

void comprobar(const Hoja& h, const LibroMatriz& libro, const std::string& productor) {
    EXPECT_EQ(h.nombre(), "Pedido");
    EXPECT_EQ(std::to_string(h.filas()) + " " + std::to_string(h.columnas()),
              libro.rango.para(productor));
    size_t con_valor = 0;
    for (const auto& c : libro.celdas) {
        const std::string& esperado = c.esperado.para(productor);
        EXPECT_EQ(mostrar(h.celda(c.fila, c.columna)), esperado) << "celda " << c.ref;
        if (esperado != "V") ++con_valor;
    }
    // Ninguna celda fuera de la tabla tiene valor.
    EXPECT_EQ(h.celdas_con_valor(), con_valor);
}

class MatrizDeTipos : public ::testing::TestWithParam<Productor> {};

TEST_P(MatrizDeTipos, CadaCeldaDaSuClaseYSuValor) {
    const Productor& p = GetParam();
    CarpetaTemporal c;
    std::string error = p.generar(c);
    if (error.rfind("omitir: ", 0) == 0) GTEST_SKIP() << error.substr(8);
    ASSERT_EQ(error, "");
    const auto matriz = leer_matriz();
    for (const char* libro : {"1900", "1904"}) {
        for (const char* regional : {"C", "es_ES.UTF-8"}) {
            SCOPED_TRACE(p.nombre + ", libro " + libro + ", configuración " + regional);
            ConfiguracionRegional cr(regional);
            ASSERT_TRUE(cr.valida()) << "falta la configuración regional " << regional;
            comprobar(leer_hoja_activa(p.ruta(c, libro)), matriz.at(libro), p.nombre);
            // Por filas, sin guardar la hoja, llegan las mismas celdas.
            SCOPED_TRACE("por filas");
            comprobar(leer_por_filas(p.ruta(c, libro)), matriz.at(libro), p.nombre);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Productores, MatrizDeTipos, ::testing::ValuesIn(productores),
                         [](const auto& info) { return info.param.nombre; });

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
