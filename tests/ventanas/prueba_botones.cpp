// El interruptor sí/no con su deslizamiento y la bombilla de ayuda con su parpadeo y su
// cadena. Los demás botones, en prueba_botones_cableados.cpp.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QUrl>
#include <functional>

#include "contexto_prueba.h"
#include "tablas/tabla.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/puntero.h"
#include "ventanas/controles/boton_audio.h"
#include "ventanas/controles/boton_busca_cliente.h"
#include "ventanas/controles/boton_cmd_img.h"
#include "ventanas/controles/boton_comando.h"
#include "ventanas/controles/boton_continuar.h"
#include "ventanas/controles/boton_copiar.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/boton_fecha.h"
#include "ventanas/controles/boton_flechas.h"
#include "ventanas/controles/boton_guardar.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/boton_sonido.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Cierra cada ventana modal que se abra encima de `base` mientras viva.
struct CierraModales {
    // Unlike con_la_proxima_modal, this timer keeps running and closes one window after another
    // until the object dies. It fires inside the modal window's own event loop, which is what lets
    // the blocked call return. `base` is skipped because it may be modal itself.
    explicit CierraModales(QWidget* base) {
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [this, base] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == base || !m->isVisible()) return;
            ++cerradas;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        t.start();
    }
    QTimer t;
    int cerradas = 0;
};

// Una ventana con la casilla oculta de un interruptor.
struct VentanaSiNo {
    // The switch is tied to its checkbox by name: the label holds the checkbox's object name. Both
    // are in place before the window is shown, so the switch starts out with the checkbox's value.
    explicit VentanaSiNo(bool valor) : v("opciones") {
        v.resize(200, 80);
        casilla = new QCheckBox(&v);
        casilla->setObjectName("chk_existencia");
        casilla->setChecked(valor);
        casilla->hide();
        sw = new boton_si_no(&v);
        poner_etiqueta(sw, "chk_existencia");
        sw->setGeometry(10, 10, 100, 30);
        v.show();
    }
    // Corre el deslizamiento hasta el final y devuelve el borde izquierdo de la perilla
    // que se movía en cada latido.
    std::vector<int> deslizar() {
        // Chosen before the first beat, because the last one swaps which knob is visible.
        QWidget* perilla = sw->elno()->isHidden() ? sw->elsi() : sw->elno();
        std::vector<int> pos;
        // Beats are called by hand instead of waiting for the timer, and the limit of 200 keeps a
        // slide that does not finish from hanging the test. The last position is read after the
        // final refresh has put the knob back at its start, so the arrival point is the one before
        // it.
        for (int n = 0; n < 200 && sw->Timer1()->isActive(); ++n) {
            sw->latido();
            pos.push_back(perilla->x());
        }
        return pos;
    }
    Ventana v;
    QCheckBox* casilla;
    boton_si_no* sw;
};

}  // namespace

TEST(InterruptorSiNo, ElClicNiegaYaLaPerillaViejaSeDeslizaYLuegoCambia) {
    pruebas::ContextoPrueba cp;
    for (bool inicial : {false, true}) {
        VentanaSiNo f(inicial);
        QWidget* vieja = inicial ? f.sw->elsi() : f.sw->elno();
        QWidget* nueva = inicial ? f.sw->elno() : f.sw->elsi();
        // The hidden knob already rests at the opposite end, so its position is the slide's
        // destination. Both are noted before the click because the old knob moves.
        const int desde = vieja->x(), hasta = nueva->x();
        EXPECT_FALSE(vieja->isHidden());
        EXPECT_TRUE(nueva->isHidden());
        EXPECT_EQ(f.sw->fondo_verde(), inicial);

        QTest::mouseClick(f.sw->Command1(), Qt::LeftButton);
        EXPECT_EQ(f.casilla->isChecked(), !inicial) << "la casilla cambia con el clic";
        EXPECT_TRUE(f.sw->Timer1()->isActive());
        EXPECT_EQ(f.sw->Timer1()->interval(), 10);
        EXPECT_FALSE(vieja->isHidden()) << "se sigue viendo la perilla del valor viejo";
        EXPECT_EQ(f.sw->fondo_verde(), inicial);

        std::vector<int> pos = f.deslizar();
        // Four positions guarantee at least one comparison in the loop below, which skips the last
        // entry because there the knob has jumped back. Starting from false the positions must
        // grow; starting from true they must shrink.
        ASSERT_GE(pos.size(), 4u);
        EXPECT_FALSE(f.sw->Timer1()->isActive());
        // Se mueve siempre hacia el otro extremo y llega justo a él.
        for (size_t i = 1; i + 1 < pos.size(); ++i)
            EXPECT_EQ(pos[i] > pos[i - 1], !inicial) << i;
        // The second to last entry is where the slide ends; the last one is the knob back at
        // `desde`.
        EXPECT_EQ(pos[pos.size() - 2], hasta);
        // Al final: la pista y la perilla del valor nuevo, las perillas en sus extremos.
        EXPECT_TRUE(vieja->isHidden());
        EXPECT_FALSE(nueva->isHidden());
        EXPECT_EQ(f.sw->fondo_verde(), !inicial);
        // The old knob returns to its own end while hidden, ready for the next slide.
        EXPECT_EQ(vieja->x(), desde);
        EXPECT_EQ(nueva->x(), hasta);
    }
}

TEST(InterruptorSiNo, UnSegundoClicADeslizamientoEmpezadoMandaLaCasilla) {
    pruebas::ContextoPrueba cp;
    VentanaSiNo f(false);
    QTest::mouseClick(f.sw->Command1(), Qt::LeftButton);
    f.sw->latido();
    f.sw->latido();
    const int a_medias = f.sw->elno()->x();
    // The checkbox goes from false to true and back to false, but the slide is neither restarted
    // nor reversed: it finishes towards the right, and only the final refresh consults the
    // checkbox.
    QTest::mouseClick(f.sw->Command1(), Qt::LeftButton);
    EXPECT_FALSE(f.casilla->isChecked());
    EXPECT_TRUE(f.sw->Timer1()->isActive());
    EXPECT_EQ(f.sw->elno()->x(), a_medias) << "la perilla sigue donde iba";
    f.deslizar();
    // La perilla de falso llegó a la derecha, pero el refresco final muestra la casilla.
    EXPECT_FALSE(f.sw->elno()->isHidden());
    EXPECT_TRUE(f.sw->elsi()->isHidden());
    EXPECT_FALSE(f.sw->fondo_verde());
    // 2 is the resting place of the false knob at the left end.
    EXPECT_EQ(f.sw->elno()->x(), 2);
}

TEST(InterruptorSiNo, LaSYEnterPulsanYElBordeSigueAlFoco) {
    pruebas::ContextoPrueba cp;
    VentanaSiNo f(false);
    QPushButton* b = f.sw->Command1();
    // Each key comes with whether it should press. From false, S gives true, Return false and
    // Enter true; N changes nothing, so the checkbox ends up true, as asserted after the loop.
    const std::pair<Qt::Key, bool> teclas[] = {
        {Qt::Key_S, true}, {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_N, false}};
    for (auto [tecla, pulsa] : teclas) {
        const bool antes = f.casilla->isChecked();
        QTest::keyClick(b, tecla);
        EXPECT_EQ(f.casilla->isChecked(), pulsa ? !antes : antes) << tecla;
        // Finishes the slide before the next key. After N the timer is stopped, so this returns at
        // once with no positions.
        f.deslizar();
    }
    ASSERT_TRUE(f.casilla->isChecked());
    QTest::keyClick(b, 's');  // la minúscula también
    EXPECT_FALSE(f.casilla->isChecked());
    f.deslizar();

    for (const char* comentario : {"borde", ""}) {
        poner_comentario(f.sw, comentario);
        // The focus events are sent straight to the button, so the result does not depend on which
        // window really has the focus. The border appears only when the switch's comment is not
        // empty.
        QFocusEvent dentro(QEvent::FocusIn), fuera(QEvent::FocusOut);
        QApplication::sendEvent(b, &dentro);
        EXPECT_EQ(!f.sw->Shape1()->isHidden(), *comentario != 0) << comentario;
        QApplication::sendEvent(b, &fuera);
        EXPECT_TRUE(f.sw->Shape1()->isHidden());
    }
}

TEST(InterruptorSiNo, ReflejaLaCasillaCuandoLaVentanaSeRefresca) {
    pruebas::ContextoPrueba cp;
    VentanaSiNo f(false);
    // Changing the checkbox from code does not notify the switch; it reads the value again when
    // the window's refrescar reaches it.
    f.casilla->setChecked(true);
    EXPECT_FALSE(f.sw->fondo_verde()) << "solo cambia al refrescar";
    f.v.refrescar();
    EXPECT_TRUE(f.sw->fondo_verde());
    EXPECT_FALSE(f.sw->elsi()->isHidden());
    EXPECT_TRUE(f.sw->elno()->isHidden());
}

TEST(BombillaDuda, ConMensajeYSinTamanoLaCadenaYElResultadoEnLaVentana) {
    pruebas::ContextoPrueba cp;
    Ventana v("seguridad");
    auto* b = new boton_duda(&v);
    EXPECT_EQ(b->cadena(),
              "<MENSAJE Escribe el mensaje pertinente><TITULO Información><TAMA_LETRA 16>");
    b->poner_mensaje("La clave inicial es la de la instalación.");
    // A size of 0 leaves the TAMA_LETRA tag out of the string instead of writing a zero.
    b->poner_tama_letra(0);
    b->poner_audio("clave.mp3");
    // The status tip supplies a second audio, and it comes before the one set with poner_audio
    // although it is assigned later. The label replaces the default title.
    b->setStatusTip("bienvenida.mp3");
    b->poner_izquierda(true);
    poner_etiqueta(b, "Primer ingreso");
    EXPECT_EQ(b->cadena(),
              "<MENSAJE La clave inicial es la de la instalación.><TITULO Primer ingreso>"
              "<AUDIO bienvenida.mp3><AUDIO clave.mp3><IZQUIERDA>");
    v.show();
    // Has to exist before the click, since the help opens as a modal window and the click would
    // otherwise not return.
    CierraModales cierra(&v);
    QTest::mouseClick(b->duda(), Qt::LeftButton);
    EXPECT_EQ(v.property("mensaje"), QVariant(true));

    // Una ventana que cambia la acción del clic (el menú principal abre su diagrama).
    int diagramas = 0;
    // An invalid QVariant removes the dynamic property. If it is still missing after the next
    // click, the action given to al_pulsar ran in place of the usual one, not in addition to it.
    v.setProperty("mensaje", QVariant());
    b->al_pulsar([&] { ++diagramas; });
    QTest::mouseClick(b->duda(), Qt::LeftButton);
    EXPECT_EQ(diagramas, 1);
    EXPECT_FALSE(v.property("mensaje").isValid());
}

TEST(BombillaDuda, ParpadeaMasDeprisaBajoElPuntero) {
    pruebas::ContextoPrueba cp;
    // The host is not shown, so isVisible would be false for its children; isHidden still tells
    // which of the two images has been hidden explicitly.
    QWidget host;
    auto* b = new boton_duda(&host);
    EXPECT_TRUE(b->Timer1()->isActive());
    EXPECT_EQ(b->Timer1()->interval(), 2000);
    EXPECT_TRUE(b->duda2()->isHidden());
    b->latido();
    EXPECT_FALSE(b->duda2()->isHidden());
    EXPECT_TRUE(b->duda1()->isHidden());

    // On entry the interval drops to 50 ms so the first change comes almost at once. From then on
    // each beat sets the next wait by the image it shows: 600 ms for duda1, 200 ms for duda2.
    entra_puntero(b->duda());
    EXPECT_TRUE(b->enelboton());
    EXPECT_EQ(b->Timer1()->interval(), 50);
    b->latido();  // duda2 estaba a la vista
    EXPECT_EQ(b->Timer1()->interval(), 600);
    EXPECT_FALSE(b->duda1()->isHidden());
    b->latido();
    EXPECT_EQ(b->Timer1()->interval(), 200);
    EXPECT_FALSE(b->duda2()->isHidden());

    // Leaving resets the cycle whatever its phase: duda2 was showing here, yet duda1 returns at
    // once with the slow interval.
    sale_puntero(b->duda());
    EXPECT_FALSE(b->enelboton());
    EXPECT_EQ(b->Timer1()->interval(), 2000);
    EXPECT_TRUE(b->Timer1()->isActive());
    EXPECT_FALSE(b->duda1()->isHidden());
    EXPECT_TRUE(b->duda2()->isHidden());
}
