#include "nucleo/pedido/lectura_hoja.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "hoja/lector_error.h"
#include "hoja/lector_hoja.h"
#include "nucleo/pedido/lectura_hoja_columnas.h"
#include "tablas/archivo_disco.h"
#include "tablas/bloqueos.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {

// Filas por cada alta en bloque: un bloqueo y una escritura por cada mil.
constexpr size_t filas_por_bloque = 1000;

bool acaba_en(std::string_view s, std::string_view fin) {
    return s.size() >= fin.size() &&
           tablas::iguales_sin_mayusculas(s.substr(s.size() - fin.size()), fin);
}

// Cuántos nombres se prueban, desde el de los segundos, antes de rendirse: más lecturas en
// el mismo segundo de las que caben en una carpeta de trabajo.
constexpr long nombres_a_probar = 1000;

// Un archivo que ya lleva el nombre, si es la tabla que dejó un proceso que ya no la usa: la
// deja vacía y bloqueada, lista para crear encima. nullptr si la usa otro, si está recién
// creada por otro que todavía no la bloqueó (vacía) o si no se puede abrir para escribir.
std::unique_ptr<tablas::Archivo> tomar_abandonada(const std::string& ruta) {
    std::unique_ptr<tablas::Archivo> a;
    try {
        a = std::make_unique<tablas::ArchivoDisco>(ruta,
                                                   tablas::ArchivoDisco::Modo::lectura_escritura);
    } catch (const Error&) {
        return nullptr;
    }
    // Quien crea una tabla de trabajo la bloquea antes de escribir en ella su primer byte:
    // con algo dentro y sin bloquear, nadie la tiene abierta.
    if (a->tamano() == 0) return nullptr;
    if (!a->bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0))) return nullptr;
    a->truncar(0);
    return a;
}

// Crea la tabla de trabajo con el primer nombre libre desde "tabla" + segundos y la deja
// abierta (y con ella el bloqueo exclusivo de apertura): mientras viva nadie la reemplaza.
// Un nombre es libre si no existe o si es de un proceso que ya no la usa; un nombre que
// existe con otras mayúsculas no es nuestro y se salta. `ruta` queda con el nombre elegido.
std::unique_ptr<tablas::Tabla> crear_tabla_trabajo(
    Sesion& s, long segundos, const std::vector<tablas::DefinicionCampo>& campos,
    std::string& ruta) {
    tablas::OpcionesApertura op;
    // Es nuestra mientras se llena y después: nadie más la usa. Un carácter que la página
    // de códigos no tiene no merece perder la hoja entera.
    op.exclusivo = true;
    op.sincronizar = false;
    op.reemplazar_no_representables = true;
    for (long n = segundos; n < segundos + nombres_a_probar; ++n) {
        ruta = s.en_trabajo("tabla" + std::to_string(n));
        const std::string dbf = ruta + ".dbf";
        if (auto hallada = tablas::resolver_ruta(dbf); hallada && *hallada != dbf) continue;
        std::unique_ptr<tablas::Archivo> a;
        try {
            a = std::make_unique<tablas::ArchivoDisco>(dbf, tablas::ArchivoDisco::Modo::crear);
        } catch (const Error&) {
            // Sin el archivo, el fallo es de la carpeta (no existe, no se puede escribir).
            if (std::filesystem::symlink_status(dbf).type() ==
                std::filesystem::file_type::not_found)
                throw;
        }
        if (a) {
            if (!a->bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0)))
                continue;
        } else if (!(a = tomar_abandonada(dbf))) {
            continue;
        }
        try {
            return tablas::Tabla::crear(std::move(a), nullptr, campos, {}, op);
        } catch (...) {
            // Con el bloqueo aún tomado: nadie más puede estar usando este archivo.
            ::unlink(dbf.c_str());
            throw;
        }
    }
    ruta.clear();
    throw Error(CodigoError::archivo_en_uso,
                "No queda un nombre libre para la tabla de trabajo: las tablas de la " +
                    std::to_string(segundos) + " a la " +
                    std::to_string(segundos + nombres_a_probar - 1) + " están en uso.");
}

// Lo que medirá la tabla de trabajo: cabecera (32 bytes, 32 por campo y el terminador) y un
// registro por fila desde la 2 (la marca de borrado y los campos).
std::uint64_t tamano_tabla(const std::vector<tablas::DefinicionCampo>& campos, std::uint32_t filas,
                           std::uint64_t& largo) {
    largo = 1;
    for (const auto& c : campos)
        largo += std::uint64_t(c.ancho);
    return 32 + 32 * campos.size() + 1 + (filas > 1 ? filas - 1 : 0) * largo;
}

// Copia las filas 2 a la última de la hoja a la tabla, por bloques.
void copiar_filas(Interfaz& avance, const hoja::Hoja& h, const std::vector<ColumnaHoja>& columnas,
                  tablas::Tabla& t, const std::string& archivo) {
    const std::uint32_t ultima = h.filas();
    std::vector<hoja::Celda> celdas;
    std::vector<tablas::Asignaciones> bloque;
    bloque.reserve(filas_por_bloque);
    long hecho = 0;
    for (std::uint32_t r = 2; r <= ultima; ++r) {
        h.leer_fila(r, celdas);
        tablas::Asignaciones& fila = bloque.emplace_back();
        fila.reserve(columnas.size() + 1);
        fila.emplace_back(0, double(r));
        for (size_t i = 0; i < columnas.size(); ++i) {
            const hoja::Celda& c = celdas[columnas[i].columna - 1];
            // Lo que no se asigna queda en blanco: una celda vacía no necesita más.
            if (c.tipo != hoja::TipoCelda::vacia)
                fila.emplace_back(int(i + 1), valor_de_celda(c, columnas[i], r, archivo));
        }
        if (bloque.size() == filas_por_bloque) {
            t.agregar_varios(bloque);
            bloque.clear();
        }
        long ahora = long(std::uint64_t(r) * 100 / ultima);
        if (ahora != hecho) avance.progreso(std::string(progreso_lectura), hecho = ahora, 100);
    }
    if (!bloque.empty()) t.agregar_varios(bloque);
}

}  // namespace

bool extension_de_hoja(std::string_view nombre) {
    return acaba_en(nombre, "XLS") || acaba_en(nombre, "XLSX") || acaba_en(nombre, "ODS");
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo) {
    return cargaexcel(s, archivo, long(s.ahora().milisegundos / 1000));
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos) {
    return cargaexcel(s, archivo, segundos, s.interfaz);
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos, Interfaz& avance) {
    CargaHoja c;
    if (!extension_de_hoja(archivo)) {
        c.causa = "«" + archivo + "» no tiene la extensión XLS, XLSX u ODS.";
        return c;
    }
    avance.progreso(std::string(progreso_lectura), 0, 100);
    try {
        const hoja::Hoja h = hoja::leer_hoja_activa(archivo);
        const std::vector<ColumnaHoja> columnas = columnas_de_hoja(h, archivo);
        if (columnas.empty()) {
            c.causa = "«" + std::filesystem::path(archivo).filename().string() +
                      "» no tiene columnas que leer: ninguna tiene su nombre en la fila 1 y un "
                      "texto, un número o una fecha en la fila 2.";
            return c;
        }
        std::vector<tablas::DefinicionCampo> campos{{"registro", 'N', ancho_registro, 0}};
        for (const auto& col : columnas)
            campos.push_back(col.campo);
        // La tabla crece con las filas del rango por el ancho de las columnas que se leen, no
        // con lo que trae el archivo: se rechaza antes de crearla.
        std::uint64_t largo = 0;
        const std::uint64_t bytes = tamano_tabla(campos, h.filas(), largo);
        const std::uint64_t tope = hoja::LimitesLectura{}.total_descomprimido;
        if (bytes > tope)
            throw Error(CodigoError::argumento_invalido,
                        "«" + std::filesystem::path(archivo).filename().string() +
                            "» daría una tabla de trabajo de " + hoja::lectura::cifra(bytes) +
                            " bytes (" + hoja::lectura::cifra(h.filas() - 1) + " filas de " +
                            hoja::lectura::cifra(largo) + " bytes) y el tope es de " +
                            hoja::lectura::tamano(tope) +
                            ": deje en la hoja solo las filas y las columnas del pedido.");
        auto t = crear_tabla_trabajo(s, segundos, campos, c.resultado);
        copiar_filas(avance, h, columnas, *t, archivo);
        c.resultado += ".dbf";
        c.tabla = std::move(t);
        return c;
    } catch (const std::exception& e) {
        c.causa = e.what();
    }
    s.interfaz.aviso(s.g.c_aviso1, std::string(aviso_fallo_lectura));
    return c;
}

}  // namespace veldra::nucleo
