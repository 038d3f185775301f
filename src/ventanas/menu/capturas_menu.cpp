// Las capturas del menú principal (conectado, desconectado, con el panel de fecha y hora y
// con la cortina), del paso a paso y de la ventana de salida en sus dos respuestas.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFile>
#include <QTemporaryDir>

#include "tablas/error.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/menu/diagrama.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/menu/salida.h"

namespace veldra::ventanas {

namespace {

const QSize tam_captura(1280, 800);

void disparar(QTimer* t) {
    QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// Lo que la captura cambia en las globales, devuelto como estaba al terminar.
struct Globales_guardadas {
    explicit Globales_guardadas(nucleo::Globales& g)
        : g_(g),
          archifis_(g.c_archifis),
          empresa_(g.mi_empresa),
          swsalida_(g.swsalida),
          swsalir_(g.swsalir) {}
    ~Globales_guardadas() {
        g_.c_archifis = archifis_;
        g_.mi_empresa = empresa_;
        g_.swsalida = swsalida_;
        g_.swsalir = swsalir_;
    }
    nucleo::Globales& g_;
    std::string archifis_, empresa_;
    bool swsalida_, swsalir_;
};

void a_tamano(QWidget& w) {
    w.setWindowState(Qt::WindowNoState);
    w.resize(tam_captura);
}

// El botón desplegado y la perilla del interruptor ya al otro lado.
void desplegar(salida2& v) {
    for (int i = 0; i < 100 && v.Timer1()->isActive(); ++i)
        v.latido();
    for (int i = 0; i < 100 && v.boton_si_no1()->Timer1()->isActive(); ++i)
        v.boton_si_no1()->latido();
}

}  // namespace

void capturar_menu(Capturador& c) {
    nucleo::Globales& g = contexto().g();
    Globales_guardadas guardadas(g);
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.", "capturas");
    const QString archivo = carpeta.filePath("vdcom.veldra");
    g.c_archifis = archivo.toStdString();
    if (g.mi_empresa.empty()) g.mi_empresa = "DISTRIBUIDORA EJEMPLO, C.A.";
    {
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly))
            throw Error(CodigoError::escritura, "No se pudo escribir " + archivo.toStdString(),
                        "capturas");
    }
    {
        inicio m;
        a_tamano(m);
        m.show();
        m.al_activarse();
        m.latido_conexion();
        c.guardar(&m, "menu-conectado");

        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m.Label1(), &entra);
        c.guardar(&m, "menu-fechahora");
        QEvent sale(QEvent::Leave);
        QCoreApplication::sendEvent(m.Label1(), &sale);
        for (int i = 0; i < 100 && m.ocultafh()->isActive(); ++i)
            m.latido_panel();

        QFile::remove(archivo);
        m.latido_conexion();
        c.guardar(&m, "menu-desconectado");

        m.perder_foco();
        c.guardar(&m, "menu-cortina");
        // A mitad de la animación de vuelta: cuatro pasos, la cortina al 55 %. La hora fija
        // elige la clase 1 (10:30:01 es el segundo 37801, y 37801 módulo 7 es 1: el ancho
        // encoge), para que la captura no dependa de cuándo se hace.
        auto ahora = contexto().ahora;
        contexto().ahora = [] { return QDateTime(QDate(2026, 12, 22), QTime(10, 30, 1)); };
        m.al_activarse();
        contexto().ahora = ahora;
        for (int i = 0; i < 4; ++i)
            disparar(m.reducefondo());
        c.guardar(&m, "menu-cortina-encoge");
        m.reducefondo()->stop();
    }
    {
        diagrama d;
        a_tamano(d);
        d.show();
        d.disponer();
        c.guardar(&d, "diagrama");
    }
    {
        g.swsalida = false;
        salida2 v;
        c.guardar(&v, "salida-no");
        v.cambiar();
        desplegar(v);
        c.guardar(&v, "salida-si");
    }
    {
        g.swsalida = true;
        salida2 v;
        c.guardar(&v, "salida-debe_salir");
    }
}

}  // namespace veldra::ventanas
