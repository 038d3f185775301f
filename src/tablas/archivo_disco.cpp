/*
 * Implements file access over a single POSIX descriptor that is opened in the constructor and
 * closed in the destructor. Reads and writes carry their own position, so calls share no file
 * cursor and need no seek between them. Failed system calls mostly become an Error with a code,
 * the path and the system's text, while a lock that stays taken is reported as false.
 */
#include "archivo_disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "error.h"

namespace veldra::tablas {

namespace {

std::string causa(int e) {
    return texto_error_sistema(e);
}

CodigoError codigo_apertura(int e) {
    if (e == ENOENT) return CodigoError::archivo_inexistente;
    if (e == EACCES || e == EPERM || e == EROFS) return CodigoError::acceso_denegado;
    return CodigoError::lectura;
}

}  // namespace

ArchivoDisco::ArchivoDisco(const std::string& ruta, Modo modo)
    : solo_lectura_(modo == Modo::lectura), ruta_(ruta) {
    int banderas = O_CLOEXEC;
    if (modo == Modo::lectura) banderas |= O_RDONLY;
    if (modo == Modo::lectura_escritura) banderas |= O_RDWR;
    // O_EXCL makes creation fail when the path already exists, so an existing file is never
    // truncated or reused.
    if (modo == Modo::crear) banderas |= O_RDWR | O_CREAT | O_EXCL;
    fd_ = ::open(ruta.c_str(), banderas, 0666);
    if (fd_ < 0) {
        // Saved at once, because building the message could change errno.
        int e = errno;
        throw Error(codigo_apertura(e),
                    "No se puede abrir el archivo " + ruta + ": " + causa(e) + ".");
    }
    struct stat st {};
    // A read-only open of a directory succeeds on Linux, so it has to be detected here.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw Error(CodigoError::no_es_tabla,
                    "No se puede abrir el archivo " + ruta + ": " + causa(EISDIR) + ".");
    }
}

ArchivoDisco::~ArchivoDisco() {
    if (fd_ >= 0) ::close(fd_);
}

size_t ArchivoDisco::leer(uint64_t posicion, void* destino, size_t n) {
    size_t hecho = 0;
    auto* p = static_cast<char*>(destino);
    while (hecho < n) {
        ssize_t r = ::pread(fd_, p + hecho, n - hecho, off_t(posicion + hecho));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw Error(CodigoError::lectura,
                        "Error leyendo el archivo " + ruta_ + ": " + causa(errno) + ".");
        }
        // End of file gives a short count, not an error: asking for 512 bytes at 600 in a
        // 1000-byte file returns 400.
        if (r == 0) break;
        hecho += size_t(r);
    }
    return hecho;
}

void ArchivoDisco::escribir(uint64_t posicion, const void* origen, size_t n) {
    size_t hecho = 0;
    auto* p = static_cast<const char*>(origen);
    while (hecho < n) {
        // pwrite may accept only part of the data; the loop continues from the first unwritten
        // byte.
        ssize_t r = ::pwrite(fd_, p + hecho, n - hecho, off_t(posicion + hecho));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw Error(CodigoError::escritura,
                        "Error escribiendo el archivo " + ruta_ + ": " + causa(errno) + ".");
        }
        hecho += size_t(r);
    }
}

uint64_t ArchivoDisco::tamano() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw Error(CodigoError::lectura,
                    "Error leyendo el archivo " + ruta_ + ": " + causa(errno) + ".");
    return uint64_t(st.st_size);
}

void ArchivoDisco::truncar(uint64_t tamano) {
    if (::ftruncate(fd_, off_t(tamano)) != 0)
        throw Error(CodigoError::escritura,
                    "Error escribiendo el archivo " + ruta_ + ": " + causa(errno) + ".");
}

void ArchivoDisco::sincronizar() {
    // fsync gives EINVAL on descriptors that cannot be synchronised, and that is tolerated.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        throw Error(CodigoError::escritura,
                    "Error escribiendo el archivo " + ruta_ + ": " + causa(errno) + ".");
}

bool ArchivoDisco::bloquear(uint64_t posicion, uint64_t largo, bool exclusivo,
                            std::chrono::milliseconds espera) {
    // Zeroing matters: open file description locks require l_pid to be 0.
    struct flock fl {};
    fl.l_type = short(exclusivo ? F_WRLCK : F_RDLCK);
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(posicion);
    fl.l_len = off_t(largo);
    auto limite = std::chrono::steady_clock::now() + espera;
    auto pausa = std::chrono::microseconds(200);
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            throw Error(CodigoError::lectura,
                        "No se puede bloquear el archivo " + ruta_ + ": " + causa(errno) + ".");
        // Checked after the attempt, so a zero wait still tries once.
        if (std::chrono::steady_clock::now() >= limite) return false;
        std::this_thread::sleep_for(pausa);
        // The pause doubles from 200 µs up to a 20 ms ceiling: 200, 400, and so on to 12800, then
        // 20000.
        pausa = std::min(pausa * 2, std::chrono::microseconds(20000));
    }
}

void ArchivoDisco::desbloquear(uint64_t posicion, uint64_t largo) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(posicion);
    fl.l_len = off_t(largo);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
}

}  // namespace veldra::tablas
