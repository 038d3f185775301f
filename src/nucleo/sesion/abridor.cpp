#include "nucleo/sesion/abridor.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <thread>

#include "expresion/claves_indice.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

bool existe_tabla(const std::string& ruta) {
    return tablas::resolver_ruta(ruta + ".dbf").has_value() ||
           tablas::resolver_ruta(ruta).has_value();
}

std::string tramo_final(const std::string& ruta) {
    size_t b = ruta.find_last_of('/');
    return b == std::string::npos ? ruta : ruta.substr(b + 1);
}

std::string raiz(const std::string& nombre) {
    size_t p = nombre.find_last_of('.');
    return p == std::string::npos ? nombre : nombre.substr(0, p);
}

// Copia a `destino` cada archivo de `origen` cuya raíz sea `nombre` (la tabla, su índice y
// su memo). Cada copia va a un temporal propio del proceso y se enlaza con su nombre sin
// reemplazar nada: nunca queda una tabla a medias y, si otro proceso la copió antes, la
// suya es la que queda (una tabla que otro ya tiene abierta no se cambia por otra).
void copiar_de_origen(const std::string& origen, const std::string& nombre,
                      const std::string& destino) {
    if (origen.empty())
        throw Error(CodigoError::archivo_inexistente, "No hay copias de origen instaladas.");
    bool alguno = false;
    std::error_code ec;
    for (fs::directory_iterator it(origen, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (!it->is_regular_file() || !tablas::iguales_sin_mayusculas(raiz(n), nombre)) continue;
        fs::path final = fs::path(destino) / n;
        fs::path tmp = fs::path(destino) / (n + "." + std::to_string(::getpid()) + ".copiando");
        std::error_code e;
        if (!fs::copy_file(it->path(), tmp, fs::copy_options::overwrite_existing, e) || e) {
            fs::remove(tmp, ec);
            throw Error(CodigoError::escritura, "No se puede copiar " + it->path().string() +
                                                    " a " + destino + ": " +
                                                    texto_error_sistema(e) + ".");
        }
        fs::create_hard_link(tmp, final, e);
        // Un sistema de archivos sin enlaces (CIFS, FAT) se conforma con renombrar.
        if (e && e != std::errc::file_exists) fs::rename(tmp, final, e);
        std::error_code borrado;
        fs::remove(tmp, borrado);
        if (e && e != std::errc::file_exists)
            throw Error(CodigoError::escritura, "No se puede copiar " + it->path().string() +
                                                    " a " + destino + ": " +
                                                    texto_error_sistema(e) + ".");
        alguno = true;
    }
    if (ec)
        throw Error(CodigoError::archivo_inexistente, "No se pueden leer las copias de origen de " +
                                                          origen + ": " + texto_error_sistema(ec) +
                                                          ".");
    if (!alguno)
        throw Error(CodigoError::archivo_inexistente,
                    "No hay copia de origen de la tabla " + nombre + ".");
}

std::string texto_espera(std::chrono::milliseconds espera) {
    auto ms = espera.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " segundo" : " segundos");
    return std::to_string(ms) + " milisegundos";
}

// Abre la tabla; si otro proceso la tiene abierta de un modo que choca con el pedido, la
// espera hasta `espera` (los procesos del programa tienen sus tablas propias abiertas muy
// poco tiempo). Agotada la espera, un Error que nombra la tabla.
std::unique_ptr<tablas::Tabla> abrir_esperando(const std::string& ruta,
                                               const tablas::OpcionesApertura& op,
                                               std::chrono::milliseconds espera) {
    auto limite = std::chrono::steady_clock::now() + espera;
    auto pausa = std::chrono::milliseconds(1);
    for (;;) {
        try {
            return tablas::Tabla::abrir(ruta, op);
        } catch (const Error& e) {
            if (e.codigo() != CodigoError::archivo_en_uso) throw;
            if (std::chrono::steady_clock::now() >= limite)
                throw Error(CodigoError::archivo_en_uso,
                            "La tabla " + ruta + " sigue en uso por otro proceso tras esperar " +
                                texto_espera(espera) + "; vuelva a intentarlo cuando termine.");
        }
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, std::chrono::milliseconds(50));
    }
}

// La etiqueta pedida pasa a ser el orden del alias (sin etiqueta, el orden no cambia). Una
// etiqueta que la tabla no tiene se avisa; la tabla queda abierta en el orden que tenía.
bool poner_orden(Sesion& s, const std::string& alias, const std::string& etiqueta) {
    if (etiqueta.empty()) return true;
    try {
        s.areas.ordenar(alias, etiqueta);
        return true;
    } catch (const std::exception& x) {
        s.interfaz.aviso(s.g.c_aviso1, x.what());
        return false;
    }
}

}  // namespace

bool abrir(Sesion& s, const std::string& nombre_pedido, const std::string& etiqueta,
           const std::string& alias_pedido, Apertura modo) {
    std::string alias = alias_pedido.empty() ? nombre_pedido : alias_pedido;
    // Un alias ya abierto solo se selecciona; no se compara con el nombre pedido.
    if (s.areas.abierta(alias)) {
        s.areas.seleccionar(alias);
        return poner_orden(s, alias, etiqueta);
    }
    std::string nombre = s.en_trabajo(nombre_pedido);
    try {
        if (!existe_tabla(nombre)) {
            // Se resuelve por la primera letra del nombre de la tabla: X y Z viven en la
            // carpeta de la aplicación; las demás en la de datos (zudat).
            std::string base = tramo_final(tablas::normalizar_separadores(nombre_pedido));
            char letra = base.empty() ? '\0' : char(std::tolower(uint8_t(base[0])));
            std::string origen = s.recurso("origen");
            std::string carpeta;
            if (letra == 'x' || letra == 'z') {
                carpeta = s.g.c_carpeta;
            } else {
                carpeta = s.en_trabajo(s.g.zudat);
                std::error_code ec;
                if (!s.g.zudat.empty() && !fs::exists(carpeta) && !s.carpeta_solo_lectura)
                    fs::create_directories(carpeta, ec);
            }
            nombre = unir_ruta(carpeta, base);
            if (!existe_tabla(nombre)) copiar_de_origen(origen, base, carpeta);
        }
        std::string ruta = tablas::resolver_ruta(nombre + ".dbf").value_or(nombre);
        tablas::OpcionesApertura op;
        // En una carpeta que no se puede escribir, solo para leer: nadie la cambia.
        op.solo_lectura = s.carpeta_solo_lectura;
        op.exclusivo = modo == Apertura::segun_ajustes && s.g.swexclusivo && !op.solo_lectura;
        op.claves = expresion::compilador_claves();  // mantiene su índice .cdx
        s.areas.poner(alias, abrir_esperando(ruta, op, s.espera_tablas_propias));
        return poner_orden(s, alias, etiqueta);
    } catch (const Error& e) {
        // Ocupada más allá de la espera: un solo mensaje claro, no el aviso y lo que venga
        // después de seguir sin la tabla.
        if (e.codigo() == CodigoError::archivo_en_uso) throw;
        if (!s.areas.abierta(alias))
            s.interfaz.aviso(s.g.c_aviso1, "Error abriendo el archivo: \n" + nombre);
    } catch (const std::exception&) {
        if (!s.areas.abierta(alias))
            s.interfaz.aviso(s.g.c_aviso1, "Error abriendo el archivo: \n" + nombre);
    }
    if (!s.areas.abierta(alias)) {
        s.interfaz.aviso(s.g.c_aviso1,
                         "Verifique sus Datos. Error abriendo el archivo: \n" + nombre);
        return false;
    }
    return true;
}

bool f_selecciona(Sesion& s, const std::string& ruta, const std::string& alias,
                  std::chrono::milliseconds espera) {
    if (s.areas.abierta(alias)) f_cerrar(s, alias);
    tablas::OpcionesApertura op;  // compartida: el otro sistema sigue usando sus tablas
    op.claves = expresion::compilador_claves();  // y sus índices .cdx
    op.espera_bloqueo = espera;
    s.areas.poner(alias, tablas::Tabla::abrir(ruta, op), false);
    return true;
}

bool f_cerrar(Sesion& s, const std::string& lista) {
    size_t i = 0;
    while (i <= lista.size()) {
        size_t j = lista.find(',', i);
        if (j == std::string::npos) j = lista.size();
        std::string alias = lista.substr(i, j - i);
        while (!alias.empty() && alias.front() == ' ')
            alias.erase(0, 1);
        while (!alias.empty() && alias.back() == ' ')
            alias.pop_back();
        if (!alias.empty()) s.areas.cerrar(alias);
        i = j + 1;
    }
    return true;
}

}  // namespace veldra::nucleo
