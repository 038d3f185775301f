/*
 * Keeps the calculator's results in a table held open in shared mode, under its own alias, for as
 * long as the object lives. Construction remembers the selected alias, creates the table if it is
 * not on disk and opens it; abierto_ and escribible_ then decide what the other methods may do.
 * Adding and emptying throw unless both are set, while reading gives an empty list when nothing is
 * open. Emptying gives up the shared opening, takes the file exclusively, and opens it shared
 * again after success or an Error.
 */
#include "nucleo/herramientas/calculadora_historial.h"

#include <unistd.h>

#include <filesystem>

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

constexpr const char* nombre_tabla = "calculadora";

// Crea la tabla vacía con su nombre sin pisar nada: se hace en un temporal propio del
// proceso y se enlaza con su nombre; si otro proceso la creó antes, queda la suya. Así
// nadie abre nunca una tabla a medio crear.
void crear_vacia(const std::string& carpeta, const std::string& ruta_dbf) {
    std::error_code e;
    fs::create_directories(carpeta, e);
    if (e)
        throw Error(CodigoError::escritura, "No se puede crear la carpeta " + carpeta + ": " +
                                                texto_error_sistema(e) + ".");
    const std::string tmp = unir_ruta(
        carpeta, std::string(nombre_tabla) + "." + std::to_string(::getpid()) + ".creando.dbf");
    // A process that ended halfway may have left a file here if it had the same process number.
    fs::remove(tmp, e);
    crear_tabla_propia(tabla_propia(nombre_tabla), tmp, false);
    // A hard link fails if the name exists, so a table made meanwhile by another process is not
    // overwritten, and file_exists counts as success below.
    fs::create_hard_link(tmp, ruta_dbf, e);
    // Un sistema de archivos sin enlaces (CIFS, FAT) se conforma con renombrar.
    if (e && e != std::errc::file_exists) fs::rename(tmp, ruta_dbf, e);
    // Needs its own error code: reusing e would wipe the result of the link or rename before it is
    // checked.
    std::error_code borrado;
    fs::remove(tmp, borrado);
    if (e && e != std::errc::file_exists)
        throw Error(CodigoError::escritura,
                    "No se puede crear " + ruta_dbf + ": " + texto_error_sistema(e) + ".");
}

}  // namespace

size_t primera_a_la_vista(size_t total) {
    // With 25 entries the first row is 5, with 12 it is 0; comparing first keeps the unsigned
    // subtraction from wrapping.
    return total > entradas_a_la_vista ? total - entradas_a_la_vista : 0;
}

HistorialCalculadora::HistorialCalculadora(Sesion& s) : s_(s), xalias_(s.areas.seleccionado()) {
    const std::string carpeta = s_.en_trabajo(s_.g.zudat);
    ruta_ = unir_ruta(carpeta, nombre_tabla);
    if (!tablas::resolver_ruta(ruta_ + ".dbf")) {
        try {
            crear_vacia(carpeta, ruta_ + ".dbf");
        } catch (const std::exception& x) {
            s_.interfaz.aviso(s_.g.c_aviso1,
                              "No se puede crear el histórico de la calculadora en " + carpeta +
                                  ":\n" + x.what() + "\nLa calculadora funciona sin histórico.");
            // Leaves abierto_ false, so the destructor has nothing to close and no second warning
            // follows.
            return;
        }
    }
    abrir_compartida();
    if (abierto_ && !escribible_)
        s_.interfaz.aviso(s_.g.c_aviso1, "El histórico de la calculadora (" + ruta_ +
                                             ".dbf) es de solo lectura: los cálculos de ahora "
                                             "no se guardan.");
}

HistorialCalculadora::~HistorialCalculadora() {
    if (!abierto_) return;
    s_.areas.cerrar(alias);
    reseleccionar();
}

void HistorialCalculadora::abrir_compartida() {
    abierto_ = abrir(s_, ruta_, {}, alias, Apertura::compartida);
    // The order matters: the alias is looked up only once the opening has succeeded.
    escribible_ = abierto_ && !s_.areas.tabla(alias).solo_lectura();
    reseleccionar();
}

void HistorialCalculadora::reseleccionar() {
    // The earlier table may have been closed since, and at the start there may have been no
    // selection at all.
    if (!xalias_.empty() && s_.areas.abierta(xalias_)) s_.areas.seleccionar(xalias_);
}

namespace {

void exigir_escribible(const HistorialCalculadora& h, const char* rutina) {
    if (!h.abierto())
        throw Error(CodigoError::alias_inexistente,
                    "El histórico de la calculadora no está abierto.", rutina);
    if (!h.escribible())
        throw Error(CodigoError::solo_lectura,
                    "El histórico de la calculadora es de solo lectura: no se puede cambiar.",
                    rutina);
}

}  // namespace

void HistorialCalculadora::agregar(std::string_view calculo) {
    exigir_escribible(*this, "calculadora");
    tablas::Tabla& t = s_.areas.tabla(alias);
    t.agregar({{t.indice_obligatorio("calculo"), cortar_caracteres(calculo, largo_calculo)}});
}

std::vector<std::string> HistorialCalculadora::calculos() {
    std::vector<std::string> r;
    if (!abierto_) return r;
    tablas::Tabla& t = s_.areas.tabla(alias);
    const int campo = t.indice_obligatorio("calculo");
    t.recorrer([&](const tablas::Registro& reg) {
        const tablas::Valor v = reg.valor(campo);
        // A value that is not text still yields an empty entry, so positions match the records
        // visited.
        r.emplace_back(v.es_texto() ? recortar_derecha(v.texto()) : std::string_view{});
        return true;
    });
    return r;
}

void HistorialCalculadora::vaciar() {
    exigir_escribible(*this, "his_calculo");
    // The path is taken while the alias is still open, since closing it ends access to the table.
    const std::string ruta = s_.areas.tabla(alias).nombre();
    s_.areas.cerrar(alias);
    // Stays false if reopening fails, so the destructor does not close an alias that is not open.
    abierto_ = false;
    try {
        tablas::OpcionesApertura op;
        op.exclusivo = true;
        // The exclusive opening is a temporary that ends with this statement, which frees the file
        // before abrir_compartida() asks for it.
        tablas::Tabla::abrir(ruta, op)->vaciar();
    } catch (const Error& e) {
        // Reopens before throwing, so the history remains readable after the failure.
        abrir_compartida();
        if (e.codigo() == CodigoError::archivo_en_uso)
            throw Error(CodigoError::archivo_en_uso,
                        "El histórico de la calculadora está abierto en otra ventana del "
                        "programa; no se eliminó nada.",
                        "his_calculo");
        throw;
    }
    abrir_compartida();
}

}  // namespace veldra::nucleo
