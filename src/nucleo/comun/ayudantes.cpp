#include "nucleo/comun/ayudantes.h"

#include <string.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "expresion/expresion.h"
#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"

namespace veldra::nucleo {

namespace {

// La vocal llana de una vocal mayúscula con tilde o diéresis en UTF-8 (Á É Í Ó Ú Ü: 0xC3 y
// el byte que se da); 0 para cualquier otra letra, la Ñ incluida.
char vocal_llana(uint8_t segundo) {
    static constexpr struct {
        uint8_t byte;
        char llana;
    } vocales[] = {{0x81, 'A'}, {0x89, 'E'}, {0x8D, 'I'}, {0x93, 'O'}, {0x9A, 'U'}, {0x9C, 'U'}};
    for (const auto& v : vocales)
        if (v.byte == segundo) return v.llana;
    return 0;
}

}  // namespace

// Lo escrito en mayúsculas y sin tildes ni diéresis en las vocales: quien busca rara vez
// teclea los acentos, y "PANADERIA" tiene que hallar "Panadería". La Ñ es otra letra y se
// queda como está.
std::string para_comparar(std::string_view s) {
    std::string m = mayusculas(s);
    std::string r;
    r.reserve(m.size());
    for (size_t i = 0; i < m.size(); ++i) {
        char llana = uint8_t(m[i]) == 0xC3 && i + 1 < m.size() ? vocal_llana(uint8_t(m[i + 1])) : 0;
        if (llana) {
            r += llana;
            ++i;
        } else {
            r += m[i];
        }
    }
    return r;
}

std::vector<std::string> palabras_para_comparar(std::string_view palabras) {
    std::string buscadas = para_comparar(palabras);
    std::vector<std::string> v;
    size_t i = 0;
    while (i < buscadas.size()) {
        while (i < buscadas.size() && buscadas[i] == ' ')
            ++i;
        if (i >= buscadas.size()) break;
        size_t fin = buscadas.find(' ', i);
        if (fin == std::string::npos) fin = buscadas.size();
        v.push_back(buscadas.substr(i, fin - i));
        i = fin;
    }
    return v;
}

size_t hallar_palabra(std::string_view texto, std::string_view palabra) {
    // memmem de glibc salta por el texto; find prueba cada aparición de la primera letra, y
    // en textos en mayúsculas la primera letra de una palabra aparece a cada paso.
    const void* p = ::memmem(texto.data(), texto.size(), palabra.data(), palabra.size());
    return p ? size_t(static_cast<const char*>(p) - texto.data()) : std::string_view::npos;
}

bool contiene_palabras(const std::vector<std::string>& palabras, std::string& resto) {
    for (const auto& palabra : palabras) {
        size_t p = hallar_palabra(resto, palabra);
        if (p == std::string_view::npos) return false;
        resto.erase(p, palabra.size());  // cada aparición sirve una sola vez
    }
    return true;
}

bool f_compara(std::string_view palabras, std::string_view texto) {
    std::string resto = para_comparar(texto);
    return contiene_palabras(palabras_para_comparar(palabras), resto);
}

std::string f_ddd(Sesion& s, const std::string& palabra) {
    std::string seleccionado = s.areas.seleccionado();
    std::string ruta;
    if (abrir(s, "xidioma")) {
        auto& t = s.areas.tabla("xidioma");
        t.recorrer([&](const tablas::Registro& r) {
            ruta = std::string(recortar(r.valor(t.indice_obligatorio("idioma")).texto()));
            return false;
        });
    }
    if (!seleccionado.empty() && s.areas.abierta(seleccionado)) s.areas.seleccionar(seleccionado);
    if (ruta.empty()) return {};
    std::ifstream f(s.en_trabajo(ruta), std::ios::binary);
    if (!f) return {};  // un diccionario que no se puede leer no tiene frases
    std::stringstream b;
    b << f.rdbuf();
    std::string texto = b.str();
    std::string abre = "<" + palabra + ">", cierra = "</" + palabra + ">";
    size_t a = texto.find(abre);
    if (a == std::string::npos) return {};
    a += abre.size();
    size_t c = texto.find(cierra, a);
    if (c == std::string::npos) return {};
    return texto.substr(a, c - a);
}

bool iguales_en_consulta(const tablas::Valor& a, const tablas::Valor& b) {
    if (a.es_texto() && b.es_texto()) {
        size_t n = std::min(contar_caracteres(a.texto()), contar_caracteres(b.texto()));
        return cortar_caracteres(a.texto(), n) == cortar_caracteres(b.texto(), n);
    }
    if (a.es_numero() && b.es_numero()) return a.numero() == b.numero();
    if (a.es_fecha() && b.es_fecha()) return a.fecha() == b.fecha();
    if (a.es_logico() && b.es_logico()) return a.logico() == b.logico();
    if (a.es_fecha_hora() && b.es_fecha_hora()) return a.fecha_hora() == b.fecha_hora();
    return false;
}

namespace {

bool menor(const tablas::Valor& a, const tablas::Valor& b) {
    if (a.es_texto() && b.es_texto()) return a.texto() < b.texto();
    if (a.es_numero() && b.es_numero()) return a.numero() < b.numero();
    if (a.es_fecha() && b.es_fecha()) return a.fecha() < b.fecha();
    if (a.es_fecha_hora() && b.es_fecha_hora()) return a.fecha_hora() < b.fecha_hora();
    if (a.es_logico() && b.es_logico()) return !a.logico() && b.logico();
    return false;
}

tablas::Valor obtener(Sesion& s, const std::string& alias, const std::string& busqueda,
                      const tablas::Valor& valor, const std::string& resultado,
                      const tablas::Valor& defecto, bool ordenado) {
    auto& t = s.areas.tabla(alias);
    expresion::Ambito ambito(t, alias);
    ambito.con_variables(&s.variables());
    expresion::OpcionesExpresion op;
    op.comparacion = expresion::Comparacion::consulta;
    auto clave = expresion::Expresion::compilar(busqueda, ambito, op);
    auto res = expresion::Expresion::compilar(resultado, ambito, op);
    std::optional<tablas::Valor> mejor_clave;
    tablas::Valor r = defecto;
    t.recorrer([&](const tablas::Registro& reg) {
        tablas::Valor k = clave.evaluar(reg);
        if (!iguales_en_consulta(k, valor)) return true;
        // A igual clave gana el primero guardado: el orden es estable.
        if (!mejor_clave || menor(k, *mejor_clave)) {
            mejor_clave = k;
            r = res.evaluar(reg);
        }
        return ordenado;  // en orden de registros basta el primero
    });
    return r;
}

// Vuelve a seleccionar el alias que lo estaba al empezar.
struct RecordarSeleccion {
    explicit RecordarSeleccion(Sesion& s) : s_(s), alias_(s.areas.seleccionado()) {}
    ~RecordarSeleccion() {
        if (!alias_.empty() && s_.areas.abierta(alias_)) s_.areas.seleccionar(alias_);
    }
    Sesion& s_;
    std::string alias_;
};

}  // namespace

tablas::Valor f_obtener(Sesion& s, const std::string& alias, const std::string& busqueda,
                        const tablas::Valor& valor, const std::string& resultado,
                        const tablas::Valor& defecto) {
    RecordarSeleccion recordar(s);
    if (!s.areas.abierta(alias)) abrir(s, alias);
    // Si no abrió, la consulta sobre un alias cerrado es el error que llega al manejador.
    return obtener(s, alias, busqueda, valor, resultado, defecto, true);
}

tablas::Valor f_obtener_valor(Sesion& s, const std::string& alias, const std::string& busqueda,
                              const tablas::Valor& valor, const std::string& resultado,
                              const tablas::Valor& defecto) {
    RecordarSeleccion recordar(s);
    if (!abrir(s, alias)) return defecto;
    return obtener(s, alias, busqueda, valor, resultado, defecto, false);
}

}  // namespace veldra::nucleo
