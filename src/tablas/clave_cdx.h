#pragma once

// Las claves de un índice .cdx: bytes que se comparan de izquierda a derecha (la colación
// MACHINE), así que cada tipo se transforma para que ese orden sea el de sus valores.

#include <cstdint>
#include <string>
#include <string_view>

#include "fecha.h"
#include "pagina_codigos.h"
#include "valor.h"

namespace veldra::tablas {

enum class TipoClave : uint8_t { texto, numero, fecha, logico };

// Mayor largo de clave que admite una etiqueta de esta familia.
inline constexpr size_t largo_clave_maximo = 240;

// El double en big-endian con el bit de signo invertido para x ≥ 0 (−0 cuenta como 0) y
// todos los bits invertidos para x < 0: así el orden de los bytes es el de los números
// (medido: −7.5 → 3F E1 FF FF FF FF FF FF; 5 → C0 14 00 00 00 00 00 00).
std::string clave_numero(double x);
double numero_de_clave(std::string_view clave);
// La fecha como su día juliano en double, con la misma transformación; la vacía vale 0.
std::string clave_fecha(const Fecha& f);
// Bytes de la página de códigos, rellenos con espacios o cortados al largo.
std::string clave_texto(std::string_view bytes, size_t largo);

// Relleno que se recorta al final de las claves de una hoja: espacios en las de texto.
inline uint8_t relleno_de(TipoClave t) {
    return t == TipoClave::texto ? ' ' : 0;
}

// La clave de un valor evaluado. Lanza Error si el valor no es del tipo de la etiqueta.
std::string clave_de_valor(const Valor& v, TipoClave tipo, size_t largo,
                           const PaginaCodigos& pagina, const std::string& etiqueta);

}  // namespace veldra::tablas
