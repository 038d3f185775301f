#pragma once

#include <string>
#include <variant>

#include "fecha.h"

namespace veldra::tablas {

// Bytes sin traducir (campos binarios: Q, W, G y los de bandera binaria).
struct Binario {
    std::string bytes;
    bool operator==(const Binario&) const = default;
};

// El valor de un campo: nulo, texto (UTF-8), número, fecha, lógico, fecha y hora, o binario.
// Un campo en blanco (número, fecha o lógico sin valor escrito) lleva la marca `en_blanco`.
class Valor {
  public:
    using Dato = std::variant<std::monostate, std::string, double, Fecha, bool, FechaHora, Binario>;

    Valor() = default;  // nulo
    Valor(std::string s) : dato_(std::move(s)) {}
    Valor(const char* s) : dato_(std::string(s)) {}
    Valor(double n) : dato_(n) {}
    Valor(int n) : dato_(double(n)) {}
    Valor(Fecha f) : dato_(f) {}
    Valor(bool b) : dato_(b) {}
    Valor(FechaHora t) : dato_(t) {}
    Valor(Binario b) : dato_(std::move(b)) {}

    static Valor nulo() { return {}; }
    // Valor en blanco de un número, un lógico o una fecha.
    static Valor en_blanco(Valor v) {
        v.en_blanco_ = true;
        return v;
    }

    bool es_nulo() const { return std::holds_alternative<std::monostate>(dato_); }
    bool es_texto() const { return std::holds_alternative<std::string>(dato_); }
    bool es_numero() const { return std::holds_alternative<double>(dato_); }
    bool es_fecha() const { return std::holds_alternative<Fecha>(dato_); }
    bool es_logico() const { return std::holds_alternative<bool>(dato_); }
    bool es_fecha_hora() const { return std::holds_alternative<FechaHora>(dato_); }
    bool es_binario() const { return std::holds_alternative<Binario>(dato_); }
    bool en_blanco() const { return en_blanco_; }

    const std::string& texto() const { return std::get<std::string>(dato_); }
    double numero() const { return std::get<double>(dato_); }
    const Fecha& fecha() const { return std::get<Fecha>(dato_); }
    bool logico() const { return std::get<bool>(dato_); }
    const FechaHora& fecha_hora() const { return std::get<FechaHora>(dato_); }
    const Binario& binario() const { return std::get<Binario>(dato_); }
    const Dato& dato() const { return dato_; }

    // Nombre del tipo para los mensajes ("texto", "número", ...).
    const char* nombre_tipo() const;

    bool operator==(const Valor&) const = default;

  private:
    Dato dato_;
    bool en_blanco_ = false;
};

}  // namespace veldra::tablas
