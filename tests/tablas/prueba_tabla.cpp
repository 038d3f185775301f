// Altas, cambios, borrados, empaquetado y vaciado sobre tablas en memoria.

#include <gtest/gtest.h>

#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

// Passes null for the memo file, even when the fields include an 'M'. A test that has to measure
// the memo file calls Tabla::crear itself and keeps a pointer to it.
std::unique_ptr<Tabla> tabla_en_memoria(const std::vector<DefinicionCampo>& campos,
                                        OpcionesCreacion oc = {}, OpcionesApertura op = {}) {
    return Tabla::crear(std::make_unique<ArchivoMemoria>("prueba.dbf"), nullptr, campos, oc, op);
}

// Collects one field from the records that recorrer visits, in table order. Returning true keeps
// the walk going; deleted records do not reach the callback.
std::vector<std::string> textos_vivos(Tabla& t, int campo) {
    std::vector<std::string> v;
    t.recorrer([&](const Registro& r) {
        v.push_back(r.valor(campo).texto());
        return true;
    });
    return v;
}

// Cada tipo vuelve tal como se escribió, y en blanco cuando no se asigna.
TEST(Tabla, CadaTipoVuelveComoSeEscribio) {
    struct Caso {
        DefinicionCampo campo;
        Valor valor;
    };
    // Several values are chosen for what a careless store would lose: the trailing space of "corto
    // ", the zero bytes inside the binaries (hence their explicit lengths) and the line break in
    // the memo. The time is in milliseconds since midnight: 13:45:30 is 49,530 s, so 49,530,000.
    const Caso casos[] = {
        {{"texto", 'C', 10}, Valor("Ñandú café")},
        {{"numero", 'N', 12, 2}, Valor(-1234.5)},
        {{"flotante", 'F', 20, 5}, Valor(3.14159)},
        {{"fecha", 'D'}, Valor(Fecha{1999, 2, 28})},
        {{"logico", 'L'}, Valor(false)},
        {{"memo", 'M'}, Valor(std::string(3000, 'x') + "ñ\r\nfin")},
        {{"entero", 'I'}, Valor(-2147483647)},
        {{"doble", 'B'}, Valor(1e300)},
        {{"moneda", 'Y'}, Valor(-922337203685.4775)},
        {{"momento", 'T'}, Valor(FechaHora{{2024, 3, 1}, (13 * 3600 + 45 * 60 + 30) * 1000})},
        {{"variable", 'V', 12}, Valor("corto ")},
        {{"binvar", 'Q', 6}, Valor(Binario{std::string("\0\x01\xFF", 3)})},
        {{"blob", 'W'}, Valor(Binario{std::string("\x89PNG\0\0", 6)})},
    };
    std::vector<DefinicionCampo> defs;
    Asignaciones valores;
    for (const auto& c : casos) {
        // The index is taken before the push_back below, so each value is paired with the position
        // its own field is about to get.
        valores.emplace_back(int(defs.size()), c.valor);
        defs.push_back(c.campo);
    }
    auto t = tabla_en_memoria(defs);
    // No version was requested, so the table derives it from its fields: 0x32 here, 0x31 in the
    // autoincrement test.
    EXPECT_EQ(t->version(), 0x32);
    t->agregar(valores);
    // Record 2 receives no assignments and serves for the blank checks at the end.
    t->agregar({});
    auto r = t->leer(1);
    for (size_t i = 0; i < std::size(casos); ++i) {
        Valor leido = r.valor(int(i));
        // Numbers are compared with a tolerance relative to their size, since one absolute margin
        // could not suit both 3.14159 and 1e300.
        if (casos[i].valor.es_numero())
            EXPECT_NEAR(leido.numero(), casos[i].valor.numero(),
                        1e-9 * std::abs(casos[i].valor.numero()))
                << defs[i].nombre;
        else
            EXPECT_EQ(leido, casos[i].valor) << defs[i].nombre;
    }
    auto vacio = t->leer(2);
    EXPECT_EQ(vacio.valor(0).texto(), "");
    // Numbers and dates report a blank through en_blanco, while the character, memo and variable
    // fields are checked as empty text.
    EXPECT_TRUE(vacio.valor(1).en_blanco());
    EXPECT_TRUE(vacio.valor(3).en_blanco());
    EXPECT_EQ(vacio.valor(5).texto(), "");
    EXPECT_EQ(vacio.valor(10).texto(), "");
}

TEST(Tabla, NulosEnCamposNulables) {
    // The fifth value of a definition makes the field nullable. "nombre" lacks it, which is why
    // the null assigned to it at the end must throw.
    auto t = tabla_en_memoria(
        {{"nombre", 'V', 10}, {"apodo", 'V', 10, 0, true}, {"saldo", 'N', 5, 0, true}});
    t->agregar({{0, "ana"}, {1, Valor::nulo()}, {2, 12}});
    t->agregar({{0, "luis"}, {1, "lucho"}, {2, Valor::nulo()}});
    EXPECT_TRUE(t->leer(1).valor(1).es_nulo());
    EXPECT_EQ(t->leer(1).valor(2).numero(), 12);
    EXPECT_EQ(t->leer(2).valor(1).texto(), "lucho");
    EXPECT_TRUE(t->leer(2).valor(2).es_nulo());
    // Writing text over a null must also clear the null mark, or the field would still read as
    // null.
    t->actualizar(1, {{1, "anita"}});
    EXPECT_EQ(t->leer(1).valor(1).texto(), "anita");
    EXPECT_THROW(t->actualizar(1, {{0, Valor::nulo()}}), Error);
}

TEST(Tabla, TextoLargoSeCortaYNumeroQueNoCabeEsError) {
    auto t = tabla_en_memoria({{"codigo", 'C', 4}, {"precio", 'N', 6, 2}});
    t->agregar({{0, "ABCDEFG"}, {1, 999.99}});
    EXPECT_EQ(t->leer(1).valor(0).texto(), "ABCD");
    struct Caso {
        double valor;
        bool cabe;
    };
    for (auto [v, cabe] : {Caso{999.994, true}, Caso{-99.99, true}, Caso{1000, false},
                           Caso{-100, false}, Caso{999.995, false}, Caso{1e300, false}}) {
        if (cabe) {
            EXPECT_NO_THROW(t->actualizar(1, {{1, v}})) << v;
        } else {
            try {
                t->actualizar(1, {{1, v}});
                ADD_FAILURE() << v << " cupo";
            } catch (const Error& e) {
                EXPECT_EQ(e.codigo(), CodigoError::desbordamiento_numerico);
                EXPECT_NE(std::string(e.what()).find("no cabe en el campo PRECIO (N(6,2))"),
                          std::string::npos)
                    << e.what();
                // El número, en su forma corta: no trescientas cifras.
                if (v == 1e300) {
                    EXPECT_NE(std::string(e.what()).find("El número 1e+300 no cabe"),
                              std::string::npos)
                        << e.what();
                }
            }
        }
    }
    EXPECT_THROW(t->agregar({{1, "12"}}), Error);  // texto en un campo numérico
}

TEST(Tabla, CaracterQueLaPaginaNoTieneEsErrorOSeReemplaza) {
    OpcionesCreacion oc;
    oc.pagina_codigos = 437;
    auto t = tabla_en_memoria({{"nombre", 'C', 20}}, oc);
    EXPECT_THROW(t->agregar({{0, "Precio en €"}}), Error);
    // The failed insertion must leave no half-written record behind, so the count stays at zero.
    EXPECT_EQ(t->total_registros(), 0u);

    // Replacement is an opening option, not a creation one. The table adds up its replacements
    // itself: two euro signs give 2, while the ñ exists in page 437 and survives.
    OpcionesApertura op;
    op.reemplazar_no_representables = true;
    auto r = tabla_en_memoria({{"nombre", 'C', 20}}, oc, op);
    r->agregar({{0, "€ y € señor"}});
    EXPECT_EQ(r->leer(1).valor(0).texto(), "? y ? señor");
    EXPECT_EQ(r->caracteres_reemplazados(), 2u);
}

TEST(Tabla, BorradosOcultosAlRecorrerYRecuperables) {
    auto t = tabla_en_memoria({{"c", 'C', 3}});
    for (const char* s : {"a", "b", "c", "d"})
        t->agregar({{0, s}});
    // Deleting only marks the record, so numbers do not shift: after 2 is deleted, 4 is still "d".
    // A marked record can be read by number and recovered.
    t->borrar(2);
    t->borrar(4);
    EXPECT_EQ(textos_vivos(*t, 0), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(t->leer(2).borrado());
    t->recuperar(4);
    EXPECT_EQ(textos_vivos(*t, 0), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_THROW(t->borrar(5), Error);
}

TEST(Tabla, EmpaquetarQuitaBorradosYCompactaElMemo) {
    // Without exclusive opening, both empaquetar and vaciar throw.
    OpcionesApertura op;
    op.exclusivo = true;
    for (uint8_t version : {uint8_t(0x30), uint8_t(0x83), uint8_t(0x8B), uint8_t(0xF5)}) {
        OpcionesCreacion oc;
        oc.version = version;
        auto memo = std::make_unique<ArchivoMemoria>("prueba.fpt");
        // The table takes ownership of the memo file, so the raw pointer is saved before the move.
        // It is valid only while t lives.
        ArchivoMemoria* m = memo.get();
        auto t = Tabla::crear(std::make_unique<ArchivoMemoria>("prueba.dbf"), std::move(memo),
                              {{"c", 'C', 3}, {"notas", 'M'}}, oc, op);
        for (int i = 0; i < 6; ++i)
            t->agregar({{0, std::to_string(i)}, {1, std::string(700, char('a' + i))}});
        t->actualizar(1, {{1, "reescrito"}});
        // Records 1, 3 and 6 survive and are renumbered 1 to 3. Since the texts start at "0", they
        // read "0", "2" and "5", and new record 3 carries the 700 letters 'f' of old record 6.
        for (int i : {2, 4, 5})
            t->borrar(uint32_t(i));
        size_t antes = m->tamano();
        t->empaquetar();
        EXPECT_EQ(t->total_registros(), 3u) << int(version);
        EXPECT_LT(m->tamano(), antes) << int(version);
        EXPECT_EQ(textos_vivos(*t, 0), (std::vector<std::string>{"0", "2", "5"})) << int(version);
        EXPECT_EQ(t->leer(1).valor(1).texto(), "reescrito");
        EXPECT_EQ(t->leer(3).valor(1).texto(), std::string(700, 'f'));
        // An insertion after packing checks that new memo text goes to a proper place in the
        // shortened file and does not tread on the texts that were moved. The same is repeated
        // after vaciar.
        t->agregar({{0, "n"}, {1, "nuevo"}});
        EXPECT_EQ(t->leer(4).valor(1).texto(), "nuevo");
        t->vaciar();
        EXPECT_EQ(t->total_registros(), 0u);
        t->agregar({{0, "z"}, {1, "tras vaciar"}});
        EXPECT_EQ(t->leer(1).valor(1).texto(), "tras vaciar");
    }
}

TEST(Tabla, EmpaquetarYVaciarExigenExclusiva) {
    auto t = tabla_en_memoria({{"c", 'C', 3}});
    EXPECT_THROW(t->empaquetar(), Error);
    EXPECT_THROW(t->vaciar(), Error);
}

TEST(Tabla, AutoincrementoLoDaLaTabla) {
    // The last value of the definition makes "id" autoincremental. Numbering starts at 1 and runs
    // on through agregar_varios, so the third record gets 3; assigning the field by hand is an
    // Error.
    auto t = tabla_en_memoria({{"id", 'I', 0, 0, false, false, true}, {"c", 'C', 2}});
    EXPECT_EQ(t->version(), 0x31);
    t->agregar({{1, "a"}});
    t->agregar_varios({{{1, "b"}}, {{1, "c"}}});
    EXPECT_EQ(t->leer(3).valor(0).numero(), 3);
    EXPECT_THROW(t->agregar({{0, 9}}), Error);
}

TEST(Tabla, CamposPorNombreSinDistinguirMayusculas) {
    auto t = tabla_en_memoria({{"CodArt", 'C', 3}});
    EXPECT_EQ(t->indice("codart"), 0);
    EXPECT_EQ(t->indice("CODART"), 0);
    // indice reports a missing field with -1, whereas indice_obligatorio throws and quotes the
    // name as the caller wrote it.
    EXPECT_EQ(t->indice("nomart"), -1);
    try {
        t->indice_obligatorio("nomart");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::campo_inexistente);
        EXPECT_STREQ(e.what(), "El campo nomart no existe en la tabla prueba.dbf.");
    }
}

TEST(Tabla, DefinicionesImposiblesSeRechazan) {
    // In order: no fields, a name starting with a digit, a 16-character name, two names that
    // differ only in case, width zero, a C and an N that are too wide, an N(4,3) whose point and
    // decimals leave no place for a whole digit, and an unknown type.
    const std::vector<std::vector<DefinicionCampo>> malas = {
        {},
        {{"1malo", 'C', 3}},
        {{"nombre_muy_largo", 'C', 3}},
        {{"a", 'C', 3}, {"A", 'N', 3}},
        {{"a", 'C', 0}},
        {{"a", 'C', 255}},
        {{"a", 'N', 21}},
        {{"a", 'N', 4, 3}},
        {{"a", 'X', 3}},
    };
    for (const auto& m : malas)
        EXPECT_THROW(tabla_en_memoria(m), Error) << m.size();
    // An explicit version is binding: a memo field makes creation fail under 0x03 rather than move
    // to another version.
    OpcionesCreacion dbase3;
    dbase3.version = 0x03;
    EXPECT_THROW(tabla_en_memoria({{"m", 'M'}}, dbase3), Error);
}

}  // namespace
}  // namespace veldra::tablas
