#pragma once

// Las conexiones de nuestras señales y manejadores. Qt está compilado sin excepciones: un
// error que cruzara sus marcos de pila se saltaría sus destructores (el emisor en curso,
// el estado "pulsado" de un botón, los eventos a medio repartir). Por eso cada ranura nuestra
// atrapa sus errores en el borde y los lleva a errHandler; Aplicacion::notify queda como
// último punto para lo que se escape.

#include <QObject>
#include <type_traits>
#include <utility>

#include "errores.h"

namespace veldra::ventanas {

namespace detalle {
// Como Qt, admite una ranura que toma menos argumentos que la señal: todos, el primero o
// ninguno.
template <class F, class A0, class... A>
void llamar_primero(F& f, A0&& a0, A&&...) {
    if constexpr (std::is_invocable_v<F&, A0>)
        f(std::forward<A0>(a0));
    else
        f();
}
template <class F, class... A>
void llamar(F& f, A&&... a) {
    if constexpr (std::is_invocable_v<F&, A...>)
        f(std::forward<A>(a)...);
    else if constexpr (sizeof...(A) > 0)
        llamar_primero(f, std::forward<A>(a)...);
}
}  // namespace detalle

// connect(emisor, senal, contexto, f) con f protegida: si lanza, el error va a errHandler y
// la acción se abandona ahí.
template <class Emisor, class Senal, class F>
QMetaObject::Connection conectar(Emisor* emisor, Senal senal, const QObject* contexto, F f) {
    return QObject::connect(emisor, senal, contexto, [f = std::move(f)](auto&&... args) mutable {
        proteger([&] { detalle::llamar(f, std::forward<decltype(args)>(args)...); });
    });
}

}  // namespace veldra::ventanas
