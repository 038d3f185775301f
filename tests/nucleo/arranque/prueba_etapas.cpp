// La máquina de etapas del arranque: qué pide cada tic del activador, qué cambia el
// marcador de entrada automática, cómo acaba la entrada (sin usuario nunca hay menú), las
// barras de la presentación y el saludo de una instalación nueva.

#include <gtest/gtest.h>

#include <fstream>

#include "nucleo/arranque/etapas.h"
#include "nucleo/comun/ayudantes.h"
#include "nucleo/ingreso/ingreso.h"
#include "sesion_prueba.h"

using namespace veldra;
using namespace veldra::nucleo;

TEST(Activador, CadaEtapaPideSuPasoYSoloLaUnoMiraElMarcador) {
    struct Caso {
        int etapa;
        bool marcador;
        PasoActivador paso;
        bool automatico;
    };
    const Caso casos[] = {
        {etapa::carga, false, PasoActivador::abrir_carga, false},
        {etapa::carga, true, PasoActivador::abrir_carga, true},
        {etapa::ingreso, true, PasoActivador::abrir_seguridad, false},
        {etapa::menu, true, PasoActivador::cerrar, false},
        {etapa::salida, false, PasoActivador::cerrar, false},
        {9, false, PasoActivador::cerrar, false},
        {etapa::trabajando, true, PasoActivador::nada, false},
        {3, true, PasoActivador::nada, false},
        {-1, true, PasoActivador::nada, false},
    };
    for (const auto& c : casos) {
        pruebas::SesionPrueba p;
        if (c.marcador) std::ofstream(p.app(archivo_entrada_automatica)) << "";
        Activador a(*p.sesion);
        p.sesion->g.la_etapa = c.etapa;
        EXPECT_EQ(a.tic(), c.paso) << c.etapa;
        EXPECT_EQ(a.c_automatico(), c.automatico) << c.etapa << " " << c.marcador;
        EXPECT_EQ(p.sesion->g.la_etapa, c.etapa);  // el tic no mueve la etapa
    }
}

TEST(Activador, UnaCarpetaLlamadaComoElMarcadorNoEsElMarcador) {
    pruebas::SesionPrueba p;
    std::filesystem::create_directories(p.app(archivo_entrada_automatica));
    Activador a(*p.sesion);
    p.sesion->g.la_etapa = etapa::carga;
    a.tic();
    EXPECT_FALSE(a.c_automatico());
}

TEST(Activador, ElMarcadorQueSeQuitaAntesDelTicDejaDeContar) {
    pruebas::SesionPrueba p;
    std::ofstream(p.app(archivo_entrada_automatica)) << "";
    Activador a(*p.sesion);
    p.sesion->g.la_etapa = etapa::carga;
    a.tic();
    EXPECT_TRUE(a.c_automatico());
    std::filesystem::remove(p.app(archivo_entrada_automatica));
    a.tic();
    EXPECT_FALSE(a.c_automatico());
}

TEST(Activador, SoloUnUsuarioQueEntroLlevaAlMenu) {
    struct Caso {
        bool entro;
        int etapa_que_deja_la_entrada;  // lo que la ventana de entrada dejó puesto
        bool swsalida_antes;
        FinArranque fin;
    };
    const Caso casos[] = {
        {true, etapa::menu, false, FinArranque::menu},
        {true, etapa::trabajando, false, FinArranque::menu},
        {false, etapa::salida, true, FinArranque::salida},
        // Una entrada que se cerró sin usuario pero dejó la etapa 4: no hay menú.
        {false, etapa::menu, false, FinArranque::salida},
        // El manejador de errores pidió salir mientras entraba: no hay menú.
        {true, etapa::menu, true, FinArranque::salida},
    };
    for (const auto& c : casos) {
        pruebas::SesionPrueba p;
        Activador a(*p.sesion);
        auto& g = p.sesion->g;
        g.la_etapa = c.etapa_que_deja_la_entrada;
        a.tras_ingreso(c.entro);
        g.swsalida = g.swsalida || c.swsalida_antes;
        EXPECT_EQ(g.la_etapa, c.entro ? etapa::menu : etapa::salida);
        EXPECT_EQ(a.tic(), PasoActivador::cerrar);
        EXPECT_EQ(a.al_cerrar(), c.fin) << c.entro << " " << c.swsalida_antes;
        EXPECT_EQ(g.swsalida, c.fin == FinArranque::salida);
    }
}

TEST(Activador, CerrarAntesDeLaEtapaCuatroEsSalir) {
    for (int e : {etapa::trabajando, etapa::carga, etapa::ingreso, etapa::salida}) {
        pruebas::SesionPrueba p;
        p.sesion->g.la_etapa = e;
        EXPECT_EQ(Activador(*p.sesion).al_cerrar(), FinArranque::salida) << e;
        EXPECT_TRUE(p.sesion->g.swsalida);
    }
}

TEST(BarrasPresentacion, AvanzanDeCuarentaHastaElTopeYSeParan) {
    // Escalonadas como en la presentación: la primera llega antes que las demás.
    Barras b;
    for (int i = 0; i < 10; ++i)
        b.izquierda.push_back(360 - 40 * i);
    int tics = 0;
    while (b.tic())
        ++tics;
    EXPECT_EQ(tics, 10);  // la última sale de 0 y llega en 10 tics
    for (int x : b.izquierda)
        EXPECT_EQ(x, 400);
    EXPECT_EQ(b.letoca, 11);
    EXPECT_FALSE(b.tic());  // parada, sigue parada
}

TEST(BarrasPresentacion, LaQueEmpiezaEnElTopeOMasAllaNoSeMueve) {
    Barras b;
    b.izquierda = {400, 450, 390};
    EXPECT_TRUE(b.tic());
    EXPECT_EQ(b.izquierda, (std::vector<int>{400, 450, 430}));
    EXPECT_FALSE(b.tic());
    EXPECT_EQ(b.izquierda, (std::vector<int>{400, 450, 430}));
}

TEST(BarrasPresentacion, LasDeDebajoDeLetocaQuedanDondeEstan) {
    Barras b;
    b.izquierda = {0, 0};
    b.letoca = 2;
    EXPECT_TRUE(b.tic());
    EXPECT_EQ(b.izquierda, (std::vector<int>{0, 40}));
}

TEST(Bienvenida, UnaInstalacionNuevaSaluda) {
    pruebas::SesionPrueba p;  // carpeta de la aplicación vacía, copias de origen instaladas
    EXPECT_EQ(f_ddd(*p.sesion, "Bienvenida"), "¡Bienvenido!");
    EXPECT_TRUE(std::filesystem::exists(p.app("xidioma.txt")));
}

TEST(Bienvenida, UnDiccionarioPropioNoSeCambiaPorElDeOrigen) {
    pruebas::SesionPrueba p;
    std::ofstream(p.app("xidioma.txt")) << "<Bienvenida>Buenos días</Bienvenida>";
    EXPECT_EQ(f_ddd(*p.sesion, "Bienvenida"), "Buenos días");
}
