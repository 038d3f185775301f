#pragma once

#include <stdexcept>
#include <string>

namespace veldra {

// Números de error del motor; siguen la numeración que el usuario de estos sistemas
// reconoce en los mensajes (1 archivo inexistente, 15 no es una tabla, ...).
enum class CodigoError : int {
    archivo_inexistente = 1,
    sintaxis = 10,
    alias_inexistente = 13,
    archivo_en_uso = 3,
    registro_fuera_de_rango = 5,
    campo_inexistente = 12,
    no_es_tabla = 15,
    desbordamiento_numerico = 39,
    memo_invalido = 41,
    tipo_incorrecto = 107,
    registro_bloqueado = 109,
    solo_lectura = 111,
    caracter_no_representable = 1300,
    division_por_cero = 1307,
    texto_demasiado_largo = 1903,
    lectura = 1104,
    escritura = 1105,
    acceso_denegado = 1705,
    argumento_invalido = 11,
};

// Error de ejecución del programa: número, mensaje en castellano, rutina y lugar.
class Error : public std::runtime_error {
  public:
    Error(CodigoError codigo, const std::string& mensaje, std::string rutina = {},
          std::string lugar = {})
        : std::runtime_error(mensaje),
          codigo_(codigo),
          rutina_(std::move(rutina)),
          lugar_(std::move(lugar)) {}

    CodigoError codigo() const { return codigo_; }
    int numero() const { return static_cast<int>(codigo_); }
    const std::string& rutina() const { return rutina_; }
    const std::string& lugar() const { return lugar_; }

  private:
    CodigoError codigo_;
    std::string rutina_;
    std::string lugar_;
};

}  // namespace veldra
