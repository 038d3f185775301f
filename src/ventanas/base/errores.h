#pragma once

// El manejador de los errores de ejecución que ninguna rutina atrapa. Todos llegan a un
// solo punto del reparto de eventos (Aplicacion::notify) y de ahí a errHandler, que los
// muestra y deja al usuario seguir o salir.
//
// "Seguir" abandona la acción que falló y vuelve a la ventana: una rutina de C++ no puede
// continuar después del paso que falló, y en el escritor de pedidos seguir escribiría un
// pedido a medias.

#include <QString>
#include <exception>

namespace veldra::ventanas {

// Muestra el cuadro "TOME NOTA POR FAVOR" con sus nueve líneas, Aceptar y Cancelar.
// Cancelar pone swsalida y llama a salida().
void errHandler(int numero, const QString& mensaje, const QString& linea, const QString& rutina,
                int nro_linea);

// Lleva la excepción en curso (veldra::Error o cualquier otra) a errHandler.
void manejar_excepcion(std::exception_ptr e);

// Ejecuta f; si lanza, el error va a errHandler. Para los puntos que no pasan por el
// reparto de eventos (temporizadores de un solo disparo, llamadas directas).
template <class F>
void proteger(F&& f) {
    try {
        f();
    } catch (...) {
        manejar_excepcion(std::current_exception());
    }
}

}  // namespace veldra::ventanas
