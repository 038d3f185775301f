#include "nucleo/controles/accion_opcion.h"

#include <charconv>
#include <exception>

#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

namespace {

const std::string_view separador = ">>";

// Las palabras del paso, separadas por uno o más blancos.
std::vector<std::string_view> palabras(std::string_view paso) {
    std::vector<std::string_view> r;
    size_t i = 0;
    while (i < paso.size()) {
        while (i < paso.size() && (paso[i] == ' ' || paso[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < paso.size() && paso[j] != ' ' && paso[j] != '\t')
            ++j;
        if (j > i) r.push_back(paso.substr(i, j - i));
        i = j;
    }
    return r;
}

// El número de registro: solo cifras, sin signo ni decimales; 0 si no lo es.
uint32_t numero_registro(std::string_view s) {
    uint32_t n = 0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || fin != s.data() + s.size()) return 0;
    return n;
}

// Lleva a cabo un paso; devuelve "" si se hizo, o por qué no.
std::string ejecutar_paso(Sesion& s, std::string_view paso) {
    auto p = palabras(paso);
    if (p.size() != 4 || mayusculas(p[0]) != "BORRAR" || mayusculas(p[2]) != "REGISTRO")
        return "Paso desconocido: \"" + std::string(paso) + "\".";
    const std::string alias(p[1]);
    if (!s.areas.abierta(alias)) return "El alias " + alias + " no está abierto.";
    tablas::Tabla& t = s.areas.tabla(alias);
    uint32_t n = numero_registro(p[3]);
    if (n < 1 || n > t.total_registros())
        return "El registro " + std::string(p[3]) + " no existe en " + alias + ".";
    t.borrar(n);
    return {};
}

}  // namespace

std::string paso_borrar(const std::string& alias, long registro) {
    return "BORRAR " + alias + " REGISTRO " + std::to_string(registro);
}

std::vector<std::string> partir_accion(std::string_view accion) {
    std::vector<std::string> pasos;
    if (accion.empty()) return pasos;
    size_t i = 0;
    while (true) {
        size_t fin = accion.find(separador, i);
        std::string_view trozo =
            accion.substr(i, fin == std::string_view::npos ? std::string_view::npos : fin - i);
        pasos.emplace_back(recortar(trozo));
        if (fin == std::string_view::npos) break;
        i = fin + separador.size();
    }
    return pasos;
}

ResultadoAccion ejecutar_accion(Sesion& s, std::string_view accion) {
    ResultadoAccion r;
    for (const std::string& paso : partir_accion(accion)) {
        // Un fallo del motor (tabla de solo lectura, registro bloqueado) es un paso fallido
        // más: se informa con el mismo aviso y se para ahí.
        try {
            r.error = ejecutar_paso(s, paso);
        } catch (const std::exception& e) {
            r.error = e.what();
        }
        if (!r.error.empty()) return r;
        ++r.hechos;
    }
    r.completa = true;
    return r;
}

}  // namespace veldra::nucleo
