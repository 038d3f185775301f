// Las capturas de las barras de título, cada una sobre una ventana pequeña como en uso.

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <memory>

#include "ventanas/base/contexto.h"
#include "ventanas/base/ventana.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/capturas/puntero.h"
#include "ventanas/controles/titulo.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/controles/titulo_ventana_corto.h"
#include "ventanas/controles/titulo_ventana_fondo.h"

namespace veldra::ventanas {

namespace {

// The label is set before the caller builds a title bar on the window, so the bar finds its words
// there from the start. The body leaves 16 pixels on each side: with a width of 460 it measures
// 428.
std::unique_ptr<Ventana> anfitriona(const QString& etiqueta, int ancho = 460) {
    auto v = std::make_unique<Ventana>("opciones", "Opciones y Parámetros del Sistema");
    v->poner_etiqueta(etiqueta);
    v->resize(ancho, 110);
    auto* cuerpo = new QLabel("Contenido de la ventana", v.get());
    cuerpo->setGeometry(16, 56, ancho - 32, 30);
    return v;
}

// El puntero encima del botón, para ver su color.
void poner_encima(QWidget* boton) {
    entra_puntero(boton);
}

}  // namespace

void capturar_titulos(Capturador& c) {
    // A reference to the shared globals, not a copy: the blocks that change a value save it first
    // and put it back at the end, so later captures see what was there before.
    auto& g = contexto().g();
    {
        auto v = anfitriona("sin-ayuda");
        // The bar is on the stack and also a child of the window, so it must be declared after it.
        // It is then destroyed first and leaves the window's list of children; in the reverse
        // order the window would try to delete an object that new did not create.
        titulo_ventana t(v.get());
        t.muestra(true);
        c.guardar(v.get(), "titulo_ventana-activa");
        t.muestra(false);
        c.guardar(v.get(), "titulo_ventana-inactiva");
        // Returns to the active look first, so the picture differs from the first one only in the
        // button under the pointer.
        t.muestra(true);
        poner_encima(t.salida());
        c.guardar(v.get(), "titulo_ventana-cerrar_encima");
    }
    {
        // La ayuda tal como se ve cuando la tabla de ayuda está (se fuerza si no está).
        auto v = anfitriona("");
        titulo_ventana t(v.get());
        t.imagen_ayuda()->show();
        t.ayuda()->show();
        c.guardar(v.get(), "titulo_ventana-con_ayuda");
    }
    {
        const bool buscando = g.en__buscando;
        // Set before the bar is built, so that a search in progress elsewhere cannot affect this
        // picture.
        g.en__buscando = false;
        auto v = anfitriona("sin-ayuda cambio");
        titulo_ventana t(v.get());
        t.muestra(true);
        c.guardar(v.get(), "titulo_ventana-con_cambio");
        g.en__buscando = buscando;
    }
    {
        const std::string antes = g.c_titulo_sistema;
        // With no system title the program name takes its place, so there is text for the second
        // line. The saved value is a copy, so an empty title comes back as empty.
        if (g.c_titulo_sistema.empty()) g.c_titulo_sistema = g.mi_programa;
        auto v = anfitriona("sin-ayuda titulo_sistema");
        titulo_ventana t(v.get());
        c.guardar(v.get(), "titulo_ventana-dos_lineas");
        g.c_titulo_sistema = antes;
    }
    {
        auto v = anfitriona("sin-ayuda");
        titulo_ventana_fondo t(v.get());
        c.guardar(v.get(), "titulo_ventana_fondo-activa");
        t.muestra(false);
        c.guardar(v.get(), "titulo_ventana_fondo-inactiva");
    }
    {
        auto v = anfitriona("");
        titulo_ventana_corto t(v.get());
        c.guardar(v.get(), "titulo_ventana_corto");
    }
    {
        auto v = anfitriona("", 640);
        // The window title is changed before the bar is built, and this host is 640 wide instead
        // of the usual 460.
        v->setWindowTitle(QString::fromStdString(g.mi_programa + " " + g.mi_version));
        titulo t(v.get());
        c.guardar(v.get(), "titulo-botones");
        poner_encima(t.Image4());
        c.guardar(v.get(), "titulo-cerrar_encima");
    }
}

}  // namespace veldra::ventanas
