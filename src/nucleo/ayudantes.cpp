/*
 * Two independent helpers: a word search that ignores case, and the lookup of a phrase in the
 * dictionary file named by the xidioma table.
 */
#include "ayudantes.h"

#include <fstream>
#include <sstream>

#include "abridor.h"
#include "texto.h"

namespace veldra::nucleo {

// Words match anywhere, even inside others, and no words at all gives true. "an an" is found in
// "Banana" (BANANA, BANA, BA), but a third "an" is not.
bool f_compara(std::string_view palabras, std::string_view texto) {
    std::string buscadas = mayusculas(palabras);
    std::string resto = mayusculas(texto);
    size_t i = 0;
    while (i < buscadas.size()) {
        while (i < buscadas.size() && buscadas[i] == ' ')
            ++i;
        if (i >= buscadas.size()) break;
        size_t fin = buscadas.find(' ', i);
        if (fin == std::string::npos) fin = buscadas.size();
        std::string palabra = buscadas.substr(i, fin - i);
        size_t p = resto.find(palabra);
        if (p == std::string::npos) return false;
        resto.erase(p, palabra.size());  // cada aparición sirve una sola vez
        i = fin;
    }
    return true;
}

std::string f_ddd(Sesion& s, const std::string& palabra) {
    // Noted before abrir, which can change the selected area; it is restored before any of the
    // early returns.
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
    // Skips the opening tag. For "hola" in "<hola>Hi</hola>", a goes from 0 to 6, c is 8 and the
    // result is "Hi".
    a += abre.size();
    size_t c = texto.find(cierra, a);
    if (c == std::string::npos) return {};
    return texto.substr(a, c - a);
}

}  // namespace veldra::nucleo
