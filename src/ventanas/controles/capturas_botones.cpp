// Las capturas de los botones, cada uno sobre una pequeña ventana como la que lo aloja, en
// sus estados.

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "boton_audio.h"
#include "boton_busca_cliente.h"
#include "boton_cmd_img.h"
#include "boton_comando.h"
#include "boton_continuar.h"
#include "boton_copiar.h"
#include "boton_duda.h"
#include "boton_fecha.h"
#include "boton_flechas.h"
#include "boton_guardar.h"
#include "boton_si_no.h"
#include "boton_sonido.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/capturas/puntero.h"

namespace veldra::ventanas {

namespace {

// The style sheet names the object "captura", so the white applies to the host alone; a bare
// QWidget rule would pass down to the buttons placed in it and alter their look. The returned
// pointer owns the host, and the host owns what is created with it as parent, so plain new is
// enough for the controls.
std::unique_ptr<QWidget> anfitrion(int ancho, int alto) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName("captura");
    w->resize(ancho, alto);
    w->setStyleSheet("QWidget#captura{background:#FFFFFF;}");
    return w;
}

void entra(QWidget* w) {
    entra_puntero(w, QPointF(1, 1));
}
void sale(QWidget* w) {
    sale_puntero(w);
}
// Sends the focus event straight to the control, so its handler runs before this returns, even if
// the window is not active. The application's own record of the focused widget does not change:
// only the look driven by the event does. sendEvent does not take ownership, which is why the
// event can live on the stack.
void foco(QWidget* w, bool dentro) {
    QFocusEvent e(dentro ? QEvent::FocusIn : QEvent::FocusOut);
    QApplication::sendEvent(w, &e);
}

// Muestra la ventana y le quita el foco al control, que lo toma al mostrarse por ser el
// único que lo acepta: así se ve como cuando el foco está en otro control.
void sin_foco(QWidget* ventana, QWidget* control) {
    // The order matters: showing the window queues activation and focus events, and processEvents
    // delivers them. Only then is the FocusOut sent; sent earlier, a late FocusIn would bring the
    // focus look back.
    ventana->show();
    QCoreApplication::processEvents();
    foco(control, false);
}

// Photographs the switch in four moments: at rest, part way, at the end and with focus. The label
// given to the switch is the same text as the object name of the hidden box, so both must change
// together. The box is created first, so it exists when the switch is pressed.
void capturar_si_no(Capturador& c) {
    auto h = anfitrion(220, 44);
    auto* casilla = new QCheckBox(h.get());
    casilla->setObjectName("chk_existencia");
    casilla->hide();
    auto* sw = new boton_si_no(h.get());
    poner_etiqueta(sw, "chk_existencia");
    sw->setGeometry(8, 8, 66, 28);
    auto* texto = new QLabel("Solo con existencia", h.get());
    texto->setGeometry(82, 8, 130, 28);
    sin_foco(h.get(), sw->Command1());
    c.guardar(h.get(), "boton_si_no-no");
    sw->pulsar();
    // The beats are given by hand, so the in-between picture comes after three steps of the slide
    // and needs no wait for Timer1.
    for (int i = 0; i < 3; ++i)
        sw->latido();
    c.guardar(h.get(), "boton_si_no-deslizando");
    // Runs the rest of the slide at once. The loop relies on latido stopping Timer1 when the slide
    // ends: if that stop were lost, it would never finish.
    while (sw->Timer1()->isActive())
        sw->latido();
    c.guardar(h.get(), "boton_si_no-si");
    foco(sw->Command1(), true);
    c.guardar(h.get(), "boton_si_no-borde");
}

// Stops the timer before the first picture, so the blink cannot change the face while it is being
// saved. One beat by hand then gives the other face.
void capturar_duda(Capturador& c) {
    auto h = anfitrion(48, 48);
    auto* b = new boton_duda(h.get());
    b->setGeometry(8, 8, 32, 32);
    b->Timer1()->stop();
    c.guardar(h.get(), "boton_duda-encendida");
    b->latido();
    c.guardar(h.get(), "boton_duda-apagada");
}

// The drawing and both texts are set before inicializar, so the button starts from its final
// content. The three pictures share one button, which makes their order part of the result.
void capturar_cmd_img(Capturador& c) {
    auto h = anfitrion(100, 90);
    auto* b = new boton_cmd_img(h.get());
    b->setGeometry(10, 10, 80, 70);
    b->Image1()->poner_dibujo("guarda2-45x45.bmp");
    b->Label1()->setText("Guardar");
    b->Command1()->setText("Guardar");
    b->inicializar();
    c.guardar(h.get(), "boton_cmd_img-normal");
    entra(b->Command1());
    c.guardar(h.get(), "boton_cmd_img-encima");
    // The pointer leaves before the button is disabled; otherwise the hover look could remain in
    // the last picture.
    sale(b->Command1());
    b->activar(false);
    c.guardar(h.get(), "boton_cmd_img-deshabilitado");
}

void capturar_comando(Capturador& c) {
    auto h = anfitrion(160, 52);
    auto* b = new boton_comando(h.get());
    b->setGeometry(10, 8, 140, 36);
    // This button is a child of b and not of the host: it is the designed content that must be in
    // place, with its icon and label, before inicializar runs. The pointer is later sent to
    // Command1, not to this one.
    auto* disenado = new QPushButton("Imprimir", b);
    disenado->setIcon(QIcon(imagen("boton-copiar-02.png", QSize(24, 24))));
    poner_etiqueta(disenado, "Imprime la lista");
    b->inicializar();
    c.guardar(h.get(), "boton_comando-normal");
    entra(b->Command1());
    c.guardar(h.get(), "boton_comando-encima");
}

void capturar_continuar(Capturador& c) {
    auto h = anfitrion(144, 56);
    auto* b = new boton_continuar(h.get());
    b->move(10, 8);
    c.guardar(h.get(), "boton_continuar-normal");
    entra(b->boton());
    c.guardar(h.get(), "boton_continuar-encima");
}

// Takes the focus away first, because the button would otherwise get it on show and both pictures
// would look alike. The second picture gives it back by event.
void capturar_guardar(Capturador& c) {
    auto h = anfitrion(140, 72);
    auto* b = new boton_guardar(h.get());
    b->move(10, 8);
    sin_foco(h.get(), b->Command1());
    c.guardar(h.get(), "boton_guardar-normal");
    foco(b->Command1(), true);
    c.guardar(h.get(), "boton_guardar-foco");
}

void capturar_audio(Capturador& c) {
    auto h = anfitrion(48, 48);
    auto* b = new boton_audio(h.get());
    b->setGeometry(8, 8, 32, 32);
    // Un audio que no está: la cara de detener se ve sin que nada suene.
    b->poner_audio("captura-sin-audio.mp3");
    c.guardar(h.get(), "boton_audio-reproducir");
    b->pulsar();
    c.guardar(h.get(), "boton_audio-detener");
    // The second press takes the button out of its stop state before the host, and the button with
    // it, is destroyed.
    b->pulsar();
}

// Los botones de una sola cara, junto al control al que escriben.
void capturar_cableados(Capturador& c) {
    {
        // Each block has its own scope, so one host and its children are gone before the next is
        // built.
        auto h = anfitrion(48, 48);
        (new boton_sonido(h.get()))->move(9, 9);
        c.guardar(h.get(), "boton_sonido");
    }
    {
        auto h = anfitrion(170, 46);
        auto* caja = new QLineEdit("31/12/2024", h.get());
        // The box ends at x = 8 + 110 = 118 and the button starts at 126, which leaves 8 pixels
        // between them. The blocks below place their pairs in the same way; changing the width of
        // a box means moving its button too.
        caja->setGeometry(8, 10, 110, 26);
        (new boton_fecha(h.get()))->move(126, 8);
        c.guardar(h.get(), "boton_fecha");
    }
    {
        auto h = anfitrion(300, 50);
        auto* caja = new QLineEdit("V-12345678", h.get());
        caja->setGeometry(8, 12, 140, 26);
        (new boton_busca_cliente(h.get()))->move(154, 8);
        c.guardar(h.get(), "boton_busca_cliente");
    }
    {
        auto h = anfitrion(140, 40);
        auto* caja = new QLineEdit("3", h.get());
        caja->setGeometry(8, 8, 60, 24);
        (new boton_flechas(h.get()))->move(76, 8);
        c.guardar(h.get(), "boton_flechas");
    }
    {
        auto h = anfitrion(190, 40);
        auto* caja = new QLineEdit("J-12345678-9", h.get());
        caja->setGeometry(8, 8, 140, 24);
        (new boton_copiar(h.get()))->move(156, 8);
        c.guardar(h.get(), "boton_copiar");
    }
}

}  // namespace

// Each routine builds and destroys its own hosts, so what they have in common here is the
// Capturador. A new button needs its routine called from this list to be captured.
void capturar_botones(Capturador& c) {
    capturar_si_no(c);
    capturar_duda(c);
    capturar_cmd_img(c);
    capturar_comando(c);
    capturar_continuar(c);
    capturar_guardar(c);
    capturar_audio(c);
    capturar_cableados(c);
}

}  // namespace veldra::ventanas
