// Las capturas de la hoja de pedido: la ventana recién abierta, con todos sus filtros
// puestos (rangos, grupos marcados, Precio B, sin existencia) y a mitad de una generación.

#include <QTemporaryDir>

#include "tablas/error.h"
#include "tablas/tabla.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/hoja_pedido/genera_xls.h"

namespace veldra::ventanas {

namespace {

// Un archivo de empresas de dos empresas y la tabla de grupos de la primera, lo justo para
// que la ventana abra y la selección de grupos tenga de dónde leer.
std::string crear_empresas(const QString& carpeta) {
    const std::string base = carpeta.toStdString() + "/";
    auto empresas =
        tablas::Tabla::crear(base + "vdcom.veldra", {{"empresa", 'C', 40}, {"camino", 'C', 60}});
    empresas->agregar({{0, "DISTRIBUIDORA EJEMPLO, C.A."}, {1, "EMPRESA1"}});
    empresas->agregar({{0, "COMERCIAL DEL ESTE, S.A."}, {1, "EMPRESA2"}});
    QDir(carpeta).mkpath("EMPRESA1");
    auto grupos = tablas::Tabla::crear(base + "EMPRESA1/vdgruinv.dbf",
                                       {{"gruart", 'C', 4}, {"nomgruart", 'C', 40}});
    grupos->agregar({{0, "01"}, {1, "VIVERES"}});
    return base + "vdcom.veldra";
}

void llegar(boton_si_no* b) {
    for (int i = 0; i < 100 && b->Timer1()->isActive(); ++i)
        b->latido();
}

}  // namespace

void capturar_hoja_pedido(Capturador& c) {
    nucleo::Globales& g = contexto().g();
    const std::string archifis = g.c_archifis, mensa = g.c_mensa;
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.", "capturas");
    g.c_archifis = crear_empresas(carpeta.path());
    g.c_mensa = "/home/ventas/hojas/";
    try {
        {
            genera_xls v;
            c.guardar(&v, "genera_xls");
        }
        {
            genera_xls v;
            v.desde()->setText("0000100");
            v.hasta()->setText("0000450");
            v.grupo1()->setText("01");
            v.grupo2()->setText("09");
            auto& puertas = contexto().puertas;
            auto enlace =
                QObject::connect(&puertas, &Puertas::seleccion,
                                 [](const QString&, QString* valor) { *valor = "01  , "; });
            v.seleccionar_grupos();
            QObject::disconnect(enlace);
            v.descripcion()->setText("CAFE MOLIDO");
            v.precios()[1]->setChecked(true);
            v.interruptores()[0]->pulsar();
            llegar(v.interruptores()[0]);
            v.orden()->setCurrentIndex(2);
            c.guardar(&v, "genera_xls-lleno");
            // A mitad de una generación grande: la barra y lo que se está haciendo.
            v.que_progreso()->setText("Seleccionando productos...");
            v.que_progreso()->show();
            v.barra_progreso()->valor(45);
            v.barra_progreso()->show();
            v.Command1()->setEnabled(false);
            c.guardar(&v, "genera_xls-generando");
        }
    } catch (...) {
        g.c_archifis = archifis;
        g.c_mensa = mensa;
        throw;
    }
    g.c_archifis = archifis;
    g.c_mensa = mensa;
}

}  // namespace veldra::ventanas
