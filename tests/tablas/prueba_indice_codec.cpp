// Las páginas y las claves del .cdx, sin tablas: ida y vuelta de hojas, espacio libre y las
// transformaciones de números, fechas y textos.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "tablas/binario.h"
#include "tablas/clave_cdx.h"
#include "tablas/error.h"
#include "tablas/pagina_cdx.h"

namespace veldra::tablas {
namespace {

// Runs the .cdx page and key functions on data held in memory and checks them against results
// worked out separately. Page tests build a node, encode it into a byte buffer, then compare
// header bytes, the free-space figure and the decoded node with what went in. A seeded random run
// keeps one leaf and its occupancy state alive through many edits and compares that state with a
// full recount after each. Key tests compare exact bytes, and also check that byte order follows
// value order, since keys are compared as plain strings.
std::string hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string r;
    // Reading each byte as unsigned keeps c >> 4 within 0..15; a signed 0xC0 would give a negative
    // index into d.
    for (unsigned char c : s) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

struct CasoHoja {
    const char* nombre;
    size_t largo;
    uint8_t relleno;
    std::vector<EntradaCdx> entradas;
    uint8_t tamano_entrada;  // el que pide el formato
};

// Keys come out padded to largo, and records run consecutively from reg0, so textos({"X", "Y"},
// 10, 70000) yields records 70000 and 70001.
std::vector<EntradaCdx> textos(std::initializer_list<const char*> t, size_t largo, uint32_t reg0) {
    std::vector<EntradaCdx> e;
    for (const char* s : t)
        e.push_back({clave_texto(s, largo), reg0++, 0});
    return e;
}

TEST(PaginaCdx, HojasVuelvenIgualesYElLibreSigueLaFormula) {
    std::vector<EntradaCdx> numeros;
    for (double x : {-3.0, -0.5, 0.0, 0.0, 7.25, 1e6})
        numeros.push_back({clave_numero(x), uint32_t(numeros.size() + 1), 0});
    // Entry size depends on key length as well as record number. With 240-byte keys the shared and
    // trimmed counts need 8 bits each, and record 300 needs 9: 25 bits do not fit in 3 bytes,
    // hence 4.
    const CasoHoja casos[] = {
        {"vacía", 10, ' ', {}, 3},
        {"prefijos y relleno", 10, ' ', textos({"A", "AB", "ABC", "ABC", "ABD", "B"}, 10, 1), 3},
        // Claves enteras de relleno: todo se recorta, el resto mide 0.
        {"solo relleno", 6, ' ', textos({"", "", ""}, 6, 1), 3},
        {"números", 8, 0, numeros, 3},
        // Un registro mayor que 16 bits ensancha todas las entradas a 4 bytes.
        {"registro grande", 10, ' ', textos({"X", "Y"}, 10, 70000), 4},
        {"clave larga, registro de 9 bits", 240, ' ', textos({"uno", "dos"}, 240, 300), 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        NodoCdx n;
        n.atributos = atributo_hoja | atributo_raiz;
        // The two siblings get different values so that a swap between left and right would show
        // up after decoding.
        n.izquierda = 1024;
        n.derecha = sin_hermano;
        n.entradas = c.entradas;
        uint8_t p[largo_pagina_cdx];
        ASSERT_TRUE(codificar_nodo(n, c.largo, c.relleno, p));
        EXPECT_EQ(p[23], c.tamano_entrada);
        // Libre = 488 − Σ (tamaño de entrada + largo − compartidos − recortados).
        size_t usados = 0;
        // The size is recounted here without the codec's help. For A, AB, ABC, ABC, ABD, B the
        // bytes left after sharing and trimming are 1, 1, 1, 0, 1, 1; with six 3-byte entries that
        // makes 23 used and 465 free.
        for (size_t i = 0; i < c.entradas.size(); ++i) {
            const std::string& k = c.entradas[i].clave;
            size_t rec = 0;
            while (rec < k.size() && uint8_t(k[k.size() - 1 - rec]) == c.relleno)
                ++rec;
            size_t dup = 0;
            if (i > 0) {
                const std::string& a = c.entradas[i - 1].clave;
                size_t rec_a = 0;
                while (rec_a < a.size() && uint8_t(a[a.size() - 1 - rec_a]) == c.relleno)
                    ++rec_a;
                // Sharing stops at the shorter of the two trimmed keys, so padding is never
                // counted both as shared and as trimmed. Three all-space keys therefore share 0
                // bytes and cost 3 bytes each.
                while (dup < std::min(c.largo - rec, c.largo - rec_a) && a[dup] == k[dup])
                    ++dup;
            }
            usados += c.tamano_entrada + c.largo - dup - rec;
        }
        EXPECT_EQ(leer_u16le(p + 12), espacio_hoja - usados);
        EXPECT_EQ(libres_hoja(n.entradas, c.largo, c.relleno), long(espacio_hoja - usados));
        NodoCdx v = decodificar_nodo(p, c.largo, c.relleno, "prueba");
        EXPECT_EQ(v.atributos, n.atributos);
        EXPECT_EQ(v.izquierda, 1024u);
        EXPECT_EQ(v.derecha, sin_hermano);
        ASSERT_EQ(v.entradas.size(), c.entradas.size());
        for (size_t i = 0; i < c.entradas.size(); ++i) {
            EXPECT_EQ(v.entradas[i].clave, c.entradas[i].clave) << i;
            EXPECT_EQ(v.entradas[i].registro, c.entradas[i].registro) << i;
        }
    }
}

TEST(PaginaCdx, HojaLlenaNoSeCodificaEInteriorRespetaSuCapacidad) {
    NodoCdx n;
    for (uint32_t i = 0; i < 200; ++i)
        n.entradas.push_back({clave_numero(i * 1.5), i + 1, 0});
    uint8_t p[largo_pagina_cdx];
    // Even with no key bytes, 200 entries of 3 bytes need 600 of the 488 available. A full page is
    // reported by returning false, not by throwing.
    EXPECT_FALSE(codificar_nodo(n, 8, 0, p));
    NodoCdx interior;
    interior.atributos = 0;
    for (uint32_t i = 0; i < capacidad_interior(10); ++i)
        interior.entradas.push_back({clave_texto(std::to_string(i), 10), i + 1, 512 * (i + 3)});
    ASSERT_TRUE(codificar_nodo(interior, 10, ' ', p));
    NodoCdx v = decodificar_nodo(p, 10, ' ', "prueba");
    ASSERT_EQ(v.entradas.size(), interior.entradas.size());
    EXPECT_EQ(v.entradas.back().hijo, interior.entradas.back().hijo);
    EXPECT_EQ(v.entradas.back().registro, interior.entradas.back().registro);
    // One entry beyond capacidad_interior must be refused, which pins the limit from both sides.
    interior.entradas.push_back(interior.entradas.back());
    EXPECT_FALSE(codificar_nodo(interior, 10, ' ', p));
}

// La ocupación llevada alta a alta y baja a baja (solo mira las vecinas) tiene que dar lo
// mismo que comprimir la hoja entera: si se desvía, las hojas se parten en otro sitio o una
// página llena no se detecta.
TEST(PaginaCdx, OcupacionAlDiaIgualQueRecomprimir) {
    struct Caso {
        const char* nombre;
        size_t largo;
        uint8_t relleno;
        uint32_t registro_alto;  // a veces, un registro que ensancha las entradas
    } casos[] = {{"texto con relleno", 6, ' ', 40}, {"ceros", 4, 0, 40}, {"ancha", 6, ' ', 70000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fixed seed repeats the same sequence on each run, so a failing "paso" number can be
        // reproduced.
        std::mt19937 azar(7);
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        NodoCdx n;
        // This state starts out empty and is never recomputed during the run, so an error in one
        // step carries into the following ones.
        OcupacionHoja o;
        for (int paso = 0; paso < 400; ++paso) {
            // Inserting is twice as likely as removing, so the leaf tends to grow. An empty leaf
            // forces an insertion, which also keeps the removal range below from ending at -1.
            if (n.entradas.empty() || entre(0, 2)) {
                std::string k;
                // Padding bytes may also fall inside or at the end of the random part, which tests
                // trimming against keys that merely contain the padding character.
                for (int i = entre(0, int(c.largo)); i > 0; --i)  // pocas letras y el relleno
                    k += entre(0, 3) ? char('a' + entre(0, 2)) : char(c.relleno);
                k.resize(c.largo, char(c.relleno));
                uint32_t reg = entre(0, 20) ? uint32_t(entre(1, 30)) : c.registro_alto;
                // The position keeps the keys sorted and puts a repeated key before its equals, so
                // duplicates become neighbours.
                auto i = size_t(std::lower_bound(n.entradas.begin(), n.entradas.end(), k,
                                                 [](const EntradaCdx& e, const std::string& x) {
                                                     return e.clave < x;
                                                 }) -
                                n.entradas.begin());
                insertar_en_hoja(n.entradas, o, i, {k, reg, 0}, c.largo, c.relleno);
            } else {
                // The entry removed may be the one with the widest record; the state must match
                // the recount after that too.
                quitar_de_hoja(n.entradas, o, size_t(entre(0, int(n.entradas.size()) - 1)), c.largo,
                               c.relleno);
            }
            OcupacionHoja entera = ocupacion_hoja(n.entradas, c.largo, c.relleno);
            ASSERT_EQ(o.restos, entera.restos) << "paso " << paso;
            ASSERT_EQ(o.mayor, entera.mayor) << "paso " << paso;
            long libres = libres_hoja(o, n.entradas.size(), c.largo);
            ASSERT_EQ(libres, libres_hoja(n.entradas, c.largo, c.relleno)) << "paso " << paso;
            // An overfull leaf cannot be encoded, but it stays in play: later removals may bring
            // it back under the limit.
            if (libres < 0) continue;
            uint8_t a[largo_pagina_cdx], b[largo_pagina_cdx];
            ASSERT_TRUE(codificar_nodo(n, o, c.largo, a));
            ASSERT_TRUE(codificar_nodo(n, c.largo, c.relleno, b));
            // Both buffers start uninitialised and are compared whole, so the encoder has to write
            // the unused gap as well.
            ASSERT_EQ(std::memcmp(a, b, sizeof a), 0) << "paso " << paso;
        }
    }
}

TEST(PaginaCdx, HojaConFormatoImposibleEsIndiceDanado) {
    // The page is written by hand because codificar_nodo refuses to produce a leaf this full.
    uint8_t p[largo_pagina_cdx] = {};
    p[0] = atributo_hoja;
    p[2] = 200;  // 200 entradas de 3 bytes no caben en 488
    p[23] = 3;
    EXPECT_THROW(decodificar_nodo(p, 10, ' ', "roto.cdx"), veldra::Error);
}

TEST(ClaveCdx, TransformacionesOrdenanComoLosValores) {
    // Negative numbers have all their bits inverted: -7.5 is C01E000000000000 as a double and
    // becomes 3FE1FFFFFFFFFFFF. Non-negative ones only flip the sign bit, so 5 goes from 4014...
    // to C014...
    EXPECT_EQ(hex(clave_numero(-7.5)), "3FE1FFFFFFFFFFFF");
    EXPECT_EQ(hex(clave_numero(5)), "C014000000000000");
    // The two zeros differ in their sign bit, so without special treatment equal values would get
    // different keys.
    EXPECT_EQ(clave_numero(-0.0), clave_numero(0.0));
    EXPECT_EQ(numero_de_clave(clave_numero(-7.5)), -7.5);
    std::vector<double> v = {-1e300, -7.5, -1, -1e-300, 0, 1e-300, 0.5, 1, 5, 1e300};
    for (size_t i = 1; i < v.size(); ++i)
        EXPECT_LT(clave_numero(v[i - 1]), clave_numero(v[i])) << v[i - 1] << " < " << v[i];
    // Fechas: su día juliano como número; la vacía, como el cero.
    EXPECT_EQ(clave_fecha({2024, 3, 1}), clave_numero(2460371));
    EXPECT_EQ(clave_fecha({}), clave_numero(0));
    EXPECT_LT(clave_fecha({2023, 12, 31}), clave_fecha({2024, 1, 1}));
    EXPECT_EQ(clave_texto("AB", 5), "AB   ");
    EXPECT_EQ(clave_texto("ABCDEFG", 5), "ABCDE");
    const PaginaCodigos& p = *PaginaCodigos::por_numero(1252);
    // Text is converted to the code page before padding: Ñ becomes the single byte D1, leaving two
    // spaces to reach 4.
    EXPECT_EQ(clave_de_valor(Valor("Ñu"), TipoClave::texto, 4, p, "T"), "\xD1u  ");
    EXPECT_EQ(clave_de_valor(Valor(true), TipoClave::logico, 1, p, "T"), "T");
    // A number offered to a text key is rejected, not converted to digits.
    EXPECT_THROW(clave_de_valor(Valor(1), TipoClave::texto, 4, p, "T"), veldra::Error);
}

}  // namespace
}  // namespace veldra::tablas
