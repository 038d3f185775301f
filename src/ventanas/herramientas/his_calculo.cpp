/*
 * Lists the stored calculations and returns the text of the one chosen by double click or Space,
 * or an empty string if none is. The constructor fills the table once; al_activarse then puts the
 * selection and the scroll on the newest entry, both at construction and again when the window is
 * shown or activated. Emptying the history clears the store and the table together and closes the
 * window.
 */
#include "ventanas/herramientas/his_calculo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "nucleo/comun/texto.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {
constexpr int alto_fila = 22;
constexpr int alto_cabecera = 26;
constexpr int margen = 12;
constexpr int ancho_ventana = 420;
constexpr int alto_pie = 60;  // la papelera
}  // namespace

his_calculo::his_calculo(nucleo::HistorialCalculadora& calculos, QWidget* padre)
    : Ventana("his_calculo", "Histórico Calculadora", padre), calculos_(calculos) {
    siempre_encima(true);
    poner_etiqueta("sin-ayuda");
    setStyleSheet("QDialog#his_calculo { background: #DCE8F3; }");
    poner_retorno(QString());

    lista_ = new QTableWidget(this);
    lista_->setObjectName("Grid1");
    lista_->setColumnCount(1);
    lista_->setHorizontalHeaderLabels({"Seleccione el Cálculo (Doble Click / Espacio)"});
    lista_->horizontalHeader()->setStretchLastSection(true);
    lista_->horizontalHeader()->setFixedHeight(alto_cabecera);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(alto_fila);
    lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Un cálculo largo se corta a la vista (entero en su sugerencia): una barra de abajo
    // quitaría sitio a las 20 filas.
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setStyleSheet(
        "QTableWidget { background: #FFFFFF; font: 11pt 'DejaVu Sans Mono'; }"
        "QHeaderView::section { background: #00548F; color: #FFFFFF;"
        " font: bold 10pt 'DejaVu Sans'; border: none; }"
        "QTableWidget::item:selected { background: #0080C0; color: #FFFFFF; }");
    // Justo 20 filas enteras a la vista: llevar la última abajo deja las 20 últimas.
    lista_->ensurePolished();
    // With 20 entries in view this is 26 + 20 * 22 = 466, plus the frame at top and bottom. The
    // style sheet can change the frame width, so the table is polished before it is measured.
    const int alto_lista =
        alto_cabecera + int(nucleo::entradas_a_la_vista) * alto_fila + 2 * lista_->frameWidth();
    lista_->setGeometry(margen, alto_barra + margen, ancho_ventana - 2 * margen, alto_lista);
    setFixedSize(ancho_ventana, alto_barra + margen + alto_lista + alto_pie);
    const auto calculos_guardados = calculos_.calculos();
    lista_->setRowCount(int(calculos_guardados.size()));
    for (size_t i = 0; i < calculos_guardados.size(); ++i) {
        // Se ven sin los blancos de delante que deja el "=" al guardar su propio resultado.
        const auto texto = nucleo::recortar(calculos_guardados[i]);
        // The length is passed explicitly, so the conversion does not depend on a terminating zero
        // after the trimmed text.
        auto* celda = new QTableWidgetItem(QString::fromUtf8(texto.data(), int(texto.size())));
        celda->setToolTip(celda->text());
        lista_->setItem(int(i), 0, celda);
    }
    lista_->installEventFilter(this);
    conectar(lista_, &QTableWidget::cellDoubleClicked, this, [this](int fila) { elegir(fila); });

    papelera_ = new QPushButton(this);
    papelera_->setObjectName("Image1");
    papelera_->setGeometry(ancho_ventana - margen - 40, height() - 50, 40, 40);
    papelera_->setIcon(QIcon(imagen("elimina3", {32, 32})));
    papelera_->setIconSize({32, 32});
    papelera_->setFlat(true);
    papelera_->setFocusPolicy(Qt::NoFocus);
    papelera_->setCursor(Qt::PointingHandCursor);
    papelera_->setToolTip("Eliminar el histórico de cálculos");
    conectar(papelera_, &QPushButton::clicked, this, [this] { eliminar(); });
    // The button is the only way into eliminar, so a history that cannot be written cannot be
    // emptied from here either.
    papelera_->setEnabled(calculos_.escribible());

    barra_ = new titulo_ventana(this);
    seguir_foco(barra_);
    conectar(this, &Ventana::activada, this, [this] { al_activarse(); });
    al_activarse();
}

// With an empty list only the focus is set, and no row becomes current.
void his_calculo::al_activarse() {
    const int total = lista_->rowCount();
    if (total > 0) {
        // La última entrada queda elegida: la más reciente es la que más se vuelve a pedir.
        lista_->setCurrentCell(total - 1, 0);
        // Scrolling is per item, so the bar's value is a row index: with 24 entries and 20 in
        // view, the value 4 shows rows 4 to 23.
        lista_->verticalScrollBar()->setValue(int(nucleo::primera_a_la_vista(size_t(total))));
    }
    lista_->setFocus();
}

// The range check covers Space on an empty list, where currentRow() is -1. Within range the item
// exists, because the constructor fills each row it creates.
void his_calculo::elegir(int fila) {
    if (fila < 0 || fila >= lista_->rowCount()) return;
    devolver(lista_->item(fila, 0)->text().trimmed());
}

// Nothing is touched unless the question is confirmed. Closing with cerrar leaves the result as
// the empty string set in the constructor, so the caller sees that no calculation was chosen.
void his_calculo::eliminar() {
    if (!f_ooo("Desea eliminar e histórico de Calculos?", "", "Si, Eliminar").toBool()) return;
    calculos_.vaciar();
    lista_->setRowCount(0);
    cerrar();
}

// Repeated here because a scroll bar clamps its value to its current range, and before the table
// is laid out that range may still be too short for the constructor's call to take effect.
void his_calculo::showEvent(QShowEvent* e) {
    Ventana::showEvent(e);
    al_activarse();
}

// The table has the keyboard focus and would handle Space itself, so the key is caught before it
// gets there. Only Space without modifiers chooses; returning true keeps the table from also
// acting on it.
bool his_calculo::eventFilter(QObject* o, QEvent* e) {
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            proteger([this] { elegir(lista_->currentRow()); });
            return true;
        }
    }
    return Ventana::eventFilter(o, e);
}

}  // namespace veldra::ventanas
