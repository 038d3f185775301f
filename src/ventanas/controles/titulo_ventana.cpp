#include "titulo_ventana.h"
#include "ventanas/base/conexion.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/sesion.h"
#include "tablas/ruta.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

QColor color_de(const nucleo::Color& c) {
    return QColor(c.rojo, c.verde, c.azul);
}

// --- El botón de dibujo ---------------------------------------------------------------

boton_barra::boton_barra(QWidget* padre, const QString& nombre, const QString& dibujo, QSize tam)
    : QPushButton(padre), dibujo_(imagen(dibujo, tam)) {
    setObjectName(nombre);
    setFixedSize(tam);
    // Sin foco: Esc y las teclas las atiende la ventana, no el botón de la barra.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    dibujo_tenido_ = dibujo_;
}

void boton_barra::poner_colores(const QColor& fondo_normal, const QColor& dibujo_normal) {
    fondo_normal_ = fondo_normal;
    dibujo_tenido_ = dibujo_;
    if (dibujo_normal.isValid()) {
        QPainter p(&dibujo_tenido_);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(dibujo_tenido_.rect(), dibujo_normal);
    }
    update();
}

void boton_barra::enterEvent(QEnterEvent* e) {
    encima_ = true;
    update();
    QPushButton::enterEvent(e);
}

void boton_barra::leaveEvent(QEvent* e) {
    encima_ = false;
    update();
    QPushButton::leaveEvent(e);
}

void boton_barra::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (fondo().alpha() > 0) p.fillRect(rect(), fondo());
    const QPixmap& d = encima_ ? dibujo_ : dibujo_tenido_;
    p.drawPixmap((width() - d.width()) / 2, (height() - d.height()) / 2, d);
}

// --- Lo que comparten las barras ------------------------------------------------------

namespace barras {

namespace {

// El arrastre por eventos del ratón en lugar de un bucle que consulta el botón: el primer
// movimiento con el botón pulsado fija el punto agarrado (en coordenadas de la ventana) y
// cada movimiento siguiente corre la ventana lo que se haya alejado el puntero de él.
class Arrastre : public QObject {
  public:
    Arrastre(QWidget* asa, QWidget* host) : QObject(asa), host_(host) {}

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                return true;  // el asa se queda con el ratón mientras dure el botón
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->buttons() == Qt::NoButton) {
                    agarrado_ = false;
                    return false;
                }
                const QPoint dentro = host_->mapFromGlobal(m->globalPosition().toPoint());
                if (!agarrado_) {
                    agarre_ = dentro;
                    agarrado_ = true;
                } else if (dentro != agarre_) {
                    host_->move(host_->pos() + dentro - agarre_);
                }
                return true;
            }
            case QEvent::MouseButtonRelease:
                agarrado_ = false;
                return true;
            default:
                return false;
        }
    }

  private:
    QWidget* host_;
    QPoint agarre_;
    bool agarrado_ = false;
};

class SigueAncho : public QObject {
  public:
    SigueAncho(QWidget* barra, QWidget* host) : QObject(barra), barra_(barra) {
        host->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            barra_->resize(static_cast<QWidget*>(o)->width(), barra_->height());
        return false;
    }

  private:
    QWidget* barra_;
};

}  // namespace

void arrastrar_con(QWidget* asa, QWidget* host) {
    asa->installEventFilter(new Arrastre(asa, host));
}

void seguir_ancho(QWidget* barra, QWidget* host) {
    barra->resize(host->width(), barra->height());
    new SigueAncho(barra, host);
}

void cerrar_ventana(QWidget* host) {
    if (auto* v = qobject_cast<Ventana*>(host))
        v->cerrar();
    else
        host->close();
}

void boton_cancelar(QWidget* host, QAbstractButton* boton) {
    if (auto* v = qobject_cast<Ventana*>(host)) v->poner_boton_cancelar(boton);
}

void registrar(QWidget* barra, QWidget* host) {
    if (auto* v = qobject_cast<Ventana*>(host)) v->poner_barra_titulo(barra);
}

void boton_de_cerrar(QWidget* barra, QWidget* host, QAbstractButton* boton,
                     const std::function<void()>* al_cerrar) {
    boton_cancelar(host, boton);
    registrar(barra, host);
    conectar(boton, &QAbstractButton::clicked, barra, [host, al_cerrar] {
        if (*al_cerrar)
            (*al_cerrar)();
        else
            cerrar_ventana(host);
    });
}

QFont fuente_titulo(int puntos) {
    QFont f("DejaVu Sans", puntos);
    f.setBold(true);
    return f;
}

}  // namespace barras

void seguir_foco(titulo_ventana* barra) {
    auto* v = qobject_cast<Ventana*>(barra->host());
    if (!v) return;
    conectar(v, &Ventana::activada, barra, [barra] { barra->muestra(true); });
    conectar(v, &Ventana::desactivada, barra, [barra] { barra->muestra(false); });
}

// --- titulo_ventana -------------------------------------------------------------------

namespace {
constexpr int cuadros_ayuda = 4;  // informacion-01-1 … informacion-01-4
constexpr int ms_cuadro_ayuda = 200;
constexpr QSize tam_ayuda{26, 26};

QString mayusculas(const QString& s) {
    return QString::fromStdString(nucleo::mayusculas(s.toStdString()));
}
}  // namespace

titulo_ventana::titulo_ventana(QWidget* host) : titulo_ventana(host, true) {}

titulo_ventana::titulo_ventana(QWidget* host, bool completa) : QWidget(host), host_(host) {
    setAutoFillBackground(true);

    Label1_ = new QLabel(this);
    Label1_->setObjectName("Label1");
    Label1_->setIndent(8);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pl = Label1_->palette();
    pl.setColor(QPalette::Window, azul_titulo());
    pl.setColor(QPalette::WindowText, Qt::white);
    Label1_->setPalette(pl);

    // La cara visible de la ayuda: un dibujo animado, cuadro a cuadro.
    imagen_ayuda_ = new QLabel(this);
    imagen_ayuda_->setObjectName("imagen_ayuda");
    imagen_ayuda_->setFixedSize(tam_ayuda);
    imagen_ayuda_->setPixmap(imagen("informacion-01-1", tam_ayuda));
    imagen_ayuda_->hide();
    auto* animacion = new QTimer(imagen_ayuda_);
    animacion->setObjectName("animacion");
    animacion->setInterval(ms_cuadro_ayuda);
    conectar(animacion, &QTimer::timeout, imagen_ayuda_, [this, cuadro = 0]() mutable {
        cuadro = (cuadro + 1) % cuadros_ayuda;
        imagen_ayuda_->setPixmap(
            imagen("informacion-01-" + QString::number(cuadro + 1), tam_ayuda));
    });

    ayuda_ = new QPushButton(this);
    ayuda_->setObjectName("ayuda");
    ayuda_->setFlat(true);
    ayuda_->setFocusPolicy(Qt::NoFocus);
    ayuda_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    ayuda_->setFixedSize(tam_ayuda);
    ayuda_->setEnabled(false);
    ayuda_->hide();

    cambio_ = new boton_barra(this, "cambio", "boton-menu-azul-01x46.bmp", tam_boton_barra);
    salida_ = new boton_barra(this, "salida", "boton-cerrar-46x56b.bmp", tam_boton_barra);
    colorear_botones(azul_titulo());

    barras::boton_de_cerrar(this, host, salida_, &al_cerrar_);
    barras::arrastrar_con(Label1_, host);
    conectar(ayuda_, &QPushButton::clicked, this, [this] { al_pulsar_ayuda(); });
    conectar(cambio_, &QPushButton::clicked, this, [this] { al_pulsar_cambio(); });

    // 1. La ayuda, habilitada si está la tabla.
    ayuda_->setEnabled(hay_tabla_ayuda());

    // 2. El título de la ventana, o dos líneas con el del sistema.
    const QString etiqueta = etiqueta_de(host);
    const auto& g = contexto().g();
    QString texto = QString::fromStdString(nucleo::texto_titulo_barra(
        etiqueta.toStdString(), g.c_titulo_sistema, host->windowTitle().toStdString()));
    const bool dos_lineas = nucleo::titulo_de_dos_lineas(etiqueta.toStdString());
    // El QLabel no parte la línea en un retorno de carro.
    Label1_->setText(texto.replace('\r', '\n'));
    Label1_->setFont(barras::fuente_titulo(dos_lineas ? 14 : 10));

    // 3. El ancho de la ventana (y el alto que pida un título de dos líneas).
    resize(host->width(), std::max(alto_barra, Label1_->sizeHint().height() + 4));
    barras::seguir_ancho(this, host);
    colocar();

    // 4. y 5. La ayuda y el cambio de módulo según las marcas.
    if (completa) {
        aplicar(nucleo::estado_inicial_barra(entrada()));
        pintar_fondo(azul_titulo());
    }
}

nucleo::EntradaBarra titulo_ventana::entrada() const {
    const auto& g = contexto().g();
    return {etiqueta_de(host_).toStdString(), hay_tabla_ayuda(), g.swayuda, g.en__buscando};
}

bool titulo_ventana::hay_tabla_ayuda() {
    const auto& s = contexto().sesion;
    return tablas::resolver_ruta(s.en_trabajo(nucleo::unir_ruta(s.g.zuayu, "ayuda.dbf")))
        .has_value();
}

void titulo_ventana::aplicar(const nucleo::EstadoBarra& s) {
    imagen_ayuda_->setVisible(s.imagen_ayuda);
    ayuda_->setVisible(s.imagen_ayuda);
    ayuda_->setEnabled(s.ayuda_habilitada);
    auto* animacion = imagen_ayuda_->findChild<QTimer*>("animacion");
    if (s.imagen_ayuda)
        animacion->start();
    else
        animacion->stop();
    salida_->setVisible(s.salida);
    cambio_->setVisible(s.cambio);
}

void titulo_ventana::muestra(bool v) {
    muestra_ = v;
    asignada_ = true;
    // swayuda es un bool del programa: siempre tiene un valor lógico, no hace falta
    // ponerle falso por si acaso.
    const nucleo::EstadoBarra s = nucleo::estado_muestra_barra(v, entrada());
    mostrar_ayuda_ = s.mostrar_ayuda;
    aplicar(s);
    pintar_estado(v);
}

void titulo_ventana::pintar_estado(bool v) {
    pintar_fondo(v ? Label1_->palette().color(QPalette::Window)
                   : color_de(contexto().g().cc_cemento));
}

void titulo_ventana::pintar_fondo(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

QColor titulo_ventana::color_fondo() const {
    return palette().color(QPalette::Window);
}

void titulo_ventana::colorear_botones(const QColor& c) {
    salida_->poner_colores(c, Qt::white);
    cambio_->poner_colores(c);
}

void titulo_ventana::al_cerrar(std::function<void()> a) {
    al_cerrar_ = std::move(a);
}

void titulo_ventana::poner_color(const QColor& c) {
    QPalette pl = Label1_->palette();
    pl.setColor(QPalette::Window, c);
    Label1_->setPalette(pl);
    colorear_botones(c);
    // Antes de la primera asignación la barra lleva su color propio.
    if (asignada_)
        pintar_estado(muestra_);
    else
        pintar_fondo(c);
}

void titulo_ventana::al_pulsar_ayuda() {
    emit contexto().puertas.manual(mayusculas(host_->objectName()), comentario_de(host_));
}

void titulo_ventana::al_pulsar_cambio() {
    const QString nombre = host_->objectName();
    nucleo::anotar_ventana_dejada(contexto().g().c_ventanas, nombre.toStdString());
    // Se oculta sin cerrarse: el menú de cambio puede traerla de vuelta.
    host_->hide();
    emit contexto().puertas.menu_cambio(nombre);
}

void titulo_ventana::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// Label1 cubre la barra; salida a 2 píxeles del extremo derecho y cambio pegado a ella
// con 1 píxel de separación; la ayuda a la izquierda de cambio.
void titulo_ventana::colocar() {
    const int w = width();
    Label1_->setGeometry(0, 0, w, height());
    salida_->move(w - 2 - salida_->width(), 1);
    cambio_->move(salida_->x() - 1 - cambio_->width(), 1);
    const int x_ayuda = cambio_->x() - 6 - imagen_ayuda_->width();
    const int y_ayuda = (alto_barra - imagen_ayuda_->height()) / 2;
    imagen_ayuda_->move(x_ayuda, y_ayuda);
    ayuda_->move(x_ayuda, y_ayuda);
}

}  // namespace veldra::ventanas
