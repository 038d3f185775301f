// Tablas recién escritas a las que se dañan bytes: cada daño da su error exacto, nunca
// una lectura equivocada ni una caída.

#include <gtest/gtest.h>

#include <functional>

#include "tablas/archivo_memoria.h"
#include "tablas/binario.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

// Builds a healthy table in memory, takes its bytes out as plain vectors, damages a copy and opens
// it again, comparing the error text word for word. tabla_fresca supplies the bytes and leer_todo
// turns a full read into a string, so a case is just a damaging function and the message it must
// produce. The offsets used by the cases follow from the three fields declared in tabla_fresca:
// changing those fields means recalculating them. The last two tests call Tabla::abrir themselves,
// because they check an error code or go on to use the open table.
struct Archivos {
    std::vector<uint8_t> dbf, memo;
};

// Una tabla de la familia 0x30 con un memo y dos registros.
Archivos tabla_fresca() {
    auto dbf = std::make_unique<ArchivoMemoria>("dañada.dbf");
    auto memo = std::make_unique<ArchivoMemoria>("dañada.fpt");
    // The moves below hand both files to the table, so these raw pointers are the way back to
    // their bytes. They are read while the return value is built, before t is destroyed.
    ArchivoMemoria* d = dbf.get();
    ArchivoMemoria* m = memo.get();
    auto t = Tabla::crear(std::move(dbf), std::move(memo),
                          {{"codart", 'C', 15}, {"precio", 'N', 12, 2}, {"notas", 'M'}});
    // A record takes 32 bytes: 1 for the deletion mark, 15 for codart, 12 for precio and 4 for the
    // memo pointer.
    t->agregar({{0, "0001"}, {1, 1.5}, {2, "primera nota"}});
    t->agregar({{0, "0002"}, {1, 2.5}, {2, "segunda nota"}});
    return {d->datos(), m->datos()};
}

// Abre y lee todo; devuelve el mensaje de error, o "" si no lo hubo.
std::string leer_todo(const Archivos& a) {
    try {
        auto t = Tabla::abrir(std::make_unique<ArchivoMemoria>("dañada.dbf", a.dbf),
                              std::make_unique<ArchivoMemoria>("dañada.fpt", a.memo));
        t->recorrer([&](const Registro& r) {
            // The values are thrown away: asking for them forces each field to be decoded, memo
            // text included, so damage inside a record can surface.
            for (size_t i = 0; i < t->campos().size(); ++i)
                r.valor(int(i));
            return true;
        });
        return "";
    } catch (const Error& e) {
        return e.what();
    }
}

TEST(TablaDanada, CadaDanoDaSuError) {
    const std::string tabla = "El archivo dañada.dbf no es una tabla válida o está dañado: ";
    const std::string memo = "El archivo memo dañada.fpt no es válido o está dañado: ";
    struct Caso {
        const char* nombre;
        std::function<void(Archivos&)> danar;
        std::string error;
    };
    const Caso casos[] = {
        {"total de registros mayor que los datos",
         [](Archivos& a) { escribir_u32le(a.dbf.data() + 4, 3); },
         tabla + "la cabecera dice 3 registros y el archivo no los contiene."},
        {"registros truncados", [](Archivos& a) { a.dbf.resize(a.dbf.size() - 10); },
         tabla + "la cabecera dice 2 registros y el archivo no los contiene."},
        {"cabecera truncada", [](Archivos& a) { a.dbf.resize(20); },
         tabla + "la cabecera está truncada."},
        {"cabecera más larga que sus campos",
         [](Archivos& a) {
             // Adds 32, the size of one field descriptor, so the declared length stands for one
             // field more than the table has.
             escribir_u16le(a.dbf.data() + 8, uint16_t(leer_u16le(a.dbf.data() + 8) + 32));
         },
         tabla + "la longitud de la cabecera no concuerda con los campos."},
        {"cabecera más corta que sus campos",
         [](Archivos& a) { escribir_u16le(a.dbf.data() + 8, 32 + 32 * 2); },
         tabla + "falta el terminador de los campos."},
        {"sin terminador", [](Archivos& a) { a.dbf[32 + 3 * 32] = 0; },
         tabla + "falta el terminador de los campos."},
        {"largo de registro ajeno a los campos",
         [](Archivos& a) { escribir_u16le(a.dbf.data() + 10, 40); },
         tabla + "la longitud del registro no concuerda con los campos."},
        {"versión desconocida", [](Archivos& a) { a.dbf[0] = 0x07; },
         tabla + "versión desconocida (byte 0x07)."},
        {"tipo de campo desconocido", [](Archivos& a) { a.dbf[32 + 11] = 'X'; },
         tabla + "el campo CODART tiene un tipo desconocido (X)."},
        {"página de códigos desconocida", [](Archivos& a) { a.dbf[29] = 0x7B; },
         tabla + "declara una página de códigos desconocida (marca 123)."},
        {"número con asteriscos",
         [](Archivos& a) {
             // Start of precio in record 1: the header length read from the file, 1 byte of
             // deletion mark and 15 of codart.
             size_t reg = leer_u16le(a.dbf.data() + 8) + 1 + 15;
             std::fill_n(a.dbf.begin() + long(reg), 12, '*');
         },
         "Valor ilegible en el campo PRECIO del registro 1 de dañada.dbf: número desbordado "
         "(asteriscos)."},
        {"puntero de memo fuera del memo",
         [](Archivos& a) {
             // Another 12 bytes skip precio and land on the memo pointer of record 1.
             size_t reg = leer_u16le(a.dbf.data() + 8) + 1 + 15 + 12;
             escribir_u32le(a.dbf.data() + reg, 100000);
         },
         memo + "un puntero de memo está fuera del archivo memo."},
        {"largo de memo fuera del memo",
         [](Archivos& a) { escribir_u32be(a.memo.data() + 8 * 64 + 4, 1u << 30); },
         memo + "el largo de un memo sale del archivo memo."},
        {"memo sin cabecera", [](Archivos& a) { a.memo.resize(10); },
         memo + "la cabecera está truncada."},
    };
    const Archivos sana = tabla_fresca();
    // If the undamaged table already gave an error, the comparisons below would prove nothing, so
    // the test stops here.
    ASSERT_EQ(leer_todo(sana), "");
    for (const auto& c : casos) {
        // A new copy for each case keeps one damage from adding to the next.
        Archivos a = sana;
        c.danar(a);
        EXPECT_EQ(leer_todo(a), c.error) << c.nombre;
    }
}

TEST(TablaDanada, SinArchivoMemoNoSeAbre) {
    Archivos a = tabla_fresca();
    try {
        Tabla::abrir(std::make_unique<ArchivoMemoria>("dañada.dbf", a.dbf), nullptr);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::memo_invalido);
        EXPECT_STREQ(e.what(), "Falta el archivo memo de la tabla dañada.dbf.");
    }
}

// Registros enteros más allá del total pueden ser un alta en curso de otro proceso: se leen
// los del total. Pero antes de escribir el tamaño debe ser exacto.
TEST(TablaDanada, DatosDeMasSeLeenPeroNoSeEscribeEncima) {
    Archivos a = tabla_fresca();
    // The count drops from 2 to 1 while the bytes of record 2 stay in place, so an append placed
    // by the count would land on top of them.
    escribir_u32le(a.dbf.data() + 4, 1);
    auto t = Tabla::abrir(std::make_unique<ArchivoMemoria>("dañada.dbf", a.dbf),
                          std::make_unique<ArchivoMemoria>("dañada.fpt", a.memo));
    EXPECT_EQ(t->total_registros(), 1u);
    try {
        t->agregar({{0, "0003"}});
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "El archivo dañada.dbf no es una tabla válida o está dañado: el archivo tiene "
                     "más datos de los que dice su cabecera.");
    }
}

}  // namespace
}  // namespace veldra::tablas
