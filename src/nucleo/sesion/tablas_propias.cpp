#include "nucleo/sesion/tablas_propias.h"

#include <filesystem>
#include <fstream>

#include "nucleo/sesion/sesion.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

using tablas::DefinicionCampo;
using tablas::Valor;

namespace {

// El diccionario en castellano de las copias de origen: cada frase entre su palabra entre
// ángulos y la misma palabra tras una barra.
constexpr const char* diccionario_origen = "xidioma.txt";
constexpr const char* frases_origen = "<Bienvenida>¡Bienvenido!</Bienvenida>\n";

void escribir_diccionario(const std::string& ruta) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << frases_origen;
    f.close();
    if (!f) throw Error(CodigoError::escritura, "No se puede escribir " + ruta + ".");
}

}  // namespace

const std::vector<TablaPropia>& tablas_propias() {
    // Las rutas (archifis, mensa, cimagen) tienen 150 caracteres: en Linux las carpetas
    // son más largas que una unidad y una carpeta de Windows.
    static const std::vector<TablaPropia> t = {
        {"xsistema",
         {{"archifis", 'C', 150}, {"mensa", 'C', 150},   {"cimagen", 'C', 150},
          {"img_compa", 'C', 40}, {"filtro", 'C', 150},  {"campo1", 'N', 1},
          {"campo2", 'N', 1},     {"campo3", 'N', 1},    {"campo4", 'N', 1},
          {"campo5", 'N', 1},     {"campo6", 'N', 1},    {"estaciones", 'N', 3},
          {"tipo", 'N', 1},       {"colaimpre", 'N', 1}, {"sombra", 'N', 3},
          {"iva1", 'N', 6, 2},    {"iva2", 'N', 6, 2},   {"iva3", 'N', 6, 2},
          {"iva4", 'N', 6, 2},    {"tiempo", 'N', 4},    {"otro", 'C', 20},
          {"tf_lm", 'N', 3},      {"tf_lc", 'N', 3},     {"horaz", 'N', 2},
          {"minimiza", 'L'},      {"autosale", 'L'},     {"ffecha", 'C', 10},
          {"dpuntos", 'L'}},
         {{"img_compa", "jpg,png"},
          {"campo1", 1},
          {"campo2", 2},
          {"campo3", 3},
          {"campo4", 4},
          {"campo5", 5},
          {"campo6", 6},
          {"estaciones", 1},
          {"tipo", 1},
          {"colaimpre", 1},
          {"sombra", 255}}},
        {"xcontrol", {{"nombre", 'C', 60}, {"rif", 'C', 20}}, {{"nombre", ""}}},
        {"ximpresora",
         {{"tipo", 'N', 2},
          {"modelo", 'C', 20},
          {"puerto", 'C', 20},
          {"pie1", 'C', 40},
          {"pie2", 'C', 40},
          {"pie3", 'C', 40},
          {"ip", 'C', 40},
          {"puerta", 'N', 5},
          {"bits32", 'L'}},
         {{"tipo", 0}}},
        // clave guarda el resumen de la contraseña (nunca la contraseña): ver clave.h.
        {"usuario",
         {{"nombre", 'C', 30}, {"clave", 'C', 120}, {"negadas", 'C', 200}, {"limitado", 'L'}},
         {}},
        // El diccionario va junto a la tabla con su misma raíz: el abridor copia de origen
        // todos los archivos de esa raíz, así una instalación nueva lo recibe con ella.
        {"xidioma", {{"idioma", 'C', 150}}, {{"idioma", diccionario_origen}}},
        {"negadas",
         {{"usuario", 'C', 30},
          {"ventana", 'C', 30},
          {"sinacceso", 'L'},
          {"nocrear", 'L'},
          {"noeditar", 'L'},
          {"noborrar", 'L'},
          {"noreportes", 'L'}},
         {}},
        // Los pedidos que escribió el programa, para no repetir una hoja sin preguntar.
        {"historial",
         {{"fecha", 'D'},
          {"hora", 'C', 8},
          {"usuario", 'C', 30},
          {"empresa", 'C', 60},
          {"cliente", 'C', 20},
          {"numped", 'C', 20},
          {"hoja", 'C', 200},
          {"sha256", 'C', 64},
          {"renglones", 'N', 8},
          {"total", 'N', 16, 2}},
         {}},
        {"calculadora", {{"calculo", 'C', 200}}, {}, false},
        {"fiscal", {{"linea", 'C', 200}}, {}, false},
    };
    return t;
}

const TablaPropia& tabla_propia(const std::string& nombre) {
    for (const auto& t : tablas_propias())
        if (t.nombre == nombre) return t;
    throw Error(CodigoError::archivo_inexistente, "La tabla " + nombre + " no es del programa.");
}

void crear_tabla_propia(const TablaPropia& t, const std::string& ruta, bool con_registro) {
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    auto tabla = tablas::Tabla::crear(ruta, t.campos, {}, op);
    if (con_registro && !t.registro.empty()) {
        tablas::Asignaciones a;
        for (const auto& [campo, v] : t.registro)
            a.emplace_back(tabla->indice_obligatorio(campo), v);
        tabla->agregar(a);
    }
}

void crear_origen(const std::string& carpeta) {
    std::filesystem::create_directories(carpeta);
    for (const auto& t : tablas_propias()) {
        if (!t.en_origen) continue;
        std::string ruta = unir_ruta(carpeta, t.nombre + ".dbf");
        std::filesystem::remove(ruta);
        crear_tabla_propia(t, ruta, true);
    }
    escribir_diccionario(unir_ruta(carpeta, diccionario_origen));
}

}  // namespace veldra::nucleo
