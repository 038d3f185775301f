/*
 * Builds the Spanish error messages of the readers and throws them as `Error`. Each rejection
 * composes its sentence around the file name and hands it to one local helper that throws, so
 * control does not come back to the caller. The remaining functions only format text (names, cell
 * references, figures, sizes) that callers can splice into those sentences.
 */
#include "lector_error.h"

#include <filesystem>

#include "tablas/error.h"

namespace veldra::hoja::lectura {

namespace {

// Must not return: the `[[noreturn]]` rejections declared in the header end in this call.
[[noreturn]] void lanzar(const std::string& archivo, std::string mensaje) {
    throw Error(CodigoError::lectura, std::move(mensaje), "leer_hoja", archivo);
}

}  // namespace

// A path ending in a separator, such as "pedidos/", has an empty filename, so the whole path is
// shown instead of «».
std::string nombre_visible(const std::string& ruta) {
    std::string nombre = std::filesystem::path(ruta).filename().string();
    return nombre.empty() ? ruta : nombre;
}

void rechazar_danado(const std::string& archivo, std::string_view detalle) {
    // The closing period is added here, so `detalle` comes without one.
    lanzar(archivo, "El archivo «" + archivo + "» está dañado: " + std::string(detalle) + ".");
}

void rechazar_inseguro(const std::string& archivo, std::string_view detalle) {
    lanzar(archivo,
           "El archivo «" + archivo + "» se rechaza por seguridad: " + std::string(detalle) + ".");
}

void rechazar_cifrado(const std::string& archivo) {
    lanzar(archivo, "El archivo «" + archivo +
                        "» está protegido con contraseña: guárdelo sin contraseña y vuelva a "
                        "intentarlo.");
}

void rechazar_no_es_hoja(const std::string& archivo) {
    lanzar(archivo, "El archivo «" + archivo + "» no es una hoja de cálculo (xlsx, xls u ods).");
}

void rechazar_no_es_archivo(const std::string& archivo, std::string_view que) {
    lanzar(archivo,
           "No se puede leer «" + archivo + "»: es " + std::string(que) + ", no un archivo.");
}

void rechazar_formato(const std::string& archivo, std::string_view que) {
    lanzar(archivo, "El archivo «" + archivo + "» es " + std::string(que) +
                        ", que no se puede leer: guárdelo como xlsx.");
}

void rechazar_hoja_activa(const std::string& archivo, std::string_view hoja,
                          std::string_view que_es) {
    lanzar(archivo, "La hoja activa «" + std::string(hoja) + "» del archivo «" + archivo + "» es " +
                        std::string(que_es) + " y no tiene celdas que leer.");
}

std::string referencia(std::uint32_t fila, std::uint32_t columna) {
    std::string letras;
    // Bijective base 26, last letter first: there is no zero digit, hence the `c - 1`. Column 28
    // gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A": "AB". Column 0 yields no letters.
    for (std::uint32_t c = columna; c > 0; c = (c - 1) / 26)
        letras.insert(letras.begin(), char('A' + (c - 1) % 26));
    return letras + std::to_string(fila);
}

std::string cifra(std::uint64_t n) {
    std::string s = std::to_string(n);
    if (s.size() <= 4) return s;  // 1000, no 1.000
    // Walks from right to left so that insertions don't shift the positions still pending: 1234567
    // gets a point at 4, then at 1. The next subtraction wraps around to a huge value, which `i <
    // s.size()` stops.
    for (size_t i = s.size() - 3; i > 0 && i < s.size(); i -= 3)
        s.insert(i, 1, '.');
    return s;
}

std::string tamano(std::uint64_t b) {
    constexpr std::uint64_t k = 1024;
    // A unit is used only when it divides exactly, so nothing is rounded: 1536 MiB stays "1536
    // MiB", and 1025 is "1025 bytes".
    if (b >= k * k * k && b % (k * k * k) == 0) return cifra(b / (k * k * k)) + " GiB";
    if (b >= k * k && b % (k * k) == 0) return cifra(b / (k * k)) + " MiB";
    if (b >= k && b % k == 0) return cifra(b / k) + " KiB";
    return cifra(b) + " bytes";
}

}  // namespace veldra::hoja::lectura
