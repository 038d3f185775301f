/*
 * Builds the module menu, runs it and then carries out the choice. The flow is in two phases:
 * while the menu is open, a click only records a module in xmodulo_ and closes; once it has
 * closed, al_cerrar() reads xmodulo_ together with c_ventanas and brings a window forward or shows
 * a notice. An empty xmodulo_ means that no module was chosen. Windows are found by object name
 * among the application's top-level widgets, so those names are the link between this menu and the
 * windows it switches to.
 */
#include "menu_cambio.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>

#include "nucleo/herramientas/negadas.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {

constexpr int ancho_ventana = 380;
constexpr int margen = 20;
constexpr int alto_boton = 34;
constexpr int ancho_marca = 6;  // la marca de módulo activo, a la izquierda del botón

const QString estilo_boton = QStringLiteral(
    "QPushButton { background: #1F2A36; color: white; border: 1px solid #3A4B5E;"
    " border-radius: 3px; text-align: left; padding-left: 12px; font: 11pt 'DejaVu Sans'; }"
    "QPushButton:hover { background: white; color: black; }");

// La ventana de primer nivel con ese nombre (sin distinguir mayúsculas), o nullptr.
QWidget* ventana_llamada(const QString& nombre) {
    // An empty name would match any top-level widget that was never given an object name, so it is
    // ruled out before the search.
    if (nombre.isEmpty()) return nullptr;
    // topLevelWidgets() includes hidden windows too, which is how an origin window hidden during
    // the change can still be found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// show() goes first because the window may be hidden, and raising or activating a hidden window
// would not put it on screen.
void al_frente(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

QLabel* grupo(QWidget* padre, const QString& texto, int y) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("color: #9EC9F0; font: bold 10pt 'DejaVu Sans';"));
    l->setGeometry(margen, y, ancho_ventana - 2 * margen, 20);
    return l;
}

}  // namespace

menu_cambio::menu_cambio(const QString& origen, QWidget* padre)
    : Ventana("menu_cambio", "Cambiar a:", padre), xorigen_(origen) {
    siempre_encima(true);
    poner_comentario("Cambiar a otro módulo del sistema");

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");
    // Se activa al tomar el foco, y no se inactiva al perderlo.
    conectar(this, &Ventana::activada, Titulo1_, [this] { Titulo1_->muestra(true); });

    // c_ventanas is read here for the text box and the marks, so both show its state when the menu
    // was built and do not follow later changes.
    const auto& g = contexto().g();
    int y = alto_barra + 12;
    dejadas_ = new QLineEdit(QString::fromStdString(g.c_ventanas), this);
    dejadas_->setObjectName("Text1");
    dejadas_->setReadOnly(true);
    dejadas_->setFocusPolicy(Qt::NoFocus);
    dejadas_->setToolTip("Ventanas dejadas al cambiar de módulo");
    dejadas_->setStyleSheet(
        QStringLiteral("QLineEdit { background: #111; color: #B0B0B0; border: 1px solid #333;"
                       " font: 9pt 'DejaVu Sans Mono'; }"));
    dejadas_->setGeometry(margen, y, ancho_ventana - 2 * margen, 24);
    y += 34;

    bool en_tablas = false;
    grupo(this, "Módulos", y);
    y += 24;
    for (const auto& m : nucleo::modulos_cambio()) {
        // The "Tablas" heading goes in once, before the first entry flagged as a table. This
        // relies on modulos_cambio() listing the tables last: a module placed after them would
        // appear under that heading.
        if (m.tabla && !en_tablas) {
            en_tablas = true;
            y += 6;
            grupo(this, "Tablas", y);
            y += 24;
        }
        auto* b = new QPushButton(QString::fromStdString(m.rotulo), this);
        b->setObjectName("boton_" + QString::fromStdString(m.ventana));
        b->setProperty("ventana", QString::fromStdString(m.ventana));
        b->setShortcut(QKeySequence(QString(QChar(m.tecla))));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(estilo_boton);
        // The mark is kept as a property of the button, where marcado() reads it back each time
        // the window is painted.
        b->setProperty("marcado", nucleo::ventana_dejada(g.c_ventanas, m.ventana));
        // The button starts to the right of the mark: x is 20 + 6 + 4 = 30 and the width is 380 -
        // 40 - 6 - 4 = 330, so it ends at 360, level with the full-width controls.
        b->setGeometry(margen + ancho_marca + 4, y, ancho_ventana - 2 * margen - ancho_marca - 4,
                       alto_boton);
        // The lambda copies m, so a later click does not depend on the loop's reference.
        conectar(b, &QPushButton::clicked, this, [this, m] { elegir(m); });
        botones_ << b;
        y += alto_boton + 6;
    }
    y += 10;
    cerrar_todo_ = new QPushButton("0. Cerrar Todo", this);
    cerrar_todo_->setObjectName("cerrar_todo");
    cerrar_todo_->setShortcut(QKeySequence(QStringLiteral("0")));
    cerrar_todo_->setCursor(Qt::PointingHandCursor);
    cerrar_todo_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #7A1E1E; color: white; border: none; border-radius: 3px;"
        " font: bold 11pt 'DejaVu Sans'; } QPushButton:hover { background: white; color: black; "
        "}"));
    cerrar_todo_->setGeometry(margen, y, ancho_ventana - 2 * margen, alto_boton);
    conectar(cerrar_todo_, &QPushButton::clicked, this, [this] {
        xmodulo_.clear();
        cerrar();
    });
    // Esc es "0. Cerrar Todo" (el botón de cerrar de la barra hace lo mismo).
    poner_boton_cancelar(cerrar_todo_);
    // The height comes from the last y reached, so adding a module to the list makes the window
    // taller with no constant to adjust.
    setFixedSize(ancho_ventana, y + alto_boton + margen);
}

QPushButton* menu_cambio::boton(const QString& ventana) const {
    for (QPushButton* b : botones_)
        if (b->property("ventana").toString() == ventana) return b;
    return nullptr;
}

bool menu_cambio::marcado(const QPushButton* b) {
    return b->property("marcado").toBool();
}

void menu_cambio::elegir(const nucleo::ModuloCambio& m) {
    auto& s = contexto().sesion;
    // The permission is checked before xmodulo_ is touched: after a refusal the menu stays open
    // and another module can be picked.
    if (nucleo::f_negada(s, nucleo::minusculas_ventana(m.ventana))) {
        QMessageBox::information(this, QString::fromStdString(s.g.c_aviso1), texto_no_autorizado);
        return;
    }
    xmodulo_ = QString::fromStdString(m.ventana);
    cerrar();
}

void menu_cambio::al_cerrar() {
    const auto& g = contexto().g();
    QWidget* modulo = ventana_llamada(xmodulo_);
    // The third argument tells the rule whether the window was found. The traer_ventana branch
    // uses modulo without checking it, so that answer must only come when the argument is true.
    switch (nucleo::al_cerrar_cambio(xmodulo_.toStdString(), g.c_ventanas, modulo != nullptr)) {
        case nucleo::AlCerrarCambio::traer_ventana:
            al_frente(modulo);
            return;
        case nucleo::AlCerrarCambio::abrir_modulo:
            // Los módulos son otros programas de la familia; este equipo no tiene sus
            // ventanas. Se dice, y se vuelve a la ventana de origen en vez de dejarla oculta.
            f_mmm("<MENSAJE " + texto_no_instalado + "><TITULO " +
                  QString::fromStdString(g.c_aviso1) + ">");
            break;
        case nucleo::AlCerrarCambio::volver_al_origen:
            break;
    }
    // Reached by both cases that break. If the origin window no longer exists, nothing is brought
    // forward.
    if (QWidget* o = ventana_llamada(xorigen_)) al_frente(o);
}

// al_cerrar() has to run after abrir() returns, when xmodulo_ holds the final choice, and while m
// is still alive.
void menu_cambio::cambiar(const QString& origen) {
    menu_cambio m(origen);
    m.abrir();
    m.al_cerrar();
}

void menu_cambio::paintEvent(QPaintEvent* e) {
    Ventana::paintEvent(e);
    QPainter p(this);
    // Paints over the background drawn by the base class. The marks must come after this fill or
    // it would cover them; the buttons are child widgets and are drawn on top later.
    p.fillRect(rect(), Qt::black);
    // La marca de módulo activo junto a cada botón cuya ventana quedó abierta.
    for (const QPushButton* b : botones_)
        if (marcado(b))
            p.fillRect(QRect(margen, b->y() + 3, ancho_marca, b->height() - 6),
                       QColor(0x2E, 0xCC, 0x71));
}

}  // namespace veldra::ventanas
