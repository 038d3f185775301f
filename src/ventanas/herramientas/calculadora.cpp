/*
 * Builds a fixed-size calculator window that leaves the arithmetic to modelo_: the code here turns
 * input into key labels and shows what the model answers. A digit or operator takes the same path
 * from mouse or keyboard: a typed character is matched to a button in teclas_ and clicks it, the
 * click calls pulsar, the model updates, and mostrar refreshes both boxes and the MR key.
 * calculos_ stands between the model and the history window, for recording expressions and for
 * bringing one back. mostrar looks up "MR" and "=" without a null test, so the keys must exist
 * before its first call.
 */
#include "ventanas/herramientas/calculadora.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/herramientas/his_calculo.h"

namespace veldra::ventanas {

namespace {

// La disposición: la barra de título ocupa los 32 de arriba; cuatro columnas de teclas de
// 68 con 8 entre ellas y 12 de margen (4 × 68 + 3 × 8 + 2 × 12 = 320).
constexpr QSize tam_ventana{320, 540};
constexpr int margen = 12;
constexpr int ancho_tecla = 68;
constexpr int alto_tecla = 50;
constexpr int alto_memoria = 34;
constexpr int hueco = 8;
constexpr int y_memoria = 142;
constexpr int y_teclas = y_memoria + alto_memoria + hueco;
// The keys start at 142 + 34 + 8 = 184 and the footer at 184 + 5 × 58 + 4 = 478. Its buttons are
// 46 high, so they end at 524, inside the 540 of the window, whose height is not derived from
// these values.
constexpr int y_pie = y_teclas + 5 * (alto_tecla + hueco) + 4;

// A key spanning several rows also covers the gaps between them. "=" is casilla(3, 3, 2): x = 12 +
// 3 × 76 = 240, y = 184 + 3 × 58 = 358 and height 2 × 50 + 8 = 108, so it ends at 466, level with
// the bottom row.
QRect casilla(int columna, int fila, int filas = 1) {
    return {margen + columna * (ancho_tecla + hueco), y_teclas + fila * (alto_tecla + hueco),
            ancho_tecla, filas * alto_tecla + (filas - 1) * hueco};
}

QRect casilla_memoria(int columna) {
    return {margen + columna * (ancho_tecla + hueco), y_memoria, ancho_tecla, alto_memoria};
}

// The two-text arg fills %1 and %2 in one pass, and the integer one then takes the lowest marker
// left, %3. In the opposite order the point size would land in the background colour.
QString estilo_tecla(const char* fondo, const char* letra, int puntos) {
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid #9FB6CC;"
               " border-radius: 6px; font: bold %3pt 'DejaVu Sans'; }"
               "QPushButton:pressed { background: #C9DCEC; }"
               "QPushButton:disabled { color: #9AA5B1; }")
        .arg(fondo, letra)
        .arg(puntos);
}

enum class TipoTecla { cifra, operador, igual, borrado, memoria, copiar };

QString estilo(TipoTecla t) {
    switch (t) {
        case TipoTecla::cifra:
            return estilo_tecla("#FFFFFF", "#0B2E4F", 16);
        case TipoTecla::operador:
            return estilo_tecla("#E3EEF8", "#00548F", 16);
        case TipoTecla::igual:
            return estilo_tecla("#00548F", "#FFFFFF", 20);
        case TipoTecla::borrado:
            return estilo_tecla("#FBE3E1", "#B3261E", 15);
        case TipoTecla::copiar:
            return estilo_tecla("#0B6E2A", "#FFFFFF", 13);
        case TipoTecla::memoria:
            break;
    }
    // Memory keys end here, as would a new TipoTecla without a case. For MR this is only the
    // starting look, because mostrar restyles it.
    return estilo_tecla("#F0F0F0", "#0B2E4F", 11);
}

QLineEdit* caja(QWidget* padre, const char* nombre, QRect lugar, const char* fuente) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setGeometry(lugar);
    c->setReadOnly(true);
    // Las cajas nunca toman el foco: queda siempre en una tecla, la del "=".
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setStyleSheet(QStringLiteral("QLineEdit { background: #F7FAFD; color: #0B2E4F;"
                                    " border: 1px solid #9FB6CC; border-radius: 4px;"
                                    " padding-right: 6px; font: %1; }")
                         .arg(fuente));
    return c;
}

}  // namespace

calculadora::calculadora(QWidget* padre)
    : Ventana("calculadora", "CALCULADORA", padre),
      calculos_(contexto().sesion),
      modelo_(contexto().g().xpic1) {
    siempre_encima(true);
    poner_etiqueta("sin-ayuda");
    setFixedSize(tam_ventana);
    setStyleSheet("QDialog#calculadora { background: #DCE8F3; }");
    // If the history cannot be written, the callback is not set here and no expression reaches
    // calculos_.agregar.
    if (calculos_.escribible())
        modelo_.al_igualar = [this](const std::string& e) { calculos_.agregar(e); };

    const int ancho_cajas = tam_ventana.width() - 2 * margen;
    calculando_ =
        caja(this, "calculando", {margen, 44, ancho_cajas, 30}, "11pt 'DejaVu Sans Mono'");
    resultado_ =
        caja(this, "resultado", {margen, 80, ancho_cajas, 50}, "bold 17pt 'DejaVu Sans Mono'");

    struct Tecla {
        const char* nombre;
        const char* rotulo;
        QRect lugar;
        TipoTecla tipo;
    };
    // The label is more than the visible text: it is also the lookup key in teclas_ and the string
    // handed to the model, so changing one changes what the key does.
    const Tecla teclas[] = {
        {"mborrar", "MC", casilla_memoria(0), TipoTecla::memoria},
        {"mresulta", "MR", casilla_memoria(1), TipoTecla::memoria},
        {"mmas", "M+", casilla_memoria(2), TipoTecla::memoria},
        {"mmenos", "M-", casilla_memoria(3), TipoTecla::memoria},
        {"cancelar", "C", casilla(0, 0), TipoTecla::borrado},
        {"borrar", "B", casilla(1, 0), TipoTecla::borrado},
        {"entre", "/", casilla(2, 0), TipoTecla::operador},
        {"por", "*", casilla(3, 0), TipoTecla::operador},
        {"siete", "7", casilla(0, 1), TipoTecla::cifra},
        {"ocho", "8", casilla(1, 1), TipoTecla::cifra},
        {"nueve", "9", casilla(2, 1), TipoTecla::cifra},
        {"menos", "-", casilla(3, 1), TipoTecla::operador},
        {"cuatro", "4", casilla(0, 2), TipoTecla::cifra},
        {"cinco", "5", casilla(1, 2), TipoTecla::cifra},
        {"seis", "6", casilla(2, 2), TipoTecla::cifra},
        {"mas", "+", casilla(3, 2), TipoTecla::operador},
        {"uno", "1", casilla(0, 3), TipoTecla::cifra},
        {"dos", "2", casilla(1, 3), TipoTecla::cifra},
        {"tres", "3", casilla(2, 3), TipoTecla::cifra},
        {"igual", "=", casilla(3, 3, 2), TipoTecla::igual},
        {"cero", "0", casilla(0, 4), TipoTecla::cifra},
        {"doble0", "00", casilla(1, 4), TipoTecla::cifra},
        {"coma", ".", casilla(2, 4), TipoTecla::cifra},
    };
    for (const Tecla& t : teclas) {
        QPushButton* b =
            crear_tecla(t.nombre, QString::fromUtf8(t.rotulo), t.rotulo, t.lugar, estilo(t.tipo));
        // The handler keeps its own copy of the label because t refers to an array that ends with
        // the constructor.
        conectar(b, &QPushButton::clicked, this, [this, r = std::string(t.rotulo)] { pulsar(r); });
    }
    // Enter es "=": es el botón por omisión y el único que toma el foco.
    QPushButton* igual = tecla("=");
    igual->setDefault(true);
    igual->setFocusPolicy(Qt::StrongFocus);

    historial_boton_ = new QPushButton(this);
    historial_boton_->setObjectName("historial");
    historial_boton_->setGeometry(margen, y_pie, 46, 46);
    historial_boton_->setIcon(QIcon(imagen("calculadora_historial", {40, 40})));
    historial_boton_->setIconSize({40, 40});
    historial_boton_->setFlat(true);
    historial_boton_->setFocusPolicy(Qt::NoFocus);
    historial_boton_->setCursor(Qt::PointingHandCursor);
    historial_boton_->setToolTip("Ver Historial de Calculos");
    // Viewing needs only an open history, while recording asks separately for a writable one.
    historial_boton_->setEnabled(calculos_.abierto());
    conectar(historial_boton_, &QPushButton::clicked, this, [this] { ver_historial(); });

    const int x_copiar = margen + 46 + hueco;
    // The ampersand gives the button its Alt+T shortcut; the lookup key is written without it.
    QPushButton* copiar = crear_tecla(
        "copiar", "Copiar &Total", "Copiar Total",
        {x_copiar, y_pie, tam_ventana.width() - margen - x_copiar, 46}, estilo(TipoTecla::copiar));
    conectar(copiar, &QPushButton::clicked, this, [this] { copiar_total(); });

    // La barra, al final: su inicialización lee la etiqueta y el título de la ventana.
    barra_ = new titulo_ventana(this);
    // From here on the bar turns grey when the window is deactivated and recovers its colour when
    // activated.
    seguir_foco(barra_);
    mostrar();
}

// The window owns the button as its parent; teclas_ only points to it. A repeated clave would
// replace the earlier entry and leave that button out of reach of the keyboard.
QPushButton* calculadora::crear_tecla(const char* nombre, const QString& rotulo,
                                      const std::string& clave, QRect lugar, const QString& qss) {
    auto* b = new QPushButton(rotulo, this);
    b->setObjectName(nombre);
    b->setGeometry(lugar);
    b->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default unless told otherwise, and could compete with "="
    // for Enter.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(qss);
    teclas_[clave] = b;
    return b;
}

QPushButton* calculadora::tecla(const std::string& rotulo) const {
    auto it = teclas_.find(rotulo);
    return it == teclas_.end() ? nullptr : it->second;
}

void calculadora::pulsar(const std::string& rotulo) {
    // Keeps this label from reaching the model as if it were a calculator key.
    if (rotulo == "Copiar Total") {
        copiar_total();
        return;
    }
    modelo_.pulsar(rotulo);
    mostrar();
}

void calculadora::mostrar() {
    calculando_->setText(QString::fromStdString(modelo_.calculando()));
    // With the cursor at the end, a long expression shows its latest part.
    calculando_->setCursorPosition(calculando_->text().size());
    resultado_->setText(QString::fromStdString(modelo_.resultado()));
    // MR en azul mientras la memoria guarda algo.
    const QColor c = color_de(modelo_.color_mr());
    // Picks a legible letter colour from the background. Lightness is the mean of the largest and
    // smallest channel: #00548F gives 71 and white letters, #F0F0F0 gives 240 and dark ones.
    const bool lleno = c.lightness() < 160;
    tecla("MR")->setStyleSheet(
        estilo_tecla(c.name().toLatin1().constData(), lleno ? "#FFFFFF" : "#0B2E4F", 11));
    tecla("=")->setFocus();
}

void calculadora::copiar_total() {
    // Copies the text as displayed, so the clipboard gets the same formatting as the box.
    QGuiApplication::clipboard()->setText(resultado_->text());
    cerrar();
}

void calculadora::ver_historial() {
    his_calculo h(calculos_);
    const QString elegido = h.abrir().toString();
    // Leaving the history without a choice keeps the current calculation untouched.
    if (elegido.isEmpty()) return;
    modelo_.recuperar(elegido.toStdString());
    mostrar();
}

void calculadora::keyPressEvent(QKeyEvent* e) {
    // Shift and the keypad flag are left out of the mask, so shifted symbols and keypad digits
    // still count as keys, while Ctrl, Alt and Meta combinations go to the base window.
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::NoModifier) {
        std::string rotulo;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            rotulo = "=";
        else if (e->key() == Qt::Key_Backspace)
            rotulo = "B";
        else if ((e->modifiers() & Qt::KeypadModifier) && e->text() == ",")
            rotulo = ".";  // el punto del teclado numérico de las distribuciones que dan coma
        else if (e->text().size() == 1)
            rotulo = nucleo::tecla_de_acceso(e->text().at(0).toLatin1());
        // Backspace, for example, becomes "B", finds that button and clicks it, which ends in
        // pulsar("B"). A disabled key still consumes the event; a character with no button goes on
        // to Ventana.
        if (QPushButton* b = rotulo.empty() ? nullptr : tecla(rotulo)) {
            e->accept();
            if (b->isEnabled()) b->click();
            return;
        }
    }
    Ventana::keyPressEvent(e);
}

}  // namespace veldra::ventanas
