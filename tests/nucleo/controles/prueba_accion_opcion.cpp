/*
 * Runs textual actions against a real three-record table and checks which records end up deleted.
 * An action is split into steps, and the steps run in order until one fails; what was already done
 * is not undone. The result carries a completion flag, the number of steps done and an error text,
 * and the tests compare these with the deletion marks read back from the table.
 */
#include <gtest/gtest.h>

#include <set>

#include "nucleo/controles/accion_opcion.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

// Tres clientes en una tabla de verdad, abierta bajo "clientes".
struct Clientes {
    // The table is always filled while writable; the read-only option takes effect only when the
    // session reopens the file.
    explicit Clientes(bool solo_lectura = false) {
        auto t = tablas::Tabla::crear(p.carpeta / "clientes.dbf", {{"codcli", 'C', 5}});
        for (const char* c : {"C01", "C02", "C03"})
            t->agregar({{0, c}});
        t.reset();
        tablas::OpcionesApertura op;
        op.solo_lectura = solo_lectura;
        s().areas.abrir(p.carpeta / "clientes.dbf", "clientes", op);
    }
    Sesion& s() { return *p.sesion; }
    // Collects the numbers of the deleted records, counting from 1. Deletion only marks a record,
    // so the total stays at 3 and a deleted record can still be read.
    std::set<uint32_t> borrados() {
        std::set<uint32_t> r;
        auto& t = s().areas.tabla("clientes");
        for (uint32_t n = 1; n <= t.total_registros(); ++n)
            if (t.leer(n).borrado()) r.insert(n);
        return r;
    }
    pruebas::SesionPrueba p;
};

TEST(AccionOpcion, LosPasosSeHacenEnOrdenHastaElQueFalla) {
    struct Caso {
        const char* accion;
        bool completa;
        // Counts the steps finished before the first failure, so it is also the position, from 0,
        // of the step that failed.
        size_t hechos;
        std::set<uint32_t> borrados;
    };
    const Caso casos[] = {
        {"BORRAR clientes REGISTRO 2", true, 1, {2}},
        {"borrar CLIENTES registro 1>>  BORRAR clientes REGISTRO 3  ", true, 2, {1, 3}},
        // El segundo falla: el primero queda hecho y el tercero no se intenta.
        {"BORRAR clientes REGISTRO 1 >> BORRAR clientes REGISTRO 4 >> BORRAR clientes REGISTRO 3",
         false,
         1,
         {1}},
        {"BORRAR clientes REGISTRO 1 >> ELIMINAR clientes REGISTRO 2", false, 1, {1}},
        {"BORRAR clientes REGISTRO 1 >>", false, 1, {1}},  // un paso vacío es desconocido
        {"BORRAR otros REGISTRO 1", false, 0, {}},         // alias no abierto
        {"BORRAR clientes REGISTRO 0", false, 0, {}},
        {"BORRAR clientes REGISTRO -1", false, 0, {}},
        {"BORRAR clientes REGISTRO 2.0", false, 0, {}},
        {"BORRAR clientes REGISTRO 99999999999", false, 0, {}},
        {"BORRAR clientes REGISTRO", false, 0, {}},
        {"DELETE NEXT 1", false, 0, {}},
        {"", true, 0, {}},
    };
    for (const auto& c : casos) {
        Clientes cl;
        ResultadoAccion r = ejecutar_accion(cl.s(), c.accion);
        EXPECT_EQ(r.completa, c.completa) << c.accion;
        EXPECT_EQ(r.hechos, c.hechos) << c.accion;
        // An error text is present exactly when the action is incomplete.
        EXPECT_EQ(r.error.empty(), c.completa) << c.accion;
        EXPECT_EQ(cl.borrados(), c.borrados) << c.accion;
    }
}

TEST(AccionOpcion, ElPasoQueArmaElBotonDeBorrarSeEntiende) {
    Clientes cl;
    // The builder and the parser have to agree on this wording; the next check runs the built text
    // to prove it.
    EXPECT_EQ(paso_borrar("clientes", 3), "BORRAR clientes REGISTRO 3");
    EXPECT_TRUE(ejecutar_accion(cl.s(), paso_borrar("clientes", 3)).completa);
    EXPECT_EQ(cl.borrados(), std::set<uint32_t>{3});
}

TEST(AccionOpcion, UnFalloDelMotorEsUnPasoFallido) {
    Clientes cl(/*solo_lectura=*/true);
    ResultadoAccion r = ejecutar_accion(cl.s(), "BORRAR clientes REGISTRO 1");
    EXPECT_FALSE(r.completa);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(cl.borrados().empty());
}

TEST(AccionOpcion, PartirCortaEnCadaSeparadorYRecorta) {
    EXPECT_EQ(partir_accion(""), std::vector<std::string>{});
    // Blanks are trimmed at the ends of a step but kept inside it.
    EXPECT_EQ(partir_accion(" a  b >>c>>  d "), (std::vector<std::string>{"a  b", "c", "d"}));
    // The separator is taken from the left, so the third bracket stays with the second step.
    EXPECT_EQ(partir_accion("a>>>b"), (std::vector<std::string>{"a", ">b"}));
}

}  // namespace
}  // namespace veldra::nucleo
