// Las capturas de la calculadora (con un cálculo a medias y la memoria en uso, con el
// número más ancho y con uno que no cabe) y de su histórico con más entradas de las que
// caben a la vista.

#include "ventanas/capturas/capturas.h"
#include "ventanas/herramientas/calculadora.h"
#include "ventanas/herramientas/his_calculo.h"

namespace veldra::ventanas {

namespace {

void teclear(calculadora& c, const std::string& teclas) {
    for (char k : teclas)
        c.pulsar(std::string(1, k));
}

}  // namespace

void capturar_calculadora(Capturador& cap) {
    calculadora c;
    // El histórico se llena en la carpeta de usar y tirar de las capturas.
    for (int i = 1; i <= 24; ++i) {
        teclear(c, std::to_string(i * 125) + "*1.16");
        c.pulsar("=");
        c.pulsar("C");
    }
    teclear(c, "1250*3+980.5=");
    c.pulsar("M+");
    teclear(c, "/4");
    cap.guardar(&c, "calculadora");
    {
        his_calculo h(c.calculos());
        cap.guardar(&h, "his_calculo");
    }
    c.cerrar();
    // El número más ancho de la máscara, con su signo, y lo que no cabe.
    calculadora ancha;
    teclear(ancha, "0-999999999999.99");
    cap.guardar(&ancha, "calculadora-maximo");
    teclear(ancha, "9");
    cap.guardar(&ancha, "calculadora-desbordamiento");
    ancha.cerrar();
}

}  // namespace veldra::ventanas
