// La impresión del catálogo digital: imp_reporte abre la vista previa con su título, sobre la
// tabla de trabajo que dejó la generación; cerrarla no imprime nada; imprimir pregunta la
// impresora si se pide y escribe todas las páginas; "Guardar PDF"; y la coma decimal queda.
// La impresora es una que escribe un PDF.

#include <gtest/gtest.h>

#include <QLocale>
#include <QPrintDialog>
#include <filesystem>
#include <fstream>
#include <memory>

#include "contexto_prueba.h"
#include "tablas/tabla.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/hoja_pedido/imp_reporte.h"
#include "ventanas/hoja_pedido/vistaprevia.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

namespace fs = std::filesystem;

// Las páginas de un PDF según pdfinfo (poppler-utils); -1 si no se pudo leer.
int paginas_pdf(const std::string& ruta) {
    if (!fs::exists(ruta)) return -1;
    std::string orden = "pdfinfo '" + ruta + "' 2>/dev/null | sed -n 's/^Pages: *//p'";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(orden.c_str(), "r"), pclose);
    char b[32] = {};
    if (!p || !fgets(b, sizeof b, p.get())) return -1;
    return std::atoi(b);
}

// El texto de un PDF según pdftotext, sin blancos al final de cada renglón.
std::string texto_pdf(const std::string& ruta) {
    std::string orden = "pdftotext '" + ruta + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(orden.c_str(), "r"), pclose);
    std::string t;
    char b[4096];
    while (p && fgets(b, sizeof b, p.get()))
        t += b;
    return t;
}

// Una ventana modal tras otra, con un solo vigía: cada paso actúa sobre la ventana modal
// que aparece después de la anterior.
struct Pasos {
    explicit Pasos(std::vector<std::function<void(QWidget*)>> pasos) : pasos_(std::move(pasos)) {
        antes_ = QApplication::activeModalWidget();
        t_.setInterval(5);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == antes_ || !m->isVisible() || hechos >= pasos_.size()) return;
            antes_ = m;
            pasos_[hechos++](m);
        });
        t_.start();
    }
    size_t hechos = 0;

  private:
    std::vector<std::function<void(QWidget*)>> pasos_;
    QPointer<QWidget> antes_;
    QTimer t_;
};

struct Catalogo : ::testing::Test {
    Catalogo() {
        cp.g().xtitulo1 = "Catálogo Digital";
        cp.g().xformato1 = "rep_catalogo";
        cp.g().xcondicion1 = "verdad";
        cp.g().swseleimpre = false;
        pdf = cp.base.carpeta / "impreso.pdf";
        vistaprevia::poner_impresora([this] {
            auto p = std::make_unique<QPrinter>();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(pdf));
            // Carta sin márgenes, como el PDF: las mismas páginas que la vista previa.
            p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
            if (rango.first > 0) {
                p->setPrintRange(QPrinter::PageRange);
                p->setFromTo(rango.first, rango.second);
            }
            return p;
        });
    }
    ~Catalogo() override { vistaprevia::poner_impresora({}); }

    // salida01 en la carpeta de trabajo, como la deja la generación: `n` productos con los
    // grupos en el orden dado (repetidos en ciclo).
    void salida01(int n, const std::string& grupos = "A") {
        auto t = tablas::Tabla::crear(cp.base.app("salida01.dbf"), {{"codigo", 'C', 8},
                                                                    {"nombre", 'C', 30},
                                                                    {"grupo", 'C', 4},
                                                                    {"precio", 'N', 14, 2},
                                                                    {"dispone", 'N', 10, 0},
                                                                    {"pedido", 'N', 14, 2}});
        for (int i = 0; i < n; ++i)
            t->agregar({{0, "'" + std::to_string(1000 + i)},
                        {1, "PRODUCTO " + std::to_string(i)},
                        {2, std::string(1, grupos[size_t(i) % grupos.size()])},
                        {3, 1234.5 + i},
                        {4, 10}});
    }

    pruebas::ContextoPrueba cp;
    std::string pdf;
    std::pair<int, int> rango{0, 0};  // las páginas que pide la impresora; 0: todas
};

void cerrar(QWidget* m) {
    auto* v = qobject_cast<vistaprevia*>(m);
    ASSERT_NE(v, nullptr) << m->objectName().toStdString();
    v->barra()->salida()->click();
}

TEST_F(Catalogo, LaVistaPreviaSeCierraSinImprimirYDejaLaComaDecimal) {
    salida01(3);
    QString titulo, barra, pagina;
    bool maximizada = false;
    Pasos pasos({[&](QWidget* m) {
        auto* v = qobject_cast<vistaprevia*>(m);
        ASSERT_NE(v, nullptr);
        titulo = v->windowTitle();
        barra = v->barra()->Label1()->text();
        pagina = v->etiqueta_pagina()->text();
        maximizada = v->windowState() & Qt::WindowMaximized;
        EXPECT_EQ(v->objectName(), "vistaprevia");
        EXPECT_EQ(v->informe().catalogo().productos.front().precio, "1.234,50");
        cerrar(m);
    }});
    imp_reporte();
    EXPECT_EQ(pasos.hechos, 1u);
    EXPECT_EQ(titulo, " *** Vista Previa *** Catálogo Digital");
    EXPECT_EQ(barra, titulo);
    EXPECT_EQ(pagina, "Página 1 de 1");
    EXPECT_TRUE(maximizada);
    EXPECT_FALSE(fs::exists(pdf));  // cerrar no imprime
    // La coma decimal sigue para el resto de la ejecución, también en las ventanas.
    EXPECT_EQ(cp.g().c_elpunto, ",");
    EXPECT_EQ(cp.base.sesion->entorno.separador_miles, ".");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
}

TEST_F(Catalogo, ImprimirPreguntaLaImpresoraSoloSiSePide) {
    salida01(20);  // tres páginas de nueve
    struct Caso {
        const char* nombre;
        bool swseleimpre;
        bool acepta;  // la elección de impresora
        std::pair<int, int> rango;
        int paginas;          // -1: no se imprimió
        const char* primera;  // el pie de la primera página impresa
    };
    const Caso casos[] = {
        {"sin elegir: directo a la impresora", false, false, {0, 0}, 3, "Página 1 de 3"},
        {"eligiendo y aceptando", true, true, {0, 0}, 3, "Página 1 de 3"},
        {"eligiendo y cancelando", true, false, {0, 0}, -1, ""},
        {"solo las páginas pedidas", false, false, {2, 3}, 2, "Página 2 de 3"},
        {"un rango más allá del final se corta", false, false, {3, 9}, 1, "Página 3 de 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove(pdf);
        rango = c.rango;
        cp.g().swseleimpre = c.swseleimpre;
        bool hubo_dialogo = false;
        // Los clics van en cola: la elección de impresora abre su propio bucle, y el vigía no
        // actúa mientras su paso anterior no haya vuelto.
        auto pulsar = [](QAbstractButton* b) {
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        };
        std::vector<std::function<void(QWidget*)>> pasos = {[&](QWidget* m) {
            auto* v = qobject_cast<vistaprevia*>(m);
            ASSERT_NE(v, nullptr);
            pulsar(v->boton_imprimir());
            if (!c.swseleimpre) pulsar(v->barra()->salida());
        }};
        if (c.swseleimpre) {
            pasos.push_back([&](QWidget* m) {
                auto* d = qobject_cast<QPrintDialog*>(m);
                ASSERT_NE(d, nullptr) << m->metaObject()->className();
                hubo_dialogo = true;
                c.acepta ? d->accept() : d->reject();
            });
            pasos.push_back([](QWidget* m) { cerrar(m); });  // de vuelta en la vista previa
        }
        Pasos p(pasos);
        imp_reporte();
        EXPECT_EQ(p.hechos, pasos.size());
        EXPECT_EQ(hubo_dialogo, c.swseleimpre);
        EXPECT_EQ(paginas_pdf(pdf), c.paginas);
        if (c.paginas > 0) {
            const std::string t = texto_pdf(pdf);
            EXPECT_NE(t.find(c.primera), std::string::npos) << t;
            if (c.rango.first > 1) {
                EXPECT_EQ(t.find("Página 1 de 3"), std::string::npos);
            }
        }
    }
}

TEST_F(Catalogo, LasPaginasSePasanYElPdfSeGuarda) {
    salida01(20, "BA");  // grupos mezclados: sin bandas, nueve por página
    vistaprevia v(nucleo::leer_catalogo(*cp.base.sesion, "Catálogo Digital", "verdad"),
                  "24/12/2026");
    v.show();
    auto* anterior = v.findChild<QPushButton*>("anterior");
    auto* siguiente = v.findChild<QPushButton*>("siguiente");
    EXPECT_EQ(v.paginas(), 3);
    EXPECT_FALSE(anterior->isEnabled());
    siguiente->click();
    siguiente->click();
    EXPECT_EQ(v.hoja()->pagina(), 2);
    EXPECT_EQ(v.etiqueta_pagina()->text(), "Página 3 de 3");
    EXPECT_FALSE(siguiente->isEnabled());
    v.ir_a(99);  // más allá de la última se queda en ella
    EXPECT_EQ(v.hoja()->pagina(), 2);
    anterior->click();
    EXPECT_EQ(v.etiqueta_pagina()->text(), "Página 2 de 3");

    // Sin ".pdf" se le añade; un aviso dice dónde quedó.
    const std::string ruta = cp.base.carpeta / "catalogo";
    Pasos p({[](QWidget* m) { m->close(); }});
    v.guardar_pdf_en(QString::fromStdString(ruta));
    EXPECT_EQ(paginas_pdf(ruta + ".pdf"), 3);
    EXPECT_EQ(p.hechos, 1u);
}

TEST_F(Catalogo, CadaImagenSeLeeUnaVezYYaReducida) {
    // Una foto grande con transparencia, un archivo que no es imagen y la misma foto en
    // varios productos.
    const QString grande = QString::fromStdString(cp.base.carpeta / "grande.png");
    QImage foto(1600, 800, QImage::Format_ARGB32);
    foto.fill(Qt::transparent);
    ASSERT_TRUE(foto.save(grande));
    const std::string roto = cp.base.carpeta / "roto.jpg";
    std::ofstream(roto) << "no es una imagen";
    nucleo::Catalogo c;
    c.titulo = "T";
    for (const std::string& ruta :
         {grande.toStdString(), roto, grande.toStdString(), grande.toStdString()})
        c.productos.push_back({"1", "UNO", "A", "1,00", "", ruta});
    rep_catalogo rep(std::move(c), "24/12/2026");
    QImage pagina(612, 792, QImage::Format_RGB32);
    QPainter p(&pagina);
    rep.pintar_pagina(p, rep_catalogo::pagina_carta(), 0);
    rep.pintar_pagina(p, rep_catalogo::pagina_carta(), 0);  // otra vista de la misma página
    p.end();
    EXPECT_EQ(rep.imagenes().lecturas(), 2);  // la foto y el archivo roto, una vez cada uno

    // 96 puntos a 150 por pulgada: 200 píxeles de lado, sin deformar y sin transparencia.
    const QImage lista = rep.imagenes().imagen(grande);
    EXPECT_EQ(lista.size(), QSize(200, 100));
    EXPECT_FALSE(lista.hasAlphaChannel());
    EXPECT_EQ(lista.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_TRUE(rep.imagenes().imagen(QString::fromStdString(roto)).isNull());
}

TEST_F(Catalogo, SinTablaDeTrabajoOConOtroFormatoEsUnErrorYNoSeAbreNada) {
    EXPECT_THROW(repwindow(true, "T", "rep_catalogo", "verdad"), Error);  // no hay salida01
    salida01(1);
    EXPECT_THROW(repwindow(true, "T", "rep_ventas", "verdad"), Error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
