#pragma once

// El historial de la calculadora: la tabla `calculadora` de la carpeta de datos (zudat),
// con un registro por cada "=" que salió bien, en el orden en que se hicieron. Vive abierta
// bajo su propio alias mientras la calculadora está abierta.

#include <string>
#include <string_view>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Cuántas entradas del historial se ven a la vez: las últimas.
inline constexpr size_t entradas_a_la_vista = 20;
// La primera fila que se ve para que las últimas `entradas_a_la_vista` queden a la vista.
size_t primera_a_la_vista(size_t total);

class HistorialCalculadora {
  public:
    static constexpr const char* alias = "calculadora";
    static constexpr size_t largo_calculo = 200;

    // Abre la tabla con el abridor del programa, creándola vacía si no existe. Se abre
    // compartida: quien borra el historial la toma en exclusiva solo mientras lo vacía. La
    // tabla seleccionada antes sigue siéndolo. Si no se puede abrir, el abridor ya avisó al
    // usuario y abierto() es falso: la calculadora sirve igual, sin historial.
    explicit HistorialCalculadora(Sesion& s);
    // Cierra la tabla y vuelve a seleccionar la que lo estaba al abrir.
    ~HistorialCalculadora();
    HistorialCalculadora(const HistorialCalculadora&) = delete;
    HistorialCalculadora& operator=(const HistorialCalculadora&) = delete;

    bool abierto() const { return abierto_; }
    // Abierto y se puede escribir. En una carpeta de solo lectura se ve lo guardado, pero no
    // se añade ni se borra nada (se avisa al abrir).
    bool escribible() const { return abierto_ && escribible_; }
    // Añade el cálculo cortado a 200 caracteres. Error si no es escribible() o falla la
    // escritura.
    void agregar(std::string_view calculo);
    // Los cálculos en el orden del registro, sin los blancos que rellenan el campo.
    std::vector<std::string> calculos();
    // Borra todos los registros y compacta la tabla: queda vacía en el disco. Error si otro
    // proceso la tiene abierta (nada cambia).
    void vaciar();

  private:
    void abrir_compartida();
    void reseleccionar();

    Sesion& s_;
    std::string xalias_;  // el alias seleccionado al abrir
    std::string ruta_;    // la tabla, sin extensión
    bool abierto_ = false;
    bool escribible_ = false;
};

}  // namespace veldra::nucleo
