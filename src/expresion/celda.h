#pragma once

// El valor con que trabaja el evaluador. Cada nodo del programa compilado guarda el suyo y
// lo reescribe en cada evaluación: el texto reutiliza su memoria, así que evaluar un
// registro tras otro no pide memoria nueva una vez que los textos alcanzan su largo.

#include <cstdint>
#include <string>

#include "tablas/fecha.h"
#include "tablas/valor.h"
#include "tipo.h"

namespace veldra::expresion {

struct Celda {
    Tipo tipo = Tipo::nulo;
    // Número, fecha o lógico de un campo sin valor escrito (EMPTY lo ve vacío).
    bool en_blanco = false;
    // Texto que viene de un campo binario: al volver a Valor se devuelve como Binario.
    bool binario = false;
    bool logico = false;
    double numero = 0;
    tablas::Fecha fecha;       // fecha, y la fecha de una fecha y hora
    int32_t milisegundos = 0;  // de una fecha y hora, desde la medianoche
    std::string texto;

    void poner_nulo() {
        tipo = Tipo::nulo;
        en_blanco = binario = false;
    }
    void poner_numero(double n) {
        tipo = Tipo::numero;
        en_blanco = binario = false;
        numero = n;
    }
    void poner_logico(bool b) {
        tipo = Tipo::logico;
        en_blanco = binario = false;
        logico = b;
    }
    void poner_fecha(tablas::Fecha f) {
        tipo = Tipo::fecha;
        en_blanco = binario = false;
        fecha = f;
    }
    void poner_fecha_hora(tablas::FechaHora t) {
        tipo = Tipo::fecha_hora;
        en_blanco = binario = false;
        fecha = t.fecha;
        milisegundos = t.milisegundos;
    }
    // Deja la celda como texto vacío, listo para añadirle.
    std::string& poner_texto() {
        tipo = Tipo::texto;
        en_blanco = binario = false;
        texto.clear();
        return texto;
    }
    tablas::FechaHora fecha_hora() const { return {fecha, milisegundos}; }
};

void celda_de_valor(const tablas::Valor& v, Celda& c);
tablas::Valor valor_de_celda(const Celda& c);
// Copia el valor sin soltar la memoria del texto de destino.
void copiar_celda(const Celda& origen, Celda& destino);

}  // namespace veldra::expresion
