#include "nucleo/sesion/abridor.h"

#include <cctype>
#include <filesystem>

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
// su memo). Cada copia va a un temporal y se renombra: nunca queda una tabla a medias.
void copiar_de_origen(const std::string& origen, const std::string& nombre,
                      const std::string& destino) {
    if (origen.empty())
        throw Error(CodigoError::archivo_inexistente, "No hay copias de origen instaladas.");
    bool alguno = false;
    for (const auto& e : fs::directory_iterator(origen)) {
        std::string n = e.path().filename().string();
        if (!e.is_regular_file() || !tablas::iguales_sin_mayusculas(raiz(n), nombre)) continue;
        fs::path tmp = fs::path(destino) / (n + ".copiando");
        fs::copy_file(e.path(), tmp, fs::copy_options::overwrite_existing);
        fs::rename(tmp, fs::path(destino) / n);
        alguno = true;
    }
    if (!alguno)
        throw Error(CodigoError::archivo_inexistente,
                    "No hay copia de origen de la tabla " + nombre + ".");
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
                if (!s.g.zudat.empty() && !fs::exists(carpeta)) fs::create_directories(carpeta);
            }
            nombre = unir_ruta(carpeta, base);
            if (!existe_tabla(nombre)) copiar_de_origen(origen, base, carpeta);
        }
        std::string ruta = tablas::resolver_ruta(nombre + ".dbf").value_or(nombre);
        tablas::OpcionesApertura op;
        op.exclusivo = modo == Apertura::segun_ajustes && s.g.swexclusivo;
        op.claves = expresion::compilador_claves();  // mantiene su índice .cdx
        s.areas.poner(alias, tablas::Tabla::abrir(ruta, op));
        return poner_orden(s, alias, etiqueta);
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
