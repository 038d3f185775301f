/*
 * Shows the digital catalogue one page at a time and sends it to a printer or a PDF. The window
 * owns one rep_catalogo and its sheet keeps a reference to it, so screen, printer and PDF draw
 * from the same data. Page changes go through ir_a, which clamps the number, and then
 * mostrar_pagina, which refreshes the label and the arrows. Zoom ends in poner_escala, where a
 * larger number means a smaller sheet. While ajustada_ is true each resize fits the sheet again;
 * ampliar turns that off and the whole-page button turns it back on.
 */
#include "vistaprevia.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QScrollBar>

#include "catalogo_pdf.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/base/imagenes.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {

constexpr int alto_botonera = 46;
// The minimum is the greatest zoom: 0.25 gives a sheet of 2448 x 3168 pixels and 3.0 one of 204 x
// 264.
constexpr double escala_minima = 0.25, escala_maxima = 3.0;  // puntos por píxel

const char* estilo_boton =
    "QPushButton { background: #FFFFFF; color: #0B2E4F; border: 1px solid #7FA7CC;"
    " border-radius: 5px; font: bold 11pt 'DejaVu Sans'; padding: 4px 14px; }"
    "QPushButton:hover { background: #E3EEF8; }"
    "QPushButton:disabled { color: #8A96A3; border-color: #B5C0CB; }"
    "QPushButton:focus { border: 2px solid #00548F; }";

// Built on first use and empty until poner_impresora fills it; imprimir takes empty to mean the
// system printer. It is static, so one factory serves all the preview windows.
vistaprevia::Impresora& fabrica_impresora() {
    static vistaprevia::Impresora f;
    return f;
}

}  // namespace

hoja_catalogo::hoja_catalogo(rep_catalogo& rep, QWidget* padre) : QWidget(padre), rep_(rep) {
    setObjectName("hoja");
    poner_escala(1.0);
}

void hoja_catalogo::poner_pagina(int n) {
    pagina_ = n;
    update();
}

void hoja_catalogo::poner_escala(double e) {
    // The limits apply here so that neither repeated zooming nor a tiny window can bring the scale
    // near zero, since it is a divisor below and in paintEvent. The size is cut to whole pixels:
    // at 1.25 the sheet is 489 x 633.
    escala_ = std::clamp(e, escala_minima, escala_maxima);
    const QSizeF carta = rep_catalogo::pagina_carta();
    setFixedSize(int(carta.width() / escala_), int(carta.height() / escala_));
    update();
}

void hoja_catalogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The white goes down before scaling because rect() is in pixels; after p.scale it would be
    // read as points and, at a scale of 2.0, cover only a quarter of the sheet.
    p.fillRect(rect(), Qt::white);
    p.scale(1 / escala_, 1 / escala_);
    rep_.pintar_pagina(p, rep_catalogo::pagina_carta(), pagina_);
}

vistaprevia::vistaprevia(nucleo::Catalogo catalogo, const QString& fecha, QWidget* padre)
    : Ventana("vistaprevia", {}, padre), rep_(std::move(catalogo), fecha) {
    auto& g = contexto().g();
    // The title is read from rep_ because the parameter has already been moved from.
    setWindowTitle(prefijo_titulo + QString::fromStdString(rep_.catalogo().titulo));
    // En la esquina de arriba a la izquierda con el tamaño de siempre, y maximizada.
    move(0, 0);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent, which
    // uses the buttons and the scroll area, runs once they exist.
    resize(g.xanchoven, g.xaltoven);
    setWindowState(Qt::WindowMaximized);
    setStyleSheet("vistaprevia { background: #DCE3EA; }");
    if (existe_imagen("reporte1")) setWindowIcon(QIcon(imagen("reporte1", {64, 64})));

    desplazar_ = new QScrollArea(this);
    desplazar_->setObjectName("paginas");
    desplazar_->setAlignment(Qt::AlignCenter);
    desplazar_->setStyleSheet("QScrollArea { background: #8A96A3; border: none; }");
    desplazar_->viewport()->setStyleSheet("background: #8A96A3;");
    hoja_ = new hoja_catalogo(rep_, desplazar_);
    desplazar_->setWidget(hoja_);

    anterior_ = boton("◀  Anterior", "anterior", "La página anterior (RePág)");
    pagina_ = new QLabel(this);
    pagina_->setObjectName("pagina");
    pagina_->setAlignment(Qt::AlignCenter);
    pagina_->setMinimumWidth(150);
    pagina_->setStyleSheet("color: #0B2E4F; font: bold 11pt 'DejaVu Sans';");
    siguiente_ = boton("Siguiente  ▶", "siguiente", "La página siguiente (AvPág)");
    menos_ = boton("−", "reducir", "Reducir");
    mas_ = boton("+", "ampliar", "Ampliar");
    ajustar_ = boton("Página entera", "ajustar", "Ver la página entera");
    pdf_ = boton("Guardar PDF", "guardar_pdf", "Guardar el catálogo como documento PDF");
    imprimir_ = boton("Imprimir", "imprimir", "Imprimir el catálogo");
    imprimir_->setDefault(true);

    conectar(anterior_, &QPushButton::clicked, this, [this] { ir_a(hoja_->pagina() - 1); });
    conectar(siguiente_, &QPushButton::clicked, this, [this] { ir_a(hoja_->pagina() + 1); });
    // The scale counts points per pixel, so enlarging multiplies it by 0.8 and reducing by 1.25.
    conectar(mas_, &QPushButton::clicked, this, [this] { ampliar(1 / 1.25); });
    conectar(menos_, &QPushButton::clicked, this, [this] { ampliar(1.25); });
    conectar(ajustar_, &QPushButton::clicked, this, [this] {
        ajustada_ = true;
        ajustar_a_la_ventana();
    });
    conectar(pdf_, &QPushButton::clicked, this, [this] { guardar_pdf(); });
    conectar(imprimir_, &QPushButton::clicked, this, [this] { imprimir(); });

    // La barra, al final: su inicialización lee el título de la ventana.
    barra_ = new titulo_ventana(this);
    barra_->setObjectName("titulo_ventana1");
    mostrar_pagina();
}

void vistaprevia::poner_impresora(Impresora fabrica) {
    fabrica_impresora() = std::move(fabrica);
}

QPushButton* vistaprevia::boton(const QString& texto, const QString& nombre, const QString& ayuda) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(estilo_boton);
    b->setFixedHeight(32);
    return b;
}

void vistaprevia::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    const int arriba = alto_barra;
    // Los botones de página a la izquierda, el tamaño en medio y la salida a la derecha.
    int x = 10;
    const int y = arriba + (alto_botonera - 32) / 2;
    for (QWidget* w : {static_cast<QWidget*>(anterior_), static_cast<QWidget*>(pagina_),
                       static_cast<QWidget*>(siguiente_), static_cast<QWidget*>(menos_),
                       static_cast<QWidget*>(mas_), static_cast<QWidget*>(ajustar_)}) {
        // The page label gets at least 150 pixels because its text changes with each page while
        // positions are worked out only on a resize.
        const int ancho = std::max(w->sizeHint().width(), w == pagina_ ? 150 : 44);
        w->setGeometry(x, y, ancho, 32);
        x += ancho + (w == siguiente_ ? 30 : 8);
    }
    int derecha = width() - 10;
    // Placed from right to left, so the first in the list ends up at the edge. In a window 1280
    // wide, with both at the minimum of 120, print starts at 1150 and PDF at 1020.
    for (QPushButton* b : {imprimir_, pdf_}) {
        const int ancho = std::max(b->sizeHint().width(), 120);
        derecha -= ancho;
        b->setGeometry(derecha, y, ancho, 32);
        derecha -= 10;
    }
    desplazar_->setGeometry(0, arriba + alto_botonera, width(),
                            std::max(0, height() - arriba - alto_botonera));
    if (ajustada_) ajustar_a_la_ventana();
}

void vistaprevia::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_PageDown) {
        ir_a(hoja_->pagina() + 1);
        return;
    }
    if (e->key() == Qt::Key_PageUp) {
        ir_a(hoja_->pagina() - 1);
        return;
    }
    Ventana::keyPressEvent(e);
}

// The larger of the two ratios wins, so the sheet fits both ways. With an area of 1024 x 724, 1000
// x 700 is free: the ratios are 0.612 and about 1.131, and 1.131 leaves a sheet about 540 wide and
// 700 high. With no free space the scale stays as it was.
void vistaprevia::ajustar_a_la_ventana() {
    const QSizeF carta = rep_catalogo::pagina_carta();
    // Del tamaño del área y no del de su vista, que se pone al día después (al mostrarse).
    const QSize libre = desplazar_->size() - QSize(24, 24);
    if (libre.width() <= 0 || libre.height() <= 0) return;
    hoja_->poner_escala(std::max(carta.width() / libre.width(), carta.height() / libre.height()));
}

void vistaprevia::ampliar(double factor) {
    ajustada_ = false;
    hoja_->poner_escala(hoja_->escala() * factor);
}

// Takes a page counted from 0 and accepts numbers out of range, which is why the keys and buttons
// can add or subtract one unchecked: with 5 pages, 7 becomes 4 and the label reads 5 of 5. The
// scroll returns to the top so the new page is read from its start.
void vistaprevia::ir_a(int pagina) {
    hoja_->poner_pagina(std::clamp(pagina, 0, paginas() - 1));
    desplazar_->verticalScrollBar()->setValue(0);
    mostrar_pagina();
}

void vistaprevia::mostrar_pagina() {
    const int n = hoja_->pagina(), total = paginas();
    pagina_->setText(QString("Página %1 de %2").arg(n + 1).arg(total));
    anterior_->setEnabled(n > 0);
    siguiente_->setEnabled(n + 1 < total);
}

void vistaprevia::imprimir() {
    auto& f = fabrica_impresora();
    std::unique_ptr<QPrinter> impresora =
        f ? f() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (contexto().g().swseleimpre) {
        QPrintDialog elegir(impresora.get(), this);
        elegir.setWindowTitle("Imprimir: " + QString::fromStdString(rep_.catalogo().titulo));
        // Cancelling the dialog leaves before anything is drawn or the cursor changes.
        if (elegir.exec() != QDialog::Accepted) return;
    }
    int desde = 1, hasta = 0;  // todas
    // The printer's page numbers count only when a range was chosen; they start at 1, as
    // rep_catalogo::imprimir expects. Pages 2 to 4 pass as 2 and 4, and otherwise 1 and 0 print
    // everything.
    if (impresora->printRange() == QPrinter::PageRange) {
        desde = impresora->fromPage();
        hasta = impresora->toPage();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor even when rep_.imprimir throws because the device cannot
    // be painted on.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    rep_.imprimir(*impresora, desde, hasta);
}

void vistaprevia::guardar_pdf() {
    auto& s = contexto().sesion;
    // Donde se guardan las hojas de pedido, con el nombre de la lista del día.
    QString inicial = QString::fromStdString(
        s.en_trabajo(s.g.c_mensa + "Catalogo-" +
                     nucleo::nombre_lista(nucleo::fecha_de_hoy(s)).substr(6) + ".pdf"));
    QString ruta = QFileDialog::getSaveFileName(this, "Guardar el catálogo en PDF", inicial,
                                                "Documentos PDF (*.pdf)", nullptr,
                                                QFileDialog::DontUseNativeDialog);
    // An empty path means the dialog was cancelled.
    if (ruta.isEmpty()) return;
    guardar_pdf_en(ruta);
}

void vistaprevia::guardar_pdf_en(QString ruta) {
    // The check ignores case: "lista.PDF" stays as it is and "lista" becomes "lista.pdf".
    if (!ruta.endsWith(".pdf", Qt::CaseInsensitive)) ruta += ".pdf";
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int n = 0;
    {
        // The inner block ends the wait cursor before the notice appears, and also if saving
        // throws. That is why n is declared outside it.
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        n = guardar_catalogo_pdf(rep_, ruta);
    }
    f_mmm("<MENSAJE Catálogo guardado en PDF (" + QString::number(n) +
              (n == 1 ? " página):" : " páginas):") + "\r\r" + QDir::toNativeSeparators(ruta) +
              "><TITULO Catálogo Digital>",
          0);
}

}  // namespace veldra::ventanas
