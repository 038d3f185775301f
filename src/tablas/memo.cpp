/*
 * Stores and fetches variable-length memo data in numbered blocks, for three on-disk layouts that
 * differ in byte order, block header and terminator. The constructor fixes the block size from the
 * header, and reads and writes use it to turn a block number into a byte offset. Writing takes the
 * next free number from the file header, fills whole blocks there and then advances that number.
 * The number is reread from disk on each write rather than cached, so the caller's lock must span
 * the whole write.
 */
#include "memo.h"

#include <vector>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

namespace {

Error memo_danado(const Archivo& a, const std::string& detalle) {
    return Error(CodigoError::memo_invalido,
                 "El archivo memo " + a.nombre() + " no es válido o está dañado: " + detalle + ".");
}

constexpr uint8_t marca_dbt4[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr size_t largo_cabecera_bloque = 8;  // tipo o marca (4) + largo (4)

}  // namespace

ArchivoMemo::ArchivoMemo(std::unique_ptr<Archivo> archivo, TipoMemo tipo)
    : archivo_(std::move(archivo)), tipo_(tipo) {
    uint8_t c[largo_cabecera_memo];
    // The highest field used below ends at byte 21, so a file shorter than the full 512 bytes is
    // still accepted if it has 24.
    if (archivo_->leer(0, c, sizeof c) < 24)
        throw memo_danado(*archivo_, "la cabecera está truncada");
    if (tipo_ == TipoMemo::fpt) {
        tamano_bloque_ = leer_u16be(c + 6);
        if (tamano_bloque_ == 0) throw memo_danado(*archivo_, "el tamaño de bloque es 0");
    } else if (tipo_ == TipoMemo::dbt4) {
        uint16_t t = leer_u16le(c + 20);
        // A zero here means the default of 512, whereas in an fpt header zero is an error because
        // the size is later a divisor.
        tamano_bloque_ = t ? t : 512;
    } else {
        tamano_bloque_ = 512;
    }
}

// For fpt the block size must not be zero, since it divides. With 64 the first free block is (512
// + 63) / 64 = 8, which starts at byte 512. The other two types ignore the argument and use 512.
void ArchivoMemo::inicializar(Archivo& a, TipoMemo tipo, uint16_t tamano_bloque) {
    std::vector<uint8_t> c(largo_cabecera_memo, 0);
    if (tipo == TipoMemo::fpt) {
        // El primer bloque libre es el que sigue a la cabecera de 512 bytes.
        escribir_u32be(c.data(),
                       uint32_t((largo_cabecera_memo + tamano_bloque - 1) / tamano_bloque));
        escribir_u16be(c.data() + 6, tamano_bloque);
    } else {
        escribir_u32le(c.data(), 1);
        if (tipo == TipoMemo::dbt3) c[16] = 0x03;  // versión de dBase III
        if (tipo == TipoMemo::dbt4) escribir_u16le(c.data() + 20, 512);
    }
    a.escribir(0, c.data(), c.size());
}

uint32_t ArchivoMemo::siguiente_libre() {
    uint8_t b[4];
    archivo_->leer_exacto(0, b, 4);
    return tipo_ == TipoMemo::fpt ? leer_u32be(b) : leer_u32le(b);
}

// Overwrites only the first four header bytes. The next write lands on this number, so setting an
// earlier one lets new data replace the blocks from there on.
void ArchivoMemo::restaurar_siguiente_libre(uint32_t bloque) {
    uint8_t b[4];
    if (tipo_ == TipoMemo::fpt)
        escribir_u32be(b, bloque);
    else
        escribir_u32le(b, bloque);
    archivo_->escribir(0, b, 4);
}

std::string ArchivoMemo::leer(uint32_t bloque) {
    if (bloque == 0) return {};
    uint64_t tam = archivo_->tamano();
    // Widened to 64 bits before multiplying, because a 32-bit block number times the block size
    // can pass 4 GiB.
    uint64_t inicio = uint64_t(bloque) * tamano_bloque_;
    if (inicio < largo_cabecera_memo && tipo_ == TipoMemo::fpt)
        throw memo_danado(*archivo_, "un puntero de memo apunta a la cabecera");
    if (inicio >= tam)
        throw memo_danado(*archivo_, "un puntero de memo está fuera del archivo memo");

    if (tipo_ == TipoMemo::dbt3) {
        // El texto acaba en el primer 0x1A (o al final del archivo).
        std::string s;
        std::vector<char> trozo(tamano_bloque_);
        // This layout stores no length, so the text is scanned one block at a time until the
        // terminator, the end of file or a short read.
        for (uint64_t p = inicio; p < tam; p += trozo.size()) {
            size_t n = archivo_->leer(p, trozo.data(), trozo.size());
            std::string_view v(trozo.data(), n);
            size_t fin = v.find('\x1A');
            if (fin != std::string_view::npos) return s.append(v.substr(0, fin));
            s.append(v);
            if (n < trozo.size()) break;
        }
        return s;
    }

    uint8_t c[largo_cabecera_bloque];
    if (archivo_->leer(inicio, c, sizeof c) != sizeof c)
        throw memo_danado(*archivo_, "un memo está truncado");
    uint64_t largo;
    if (tipo_ == TipoMemo::fpt) {
        largo = leer_u32be(c + 4);
    } else {
        if (!std::equal(c, c + 4, marca_dbt4))
            throw memo_danado(*archivo_, "un bloque de memo no tiene su marca");
        largo = leer_u32le(c + 4);
        // The stored length includes the 8 header bytes: 108 gives 100 bytes of data. A value
        // below 8 yields an empty memo instead of wrapping around.
        largo = largo >= largo_cabecera_bloque ? largo - largo_cabecera_bloque : 0;
    }
    // Checked before the string is allocated, so a corrupt length cannot request gigabytes.
    if (inicio + largo_cabecera_bloque + largo > tam)
        throw memo_danado(*archivo_, "el largo de un memo sale del archivo memo");
    std::string s(largo, '\0');
    archivo_->leer_exacto(inicio + largo_cabecera_bloque, s.data(), largo);
    if (tipo_ == TipoMemo::dbt4) {
        // For dBase IV the stored length is only an upper limit; text ends at the first 0x1A or
        // 0x1F. An fpt memo is returned whole, so it can hold binary data.
        size_t fin = s.find_first_of(std::string_view("\x1A\x1F", 2));
        if (fin != std::string::npos) s.resize(fin);
    }
    return s;
}

uint32_t ArchivoMemo::escribir(std::string_view datos, uint32_t tipo_bloque) {
    uint32_t bloque = siguiente_libre();
    // Lowest block number that lies wholly past the header; a smaller one would make the write
    // overwrite the header itself.
    uint64_t minimo = (largo_cabecera_memo + tamano_bloque_ - 1) / tamano_bloque_;
    if (bloque < minimo) throw memo_danado(*archivo_, "el siguiente bloque libre es imposible");
    std::string b;
    if (tipo_ == TipoMemo::dbt3) {
        b.assign(datos);
        b.append("\x1A\x1A", 2);
    } else {
        b.resize(largo_cabecera_bloque);
        // This pointer is used only before the append below, which may reallocate the buffer and
        // invalidate it.
        auto* p = reinterpret_cast<uint8_t*>(b.data());
        if (tipo_ == TipoMemo::fpt) {
            escribir_u32be(p, tipo_bloque);
            escribir_u32be(p + 4, uint32_t(datos.size()));
        } else {
            std::copy(marca_dbt4, marca_dbt4 + 4, p);
            escribir_u32le(p + 4, uint32_t(datos.size() + largo_cabecera_bloque));
        }
        b.append(datos);
        if (tipo_ == TipoMemo::dbt4) b.append("\x1A\x1A", 2);
    }
    // Rounds up to whole blocks: 100 bytes in an fpt with 64-byte blocks make 108 with the header,
    // so 2 blocks and 128 bytes.
    uint64_t bloques = (b.size() + tamano_bloque_ - 1) / tamano_bloque_;
    if (uint64_t(bloque) + bloques > 0xFFFFFFFFull)
        throw memo_danado(*archivo_, "el archivo memo está lleno");
    b.resize(bloques * tamano_bloque_, '\0');  // bloques completos, como los demás escritores
    archivo_->escribir(uint64_t(bloque) * tamano_bloque_, b.data(), b.size());
    // Done last: if writing the data throws, the header still names the same block as free and the
    // next write reuses it.
    restaurar_siguiente_libre(uint32_t(bloque + bloques));
    return bloque;
}

}  // namespace veldra::tablas
