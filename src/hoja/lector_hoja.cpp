#include "lector_hoja.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cfb_archivo.h"
#include "lector_error.h"
#include "lector_ods.h"
#include "lector_xls.h"
#include "lector_xlsx.h"
#include "tablas/error.h"

namespace veldra::hoja {

using namespace lectura;

namespace {

// Las firmas del principio del archivo: un zip (cabecera local o, si está vacío, el final del
// directorio), que es un .xlsx o un .ods, o un archivo compuesto.
constexpr std::string_view firma_zip = "PK\x03\x04";
constexpr std::string_view firma_zip_vacio = "PK\x05\x06";
constexpr std::string_view firma_cfb = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// substr clamps to the length of the data, so a file shorter than the signature, even an empty
// one, simply compares unequal.
bool empieza(std::string_view d, std::string_view firma) {
    return d.substr(0, firma.size()) == firma;
}

// Closes the file on every way out, including the exceptions thrown while reading.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void fallo_de_sistema(const std::string& nombre, int e) {
    if (e == ENOENT || e == ENOTDIR)
        throw Error(CodigoError::archivo_inexistente,
                    "No se encuentra el archivo «" + nombre + "».", "leer_hoja", nombre);
    if (e == EACCES || e == EPERM)
        throw Error(CodigoError::acceso_denegado,
                    "No hay permiso para leer el archivo «" + nombre + "».", "leer_hoja", nombre);
    throw Error(CodigoError::lectura,
                "No se puede leer el archivo «" + nombre + "»: " + texto_error_sistema(e) + ".",
                "leer_hoja", nombre);
}

// Qué es lo que no es un archivo normal, para el mensaje.
std::string_view clase_de(mode_t modo) {
    if (S_ISDIR(modo)) return "una carpeta";
    if (S_ISFIFO(modo)) return "una tubería con nombre (FIFO)";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "un dispositivo";
    if (S_ISSOCK(modo)) return "un socket";
    return "un objeto especial del sistema";
}

// El rango usado se recorre entero (filas por columnas), aunque traiga dos celdas.
void comprobar_rango(std::uint32_t filas, std::uint32_t columnas, const std::string& nombre,
                     const LimitesLectura& limites) {
    const std::uint64_t celdas = std::uint64_t(filas) * columnas;
    if (celdas <= limites.celdas_rango) return;
    rechazar_inseguro(nombre, "su rango usado, A1:" + referencia(filas, columnas) + ", tiene " +
                                  cifra(celdas) + " celdas y el tope es de " +
                                  cifra(limites.celdas_rango));
}

// Da las celdas de la hoja activa a `receptor`. Los lectores guardan o pasan solo las celdas
// que el archivo trae (la memoria crece con él, o con una fila); el rango se comprueba al
// final, antes de entregar la hoja a quien la recorre.
HojaLeida leer_celdas_de(std::string_view datos, const std::string& nombre,
                         const LimitesLectura& limites, ReceptorCeldas& receptor) {
    if (datos.size() > limites.tamano_archivo)
        rechazar_inseguro(nombre, "pasa de " + tamano(limites.tamano_archivo));
    if (empieza(datos, firma_zip) || empieza(datos, firma_zip_vacio)) {
        ZipSeguro zip(datos, nombre, limites);
        if (es_paquete_ods(zip)) return {leer_ods(zip, receptor), {}};
        return leer_xlsx(zip, receptor);
    }
    if (empieza(datos, firma_cfb)) {
        ArchivoCompuesto cfb(datos, nombre);
        // Un .xlsx con contraseña es un archivo compuesto con el paquete cifrado.
        if (cfb.tiene_flujo("EncryptedPackage") || cfb.tiene_flujo("EncryptionInfo"))
            rechazar_cifrado(nombre);
        if (cfb.tiene_flujo("Workbook"))
            return leer_xls(cfb.leer_flujo("Workbook"), nombre, limites, receptor);
        // Excel 5.0/95 guardaba el libro en el flujo Book.
        if (cfb.tiene_flujo("Book")) rechazar_formato(nombre, "un libro de Excel 5.0/95");
    }
    rechazar_no_es_hoja(nombre);
}

// El archivo de una ruta entero, con los rechazos de lo que no es un archivo normal o pasa
// del tope.
std::string leer_archivo(const std::string& ruta, const std::string& nombre,
                         const LimitesLectura& limites) {
    // Abrir una FIFO para leer espera a que alguien escriba en ella, y un dispositivo puede
    // no volver nunca: lo que no es un archivo normal se rechaza antes de abrirlo. Como otro
    // podría cambiar la ruta entre el stat y el open, se abre sin bloquear y se vuelve a
    // mirar el descriptor ya abierto.
    struct stat st;
    if (::stat(ruta.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        rechazar_no_es_archivo(nombre, clase_de(st.st_mode));
    Descriptor f{::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) fallo_de_sistema(nombre, errno);
    if (::fstat(f.fd, &st) != 0) fallo_de_sistema(nombre, errno);
    if (!S_ISREG(st.st_mode)) rechazar_no_es_archivo(nombre, clase_de(st.st_mode));
    // Un archivo normal no espera nunca; la bandera se quita para leer como siempre.
    ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
    if (std::uint64_t(st.st_size) > limites.tamano_archivo)
        rechazar_inseguro(nombre, "pasa de " + tamano(limites.tamano_archivo));
    // Se lee hasta un byte más del tope, por si el archivo crece mientras tanto. El byte de
    // más ya va en el primer bloque: ver el final sin agrandarlo, que copiaría el archivo
    // entero y doblaría la memoria por un momento.
    std::string datos(std::size_t(st.st_size) + 1, '\0');
    std::size_t leidos = 0;
    for (;;) {
        if (leidos == datos.size()) {
            if (datos.size() > limites.tamano_archivo) break;
            datos.resize(datos.size() + 64 * 1024);
        }
        ssize_t n = ::read(f.fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fallo_de_sistema(nombre, errno);
        if (n == 0) break;
        leidos += std::size_t(n);
    }
    datos.resize(leidos);
    if (datos.size() > limites.tamano_archivo)
        rechazar_inseguro(nombre, "pasa de " + tamano(limites.tamano_archivo));
    return datos;
}

}  // namespace

Hoja leer_hoja_activa(const std::string& ruta, const LimitesLectura& limites) {
    const std::string nombre = nombre_visible(ruta);
    return leer_hoja_activa_de(leer_archivo(ruta, nombre, limites), nombre, limites);
}

Hoja leer_hoja_activa_de(std::string_view datos, const std::string& nombre,
                         const LimitesLectura& limites) {
    ConstructorHoja c;
    HojaLeida l = leer_celdas_de(datos, nombre, limites, c);
    Hoja h = c.terminar(std::move(l.nombre), std::move(l.compartidos));
    comprobar_rango(h.filas(), h.columnas(), nombre, limites);
    return h;
}

std::string leer_hoja_activa(const std::string& ruta, ReceptorFilas& receptor,
                             const LimitesLectura& limites) {
    const std::string nombre = nombre_visible(ruta);
    return leer_hoja_activa_de(leer_archivo(ruta, nombre, limites), nombre, receptor, limites);
}

std::string leer_hoja_activa_de(std::string_view datos, const std::string& nombre,
                                ReceptorFilas& receptor, const LimitesLectura& limites) {
    HojaLeida l = leer_celdas_de(datos, nombre, limites, receptor);
    receptor.terminar(l.compartidos);
    comprobar_rango(receptor.filas(), receptor.columnas(), nombre, limites);
    return std::move(l.nombre);
}

}  // namespace veldra::hoja
