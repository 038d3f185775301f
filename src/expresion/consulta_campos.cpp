/*
 * Decides the field definition that a result column would have in a new table. A plain field
 * copies its source definition without looking at the rows. For other columns the compiled type is
 * checked against the values, or taken from the first non-null one if unknown, and then the rows
 * are measured to find a width that holds them.
 */
#include "consulta_campos.h"

#include <algorithm>
#include <cmath>

#include "error_expresion.h"
#include "texto_utf8.h"

namespace veldra::expresion {

namespace {

// Los límites de los campos de estas tablas: C hasta 254, N hasta 20 con 15 decimales.
constexpr int ancho_maximo_texto = 254;
constexpr int ancho_maximo_numero = 20;
constexpr int decimales_maximos = 15;
// Un número calculado toma el ancho de una cantidad de pedido: 11 enteros, el punto y 2
// decimales; uno que siempre es entero, el de un número de registro.
constexpr int ancho_numero = 14;
constexpr int decimales_numero = 2;
constexpr int ancho_entero = 10;

// Binary values count as text, and whatever matches none of the checks is treated as null.
Tipo tipo_de_valor(const tablas::Valor& v) {
    if (v.es_texto() || v.es_binario()) return Tipo::texto;
    if (v.es_numero()) return Tipo::numero;
    if (v.es_fecha()) return Tipo::fecha;
    if (v.es_logico()) return Tipo::logico;
    if (v.es_fecha_hora()) return Tipo::fecha_hora;
    return Tipo::nulo;
}

// Cifras enteras (con el signo) que ocupa el número redondeado a esos decimales.
int cifras_enteras(double v, int decimales) {
    double r = std::fabs(v);
    double p = std::pow(10.0, decimales);
    // Rounding comes before counting because it can add a digit: 99.999 with 2 decimals becomes
    // 100, which needs 3. Values below 1 count as one digit, which also keeps zero away from
    // log10, and a minus sign takes one more place.
    r = std::round(r * p) / p;
    int n = r < 1 ? 1 : int(std::floor(std::log10(r))) + 1;
    return n + (v < 0 ? 1 : 0);
}

}  // namespace

tablas::DefinicionCampo definicion_de_columna(const std::string& nombre, const Expresion& e,
                                              const tablas::Tabla& origen,
                                              const std::vector<std::vector<tablas::Valor>>& filas,
                                              size_t columna) {
    tablas::DefinicionCampo d;
    d.nombre = nombre;
    if (auto k = e.campo_directo()) {
        const tablas::Campo& c = origen.campos()[size_t(*k)];
        d.tipo = c.tipo;
        d.ancho = c.ancho;
        d.decimales = c.decimales;
        d.nulable = c.nulable();
        d.binario = (c.banderas & tablas::campo_binario) != 0;
        return d;
    }
    Tipo tipo = e.tipo();
    bool nulos = false;
    for (const auto& fila : filas) {
        Tipo t = tipo_de_valor(fila[columna]);
        if (t == Tipo::nulo) {
            nulos = true;
            continue;
        }
        // Only the first non-null value can settle an unknown type; from then on a different type
        // is an error.
        if (tipo == Tipo::desconocido || tipo == Tipo::nulo) tipo = t;
        if (t != tipo)
            throw Error(CodigoError::tipo_incorrecto,
                        "La columna " + nombre + " da valores de tipos distintos (" +
                            nombre_tipo(tipo) + " y " + nombre_tipo(t) + ").");
    }
    // Calculated columns are nullable only if one of the rows received holds a null.
    d.nulable = nulos;
    switch (tipo) {
        case Tipo::numero: {
            bool entero = e.da_entero();
            d.tipo = 'N';
            d.decimales = entero ? 0
                                 : std::min(decimales_maximos,
                                            std::max(decimales_numero, e.decimales_de_campos()));
            int ancho = entero ? ancho_entero : ancho_numero;
            for (const auto& fila : filas) {
                const auto& v = fila[columna];
                // Nulls and non-finite numbers have no digits to measure.
                if (!v.es_numero() || !std::isfinite(v.numero())) continue;
                // The point takes a place when there are decimals: 123456789012.5 with 2 decimals
                // needs 12 + 3 = 15, so the default 14 grows to 15.
                int n =
                    cifras_enteras(v.numero(), d.decimales) + (d.decimales ? d.decimales + 1 : 0);
                ancho = std::max(ancho, n);
            }
            // The cap applies even if some value measured wider.
            d.ancho = std::min(ancho, ancho_maximo_numero);
            return d;
        }
        case Tipo::fecha:
            d.tipo = 'D';
            return d;
        case Tipo::fecha_hora:
            d.tipo = 'T';
            return d;
        case Tipo::logico:
            d.tipo = 'L';
            return d;
        default: {
            // Texto, o una columna sin valores de la que no se sabe el tipo.
            size_t largo = 1;
            // Text is measured in characters and binary in bytes.
            for (const auto& fila : filas) {
                const auto& v = fila[columna];
                if (v.es_texto()) largo = std::max(largo, largo_caracteres(v.texto()));
                if (v.es_binario()) largo = std::max(largo, v.binario().bytes.size());
            }
            d.tipo = largo > size_t(ancho_maximo_texto) ? 'M' : 'C';
            // A memo column gets width 0, since its length is not bounded by the field.
            d.ancho = d.tipo == 'C' ? int(largo) : 0;
            return d;
        }
    }
}

}  // namespace veldra::expresion
