#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldra::tablas {

// Fecha del calendario gregoriano proléptico. La fecha vacía tiene anio == 0.
struct Fecha {
    int anio = 0;
    int mes = 0;
    int dia = 0;

    bool vacia() const { return anio == 0; }
    bool valida() const;
    // Número de día juliano (el día 1 de enero del año 1 es 1721426).
    int64_t dia_juliano() const;
    static Fecha de_dia_juliano(int64_t jdn);
    // "AAAA-MM-DD", o "" si está vacía.
    std::string iso() const;
    // De "AAAAMMDD"; nullopt si no es una fecha válida.
    static std::optional<Fecha> de_aaaammdd(std::string_view s);

    auto operator<=>(const Fecha&) const = default;
};

struct FechaHora {
    Fecha fecha;
    int32_t milisegundos = 0;  // desde la medianoche

    bool vacia() const { return fecha.vacia(); }
    // "AAAA-MM-DDTHH:MM:SS", o "" si está vacía.
    std::string iso() const;

    auto operator<=>(const FechaHora&) const = default;
};

// La fecha y la hora de ahora, en hora local. Es el único sitio que lee el reloj del sistema;
// la sesión del programa lo envuelve para que las pruebas lo puedan fijar.
FechaHora ahora_local();

}  // namespace veldra::tablas
