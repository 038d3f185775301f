// Bytes en disco comparados con los medidos en archivos de otros escritores de la familia.

#include <gtest/gtest.h>

#include "tablas/archivo_memoria.h"
#include "tablas/binario.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

struct Escrita {
    std::vector<uint8_t> dbf;
    std::unique_ptr<Tabla> tabla;
};

Escrita escribir(const std::vector<DefinicionCampo>& campos,
                 const std::vector<Asignaciones>& filas) {
    auto dbf = std::make_unique<ArchivoMemoria>("t.dbf");
    ArchivoMemoria* d = dbf.get();
    auto t = Tabla::crear(std::move(dbf), nullptr, campos);
    for (const auto& f : filas)
        t->agregar(f);
    return {d->datos(), std::move(t)};
}

std::vector<uint8_t> campo(const Escrita& e, uint32_t registro, int indice) {
    const auto& c = e.tabla->campos()[size_t(indice)];
    uint16_t cab = leer_u16le(e.dbf.data() + 8);
    size_t inicio =
        cab + size_t(registro - 1) * e.tabla->largo_registro() + size_t(c.desplazamiento);
    return {e.dbf.begin() + long(inicio), e.dbf.begin() + long(inicio) + c.ancho};
}

TEST(BytesMedidos, TiposDeLaFamilia0x30) {
    auto e =
        escribir({{"momento", 'T'}, {"moneda", 'Y'}, {"menos", 'B'}},
                 {{{0, FechaHora{{2024, 3, 1}, (13 * 3600 + 45 * 60 + 30) * 1000}}, {1, 3.1416}}});
    EXPECT_EQ(campo(e, 1, 0),
              (std::vector<uint8_t>{0xd3, 0x8a, 0x25, 0x00, 0x90, 0xc4, 0xf3, 0x02}));
    EXPECT_EQ(campo(e, 1, 1), (std::vector<uint8_t>{0xb8, 0x7a, 0, 0, 0, 0, 0, 0}));
}

TEST(BytesMedidos, AutoincrementoTrasDosAltas) {
    auto e = escribir({{"id", 'I', 0, 0, false, false, true}}, {{}, {}});
    // Descriptor del campo, bytes 18-23: banderas, siguiente valor (u32) y paso.
    std::vector<uint8_t> d(e.dbf.begin() + 32 + 18, e.dbf.begin() + 32 + 24);
    EXPECT_EQ(d, (std::vector<uint8_t>{0x0c, 0x03, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(e.dbf[0], 0x31);
}

TEST(BytesMedidos, BitsDeNullFlags) {
    auto e = escribir({{"v1", 'V', 10}, {"v2", 'V', 10, 0, true}, {"n1", 'N', 5, 0, true}},
                      {{{0, "abc"}, {1, Valor::nulo()}, {2, 7}},
                       {{0, std::string(10, 'x')}, {1, "corto"}, {2, Valor::nulo()}}});
    // _NullFlags es el último campo, de un byte: v1.largo=0, v2.largo=1, v2.nulo=2, n1.nulo=3.
    uint16_t cab = leer_u16le(e.dbf.data() + 8);
    uint16_t largo = e.tabla->largo_registro();
    // En el primero v2 es nulo: su bit de largo no cuenta.
    EXPECT_EQ(e.dbf[cab + largo - 1] & 0b1101, 0b0101);  // v1 corto, v2 nulo
    EXPECT_EQ(e.dbf[cab + 2 * largo - 1], 0b1010);       // v1 lleno; v2 corto; n1 nulo
    EXPECT_EQ(campo(e, 1, 0).back(), 3);                 // el largo de v1 en su último byte
    EXPECT_EQ(e.tabla->leer(2).valor(0).texto(), std::string(10, 'x'));
}

TEST(BytesMedidos, CabeceraDeUnaTablaNueva) {
    auto e = escribir({{"codart", 'C', 15}, {"precio", 'N', 12, 2}}, {{{0, "1"}}});
    EXPECT_EQ(e.dbf[0], 0x03);
    EXPECT_EQ(e.dbf[29], 0x03);  // página 1252
    EXPECT_EQ(leer_u32le(e.dbf.data() + 4), 1u);
    EXPECT_EQ(leer_u16le(e.dbf.data() + 8), 32 + 2 * 32 + 1);
    EXPECT_EQ(leer_u16le(e.dbf.data() + 10), 1 + 15 + 12);
    EXPECT_EQ(e.dbf.size(), 32 + 2 * 32 + 1 + 28 + 1u);
    EXPECT_EQ(e.dbf.back(), 0x1A);
    // Registro: marca de vivo, el código relleno de blancos y el precio sin asignar en blanco.
    EXPECT_EQ(std::string(e.dbf.begin() + 97, e.dbf.begin() + 125),
              " 1" + std::string(14, ' ') + std::string(12, ' '));
}

// Un largo de cabecera que no abarca los descriptores y el terminador no se escribe: antes,
// Cabecera::bytes() escribía fuera de su vector.
TEST(BytesMedidos, CabeceraSinSitioParaSusCamposSeRechaza) {
    Cabecera c;
    c.campos.resize(2);
    for (uint16_t largo : {0, 32, 32 + 2 * 32}) {
        c.largo_cabecera = largo;
        EXPECT_THROW(c.bytes(), Error) << largo;
    }
    c.largo_cabecera = 32 + 2 * 32 + 1;
    EXPECT_EQ(c.bytes().size(), c.largo_cabecera);
}

}  // namespace
}  // namespace veldra::tablas
