/*
 * Shows the sign-in window and settles whether the program goes on with a user or has to exit. The
 * constructor builds the widgets, then poner_modo() picks between asking for an existing user's
 * password and creating the initial user. An accepted or finally refused entry, the end of the
 * waiting time, automatic entry and the title bar's close button lead to terminar(), while a close
 * by other means is caught through QDialog::finished. Both paths check and set terminada_, so the
 * session is closed once. The outcome travels in the shared context: swsalida is set when nobody
 * entered.
 */
#include "ventanas/arranque/seguridad.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <cmath>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/backtime.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/fondo_seguridad.h"
#include "ventanas/controles/solohora.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/controles/validador_mayusculas.h"
#include "ventanas/controles/version.h"

namespace veldra::ventanas {

namespace {

// Las cajas de la clave muestran un asterisco por carácter.
class Asteriscos : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w,
                  QStyleHintReturn* r) const override {
        // The hint is a character code, so the returned '*' replaces the style's usual password
        // mark; the other hints pass through to the base style.
        if (h == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

// Uno de los dos dibujos animados: el candado late (crece y se encoge un poco) y la llave
// se balancea. Un paso por cada tic de `animacion`.
class Animada : public QWidget {
  public:
    enum class Modo { latido, vaiven };
    Animada(QWidget* padre, const char* nombre, const QString& dibujo, Modo m)
        : QWidget(padre), dibujo_(ruta_imagen(dibujo)), modo_(m) {
        setObjectName(nombre);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void avanzar() {
        paso_ = (paso_ + 1) % pasos_vuelta;
        update();
    }
    int paso() const { return paso_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // fase runs between -1 and 1. At step 4 it is 1, giving a scale of 1.00 or a tilt of 12
        // degrees; at step 12 it is -1, giving 0.88 or -12 degrees. The scale does not pass 1, so
        // the padlock stays inside its widget instead of being clipped.
        const double fase = std::sin(paso_ * 2 * M_PI / pasos_vuelta);
        p.translate(width() / 2.0, height() / 2.0);
        if (modo_ == Modo::latido) {
            const double e = 0.94 + 0.06 * fase;
            p.scale(e, e);
        } else {
            p.rotate(12 * fase);
        }
        p.translate(-width() / 2.0, -height() / 2.0);
        dibujo_.render(&p, QRectF(rect()));
    }

  private:
    static constexpr int pasos_vuelta = 16;
    QSvgRenderer dibujo_;
    Modo modo_;
    int paso_ = 0;
};

// La disposición de diseño (la barra de título ocupa los 32 de arriba).
constexpr QSize tam_ventana{600, 340};
constexpr QRect lugar_version{18, 48, 28, 276};
// Both drawings are centred on x = 122 (62 + 120 / 2 and 70 + 104 / 2), and the panel and the
// waiting strip both end at x = 580 (196 + 384 and 62 + 518). Moving one means moving its partner.
constexpr QRect lugar_candado{62, 52, 120, 120};
constexpr QRect lugar_llave{70, 186, 104, 104};
constexpr QPoint lugar_reloj{362, 46};
constexpr QRect lugar_panel{196, 120, 384, 178};
constexpr QRect lugar_espera{62, 312, 518, 10};

const QString explicacion = QStringLiteral(
    "Si es la primera vez que entra al sistema, elija USUARIO INICIAL y escriba la clave "
    "inicial que se puso al instalarlo. Si la instalación aún no tiene clave inicial, el "
    "sistema le pide que la escriba dos veces y crea el usuario con ella.\n"
    "Los usuarios se cambian y se añaden en el menú de opciones.");

QLabel* rotulo(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    l->setStyleSheet("color: #FFFFFF; font: bold 11pt 'DejaVu Sans';");
    return l;
}

}  // namespace

// Builds a password box inside panel_, so panel_ has to exist before the first call. The validator
// and the style are children of the box and go away with it.
QLineEdit* seguridad::caja_clave(const QString& nombre, int largo) {
    auto* c = new QLineEdit(panel_);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setValidator(new ValidadorMayusculas(c));
    auto* estilo = new Asteriscos(QStyleFactory::create("Fusion"));
    // setStyle() does not take ownership, so without this parent the style would outlive the box
    // and leak. The proxy in turn owns the Fusion style it wraps.
    estilo->setParent(c);
    c->setStyle(estilo);
    c->setStyleSheet(
        "QLineEdit { font: bold 12pt 'DejaVu Sans Mono';"
        " background: #FFFFFF; color: #000000; border: 2px solid #80FFFF; border-radius: 3px; }");
    c->setEchoMode(QLineEdit::Password);
    return c;
}

seguridad::seguridad(bool automatico)
    : Ventana("seguridad", "Seguridad - " + QString::fromStdString(contexto().g().mi_programa)),
      ingreso_(contexto().sesion),
      automatico_(automatico) {
    auto& s = contexto().sesion;
    siempre_encima(true);
    poner_etiqueta("sin-ayuda");
    resize(tam_ventana);

    // Created before the siblings below so that it lies beneath them: child widgets stack in
    // creation order.
    neon_ = new fondo_seguridad(this);
    neon_->setGeometry(0, alto_barra, width(), height() - alto_barra);

    auto* franja = new QWidget(this);
    franja->setGeometry(lugar_version);
    version_ = new version(franja);
    version_->Label1()->setText("Ver.: " + QString::fromStdString(s.g.mi_version));

    animacion1_ = new Animada(this, "Image1", "seguridad_candado", Animada::Modo::latido);
    animacion1_->setGeometry(lugar_candado);
    animacion2_ = new Animada(this, "Image2", "seguridad_llave", Animada::Modo::vaiven);
    animacion2_->setGeometry(lugar_llave);

    reloj_ = new solohora(this);
    reloj_->move(lugar_reloj);

    auto* espera = new QWidget(this);
    espera->setGeometry(lugar_espera);
    backtime_ = new backtime(espera);
    backtime_->setObjectName("Backtime1");

    panel_ = new QFrame(this);
    panel_->setObjectName("panel");
    panel_->setGeometry(lugar_panel);
    panel_->setStyleSheet(
        "#panel { background: rgba(0, 40, 80, 200); border: 1px solid #0080C0;"
        " border-radius: 6px; }");
    label2_ = rotulo(panel_, "Label2", "Usuario:", {16, 14, 120, 24});
    combo1_ = new QComboBox(panel_);
    combo1_->setObjectName("Combo1");
    combo1_->setEditable(false);  // solo los nombres de la lista
    combo1_->setGeometry(136, 12, 232, 28);
    combo1_->setStyleSheet("font: bold 10pt 'DejaVu Sans';");
    label1_ = rotulo(panel_, "Label1", "Contraseña:", {16, 56, 120, 24});
    clave_ = caja_clave("clave", largo_clave);
    clave_->setGeometry(136, 54, 232, 28);
    // The first-entry label and box occupy the same place as Label1 and clave; poner_modo() keeps
    // just one pair visible at a time.
    label3_ = rotulo(panel_, "Label3", "Clave inicial:", {16, 56, 120, 24});
    clave_nueva_ = caja_clave("clave_nueva", largo_clave_inicial);
    clave_nueva_->setGeometry(136, 54, 232, 28);
    label4_ = rotulo(panel_, "Label4", "Repítala:", {16, 92, 120, 24});
    clave_repetida_ = caja_clave("clave_repetida", largo_clave_inicial);
    clave_repetida_->setGeometry(136, 90, 232, 28);
    aviso_inicial_ = new QLabel(
        "Primera entrada: escriba dos veces la clave inicial (hasta 10 caracteres).", panel_);
    aviso_inicial_->setObjectName("Label5");
    aviso_inicial_->setWordWrap(true);
    aviso_inicial_->setGeometry(56, 128, 172, 44);
    aviso_inicial_->setStyleSheet("color: #FFFF80; font: 8pt 'DejaVu Sans';");

    command1_ = new QPushButton("Confirmar", panel_);
    command1_->setObjectName("Command1");
    command1_->setGeometry(236, 132, 132, 34);
    command1_->setDefault(true);
    command1_->setAutoDefault(false);
    command1_->setStyleSheet(
        "QPushButton { font: bold 11pt 'DejaVu Sans'; color: #FFFFFF; background: #00548F;"
        " border: 2px solid #80FFFF; border-radius: 5px; }"
        "QPushButton:pressed { background: #003050; }");
    conectar(command1_, &QPushButton::clicked, this, [this] { confirmar(); });

    duda_ = new boton_duda(panel_);
    duda_->setObjectName("Boton_duda1");
    duda_->move(16, 134);
    duda_->poner_mensaje(explicacion);

    // La barra, al final: su inicialización lee la etiqueta y el título de la ventana.
    barra_ = new titulo_ventana(this);
    barra_->al_cerrar([this] { terminar(false); });
    conectar(this, &Ventana::activada, this, [this] { al_activarse(); });
    seguir_foco(barra_);

    // La lista de nombres, y el usuario inicial si la tabla está vacía.
    for (const auto& n : nucleo::nombres_usuarios(s))
        combo1_->addItem(QString::fromStdString(n));
    combo1_->setCurrentIndex(0);
    // Runs after the widgets it shows, hides and focuses have been created; called earlier it
    // would use pointers not yet set.
    poner_modo(nucleo::pide_clave_inicial(s));

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(intervalo_espera);
    conectar(timer1_, &QTimer::timeout, this, [this] { tic_espera(); });
    animacion_ = new QTimer(this);
    animacion_->setObjectName("animacion");
    animacion_->setInterval(intervalo_animacion);
    conectar(animacion_, &QTimer::timeout, this, [this] { tic_animacion(); });

    // Se cierre como se cierre (también por el gestor de ventanas), sin usuario si no entró.
    conectar(this, &QDialog::finished, this, [this] {
        // After terminar() this handler has nothing left to do. Otherwise it settles a refused
        // entry itself, setting swsalida before cerrar_ingreso(), in the same order as terminar().
        if (terminada_) return;
        terminada_ = true;
        contexto().g().swsalida = true;
        nucleo::cerrar_ingreso(contexto().sesion);
    });
    timer1_->start();
    animacion_->start();
}

// Switches the panel between the two ways of entering and puts the focus in the box that is now
// visible. confirmar() reads the stored flag later to know which boxes to send.
void seguridad::poner_modo(bool pide_inicial) {
    pide_inicial_ = pide_inicial;
    label1_->setVisible(!pide_inicial_);
    clave_->setVisible(!pide_inicial_);
    label3_->setVisible(pide_inicial_);
    clave_nueva_->setVisible(pide_inicial_);
    label4_->setVisible(pide_inicial_);
    clave_repetida_->setVisible(pide_inicial_);
    aviso_inicial_->setVisible(pide_inicial_);
    (pide_inicial_ ? clave_nueva_ : clave_)->setFocus();
}

void seguridad::al_activarse() {
    // Activation can come again after the entry has been decided. Without this check the lines
    // below would clear the limits held in the shared context for the user who has just entered.
    if (terminada_) return;
    auto& g = contexto().g();
    g.c_negadas.clear();
    g.c_limitado = false;
    g.c__nocrear = g.c__noeditar = g.c__noborrar = g.c__noreportes = false;
    // The automatic entry is tried on each activation, but just when the caller allowed it: &&
    // skips the call if automatico_ is false. A failed try leaves the window waiting for a
    // password.
    if (automatico_ && nucleo::entrada_automatica(contexto().sesion)) terminar(true);
}

void seguridad::confirmar() {
    using R = nucleo::Ingreso::Resultado;
    const R r = pide_inicial_
                    ? ingreso_.crear_usuario_inicial(clave_nueva_->text().toStdString(),
                                                     clave_repetida_->text().toStdString())
                    : ingreso_.confirmar(combo1_->currentText().toStdString(),
                                         clave_->text().toStdString());
    // The switch has no default, so a result added to the enum would leave the window open with no
    // reaction until it gets a case here.
    switch (r) {
        case R::aceptado:
            terminar(true);
            return;
        case R::sin_intentos:
        case R::sin_tabla:
            terminar(false);
            return;
        // An empty password closes nothing and clears nothing; it just returns the focus to the
        // visible box.
        case R::clave_vacia:
            (pide_inicial_ ? clave_nueva_ : clave_)->setFocus();
            return;
        case R::clave_invalida:
            // Si pedía la clave inicial, otro puesto creó antes al usuario inicial: desde
            // ahora vale su contraseña.
            if (pide_inicial_) poner_modo(false);
            clave_->clear();
            clave_->setFocus();
            return;
        // Both boxes are emptied, since their text is masked and the user could not see which of
        // the two to correct.
        case R::claves_distintas:
        case R::clave_larga:
            clave_nueva_->clear();
            clave_repetida_->clear();
            clave_nueva_->setFocus();
            return;
    }
}

// Counts first, then shows the lapse, then tests the limit, so the strip gets the last value
// before the window ends without a user.
void seguridad::tic_espera() {
    cuenta_.tic();
    backtime_->eltiempo(cuenta_.lapso());
    if (cuenta_.agotada()) terminar(false);
}

void seguridad::tic_animacion() {
    static_cast<Animada*>(animacion1_)->avanzar();
    static_cast<Animada*>(animacion2_)->avanzar();
}

void seguridad::terminar(bool entro) {
    if (terminada_) return;
    // Set before anything else: if devolver() closes the dialog, the finished handler must find
    // the entry already settled, or it would set swsalida even for an accepted user.
    terminada_ = true;
    timer1_->stop();
    animacion_->stop();
    auto& s = contexto().sesion;
    if (!entro) s.g.swsalida = true;
    nucleo::cerrar_ingreso(s);
    // An accepted entry returns the user's name and a refusal an invalid QVariant, so the two can
    // be told apart without looking at the text.
    devolver(entro ? QVariant(QString::fromStdString(s.g.c_usuario)) : QVariant());
}

void seguridad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient follows height(), so it spans the whole window, from dark blue at the top to
    // near black at the bottom.
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0, QColor(0x06, 0x1A, 0x33));
    fondo.setColorAt(1, QColor(0x00, 0x0A, 0x18));
    p.fillRect(rect(), fondo);
}

}  // namespace veldra::ventanas
