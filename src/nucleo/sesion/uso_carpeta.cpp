#include "nucleo/sesion/uso_carpeta.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "nucleo/sesion/sesion.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// Pide el bloqueo del byte 0 sin esperar: true si se tiene, false si otro lo impide.
bool bloquear(int fd, short tipo, const std::string& ruta) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return false;
        throw Error(CodigoError::lectura, "No se puede bloquear el archivo " + ruta + ": " +
                                              texto_error_sistema(errno) + ".");
    }
}

}  // namespace

UsoCarpeta::~UsoCarpeta() {
    if (fd_ >= 0) ::close(fd_);  // cerrar la descripción suelta su bloqueo
}

bool UsoCarpeta::entrar(const std::string& carpeta, std::chrono::milliseconds espera) {
    if (fd_ < 0) {
        std::string ruta = unir_ruta(carpeta, archivo_uso_carpeta);
        fd_ = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw Error(CodigoError::acceso_denegado, "No se puede abrir el archivo " + ruta +
                                                          ": " + texto_error_sistema(errno) + ".");
        ruta_ = ruta;
    }
    auto limite = std::chrono::steady_clock::now() + espera;
    auto pausa = std::chrono::milliseconds(1);
    for (;;) {
        if (bloquear(fd_, F_WRLCK, ruta_)) return true;
        if (bloquear(fd_, F_RDLCK, ruta_)) return false;
        // Ni uno ni otro: un proceso que está solo aún no ha terminado de arrancar.
        if (std::chrono::steady_clock::now() >= limite)
            throw Error(CodigoError::archivo_en_uso,
                        "La carpeta de la aplicación " + carpeta +
                            " sigue ocupada por el arranque de otro proceso del programa; "
                            "vuelva a intentarlo cuando termine.");
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, std::chrono::milliseconds(50));
    }
}

void UsoCarpeta::compartir() noexcept {
    if (fd_ < 0) return;
    // Pasar a compartido el bloqueo propio no choca con ningún otro: solo fallaría con una
    // descripción rota, y no hay nada mejor que hacer que seguir.
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

}  // namespace veldra::nucleo
