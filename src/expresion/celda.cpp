/*
 * Converts between the Valor of the tables and the Celda of the evaluator, and gives each Tipo a
 * readable name. The two conversions mirror each other, with the marks for blank and binary values
 * carried across.
 */
#include "celda.h"

namespace veldra::expresion {

const char* nombre_tipo(Tipo t) {
    switch (t) {
        case Tipo::nulo:
            return "nulo";
        case Tipo::texto:
            return "texto";
        case Tipo::numero:
            return "número";
        case Tipo::fecha:
            return "fecha";
        case Tipo::logico:
            return "lógico";
        case Tipo::fecha_hora:
            return "fecha y hora";
        case Tipo::desconocido:
            break;
    }
    return "desconocido";
}

// The poner_ methods clear both marks, so binario and en_blanco have to be set after them. A value
// of none of the listed kinds becomes null.
void celda_de_valor(const tablas::Valor& v, Celda& c) {
    if (v.es_texto()) {
        c.poner_texto() = v.texto();
    } else if (v.es_numero()) {
        c.poner_numero(v.numero());
    } else if (v.es_fecha()) {
        c.poner_fecha(v.fecha());
    } else if (v.es_logico()) {
        c.poner_logico(v.logico());
    } else if (v.es_fecha_hora()) {
        c.poner_fecha_hora(v.fecha_hora());
    } else if (v.es_binario()) {
        c.poner_texto() = v.binario().bytes;
        c.binario = true;
    } else {
        c.poner_nulo();
    }
    c.en_blanco = v.en_blanco();
}

tablas::Valor valor_de_celda(const Celda& c) {
    tablas::Valor v;
    switch (c.tipo) {
        case Tipo::texto:
            // Returns at once, so a binary value never takes the blank mark applied at the end.
            if (c.binario) return tablas::Binario{c.texto};
            v = c.texto;
            break;
        case Tipo::numero:
            v = c.numero;
            break;
        case Tipo::fecha:
            v = c.fecha;
            break;
        case Tipo::logico:
            v = c.logico;
            break;
        case Tipo::fecha_hora:
            v = c.fecha_hora();
            break;
        // Null and unknown cells give a Valor as it is by default.
        default:
            return v;
    }
    return c.en_blanco ? tablas::Valor::en_blanco(std::move(v)) : v;
}

void copiar_celda(const Celda& o, Celda& d) {
    d.tipo = o.tipo;
    d.en_blanco = o.en_blanco;
    d.binario = o.binario;
    d.logico = o.logico;
    d.numero = o.numero;
    d.fecha = o.fecha;
    d.milisegundos = o.milisegundos;
    // For other types the target keeps its old text, so texto means something just when tipo is
    // texto. assign reuses the memory already held.
    if (o.tipo == Tipo::texto) d.texto.assign(o.texto);
}

}  // namespace veldra::expresion
