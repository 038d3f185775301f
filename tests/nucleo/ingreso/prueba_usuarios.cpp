/*
 * Checks how users are added, given a new key and deleted, against a real "usuario" table. A
 * fixture fills that table with key summaries and closes it, then a Usuarios object acts on the
 * same session. Its answers are texts: an empty one means done, any other is the reason for
 * refusing. Most results are then confirmed from outside, by trying to log in through Ingreso or
 * by reading the list of names again.
 */
#include <gtest/gtest.h>

#include "nucleo/ingreso/clave.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/ingreso/usuarios.h"
#include "nucleo/sesion/abridor.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

// Una tabla de usuarios con estos (nombre, clave) y ANA dentro del programa.
struct ConUsuarios : pruebas::SesionPrueba {
    explicit ConUsuarios(const std::vector<std::pair<std::string, std::string>>& usuarios) {
        abrir(*sesion, "usuario");
        auto& t = sesion->areas.actual();
        for (const auto& [n, c] : usuarios)
            t.agregar({{t.indice("nombre"), n}, {t.indice("clave"), resumir_clave(c)}});
        sesion->areas.cerrar_todas();
        // Set by hand because no login takes place here; the deletion test relies on it, since ANA
        // is refused as the user who is inside.
        sesion->g.c_usuario = "ANA";
    }
    // Lo que diría la entrada con este nombre y esta clave (en una sesión aparte de intentos).
    bool entra(const std::string& nombre, const std::string& clave) {
        Ingreso i(*sesion);
        // Saved and put back around the attempt, so that asking whether LUIS can enter leaves ANA
        // as the current user for the checks that follow.
        const std::string antes = sesion->g.c_usuario;
        bool si = i.confirmar(nombre, clave) == Ingreso::Resultado::aceptado;
        sesion->g.c_usuario = antes;
        return si;
    }
    std::vector<std::string> claves_guardadas() {
        std::vector<std::string> v;
        abrir(*sesion, "usuario");
        auto& t = sesion->areas.actual();
        t.recorrer([&](const tablas::Registro& r) {
            v.push_back(r.valor(t.indice("clave")).texto());
            return true;
        });
        return v;
    }
};

TEST(Usuarios, AgregarRechazaLoQueNoValeSinTocarLaTabla) {
    ConUsuarios p({{"ANA", "A1"}, {"LUIS", "L1"}});
    Usuarios u(*p.sesion);
    struct Caso {
        std::string nombre, clave, repetida, motivo;
    };
    // Each row breaks one rule and keeps the rest valid, so the reason returned can only come from
    // that rule: 31 letters against a limit of 30, 11 against 10. " luis " collides with LUIS
    // because the name is trimmed and put in capitals before it is looked up.
    const Caso casos[] = {
        {"   ", "X", "X", "EL NOMBRE NO PUEDE ESTAR EN BLANCO"},
        {std::string(31, 'N'), "X", "X", "EL NOMBRE NO PUEDE PASAR DE 30 CARACTERES"},
        {" luis ", "X", "X", "YA EXISTE UN USUARIO LLAMADO LUIS"},
        {"PEDRO", "  ", "  ", "LA CLAVE NO PUEDE ESTAR EN BLANCO"},
        {"PEDRO", "ABCDEFGHIJK", "ABCDEFGHIJK", "LA CLAVE NO PUEDE PASAR DE 10 CARACTERES"},
        {"PEDRO", "P1", "P2", "LAS DOS CLAVES NO SON IGUALES, escríbala otra vez"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(u.agregar(c.nombre, c.clave, c.repetida), c.motivo) << c.nombre;
    EXPECT_EQ(u.nombres(), (std::vector<std::string>{"ANA", "LUIS"}));
}

TEST(Usuarios, ElNuevoEntraConSuClaveGuardadaSoloPorSuResumen) {
    ConUsuarios p({{"ANA", "A1"}, {"LUIS", "L1"}});
    {
        Usuarios u(*p.sesion);
        // Nombre con acento y en minúsculas: se guarda como lo compara la entrada.
        EXPECT_EQ(u.agregar(" josé pérez ", "secreta", "SECRETA "), "");
        // JOSÉ was added last yet comes between ANA and LUIS, so the list is in order of name and
        // not of insertion.
        EXPECT_EQ(u.nombres(), (std::vector<std::string>{"ANA", "JOSÉ PÉREZ", "LUIS"}));
    }
    for (const std::string& c : p.claves_guardadas()) {
        EXPECT_TRUE(es_resumen_clave(c));
        // Searched in capitals because "secreta" and "SECRETA " were accepted as the same key, so
        // that is the form a clear copy would have.
        EXPECT_EQ(c.find("SECRETA"), std::string::npos);
    }
    EXPECT_TRUE(p.entra("JOSÉ PÉREZ", "secreta"));
    EXPECT_FALSE(p.entra("JOSÉ PÉREZ", "A1"));
}

TEST(Usuarios, CambiarLaClavePideLaActual) {
    ConUsuarios p({{"ANA", "A1"}, {"LUIS", "L1"}});
    Usuarios u(*p.sesion);
    // A1 is the key of ANA, the user inside: being logged in does not let her own key stand for
    // that of LUIS.
    EXPECT_EQ(u.cambiar_clave("LUIS", "A1", "NUEVA", "NUEVA"), "LA CLAVE ACTUAL NO ES CORRECTA");
    EXPECT_EQ(u.cambiar_clave("LUIS", "", "NUEVA", "NUEVA"), "LA CLAVE ACTUAL NO ES CORRECTA");
    // Here "l1" passes as the current key L1, so the refusal moves on to the two new keys that
    // differ.
    EXPECT_EQ(u.cambiar_clave("LUIS", "l1", "NUEVA", "OTRA"),
              "LAS DOS CLAVES NO SON IGUALES, escríbala otra vez");
    EXPECT_EQ(u.cambiar_clave("NADIE", "L1", "NUEVA", "NUEVA"), "NO EXISTE EL USUARIO NADIE");
    EXPECT_TRUE(p.entra("LUIS", "L1"));  // nada de lo rechazado la cambió
    EXPECT_EQ(u.cambiar_clave("luis", "l1", "nueva", "nueva"), "");
    EXPECT_TRUE(p.entra("LUIS", "NUEVA"));
    EXPECT_FALSE(p.entra("LUIS", "L1"));
    EXPECT_TRUE(p.entra("ANA", "A1"));  // la de los demás sigue igual
}

TEST(Usuarios, EliminarNuncaAlUltimoNiAlQueEntro) {
    ConUsuarios p({{"ANA", "A1"}, {"LUIS", "L1"}});
    Usuarios u(*p.sesion);
    // Two users remain at this point, so the refusal is due to ANA being inside and not to her
    // being the last.
    EXPECT_EQ(u.eliminar("ana"), "NO SE PUEDE ELIMINAR EL USUARIO QUE ESTÁ EN EL SISTEMA");
    EXPECT_EQ(u.eliminar("NADIE"), "NO EXISTE EL USUARIO NADIE");
    EXPECT_EQ(u.eliminar("LUIS"), "");
    EXPECT_EQ(u.nombres(), std::vector<std::string>{"ANA"});
    EXPECT_FALSE(p.entra("LUIS", "L1"));
    // Con otro dentro (la entrada automática, por ejemplo), ANA sigue siendo la última.
    p.sesion->g.c_usuario = "OTRO";
    // The same reason is available without trying the deletion, and both calls must agree.
    EXPECT_EQ(u.motivo_para_no_eliminar("ANA"), "NO SE PUEDE ELIMINAR EL ÚLTIMO USUARIO");
    EXPECT_EQ(u.eliminar("ANA"), "NO SE PUEDE ELIMINAR EL ÚLTIMO USUARIO");
    EXPECT_EQ(u.nombres(), std::vector<std::string>{"ANA"});
}

TEST(Usuarios, UnaTablaAntiguaSinSitioParaElResumenNoRecibeUnResumenCortado) {
    pruebas::SesionPrueba p;
    // La estructura de una instalación anterior: la clave en claro, de 10 caracteres.
    tablas::Tabla::crear(p.app("usuario.dbf"),
                         {{"nombre", 'C', 30}, {"clave", 'C', 10}, {"negadas", 'C', 200}})
        ->agregar({{0, "ANA"}, {1, "A1"}});
    Usuarios u(*p.sesion);
    const std::string motivo =
        "La tabla de usuarios es de una versión anterior. Salga y vuelva a entrar al sistema "
        "para ponerla al día.";
    EXPECT_EQ(u.agregar("LUIS", "L1", "L1"), motivo);
    // The current key is right and the new ones match, so only the narrow column of 10 is left to
    // cause the refusal.
    EXPECT_EQ(u.cambiar_clave("ANA", "A1", "B2", "B2"), motivo);
    EXPECT_EQ(u.nombres(), std::vector<std::string>{"ANA"});
}

}  // namespace
}  // namespace veldra::nucleo
