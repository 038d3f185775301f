/*
 * A background thread fills a ring of fixed buffers while the consumer takes them in order. Two
 * counters that only grow, chunks produced and chunks released, decide who may touch each buffer,
 * and one mutex with one condition variable guards them.
 */
#include "lector_anticipada.h"

namespace veldra::hoja::lectura {

LecturaAnticipada::LecturaAnticipada(ZipSeguro::Lectura& entrada)
    : entrada_(entrada), trozo_(trozos, std::string(tam_trozo, '\0')), largo_(trozos, 0) {
    // Started once the buffers exist. From here until the join the thread reads entrada_, which
    // must outlive this object.
    hilo_ = std::thread([this] { producir(); });
}

LecturaAnticipada::~LecturaAnticipada() {
    {
        std::lock_guard<std::mutex> g(cerrojo_);
        parar_ = true;
    }
    aviso_.notify_all();
    // If a read is in progress, this waits for it to finish.
    hilo_.join();
}

void LecturaAnticipada::producir() {
    for (;;) {
        std::size_t casilla;
        {
            std::unique_lock<std::mutex> g(cerrojo_);
            // El trozo que usa el analizador no se toca: a lo sumo trozos - 1 por delante.
            aviso_.wait(g, [&] { return parar_ || producidos_ - soltados_ < trozos; });
            if (parar_) return;
            casilla = producidos_ % trozos;
        }
        std::size_t n = 0;
        std::exception_ptr fallo;
        try {
            // Runs without the lock, so the consumer can keep taking finished chunks.
            n = entrada_.leer(trozo_[casilla].data(), tam_trozo);
        } catch (...) {
            fallo = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> g(cerrojo_);
            if (fallo) {
                fallo_ = fallo;
                fin_ = true;
            } else {
                largo_[casilla] = n;
                ++producidos_;
                fin_ = n == 0;
            }
        }
        aviso_.notify_all();
        if (fin_) return;
    }
}

std::string_view LecturaAnticipada::siguiente() {
    std::unique_lock<std::mutex> g(cerrojo_);
    if (en_uso_) {
        // The previous chunk is released only now, which is why its view expires.
        ++soltados_;
        en_uso_ = false;
        aviso_.notify_all();
    }
    aviso_.wait(g, [&] { return producidos_ > soltados_ || fin_; });
    // Finished chunks are delivered before the failure is looked at.
    if (producidos_ > soltados_) {
        en_uso_ = true;
        std::size_t casilla = soltados_ % trozos;
        return std::string_view(trozo_[casilla].data(), largo_[casilla]);
    }
    if (fallo_) std::rethrow_exception(fallo_);
    return {};
}

}  // namespace veldra::hoja::lectura
