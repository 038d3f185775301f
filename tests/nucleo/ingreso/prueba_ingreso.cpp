#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "nucleo/ingreso/clave.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/instalacion.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

// Una instalación con clave inicial "INICIO" y, si se dan, estos usuarios (nombre, clave).
struct Entrada : pruebas::SesionPrueba {
    explicit Entrada(const std::vector<std::pair<std::string, std::string>>& usuarios = {}) {
        guardar_instalacion(app("instalacion.ini"), {{"clave_inicial", resumir_clave("INICIO")}});
        if (usuarios.empty()) return;
        abrir(*sesion, "usuario");
        auto& t = sesion->areas.actual();
        for (const auto& [n, c] : usuarios)
            t.agregar({{t.indice("nombre"), n},
                       {t.indice("clave"), resumir_clave(c)},
                       {t.indice("negadas"), "informes"}});
        sesion->areas.cerrar_todas();
    }
};

TEST(Ingreso, TablaVaciaRecibeAlUsuarioInicialConLaClaveDeLaInstalacion) {
    Entrada e;
    EXPECT_EQ(nombres_usuarios(*e.sesion), std::vector<std::string>{"USUARIO INICIAL"});
    EXPECT_EQ(nombres_usuarios(*e.sesion),
              std::vector<std::string>{"USUARIO INICIAL"});  // uno solo
    Ingreso i(*e.sesion);
    EXPECT_EQ(i.confirmar("usuario inicial", " inicio "), Ingreso::Resultado::aceptado);
    EXPECT_EQ(e.sesion->g.c_usuario, "USUARIO INICIAL");
}

TEST(Ingreso, NombresEnOrdenAlfabetico) {
    Entrada e({{"PEDRO", "P1"}, {"ANA", "A1"}, {"LUIS", "L1"}});
    EXPECT_EQ(nombres_usuarios(*e.sesion), (std::vector<std::string>{"ANA", "LUIS", "PEDRO"}));
}

TEST(Ingreso, ConfirmarConSusTresIntentos) {
    Entrada e({{"ANA", "ABCDEFGHIJ"}, {"LUIS", "L1"}});
    Ingreso i(*e.sesion);
    using R = Ingreso::Resultado;
    EXPECT_EQ(i.confirmar("ANA", "   "), R::clave_vacia);
    EXPECT_EQ(i.intentos(), 0);                              // la clave en blanco no cuenta
    EXPECT_EQ(i.confirmar("ANA", "L1"), R::clave_invalida);  // la clave de otro
    EXPECT_EQ(i.confirmar("LUIS", "ABCDEFGHIJ"), R::clave_invalida);
    EXPECT_EQ(i.confirmar("ANA", "nada"), R::sin_intentos);
    EXPECT_TRUE(e.sesion->g.swsalida);
    EXPECT_EQ(e.interfaz.avisos,
              (std::vector<std::string>{"Aviso del Sistema|LA CLAVE NO PUEDE ESTAR EN BLANCO",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 1 de 3",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 2 de 3",
                                        "Aviso del Sistema|CLAVE INVALIDA, Intento 3 de 3"}));
    cerrar_ingreso(*e.sesion);
    EXPECT_EQ(e.sesion->g.la_etapa, 5);

    Ingreso otra(*e.sesion);
    e.sesion->g.swsalida = false;
    // En minúsculas y con más de 10 caracteres: cuentan los 10 primeros en mayúsculas.
    EXPECT_EQ(otra.confirmar(" ana ", "abcdefghijXYZ"), R::aceptado);
    EXPECT_EQ(e.sesion->g.c_usuario, "ANA");
    EXPECT_EQ(e.sesion->g.c_negadas, "informes");
    cerrar_ingreso(*e.sesion);
    EXPECT_EQ(e.sesion->g.la_etapa, 4);
}

TEST(Ingreso, EntradaAutomaticaComoElPrimeroGuardado) {
    Entrada e({{"PEDRO", "P1"}, {"ANA", "A1"}});
    EXPECT_FALSE(entrada_automatica(*e.sesion));
    std::string marcador = e.app("qqauto.qqq");
    std::ofstream(marcador) << "";
    ::chmod(marcador.c_str(), 0644);
    ::chmod(e.app("").c_str(), 0755);
    EXPECT_TRUE(entrada_automatica(*e.sesion));
    EXPECT_EQ(e.sesion->g.c_usuario, "PEDRO");  // el primero guardado, no el primero alfabético
    // Un marcador que otros pueden escribir no vale: cualquiera podría entrar sin clave.
    e.sesion->g.c_usuario.clear();
    ::chmod(marcador.c_str(), 0666);
    EXPECT_FALSE(entrada_automatica(*e.sesion));
}

// La tabla de usuarios que dejó una instalación anterior: las contraseñas en claro, en un
// campo clave de `ancho` caracteres (10 en las de antes).
std::string tabla_en_claro(Entrada& e, int ancho,
                           const std::vector<std::pair<std::string, std::string>>& usuarios) {
    abrir(*e.sesion, "usuario");
    const std::string ruta = e.sesion->areas.actual().nombre();
    e.sesion->areas.cerrar_todas();
    std::filesystem::remove(ruta);
    auto t = tablas::Tabla::crear(
        ruta,
        {{"nombre", 'C', 30}, {"clave", 'C', ancho}, {"negadas", 'C', 200}, {"limitado", 'L'}});
    for (const auto& [n, c] : usuarios)
        t->agregar({{0, n}, {1, c}, {2, "informes"}});
    return ruta;
}

std::vector<std::string> claves_guardadas(const std::string& ruta) {
    auto t = tablas::Tabla::abrir(ruta);
    std::vector<std::string> r;
    t->recorrer([&](const tablas::Registro& reg) {
        r.push_back(reg.valor(t->indice("clave")).texto());
        return true;
    });
    return r;
}

TEST(Ingreso, LaClaveEnClaroDeAntesEntraUnaVezYQuedaSuResumen) {
    for (int ancho : {10, 120}) {
        SCOPED_TRACE(ancho);
        Entrada e;
        const std::string ruta = tabla_en_claro(e, ancho, {{"PEDRO", "PEDRO1"}, {"ANA", "CLAVE1"}});
        using R = Ingreso::Resultado;
        Ingreso i(*e.sesion);
        EXPECT_EQ(i.confirmar("ANA", "PEDRO1"), R::clave_invalida);
        // Como con los resúmenes, cuentan los 10 primeros: "CLAVE1XYZ" no es "CLAVE1".
        EXPECT_EQ(i.confirmar("ANA", "clave1xyz"), R::clave_invalida);
        EXPECT_EQ(i.confirmar("ANA", "clave1"), R::aceptado);
        EXPECT_EQ(e.sesion->g.c_usuario, "ANA");
        EXPECT_EQ(e.sesion->g.c_negadas, "informes");
        e.sesion->areas.cerrar_todas();
        auto claves = claves_guardadas(ruta);
        ASSERT_EQ(claves.size(), 2u);
        EXPECT_EQ(claves[0], "PEDRO1");  // los demás, hasta que entren
        EXPECT_TRUE(es_resumen_clave(claves[1]));
        EXPECT_TRUE(verificar_clave("CLAVE1", claves[1]));
        // Con el resumen sigue entrando; la clave de antes ya no está en la tabla.
        Ingreso otra(*e.sesion);
        EXPECT_EQ(otra.confirmar("ANA", "CLAVE1"), R::aceptado);
        EXPECT_EQ(otra.confirmar("PEDRO", "pedro1"), R::aceptado);
        e.sesion->areas.cerrar_todas();
        EXPECT_EQ(claves_guardadas(ruta)[0].substr(0, 6), "pbkdf2");
        EXPECT_EQ(nombres_usuarios(*e.sesion), (std::vector<std::string>{"ANA", "PEDRO"}));
    }
}

TEST(Ingreso, SinClaveInicialLaPideDosVecesAntesDeCrearAlUsuarioInicial) {
    pruebas::SesionPrueba p;  // sin instalar: no hay clave inicial
    auto& s = *p.sesion;
    EXPECT_EQ(nombres_usuarios(s), std::vector<std::string>{"USUARIO INICIAL"});
    EXPECT_TRUE(pide_clave_inicial(s));
    EXPECT_EQ(s.areas.tabla(s.g.alias_usuario).total_registros(), 0u);  // nada sin clave

    using R = Ingreso::Resultado;
    Ingreso i(s);
    struct Caso {
        const char *clave, *repetida;
        R r;
    };
    for (const Caso& c : {Caso{" ", " ", R::clave_vacia}, Caso{"ABC", "ABD", R::claves_distintas},
                          Caso{"ABC", "", R::claves_distintas},
                          Caso{"12345678901", "12345678901", R::clave_larga}}) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(i.crear_usuario_inicial(c.clave, c.repetida), c.r);
        EXPECT_TRUE(pide_clave_inicial(s));
    }
    EXPECT_EQ(i.intentos(), 0);
    EXPECT_EQ(i.crear_usuario_inicial("nueva", " NUEVA"), R::aceptado);
    EXPECT_EQ(s.g.c_usuario, "USUARIO INICIAL");
    EXPECT_FALSE(pide_clave_inicial(s));
    EXPECT_EQ(nombres_usuarios(s), std::vector<std::string>{"USUARIO INICIAL"});
    Ingreso otra(s);
    EXPECT_EQ(otra.confirmar("USUARIO INICIAL", ""), R::clave_vacia);
    EXPECT_EQ(otra.confirmar("USUARIO INICIAL", "otra"), R::clave_invalida);
    EXPECT_EQ(otra.confirmar("USUARIO INICIAL", "nueva"), R::aceptado);
}

TEST(Ingreso, CuentaAtrasDeCincuentaSegundos) {
    CuentaAtras c;
    for (int i = 0; i < 499; ++i)
        c.tic();
    EXPECT_FALSE(c.agotada());
    EXPECT_NEAR(c.lapso(), 99.8, 1e-9);
    c.tic();
    EXPECT_TRUE(c.agotada());
    EXPECT_DOUBLE_EQ(c.lapso(), 100.0);
    c.tic();
    EXPECT_DOUBLE_EQ(c.lapso(), 100.0);
}

}  // namespace
}  // namespace veldra::nucleo
