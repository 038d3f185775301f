/*
 * Exercises the conversion between UTF-8 and the bytes of DOS and Windows code pages in both
 * directions. The conversion tests get their page from PaginaCodigos::por_numero and pass
 * codificar an output string; a counter passed as third argument turns a character absent from the
 * page from an Error into a counted '?'. Malformed UTF-8 stays an Error even with the counter. The
 * last test works without a page object and checks the mapping between mark bytes and page
 * numbers.
 */
#include <gtest/gtest.h>

#include "tablas/error.h"
#include "tablas/pagina_codigos.h"

namespace veldra::tablas {
namespace {

struct CasoPagina {
    int pagina;
    std::string bytes;
    std::string utf8;
};

// Letras del castellano y de las otras páginas en sus bytes propios.
TEST(PaginaCodigos, IdaYVueltaConLetrasPropias) {
    const CasoPagina casos[] = {
        {1252, "\xD1\xF1\xE1\xE9\xED\xF3\xFA\xFC\x80", "Ññáéíóúü€"},
        {437, "\xA5\xA4\xA0\x82\xA1\xA2\xA3\x81", "Ññáéíóúü"},
        {850, "\xA5\xA4\xB5\x90\xD6\xE0\xE9", "ÑñÁÉÍÓÚ"},
        {852, "\xE6\xE7\xAC", "ŠšČ"},
        {1250, "\x8A\x9A\xC8", "ŠšČ"},
        {1251, "\xC0\xE0\xDF", "АаЯ"},
        {866, "\x80\xA0\x9F", "АаЯ"},
    };
    for (const auto& c : casos) {
        const std::string& esperado = c.utf8;
        const PaginaCodigos* p = PaginaCodigos::por_numero(c.pagina);
        ASSERT_NE(p, nullptr) << c.pagina;
        EXPECT_EQ(p->decodificar(c.bytes), esperado) << c.pagina;
        std::string vuelta;
        p->codificar(esperado, vuelta);
        EXPECT_EQ(vuelta, c.bytes) << c.pagina;
    }
}

TEST(PaginaCodigos, CaracterAusenteEsErrorOReemplazoContado) {
    const PaginaCodigos* p = PaginaCodigos::por_numero(437);
    std::string b;
    EXPECT_THROW(p->codificar("Precio 5 €", b), Error);
    b.clear();
    size_t reemplazados = 0;
    p->codificar("5 € y 6 €", b, &reemplazados);
    EXPECT_EQ(b, "5 ? y 6 ?");
    EXPECT_EQ(reemplazados, 2u);
}

TEST(PaginaCodigos, Utf8MalFormadoSiempreEsError) {
    const PaginaCodigos* p = PaginaCodigos::por_numero(1252);
    size_t reemplazados = 0;
    // In order: a lead byte alone, a lead byte before a non-continuation byte, a three-byte
    // sequence cut short, the surrogate U+D800, an overlong '/' and a byte UTF-8 does not use.
    for (std::string malo : {"\xC3", "\xC3\x28", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xFF"}) {
        std::string b;
        EXPECT_THROW(p->codificar(malo, b, &reemplazados), Error) << malo.size();
    }
}

TEST(PaginaCodigos, MarcasDeIdioma) {
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x03), 1252);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x59), 1252);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x01), 437);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x02), 850);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x64), 852);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0xC8), 1250);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0xC9), 1251);
    // Mark 0x00 gives 0, kept apart from the -1 of an unknown mark.
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x00), 0);
    EXPECT_EQ(PaginaCodigos::numero_de_marca(0x7B), -1);
    // 0x03 and 0x59 both read as 1252, so the way back has to settle on one of them.
    EXPECT_EQ(PaginaCodigos::marca_de_numero(1252), 0x03);
}

}  // namespace
}  // namespace veldra::tablas
