#pragma once

// Traducción entre los bytes de un campo en el registro y su Valor.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cabecera.h"
#include "campo.h"
#include "pagina_codigos.h"
#include "valor.h"

namespace veldra::tablas {

struct ContextoCampo {
    const PaginaCodigos* pagina = nullptr;
    bool punteros_binarios = false;                  // familia 0x30: punteros de memo de 4 bytes
    std::function<std::string(uint32_t)> leer_memo;  // bloque → bytes
    std::function<uint32_t(std::string_view, uint32_t)> escribir_memo;  // bytes, tipo → bloque
    size_t* reemplazados = nullptr;      // si no es nulo, los caracteres que no caben se cambian
    const std::string* tabla = nullptr;  // nombre para los mensajes
};

// `registro` apunta al byte de borrado; `nulos` a los bytes de _NullFlags o es nulo.
Valor decodificar_campo(const Campo& c, const uint8_t* registro, const uint8_t* nulos,
                        const ContextoCampo& ctx, uint32_t numero_registro);

// Escribe el valor en el registro (y en el memo, si el campo es memo).
void codificar_campo(const Campo& c, const Valor& v, uint8_t* registro, uint8_t* nulos,
                     const ContextoCampo& ctx);

// Bytes de un campo en blanco, como los deja un registro nuevo.
void campo_en_blanco(const Campo& c, uint8_t* registro, bool punteros_binarios);

// El número en decimal llano con `decimales` cifras; "" si no es finito.
std::string formatear_numero(double v, int decimales);

// Número del puntero de memo del campo (0 si está vacío).
uint32_t puntero_memo(const Campo& c, const uint8_t* registro, bool punteros_binarios,
                      const std::string& tabla, uint32_t numero_registro);
// Escribe el puntero al bloque en el campo memo (0: vacío, en blanco).
void escribir_puntero_memo(const Campo& c, uint8_t* registro, bool punteros_binarios,
                           uint32_t bloque);

}  // namespace veldra::tablas
