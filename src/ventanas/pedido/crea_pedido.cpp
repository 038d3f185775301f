/*
 * Drives the creation of an order from a spreadsheet. A change in the file field runs leer, which
 * hands the path to the model, and pintar_lectura then copies the model's counts and visibility
 * into the widgets. Company and client choices go to the model in the same way, and its answers
 * are shown back. crear then goes through preparation, an optional question, the review and the
 * writing, and any refusal ends it early. The flags poniendo_ and leyendo_ keep signals and events
 * that arrive in the middle of those steps from starting another read.
 */
#include "ventanas/pedido/crea_pedido.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "nucleo/comun/texto.h"
#include "nucleo/pedido/lectura_hoja.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"
#include "ventanas/pedido/revision_pedido.h"

namespace veldra::ventanas {

namespace {

constexpr QSize tam_ventana{720, 500};
const char* estilo_titulo = "color: #00548F; font: bold 12pt 'DejaVu Sans';";
const char* estilo_rotulo = "color: #1F2D3A; font: 10pt 'DejaVu Sans';";
const char* estilo_aviso =
    "background: #FFF8D6; color: #5A4500; border: 2px solid #C9A227; border-radius: 8px;"
    " font: bold 11pt 'DejaVu Sans';";
const QString texto_aviso =
    QStringLiteral("\nObteniendo Datos\n\nde la Hoja de Cálculo.\n\n un momento por favor... \n");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* rotulo(QWidget* padre, const QString& texto, QRect lugar, const char* estilo) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    l->setStyleSheet(estilo);
    return l;
}

}  // namespace

// La lectura informa su avance aquí; los avisos y las preguntas siguen yendo a quien habla
// con el usuario en todo el programa.
class crea_pedido::Avance : public nucleo::Interfaz {
  public:
    explicit Avance(crea_pedido& v) : v_(v) {}
    void aviso(const std::string& titulo, const std::string& texto) override {
        contexto().sesion.interfaz.aviso(titulo, texto);
    }
    bool pregunta(const std::string& titulo, const std::string& texto) override {
        return contexto().sesion.interfaz.pregunta(titulo, texto);
    }
    // Drops the text it receives and passes on only the two counts; mostrar_avance turns them into
    // a percentage.
    void progreso(const std::string&, long hecho, long total) override {
        v_.mostrar_avance(hecho, total);
    }

  private:
    crea_pedido& v_;
};

crea_pedido::crea_pedido(QWidget* padre)
    : Ventana("crea_pedido", QStringLiteral("Crear el Pedido en VeldraNet"), padre),
      modelo_(std::make_unique<nucleo::ModeloCreaPedido>(contexto().sesion)),
      avance_(std::make_unique<Avance>(*this)) {
    // The model receives a bare pointer, while avance_ keeps the ownership. Progress reported
    // during a read comes back to this window through it.
    modelo_->lectura().informar_avance(avance_.get());
    poner_etiqueta("sin-ayuda");
    siempre_encima(true);
    resize(tam_ventana);
    setFixedSize(tam_ventana);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFA));
    setPalette(pal);

    barra_ = new titulo_ventana(this);
    // The title bar's button becomes the cancel button only when the window has none yet, so one
    // set earlier is kept.
    if (QPushButton* cerrar = barra_->salida(); cerrar && !boton_cancelar())
        poner_boton_cancelar(cerrar);
    seguir_foco(barra_);

    // Default selector, which poner_selector can replace. Cancelling, or accepting with nothing
    // selected, gives an empty string, and elegir_archivo puts that in the field like any other
    // result.
    selector_ = [this] {
        QFileDialog d(this, QStringLiteral("Seleccionar"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setNameFilter(QStringLiteral("Hojas de Cálculo (*.xls *.xlsx *.ods *.XLS *.XLSX *.ODS)"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        // Donde se guardan las hojas de pedido: las devueltas suelen dejarse al lado.
        const QString hojas = q(contexto().g().c_mensa);
        // With no folder configured, or one that no longer exists, the dialog keeps its own
        // starting directory.
        if (!hojas.isEmpty() && QDir(hojas).exists()) d.setDirectory(hojas);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
                   ? d.selectedFiles().first()
                   : QString();
    };

    crear_arriba();
    crear_abajo();
    // Has to follow both builders: it writes to the count labels made by crear_arriba and to the
    // create button made by crear_abajo.
    pintar_lectura();
    conectar(this, &Ventana::activada, this, [this] { al_activarse(); });
}

// Defined here, where Avance is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
crea_pedido::~crea_pedido() = default;

void crea_pedido::crear_arriba() {
    rotulo(this, QStringLiteral("Parámetros del Archivo:"), {20, 44, 400, 24}, estilo_titulo);
    rotulo(this, QStringLiteral("Hoja-Pedido:"), {20, 78, 108, 26}, estilo_rotulo);
    archivo_ = new QLineEdit(this);
    archivo_->setObjectName("archivo");
    // Read-only stops typing, not setText, so the path changes only from code and still emits
    // textChanged.
    archivo_->setReadOnly(true);
    archivo_->setGeometry(130, 78, 470, 26);
    // Qt emits textChanged only when the text differs, so choosing the path already shown does not
    // read the sheet again.
    conectar(archivo_, &QLineEdit::textChanged, this, [this](const QString& t) { leer(t); });

    carpeta_ = new QPushButton(QStringLiteral("Carpeta"), this);
    carpeta_->setObjectName("Carpeta");
    carpeta_->setGeometry(610, 76, 90, 30);
    // In a Qt dialog an auto-default button can answer Enter; turning that off leaves the opening
    // of the selector to a deliberate press.
    carpeta_->setAutoDefault(false);
    conectar(carpeta_, &QPushButton::clicked, this, [this] { elegir_archivo(); });

    informa_ = new QFrame(this);
    informa_->setObjectName("informa");
    informa_->setGeometry(130, 114, 330, 112);
    informa_->setStyleSheet(
        "QFrame#informa { background: white; border: 1px solid #9DB4CC; border-radius: 6px; }");
    rotulo(informa_, QStringLiteral("Información del Archivo"), {12, 6, 300, 22},
           "color: #00548F; font: bold 10pt 'DejaVu Sans';");
    // Each row holds the address of the member that will point to its value label, so one loop can
    // both create the label and fill the member.
    struct Fila {
        QLabel** valor;
        const char* nombre;
        const char* texto;
    };
    const Fila filas[] = {{&columnas_, "columnas", "Columnas:"},
                          {&registros_, "registros", "Registros:"},
                          {&productos_, "productos", "Productos con Pedidos:"}};
    // Rows are 24 apart, at y = 32, 56 and 80. The last one ends at 102, inside the frame's height
    // of 112.
    int y = 32;
    for (const Fila& f : filas) {
        rotulo(informa_, QString::fromUtf8(f.texto), {12, y, 200, 22}, estilo_rotulo);
        *f.valor = rotulo(informa_, {}, {212, y, 100, 22},
                          "color: #0B2E4F; font: bold 10pt 'DejaVu Sans Mono';");
        (*f.valor)->setObjectName(f.nombre);
        (*f.valor)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y += 24;
    }

    progreso1_ = new progreso(this);
    progreso1_->setObjectName("progreso1");
    progreso1_->setGeometry(130, 234, 470, 22);
    progreso1_->hide();

    aviso_ = rotulo(this, texto_aviso, {210, 96, 300, 140}, estilo_aviso);
    aviso_->setObjectName("aviso");
    aviso_->setAlignment(Qt::AlignCenter);
    aviso_->hide();
}

void crea_pedido::crear_abajo() {
    auto* linea = new QFrame(this);
    linea->setGeometry(20, 266, 680, 2);
    linea->setStyleSheet("background: #9DB4CC;");
    rotulo(this, QStringLiteral("Datos para el Pedido"), {20, 276, 400, 24}, estilo_titulo);

    rotulo(this, QStringLiteral("Empresa:"), {20, 310, 108, 28}, estilo_rotulo);
    empresa_ = new QComboBox(this);
    empresa_->setObjectName("empresa");
    empresa_->setGeometry(130, 310, 470, 28);
    // Items are added in the order of the model's list, so the index the combo box reports is the
    // one elegir_empresa passes back to the model.
    for (const auto& e : modelo_->empresas())
        empresa_->addItem(q(e.empresa));
    // Solo la elección del usuario vacía el cliente; la de la ventana al abrirse, no.
    conectar(empresa_, &QComboBox::activated, this, [this](int i) { elegir_empresa(i); });
    camino_ = rotulo(this, {}, {130, 340, 570, 20}, "color: #5B6B7A; font: 9pt 'DejaVu Sans';");
    camino_->setObjectName("camino");
    camino_->setText(q(modelo_->ruta()));

    rotulo(this, QStringLiteral("Cliente:"), {20, 370, 108, 28}, estilo_rotulo);
    cliente_ = new QLineEdit(this);
    cliente_->setObjectName("cliente");
    cliente_->setReadOnly(true);
    cliente_->setGeometry(130, 370, 180, 28);
    // Every change of the client text goes through here, whether it comes from the search or from
    // a change of company. The model must get the client first, because the name is then read from
    // it.
    conectar(cliente_, &QLineEdit::textChanged, this, [this](const QString& t) {
        modelo_->poner_cliente(t.toStdString());
        nombre_->setText(q(modelo_->nombre()));
    });
    buscar_ = new QPushButton(this);
    buscar_->setObjectName("buscar");
    buscar_->setGeometry(316, 368, 36, 32);
    buscar_->setIcon(QIcon(imagen("lupa-x25.bmp", QSize(25, 25))));
    buscar_->setIconSize(QSize(22, 22));
    buscar_->setToolTip(QStringLiteral("Buscar el cliente"));
    buscar_->setAutoDefault(false);
    conectar(buscar_, &QPushButton::clicked, this, [this] { buscar_cliente(); });
    nombre_ =
        rotulo(this, {}, {362, 370, 338, 28}, "color: #0B2E4F; font: bold 10pt 'DejaVu Sans';");
    nombre_->setObjectName("nombre");

    crea_ = new QPushButton(QStringLiteral("Crea el Pedido"), this);
    crea_->setObjectName("Crea");
    crea_->setGeometry(250, 426, 220, 44);
    crea_->setAutoDefault(false);
    crea_->setCursor(Qt::PointingHandCursor);
    crea_->setStyleSheet(
        "QPushButton { background: #00548F; color: white; border-radius: 6px;"
        " font: bold 12pt 'DejaVu Sans'; } QPushButton:hover { background: #0A6BB0; }");
    conectar(crea_, &QPushButton::clicked, this, [this] { crear(); });

    creando_ = rotulo(this, q(std::string(nucleo::mensajes_pedido::creando)), {180, 250, 360, 130},
                      estilo_aviso);
    creando_->setObjectName("creando");
    creando_->setAlignment(Qt::AlignCenter);
    creando_->hide();
}

void crea_pedido::al_activarse() {
    // A read in progress must not be disturbed, and the model asks for work on activation only
    // when its action is 1. In any other state, gaining the focus changes nothing.
    if (leyendo_ || modelo_->lectura().accion() != 1) return;
    modelo_->lectura().activada();
    poner_archivo(q(modelo_->lectura().archivo()));
    pintar_lectura();
}

void crea_pedido::poner_archivo(const QString& ruta) {
    // setText emits textChanged before it returns, so the flag is needed only around this call.
    // Without it, leer would treat the path the model has just given as a new choice and read it.
    poniendo_ = true;
    archivo_->setText(ruta);
    poniendo_ = false;
}

void crea_pedido::elegir_archivo() {
    if (leyendo_) return;
    // A cancelled selector empties the field. If it held a path, that is a change, so leer runs
    // with an empty name and the model is told.
    archivo_->setText(selector_ ? selector_() : QString());
}

void crea_pedido::leer(const QString& nombre) {
    if (poniendo_ || leyendo_) return;
    const std::string n = nombre.toStdString();
    // Trimming serves only this check, which decides whether the notice is shown. The model gets
    // the name exactly as it came, whatever its extension, and decides what to do with it.
    const bool es_hoja = nucleo::extension_de_hoja(nucleo::recortar(n));
    if (es_hoja) {
        aviso_->show();
        aviso_->raise();
        // Paints at once: the read that follows holds this thread, so a paint left in the event
        // queue would come late.
        repaint();
    }
    leyendo_ = true;
    // Lowers the flag and hides the bar and the notice on every way out, including an exception
    // from the read. Otherwise leyendo_ would stay true and later choices of a file would be
    // ignored.
    struct Esconder {
        crea_pedido& v;
        ~Esconder() {
            v.leyendo_ = false;
            v.progreso1_->hide();
            v.aviso_->hide();
        }
    } esconder{*this};
    modelo_->lectura().cambiar_archivo(n);
    pintar_lectura();
}

void crea_pedido::pintar_lectura() {
    const auto& l = modelo_->lectura();
    columnas_->setText(q(nucleo::texto_conteo(l.columnas())));
    registros_->setText(q(nucleo::texto_conteo(l.registros())));
    productos_->setText(q(nucleo::texto_conteo(l.productos())));
    informa_->setVisible(l.informacion_visible());
    crea_->setVisible(l.boton_crear_visible());
}

void crea_pedido::mostrar_avance(long hecho, long total) {
    // A total of zero or less gives 0 instead of dividing. With 50 done out of 200, the value is
    // 25.
    const double v = total > 0 ? 100.0 * double(hecho) / double(total) : 0;
    progreso1_->show();
    progreso1_->valor(v);
    emit avance(v);
    // La lectura no suelta el hilo hasta acabar: la barra se pinta ya, y la ventana
    // atiende lo que le pida el sistema para no quedar sin pintar.
    progreso1_->repaint();
    // Clicks and keys stay queued until the read is over, but other events are delivered here,
    // activation among them; that is why the entry points check leyendo_.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void crea_pedido::elegir_empresa(int i) {
    // The combo box index goes straight to the model, and the path, client and name are then read
    // back from it.
    modelo_->elegir_empresa(i, true);
    camino_->setText(q(modelo_->ruta()));
    cliente_->setText(q(modelo_->cliente()));
    // Set explicitly because the previous line emits textChanged only if the client text differs;
    // when it does not, the handler that refreshes the name never runs.
    nombre_->setText(q(modelo_->nombre()));
}

void crea_pedido::buscar_cliente() {
    const QString cadena = q(modelo_->abrir_busqueda_clientes());
    QString valor;
    // Closes the search on every way out, even if the signal's receiver throws. The catch is
    // needed because an exception leaving a destructor would end the program.
    struct Cerrar {
        nucleo::ModeloCreaPedido& m;
        ~Cerrar() {
            try {
                m.cerrar_busqueda_clientes();
            } catch (...) {
                // Cerrar un alias no falla; si lo hiciera, la próxima apertura lo reemplaza.
            }
        }
    } cerrar{*modelo_};
    // The receiver has to write valor before the emit returns, since it is a local read on the
    // next line. If it stays empty, the client field is cleared.
    emit contexto().puertas.busqueda3(cadena, &valor);
    cliente_->setText(valor);
}

void crea_pedido::crear() {
    auto p = modelo_->preparar();
    // Without a review there is nothing to confirm, and the model's reason is shown instead.
    if (!p.revision) {
        f_mmm(q(p.negativa));
        return;
    }
    // Refers to data inside p, which must stay alive until the review closes.
    const nucleo::RevisionPedido& r = *p.revision;
    // An earlier order found by the model makes this a repeat. Only then is the user asked, and
    // the same value later tells escribir that a second order was accepted.
    const bool repetir = !r.pedido_anterior.empty();
    if (repetir &&
        !f_ooo(q(nucleo::pregunta_segundo_pedido(r)), {}, QStringLiteral("Si, Crear Otro"))
             .toBool())
        return;
    revision_pedido revision(r, this);
    if (!revision.abrir().toBool()) return;

    // Declared outside the block so that the result outlives it. The block ends before any message
    // is shown, so the notice is already hidden by then.
    nucleo::ResultadoPedido res;
    {
        creando_->show();
        creando_->raise();
        // As with the read, writing holds the thread, so the notice has to be painted before it
        // starts.
        repaint();
        struct Esconder {
            QLabel* l;
            ~Esconder() { l->hide(); }
        } esconder{creando_};
        res = modelo_->escribir(repetir);
    }
    // Any state other than written shows the model's message and leaves before the success notice.
    if (res.estado != nucleo::ResultadoPedido::Estado::escrito) {
        f_mmm(q(res.mensaje));
        return;
    }
    f_mmm(q(nucleo::ModeloCreaPedido::aviso_escrito(res)));
    // Cerrado el aviso se vacía la hoja: el botón no vuelve hasta leer otra.
    al_activarse();
}

}  // namespace veldra::ventanas
