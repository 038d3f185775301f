// pedidos-veldra generar --catalogo: el programa de verdad escribe el PDF del catálogo de los
// datos de demostración sin pantalla, y poppler-utils lo lee: el texto de cada producto, una
// imagen por producto (la de reserva, un único objeto) y las páginas.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "carpeta_temporal.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;
using pruebas::leer_archivo;

struct Ejecucion {
    int estado = -1;
    std::string salida, errores;
};

std::string comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Sin pantalla de ninguna clase: el programa debe arreglarse solo.
Ejecucion ejecutar(const CarpetaTemporal& c, const std::string& orden) {
    const std::string out = c / "salida.txt", err = c / "errores.txt";
    int e = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + orden + " > " +
                         out + " 2> " + err)
                            .c_str());
    return {WIFEXITED(e) ? WEXITSTATUS(e) : -1, leer_archivo(out), leer_archivo(err)};
}

// Un precio como lo escribe el catálogo impreso: punto de miles y coma decimal.
std::string con_coma(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    std::string entero = s.substr(0, s.find('.')), r;
    for (size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
        r += entero[i];
    }
    return r + "," + s.substr(s.find('.') + 1);
}

// pdftotext parte los nombres largos en dos renglones y a veces junta palabras cortas
// ("x 1" da "x1"): se compara sin blancos.
std::string sin_blancos(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') r += c;
    return r;
}

struct Demo {
    Demo() {
        auto r = programa({"demo", c / "vn", "--productos", "60"});
        EXPECT_EQ(r.estado, 0) << r.errores;
        auto inv = tablas::Tabla::abrir(c / "vn/EMPRESA1/vdctainv.dbf");
        inv->recorrer([&](const tablas::Registro& reg) {
            std::string codigo = reg.valor(inv->indice("codart")).texto();
            codigo.erase(codigo.find_last_not_of(' ') + 1);
            std::string nombre = reg.valor(inv->indice("nomart")).texto();
            nombre.erase(nombre.find_last_not_of(' ') + 1);
            productos[codigo] = {nombre, reg.valor(inv->indice("precio_a")).numero()};
            return true;
        });
        for (const auto& e : fs::directory_iterator(c / "vn/imagenes"))
            if (productos.count(e.path().stem().string())) ++con_imagen;
    }
    Ejecucion programa(const std::vector<std::string>& args) {
        std::string orden = comillas(PROGRAMA_PEDIDOS) + " --carpeta " + comillas(c / "app");
        for (const auto& a : args)
            orden += " " + comillas(a);
        return ejecutar(c, orden);
    }
    CarpetaTemporal c;
    std::map<std::string, std::pair<std::string, double>> productos;  // codart: nombre, precio
    size_t con_imagen = 0;
};

TEST(ComandoCatalogo, ElPdfLlevaCadaProductoConSuImagenYSusPaginas) {
    Demo d;
    ASSERT_EQ(d.productos.size(), 60u);
    ASSERT_GT(d.con_imagen, 0u);
    const std::string pdf = d.c / "catalogo.pdf";
    auto r = d.programa({"generar", "--orden", "NOMBRE", "--archivo", "lista", "--catalogo", pdf});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // La salida de siempre, y una línea más con el catálogo.
    EXPECT_NE(r.salida.find("Registros creados: 60\nArchivo: "), std::string::npos) << r.salida;
    EXPECT_TRUE(r.salida.ends_with("Catálogo: " + pdf + " (7 páginas)\n")) << r.salida;

    // Nueve productos por página carta, sin bandas (por nombre los grupos se mezclan).
    auto info = ejecutar(d.c, "pdfinfo " + comillas(pdf));
    ASSERT_EQ(info.estado, 0) << info.errores;
    EXPECT_NE(info.salida.find("Pages:           7\n"), std::string::npos) << info.salida;

    auto texto = ejecutar(d.c, "pdftotext " + comillas(pdf) + " -");
    ASSERT_EQ(texto.estado, 0) << texto.errores;
    const std::string todo = sin_blancos(texto.salida);
    for (const auto& [codigo, p] : d.productos) {
        EXPECT_NE(todo.find("Código:" + codigo), std::string::npos) << codigo;
        EXPECT_NE(todo.find(sin_blancos(p.first)), std::string::npos) << p.first;
        EXPECT_NE(todo.find(con_coma(p.second)), std::string::npos) << codigo << " " << p.second;
    }

    // Una imagen dibujada por producto; cada imagen propia es su objeto y la de reserva uno
    // solo, repetido en los demás.
    auto lista = ejecutar(d.c, "pdfimages -list " + comillas(pdf));
    ASSERT_EQ(lista.estado, 0) << lista.errores;
    std::istringstream in(lista.salida);
    std::string linea;
    std::getline(in, linea);
    std::getline(in, linea);
    size_t dibujadas = 0;
    std::map<std::string, int> por_objeto;
    while (std::getline(in, linea)) {
        std::istringstream campos(linea);
        std::vector<std::string> c;
        for (std::string x; campos >> x;)
            c.push_back(x);
        ASSERT_GE(c.size(), 14u) << linea;
        ++dibujadas;
        ++por_objeto[c[10]];
        EXPECT_EQ(c[12], "150") << linea;  // reducida a la resolución de impresión
    }
    EXPECT_EQ(dibujadas, 60u);
    EXPECT_EQ(por_objeto.size(), d.con_imagen + 1);
    int mayor = 0;
    for (const auto& [objeto, veces] : por_objeto)
        mayor = std::max(mayor, veces);
    EXPECT_EQ(size_t(mayor), 60 - d.con_imagen);
}

TEST(ComandoCatalogo, SinProductosOSinDondeEscribirNoHayPdf) {
    Demo d;
    const std::string pdf = d.c / "vacio.pdf";
    auto r = d.programa({"generar", "--descripcion", "NO EXISTE ESTO", "--catalogo", pdf});
    EXPECT_EQ(r.estado, 1);
    EXPECT_FALSE(fs::exists(pdf));

    const std::string sin_carpeta = d.c / "no/hay/carpeta.pdf";
    r = d.programa({"generar", "--archivo", "lista", "--catalogo", sin_carpeta});
    EXPECT_EQ(r.estado, 1) << r.salida;
    EXPECT_NE(r.errores.find("No se pudo crear el archivo " + sin_carpeta), std::string::npos)
        << r.errores;
    EXPECT_FALSE(fs::exists(sin_carpeta));

    r = d.programa({"generar", "--catalogo"});
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find("Falta el valor de --catalogo"), std::string::npos) << r.errores;
}

}  // namespace
}  // namespace veldra::app
