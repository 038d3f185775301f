#include "escritor_deflate.h"

#if __has_include(<libdeflate.h>)
#include <libdeflate.h>
#else
#error "El escritor de hojas necesita libdeflate (paquete libdeflate-dev)."
#endif

#include <memory>
#include <new>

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

}  // namespace veldra::hoja::escritura
