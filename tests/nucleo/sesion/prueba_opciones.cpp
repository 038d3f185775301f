/*
 * Covers the options model, the stored form of passwords and the installation file. ModeloOpciones
 * works on the xsistema settings: edits stay in the model, readable through texto and columna,
 * until cerrar puts them into the session's g and closes the table. Password hashes and the .ini
 * file are tested through free functions, without the model. The last test installs demo data,
 * because a filter condition is tried against a real customer table.
 */
#include <gtest/gtest.h>

#include "demo/instalar_demo.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/opciones.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

#include <fstream>
#include <sstream>

namespace veldra::nucleo {
namespace {

// Fields count from 1, so element 0 of the result is the column of campo1.
std::vector<int> columnas(const ModeloOpciones& m) {
    std::vector<int> v;
    for (int k = 1; k <= 6; ++k)
        v.push_back(m.columna(k));
    return v;
}

TEST(Opciones, ColumnasVaciasTomanSuPosicionYElegirIntercambia) {
    pruebas::SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    auto& t = p.sesion->areas.actual();
    tablas::Asignaciones ceros;
    for (const char* c : {"campo1", "campo2", "campo3", "campo4", "campo5", "campo6"})
        ceros.emplace_back(t.indice_obligatorio(c), 0);
    // Zero means no column chosen, so the model gives field k column k, which yields 1 to 6.
    t.actualizar(1, ceros);
    f_cerrar(*p.sesion, "xsistema");

    ModeloOpciones m(*p.sesion);
    EXPECT_EQ(columnas(m), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Field 1 takes column 4 and the field that had it, number 4, receives column 1 in exchange.
    // Swapping keeps the six columns a permutation, with none repeated or lost.
    m.valores(1, 4);  // Precio en A: Código pasa a D
    EXPECT_EQ(columnas(m), (std::vector<int>{4, 2, 3, 1, 5, 6}));
    EXPECT_EQ(m.elvalor(), 1);
    m.valores(6, 6);  // la misma entrada: nada cambia
    EXPECT_EQ(columnas(m), (std::vector<int>{4, 2, 3, 1, 5, 6}));
}

TEST(Opciones, SelectoresDeCarpetaYCierre) {
    pruebas::SesionPrueba p;
    ModeloOpciones m(*p.sesion);
    // A chosen folder gets the file name appended; cancelling, passed as nullopt, leaves the bare
    // file name instead of an empty text.
    m.busca_archifis(std::string("/srv/veldranet"));
    EXPECT_EQ(m.texto("archifis"), "/srv/veldranet/vdcom.veldra");
    m.busca_archifis(std::nullopt);
    EXPECT_EQ(m.texto("archifis"), "vdcom.veldra");
    // Backslashes become slashes and a final slash is added, so a file name can be appended
    // directly.
    m.busca_mensa(std::string("C:\\Pedidos"));
    EXPECT_EQ(m.texto("mensa"), "C:/Pedidos/");
    m.busca_cimagen(std::nullopt);
    EXPECT_EQ(m.texto("cimagen"), "");
    m.poner_texto("filtro", "  ");
    // One character over the accepted length throws and leaves the blank value in place, which
    // cerrar then turns into "verdad".
    EXPECT_THROW(m.poner_texto("filtro", std::string(151, 'x')), Error);
    m.cerrar();
    EXPECT_EQ(p.sesion->g.c_archifis, "vdcom.veldra");
    EXPECT_EQ(p.sesion->g.c_mensa, "C:/Pedidos/");
    EXPECT_EQ(p.sesion->g.c_filtro, "verdad");
    EXPECT_FALSE(p.sesion->areas.abierta("xsistema"));
}

TEST(Clave, SoloSeGuardaElResumen) {
    std::string r = resumir_clave(normalizar_clave("  secreta  "));
    EXPECT_EQ(r.find("SECRETA"), std::string::npos);
    // rfind with position 0 matches only at the start, so this tests the prefix that names the
    // scheme.
    EXPECT_EQ(r.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_TRUE(verificar_clave("secreta", r));  // se compara en mayúsculas
    EXPECT_TRUE(verificar_clave("SECRETA", r));
    EXPECT_FALSE(verificar_clave("SECRETO", r));
    std::string diez = resumir_clave(normalizar_clave("ABCDEFGHIJ"));
    EXPECT_TRUE(verificar_clave("ABCDEFGHIJKLMN", diez));  // solo cuentan 10 caracteres
    EXPECT_NE(resumir_clave("X"), resumir_clave("X"));     // cada resumen lleva su sal
    // A stored value that is not a well-formed hash never matches, even when it equals the
    // password typed; broken hexadecimal gives false, not an exception.
    EXPECT_FALSE(verificar_clave("X", "X"));
    EXPECT_FALSE(verificar_clave("X", "pbkdf2-sha256$zz$00$00"));
}

TEST(Instalacion, CambiaClavesYConservaElResto) {
    pruebas::SesionPrueba p;
    std::string ini = p.app("instalacion.ini");
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // guardar_instalacion reads it.
    std::ofstream(ini) << "# comentario\ntelefonos = 0212-555\nweb=https://ejemplo\n";
    guardar_instalacion(ini, {{"web", "https://otra"}, {"correo", "a@b.c"}});
    auto a = leer_instalacion(ini);
    EXPECT_EQ(a.valor("telefonos"), "0212-555");
    EXPECT_EQ(a.valor("web"), "https://otra");
    EXPECT_EQ(a.valor("correo"), "a@b.c");
    std::ifstream f(ini);
    std::stringstream b;
    b << f.rdbuf();
    // Untouched lines keep their text, comment included; the changed key stays in its place but is
    // rewritten with blanks around the sign, and the new key goes last.
    EXPECT_EQ(b.str(), "# comentario\ntelefonos = 0212-555\nweb = https://otra\ncorreo = a@b.c\n");
}

}  // namespace
}  // namespace veldra::nucleo

namespace veldra::nucleo {
namespace {

TEST(Opciones, LaCondicionSeCompruebaContraLosClientesDelArchivoDeLosAjustes) {
    pruebas::SesionPrueba p;
    OpcionesDemo op;
    op.productos = 10;
    op.clientes = 5;
    op.imagenes = 0;
    instalar_demo(*p.sesion, p.carpeta / "vn", op);
    // Las variables aún apuntan a otro sitio: lo que vale es lo de los ajustes.
    p.sesion->g.c_archifis = p.carpeta / "otro/vdcom.veldra";
    ModeloOpciones m(*p.sesion);
    m.poner_filtro("vendedor = '01'");
    // A rejected condition throws before it replaces the accepted one, so texto still returns the
    // vendedor filter. The check must also leave g.c_archifis as it was.
    for (const char* mala : {"vendedro = '01'", "saldo > 0"})
        EXPECT_THROW(m.poner_filtro(mala), Error) << mala;
    EXPECT_EQ(m.texto("filtro"), "vendedor = '01'");
    EXPECT_EQ(p.sesion->g.c_archifis, p.carpeta / "otro/vdcom.veldra");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(p.interfaz.avisos.empty()) << p.interfaz.avisos.front();
}

}  // namespace
}  // namespace veldra::nucleo
