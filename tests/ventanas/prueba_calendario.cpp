// El calendario: devuelve el día pulsado, la fecha vacía con Esc o "Cerrar" (también a
// través del botón de fecha, que vacía su casilla), pasa de mes y de año con sus flechas y
// pinta hoy y los domingos con sus colores.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLineEdit>

#include "contexto_prueba.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/boton_fecha.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/herramientas/calendario2.h"
#include "ventanas/herramientas/conectar_ayuda.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

struct Calendario : ::testing::Test {
    Calendario() {
        nucleo::f_colores(cp.g());
        conectar_ayuda(cp.contexto);
    }
    pruebas::ContextoPrueba cp;  // hoy es el 22 de diciembre de 2026
};

// Abre el calendario por su puerta, hace `accion` con él y devuelve lo que respondió.
QDate elegir_con(const std::function<void(calendario2*)>& accion) {
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* c = qobject_cast<calendario2*>(m);
        ASSERT_NE(c, nullptr);
        accion(c);
        // Si la acción no lo cerró, la prueba falla sin quedarse esperando.
        if (c->isVisible()) {
            ADD_FAILURE() << "el calendario siguió abierto";
            c->cerrar();
        }
    });
    QDate fecha(2000, 1, 1);
    emit contexto().puertas.calendario(&fecha);
    delete vigia.data();
    return fecha;
}

// La casilla del día `d` del mes mostrado.
QLabel* casilla_del_dia(calendario2* c, int d) {
    for (int n = 1; n <= nucleo::casillas_calendario; ++n)
        if (c->casilla(n)->text() == QString::number(d)) return c->casilla(n);
    return nullptr;
}

bool tiene_color(const QImage& img, const QColor& color) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == color) return true;
    return false;
}

TEST_F(Calendario, DevuelveElDiaPulsadoOLaFechaVacia) {
    struct Caso {
        const char* que;
        std::function<void(calendario2*)> accion;
        QDate esperada;
        const char* wfecha1;
    };
    const Caso casos[] = {
        {"un clic en el 15",
         [](calendario2* c) { QTest::mouseClick(casilla_del_dia(c, 15), Qt::LeftButton); },
         QDate(2026, 12, 15), "15.12.2026"},
        {"Esc", [](calendario2* c) { QTest::keyClick(c, Qt::Key_Escape); }, QDate(), ""},
        {"Cerrar", [](calendario2* c) { c->Command2()->click(); }, QDate(), ""},
        {"un clic en una casilla vacía no cierra; luego Esc",
         [](calendario2* c) {
             QTest::mouseClick(c->casilla(42), Qt::LeftButton);
             EXPECT_TRUE(c->isVisible());
             QTest::keyClick(c, Qt::Key_Escape);
         },
         QDate(), ""},
        {"el mes siguiente y el 3 de enero",
         [](calendario2* c) {
             QTest::mouseClick(c->flecha("c_md"), Qt::LeftButton);
             QTest::mouseClick(casilla_del_dia(c, 3), Qt::LeftButton);
         },
         QDate(2027, 1, 3), "03.01.2027"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        cp.g().wfecha1 = "sin tocar";
        EXPECT_EQ(elegir_con(c.accion), c.esperada);
        EXPECT_EQ(cp.g().wfecha1, c.wfecha1);
    }
    // Desde que se abrió, las fechas del programa van con punto.
    EXPECT_EQ(cp.base.sesion->entorno.separador_fecha, ".");
}

TEST_F(Calendario, EscDesdeElBotonDeFechaVaciaSuCasilla) {
    Ventana host("prueba");
    auto* caja = new QLineEdit("01.01.2020", &host);
    caja->setObjectName("fecha");
    auto* boton = new boton_fecha(&host);
    poner_etiqueta(boton, "fecha");
    pruebas::con_la_proxima_modal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    boton->pulsar();
    EXPECT_EQ(caja->text(), "");
}

TEST_F(Calendario, FlechasMesesAniosYDecadas) {
    calendario2 c;
    struct Paso {
        const char* flecha;  // nullptr: Command1 (hoy)
        const char* mes;
        int anio;
        int primera_semana;
    };
    const Paso pasos[] = {
        {"c_md", "Enero", 2027, 53},  // el 1 de enero de 2027 es de la semana 53 de 2026
        {"c_mi", "Diciembre", 2026, 49},   {"c_mi", "Noviembre", 2026, 44},
        {"c_ad", "Noviembre", 2027, 44},   {"c_ai", "Noviembre", 2026, 44},
        {"Image3", "Noviembre", 2036, 44}, {"Image2", "Noviembre", 2026, 44},
        {nullptr, "Diciembre", 2026, 49},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.flecha ? p.flecha : "Command1");
        if (p.flecha)
            QTest::mouseClick(c.flecha(p.flecha), Qt::LeftButton);
        else
            c.Command1()->click();
        EXPECT_EQ(c.s_mes()->text(), p.mes);
        EXPECT_EQ(c.s_anio()->text(), QString::number(p.anio));
        EXPECT_EQ(c.semana(1)->text(), QString::number(p.primera_semana));
    }
}

TEST_F(Calendario, HoyEnVerdeYLosDomingosEnRojo) {
    calendario2 c;
    c.show();
    const QImage hoy = casilla_del_dia(&c, 22)->grab().toImage();
    EXPECT_EQ(hoy.pixelColor(2, 2), calendario2::fondo_dia_inicial());
    const QImage domingo = casilla_del_dia(&c, 27)->grab().toImage();  // domingo 27
    EXPECT_TRUE(tiene_color(domingo, calendario2::color_domingo()));
    EXPECT_EQ(domingo.pixelColor(2, 2), calendario2::fondo_numero());
    const QImage lunes = casilla_del_dia(&c, 28)->grab().toImage();
    EXPECT_FALSE(tiene_color(lunes, calendario2::color_domingo()));

    // Bajo el puntero, los colores activos; al salir, los de antes (hoy sigue verde).
    QLabel* dia = casilla_del_dia(&c, 22);
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(dia, &entra);
    EXPECT_EQ(dia->grab().toImage().pixelColor(2, 2), calendario2::fondo_numero_activo());
    QEvent sale(QEvent::Leave);
    QCoreApplication::sendEvent(dia, &sale);
    EXPECT_EQ(dia->grab().toImage().pixelColor(2, 2), calendario2::fondo_dia_inicial());

    // En otro mes, ninguna casilla lleva el verde de hoy.
    QTest::mouseClick(c.flecha("c_md"), Qt::LeftButton);
    for (int n = 1; n <= nucleo::casillas_calendario; ++n)
        EXPECT_NE(c.casilla(n)->grab().toImage().pixelColor(2, 2),
                  calendario2::fondo_dia_inicial());
}

}  // namespace
