// El archivo de empresas de VeldraNet, la carpeta de cada empresa y la elección de empresa.

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using pruebas::CarpetaTemporal;

TEST(Veldranet, CarpetaDeLaEmpresa) {
    struct Caso {
        const char* archifis;
        const char* camino;
        const char* carpeta;
    };
    // The result is the folder of archifis, then the trimmed camino, then one slash, with
    // backslashes turned into slashes. "SUC\CENTRO\" already ends in a separator and gets no
    // second one; a blank camino adds nothing, so the folder of archifis comes back alone.
    const Caso casos[] = {
        {"/srv/veldranet/vdcom.veldra", "EMPRESA1", "/srv/veldranet/EMPRESA1/"},
        // Los blancos de alrededor sobran (el campo viene relleno); los de dentro no.
        {"/srv/veldranet/vdcom.veldra", "  Mi Empresa 2    ", "/srv/veldranet/Mi Empresa 2/"},
        {"C:\\VELDRA\\DATOS\\vdcom.veldra", "EMP01", "C:/VELDRA/DATOS/EMP01/"},
        {"/mnt/veldra\\datos/vdcom.veldra", "EMP01", "/mnt/veldra/datos/EMP01/"},
        {"/srv/v/vdcom.veldra", "SUC\\CENTRO\\", "/srv/v/SUC/CENTRO/"},
        // Sin carpeta: relativa a donde se trabaje, nunca a la raíz del disco.
        {"vdcom.veldra", "EMPRESA1", "EMPRESA1/"},
        {"vdcom.veldra", "   ", ""},
        {"/srv/v/vdcom.veldra", "", "/srv/v/"},
        {"/vdcom.veldra", "EMPRESA1", "/EMPRESA1/"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carpeta_empresa(c.archifis, c.camino), c.carpeta)
            << c.archifis << " + [" << c.camino << "]";
    // The same folder part on its own: it ends in a slash, or is empty when the path has no
    // folder.
    EXPECT_EQ(carpeta_veldranet("C:\\VELDRA\\vdcom.veldra"), "C:/VELDRA/");
    EXPECT_EQ(carpeta_veldranet("vdcom.veldra"), "");
}

TEST(Veldranet, RutaDeTablaSinDistinguirMayusculas) {
    CarpetaTemporal c;
    std::filesystem::create_directories(c / "EMPRESA1");
    tablas::Tabla::crear(c / "EMPRESA1/VDCTAINV.DBF", {{"codart", 'C', 15}});
    tablas::Tabla::crear(c / "VdCambio.dbf", {{"factor", 'N', 10, 4}});
    // Both the folder and the file are matched regardless of case, and the path returned uses the
    // names on disk. The .dbf extension is optional, as is the slash after the folder.
    EXPECT_EQ(ruta_tabla(c / "empresa1", "vdctainv"), c / "EMPRESA1/VDCTAINV.DBF");
    EXPECT_EQ(ruta_tabla(c / "empresa1/", "vdctainv.dbf"), c / "EMPRESA1/VDCTAINV.DBF");
    // The exchange table is looked for beside the companies file, not inside a company's folder.
    EXPECT_EQ(ruta_cambio(c / "vdcom.veldra"), c / "VdCambio.dbf");
    // Si no está se devuelve la pedida, para que el error de apertura la nombre.
    EXPECT_EQ(ruta_tabla(c / "EMPRESA1", "vdgruinv"), c / "EMPRESA1/vdgruinv.dbf");
}

// Un archivo de empresas con un registro borrado en medio y textos rellenos de blancos.
struct ArchivoEmpresas {
    ArchivoEmpresas() {
        auto t = tablas::Tabla::crear(ruta(), {{"empresa", 'C', 40}, {"camino", 'C', 30}});
        t->agregar({{0, "  Distribuidora Ñandú"}, {1, "EMP1"}});
        t->agregar({{0, "Dada de baja"}, {1, "EMP9"}});
        t->agregar({{0, "Comercial 2000"}, {1, " EMP2 "}});
        // A company whose name is a number, to tell a choice by name from one by position.
        t->agregar({{0, "7"}, {1, "SIETE"}});
        // Deleting record 2 makes positions and record numbers differ: live positions 1, 2, 3 are
        // records 1, 3, 4.
        t->borrar(2);
    }
    std::string ruta() const { return c / "VELDRA/vdcom.veldra"; }
    CarpetaTemporal c;
    // Runs as a member initialiser, after c and before the constructor body, so the folder exists
    // when the table is created in it. It must stay declared after c.
    bool creada_ = std::filesystem::create_directories(c / "VELDRA");
};

TEST(Veldranet, ListaDeEmpresasSinBorrados) {
    ArchivoEmpresas a;
    auto v = leer_empresas(a.ruta());
    ASSERT_EQ(v.size(), 3u);
    // Positions start at 1 and count live records only, so the second entry is position 2 although
    // it is record 3.
    EXPECT_EQ(v[0].posicion, 1);
    EXPECT_EQ(v[0].empresa, "Distribuidora Ñandú");
    EXPECT_EQ(v[0].carpeta, a.c / "VELDRA/EMP1/");
    EXPECT_EQ(v[1].posicion, 2);
    EXPECT_EQ(v[1].empresa, "Comercial 2000");
    EXPECT_EQ(v[1].carpeta, a.c / "VELDRA/EMP2/");
    EXPECT_EQ(v[2].posicion, 3);
}

TEST(Veldranet, EleccionPorPosicionONombre) {
    ArchivoEmpresas a;
    auto v = leer_empresas(a.ruta());
    struct Caso {
        const char* pedida;
        const char* empresa;  // nullptr: no existe
    };
    // An empty request takes the first company. A number is tried as a position and then as a
    // name, which is why "7" works and "4" does not. Names are compared whole after trimming,
    // ignoring case even for Ñ, so "Distribuidora" alone fails. The twenty-digit number does not
    // fit in 64 bits and must be reported as not found like the others.
    const Caso casos[] = {
        {"", "Distribuidora Ñandú"},
        {"1", "Distribuidora Ñandú"},
        {" 2 ", "Comercial 2000"},  // la 2 viva, no el registro 2 (borrado)
        {"  distribuidora ñANDÚ ", "Distribuidora Ñandú"},
        {"COMERCIAL 2000", "Comercial 2000"},
        {"7", "7"},  // no hay posición 7: vale el nombre
        {"0", nullptr},
        {"4", nullptr},
        {"Dada de baja", nullptr},
        {"Distribuidora", nullptr},
        {"99999999999999999999", nullptr},
    };
    for (const auto& c : casos) {
        if (c.empresa) {
            EXPECT_EQ(elegir_empresa(v, c.pedida).empresa, c.empresa) << c.pedida;
        } else {
            EXPECT_THROW(elegir_empresa(v, c.pedida), Error) << c.pedida;
        }
    }
    try {
        elegir_empresa(v, "Inexistente");
        FAIL();
    } catch (const Error& e) {
        // The count is that of the list received, 3, so the deleted record is not included.
        EXPECT_STREQ(e.what(),
                     "No existe la empresa llamada \"Inexistente\" en el archivo de empresas de "
                     "VeldraNet (hay 3).");
    }
    // With no companies there is no first one to fall back on, so even the empty request throws.
    EXPECT_THROW(elegir_empresa({}, ""), Error);
}

TEST(Veldranet, ErroresDelArchivoDeEmpresas) {
    CarpetaTemporal c;
    try {
        // The folder is empty, so the error must carry its own code and name the path that was
        // asked for.
        leer_empresas(c / "vdcom.veldra");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::archivo_inexistente);
        EXPECT_EQ(std::string(e.what()), "No se encuentra el archivo de empresas de VeldraNet: " +
                                             c / "vdcom.veldra" + ".");
    }
    // A valid table without the camino field: it opens, and the failure comes from looking up the
    // field, with a different code from that of a missing file.
    tablas::Tabla::crear(c / "vdcom.veldra", {{"empresa", 'C', 40}});
    try {
        leer_empresas(c / "vdcom.veldra");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::campo_inexistente);
    }
}

TEST(Veldranet, EmpresaPedidaConLosAjustesDeLaSesion) {
    pruebas::SesionPrueba p;
    Sesion& s = *p.sesion;
    EXPECT_THROW(empresa_pedida(s, ""), Error);  // archifis vacío
    // Relativo: desde la carpeta de trabajo, que es la de la aplicación.
    std::filesystem::create_directories(p.app("datos"));
    // t stays open for the rest of the test, so empresa_pedida has to read the file while another
    // handle has it.
    auto t = tablas::Tabla::crear(p.app("datos/VDCOM.VELDRA"),
                                  {{"empresa", 'C', 40}, {"camino", 'C', 30}});
    t->agregar({{0, "Uno"}, {1, "E1"}});
    t->agregar({{0, "Dos"}, {1, "E2"}});
    // Combines a relative path, a backslash and a name in lower case; it must still find
    // datos/VDCOM.VELDRA in the application folder, and the company folder comes back as a full
    // path.
    s.g.c_archifis = "datos\\vdcom.veldra";
    EmpresaVeldra e = empresa_pedida(s, "dos");
    EXPECT_EQ(e.posicion, 2);
    EXPECT_EQ(e.carpeta, p.app("datos/E2/"));
    EXPECT_EQ(empresa_pedida(s, "").empresa, "Uno");
    // Only two companies exist and neither is called "3", so it fails both as a position and as a
    // name.
    EXPECT_THROW(empresa_pedida(s, "3"), Error);
}

}  // namespace
}  // namespace veldra::nucleo
