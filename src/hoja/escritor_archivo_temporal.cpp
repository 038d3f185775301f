/*
 * Gathers bytes in a buffer, writes them to a randomly named file beside the destination, and
 * renames that file over the destination in confirmar. corregir patches bytes already handed over,
 * so it empties the buffer first. Errors that a retry cannot solve go to fallar, which deletes the
 * temporary file and throws. After confirmar or a failure fd_ is -1, and any further write throws.
 */
#include "escritor_archivo_temporal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "tablas/error.h"

namespace veldra::hoja::escritura {

namespace {

// Lo que se acumula antes de cada write(); los bloques mayores van directos.
constexpr size_t tam_bufer = 1 << 20;

std::string carpeta_de(const std::string& destino) {
    std::string carpeta = std::filesystem::path(destino).parent_path().string();
    return carpeta.empty() ? "." : carpeta;
}

std::string causa(int e, const std::string& destino) {
    const std::string carpeta = carpeta_de(destino);
    switch (e) {
        case ENOENT:
            return "la carpeta " + carpeta + " no existe";
        case ENOTDIR:
            return carpeta + " no es una carpeta";
        case EACCES:
        case EPERM:
            return "no hay permiso para escribir en la carpeta " + carpeta;
        case EROFS:
            return "la carpeta " + carpeta + " es de solo lectura";
        case ENOSPC:
        case EDQUOT:
            return "no queda espacio en el disco";
        case EFBIG:
            return "el archivo pasa del tamaño permitido";
        // Comes from the constructor when the destination has no file name, or from rename when
        // the destination is an existing folder.
        case EISDIR:
            return destino + " es una carpeta";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EIO:
            return "error de entrada/salida";
        default:
            return texto_error_sistema(e);
    }
}

// Seis letras al azar: el nombre del temporal no debe chocar con el de otro proceso.
std::string sufijo_al_azar() {
    static std::mt19937_64 azar{std::random_device{}()};
    // sizeof also counts the closing NUL, hence the - 1 below: 37 - 1 = 36 characters to draw
    // from.
    static constexpr char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(6, 'x');
    for (char& c : s)
        c = letras[azar() % (sizeof letras - 1)];
    return s;
}

}  // namespace

ArchivoTemporal::ArchivoTemporal(std::string destino) : destino_(std::move(destino)) {
    const std::filesystem::path ruta(destino_);
    const std::string nombre = ruta.filename().string();
    // "salida/" has an empty file name, so it is rejected before anything is created.
    if (nombre.empty()) fallar(EISDIR);
    for (int intento = 0; intento < 100 && fd_ < 0; ++intento) {
        temporal_ =
            (ruta.parent_path() / ("." + nombre + "." + sufijo_al_azar() + ".tmp")).string();
        // Con 0666 el archivo final lleva los permisos que pide la umask, como cualquier otro.
        fd_ = ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken earns another try. The name is cleared before failing because
        // descartar would otherwise unlink a file this object did not create.
        if (fd_ < 0 && errno != EEXIST) {
            temporal_.clear();
            fallar(errno);
        }
    }
    if (fd_ < 0) {
        temporal_.clear();
        fallar(EEXIST);
    }
    bufer_.reserve(tam_bufer);
}

ArchivoTemporal::~ArchivoTemporal() {
    descartar();
}

void ArchivoTemporal::descartar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
    temporal_.clear();
}

// The error arrives by value, so the close and unlink in descartar cannot overwrite it. Cleaning
// up here also covers the constructor, whose throw would skip the destructor.
void ArchivoTemporal::fallar(int error) {
    descartar();
    throw Error(CodigoError::escritura, "No se puede guardar la hoja de pedido " + destino_ + ": " +
                                            causa(error, destino_) + ".");
}

void ArchivoTemporal::escribir_todo(const char* datos, size_t n) {
    while (n > 0) {
        ssize_t r = ::write(fd_, datos, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            fallar(errno);
        }
        datos += r;
        n -= size_t(r);
    }
}

void ArchivoTemporal::vaciar() {
    escribir_todo(bufer_.data(), bufer_.size());
    bufer_.clear();
}

void ArchivoTemporal::escribir(const char* datos, size_t n) {
    if (fd_ < 0) fallar(EBADF);
    // Flushing first keeps the order when a large block skips the buffer. With 1,000,000 bytes
    // held and 100,000 arriving, the sum passes 1,048,576, so the old bytes go out and the new
    // ones start an empty buffer.
    if (bufer_.size() + n > tam_bufer) vaciar();
    if (n >= tam_bufer)
        escribir_todo(datos, n);
    else
        bufer_.append(datos, n);
}

void ArchivoTemporal::corregir(uint64_t posicion, const char* datos, size_t n) {
    if (fd_ < 0) fallar(EBADF);
    vaciar();  // lo que se corrige puede seguir en el búfer
    while (n > 0) {
        // pwrite leaves the file offset alone, so later writes still continue at the end.
        ssize_t r = ::pwrite(fd_, datos, n, off_t(posicion));
        if (r < 0) {
            if (errno == EINTR) continue;
            fallar(errno);
        }
        datos += r;
        n -= size_t(r);
        posicion += uint64_t(r);
    }
}

void ArchivoTemporal::confirmar() {
    if (fd_ < 0) fallar(EBADF);
    vaciar();
    // Must precede the rename, so that the final name never points at data still waiting to reach
    // the disk.
    if (::fsync(fd_) != 0) fallar(errno);
    int fd = fd_;
    // Forgotten before closing, so that descartar does not close the descriptor a second time if
    // close fails.
    fd_ = -1;
    if (::close(fd) != 0) fallar(errno);
    if (::rename(temporal_.c_str(), destino_.c_str()) != 0) fallar(errno);
    temporal_.clear();  // ya es el destino
}

}  // namespace veldra::hoja::escritura
