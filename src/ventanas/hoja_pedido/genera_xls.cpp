/*
 * Shows the order sheet form, gathers its filters into a ParametrosGeneracion and runs the
 * generation, followed by the digital catalogue if it is wanted. The chosen company sets ruta_,
 * the folder whose tables the searches open. Searches and group selection go out through the
 * signals of Puertas and come back in a string that the receiver fills in. generar() reads the
 * controls at the moment of the click, keeps the outcome in resultado_, and imprimir_catalogo()
 * works from it. Tables are opened in the shared session under fixed aliases, so each one is
 * closed when its use ends.
 */
#include "ventanas/hoja_pedido/genera_xls.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/sesion/abridor.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/base/propiedades.h"
#include "ventanas/controles/boton_duda.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/hoja_pedido/avance_generacion.h"
#include "ventanas/hoja_pedido/imp_reporte.h"

namespace veldra::ventanas {

namespace {

constexpr QSize tam_ventana{800, 612};
// The three aliases have different lifetimes: the companies table stays open as long as the
// window, archi0 lasts for one search and salida01 for one catalogue. They must remain distinct,
// since all of them live in the same session.
constexpr const char* alias_empresas = "empresa";
constexpr const char* alias_busqueda = "archi0";
constexpr const char* alias_salida = "salida01";

const QString ayuda_descripcion = QStringLiteral(
    "Puede indicar una o varias palabras para seleccionar los productos que desee en la "
    "Hoja-Pedido");
const QString ayuda_archivo = QStringLiteral(
    "Seleccione el archivo recibido del cliente, debe ser editado en la versión 2007 y evitar "
    "que la carpeta o el nombre contengan espacios o caracteres especiales");

// The rules select by the "rol" property and by the object name camino. Changing either in the
// code below makes the control lose its look without any error.
const char* const estilo_ventana =
    "QLabel { color: #1B2B40; font: 10pt 'DejaVu Sans'; }"
    "QLabel[rol=\"titulo\"] { color: #00548F; font: bold 10pt 'DejaVu Sans'; }"
    "QLabel[rol=\"encabezado\"] { color: #00548F; font: bold 13pt 'DejaVu Sans'; }"
    "QLabel#camino { color: #5A6B7F; font: italic 9pt 'DejaVu Sans'; }"
    "QLineEdit, QComboBox { font: 10pt 'DejaVu Sans'; background: #FFFFFF; color: #000000;"
    " border: 1px solid #8FA6BF; border-radius: 3px; padding: 1px 4px; }"
    "QLineEdit:focus, QComboBox:focus { border: 2px solid #0080C0; }"
    "QRadioButton { color: #1B2B40; font: 10pt 'DejaVu Sans'; }"
    "QFrame[rol=\"panel\"] { background: #FFFFFF; border: 1px solid #C5D3E2;"
    " border-radius: 6px; }"
    "QPushButton[rol=\"accion\"] { font: bold 10pt 'DejaVu Sans'; color: #FFFFFF;"
    " background: #00548F; border: 1px solid #003A63; border-radius: 5px; padding: 4px; }"
    "QPushButton[rol=\"accion\"]:pressed { background: #003050; }"
    "QPushButton[rol=\"accion\"]:disabled { background: #8FA6BF; }"
    "QPushButton[rol=\"buscar\"] { background: transparent; border: none; }"
    "QPushButton[rol=\"buscar\"]:hover { background: #DCEAF7; border-radius: 4px; }";

QLabel* rotulo(QWidget* padre, const QString& texto, QRect lugar, const char* rol = nullptr) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    // The property is set while the label is being built, before it is first shown, so the style
    // sheet rules that depend on it apply from the start.
    if (rol) l->setProperty("rol", rol);
    return l;
}

QLineEdit* caja(QWidget* padre, const char* nombre, QRect lugar) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setGeometry(lugar);
    return c;
}

QFrame* panel(QWidget* padre, QRect lugar) {
    auto* p = new QFrame(padre);
    p->setProperty("rol", "panel");
    p->setGeometry(lugar);
    return p;
}

// El botón de búsqueda: solo la lupa.
QPushButton* lupa(QWidget* padre, const char* nombre, QPoint lugar) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setProperty("rol", "buscar");
    b->setIcon(QIcon(imagen("lupa-x25", QSize(22, 22))));
    b->setIconSize(QSize(22, 22));
    b->setGeometry(QRect(lugar, QSize(30, 28)));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip("Buscar");
    // With TabFocus only, a mouse click on the magnifier does not take the focus away from the box
    // being filled in.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Cierra un alias al salir del bloque, también por un error.
class CierreAlias {
  public:
    // The constructor does not open anything: the alias must already have been opened by the
    // caller. Only the pointer is kept, so the text must outlive the object, as the constants
    // above do. Copying is disabled because two copies would close the same alias twice.
    CierreAlias(nucleo::Sesion& s, const char* alias) : s_(s), alias_(alias) {}
    ~CierreAlias() { nucleo::f_cerrar(s_, alias_); }
    CierreAlias(const CierreAlias&) = delete;
    CierreAlias& operator=(const CierreAlias&) = delete;

  private:
    nucleo::Sesion& s_;
    const char* alias_;
};

}  // namespace

genera_xls::genera_xls(QWidget* padre) : Ventana("genera_xls", "Generar Archivo XLS", padre) {
    auto& s = contexto().sesion;
    // The label has to be in place before the title bar is created at the end of this constructor,
    // because the bar reads it on initialisation.
    poner_etiqueta("sin-ayuda");
    setFixedSize(tam_ventana);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    setPalette(pal);
    setStyleSheet(estilo_ventana);

    // La fecha de los nombres "Lista-aaaammdd", por el reloj de las ventanas.
    const QDate hoy = contexto().ahora().date();
    hoy_ = {hoy.year(), hoy.month(), hoy.day()};
    empresas_ = nucleo::empresas_veldranet(s);
    nucleo::f_selecciona(s, nucleo::ruta_archivo_empresas(s), alias_empresas);

    crear_controles();
    // The list is filled before the signal is connected, so adding the first item does not trigger
    // elegir_empresa(). The explicit call further down then sets the path once, and also covers an
    // empty list, where the index is -1.
    for (const auto& e : empresas_)
        empresa_->addItem(QString::fromStdString(e.empresa));
    conectar(empresa_, &QComboBox::currentIndexChanged, this,
             [this](int fila) { elegir_empresa(fila); });
    elegir_empresa(empresa_->currentIndex());
    archivo_->setText(QString::fromStdString(nucleo::parametros_iniciales(s, hoy_).archivo));

    // La barra, al final: su inicialización lee la etiqueta y el título de la ventana.
    barra_ = new titulo_ventana(this);
    barra_->setObjectName("Titulo1");
    seguir_foco(barra_);
    empresa_->setFocus();
}

genera_xls::~genera_xls() {
    // The window may be destroyed when there is no longer a context; in that case there is no
    // session in which to close the alias.
    if (Contexto* c = contexto_si_hay())
        proteger([c] { nucleo::f_cerrar(c->sesion, alias_empresas); });
}

// Controls placed inside a panel use coordinates relative to it: desde_ at (80, 36) in the panel
// at (24, 142) appears at (104, 178) in the window. Moving a panel therefore moves everything in
// it.
void genera_xls::crear_controles() {
    rotulo(this, "Empresa:", {24, 50, 80, 28}, "titulo");
    empresa_ = new QComboBox(this);
    empresa_->setObjectName("empresa");
    empresa_->setGeometry(108, 50, 460, 28);
    camino_ = rotulo(this, {}, {108, 82, 668, 20});
    camino_->setObjectName("camino");

    rotulo(this, "Parámetros del Archivo:", {24, 110, 400, 26}, "encabezado");

    // Izquierda: los rangos y la selección de grupos.
    QFrame* rangos = panel(this, {24, 142, 368, 258});
    rotulo(rangos, "   Rango de Códigos", {8, 8, 340, 22}, "titulo");
    rotulo(rangos, "Desde:", {16, 36, 60, 28});
    desde_ = caja(rangos, "desde", {80, 36, 230, 28});
    rotulo(rangos, "Hasta:", {16, 68, 60, 28});
    hasta_ = caja(rangos, "hasta", {80, 68, 230, 28});
    rotulo(rangos, "   Rango/Selección de Grupos", {8, 106, 340, 22}, "titulo");
    rotulo(rangos, "Desde:", {16, 134, 60, 28});
    grupo1_ = caja(rangos, "grupo1", {80, 134, 230, 28});
    rotulo(rangos, "Hasta:", {16, 166, 60, 28});
    grupo2_ = caja(rangos, "grupo2", {80, 166, 230, 28});
    // The order here matters: the connections below and the tab order refer to these buttons by
    // index, each paired with the box on its left.
    buscadores_ = {lupa(rangos, "buscar_desde", {316, 36}), lupa(rangos, "buscar_hasta", {316, 68}),
                   lupa(rangos, "buscar_grupo1", {316, 134}),
                   lupa(rangos, "buscar_grupo2", {316, 166})};
    conectar(buscadores_[0], &QPushButton::clicked, this, [this] { buscar_codigo(desde_); });
    conectar(buscadores_[1], &QPushButton::clicked, this, [this] { buscar_codigo(hasta_); });
    conectar(buscadores_[2], &QPushButton::clicked, this, [this] { buscar_grupo(grupo1_); });
    conectar(buscadores_[3], &QPushButton::clicked, this, [this] { buscar_grupo(grupo2_); });
    seleccionar_ = new QPushButton("Seleccionar Grupos", rangos);
    seleccionar_->setObjectName("Command2");
    seleccionar_->setProperty("rol", "accion");
    seleccionar_->setGeometry(80, 208, 180, 34);
    conectar(seleccionar_, &QPushButton::clicked, this, [this] { seleccionar_grupos(); });
    // La marca de que hay grupos marcados.
    marca_ = new QLabel(rangos);
    marca_->setObjectName("marca_grupos");
    marca_->setPixmap(imagen("verificar60x20", QSize(60, 20)));
    marca_->setGeometry(270, 215, 60, 20);
    marca_->setToolTip("Hay grupos seleccionados");
    marca_->hide();

    // Derecha: el precio, las existencias, el catálogo y el orden.
    QFrame* campos = panel(this, {408, 142, 368, 258});
    rotulo(campos, "   Campos y Precios a mostrar en el Archivo", {8, 8, 352, 22}, "titulo");
    grupo_precios_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton("Precio " + QString(QChar('A' + i)), campos);
        r->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        r->setGeometry(24 + 84 * i, 36, 84, 24);
        // The button ids run from 1 for Precio A to 4 for Precio D, and parametros() passes the
        // checked id on as the price. Without an explicit id Qt would assign negative ones.
        grupo_precios_->addButton(r, i + 1);
        precios_[size_t(i)] = r;
    }
    // One button is checked from the start, and the exclusive group keeps it so; otherwise
    // checkedId() would return -1.
    precios_[0]->setChecked(true);
    const char* const leyendas[] = {" Mostrar Existencia", " Incluir Existencia en Cero",
                                    " Generar Catalogo Digital"};
    const char* const casillas[] = {"Mostrar Existencia", "Incluir Existencia 0",
                                    "Generar Catalogo"};
    // Each option is a pair: a hidden check box that holds the value, and a visible switch whose
    // label carries the name of that check box. The rest of the class reads only the check boxes,
    // so the names "Check1" to "Check3" must match on both sides. All three start checked.
    for (size_t i = 0; i < 3; ++i) {
        const QString nombre = QStringLiteral("Check%1").arg(i + 1);
        auto* c = new QCheckBox(casillas[i], this);
        c->setObjectName(nombre);
        c->setChecked(true);
        c->hide();
        check_[i] = c;
        auto* interruptor = new boton_si_no(campos);
        interruptor->setObjectName(QStringLiteral("boton_si_no%1").arg(i + 1));
        ventanas::poner_etiqueta(interruptor, nombre);
        // The rows are 34 apart, at y = 72, 106 and 140, which leaves room for the order heading
        // at 180.
        const int y = 72 + 34 * int(i);
        interruptor->setGeometry(24, y, 60, 26);
        interruptores_[i] = interruptor;
        rotulo(campos, leyendas[i], {92, y, 260, 26});
    }
    rotulo(campos, "   Orden de los Productos", {8, 180, 352, 22}, "titulo");
    orden_ = new QComboBox(campos);
    orden_->setObjectName("orden");
    for (const auto& o : nucleo::ordenes_hoja)
        orden_->addItem(QString::fromStdString(o));
    orden_->setGeometry(24, 208, 320, 28);

    rotulo(this, "que la descripción contenga:", {24, 416, 236, 28}, "titulo");
    descripcion_ = caja(this, "descripcion", {264, 416, 462, 28});
    rotulo(this, "   Nombre de la Hoja-Pedido", {24, 458, 236, 28}, "titulo");
    archivo_ = caja(this, "archivo", {264, 458, 362, 28});
    carpeta_ = new QPushButton("Carpeta", this);
    carpeta_->setObjectName("carpeta");
    carpeta_->setProperty("rol", "accion");
    carpeta_->setGeometry(634, 457, 92, 30);
    conectar(carpeta_, &QPushButton::clicked, this, [this] { elegir_carpeta(); });
    const QString ayudas[] = {ayuda_descripcion, ayuda_archivo};
    for (size_t i = 0; i < 2; ++i) {
        auto* b = new boton_duda(this);
        b->setObjectName(QStringLiteral("Boton_duda%1").arg(i + 1));
        b->move(738, i == 0 ? 414 : 456);
        b->poner_mensaje(ayudas[i]);
        bombillas_[i] = b;
    }

    que_ = rotulo(this, {}, {24, 502, 752, 20});
    que_->setObjectName("que_progreso");
    que_->hide();
    progreso_ = new progreso(this);
    progreso_->setGeometry(24, 524, 752, 22);
    progreso_->hide();

    generar_ = new QPushButton("Generar Hoja-Pedido para Clientes/Vendedores", this);
    generar_->setObjectName("Command1");
    generar_->setProperty("rol", "accion");
    generar_->setGeometry(180, 558, 440, 40);
    // This sheet belongs to the button itself and so wins over the window's for the font, while
    // the colours still come from the "accion" rule.
    generar_->setStyleSheet("font: bold 12pt 'DejaVu Sans';");
    conectar(generar_, &QPushButton::clicked, this, [this] { generar(); });

    // Con Tab, cada caja y luego su lupa, en el orden en que se leen.
    QWidget* orden_tab[] = {empresa_,       desde_,       buscadores_[0], hasta_,
                            buscadores_[1], grupo1_,      buscadores_[2], grupo2_,
                            buscadores_[3], seleccionar_, precios_[0],    orden_,
                            descripcion_,   archivo_,     carpeta_,       generar_};
    // setTabOrder() links one pair at a time, so the chain is built from each control to the next.
    // Only the first price button is listed: within an exclusive group the others are reached with
    // the arrow keys.
    for (size_t i = 1; i < std::size(orden_tab); ++i)
        setTabOrder(orden_tab[i - 1], orden_tab[i]);
}

// A row outside the list, such as the -1 of an empty combo box, clears the path instead of
// indexing empresas_.
void genera_xls::elegir_empresa(int fila) {
    if (fila < 0 || size_t(fila) >= empresas_.size()) {
        ruta_.clear();
    } else {
        ruta_ = QString::fromStdString(empresas_[size_t(fila)].carpeta);
    }
    camino_->setText(ruta_);
}

// Shared by all the searches: puerta selects which signal of Puertas to emit. valor travels by
// pointer and is returned after the emission, so the receiver must write to it before the signal
// returns. If nobody writes, the caller gets back the value it passed in.
QString genera_xls::preguntar_busqueda(const char* tabla,
                                       void (Puertas::*puerta)(const QString&, QString*),
                                       const std::string& cadena, QString valor) {
    auto& s = contexto().sesion;
    nucleo::f_selecciona(s, nucleo::ruta_tabla(ruta_.toStdString(), tabla), alias_busqueda);
    // Created right after the table is opened, so the alias is closed on return and also if
    // selecting the area or the search itself throws.
    CierreAlias cierre(s, alias_busqueda);
    // The search receives no alias, only a string, so the table has to be the current work area
    // before the signal goes out.
    s.areas.seleccionar(alias_busqueda);
    emit(contexto().puertas.*puerta)(QString::fromStdString(cadena), &valor);
    return valor;
}

// The search starts from an empty value, so the box ends up with exactly what the receiver wrote.
void genera_xls::buscar_codigo(QLineEdit* destino) {
    destino->setText(preguntar_busqueda("vdctainv", &Puertas::busqueda3,
                                        nucleo::cadenas::busqueda_articulos(), {}));
}

void genera_xls::buscar_grupo(QLineEdit* destino) {
    destino->setText(
        preguntar_busqueda("vdgruinv", &Puertas::busqueda, nucleo::cadenas::busqueda_grupos(), {}));
}

// Unlike the two searches above, this one passes the current selection both in the string and as
// the starting value, so a receiver that writes nothing leaves the marked groups as they were.
void genera_xls::seleccionar_grupos() {
    grupos_ = preguntar_busqueda("vdgruinv", &Puertas::seleccion,
                                 nucleo::cadenas::seleccion_grupos(grupos_.toStdString()), grupos_);
    marca_->setVisible(!grupos_.isEmpty());
}

void genera_xls::elegir_carpeta() {
    QFileDialog d(this, "Carpeta", QDir::currentPath());
    d.setObjectName("selector_carpeta");
    d.setFileMode(QFileDialog::Directory);
    // Qt's own dialog is requested so that the label set below is the one shown, whatever the
    // desktop's native dialog offers.
    d.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::LookIn, "Seleccione Carpeta");
    QString carpeta;
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
        carpeta = d.selectedFiles().constFirst();
        // The separator is added only when missing: "/home/ventas" becomes "/home/ventas/", while
        // the root "/" is left alone and does not turn into "//".
        if (!carpeta.endsWith('/')) carpeta += '/';
    }
    // Sin carpeta elegida queda el nombre solo, que se guarda en la carpeta de trabajo.
    archivo_->setText(carpeta + QString::fromStdString(nucleo::nombre_lista(hoy_)));
}

nucleo::ParametrosGeneracion genera_xls::parametros() const {
    // The session's initial parameters are the base, so any field without a control in this window
    // keeps its default value.
    auto p = nucleo::parametros_iniciales(contexto().sesion, hoy_);
    const int fila = empresa_->currentIndex();
    // The company is passed as its posicion in the companies file, not as the row of the combo
    // box. With no valid row, the initial value stays.
    if (fila >= 0 && size_t(fila) < empresas_.size())
        p.empresa = std::to_string(empresas_[size_t(fila)].posicion);
    p.desde = desde_->text().toStdString();
    p.hasta = hasta_->text().toStdString();
    p.grupo1 = grupo1_->text().toStdString();
    p.grupo2 = grupo2_->text().toStdString();
    p.grupos = grupos_.toStdString();
    p.descripcion = descripcion_->text().toStdString();
    p.precio = grupo_precios_->checkedId();
    p.mostrar_existencia = check_[0]->isChecked();
    p.incluir_existencia_cero = check_[1]->isChecked();
    // The visible text of the item is itself the parameter. Rewording an entry of ordenes_hoja
    // changes what the generation receives.
    p.orden = orden_->currentText().toStdString();
    p.archivo = archivo_->text().toStdString();
    return p;
}

void genera_xls::generar() {
    // Un segundo clic mientras se escribe no debe empezar otra hoja sobre la misma salida01.
    generar_->setEnabled(false);
    // The destructor enables the button again on every way out, including an exception. It runs at
    // the end of the method, so the button also stays disabled during imprimir_catalogo().
    struct Reactivar {
        QPushButton* b;
        ~Reactivar() { b->setEnabled(true); }
    } reactivar{generar_};
    // Cleared first so that a generation that throws does not leave the figures of the previous
    // one in place.
    resultado_ = {};
    {
        // The inner block destroys avance, and with it hides the bar and its label, before the
        // catalogue starts.
        AvanceGeneracion avance(progreso_, que_);
        resultado_ = nucleo::generar_hoja_pedido(contexto().sesion, parametros(), avance);
    }
    // A generation that produced no records skips the catalogue even when its option is on.
    if (resultado_.registros > 0 && check_[2]->isChecked()) imprimir_catalogo();
}

// imp_reporte() takes no arguments: the title, the format and the condition reach it through the
// session's globals, and the data through the current work area. Both have to be ready before the
// call at the end.
void genera_xls::imprimir_catalogo() {
    auto& s = contexto().sesion;
    s.g.xtitulo1 = "Catálogo Digital";
    s.g.xformato1 = "rep_catalogo";
    s.g.xcondicion1 = "verdad";
    s.g.swseleimpre = true;
    // El informe corre sobre la tabla de trabajo actual: salida01 otra vez abierta, hasta
    // que acaba.
    nucleo::f_selecciona(s, resultado_.salida01, alias_salida);
    // The guard stays alive until imp_reporte() returns, so the report has the table open
    // throughout and the alias is released even if it fails.
    CierreAlias cierre(s, alias_salida);
    s.areas.seleccionar(alias_salida);
    imp_reporte();
}

}  // namespace veldra::ventanas
