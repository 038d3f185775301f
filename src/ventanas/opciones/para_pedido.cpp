#include "para_pedido.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>

#include "caja_ajuste.h"
#include "nucleo/sesion/abridor.h"
#include "pagina_usuarios.h"
#include "tablas/error.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/contacto_opciones.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {

constexpr QSize tam_ventana{1060, 500};
constexpr QRect lugar_paginas{12, 44, 524, 444};
constexpr int x_lado = 548;
constexpr int ancho_lado = 500;
// Lo que caben los campos de xsistema.
constexpr int largo_archifis = 150;
constexpr int largo_carpeta = 40;
constexpr int largo_filtro = 150;
const char* const letras = "ABCDEF";

QLabel* rotulo(QWidget* padre, const QString& texto, QRect lugar, bool negrita = true) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    l->setStyleSheet(QStringLiteral("color: #0B2E4F; font: %1 10pt 'DejaVu Sans';")
                         .arg(negrita ? "bold" : "normal"));
    return l;
}

const char* estilo_boton =
    "QPushButton { font: bold 10pt 'DejaVu Sans'; color: #FFFFFF; background: #00548F;"
    " border: 1px solid #003050; border-radius: 4px; }"
    "QPushButton:hover { background: #0068B0; } QPushButton:pressed { background: #003050; }";

}  // namespace

para_pedido::para_pedido(QWidget* padre)
    : Ventana("para_pedido", "PARAMETROS", padre),
      modelo_(std::make_unique<nucleo::ModeloOpciones>(contexto().sesion)) {
    siempre_encima(true);
    poner_comentario("Opciones y Parámetros del Sistema");
    resize(tam_ventana);
    setStyleSheet("QDialog#para_pedido { background: #EEF3F8; }");

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("paginas");
    paginas_->setGeometry(lugar_paginas);
    paginas_->setStyleSheet(
        "QTabBar::tab { font: bold 10pt 'DejaVu Sans'; padding: 6px 18px; }"
        "QTabWidget::pane { background: #FFFFFF; border: 1px solid #7FA7CC; }");
    paginas_->addTab(crear_sistema(), "Sistema");
    paginas_->addTab(crear_datos(), "Datos");
    usuarios_ = new pagina_usuarios(paginas_);
    paginas_->addTab(usuarios_, "Usuarios");

    crear_empresa();
    contacto_ = new contacto_opciones(this);
    contacto_->setGeometry(x_lado, 200, ancho_lado, contacto_->height());
    // El bloque se dibujó más angosto: sus líneas toman el ancho nuevo para que el horario
    // se lea entero.
    for (QLabel* l : contacto_->lineas())
        l->resize(ancho_lado - l->x() - 12, l->height());
    auto* nota = rotulo(this,
                        "Cada cambio se guarda al salir de su casilla o al elegirlo en su lista. "
                        "Los ajustes nuevos valen desde que se cierra esta ventana.",
                        {x_lado + 8, 412, ancho_lado - 16, 60}, false);
    nota->setObjectName("nota");
    nota->setWordWrap(true);
    nota->setStyleSheet("color: #44576B; font: italic 9pt 'DejaVu Sans';");

    mostrar_textos();
    loscampos();

    // La barra, al final: su inicialización lee la etiqueta y el título de la ventana.
    barra_ = new titulo_ventana(this);
    barra_->al_cerrar([this] { cerrar_ajustes(); });
}

para_pedido::~para_pedido() {
    // Cerrada de otro modo que por su barra (el programa que termina): la tabla no queda
    // abierta, pero las variables solo cambian al cerrarla el usuario.
    if (!cerrado_) {
        try {
            nucleo::f_cerrar(contexto().sesion, "xsistema");
        } catch (...) {
        }
    }
}

caja_ajuste* para_pedido::caja_con_rotulo(QWidget* pagina, const char* nombre, const QString& texto,
                                          int largo, int y, int ancho) {
    rotulo(pagina, texto, {20, y, 480, 22});
    auto* c = new caja_ajuste(pagina, nombre, largo);
    c->setGeometry(20, y + 26, ancho, 28);
    conectar(c, &QLineEdit::editingFinished, this, [this, c] { guardar(c); });
    return c;
}

QPushButton* para_pedido::boton_busca(QWidget* pagina, const char* nombre, caja_ajuste* caja) {
    auto* b = new QPushButton("Busca", pagina);
    b->setObjectName(nombre);
    b->setGeometry(caja->x() + caja->width() + 8, caja->y(), 80, caja->height());
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(estilo_boton);
    conectar(b, &QPushButton::clicked, this, [this, caja] { elegir_carpeta(caja); });
    return b;
}

QWidget* para_pedido::crear_sistema() {
    auto* p = new QWidget;
    p->setObjectName("Sistema");
    archifis_ =
        caja_con_rotulo(p, "archifis", "Archivo de Empresas de VeldraNet", largo_archifis, 24, 392);
    busca_archifis_ = boton_busca(p, "busca_archifis", archifis_);
    mensa_ = caja_con_rotulo(p, "mensa", "Carpeta para guardar los Archivos Pedidos", largo_carpeta,
                             114, 392);
    busca_mensa_ = boton_busca(p, "busca_mensa", mensa_);
    cimagen_ = caja_con_rotulo(p, "cimagen", "Carpeta Contenedora de las Imagenes del Catálogo",
                               largo_carpeta, 204, 392);
    busca_cimagen_ = boton_busca(p, "busca_cimagen", cimagen_);
    return p;
}

QWidget* para_pedido::crear_datos() {
    auto* p = new QWidget;
    p->setObjectName("Datos");
    filtro_ = caja_con_rotulo(p, "filtro", "Condición para los Clientes", largo_filtro, 24, 480);
    auto* titulo = rotulo(p, "Columnas del Archivo Excel Generado al Cliente", {20, 110, 480, 24});
    titulo->setStyleSheet("color: #00548F; font: bold 11pt 'DejaVu Sans';");
    for (int k = 1; k <= 6; ++k) {
        // Dos columnas de tres: A, B y C a la izquierda; D, E y F a la derecha.
        const int x = k <= 3 ? 20 : 270;
        const int y = 150 + ((k - 1) % 3) * 48;
        rotulo(p, QString(QChar(letras[k - 1])), {x, y + 4, 24, 24});
        auto* l = new QComboBox(p);
        l->setObjectName(QStringLiteral("columna%1").arg(QChar(letras[k - 1])));
        l->setGeometry(x + 28, y, 190, 30);
        l->setStyleSheet("font: 10pt 'DejaVu Sans';");
        for (const std::string& n : nucleo::nombres_columnas)
            l->addItem(QString::fromStdString(n));
        // Solo la elección del usuario cambia el orden; las de loscampos no vuelven a entrar.
        conectar(l, &QComboBox::activated, this, [this, k](int j) {
            modelo_->valores(k, j + 1);
            setProperty("elvalor", modelo_->elvalor());
            loscampos();
        });
        columnas_[size_t(k - 1)] = l;
    }
    return p;
}

QWidget* para_pedido::crear_empresa() {
    auto* caja = new QFrame(this);
    caja->setObjectName("datos_empresa");
    caja->setGeometry(x_lado, 44, ancho_lado, 140);
    caja->setStyleSheet(
        "QFrame#datos_empresa { background: #FFFFFF; border: 1px solid #7FA7CC;"
        " border-radius: 6px; }");
    auto* titulo = rotulo(caja, "DATOS DE LA EMPRESA", {0, 10, ancho_lado, 24});
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet("color: #00548F; font: bold 11pt 'DejaVu Sans';");
    const auto& g = contexto().g();
    rotulo(caja, "EMPRESA:", {16, 48, 90, 24});
    empresa_ =
        rotulo(caja, QString::fromStdString(g.zempresa), {106, 48, ancho_lado - 122, 40}, false);
    empresa_->setObjectName("empresa");
    empresa_->setWordWrap(true);
    empresa_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo(caja, "R.I.F.:", {16, 100, 90, 24});
    rif_ = rotulo(caja, QString::fromStdString(g.zrif), {106, 100, ancho_lado - 122, 24}, false);
    rif_->setObjectName("rif");
    return caja;
}

std::string para_pedido::campo_de(const caja_ajuste* caja) const {
    return caja->objectName().toStdString();
}

void para_pedido::mostrar_textos() {
    for (caja_ajuste* c : {archifis_, mensa_, cimagen_, filtro_})
        c->setText(QString::fromStdString(modelo_->texto(campo_de(c))));
}

bool para_pedido::guardar(caja_ajuste* caja) {
    // Ya cerrada, la tabla de ajustes también lo está y lo tecleado ya se guardó; la caja que
    // pierde el foco mientras la ventana se oculta (la activa pasa a la de abajo) no tiene
    // nada que guardar.
    if (cerrado_) return true;
    const std::string nuevo = caja->text().toStdString();
    const std::string campo = campo_de(caja);
    if (nuevo == modelo_->texto(campo)) return true;
    try {
        if (caja == filtro_)
            modelo_->poner_filtro(nuevo);
        else
            modelo_->poner_texto(campo, nuevo);
    } catch (const Error& e) {
        // Lo que no vale no se guarda: la caja vuelve a lo guardado y se dice por qué.
        caja->setText(QString::fromStdString(modelo_->texto(campo)));
        f_mmm(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void para_pedido::elegir_carpeta(caja_ajuste* caja) {
    QFileDialog d(this, "Carpeta", QDir::currentPath());
    d.setObjectName("selector_carpeta");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setFileMode(QFileDialog::Directory);
    d.setLabelText(QFileDialog::LookIn, "Seleccione Carpeta");
    d.setLabelText(QFileDialog::FileName, "Carpeta:");
    d.setLabelText(QFileDialog::Accept, "Elegir");
    d.setLabelText(QFileDialog::Reject, "Cancelar");
    std::optional<std::string> elegida;
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        elegida = QDir::toNativeSeparators(d.selectedFiles().front()).toStdString();
    if (caja == archifis_)
        modelo_->busca_archifis(elegida);
    else if (caja == mensa_)
        modelo_->busca_mensa(elegida);
    else
        modelo_->busca_cimagen(elegida);
    caja->setText(QString::fromStdString(modelo_->texto(campo_de(caja))));
}

void para_pedido::loscampos() {
    for (int k = 1; k <= 6; ++k)
        columnas_[size_t(k - 1)]->setCurrentIndex(modelo_->columna(k) - 1);
}

void para_pedido::cerrar_ajustes() {
    // Lo tecleado en la caja que aún tiene el foco también cuenta.
    // Si no vale, la ventana sigue abierta para corregirlo.
    for (caja_ajuste* c : {archifis_, mensa_, cimagen_, filtro_})
        if (c == focusWidget() && !guardar(c)) return;
    usuarios_->cerrar();
    modelo_->cerrar();
    cerrado_ = true;
    cerrar();
}

}  // namespace veldra::ventanas
