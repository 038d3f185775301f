// La barra de porcentaje (texto, ancho lleno, la bola que corre mientras llegan valores)
// y la barra de tiempo que se vacía.

#include <gtest/gtest.h>

#include "nucleo/controles/barra_progreso.h"

using namespace veldra::nucleo;

TEST(BarraProgreso, ValorRecortadoTextoYAncho) {
    struct Caso {
        double v;
        const char* texto;
        int ancho;
    };
    // Barra de 204 × 24: la parte llena mide como mucho 200.
    for (const Caso& c :
         {Caso{-5, "0.00%", 0}, Caso{0, "0.00%", 0}, Caso{45.5, "45.50%", 91},
          Caso{33.333, "33.33%", 66}, Caso{100, "100.00%", 200}, Caso{250, "100.00%", 200}}) {
        BarraProgreso b(204, 24);
        b.valor(c.v, 100);
        EXPECT_EQ(b.texto(), c.texto) << c.v;
        EXPECT_EQ(b.ancho_lleno(), c.ancho) << c.v;
        EXPECT_EQ(b.bola_visible(), c.v < 100) << c.v;
    }
}

TEST(BarraProgreso, LaBolaEsperaFueraDeLaVista) {
    BarraProgreso b(204, 24);
    EXPECT_EQ(b.texto(), "");
    EXPECT_EQ(b.ancho_lleno(), 0);
    EXPECT_EQ(b.alto_lleno(), 20);
    EXPECT_EQ(b.bola_ancho(), 40);
    EXPECT_EQ(b.bola_x(), -40);
    EXPECT_EQ(b.tinicio(), 0);
}

TEST(BarraProgreso, LaBolaAvanzaOchoVecesPorSegundoComoMucho) {
    BarraProgreso b(204, 24);  // bola de 40
    struct Paso {
        double v, t;
        double tinicio;
        int x;
    };
    for (const Paso& p : {
             Paso{10, 50.0, 0, -40},      // 20 de ancho: la bola no cabe, su reloj no corre
             Paso{30, 50.1, 50.1, -40},   // 60 > 40: arranca el reloj, aún no se mueve
             Paso{31, 50.2, 50.1, -40},   // un décimo de segundo: no basta
             Paso{32, 50.3, 50.3, -34},   // más de un octavo: un décimo del ancho (6)
             Paso{50, 50.35, 50.3, -34},  // demasiado pronto otra vez
             Paso{50, 50.5, 50.5, -24},   // el mismo valor también la mueve
         }) {
        b.valor(p.v, p.t);
        EXPECT_DOUBLE_EQ(b.tinicio(), p.tinicio) << p.v << " @ " << p.t;
        EXPECT_EQ(b.bola_x(), p.x) << p.v << " @ " << p.t;
    }
    EXPECT_DOUBLE_EQ(b.tfinal(), 50.5);
}

TEST(BarraProgreso, PasadoElAnchoLaBolaVuelveAlComienzo) {
    BarraProgreso b(204, 24);
    b.valor(20.5, 10);  // 41 > 40: el reloj arranca
    double t = 10;
    int vueltas = 0, anterior = b.bola_x();
    for (int i = 0; i < 40; ++i) {
        b.valor(20.5, t += 0.2);
        if (b.bola_x() < anterior) {
            ++vueltas;
            EXPECT_EQ(b.bola_x(), -40 + 4) << "vuelve un ancho antes y da su paso";
            EXPECT_GT(anterior, b.ancho_lleno());
        }
        anterior = b.bola_x();
    }
    EXPECT_GE(vueltas, 1);
}

TEST(BarraProgreso, CeroReiniciaElRelojYCienEscondeLaBolaParaSiempre) {
    BarraProgreso b(204, 24);
    b.valor(50, 10);
    EXPECT_NE(b.tinicio(), 0);
    b.valor(0, 11);
    EXPECT_EQ(b.tinicio(), 0);
    EXPECT_EQ(b.ancho_lleno(), 0);
    b.valor(100, 12);
    EXPECT_FALSE(b.bola_visible());
    b.valor(0, 13);
    b.valor(50, 14);
    EXPECT_FALSE(b.bola_visible()) << "nada la vuelve a mostrar";
}

TEST(BarraProgreso, LaBolaSigueTrasLaMedianoche) {
    BarraProgreso b(204, 24);
    b.valor(50, 86399.95);
    b.valor(50, 0.2);
    EXPECT_EQ(b.bola_x(), -40 + 10);
    EXPECT_DOUBLE_EQ(b.tinicio(), 0.2);
}

TEST(BarraTiempo, LlenaEnCeroVaciaEnCien) {
    struct Caso {
        int ancho;
        double e;
        int esperado;
    };
    for (const Caso& c : {Caso{300, 0, 300}, Caso{300, 100, 0}, Caso{300, 50, 150},
                          Caso{300, 0.2, 299}, Caso{301, 50, 150}, Caso{300, 99.9, 0}})
        EXPECT_EQ(ancho_restante(c.ancho, c.e), c.esperado) << c.ancho << " " << c.e;
}
