#include "escritor_deflate.h"

#if __has_include(<libdeflate.h>)
#include <libdeflate.h>
#else
#error "El escritor de hojas necesita libdeflate (paquete libdeflate-dev)."
#endif

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

#include "tablas/binario.h"
#include "tablas/error.h"

namespace veldra::hoja::escritura {

namespace {

struct LiberarCompresor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

ParteComprimida comprimir(std::string_view datos, int nivel) {
    ParteComprimida parte;
    parte.original = datos.size();
    parte.crc = libdeflate_crc32(0, datos.data(), datos.size());

    std::unique_ptr<libdeflate_compressor, LiberarCompresor> compresor(
        libdeflate_alloc_compressor(nivel));
    if (!compresor) throw std::bad_alloc();
    // El XML de una hoja se queda en menos de una cuarta parte; solo si no cabe se reserva la
    // cota de libdeflate, que es mayor que la entrada.
    size_t n = 0;
    if (datos.size() >= 4096) {
        parte.datos.resize(datos.size() / 4);
        n = libdeflate_deflate_compress(compresor.get(), datos.data(), datos.size(),
                                        parte.datos.data(), parte.datos.size());
    }
    if (n == 0) {
        parte.datos.resize(libdeflate_deflate_compress_bound(compresor.get(), datos.size()));
        n = libdeflate_deflate_compress(compresor.get(), datos.data(), datos.size(),
                                        parte.datos.data(), parte.datos.size());
    }
    if (n == 0 || n >= datos.size()) {
        parte.datos.assign(datos);
        parte.metodo = 0;
    } else {
        parte.datos.resize(n);
        parte.datos.shrink_to_fit();  // la cota reservada es del tamaño de la entrada
        parte.metodo = 8;
    }
    return parte;
}

uint32_t crc32_de(std::string_view datos, uint32_t anterior) {
    return libdeflate_crc32(anterior, datos.data(), datos.size());
}

uint32_t crc32_unidos(uint32_t primero, uint32_t segundo, uint64_t largo_segundo) {
    return uint32_t(crc32_combine64(primero, segundo, z_off64_t(largo_segundo)));
}

namespace {

// Lo comprimido que se junta antes de entregarlo; lo sin comprimir, antes de pasarlo a zlib.
constexpr size_t tam_salida = 256 << 10;

}  // namespace

struct DeflateContinuo::Flujo {
    z_stream z{};
    bool listo = false;
    ~Flujo() {
        if (listo) deflateEnd(&z);
    }
};

DeflateContinuo::DeflateContinuo(int nivel, Salida salida)
    : flujo_(std::make_unique<Flujo>()), salida_(std::move(salida)) {
    // Ventana de 32 KiB sin cabecera zlib (-15): el deflate crudo del método 8 de zip.
    int r = deflateInit2(&flujo_->z, nivel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (r == Z_MEM_ERROR) throw std::bad_alloc();
    if (r != Z_OK)
        throw Error(CodigoError::escritura, "No se puede preparar la compresión de la hoja (zlib " +
                                                std::to_string(r) + ").");
    flujo_->listo = true;
    bufer_.resize(tam_salida);
}

DeflateContinuo::~DeflateContinuo() = default;

void DeflateContinuo::vaciar(int modo) {
    z_stream& z = flujo_->z;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(bufer_.data());
        z.avail_out = uInt(bufer_.size());
        int r = deflate(&z, modo);
        if (r == Z_STREAM_ERROR)
            throw Error(CodigoError::escritura, "La compresión de la hoja falló (zlib).");
        const size_t hechos = bufer_.size() - z.avail_out;
        if (hechos > 0) salida_(bufer_.data(), hechos);
        if (modo == Z_FINISH ? r == Z_STREAM_END : z.avail_out != 0) return;
    }
}

void DeflateContinuo::agregar(std::string_view datos) {
    if (terminado_)
        throw Error(CodigoError::escritura, "La compresión de la hoja ya estaba cerrada.");
    crc_ = crc32_de(datos, crc_);
    original_ += datos.size();
    z_stream& z = flujo_->z;
    // avail_in es de 32 bits: los tramos enormes se pasan por partes.
    while (!datos.empty()) {
        const size_t n = std::min<size_t>(datos.size(), 1u << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
        z.avail_in = uInt(n);
        vaciar(Z_NO_FLUSH);
        datos.remove_prefix(n);
    }
}

void DeflateContinuo::terminar() {
    if (terminado_) return;
    terminado_ = true;
    flujo_->z.avail_in = 0;
    vaciar(Z_FINISH);
}

std::string bloques_guardados(std::string_view datos) {
    constexpr size_t max_bloque = 0xFFFF;
    std::string s;
    s.reserve(datos.size() + (datos.size() / max_bloque + 1) * 5);
    do {
        const size_t n = std::min(datos.size(), max_bloque);
        uint8_t cabecera[5] = {0};  // BFINAL 0, BTYPE 00 y el relleno hasta el byte
        tablas::escribir_u16le(cabecera + 1, uint16_t(n));
        tablas::escribir_u16le(cabecera + 3, uint16_t(~n));
        s.append(reinterpret_cast<const char*>(cabecera), sizeof cabecera);
        s.append(datos.substr(0, n));
        datos.remove_prefix(n);
    } while (!datos.empty());
    return s;
}

}  // namespace veldra::hoja::escritura
