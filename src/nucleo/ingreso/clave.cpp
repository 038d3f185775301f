/*
 * Turns a password into salted PBKDF2 text and checks a typed one against what is stored.
 * comparar_clave chooses the route by the stored prefix: verificar_clave for a digest, a direct
 * comparison for plain text. The salt and the iteration count travel inside the stored text, so
 * checking reads them from there and not from the constants below. resumir_clave hashes exactly
 * what it is given, while verificar_clave normalizes the typed text first, so callers must
 * normalize before storing.
 */
#include "nucleo/ingreso/clave.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "nucleo/comun/texto.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// Applies to new digests only, because old ones carry their own count. It must stay within the
// limit of 10000000 that verificar_clave accepts.
constexpr int iteraciones = 100000;
constexpr size_t largo_sal = 16;
// Bytes, not characters. The whole stored text measures 14 + 6 + 1 + 32 + 1 + 64 = 118 characters,
// which the clave field has to hold.
constexpr size_t largo_resumen = 32;
constexpr std::string_view prefijo_resumen = "pbkdf2-sha256$";

std::string hexadecimal(const unsigned char* b, size_t n) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[b[i] >> 4];
        s += d[b[i] & 15];
    }
    return s;
}

bool de_hexadecimal(std::string_view s, std::vector<unsigned char>& b) {
    if (s.size() % 2) return false;
    b.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto r = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // The pointer check rejects pairs that are only half valid: in "4g" the conversion
        // succeeds with 4 but stops before the g.
        if (r.ec != std::errc() || r.ptr != s.data() + i + 2) return false;
        b.push_back((unsigned char)v);
    }
    return true;
}

std::vector<unsigned char> derivar(std::string_view clave, const unsigned char* sal, size_t n,
                                   int iter) {
    std::vector<unsigned char> r(largo_resumen);
    if (PKCS5_PBKDF2_HMAC(clave.data(), int(clave.size()), sal, int(n), iter, EVP_sha256(),
                          int(r.size()), r.data()) != 1)
        throw Error(CodigoError::argumento_invalido, "No se pudo calcular el resumen de la clave.");
    return r;
}

}  // namespace

std::string normalizar_clave(std::string_view tecleada) {
    std::string c = mayusculas(recortar(tecleada));
    return cortar_caracteres(c, 10);
}

std::string resumir_clave(std::string_view clave) {
    unsigned char sal[largo_sal];
    // A new salt each time means the same password gives different text on each call, so two
    // digests can't be compared for equality; use verificar_clave.
    if (RAND_bytes(sal, sizeof sal) != 1)
        throw Error(CodigoError::argumento_invalido, "No se pudo generar la sal de la clave.");
    auto r = derivar(clave, sal, sizeof sal, iteraciones);
    return std::string(prefijo_resumen) + std::to_string(iteraciones) + "$" +
           hexadecimal(sal, sizeof sal) + "$" + hexadecimal(r.data(), r.size());
}

bool es_resumen_clave(std::string_view guardado) {
    return recortar(guardado).substr(0, prefijo_resumen.size()) == prefijo_resumen;
}

Coincidencia comparar_clave(std::string_view tecleada, std::string_view guardado) {
    if (es_resumen_clave(guardado))
        return verificar_clave(tecleada, guardado) ? Coincidencia::con_resumen
                                                   : Coincidencia::ninguna;
    // En claro, como la comparaba el programa de antes: los 10 caracteres en mayúsculas.
    const std::string t = normalizar_clave(tecleada), g = normalizar_clave(guardado);
    // CRYPTO_memcmp takes a single length, so the sizes must match before it runs.
    if (t.empty() || g.empty() || t.size() != g.size()) return Coincidencia::ninguna;
    return CRYPTO_memcmp(t.data(), g.data(), t.size()) == 0 ? Coincidencia::en_claro
                                                            : Coincidencia::ninguna;
}

bool verificar_clave(std::string_view tecleada, std::string_view guardado) {
    std::string g(recortar(guardado));
    const std::string prefijo(prefijo_resumen);
    if (g.rfind(prefijo, 0) != 0) return false;
    // For a 100000-round digest a is 14, b is 20 and c is 53. If the first '$' is missing, c takes
    // npos from b, so one test covers both.
    size_t a = prefijo.size(), b = g.find('$', a),
           c = b == std::string::npos ? b : g.find('$', b + 1);
    if (c == std::string::npos) return false;
    int iter = 0;
    auto r = std::from_chars(g.data() + a, g.data() + b, iter);
    // The upper limit keeps a damaged record from holding up the entry with an enormous count.
    if (r.ec != std::errc() || iter < 1 || iter > 10000000) return false;
    std::vector<unsigned char> sal, esperado;
    // The salt may have another length, but the digest must have exactly 32 bytes because the
    // comparison below reads that many.
    if (!de_hexadecimal(std::string_view(g).substr(b + 1, c - b - 1), sal) ||
        !de_hexadecimal(std::string_view(g).substr(c + 1), esperado) ||
        esperado.size() != largo_resumen)
        return false;
    auto calculado = derivar(normalizar_clave(tecleada), sal.data(), sal.size(), iter);
    return CRYPTO_memcmp(calculado.data(), esperado.data(), largo_resumen) == 0;
}

}  // namespace veldra::nucleo
