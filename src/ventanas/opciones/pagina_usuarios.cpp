/*
 * Builds the users page of the settings window and turns its three buttons into calls on
 * nucleo::Usuarios. The constructor lays out the widgets, then opens the users and fills the list;
 * if that throws, the page is left disabled with the error text as a list entry. Each button
 * handler reads the boxes or the selected row, asks the core for a reason to refuse, asks the user
 * to confirm, and only then acts. An empty reason means the step may go on. The handlers use
 * usuarios_ without checking it, so they must not run after cerrar.
 */
#include "pagina_usuarios.h"

#include "caja_ajuste.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/validador_mayusculas.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {

// The list ends at 20 + 196 = 216, so the boxes start 16 pixels after it; 232 + 268 = 500 is also
// the right edge of the Eliminar button and of the help text.
constexpr int x_cajas = 232;
constexpr int ancho_cajas = 268;

const char* estilo_boton =
    "QPushButton { font: bold 10pt 'DejaVu Sans'; color: #FFFFFF; background: #00548F;"
    " border: 1px solid #003050; border-radius: 4px; }"
    "QPushButton:hover { background: #0068B0; } QPushButton:pressed { background: #003050; }"
    "QPushButton:disabled { background: #B5C0CB; border-color: #B5C0CB; }";

}  // namespace

pagina_usuarios::pagina_usuarios(QWidget* padre) : QWidget(padre) {
    setObjectName("Usuarios");
    auto* titulo = new QLabel("Usuarios del Sistema", this);
    titulo->setGeometry(20, 16, 200, 22);
    titulo->setStyleSheet("color: #00548F; font: bold 11pt 'DejaVu Sans';");
    lista_ = new QListWidget(this);
    lista_->setObjectName("lista");
    lista_->setGeometry(20, 44, 196, 244);
    lista_->setStyleSheet("font: 10pt 'DejaVu Sans';");

    // The tops go 64 apart (16, 80, 144, 208): 24 for the label, 28 for the box and 12 of gap.
    nombre_ =
        caja("nombre", "Nombre del usuario nuevo:", int(nucleo::largo_nombre_usuario), 16, false);
    actual_ = caja("actual", "Contraseña actual:", int(nucleo::largo_clave_usuario), 80, true);
    nueva_ = caja("nueva", "Contraseña nueva:", int(nucleo::largo_clave_usuario), 144, true);
    repetida_ = caja("repetida", "Repita la contraseña nueva:", int(nucleo::largo_clave_usuario),
                     208, true);

    agregar_ = boton("agregar", "Agregar");
    cambiar_ = boton("cambiar", "Cambiar Contraseña");
    eliminar_ = boton("eliminar", "Eliminar");
    agregar_->setGeometry(20, 304, 150, 34);
    cambiar_->setGeometry(182, 304, 174, 34);
    eliminar_->setGeometry(368, 304, 132, 34);
    conectar(agregar_, &QPushButton::clicked, this, [this] { al_agregar(); });
    conectar(cambiar_, &QPushButton::clicked, this, [this] { al_cambiar(); });
    conectar(eliminar_, &QPushButton::clicked, this, [this] { al_eliminar(); });

    auto* ayuda = new QLabel(
        "Agregar: escriba el nombre y dos veces la contraseña (hasta 10 caracteres).\n"
        "Cambiar Contraseña y Eliminar: elija el usuario en la lista; para cambiar su "
        "contraseña escriba la actual y dos veces la nueva.",
        this);
    ayuda->setObjectName("ayuda");
    ayuda->setWordWrap(true);
    ayuda->setGeometry(20, 348, 480, 56);
    ayuda->setStyleSheet("color: #44576B; font: italic 9pt 'DejaVu Sans';");

    // This comes after all the widgets exist, because the handler below writes in the list and
    // disables every control. If llenar is what throws, usuarios_ stays set and cerrar still
    // closes the table.
    try {
        usuarios_ = std::make_unique<nucleo::Usuarios>(contexto().sesion);
        llenar();
    } catch (const Error& e) {
        // Sin la tabla de usuarios el resto de los ajustes sigue sirviendo: solo esta
        // página queda quieta, diciendo por qué.
        lista_->addItem(QString::fromStdString(e.what()));
        for (QWidget* w : std::initializer_list<QWidget*>{agregar_, cambiar_, eliminar_, nombre_,
                                                          actual_, nueva_, repetida_, lista_})
            w->setEnabled(false);
    }
}

pagina_usuarios::~pagina_usuarios() {
    try {
        cerrar();
    } catch (...) {
        // Al destruirse no hay a quién avisar.
    }
}

void pagina_usuarios::cerrar() {
    // Null when the users could not be opened or were already closed, so the destructor can call
    // this again after the window has done so.
    if (!usuarios_) return;
    // The object that works on the table goes first, then the table is closed by its alias.
    usuarios_.reset();
    nucleo::f_cerrar(contexto().sesion, contexto().g().alias_usuario);
}

caja_ajuste* pagina_usuarios::caja(const char* nombre, const QString& rotulo, int largo, int y,
                                   bool clave) {
    auto* l = new QLabel(rotulo, this);
    l->setGeometry(x_cajas, y, ancho_cajas, 22);
    l->setStyleSheet("color: #0B2E4F; font: bold 10pt 'DejaVu Sans';");
    auto* c = new caja_ajuste(this, nombre, largo);
    c->setGeometry(x_cajas, y + 24, ancho_cajas, 28);
    c->setValidator(new ValidadorMayusculas(c));
    if (clave) c->setEchoMode(QLineEdit::Password);
    return c;
}

QPushButton* pagina_usuarios::boton(const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(estilo_boton);
    return b;
}

void pagina_usuarios::llenar(const QString& elegido) {
    lista_->clear();
    for (const std::string& n : usuarios_->nombres())
        lista_->addItem(QString::fromStdString(n));
    // With no match, as with the default empty name, the first row is selected; in an empty list
    // nothing is, and elegido returns an empty string.
    const auto hallados = lista_->findItems(elegido, Qt::MatchExactly);
    lista_->setCurrentRow(hallados.isEmpty() ? 0 : lista_->row(hallados.front()));
}

QString pagina_usuarios::elegido() const {
    return lista_->currentItem() ? lista_->currentItem()->text() : QString();
}

void pagina_usuarios::limpiar_claves() {
    for (caja_ajuste* c : {actual_, nueva_, repetida_})
        c->clear();
}

bool pagina_usuarios::sin_motivo(const std::string& motivo) {
    if (motivo.empty()) return true;
    f_mmm(QString::fromStdString(motivo));
    return false;
}

void pagina_usuarios::al_agregar() {
    const std::string n = nombre_->text().toStdString();
    const std::string c = nueva_->text().toStdString();
    const std::string r = repetida_->text().toStdString();
    // Asked before the confirmation, so the user never confirms something already known to be
    // refused. A refusal or a "no" leaves the boxes as typed.
    if (!sin_motivo(usuarios_->motivo_para_no_agregar(n, c, r))) return;
    // Trimmed for the question and for finding the new row; the core receives the text untrimmed.
    const QString quien = nombre_->text().trimmed();
    if (!f_ooo("¿Agrega el usuario " + quien + "?", "", "Si, Agregar").toBool()) return;
    // The action returns its own reason, so it is checked again before anything is cleared.
    if (!sin_motivo(usuarios_->agregar(n, c, r))) return;
    nombre_->clear();
    limpiar_claves();
    llenar(quien);
}

void pagina_usuarios::al_cambiar() {
    const QString quien = elegido();
    const std::string a = actual_->text().toStdString();
    const std::string c = nueva_->text().toStdString();
    const std::string r = repetida_->text().toStdString();
    if (!sin_motivo(usuarios_->motivo_para_no_cambiar(quien.toStdString(), a, c, r))) return;
    if (!f_ooo("¿Cambia la contraseña de " + quien + "?", "", "Si, Cambiar").toBool()) return;
    if (!sin_motivo(usuarios_->cambiar_clave(quien.toStdString(), a, c, r))) return;
    // The names have not changed, so the list is not refilled and the selection stays.
    limpiar_claves();
    f_mmm("La contraseña de " + quien + " quedó cambiada.");
}

void pagina_usuarios::al_eliminar() {
    const QString quien = elegido();
    if (!sin_motivo(usuarios_->motivo_para_no_eliminar(quien.toStdString()))) return;
    if (!f_ooo("¿Elimina el usuario " + quien + "?", "", "Si, Eliminar").toBool()) return;
    if (!sin_motivo(usuarios_->eliminar(quien.toStdString()))) return;
    // The selected name is gone, so the selection goes back to the first row.
    llenar();
}

}  // namespace veldra::ventanas
