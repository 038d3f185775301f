#include "ventanas/busquedas/seleccionar.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/modelo_busqueda.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {

constexpr int margen = 16;
constexpr int alto_boton = 40;
constexpr QSize tam_ventana{720, 580};
constexpr QSize tam_dibujo{24, 24};

// Los tres botones de abajo llevan un dibujo; bajo el puntero lo esconden y se ponen
// blancos, para que se lea bien cuál se va a pulsar.
class boton_dibujo_claro : public QPushButton {
  public:
    boton_dibujo_claro(const QString& texto, const char* nombre, const QString& dibujo,
                       QWidget* padre)
        : QPushButton(texto, padre) {
        setObjectName(nombre);
        setAutoDefault(false);
        setCursor(Qt::PointingHandCursor);
        if (existe_imagen(dibujo)) icono_ = QIcon(imagen(dibujo, tam_dibujo));
        setIconSize(tam_dibujo);
        pintar(false);
    }

  protected:
    void enterEvent(QEnterEvent* e) override {
        QPushButton::enterEvent(e);
        pintar(true);
    }
    void leaveEvent(QEvent* e) override {
        QPushButton::leaveEvent(e);
        pintar(false);
    }

  private:
    void pintar(bool encima) {
        setIcon(encima ? QIcon() : icono_);
        setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #0B2E4F;"
                                     " border: 1px solid #7FA7CC; border-radius: 6px;"
                                     " font: bold 10pt 'DejaVu Sans'; }")
                          .arg(encima ? "#FFFFFF" : "#DDE6EE"));
    }
    QIcon icono_;
};

QString filas_texto(size_t n, size_t marcadas) {
    const QString filas = n == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(n);
    return QStringLiteral("%1 listadas, %2 marcadas").arg(filas).arg(marcadas);
}

}  // namespace

seleccionar::seleccionar(const QString& cadena)
    : Ventana("seleccionar"),
      seleccion_(
          std::make_unique<nucleo::SeleccionMultiple>(contexto().sesion, cadena.toStdString())) {
    auto& g = contexto().g();
    en_busqueda_antes_ = g.en__buscando;
    g.en__buscando = true;
    const QString titulo = QString::fromStdString(seleccion_->parametros().ventana);
    setWindowTitle(titulo);
    siempre_encima(true);
    setAutoFillBackground(true);
    setStyleSheet("QDialog { background: #F3F6F9; border: 1px solid #00548F; }");
    resize(tam_ventana);

    barra_ = new titulo_ventana(this);
    if (QLabel* l = barra_->Label1()) l->setText(titulo);
    seguir_foco(barra_);

    lblBuscar_ = new QLabel(QString::fromStdString(seleccion_->rotulo()), this);
    lblBuscar_->setObjectName("lblBuscar");
    lblBuscar_->setStyleSheet("color: #0B2E4F; font: bold 11pt 'DejaVu Sans';");

    buscar_ = new cuadro_buscar(this);
    borrar_ = new QPushButton(QStringLiteral("X"), this);
    borrar_->setObjectName("borrar");
    borrar_->setAutoDefault(false);
    borrar_->setToolTip(QStringLiteral("Borrar lo escrito"));
    borrar_->setStyleSheet(
        "QPushButton { background: #B3261E; color: white; border-radius: 4px;"
        " font: bold 12pt 'DejaVu Sans'; } QPushButton:hover { background: #D0342A; }");

    grdBusqueda_ = new QTableView(this);
    preparar_rejilla(grdBusqueda_);
    modelo_ = new ModeloSeleccion(seleccion_->columnas(), seleccion_->filas(), this);
    grdBusqueda_->setModel(modelo_);
    for (size_t i = 0; i < seleccion_->columnas().size(); ++i)
        if (seleccion_->columnas()[i].definicion.tipo == 'L')
            grdBusqueda_->setItemDelegateForColumn(int(i), new casilla_centrada(grdBusqueda_));
    grdBusqueda_->installEventFilter(this);

    lblFilas_ = new QLabel(this);
    lblFilas_->setObjectName("lblFilas");
    lblFilas_->setStyleSheet("color: #44576B; font: 10pt 'DejaVu Sans';");

    todos_ =
        new boton_dibujo_claro(QStringLiteral("Selecciona Todo"), "todos", "verificar60x20", this);
    limpiar_ =
        new boton_dibujo_claro(QStringLiteral("Limpiar Selección"), "limpiar", "elimina3", this);
    guardar_ = new boton_dibujo_claro(QStringLiteral("Guardar Selección"), "guardar",
                                      "guarda2-45x45", this);

    espera_ = new espera_busqueda(buscar_, this, [this] { listar(); });

    conectar(borrar_, &QPushButton::clicked, this, [this] {
        buscar_->clear();
        buscar_->setFocus();
    });
    conectar(grdBusqueda_, &QTableView::clicked, this,
             [this](const QModelIndex& i) { tocar(i.row()); });
    conectar(todos_, &QPushButton::clicked, this, [this] { marcar_listadas(true); });
    conectar(limpiar_, &QPushButton::clicked, this, [this] { marcar_listadas(false); });
    conectar(guardar_, &QPushButton::clicked, this, [this] {
        modelo_->antes_de_cambiar();
        const std::string guardada = seleccion_->guardar_seleccion();
        modelo_->despues_de_cambiar();
        devolver(QString::fromStdString(guardada));
    });
    // Esc o la "X": sin valor, y quien abrió conserva lo que tenía.
    barra_->al_cerrar([this] {
        cerrar_seleccion();
        devolver(QVariant());
    });
    conectar(this, &QDialog::finished, this, [this] { cerrar_seleccion(); });

    disponer();
    // La lista inicial (sin palabras) ya la armó el núcleo al abrir.
    if (modelo_->rowCount() > 0) grdBusqueda_->setCurrentIndex(modelo_->index(0, 0));
    contar();
    buscar_->setFocus();
}

seleccionar::~seleccionar() {
    if (Contexto* c = contexto_si_hay()) c->g().en__buscando = en_busqueda_antes_;
}

QTimer* seleccionar::Timer1() const {
    return espera_->Timer1();
}

void seleccionar::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    disponer();
}

void seleccionar::disponer() {
    if (!guardar_) return;  // aún construyéndose
    const int w = width(), h = height();
    const int arriba = barra_ ? barra_->height() : alto_barra;
    lblBuscar_->setGeometry(margen, arriba + 10, w - 2 * margen, 22);
    buscar_->setGeometry(margen, arriba + 34, w - 2 * margen - 40, 32);
    borrar_->setGeometry(w - margen - 34, arriba + 34, 34, 32);
    const int abajo = h - margen - alto_boton;
    grdBusqueda_->setGeometry(margen, arriba + 76, w - 2 * margen, abajo - arriba - 112);
    lblFilas_->setGeometry(margen, abajo - 30, w - 2 * margen, 24);
    const int ancho_boton = (w - 2 * margen - 2 * 12) / 3;
    todos_->setGeometry(margen, abajo, ancho_boton, alto_boton);
    limpiar_->setGeometry(margen + ancho_boton + 12, abajo, ancho_boton, alto_boton);
    guardar_->setGeometry(margen + 2 * (ancho_boton + 12), abajo, ancho_boton, alto_boton);
    poner_anchos(grdBusqueda_, seleccion_->columnas());
}

bool seleccionar::eventFilter(QObject* o, QEvent* e) {
    // El espacio sobre la rejilla marca o desmarca la fila actual, como un clic.
    if (o == grdBusqueda_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        const QModelIndex actual = grdBusqueda_->currentIndex();
        if (actual.isValid()) proteger([&] { tocar(actual.row()); });
        return true;
    }
    return Ventana::eventFilter(o, e);
}

void seleccionar::cerrar_seleccion() {
    if (!seleccion_->abierta()) return;
    // Al cerrarse, el núcleo vacía la lista: la rejilla tiene que saberlo.
    modelo_->antes_de_cambiar();
    seleccion_->cerrar();
    modelo_->despues_de_cambiar();
}

void seleccionar::listar() {
    modelo_->antes_de_cambiar();
    try {
        seleccion_->buscar(buscar_->text().toStdString());
    } catch (...) {
        modelo_->despues_de_cambiar();
        throw;
    }
    modelo_->despues_de_cambiar();
    if (modelo_->rowCount() > 0) {
        grdBusqueda_->setCurrentIndex(modelo_->index(0, 0));
        grdBusqueda_->scrollToTop();
    }
    contar();
}

void seleccionar::tocar(int fila) {
    if (fila < 0 || size_t(fila) >= seleccion_->filas().size()) return;
    seleccion_->pulsar(size_t(fila));
    modelo_->marcas_cambiadas(fila, fila);
    contar();
}

void seleccionar::marcar_listadas(bool tocado) {
    const QModelIndex actual = grdBusqueda_->currentIndex();
    if (tocado)
        seleccion_->seleccionar_todo();
    else
        seleccion_->limpiar_seleccion();
    modelo_->marcas_cambiadas(0, modelo_->rowCount() - 1);
    if (actual.isValid()) grdBusqueda_->setCurrentIndex(actual);
    contar();
}

void seleccionar::contar() {
    size_t marcadas = 0;
    for (const auto& f : seleccion_->filas())
        marcadas += f.tocado ? 1 : 0;
    const size_t n = seleccion_->filas().size();
    if (n == 0) {
        const QString escrito = buscar_->text().trimmed();
        lblFilas_->setText(escrito.isEmpty()
                               ? QStringLiteral("No hay nada que listar.")
                               : QStringLiteral("Ninguna fila contiene «%1».").arg(escrito));
        return;
    }
    lblFilas_->setText(filas_texto(n, marcadas));
}

}  // namespace veldra::ventanas
