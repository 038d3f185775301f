// Claves largas: con 200 o 240 bytes solo caben dos entradas en un nodo interior y dos o tres
// en una hoja, y cada alta parte páginas. Tras lotes grandes (que llegan al árbol en orden de
// clave), altas sueltas en orden y cambios de clave, el índice se comprueba entero, la
// etiqueta da cada registro una vez y en su orden, y index_dump (libdbd-xbase-perl) lee lo
// mismo.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "apoyo_indice.h"
#include "comprobacion_cdx.h"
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

// Los nombres del modelo, registro a registro (el 1 en la posición 0); vacío, fuera del FOR.
using Nombres = std::vector<std::string>;

// Lo que se espera de la etiqueta NOMBRE: registros en orden de clave y de registro.
std::vector<std::pair<std::string, uint32_t>> esperadas(const Nombres& nombres, size_t ancho) {
    std::vector<std::pair<std::string, uint32_t>> r;
    for (uint32_t i = 0; i < nombres.size(); ++i)
        if (!nombres[i].empty()) r.emplace_back(clave_texto(nombres[i], ancho), i + 1);
    std::sort(r.begin(), r.end());
    return r;
}

// Reabre la tabla (sin caché de páginas) y la compara con el modelo por los tres caminos.
void comprobar(const std::string& ruta, const std::string& cdx, const Nombres& nombres,
               size_t ancho) {
    auto t = Tabla::abrir(ruta, pruebas::opciones_indice());
    pruebas::comprobar_cdx(*t->indice());
    auto quiere = esperadas(nombres, ancho);
    std::vector<uint32_t> orden, quiere_orden;
    for (const auto& [k, r] : quiere)
        quiere_orden.push_back(r);
    t->recorrer_orden("NOMBRE", [&](const Registro& x) {
        orden.push_back(x.numero());
        return true;
    });
    EXPECT_TRUE(orden == quiere_orden) << orden.size() << " de " << quiere_orden.size();
    for (size_t i = 0; i < quiere.size(); i += 97) {
        auto b = t->buscar("NOMBRE", Valor(nombres[quiere[i].second - 1]));
        EXPECT_TRUE(b.encontrado && b.registro == quiere[i].second) << "#" << i;
    }
    if (ejecutar("command -v index_dump").empty()) return;  // solo falta la comprobación ajena
    std::string suyo, nuestro;
    suyo = ejecutar("index_dump -type=char " + cdx + " NOMBRE 2>&1");
    for (const auto& [k, r] : quiere) {
        std::string s = k;
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        nuestro += s + " " + std::to_string(r) + "\n";
    }
    EXPECT_TRUE(suyo == nuestro) << suyo.substr(0, 300);
}

struct Caso {
    int ancho;
    size_t primero, segundo;  // dos lotes: el segundo cae entre las claves del primero
};

// Tres entradas en la raíz la parten; 40 claves de 240 bytes ya dan varios niveles interiores,
// y 10.000 unos doce. Con 100 bytes caben cuatro por nodo: el caso que ya iba bien. Pasado el
// registro 65.535 las entradas de hoja son de 5 bytes y dos claves de 240 ya no caben juntas.
TEST(IndiceClavesLargas, LotesGrandesDejanElIndiceEntero) {
    const Caso casos[] = {{240, 3, 0},      {240, 40, 0},    {200, 10000, 0},  {240, 10000, 0},
                          {240, 300, 3000}, {100, 10000, 0}, {240, 65536, 300}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("ancho " + std::to_string(c.ancho) + ", " + std::to_string(c.primero) + " + " +
                     std::to_string(c.segundo));
        pruebas::CarpetaTemporal dir;
        const std::string ruta = dir / "l.dbf";
        Nombres nombres;
        {
            auto t =
                pruebas::tabla_indexada(ruta, {{"NOMBRE", "nombre", "", false, false}}, c.ancho);
            std::mt19937 azar(uint32_t(c.ancho + c.primero));
            for (size_t lote : {c.primero, c.segundo}) {
                size_t desde = nombres.size();
                // Claves distintas desde el principio y sin relleno: nada se comprime.
                for (size_t i = 0; i < lote; ++i) {
                    std::string s;
                    while (int(s.size()) < c.ancho)
                        s += char('a' + azar() % 26);
                    nombres.push_back(s);
                }
                Asignaciones a;
                t->agregar_varios(lote, [&](size_t i) -> const Asignaciones& {
                    return a = {{1, nombres[desde + i]}};
                });
            }
        }
        comprobar(ruta, dir / "l.cdx", nombres, size_t(c.ancho));
        if (::testing::Test::HasFailure()) return;
    }
}

// El camino de una sola alta, con claves que crecen (códigos correlativos), después cambios
// de clave que vacían páginas y las vuelven a llenar, y por fin bajas (un FOR que deja de
// cumplirse) de casi todas: el árbol que queda no guarda los niveles que ya no hacen falta.
TEST(IndiceClavesLargas, AltasSueltasEnOrdenYCambiosDeClave) {
    for (int ancho : {200, 240}) {
        SCOPED_TRACE("ancho " + std::to_string(ancho));
        pruebas::CarpetaTemporal dir;
        const std::string ruta = dir / "s.dbf";
        Nombres nombres;
        auto relleno = [&](int i) {
            char s[16];
            std::snprintf(s, sizeof s, "%06d", i);
            return std::string(s) + std::string(size_t(ancho - 6), char('a' + i % 26));
        };
        {
            auto t = pruebas::tabla_indexada(
                ruta, {{"NOMBRE", "nombre", "importe >= 0", false, false}}, ancho);
            for (int i = 0; i < 300; ++i) {
                nombres.push_back(relleno(i));
                t->agregar({{1, nombres.back()}});
            }
            // Los primeros pasan al final y unos del medio, al principio.
            for (uint32_t r = 1; r <= 100; ++r) {
                nombres[r - 1] = relleno(int(1000 + r));
                t->actualizar(r, {{1, nombres[r - 1]}});
            }
            for (uint32_t r = 150; r < 200; ++r) {
                nombres[r - 1] = "0" + relleno(int(r));
                t->actualizar(r, {{1, nombres[r - 1]}});
            }
        }
        comprobar(ruta, dir / "s.cdx", nombres, size_t(ancho));
        {
            auto t = Tabla::abrir(ruta, pruebas::opciones_indice());
            for (uint32_t r = 1; r <= 300; ++r) {
                if (r % 100 == 7) continue;
                nombres[r - 1].clear();
                t->actualizar(r, {{2, -1.0}});
            }
        }
        comprobar(ruta, dir / "s.cdx", nombres, size_t(ancho));
    }
}

}  // namespace
}  // namespace veldra::tablas
