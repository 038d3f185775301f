#include "ventanas/herramientas/conectar_calculadora.h"

#include <QApplication>
#include <QPointer>

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/herramientas/calculadora.h"

namespace veldra::ventanas {

namespace {

// La calculadora abierta, si hay una: F3 no abre otra mientras viva.
QPointer<calculadora> abierta;

void abrir_calculadora() {
    if (abierta) {
        // Encima de ella puede estar su histórico (o su pregunta): ese sigue delante.
        QWidget* arriba = QApplication::activeModalWidget();
        if (!arriba || arriba == abierta) {
            abierta->raise();
            abierta->activateWindow();
        }
        return;
    }
    calculadora c;
    abierta = &c;
    c.abrir();
}

}  // namespace

void conectar_calculadora(Contexto& c) {
    conectar(&c.puertas, &Puertas::calculadora, &c.puertas, [] { abrir_calculadora(); });
}

}  // namespace veldra::ventanas
