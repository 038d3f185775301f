// Comprobación independiente: index_dump (libdbd-xbase-perl de Debian) lee cada etiqueta
// que creamos y mantenemos y lista las mismas claves y registros que nuestro motor.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "apoyo_indice.h"
#include "tablas/archivo_cdx.h"
#include "tablas/clave_cdx.h"

namespace veldra::tablas {
namespace {

std::string ejecutar(const std::string& orden) {
    std::string salida;
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p) return salida;
    std::array<char, 4096> b;
    size_t n;
    while ((n = std::fread(b.data(), 1, b.size(), p)) > 0)
        salida.append(b.data(), n);
    ::pclose(p);
    return salida;
}

// Lo que index_dump escribe de cada entrada: la clave (texto sin el relleno, número con
// %.15g; una fecha, con -type=num, su día juliano: -type=date pide Time::JulianDay, que Debian
// no empaqueta), un espacio y el registro.
std::string como_index_dump(ArchivoCdx& cdx, const EtiquetaCdx& e, const std::string& tipo) {
    std::string r;
    cdx.recorrer(e, false, [&](const EntradaCdx& x) {
        std::string k = x.clave;
        if (tipo == "char") {
            while (!k.empty() && k.back() == ' ')
                k.pop_back();
        } else {
            double v = numero_de_clave(k);
            char s[64];
            std::snprintf(s, sizeof s, "%.15g", v);
            k = s;
        }
        r += k + " " + std::to_string(x.registro) + "\n";
        return true;
    });
    return r;
}

TEST(IndiceXbase, IndexDumpListaLasMismasClaves) {
    if (ejecutar("command -v index_dump").empty())
        GTEST_SKIP() << "falta index_dump (paquete libdbd-xbase-perl)";
    pruebas::CarpetaTemporal dir;
    auto t = pruebas::tabla_indexada(dir / "x.dbf",
                                     {{"CODIGO", "codigo", "", false, false},
                                      {"NOMBRE", "UPPER(nombre)", "", false, false},
                                      {"IMPORTE", "importe", "", false, false},
                                      {"FECHA", "fecha", "", false, false}},
                                     60);
    std::mt19937 azar(7);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    // Bastantes claves para varios niveles, y cambios y bajas que parten y liberan páginas.
    std::vector<Asignaciones> altas;
    for (int i = 0; i < 3000; ++i) {
        Asignaciones a{{0, "K" + std::to_string(entre(0, 99999))},
                       {1, std::string(size_t(entre(0, 50)), char('a' + entre(0, 2)))},
                       {2, entre(-100000, 100000) / 100.0}};
        if (entre(0, 3)) a.push_back({3, Fecha{2000 + entre(0, 30), entre(1, 12), entre(1, 28)}});
        altas.push_back(a);
    }
    t->agregar_varios(altas);
    for (int i = 0; i < 1500; ++i)
        t->actualizar(uint32_t(entre(1, 3000)),
                      {{0, "Z" + std::to_string(i)}, {2, double(i)}, {1, "cambiado"}});
    for (const auto& [etiqueta, tipo] : std::vector<std::pair<std::string, std::string>>{
             {"CODIGO", "char"}, {"NOMBRE", "char"}, {"IMPORTE", "num"}, {"FECHA", "num"}}) {
        SCOPED_TRACE(etiqueta);
        std::string suyo =
            ejecutar("index_dump -type=" + tipo + " " + (dir / "x.cdx") + " " + etiqueta + " 2>&1");
        std::string nuestro = como_index_dump(*t->indice(), *t->indice()->etiqueta(etiqueta), tipo);
        EXPECT_EQ(std::count(suyo.begin(), suyo.end(), '\n'), 3000);
        EXPECT_TRUE(suyo == nuestro) << suyo.substr(0, 400) << "\n---\n" << nuestro.substr(0, 400);
    }
    // La lista de etiquetas del directorio.
    EXPECT_EQ(ejecutar("index_dump -type=char " + (dir / "x.cdx") + " 2>&1"),
              "CODIGO\nFECHA\nIMPORTE\nNOMBRE\n");
}

}  // namespace
}  // namespace veldra::tablas
