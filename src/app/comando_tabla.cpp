#include "comando_tabla.h"

#include <charconv>
#include <cmath>

#include "csv.h"
#include "tablas/codec_campo.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::app {

using tablas::Campo;
using tablas::Valor;

namespace {

std::string mayusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

std::string hexadecimal(const std::string& b) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// El valor de un número en decimal llano: los N y F con sus decimales, Y con cuatro,
// I entero, y B (cuyo byte de decimales es solo de presentación) en su forma más corta.
std::string numero(const Campo& c, double v) {
    switch (c.tipo) {
        case 'Y':
            return tablas::formatear_numero(v, 4);
        case 'I':
            return tablas::formatear_numero(v, 0);
        case 'B': {
            if (c.decimales > 0) return tablas::formatear_numero(v, c.decimales);
            char buf[400];
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            return std::string(buf, r.ptr);
        }
        default:
            return tablas::formatear_numero(v, c.decimales);
    }
}

std::string texto_csv(const Campo& c, const Valor& v) {
    if (v.es_nulo() || v.en_blanco()) return {};
    if (v.es_texto()) {
        std::string s = v.texto();
        if (c.tipo == 'C') {
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
        }
        return s;
    }
    if (v.es_numero()) return numero(c, v.numero());
    if (v.es_fecha()) return v.fecha().iso();
    if (v.es_logico()) return v.logico() ? "T" : "F";
    if (v.es_fecha_hora()) return v.fecha_hora().iso();
    if (v.es_binario()) return hexadecimal(v.binario().bytes);
    return {};
}

}  // namespace

int comando_tabla(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string archivo;
    bool estructura = false;
    for (const auto& a : args) {
        if (a == "--estructura") {
            estructura = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            err << "Opción desconocida: " << a << "\n"
                << "Uso: pedidos-veldra tabla ARCHIVO [--estructura]\n";
            return 2;
        } else if (archivo.empty()) {
            archivo = a;
        } else {
            err << "Sobra el argumento: " << a << "\n"
                << "Uso: pedidos-veldra tabla ARCHIVO [--estructura]\n";
            return 2;
        }
    }
    if (archivo.empty()) {
        err << "Falta el archivo de la tabla.\nUso: pedidos-veldra tabla ARCHIVO [--estructura]\n";
        return 2;
    }
    try {
        tablas::OpcionesApertura op;
        op.solo_lectura = true;
        auto t = tablas::Tabla::abrir(archivo, op);
        const auto& campos = t->campos();
        if (estructura) {
            escribir_linea_csv(out, {"NOMBRE", "TIPO", "ANCHO", "DECIMALES"});
            for (const auto& c : campos)
                escribir_linea_csv(out, {mayusculas(c.nombre), std::string(1, c.tipo),
                                         std::to_string(c.ancho), std::to_string(c.decimales)});
            out.flush();
            return 0;
        }
        std::vector<std::string> fila;
        for (const auto& c : campos)
            fila.push_back(mayusculas(c.nombre));
        escribir_linea_csv(out, fila);
        t->recorrer([&](const tablas::Registro& r) {
            fila.clear();
            for (size_t i = 0; i < campos.size(); ++i)
                fila.push_back(texto_csv(campos[i], r.valor(int(i))));
            escribir_linea_csv(out, fila);
            return true;
        });
        out.flush();
        return 0;
    } catch (const veldra::Error& e) {
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
