/*
 * Builds five read-only rows, each a label beside a field, and fills them on request. The
 * constructor makes every row through fila, which stores the display mask on the field as a
 * property; poner later reads it back to format the value.
 */
#include "datos_mesas.h"

#include <QLabel>

#include "nucleo/controles/formas_reglas.h"

namespace veldra::ventanas {

namespace {
constexpr int alto_fila = 26;
constexpr int ancho_rotulo = 110;
constexpr int ancho_campo = 150;
const char* propiedad_mascara = "mascara";
}  // namespace

datos_mesas::datos_mesas(QWidget* padre) : QWidget(padre) {
    setObjectName("datos_mesas");
    resize(ancho_rotulo + ancho_campo + 12, 5 * (alto_fila + 4) + 8);
    mesa_ = fila("mesa", "Mesa", "", 0);
    cuenta_ = fila("cuenta", "  Cuenta:", "999,999,999.99", 1);
    comandas_ = fila("comandas", "  Comandas:", "999", 2);
    corte_ = fila("corte", "  Ult. Corte:", "", 3);
    productos_ = fila("productos", "  Productos:", "", 4);
}

QLineEdit* datos_mesas::fila(const char* nombre, const QString& rotulo, const QString& mascara,
                             int n) {
    // Rows are 30 pixels apart: row 4 starts at 124 and ends at 150, within the widget's 158.
    const int y = 4 + n * (alto_fila + 4);
    auto* l = new QLabel(rotulo, this);
    l->setObjectName(QString("rotulo_") + nombre);
    l->setGeometry(4, y, ancho_rotulo, alto_fila);
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setProperty(propiedad_mascara, mascara);
    if (!mascara.isEmpty()) c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setGeometry(8 + ancho_rotulo, y, ancho_campo, alto_fila);
    return c;
}

// A field without the mask property gives an empty mask, so the value is then formatted with no
// mask.
void datos_mesas::poner(QLineEdit* campo, const tablas::Valor& v) {
    const std::string mascara = campo->property(propiedad_mascara).toString().toStdString();
    campo->setText(QString::fromStdString(nucleo::texto_celda(v, mascara)));
}

}  // namespace veldra::ventanas
