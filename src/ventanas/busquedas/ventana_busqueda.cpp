#include "ventanas/busquedas/ventana_busqueda.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/modelo_busqueda.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {

constexpr int margen = 16;
constexpr int alto_boton = 36;

bool es_enter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Las teclas con que, desde el cuadro, se recorre la lista sin dejar de escribir.
bool es_movimiento(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
}

QString filas_texto(size_t n) {
    if (n == 1) return QStringLiteral("1 fila");
    return QLocale(QLocale::English).toString(qulonglong(n)) + QStringLiteral(" filas");
}

}  // namespace

ventana_busqueda::ventana_busqueda(const QString& nombre, const QString& cadena,
                                   nucleo::ClaseBusqueda clase, QSize tam)
    : Ventana(nombre),
      busqueda_(
          std::make_unique<nucleo::Busqueda>(contexto().sesion, cadena.toStdString(), clase)) {
    auto& g = contexto().g();
    // Mientras la búsqueda está abierta, la barra no ofrece cambiar de módulo.
    en_busqueda_antes_ = g.en__buscando;
    g.en__buscando = true;
    const QString titulo = QString::fromStdString(busqueda_->parametros().ventana);
    setWindowTitle(titulo);
    siempre_encima(true);
    setAutoFillBackground(true);
    setStyleSheet("QDialog { background: #F3F6F9; border: 1px solid #00548F; }");
    resize(tam);
    poner_retorno(QString());

    barra_ = new titulo_ventana(this);
    if (QLabel* l = barra_->Label1()) l->setText(titulo);
    // La "X" (y Esc, que la pulsa) cierran sin elegir nada.
    barra_->al_cerrar([this] { terminar({}); });

    lblBuscar_ = new QLabel(QString::fromStdString(busqueda_->rotulo()), this);
    lblBuscar_->setObjectName("lblBuscar");
    lblBuscar_->setStyleSheet("color: #0B2E4F; font: bold 11pt 'DejaVu Sans';");

    buscar_ = new cuadro_buscar(this);
    buscar_->installEventFilter(this);

    grdBusqueda_ = new QTableView(this);
    preparar_rejilla(grdBusqueda_);
    modelo_ = new ModeloBusqueda(busqueda_->columnas(), busqueda_->filas(), this);
    grdBusqueda_->setModel(modelo_);
    grdBusqueda_->installEventFilter(this);

    lblFilas_ = new QLabel(this);
    lblFilas_->setObjectName("lblFilas");
    lblFilas_->setStyleSheet("color: #44576B; font: 10pt 'DejaVu Sans';");

    Seleccionar_ = new QPushButton(QStringLiteral("&Seleccionar"), this);
    Seleccionar_->setObjectName("Seleccionar");
    Seleccionar_->setAutoDefault(false);
    Seleccionar_->setCursor(Qt::PointingHandCursor);
    Seleccionar_->setStyleSheet(
        "QPushButton { background: #00548F; color: white; border-radius: 6px;"
        " font: bold 11pt 'DejaVu Sans'; } QPushButton:hover { background: #0A6BB0; }");

    espera_ = new espera_busqueda(buscar_, this, [this] { listar(); });

    conectar(grdBusqueda_, &QTableView::clicked, this,
             [this](const QModelIndex& i) { pulsar(i.row()); });
    conectar(grdBusqueda_, &QTableView::doubleClicked, this,
             [this](const QModelIndex& i) { elegir_y_cerrar(i.row()); });
    conectar(Seleccionar_, &QPushButton::clicked, this, [this] { terminar(busqueda_->retorno()); });
    // Se cierre como se cierre, la búsqueda del núcleo se cierra con la ventana (buscar3
    // cierra el origen; busca lo vuelve a seleccionar).
    conectar(this, &QDialog::finished, this, [this] { cerrar_busqueda(); });

    disponer();
    listar();
    buscar_->setFocus();
}

ventana_busqueda::~ventana_busqueda() {
    if (Contexto* c = contexto_si_hay()) c->g().en__buscando = en_busqueda_antes_;
}

QTimer* ventana_busqueda::Timer1() const {
    return espera_->Timer1();
}

void ventana_busqueda::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    disponer();
}

void ventana_busqueda::disponer() {
    if (!Seleccionar_) return;  // aún construyéndose
    const int w = width(), h = height();
    const int arriba = barra_ ? barra_->height() : alto_barra;
    lblBuscar_->setGeometry(margen, arriba + 10, w - 2 * margen, 22);
    buscar_->setGeometry(margen, arriba + 34, w - 2 * margen, 32);
    const int abajo = h - margen - alto_boton;
    grdBusqueda_->setGeometry(margen, arriba + 76, w - 2 * margen, abajo - arriba - 86);
    lblFilas_->setGeometry(margen, abajo, w - 3 * margen - 150, alto_boton);
    Seleccionar_->setGeometry(w - margen - 150, abajo, 150, alto_boton);
    poner_anchos(grdBusqueda_, busqueda_->columnas());
}

bool ventana_busqueda::eventFilter(QObject* o, QEvent* e) {
    if ((o == buscar_ || o == grdBusqueda_) && es_enter(e)) {
        const QModelIndex actual = grdBusqueda_->currentIndex();
        if (actual.isValid()) proteger([&] { elegir_y_cerrar(actual.row()); });
        return true;
    }
    if (o == buscar_ && es_movimiento(e)) {
        QCoreApplication::sendEvent(grdBusqueda_, e);
        return true;
    }
    return Ventana::eventFilter(o, e);
}

void ventana_busqueda::listar() {
    modelo_->antes_de_cambiar();
    try {
        busqueda_->buscar(buscar_->text().toStdString());
    } catch (...) {
        modelo_->despues_de_cambiar();
        throw;
    }
    modelo_->despues_de_cambiar();
    if (modelo_->rowCount() > 0) {
        grdBusqueda_->setCurrentIndex(modelo_->index(0, 0));
        grdBusqueda_->scrollToTop();
    }
    contar_filas();
}

void ventana_busqueda::contar_filas() {
    const size_t n = busqueda_->filas().size();
    QString texto = filas_texto(n);
    if (n == 0) {
        const QString escrito = buscar_->text().trimmed();
        texto = escrito.isEmpty() ? QStringLiteral("No hay nada que listar.")
                                  : QStringLiteral("Ninguna fila contiene «%1».").arg(escrito);
    }
    lblFilas_->setText(texto);
}

void ventana_busqueda::pulsar(int fila) {
    if (fila < 0) return;
    const nucleo::Pulsacion p = busqueda_->pulsar(size_t(fila));
    if (p == nucleo::Pulsacion::confirmada) {
        terminar(busqueda_->retorno());
        return;
    }
    modelo_->poner_elegido(busqueda_->retorno());
}

void ventana_busqueda::elegir_y_cerrar(int fila) {
    if (fila < 0 || size_t(fila) >= busqueda_->filas().size()) return;
    // La fila queda elegida (o confirmada, si ya lo estaba) y la ventana se cierra con ella.
    busqueda_->pulsar(size_t(fila));
    terminar(busqueda_->retorno());
}

void ventana_busqueda::terminar(const std::string& valor) {
    const QString devuelto = QString::fromStdString(valor);
    cerrar_busqueda();
    devolver(devuelto);
}

void ventana_busqueda::cerrar_busqueda() {
    if (!busqueda_->abierta()) return;
    // Al cerrarse, el núcleo vacía la lista: la rejilla tiene que saberlo.
    modelo_->antes_de_cambiar();
    busqueda_->cerrar();
    modelo_->despues_de_cambiar();
}

buscar3::buscar3(const QString& cadena)
    : ventana_busqueda("buscar3", cadena, nucleo::ClaseBusqueda::buscar3, QSize(780, 560)) {}

busca::busca(const QString& cadena)
    : ventana_busqueda("busca", cadena, nucleo::ClaseBusqueda::busca, QSize(640, 520)) {}

}  // namespace veldra::ventanas
