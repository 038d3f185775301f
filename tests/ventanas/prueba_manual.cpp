// El manual: la página y el título de cada ventana, el manual propio en el ancla de la
// ventana cuyo botón de ayuda se pulsó, la comprobación de la conexión, el aviso sin conexión
// (una vez, y la ventana se cierra) y un ancla en el manual instalado para cada ventana del
// programa que ofrece el botón de ayuda.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <fstream>
#include <set>

#include "contexto_prueba.h"
#include "nucleo/sesion/arranque.h"
#include "nucleo/sesion/instalacion.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/herramientas/conectar_ayuda.h"
#include "ventanas/herramientas/manual5.h"
#include "ventanas/herramientas/manual5_conexion.h"
#include "ventanas/mensajes/mensaje02.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

// Un puerto de la propia máquina donde nadie escucha: la conexión se rechaza enseguida.
const QString sin_conexion = QStringLiteral("http://127.0.0.1:9/manual");

struct Manual : ::testing::Test {
    Manual() {
        nucleo::f_colores(cp.g());
        // El manual que instaló la compilación (../share/pedidos-veldra desde bin/).
        cp.base.sesion->carpetas_instaladas = nucleo::carpetas_instaladas();
        // La tabla de ayuda en la carpeta de datos: las barras ofrecen su botón de ayuda.
        std::ofstream(cp.base.app("ayuda.dbf")).put('\0');
    }
    void web_manual(const QString& d) {
        cp.contexto.ajustes.valores["web_manual"] = d.toStdString();
    }
    QString manual_instalado() const {
        return QString::fromStdString(cp.base.sesion->recurso(nucleo::archivo_manual));
    }
    pruebas::ContextoPrueba cp;
};

TEST_F(Manual, PaginaYTituloDeCadaVentana) {
    struct Caso {
        QString web, nombre, descripcion;
        QString pagina, titulo;
    };
    const Caso casos[] = {
        {"https://ayuda.ejemplo/manual", "SISTEMA", "", "https://ayuda.ejemplo/manual#sistema",
         "Manual del Sistema"},
        {"https://ayuda.ejemplo/manual", "PARA_PEDIDO", "Opciones del sistema",
         "https://ayuda.ejemplo/manual#para_pedido", "Manual del Sistema - Opciones del sistema"},
        {"https://ayuda.ejemplo/manual", "", "", "https://ayuda.ejemplo/manual",
         "Manual del Sistema"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        web_manual(c.web);
        manual5 m(c.nombre, c.descripcion);
        EXPECT_EQ(m.pagina(), c.pagina);
        EXPECT_EQ(m.windowTitle(), c.titulo);
        EXPECT_FALSE(m.es_local());
    }
    // Sin dirección en línea, el manual propio instalado con el programa.
    web_manual("");
    manual5 m("CALENDARIO2");
    EXPECT_TRUE(m.es_local());
    EXPECT_EQ(m.pagina(), manual_instalado() + "#calendario2");
}

TEST_F(Manual, ElBotonDeAyudaAbreElManualPropioEnElAnclaDeLaVentana) {
    ASSERT_FALSE(manual_instalado().isEmpty()) << "la compilación no instaló el manual";
    web_manual("");
    conectar_ayuda(cp.contexto);
    Ventana host("para_pedido", "PARAMETROS");
    host.poner_comentario("Opciones y parámetros");
    auto* barra = new titulo_ventana(&host);
    ASSERT_TRUE(barra->ayuda()->isEnabled());

    QUrl fuente;
    QString titulo, arriba;
    bool cerrada_sola = true;
    pruebas::con_la_proxima_modal([&](QWidget* w) {
        auto* m = qobject_cast<manual5*>(w);
        ASSERT_NE(m, nullptr);
        QCoreApplication::processEvents();  // la comprobación de al mostrarse
        cerrada_sola = !m->isVisible();
        fuente = m->navegador()->source();
        titulo = m->windowTitle();
        // El navegador muestra arriba la sección de la ventana.
        QTextCursor c = m->navegador()->cursorForPosition(QPoint(5, 5));
        c.select(QTextCursor::BlockUnderCursor);
        arriba = c.selectedText().trimmed();
        m->cerrar();
    });
    barra->ayuda()->click();
    EXPECT_FALSE(cerrada_sola);  // el manual propio no necesita red
    EXPECT_EQ(fuente.toLocalFile(), manual_instalado());
    EXPECT_EQ(fuente.fragment(), "para_pedido");
    EXPECT_EQ(titulo, "Manual del Sistema - Opciones y parámetros");
    EXPECT_EQ(arriba, "Opciones y parámetros del sistema");
}

TEST_F(Manual, SinConexionOSinManualAvisaUnaVezYSeCierra) {
    conectar_ayuda(cp.contexto);
    int paginas_web = 0;
    QObject::connect(&cp.contexto.puertas, &Puertas::pagina_web, [&] { ++paginas_web; });
    struct Caso {
        const char* que;
        QString web;
        bool con_manual_instalado;
        QString aviso;
    };
    const Caso casos[] = {
        {"sin conexión", sin_conexion, true,
         "Por favor verifique su conexión a Internet y reintente nuevamente..."},
        {"el manual propio no se instaló", "", false,
         "No se encontró el manual del programa en esta instalación."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        web_manual(c.web);
        cp.base.sesion->carpetas_instaladas =
            c.con_manual_instalado ? nucleo::carpetas_instaladas() : std::vector<std::string>{};
        QStringList avisos;
        int vueltas = 0;
        // Un solo vigía: contesta cada aviso y, si el manual sigue abierto mucho después, lo
        // cierra para que la prueba falle en vez de quedarse esperando.
        QTimer vigia;
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* aviso = qobject_cast<mensaje02*>(m); aviso && aviso->isVisible()) {
                avisos << aviso->texto()->text();
                aviso->cerrar();
            } else if (auto* v = qobject_cast<manual5*>(m)) {
                if (++vueltas > 400 && v->isVisible()) v->cerrar();
            }
        });
        vigia.start();
        emit cp.contexto.puertas.manual("PARA_PEDIDO", "");
        vigia.stop();
        EXPECT_EQ(avisos, QStringList{c.aviso});
        EXPECT_LE(vueltas, 400) << "el manual no se cerró solo";
    }
    EXPECT_EQ(paginas_web, 0);  // no se intentó abrir el navegador
}

TEST_F(Manual, LaComprobacionIntentaConectarDeVerdad) {
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const QString escucha = QString("http://127.0.0.1:%1/manual#inicio").arg(servidor.serverPort());
    struct Caso {
        QString direccion;
        bool llega;
    };
    const Caso casos[] = {
        {escucha, true},
        {sin_conexion, false},
        {"https://127.0.0.1:9", false},
        {"http://", false},                                     // sin anfitrión
        {"http://127.0.0.1:99999/", false},                     // puerto imposible
        {"/usr/share/pedidos-veldra/manual/index.html", true},  // un archivo: no hace falta red
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direccion.toStdString());
        EXPECT_EQ(f_checa_internet(c.direccion, 2000), c.llega);
    }
}

// Las ventanas que ofrecen el botón de ayuda al abrirse, vistas mientras se hacen todas las
// capturas del programa (cada ventana tiene las suyas).
class VigiaAyuda : public QObject {
  public:
    std::set<QString> nombres;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* v = qobject_cast<Ventana*>(o))
                if (auto* b = qobject_cast<titulo_ventana*>(v->barra_titulo()))
                    if (!b->ayuda()->isHidden() && b->ayuda()->isEnabled())
                        nombres.insert(v->objectName().toLower());
        return false;
    }
};

TEST(ManualInstalado, TieneUnAnclaParaCadaVentanaConAyuda) {
    const std::vector<std::string> instaladas = nucleo::carpetas_instaladas();
    ASSERT_FALSE(instaladas.empty());
    QFile f(QString::fromStdString(nucleo::unir_ruta(instaladas[0], nucleo::archivo_manual)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "la compilación no instaló el manual";
    const QString html = QString::fromUtf8(f.readAll());
    std::set<QString> anclas;
    QRegularExpression re("<a name=\"([a-z0-9_]+)\"");
    for (auto it = re.globalMatch(html); it.hasNext();)
        anclas.insert(it.next().captured(1));

    // Las capturas en las mismas condiciones que `pedidos-veldra --capturas`: una sesión
    // arrancada sobre una carpeta nueva y los ajustes de ejemplo, más la tabla de ayuda, para
    // que las barras ofrezcan su botón.
    pruebas::CarpetaTemporal carpeta;
    std::ofstream(carpeta / "ayuda.dbf").put('\0');
    pruebas::InterfazGrabadora interfaz;
    auto sesion = nucleo::abrir_sesion(interfaz, carpeta.ruta().string());
    Contexto cx(*sesion, nucleo::leer_instalacion(sesion->recurso("instalacion.ini.ejemplo")));
    cx.ajustes.valores["web_manual"].clear();
    cx.salida = [] {};
    poner_contexto(&cx);
    VigiaAyuda vigia;
    qApp->installEventFilter(&vigia);
    capturar_todo(QString::fromStdString(carpeta / "capturas"));
    qApp->removeEventFilter(&vigia);
    poner_contexto(nullptr);

    // Las de esta entrega están entre ellas: si no, la vigía no está viendo nada.
    for (const char* propia : {"calendario2", "contacto", "menu_cambio"})
        EXPECT_TRUE(vigia.nombres.count(propia)) << propia;
    for (const QString& n : vigia.nombres)
        EXPECT_TRUE(anclas.count(n)) << "el manual no tiene el ancla #" << n.toStdString();
}

}  // namespace
