/*
 * Builds small host windows, puts one state control in each, drives it to a chosen state and saves
 * the host under a name through the Capturador. capturar_estado runs four groups in turn, and each
 * host takes the controls parented to it when it goes out of scope. The clock in contexto() is
 * shared with the controls: barras replaces it through RelojPrestado and the previous one returns
 * when that object dies.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "backtime.h"
#include "barra.h"
#include "borrar_dato.h"
#include "buscar_dato.h"
#include "disposicion.h"
#include "en_proceso.h"
#include "fechahora.h"
#include "fondo.h"
#include "progreso.h"
#include "solohora.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/capturas/puntero.h"
#include "version.h"

namespace veldra::ventanas {

namespace {

// Un anfitrión pequeño, del gris de las ventanas, para que cada control se vea como en uso.
std::unique_ptr<QWidget> anfitrion(int ancho, int alto) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName("anfitrion");
    w->setStyleSheet("#anfitrion { background: #D4D4D4; }");
    // A plain QWidget used as a child would not paint a style sheet background without this
    // attribute; setting it makes the grey independent of where the host is used.
    w->setAttribute(Qt::WA_StyledBackground);
    w->resize(ancho, alto);
    return w;
}

// Cambia el reloj de los controles mientras vive, y deja el de antes pase lo que pase.
struct RelojPrestado {
    // The initializer copies the current clock before the body replaces it; the other order would
    // save the borrowed clock and lose the first one.
    explicit RelojPrestado(std::function<QDateTime()> otro) : antes(contexto().ahora) {
        contexto().ahora = std::move(otro);
    }
    ~RelojPrestado() { contexto().ahora = antes; }
    // Copying is forbidden because each copy would restore the clock on its own destruction,
    // perhaps while another loan is still in use.
    RelojPrestado(const RelojPrestado&) = delete;
    RelojPrestado& operator=(const RelojPrestado&) = delete;
    std::function<QDateTime()> antes;
};

void relojes(Capturador& c) {
    {
        auto h = anfitrion(240, 82);
        (new solohora(h.get()))->move(14, 10);
        c.guardar(h.get(), "solohora");
    }
    auto h = anfitrion(300, 108);
    (new fechahora(h.get()))->move(16, 10);
    c.guardar(h.get(), "fechahora");
}

void barras(Capturador& c) {
    // Los valores llegan poco a poco, como en una lectura, con un reloj que avanza un
    // quinto de segundo por valor: así la bola corre sin esperar de verdad.
    QDateTime t = contexto().ahora();
    // The lambda holds t by reference, so adding time to t moves the clock the controls read. t is
    // declared before the loan and therefore outlives it.
    RelojPrestado prestado([&t] { return t; });
    for (double v : {0.0, 45.5, 100.0}) {
        auto h = anfitrion(320, 44);
        auto* p = new progreso(h.get());
        p->setGeometry(10, 10, 300, 24);
        h->show();
        // For 45.5 the steps are 5, 15, 25, 35 and 45, which is one second of borrowed clock, and
        // the exact value follows after the loop. For 0 the loop does not run at all.
        for (double x = 5; x < v; x += 10) {
            t = t.addMSecs(200);
            p->valor(x);
        }
        p->valor(v);
        // The cast drops the decimals, so 45.5 is saved as "progreso-45". Two values with the same
        // whole part would share a name.
        c.guardar(h.get(), QStringLiteral("progreso-%1").arg(static_cast<int>(v)));
    }
    for (double e : {0.0, 50.0, 100.0}) {
        auto h = anfitrion(320, 30);
        auto* marco = new QWidget(h.get());
        marco->setGeometry(10, 10, 300, 10);
        (new backtime(marco))->eltiempo(e);
        c.guardar(h.get(), QStringLiteral("backtime-%1").arg(static_cast<int>(e)));
    }
    for (bool encima : {false, true}) {
        auto h = anfitrion(480, 60);
        auto* b = new barra(h.get());
        // The host is a plain QWidget that does not arrange its children, so the bar must be
        // placed by hand before the picture.
        disponer_hijos(h.get(), 0);
        if (encima) {
            entra_puntero(b, QPointF(10, 10));
        }
        c.guardar(h.get(), encima ? "barra-encima" : "barra-normal");
    }
}

void letreros(Capturador& c) {
    {
        auto h = anfitrion(320, 120);
        auto* texto = new QLabel("Leyendo la hoja del pedido...", h.get());
        texto->setGeometry(10, 10, 300, 20);
        auto* e = new en_proceso(h.get());
        e->move(80, 44);
        // Shown before mostrar(true), because that call repaints the sign at once and a repaint
        // does nothing on a hidden widget.
        h->show();
        e->mostrar(true);
        // Congelada, la ventana no se volvería a pintar para la captura.
        h->setUpdatesEnabled(true);
        c.guardar(h.get(), "en_proceso");
    }
    {
        auto h = anfitrion(140, 220);
        new version(h.get());
        c.guardar(h.get(), "version");
    }
    auto h = anfitrion(360, 220);
    // Created before the title label, so the label is stacked above it and stays visible.
    new fondo(h.get());
    auto* t = new QLabel("Pedidos VELDRA", h.get());
    t->setStyleSheet("color: #FFFFFF; font: bold 16pt 'DejaVu Sans';");
    t->setGeometry(20, 90, 320, 30);
    h->show();
    Capturador::dejar_correr(300);
    c.guardar(h.get(), "fondo");
}

void mosaicos(Capturador& c) {
    for (bool buscar : {true, false}) {
        auto h = anfitrion(220, 52);
        auto* caja = new QLineEdit("C0001", h.get());
        caja->setGeometry(10, 14, 150, 24);
        auto* marco = new QWidget(h.get());
        // The control goes inside this 32 by 32 frame because it fills its container; placed
        // straight on the host it would cover the box.
        marco->setGeometry(170, 10, 32, 32);
        if (buscar)
            new buscar_dato(marco);
        else
            new borrar_dato(marco);
        c.guardar(h.get(), buscar ? "buscar_dato" : "borrar_dato");
    }
}

}  // namespace

void capturar_estado(Capturador& c) {
    relojes(c);
    barras(c);
    letreros(c);
    mosaicos(c);
}

}  // namespace veldra::ventanas
