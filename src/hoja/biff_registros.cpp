/*
 * Cuts a BIFF stream into records and reads values that run on from a record into its CONTINUE
 * records. CursorBiff hands out views of the stream, not copies; the data of a record and of its
 * continuations, gathered in one vector, is what LectorContinuado reads as a single run of bytes.
 * The stream's bytes and the file name, which is held by reference, must outlive both objects.
 */
#include "biff_registros.h"

#include "lector_error.h"
#include "lector_texto.h"

namespace veldra::hoja::lectura {

CursorBiff::CursorBiff(std::string_view flujo, std::size_t posicion, const std::string& archivo)
    : flujo_(flujo), pos_(posicion), archivo_(archivo) {}

bool CursorBiff::siguiente(Registro& r) {
    if (pos_ >= flujo_.size()) return false;
    // Cabecera: tipo (2 bytes) y largo (2).
    if (flujo_.size() - pos_ < 4) rechazar_danado(archivo_, "un registro del libro está cortado");
    r.tipo = le16(flujo_, pos_);
    std::size_t largo = le16(flujo_, pos_ + 2);
    if (flujo_.size() - pos_ - 4 < largo)
        rechazar_danado(archivo_, "un registro del libro está cortado");
    r.datos = flujo_.substr(pos_ + 4, largo);
    pos_ += 4 + largo;
    return true;
}

void CursorBiff::continuaciones(std::vector<std::string_view>& tramos) {
    // Peeks at the type without advancing, so the first record of another type is left for
    // siguiente. The subtraction is unsigned and needs pos_ within the stream, which a successful
    // siguiente guarantees.
    while (flujo_.size() - pos_ >= 4 && le16(flujo_, pos_) == biff::continuacion) {
        Registro r;
        siguiente(r);
        tramos.push_back(r.datos);
    }
}

LectorContinuado::LectorContinuado(std::vector<std::string_view> tramos, const std::string& archivo,
                                   std::uint32_t tope)
    : tramos_(std::move(tramos)), archivo_(archivo), tope_(tope) {}

std::size_t LectorContinuado::disponibles() {
    // Empty fragments are skipped too, so a result of 0 means that no fragment has bytes left.
    while (tramo_ < tramos_.size() && pos_ == tramos_[tramo_].size()) {
        ++tramo_;
        pos_ = 0;
    }
    return tramo_ < tramos_.size() ? tramos_[tramo_].size() - pos_ : 0;
}

bool LectorContinuado::al_final() {
    return disponibles() == 0;
}

std::uint8_t LectorContinuado::u8() {
    if (disponibles() == 0) rechazar_danado(archivo_, "un texto del libro está cortado");
    return std::uint8_t(tramos_[tramo_][pos_++]);
}

std::uint16_t LectorContinuado::u16() {
    // A number may straddle two fragments, since each byte goes through u8. The low byte has its
    // own statement because the operands of | have no fixed evaluation order.
    std::uint16_t a = u8();
    return std::uint16_t(a | u8() << 8);
}

std::uint32_t LectorContinuado::u32() {
    std::uint32_t a = u16();
    return a | std::uint32_t(u16()) << 16;
}

void LectorContinuado::saltar(std::uint64_t n) {
    while (n > 0) {
        std::size_t d = disponibles();
        if (d == 0) rechazar_danado(archivo_, "un texto del libro está cortado");
        std::size_t k = std::size_t(n < d ? n : d);
        pos_ += k;
        n -= k;
    }
}

void LectorContinuado::texto(std::string& destino, bool extendido, int bytes_largo) {
    std::uint32_t cch = bytes_largo == 1 ? u8() : u16();
    std::uint8_t opciones = u8();
    bool alto = opciones & 0x01;
    std::uint16_t tramos_formato = extendido && (opciones & 0x08) ? u16() : 0;
    std::uint32_t extra = extendido && (opciones & 0x04) ? u32() : 0;
    if (cch > tope_)
        rechazar_inseguro(archivo_, "un texto tiene más de " + cifra(tope_) + " caracteres");
    destino.clear();
    while (cch > 0) {
        // The change of fragment is done here and not through disponibles, which would leave the
        // options byte to be read as a character.
        if (tramo_ >= tramos_.size() || pos_ == tramos_[tramo_].size()) {
            // Los caracteres siguen en el CONTINUE, que empieza por sus opciones.
            ++tramo_;
            pos_ = 0;
            if (tramo_ >= tramos_.size() || tramos_[tramo_].empty())
                rechazar_danado(archivo_, "un texto del libro está cortado");
            alto = std::uint8_t(tramos_[tramo_][pos_++]) & 0x01;
        }
        std::size_t d = tramos_[tramo_].size() - pos_;
        std::size_t ancho = alto ? 2 : 1;
        // Whole characters only: with 10 pending, 7 bytes left and 2 bytes each, n is 3. The odd
        // byte then gives n = 0 in the next round, so a character split between records is
        // rejected.
        std::size_t n = std::min<std::size_t>(cch, d / ancho);
        if (n == 0) rechazar_danado(archivo_, "un texto del libro está cortado");
        auto p = reinterpret_cast<const unsigned char*>(tramos_[tramo_].data() + pos_);
        if (alto)
            utf16le_a_utf8(p, n, destino);
        else
            latin1_a_utf8(p, n, destino);
        pos_ += n * ancho;
        cch -= std::uint32_t(n);
    }
    saltar(std::uint64_t(tramos_formato) * 4);  // cada tramo: posición y fuente, 2 + 2 bytes
    saltar(extra);
}

}  // namespace veldra::hoja::lectura
