#include "escritor_deflate.h"

#if __has_include(<libdeflate.h>)
#include <libdeflate.h>
#else
#error "El escritor de hojas necesita libdeflate (paquete libdeflate-dev)."
#endif

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "tablas/binario.h"
#include "tablas/error.h"
#include "tablas/nucleos.h"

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

namespace {

void preparar(z_stream& z, int nivel) {
    // Ventana de 32 KiB sin cabecera zlib (-15): el deflate crudo del método 8 de zip.
    int r = deflateInit2(&z, nivel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (r == Z_MEM_ERROR) throw std::bad_alloc();
    if (r != Z_OK)
        throw Error(CodigoError::escritura, "No se puede preparar la compresión de la hoja (zlib " +
                                                std::to_string(r) + ").");
}

// La ventana de deflate: lo que un trozo puede nombrar del anterior.
constexpr size_t tam_diccionario = 32 << 10;

// Trozos en vuelo por hilo: uno comprimiéndose y otro esperando, para que ningún hilo pare
// mientras se escribe lo ya comprimido.
constexpr size_t trozos_por_hilo = 2;

struct Trozo {
    std::string entrada;
    std::string diccionario;  // los últimos 32 KiB del trozo anterior
    bool ultimo = false;
    // Lo que deja el hilo que lo comprime.
    std::string salida;
    uint32_t crc = 0;
    bool hecho = false;
    bool fallo = false;
};

// Comprime un trozo con su propio flujo, reiniciado: acaba en byte entero, o con el bloque
// final si es el último.
bool comprimir_trozo(z_stream& z, Trozo& t) {
    t.crc = crc32_de(t.entrada);
    if (deflateReset(&z) != Z_OK) return false;
    if (!t.diccionario.empty() &&
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(t.diccionario.data()),
                             uInt(t.diccionario.size())) != Z_OK)
        return false;
    // La cota de zlib más lo que añade el vaciado (un bloque guardado vacío, 5 bytes).
    t.salida.resize(deflateBound(&z, uLong(t.entrada.size())) + 16);
    z.next_in = reinterpret_cast<Bytef*>(t.entrada.data());
    z.avail_in = uInt(t.entrada.size());
    z.next_out = reinterpret_cast<Bytef*>(t.salida.data());
    z.avail_out = uInt(t.salida.size());
    const int r = deflate(&z, t.ultimo ? Z_FINISH : Z_SYNC_FLUSH);
    if (t.ultimo ? r != Z_STREAM_END : (r != Z_OK || z.avail_in != 0 || z.avail_out == 0))
        return false;
    t.salida.resize(t.salida.size() - z.avail_out);
    return true;
}

}  // namespace

// Los hilos que comprimen y la cola de trozos, en el orden en que se entregaron.
struct DeflateContinuo::Paralelo {
    Paralelo(int nivel, unsigned n)
        : flujos(std::make_unique<Flujo[]>(n)), maximo(size_t(n) * trozos_por_hilo) {
        for (unsigned i = 0; i < n; ++i) {
            preparar(flujos[i].z, nivel);
            flujos[i].listo = true;
        }
        try {
            for (unsigned i = 0; i < n; ++i)
                hilos.emplace_back([this, i] { trabajar(flujos[i].z); });
        } catch (...) {
            parar();
            throw;
        }
    }
    ~Paralelo() { parar(); }

    void parar() {
        {
            std::lock_guard<std::mutex> l(m);
            fin = true;
        }
        hay_trabajo.notify_all();
        for (auto& h : hilos)
            h.join();
        hilos.clear();
    }

    void trabajar(z_stream& z) {
        std::unique_lock<std::mutex> l(m);
        for (;;) {
            hay_trabajo.wait(l, [&] { return fin || siguiente < cola.size(); });
            if (fin) return;
            Trozo& t = *cola[siguiente++];
            l.unlock();
            const bool bien = comprimir_trozo(z, t);
            l.lock();
            t.fallo = !bien;
            t.hecho = true;
            hay_hecho.notify_all();
        }
    }

    std::unique_ptr<Flujo[]> flujos;
    std::vector<std::thread> hilos;
    std::mutex m;
    std::condition_variable hay_trabajo, hay_hecho;
    std::deque<std::unique_ptr<Trozo>> cola;  // los en vuelo, el más antiguo delante
    size_t siguiente = 0;                     // el primero de la cola sin tomar
    const size_t maximo;
    bool fin = false;
    std::string pendiente;      // lo agregado que aún no llena un trozo
    std::string cola_anterior;  // los últimos 32 KiB del trozo anterior
};

unsigned DeflateContinuo::hilos_por_omision() {
    const unsigned nucleos = tablas::nucleos_disponibles();
    // Armar el XML de un trozo lleva la mitad que comprimirlo (bench/hoja/banco_escritor.cpp):
    // con 4 hilos comprimiendo, el que arma ya no espera; más no gana nada.
    return std::clamp(nucleos, 1u, 4u);
}

DeflateContinuo::DeflateContinuo(int nivel, Salida salida, unsigned hilos)
    : salida_(std::move(salida)) {
    if (hilos == 0) hilos = hilos_por_omision();
    if (hilos > 1) {
        paralelo_ = std::make_unique<Paralelo>(nivel, hilos);
        paralelo_->pendiente.reserve(tam_trozo_paralelo);
        return;
    }
    flujo_ = std::make_unique<Flujo>();
    preparar(flujo_->z, nivel);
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

// Entrega lo pendiente como un trozo y, si ya hay bastantes en vuelo (o es el último), escribe
// en orden los más antiguos en cuanto estén comprimidos.
void DeflateContinuo::enviar_trozo(bool ultimo) {
    Paralelo& p = *paralelo_;
    auto t = std::make_unique<Trozo>();
    t->entrada.swap(p.pendiente);
    t->diccionario = p.cola_anterior;
    t->ultimo = ultimo;
    const std::string& e = t->entrada;
    if (e.size() >= tam_diccionario)
        p.cola_anterior.assign(e, e.size() - tam_diccionario);
    else
        p.cola_anterior = (p.cola_anterior + e)
                              .substr(std::max(p.cola_anterior.size() + e.size(), tam_diccionario) -
                                      tam_diccionario);
    {
        std::lock_guard<std::mutex> l(p.m);
        p.cola.push_back(std::move(t));
    }
    p.hay_trabajo.notify_one();
    p.pendiente.clear();
    p.pendiente.reserve(tam_trozo_paralelo);

    while (!p.cola.empty() && (ultimo || p.cola.size() > p.maximo)) {
        std::unique_ptr<Trozo> listo;
        {
            std::unique_lock<std::mutex> l(p.m);
            p.hay_hecho.wait(l, [&] { return p.cola.front()->hecho; });
            listo = std::move(p.cola.front());
            p.cola.pop_front();
            --p.siguiente;
        }
        if (listo->fallo)
            throw Error(CodigoError::escritura, "La compresión de la hoja falló (zlib).");
        crc_ = crc32_unidos(crc_, listo->crc, listo->entrada.size());
        salida_(listo->salida.data(), listo->salida.size());
    }
}

void DeflateContinuo::agregar(std::string_view datos) {
    if (terminado_)
        throw Error(CodigoError::escritura, "La compresión de la hoja ya estaba cerrada.");
    original_ += datos.size();
    if (paralelo_) {
        while (!datos.empty()) {
            std::string& pendiente = paralelo_->pendiente;
            const size_t n = std::min(datos.size(), tam_trozo_paralelo - pendiente.size());
            pendiente.append(datos.substr(0, n));
            datos.remove_prefix(n);
            if (pendiente.size() == tam_trozo_paralelo) enviar_trozo(false);
        }
        return;
    }
    crc_ = crc32_de(datos, crc_);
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
    if (paralelo_) {
        enviar_trozo(true);
        paralelo_.reset();
        return;
    }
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
