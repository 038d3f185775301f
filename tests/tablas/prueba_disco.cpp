// La tabla en disco: nombres sin distinguir mayúsculas, apertura exclusiva, carpetas de
// solo lectura, el índice estructural que no se toca y el empaquetado que reemplaza archivos.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "carpeta_temporal.h"
#include "tablas/error.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

using pruebas::leer_archivo;

// Builds the table the tests share: a C(8) field and a memo field, with two records. The table
// stays open while the returned pointer lives. Callers that ignore the result close it at the end
// of that statement, so they can reopen the path. Records count from 1 and fields from 0: record
// 2, field 1 is "nota dos".
std::unique_ptr<Tabla> crear_con_memo(const std::string& ruta, OpcionesApertura op = {}) {
    auto t = Tabla::crear(ruta, {{"codigo", 'C', 8}, {"notas", 'M'}}, {}, op);
    t->agregar({{0, "uno"}, {1, "nota uno"}});
    t->agregar({{0, "dos"}, {1, "nota dos"}});
    return t;
}

TEST(TablaEnDisco, NombresSinDistinguirMayusculasYConBarrasInvertidas) {
    CarpetaTemporal c;
    fs::create_directory(c.ruta() / "EMPRESA1");
    crear_con_memo(c / "EMPRESA1/VDCTAINV.DBF");
    // The memo was created with a lower-case extension. Renaming it makes the test cover the
    // search for the companion file as well as the one for the .dbf.
    fs::rename(c / "EMPRESA1/VDCTAINV.fpt", c / "EMPRESA1/VDCTAINV.FPT");
    for (std::string pedida : {c / "empresa1/vdctainv.dbf", c / "Empresa1/VdCtaInv.Dbf"}) {
        auto t = Tabla::abrir(pedida);
        // The table reports its name as spelled on disk, not as requested.
        EXPECT_EQ(t->nombre(), c / "EMPRESA1/VDCTAINV.DBF");
        EXPECT_EQ(t->leer(2).valor(1).texto(), "nota dos");
    }
    // On Linux a backslash is an ordinary character in a file name, so this path resolves only if
    // it is taken as a separator.
    std::string con_barras = c / "empresa1\\vdctainv.dbf";
    EXPECT_EQ(Tabla::abrir(con_barras)->total_registros(), 2u);
    try {
        Tabla::abrir(c / "empresa1/vdctacli.dbf");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::archivo_inexistente);
        // Here the message repeats the path as requested, since no file on disk can supply another
        // spelling.
        EXPECT_EQ(std::string(e.what()),
                  "El archivo " + (c / "empresa1/vdctacli.dbf") + " no existe.");
    }
}

TEST(TablaEnDisco, LaExclusivaChocaConCualquierOtraApertura) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    OpcionesApertura exclusiva;
    exclusiva.exclusivo = true;
    {
        // Both shared openings must stay alive during the exclusive attempt. The end of the block
        // closes them, and without that the exclusive opening below would fail too. All handles
        // belong to this one process, so the conflict has to be detected per opening, not per
        // process.
        auto compartida = Tabla::abrir(c / "t.dbf");
        auto otra_compartida = Tabla::abrir(c / "t.dbf");
        try {
            Tabla::abrir(c / "t.dbf", exclusiva);
            FAIL();
        } catch (const Error& e) {
            EXPECT_EQ(e.codigo(), CodigoError::archivo_en_uso);
            EXPECT_EQ(std::string(e.what()),
                      "El archivo " + (c / "t.dbf") + " está en uso por otro proceso.");
        }
    }
    auto t = Tabla::abrir(c / "t.dbf", exclusiva);
    try {
        Tabla::abrir(c / "t.dbf");
        FAIL();
    } catch (const Error& e) {
        // The text differs from the previous case: here the opening already held is the exclusive
        // one.
        EXPECT_EQ(std::string(e.what()), "El archivo " + (c / "t.dbf") +
                                             " está en uso en modo exclusivo por otro proceso.");
    }
}

TEST(TablaEnDisco, CrearNoPisaUnaTablaExistente) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    std::string antes = leer_archivo(c / "t.dbf");
    EXPECT_THROW(Tabla::crear(c / "t.dbf", {{"x", 'C', 1}}), Error);
    EXPECT_EQ(leer_archivo(c / "t.dbf"), antes);
    // Un memo ajeno con el nombre del nuevo tampoco se pisa ni se borra.
    std::ofstream(c / "u.fpt") << "ajeno";
    // Only the memo name is taken. Creation must fail without leaving a new .dbf behind.
    EXPECT_THROW(Tabla::crear(c / "u.dbf", {{"m", 'M'}}), Error);
    EXPECT_EQ(leer_archivo(c / "u.fpt"), "ajeno");
    EXPECT_FALSE(fs::exists(c / "u.dbf"));
}

// Sin permiso de escritura la tabla se abre para leer, y escribir da su error. Como root
// todo archivo es escribible: la comprobación corre en un proceso hijo sin privilegios.
TEST(TablaEnDisco, ArchivoSinPermisoDeEscrituraSeLeePeroNoSeEscribe) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    // The child process reaches the folder through the permissions for others: it needs execute to
    // go through it and read to list it.
    fs::permissions(c.ruta(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const char* n : {"t.dbf", "t.fpt"})
        fs::permissions(c / n, fs::perms::owner_read | fs::perms::others_read);
    // Returns a bool instead of using EXPECT because a failure recorded in the child would never
    // reach the parent's test report. Only the exit code crosses over.
    auto comprobar = [&]() -> bool {
        auto t = Tabla::abrir(c / "t.dbf");
        if (!t->solo_lectura() || t->leer(1).valor(1).texto() != "nota uno") return false;
        try {
            t->agregar({{0, "tres"}});
        } catch (const Error& e) {
            return e.codigo() == CodigoError::solo_lectura;
        }
        return false;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(comprobar());
        return;
    }
    pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The group goes first: after setuid gives up root, the process could no longer change it.
        bool bien = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        try {
            bien = bien && comprobar();
        } catch (...) {
            // An exception leaving this block would carry the child back into the test runner, as
            // a second copy of the whole run.
            bien = false;
        }
        ::_exit(bien ? 0 : 1);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    // A child killed by a signal has no valid exit code, so a normal exit is checked first.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

TEST(TablaEnDisco, SoloLecturaPedidaNoEscribe) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    OpcionesApertura op;
    op.solo_lectura = true;
    auto t = Tabla::abrir(c / "t.dbf", op);
    try {
        t->borrar(1);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::solo_lectura);
    }
}

// Hasta que el motor mantenga los índices, el .cdx y la marca de la cabecera quedan intactos.
TEST(TablaEnDisco, ElIndiceEstructuralSeConservaIntacto) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    {
        std::fstream f(c / "t.dbf", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(28);
        f.put(char(0x03));  // memo + índice estructural
    }
    // The upper-case name must still be matched to t.dbf, and 1024 equal bytes do not form a
    // readable index.
    std::ofstream(c / "T.CDX", std::ios::binary) << std::string(1024, '\x5A');
    std::string indice = leer_archivo(c / "T.CDX");
    OpcionesApertura op;
    // With exclusive access, the failures below cannot come from a shared opening.
    op.exclusivo = true;
    auto t = Tabla::abrir(c / "t.dbf", op);
    EXPECT_TRUE(t->tiene_cdx());
    // Un índice que no se entiende no se puede mantener: ninguna escritura, y la tabla se lee.
    EXPECT_THROW(t->agregar({{0, "tres"}}), Error);
    EXPECT_THROW(t->actualizar(1, {{0, "UNO"}}), Error);
    EXPECT_THROW(t->borrar(2), Error);
    EXPECT_THROW(t->empaquetar(), Error);
    EXPECT_EQ(t->valor(1, 0), Valor("uno"));
    // Closing before the comparison also covers anything written on close.
    t.reset();
    EXPECT_EQ(leer_archivo(c / "t.dbf")[28], char(0x03));
    EXPECT_EQ(leer_archivo(c / "T.CDX"), indice);
}

TEST(TablaEnDisco, EmpaquetarReemplazaLosArchivosYSigueExclusiva) {
    CarpetaTemporal c;
    OpcionesApertura op;
    op.exclusivo = true;
    auto t = crear_con_memo(c / "t.dbf", op);
    t->borrar(1);
    t->empaquetar();
    EXPECT_EQ(t->total_registros(), 1u);
    // Packing renumbers: with record 1 removed, the old record 2 becomes 1 and keeps its memo.
    EXPECT_EQ(t->leer(1).valor(1).texto(), "nota dos");
    EXPECT_THROW(Tabla::abrir(c / "t.dbf"), Error);  // sigue en exclusiva
    EXPECT_FALSE(fs::exists(c / "t.dbf.empaquetando"));
    t->agregar({{0, "tres"}, {1, "nota tres"}});
    t.reset();
    // Reopening by path shows that the append after packing reached the file now bearing that
    // name, not the replaced one.
    EXPECT_EQ(Tabla::abrir(c / "t.dbf")->leer(2).valor(1).texto(), "nota tres");
}

// Un contador se lee y avanza bajo el bloqueo de cabecera: otro puesto espera, y las altas
// propias dentro del bloqueo no lo sueltan.
TEST(TablaEnDisco, BloqueoDeCabeceraFrenaALosDemasHastaSoltarse) {
    CarpetaTemporal c;
    crear_con_memo(c / "t.dbf");
    OpcionesApertura impaciente;
    // A short wait makes the blocked append fail quickly.
    impaciente.espera_bloqueo = std::chrono::milliseconds(50);
    auto propia = Tabla::abrir(c / "t.dbf");
    auto otra = Tabla::abrir(c / "t.dbf", impaciente);
    {
        // The lock lasts as long as this object; the end of the block releases it.
        auto bloqueo = propia->bloquear_cabecera();
        propia->agregar({{0, "tres"}});
        try {
            otra->agregar({{0, "ajeno"}});
            FAIL();
        } catch (const Error& e) {
            EXPECT_EQ(e.codigo(), CodigoError::registro_bloqueado);
        }
    }
    otra->agregar({{0, "ajeno"}});
    // Two initial records, "tres" and the second "ajeno" make four. The first handle must notice a
    // record appended through the other.
    EXPECT_EQ(propia->total_registros(), 4u);
}

TEST(TablaEnDisco, ValidarNoEscribeNada) {
    CarpetaTemporal c;
    auto t = Tabla::crear(c / "v.dbf", {{"precio", 'N', 5, 2}, {"notas", 'M'}});
    std::string antes = leer_archivo(c / "v.dbf");
    EXPECT_NO_THROW(t->validar({{0, 99.99}, {1, "una nota"}}));
    // 99.99 fills the five characters of N(5,2), point included; 1000.00 would need seven.
    EXPECT_THROW(t->validar({{0, 1000.0}}), Error);
    EXPECT_EQ(leer_archivo(c / "v.dbf"), antes);
    // 512 bytes is the memo header alone, so validating "una nota" stored no text.
    EXPECT_EQ(fs::file_size(c / "v.fpt"), 512u);
}

}  // namespace
}  // namespace veldra::tablas
