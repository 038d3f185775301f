/*
 * Lists, adds and removes users and changes their passwords. Each operation that writes first asks
 * its own motivo_para_no_ method and touches the table only if the answer is empty, so the window
 * can ask the same question beforehand. Records are looked up by name on every call and no record
 * number is kept. The constructor opens the table under the alias the entry also uses, and it must
 * stay open there while the object is in use.
 */
#include "nucleo/ingreso/usuarios.h"

#include <algorithm>

#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// El nombre como lo compara la entrada: sin blancos alrededor y en mayúsculas.
std::string nombre_normal(const std::string& nombre) {
    return mayusculas(recortar(nombre));
}

std::string texto_de(const tablas::Registro& r, int campo) {
    tablas::Valor v = r.valor(campo);
    return v.es_texto() ? v.texto() : std::string();
}

}  // namespace

Usuarios::Usuarios(Sesion& s) : s_(s) {
    if (!abrir(s_, "usuario", "", s_.g.alias_usuario))
        throw Error(CodigoError::archivo_inexistente,
                    "No se pudo abrir la tabla de usuarios. Reinstale el Sistema por favor...");
}

tablas::Tabla& Usuarios::tabla() {
    // Fetched by alias each time instead of keeping a reference, which would stop being valid if
    // the table were closed and reopened.
    return s_.areas.tabla(s_.g.alias_usuario);
}

std::vector<std::string> Usuarios::nombres() {
    auto& t = tabla();
    const int i = t.indice_obligatorio("nombre");
    std::vector<std::string> v;
    t.recorrer([&](const tablas::Registro& r) {
        v.emplace_back(recortar_derecha(texto_de(r, i)));
        return true;
    });
    std::sort(v.begin(), v.end());
    return v;
}

uint32_t Usuarios::buscar(const std::string& nombre) {
    auto& t = tabla();
    const int i = t.indice_obligatorio("nombre");
    const std::string buscado = nombre_normal(nombre);
    uint32_t hallado = 0;
    t.recorrer([&](const tablas::Registro& r) {
        // Both sides are normalized, so " ana " finds "ANA" and also a record stored in lowercase.
        // The first match wins.
        if (nombre_normal(texto_de(r, i)) != buscado) return true;
        hallado = r.numero();
        return false;
    });
    return hallado;
}

std::string Usuarios::motivo_clave(const std::string& clave, const std::string& repetida) const {
    // Trimmed and put in uppercase but not cut, so that the length check sees all that was typed.
    // The order of the checks decides which reason is shown when several apply.
    const std::string c = mayusculas(recortar(clave));
    if (c.empty()) return "LA CLAVE NO PUEDE ESTAR EN BLANCO";
    // La entrada solo compara los 10 primeros caracteres: una clave más larga engañaría a
    // quien la eligió, que creería que el resto cuenta.
    if (contar_caracteres(c) > largo_clave_usuario)
        return "LA CLAVE NO PUEDE PASAR DE 10 CARACTERES";
    if (c != mayusculas(recortar(repetida)))
        return "LAS DOS CLAVES NO SON IGUALES, escríbala otra vez";
    return {};
}

std::string Usuarios::motivo_campo_clave() {
    auto& t = tabla();
    // The digest takes 118 characters, so a field of 10 gives the message. Measuring it costs a
    // complete derivation, which is why callers leave this check until last.
    const size_t ancho = size_t(t.campos()[size_t(t.indice_obligatorio("clave"))].ancho);
    // El resumen de cualquier clave mide lo mismo: basta medir uno.
    if (resumir_clave("X").size() > ancho)
        return "La tabla de usuarios es de una versión anterior. Salga y vuelva a entrar al "
               "sistema para ponerla al día.";
    return {};
}

std::string Usuarios::motivo_para_no_agregar(const std::string& nombre, const std::string& clave,
                                             const std::string& repetida) {
    const std::string n = nombre_normal(nombre);
    if (n.empty()) return "EL NOMBRE NO PUEDE ESTAR EN BLANCO";
    if (contar_caracteres(n) > largo_nombre_usuario)
        return "EL NOMBRE NO PUEDE PASAR DE 30 CARACTERES";
    // The search must come after the blank check, since a blank name could match a record whose
    // name is blank.
    if (buscar(n) != 0) return "YA EXISTE UN USUARIO LLAMADO " + n;
    if (std::string m = motivo_clave(clave, repetida); !m.empty()) return m;
    return motivo_campo_clave();
}

std::string Usuarios::agregar(const std::string& nombre, const std::string& clave,
                              const std::string& repetida) {
    // Checked again even if the window has already asked, because the table may have changed while
    // the user was confirming.
    if (std::string m = motivo_para_no_agregar(nombre, clave, repetida); !m.empty()) return m;
    auto& t = tabla();
    // The password is normalized before hashing because resumir_clave doesn't do it. Only these
    // two fields are assigned.
    t.agregar({{t.indice_obligatorio("nombre"), nombre_normal(nombre)},
               {t.indice_obligatorio("clave"), resumir_clave(normalizar_clave(clave))}});
    return {};
}

std::string Usuarios::motivo_para_no_cambiar(const std::string& nombre, const std::string& actual,
                                             const std::string& nueva,
                                             const std::string& repetida) {
    const uint32_t r = buscar(nombre);
    if (r == 0) return "NO EXISTE EL USUARIO " + nombre_normal(nombre);
    auto& t = tabla();
    const int i = t.indice_obligatorio("clave");
    // comparar_clave accepts a stored digest or plain text, so a password that hasn't been
    // converted yet can also be proved. The current password is checked before the new one, so
    // someone who doesn't know it learns nothing else.
    if (normalizar_clave(actual).empty() ||
        comparar_clave(normalizar_clave(actual), texto_de(t.leer(r), i)) == Coincidencia::ninguna)
        return "LA CLAVE ACTUAL NO ES CORRECTA";
    if (std::string m = motivo_clave(nueva, repetida); !m.empty()) return m;
    return motivo_campo_clave();
}

std::string Usuarios::cambiar_clave(const std::string& nombre, const std::string& actual,
                                    const std::string& nueva, const std::string& repetida) {
    if (std::string m = motivo_para_no_cambiar(nombre, actual, nueva, repetida); !m.empty())
        return m;
    auto& t = tabla();
    // The reasons method returns only text, so the record is located again by name; the check
    // above has already ruled out 0.
    t.actualizar(buscar(nombre),
                 {{t.indice_obligatorio("clave"), resumir_clave(normalizar_clave(nueva))}});
    return {};
}

std::string Usuarios::motivo_para_no_eliminar(const std::string& nombre) {
    const uint32_t r = buscar(nombre);
    if (r == 0) return "NO EXISTE EL USUARIO " + nombre_normal(nombre);
    // Both names are normalized, since the session keeps the name as it was stored, without its
    // trailing blanks.
    if (nombre_normal(nombre) == nombre_normal(s_.g.c_usuario))
        return "NO SE PUEDE ELIMINAR EL USUARIO QUE ESTÁ EN EL SISTEMA";
    // Sin usuarios nadie podría volver a entrar.
    if (nombres().size() <= 1) return "NO SE PUEDE ELIMINAR EL ÚLTIMO USUARIO";
    return {};
}

std::string Usuarios::eliminar(const std::string& nombre) {
    // This check also guarantees that the name was found, so borrar isn't given the 0 that buscar
    // returns for a missing user.
    if (std::string m = motivo_para_no_eliminar(nombre); !m.empty()) return m;
    tabla().borrar(buscar(nombre));
    return {};
}

}  // namespace veldra::nucleo
