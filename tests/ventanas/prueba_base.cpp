// La base de las ventanas: el punto único de los errores, Esc, el valor devuelto, la
// búsqueda de controles por nombre y el desvanecimiento.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "contexto_prueba.h"
#include "nucleo/comun/mensaje_error.h"
#include "ventanas/base/aplicacion.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/desvanece.h"
#include "ventanas/base/errores.h"
#include "ventanas/base/proceso.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Un botón cuyo clic lanza un error de ejecución, como una rutina que falla a medias.
struct VentanaQueFalla : Ventana {
    // The slot throws straight into Qt's event delivery. The message, routine and source line
    // given to Error are the texts the first test looks for in the box.
    VentanaQueFalla() : Ventana("falla", "Falla") {
        boton = new QPushButton("Hacer", this);
        conectar(boton, &QPushButton::clicked, this, [this] {
            ++pasos;
            throw Error(CodigoError::campo_inexistente, "No existe el campo PRECIO", "genera_xls",
                        "xsalida = precio * 2");
            ++pasos;  // nunca se llega: la acción se abandona
        });
    }
    QPushButton* boton;
    int pasos = 0;
};

}  // namespace

TEST(ManejadorErrores, LasNueveLineasYLosDosBotones) {
    pruebas::ContextoPrueba cp;
    // The order matters because cp outlives both passes: Aceptar goes first, while salidas is
    // still 0, and Cancelar then raises it to 1.
    for (bool cancelar : {false, true}) {
        VentanaQueFalla v;
        v.show();
        QString texto, titulo;
        // Must be armed before the click, which does not return until the box is closed. The
        // returned timer can be ignored because a box is sure to appear, and the timer then
        // deletes itself.
        pruebas::con_la_proxima_modal([&](QWidget* m) {
            auto* caja = qobject_cast<QMessageBox*>(m);
            ASSERT_NE(caja, nullptr);
            texto = caja->text();
            titulo = caja->windowTitle();
            caja->button(cancelar ? QMessageBox::Cancel : QMessageBox::Ok)->click();
        });
        // El clic llega por el reparto de eventos, como el del usuario.
        QTest::mouseClick(v.boton, Qt::LeftButton);
        EXPECT_EQ(v.pasos, 1);
        EXPECT_EQ(titulo, "TOME NOTA POR FAVOR");
        // The box separates its lines with '\n', while the text from mensaje_error, checked in the
        // next test, uses '\r'.
        QStringList lineas = texto.split('\n');
        ASSERT_EQ(lineas.size(), 9);
        EXPECT_EQ(lineas[0], "COMUNIQUESE CON SOPORTE AL 0212-555-0100 Y");
        EXPECT_EQ(lineas[2], "Nro. de Error: 12");
        EXPECT_EQ(lineas[3], "Mensage del Error: No existe el campo PRECIO");
        EXPECT_EQ(lineas[4], "Linea con el error: xsalida = precio * 2");
        EXPECT_EQ(lineas[6], "Error ubicado en: genera_xls");
        EXPECT_EQ(lineas[8], "Puede tomar un Capture y enviarlo al WS +58 414 555 0101");
        EXPECT_EQ(cp.g().swsalida, cancelar);
        EXPECT_EQ(cp.salidas, cancelar ? 1 : 0);
        EXPECT_TRUE(v.isVisible()) << "Aceptar vuelve a la ventana";
    }
}

TEST(ManejadorErrores, AreaEnUsoEsElAliasSeleccionado) {
    // The 7 is the line number shown in the message; the alias is not part of DatosError and comes
    // in as the last argument.
    nucleo::DatosError d{5, "m", "l", "r", 7};
    std::string m = nucleo::mensaje_error(d, "T", "W", "renglon");
    EXPECT_NE(m.find("\rArea en uso: renglon\r"), std::string::npos);
    EXPECT_NE(m.find("\rNro de Linea del error: 7\r"), std::string::npos);
}

TEST(VentanaBase, EscPulsaElBotonDeCancelarSoloSiSeVe) {
    pruebas::ContextoPrueba cp;
    Ventana v("prueba", "Prueba");
    auto* cerrar = new QPushButton("x", &v);
    int pulsado = 0;
    QObject::connect(cerrar, &QPushButton::clicked, [&] { ++pulsado; });
    v.poner_boton_cancelar(cerrar);
    v.show();
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(pulsado, 1);
    // With the button hidden, Esc neither clicks it nor closes the window.
    cerrar->hide();
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(pulsado, 1);
    EXPECT_TRUE(v.isVisible());
}

TEST(VentanaBase, AbrirEsperaYDevuelveUnValor) {
    pruebas::ContextoPrueba cp;
    Ventana v("prueba", "Prueba");
    // Queued before abrir because abrir blocks; the zero timer fires inside its event loop, and
    // devolver ends the wait with 42.
    QTimer::singleShot(0, &v, [&] { v.devolver(42); });
    EXPECT_EQ(v.abrir().toInt(), 42);
}

TEST(VentanaBase, UnControlQueFaltaEsUnErrorClaro) {
    Ventana v("prueba");
    auto* l = new QLabel(&v);
    l->setObjectName("Label1");
    // Names match without regard to case: "label1" finds "Label1".
    EXPECT_EQ(buscar_control(&v, "label1", "prueba"), l);
    try {
        buscar_control(&v, "Check1", "boton_si_no");
        FAIL();
    } catch (const Error& e) {
        // The message names the window that was searched, not the third argument "boton_si_no".
        EXPECT_STREQ(e.what(), "No existe el control \"Check1\" en prueba");
    }
}

TEST(Desvanece, NivelesYOpacidad) {
    EXPECT_TRUE(nucleo::niveles_desvanece(0).empty());
    // 26 levels from 255 down to 5 are 25 steps, 10 apiece if evenly spread. The fade stops at 5,
    // not at zero, hence the final opacity of 5/255, about 0.02.
    auto n = nucleo::niveles_desvanece(500);
    ASSERT_EQ(n.size(), 26u);
    EXPECT_EQ(n.front(), 255);
    EXPECT_EQ(n.back(), 5);
    QWidget w;
    w.show();
    EXPECT_TRUE(desvanece(&w, 0, 5.0));  // 0: opaca y sin esperar los 5 s
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    EXPECT_TRUE(desvanece(&w, 500, 0));
    EXPECT_NEAR(w.windowOpacity(), 5 / 255.0, 0.01);
}

TEST(Proceso, F3AbreLaCalculadoraDesdeCualquierVentanaYLaPropiaNoSeMuestra) {
    pruebas::ContextoPrueba cp;
    // The shortcut catches F3 whichever widget receives it, so the key on the field and the one on
    // the window both count. Shift+F3 does not, which leaves 2.
    auto* atajo = atajo_calculadora::instalar(nullptr);
    int pedidas = 0;
    QObject::connect(&cp.contexto.puertas, &Puertas::calculadora, [&] { ++pedidas; });
    Ventana v("prueba", "Prueba");
    auto* campo = new QLineEdit(&v);
    v.show();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F3);
    QTest::keyClick(&v, Qt::Key_F3);
    QTest::keyClick(campo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(pedidas, 2);
    EXPECT_TRUE(campo->text().isEmpty());
    // Removed by hand so that it does not go on catching F3 in later tests.
    delete atajo;

    ventana_proceso p;
    // show() on this window has no visible effect, so code that shows it like any other window
    // needs no special case.
    p.show();
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(p.windowTitle().isEmpty());
}

TEST(Formatos, PuntoDecimalHastaQueElCatalogoLoCambia) {
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), "1,234,567.50");
    // This changes the default QLocale of the whole process, so the point is put back below;
    // otherwise later tests would format with a comma.
    poner_formatos(",");
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), "1.234.567,50");
    poner_formatos(".");
    EXPECT_EQ(QLocale().toString(0.25, 'f', 2), "0.25");
    // Los botones estándar de Qt, en castellano.
    QMessageBox caja(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text(), "Cancelar");
}

TEST(ManejadorErrores, SinSesionElCuadroSaleIgual) {
    // Runs with no context set, since ContextoPrueba clears it on destruction. The phone comes out
    // empty, hence the two spaces between "AL" and "Y", and so does the alias.
    QString texto = pruebas::texto_del_error([] { errHandler(1, "No existe", {}, "inicio", 0); });
    EXPECT_TRUE(texto.startsWith("COMUNIQUESE CON SOPORTE AL  Y\n"));
    EXPECT_TRUE(texto.contains("\nArea en uso: \n"));
}
