#pragma once

// La calculadora sin ventana: la expresión que se teclea, la caja del valor en la máscara
// de importes, la memoria (M+, M-, MR, MC) y el "=" que deja el cálculo en el historial.
// La ventana solo le pasa las teclas y pinta lo que esta responde.

#include <functional>
#include <string>
#include <string_view>

#include "nucleo/sesion/globales.h"

namespace veldra::nucleo {

// Lo que muestra la caja del valor cuando la expresión divide por cero y cuando su valor no
// cabe en la máscara.
inline constexpr std::string_view texto_error_calculo = "Error";
inline constexpr std::string_view texto_desbordamiento = "Desbordamiento";

// El número con `decimales` decimales, redondeado la mitad hacia fuera sobre su escritura
// decimal más corta: 1.005 da "1.01" como en papel, no "1.00" como su valor binario
// (1.00499…). Sin "-" si queda en cero. "" si no es finito.
std::string fijo_redondeado(double v, int decimales);

// El número en una máscara de cifras como "999,999,999,999.99": sus decimales, la coma de
// miles si la lleva, alineado a la derecha en el ancho de la máscara. texto_desbordamiento
// si tiene más cifras enteras que la máscara.
std::string en_mascara(double v, std::string_view mascara);

// El rótulo de la tecla que responde a ese carácter del teclado (la letra o el signo de su
// tecla de acceso): "7", "+", "=", "C", "B", "Copiar Total"...; "" si ninguna.
std::string_view tecla_de_acceso(char c);

class Calculadora {
  public:
    // `mascara`: la de importes del programa (xpic1). La caja del valor empieza en 0.
    explicit Calculadora(std::string mascara);

    // Una tecla por su rótulo: "0"…"9", "00", ".", "+", "-", "*", "/", "=", "C", "B",
    // "M+", "M-", "MR" o "MC". Lanza Error con otro rótulo.
    void pulsar(std::string_view tecla);
    // Lo elegido en el historial pasa a ser la expresión (un texto vacío no cambia nada).
    void recuperar(std::string_view calculo);

    const std::string& calculando() const { return calculando_; }
    const std::string& resultado() const { return resultado_; }
    // El número de la caja del valor: su texto sin puntos ni comas, entre 100.
    double resulta2() const { return resulta2_; }
    double mmas() const { return mmas_; }
    double mmenos() const { return mmenos_; }
    // MR va en azul mientras la memoria guarda algo, en gris claro si no.
    Color color_mr() const;

    // Recibe la expresión de cada "=" que sale bien, antes de que esta cambie por su valor;
    // si lanza, la expresión queda como estaba.
    std::function<void(const std::string&)> al_igualar;

  private:
    void mostrar();
    void poner_resultado(std::string texto);
    void igual();

    std::string mascara_;
    std::string calculando_;
    std::string resultado_;
    double resulta2_ = 0;
    double mmas_ = 0;
    double mmenos_ = 0;
};

}  // namespace veldra::nucleo
