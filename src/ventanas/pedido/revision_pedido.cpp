/*
 * Builds the confirmation window shown before an order is written: three read-only tables, each
 * under a summary line, and two buttons. The texts, titles and rows come ready from the core's
 * functions, and this code only places them. lista wraps each set of rows in a ModeloFilasTexto
 * and a view. The window writes nothing itself: each button ends it through devolver, and the
 * caller acts on the boolean that abrir returns.
 */
#include "ventanas/pedido/revision_pedido.h"

#include <QHeaderView>

#include "ventanas/pedido/modelo_filas_texto.h"

#include "ventanas/base/conexion.h"
#include "ventanas/controles/titulo_ventana.h"

namespace veldra::ventanas {

namespace {

constexpr QSize tam_ventana{940, 680};
const char* estilo_titulo = "color: #00548F; font: bold 11pt 'DejaVu Sans';";
// The %1 is the background colour and must be filled with arg before use; a disabled button takes
// the fixed grey instead.
const char* estilo_boton =
    "QPushButton { background: %1; color: white; border-radius: 6px;"
    " font: bold 11pt 'DejaVu Sans'; } QPushButton:disabled { background: #B5C0CB; }";

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Una lista de solo lectura con sus títulos; las columnas de números, a la derecha.
QTableView* lista(QWidget* padre, const char* nombre, std::vector<std::string> titulos,
                  nucleo::FilasTexto filas, std::set<int> numeros, int ancha, QRect lugar) {
    auto* t = new QTableView(padre);
    // The view is the model's parent because setModel does not take ownership; this way both are
    // deleted together.
    t->setModel(new ModeloFilasTexto(std::move(titulos), std::move(filas), std::move(numeros), t));
    t->setObjectName(nombre);
    t->setGeometry(lugar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    // La columna de texto largo toma lo que sobra; las de números, lo justo (medido sobre
    // las primeras filas, como hace Qt: no recorre un millón).
    t->resizeColumnsToContents();
    // Needs the model already set, since ancha must name an existing column. It comes after the
    // sizing so that this column stretches while the others keep their measured width.
    t->horizontalHeader()->setSectionResizeMode(ancha, QHeaderView::Stretch);
    return t;
}

QLabel* rotulo(QWidget* padre, const QString& texto, QRect lugar, const char* estilo) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    l->setStyleSheet(estilo);
    return l;
}

}  // namespace

// Everything is taken from r during construction and no member refers to it afterwards.
revision_pedido::revision_pedido(const nucleo::RevisionPedido& r, QWidget* padre)
    : Ventana("revision_pedido", QStringLiteral("Revisión del Pedido"), padre) {
    poner_etiqueta("sin-ayuda");
    siempre_encima(true);
    setFixedSize(tam_ventana);
    poner_retorno(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFA));
    setPalette(pal);

    barra_ = new titulo_ventana(this);
    if (QPushButton* cerrar = barra_->salida(); cerrar && !boton_cancelar())
        poner_boton_cancelar(cerrar);
    seguir_foco(barra_);
    // 940 - 40 = 900, which leaves a margin of 20 on each side of the labels and tables.
    const int w = tam_ventana.width() - 40;

    datos_ = rotulo(
        this, q("Empresa: " + r.empresa + "\nCliente: " + r.cliente + "  " + r.nombre_cliente),
        {20, 40, w, 40}, "color: #1F2D3A; font: 10pt 'DejaVu Sans';");
    datos_->setObjectName("datos");

    resumen_ = rotulo(this, q(nucleo::resumen_renglones(r)), {20, 84, w, 22}, estilo_titulo);
    resumen_->setObjectName("resumen");
    // Columns count from 0: 2, 3 and 4 are aligned to the right, and column 1 takes the spare
    // width. The two lists below follow the same pattern.
    renglones_ = lista(this, "renglones", nucleo::titulos_renglones(), nucleo::filas_renglones(r),
                       {2, 3, 4}, 1, {20, 108, w, 250});

    resumen_omitidas_ =
        rotulo(this, q(nucleo::resumen_omitidas(r)), {20, 366, w, 22}, estilo_titulo);
    resumen_omitidas_->setObjectName("resumen_omitidas");
    omitidas_ = lista(this, "omitidas", nucleo::titulos_omitidas(), nucleo::filas_omitidas(r),
                      {0, 2}, 3, {20, 390, w, 100});

    resumen_diferencias_ =
        rotulo(this, q(nucleo::resumen_diferencias(r)), {20, 498, w, 22}, estilo_titulo);
    resumen_diferencias_->setObjectName("resumen_diferencias");
    diferencias_ = lista(this, "diferencias", nucleo::titulos_diferencias(r),
                         nucleo::filas_diferencias(r), {0, 3, 4}, 2, {20, 522, w, 96});

    volver_ = new QPushButton(QStringLiteral("Volver"), this);
    volver_->setObjectName("Volver");
    // Both buttons sit around the centre, x = 470: this one spans 240 to 440 and the other 500 to
    // 700.
    volver_->setGeometry(tam_ventana.width() / 2 - 230, 630, 200, 38);
    volver_->setStyleSheet(QString::fromLatin1(estilo_boton).arg("#6B7A89"));
    volver_->setAutoDefault(false);
    conectar(volver_, &QPushButton::clicked, this, [this] { devolver(false); });

    crear_ = new QPushButton(QStringLiteral("Crear el Pedido"), this);
    crear_->setObjectName("Crear");
    crear_->setGeometry(tam_ventana.width() / 2 + 30, 630, 200, 38);
    crear_->setStyleSheet(QString::fromLatin1(estilo_boton).arg("#00548F"));
    crear_->setAutoDefault(false);
    // Sin renglones no hay pedido que crear: la revisión solo dice por qué.
    crear_->setEnabled(!r.plan.renglones.empty());
    conectar(crear_, &QPushButton::clicked, this, [this] { devolver(true); });
    // Keyboard focus starts on the button that returns false, so confirming takes a deliberate
    // move to the other one.
    volver_->setFocus();
}

}  // namespace veldra::ventanas
