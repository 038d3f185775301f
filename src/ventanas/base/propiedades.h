#pragma once

// El texto de etiqueta y el de comentario de cada ventana y control (donde el programa
// guarda palabras de marca, palabras de disposición y el nombre del control al que se
// cablea uno), y la búsqueda de un control por su nombre.

#include <QString>
#include <QWidget>

#include "tablas/error.h"

namespace veldra::ventanas {

QString etiqueta_de(const QObject* o);
void poner_etiqueta(QObject* o, const QString& texto);
QString comentario_de(const QObject* o);
void poner_comentario(QObject* o, const QString& texto);

// La palabra está en el texto (por contención, como se leen las marcas).
bool tiene_palabra(const QString& texto, const QString& palabra);

// La ventana de primer nivel del control (la que lo aloja).
QWidget* ventana_de(const QWidget* control);

// El control de ese nombre dentro de `donde` (a cualquier profundidad), del tipo pedido.
// Un nombre que falta, o de otro tipo, es un error de ejecución claro (veldra::Error),
// nunca un puntero nulo.
QWidget* buscar_control(QWidget* donde, const QString& nombre, const char* quien);

template <class T>
T* buscar_control(QWidget* donde, const QString& nombre, const char* quien) {
    QWidget* w = buscar_control(donde, nombre, quien);
    T* t = qobject_cast<T*>(w);
    if (!t)
        throw Error(
            CodigoError::tipo_incorrecto,
            "El control \"" + nombre.toStdString() + "\" no es del tipo que espera " + quien,
            quien);
    return t;
}

// Entre los hermanos del control (los hijos directos de su padre).
QWidget* buscar_hermano(QWidget* control, const QString& nombre, const char* quien);

}  // namespace veldra::ventanas
