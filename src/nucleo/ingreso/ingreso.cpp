/*
 * Decides who enters the program and leaves that user's name and restrictions in the session. The
 * manual, first-user and automatic routes each open the user table under alias_usuario, and an
 * accepted record is copied by tomar_usuario. A missing table or too many failures raises swsalida
 * instead, and cerrar_ingreso turns that flag into the next stage, so it has to run after the
 * others. Passwords found in plain text are replaced by their digest on the way in, which may
 * rebuild the table file.
 */
#include "nucleo/ingreso/ingreso.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// A missing column or a value that isn't text reads as blank, so tables with an older structure
// can still be scanned. A password read as blank matches nothing in comparar_clave.
std::string texto_campo(tablas::Tabla& t, const tablas::Registro& r, const char* campo) {
    int i = t.indice(campo);
    if (i < 0) return {};
    tablas::Valor v = r.valor(i);
    return v.es_texto() ? v.texto() : std::string();
}

void tomar_usuario(Sesion& s, tablas::Tabla& t, const tablas::Registro& r) {
    s.g.c_usuario = std::string(recortar_derecha(texto_campo(t, r, "nombre")));
    s.g.c_negadas = texto_campo(t, r, "negadas");
    int i = t.indice("limitado");
    tablas::Valor l = i < 0 ? tablas::Valor() : r.valor(i);
    // The type is tested before the value is read, so a limitado that isn't logical counts as
    // false.
    s.g.c_limitado = l.es_logico() && l.logico();
    s.g.swsalida = false;
}

// El archivo es de quien ejecuta el programa y nadie más puede escribirlo (ni su carpeta):
// así nadie más puede dejar entrar a otro sin clave.
bool propio_y_protegido(const std::string& ruta) {
    // A path that can't be examined gives false, which is also how a missing marker turns the
    // automatic entry off. Mode 0644 passes; 0664 fails because the group can write.
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return false;
    return st.st_uid == ::geteuid() && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

std::string resumen_inicial(const Sesion& s) {
    return leer_instalacion(unir_ruta(s.g.c_carpeta, "instalacion.ini"))
        .valor(clave_instalacion::clave_inicial);
}

bool tabla_vacia(tablas::Tabla& t) {
    bool vacia = true;
    // The assignment does two jobs: it notes that a record exists and, being false, stops the scan
    // at the first one.
    t.recorrer([&](const tablas::Registro&) { return vacia = false; });
    return vacia;
}

// Rehace la tabla de usuarios de una instalación anterior con la estructura de hoy (su
// campo clave de 10 caracteres no cabe un resumen), con los mismos registros en el mismo
// orden y el resumen `resumen` en el registro `numero`. Solo en exclusiva: si otro proceso
// la tiene abierta no se toca y el cambio queda para la próxima entrada. Deja la tabla
// abierta otra vez bajo su alias.
void rehacer_con_resumen(Sesion& s, uint32_t numero, const std::string& resumen) {
    // Alias and path are copied before closing, since the path is read from the open table.
    const std::string alias = s.g.alias_usuario;
    const std::string ruta = s.areas.tabla(alias).nombre();
    // The session's own opening has to go first, or it would stand in the way of the exclusive
    // one.
    s.areas.cerrar(alias);
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    std::unique_ptr<tablas::Tabla> vieja;
    try {
        vieja = tablas::Tabla::abrir(ruta, op);
    } catch (const Error& e) {
        // Only "in use" is tolerated: vieja stays null, the rebuild is skipped and the table is
        // simply reopened below.
        if (e.codigo() != CodigoError::archivo_en_uso) throw;
    }
    if (vieja) {
        const auto& propia = tabla_propia("usuario");
        // The process number keeps two processes from building the same temporary file, and
        // staying in the same folder lets the rename replace the table in one step. A leftover
        // with that name is removed first.
        const std::string nueva = ruta + "." + std::to_string(::getpid()) + ".nueva.dbf";
        std::error_code ec;
        std::filesystem::remove(nueva, ec);
        {
            auto t = tablas::Tabla::crear(nueva, propia.campos, {}, op);
            std::vector<tablas::Asignaciones> filas;
            vieja->recorrer([&](const tablas::Registro& r) {
                tablas::Asignaciones a;
                for (const auto& c : propia.campos) {
                    // Fields are matched by name because their positions may differ between the
                    // two structures. One that the old table lacks is left unassigned, and one
                    // that today's structure lacks is not carried over.
                    int i = vieja->indice(c.nombre);
                    if (i < 0) continue;
                    a.emplace_back(t->indice(c.nombre), r.numero() == numero && c.nombre == "clave"
                                                            ? tablas::Valor(resumen)
                                                            : r.valor(i));
                }
                filas.push_back(std::move(a));
                return true;
            });
            if (!filas.empty()) t->agregar_varios(filas);
        }
        // The new table went out of scope in the block above, so it is closed before it takes the
        // final name. The old one stays open in exclusive mode until afterwards, so that no other
        // process adds rows that the copy would miss.
        std::filesystem::rename(nueva, ruta, ec);
        if (ec) {
            std::filesystem::remove(nueva, ec);
            throw Error(CodigoError::escritura,
                        "No se puede rehacer la tabla de usuarios " + ruta + ".");
        }
        vieja.reset();
    }
    // Reached both after a rebuild and when the file was in use, because callers expect the alias
    // to be open.
    abrir(s, "usuario", "", alias);
}

// Cambia la contraseña en claro del registro por su resumen.
void guardar_resumen(Sesion& s, uint32_t numero, const std::string& clave) {
    auto& t = s.areas.tabla(s.g.alias_usuario);
    const std::string resumen = resumir_clave(clave);
    const int i = t.indice_obligatorio("clave");
    // The field width decides: one of 118 or more takes the digest in place, while one of 10 needs
    // the rebuild. The rebuild closes the table, so t must not be used after that call.
    if (t.campos()[size_t(i)].ancho >= int(resumen.size()))
        t.actualizar(numero, {{i, resumen}});
    else
        rehacer_con_resumen(s, numero, resumen);
}

}  // namespace

bool pide_clave_inicial(Sesion& s) {
    // A table that won't open answers false, so the normal entry goes ahead and confirmar reports
    // the problem.
    if (!abrir(s, "usuario", "", s.g.alias_usuario)) return false;
    return tabla_vacia(s.areas.tabla(s.g.alias_usuario)) && resumen_inicial(s).empty();
}

std::vector<std::string> nombres_usuarios(Sesion& s) {
    std::vector<std::string> nombres;
    if (!abrir(s, "usuario", "", s.g.alias_usuario)) return nombres;
    auto& t = s.areas.tabla(s.g.alias_usuario);
    auto llenar = [&] {
        nombres.clear();
        t.recorrer([&](const tablas::Registro& r) {
            nombres.push_back(std::string(recortar_derecha(texto_campo(t, r, "nombre"))));
            return true;
        });
        std::sort(nombres.begin(), nombres.end());
    };
    llenar();
    if (nombres.empty()) {
        std::string resumen = resumen_inicial(s);
        // Nothing is written here; the name is offered only so that the window has something to
        // show.
        if (resumen.empty()) return {nombre_usuario_inicial};
        t.agregar({{t.indice_obligatorio("nombre"), nombre_usuario_inicial},
                   {t.indice_obligatorio("clave"), resumen}});
        // Read again from the table, so the list shows what was really stored.
        llenar();
    }
    return nombres;
}

bool entrada_automatica(Sesion& s) {
    std::string marcador = s.en_trabajo(archivo_entrada_automatica);
    // The permissions are checked before the table is touched, and either failure leaves the
    // session as it was.
    if (!propio_y_protegido(marcador) || !propio_y_protegido(s.g.c_carpeta)) return false;
    if (!abrir(s, "usuario", "", s.g.alias_usuario)) return false;
    auto& t = s.areas.tabla(s.g.alias_usuario);
    bool entro = false;
    t.recorrer([&](const tablas::Registro& r) {
        tomar_usuario(s, t, r);
        entro = true;
        return false;
    });
    // An empty table whose installation does have an initial password gives false here, so that
    // password must be typed.
    if (!entro && resumen_inicial(s).empty()) {
        // Nadie ha puesto aún la clave inicial: la entrada automática no la necesita.
        s.g.c_usuario = nombre_usuario_inicial;
        s.g.c_negadas.clear();
        s.g.c_limitado = false;
        s.g.swsalida = false;
        entro = true;
    }
    return entro;
}

Ingreso::Resultado Ingreso::confirmar(const std::string& nombre_elegido,
                                      const std::string& tecleada) {
    // Normalized once here; comparar_clave normalizes again, which changes nothing. A blank
    // password returns below without using up an attempt.
    std::string clave = normalizar_clave(tecleada);
    if (clave.empty()) {
        s_.interfaz.aviso(s_.g.c_aviso1, "LA CLAVE NO PUEDE ESTAR EN BLANCO");
        return Resultado::clave_vacia;
    }
    if (!abrir(s_, "usuario", "", s_.g.alias_usuario)) {
        s_.interfaz.aviso("Aviso", "Reinstale el Sistema por favor...");
        s_.g.swsalida = true;
        return Resultado::sin_tabla;
    }
    // Both names are fitted to 30 so that trailing blanks don't matter. Only the chosen name is
    // put in uppercase, so this relies on names being stored that way.
    std::string nombre = ajustar(mayusculas(recortar(nombre_elegido)), 30);
    auto& t = s_.areas.tabla(s_.g.alias_usuario);
    bool hallado = false;
    std::optional<uint32_t> en_claro;
    t.recorrer([&](const tablas::Registro& r) {
        if (ajustar(texto_campo(t, r, "nombre"), 30) != nombre) return true;
        auto c = comparar_clave(clave, texto_campo(t, r, "clave"));
        // A wrong password continues the scan instead of ending it, so if a name is repeated each
        // of its records gets a chance.
        if (c == Coincidencia::ninguna) return true;
        if (c == Coincidencia::en_claro) en_claro = r.numero();
        tomar_usuario(s_, t, r);
        hallado = true;
        return false;
    });
    // Left until the scan is over because it may close and replace the table being read. From here
    // on t may no longer be valid.
    if (en_claro) guardar_resumen(s_, *en_claro, clave);
    if (hallado) return Resultado::aceptado;
    // Unknown names and wrong passwords count alike and give the same message. On the third
    // failure the notice says 3 de 3 and the result is sin_intentos. The count lives as long as
    // this object.
    ++xcuenta_;
    s_.interfaz.aviso(s_.g.c_aviso1,
                      "CLAVE INVALIDA, Intento " + std::to_string(xcuenta_) + " de 3");
    if (xcuenta_ >= intentos_de_clave) {
        s_.g.swsalida = true;
        return Resultado::sin_intentos;
    }
    return Resultado::clave_invalida;
}

Ingreso::Resultado Ingreso::crear_usuario_inicial(const std::string& tecleada,
                                                  const std::string& repetida) {
    // Not passed through normalizar_clave, which would cut it to 10 characters and hide the excess
    // that is checked below.
    const std::string clave = mayusculas(recortar(tecleada));
    if (clave.empty()) {
        s_.interfaz.aviso(s_.g.c_aviso1, "LA CLAVE NO PUEDE ESTAR EN BLANCO");
        return Resultado::clave_vacia;
    }
    if (contar_caracteres(clave) > 10) {
        s_.interfaz.aviso(s_.g.c_aviso1, "LA CLAVE NO PUEDE PASAR DE 10 CARACTERES");
        return Resultado::clave_larga;
    }
    if (clave != mayusculas(recortar(repetida))) {
        s_.interfaz.aviso(s_.g.c_aviso1, "LAS DOS CLAVES NO SON IGUALES, escríbala otra vez");
        return Resultado::claves_distintas;
    }
    if (!abrir(s_, "usuario", "", s_.g.alias_usuario)) {
        s_.interfaz.aviso("Aviso", "Reinstale el Sistema por favor...");
        s_.g.swsalida = true;
        return Resultado::sin_tabla;
    }
    auto& t = s_.areas.tabla(s_.g.alias_usuario);
    // Otro puesto pudo crearlo mientras tanto: entonces vale su clave, no esta.
    if (!tabla_vacia(t)) return confirmar(nombre_usuario_inicial, clave);
    uint32_t n = t.agregar({{t.indice_obligatorio("nombre"), nombre_usuario_inicial},
                            {t.indice_obligatorio("clave"), resumir_clave(clave)}});
    // The new record is read back so that the session is filled by the same route as in a normal
    // entry.
    tomar_usuario(s_, t, t.leer(n));
    return Resultado::aceptado;
}

void cerrar_ingreso(Sesion& s) {
    // Table references obtained earlier must not be used after this.
    s.areas.cerrar_todas();
    s.g.la_etapa = s.g.swsalida ? 5 : 4;
}

}  // namespace veldra::nucleo
