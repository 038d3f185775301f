/*
 * Reads and rewrites a text file of settings and records the company data. Both reading and
 * rewriting go through partir, so they agree on which lines are settings, and both honour the
 * first line of a repeated key. Rewriting builds the whole text in memory, writes it to a
 * temporary file and renames that over the target, so a failure before the rename leaves the
 * previous file as it was. instalar fills xcontrol first and then stores the summary of the
 * password through that same rewriting.
 */
#include "nucleo/sesion/instalacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/inicio.h"
#include "tablas/error.h"

namespace veldra::nucleo {

// A missing key and a key with an empty value give the same result.
std::string AjustesInstalacion::valor(const std::string& clave) const {
    auto it = valores.find(clave);
    return it == valores.end() ? std::string() : it->second;
}

namespace {

// Clave y valor de una línea "clave = valor"; false si es comentario o no tiene '='.
bool partir(const std::string& linea, std::string& clave, std::string& valor) {
    std::string_view l = recortar(linea);
    if (l.empty() || l[0] == '#' || l[0] == ';') return false;
    // The first '=' splits the line, so "web = a=b" gives "web" and "a=b".
    size_t igual = l.find('=');
    if (igual == std::string_view::npos) return false;
    clave = std::string(recortar(l.substr(0, igual)));
    valor = std::string(recortar(l.substr(igual + 1)));
    return !clave.empty();
}

}  // namespace

AjustesInstalacion leer_instalacion(const std::string& ruta) {
    AjustesInstalacion a;
    std::ifstream f(ruta);
    std::string linea, clave, valor;
    while (std::getline(f, linea))
        if (partir(linea, clave, valor) && !a.valores.count(clave)) a.valores[clave] = valor;
    return a;
}

void guardar_instalacion(const std::string& ruta,
                         const std::map<std::string, std::string>& cambios) {
    std::vector<std::string> lineas;
    {
        std::ifstream f(ruta);
        std::string l;
        while (std::getline(f, l))
            lineas.push_back(l);
    }
    std::map<std::string, bool> puesto;
    for (auto& l : lineas) {
        std::string clave, valor;
        if (partir(l, clave, valor) && cambios.count(clave) && !puesto[clave]) {
            l = clave + " = " + cambios.at(clave);
            puesto[clave] = true;
        }
    }
    for (const auto& [clave, valor] : cambios)
        if (!puesto[clave]) lineas.push_back(clave + " = " + valor);
    std::string texto;
    for (const auto& l : lineas)
        texto += l + '\n';
    // Guarda el resumen de la contraseña: solo su dueño lo lee. El temporal nace con 0600
    // (y se corrige si quedó uno de antes con otros permisos), y el renombre reemplaza al
    // archivo anterior con los permisos que tuviera.
    std::string tmp = ruta + ".guardando";
    // The number arrives by value, so the unlink cannot change the errno being reported.
    auto fallo = [&](int numero) {
        ::unlink(tmp.c_str());
        return Error(CodigoError::escritura,
                     "No se pudo escribir " + ruta + ": " + texto_error_sistema(numero) + ".");
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw fallo(errno);
    bool bien = ::fchmod(fd, 0600) == 0;
    // write may take less than asked: with 100 bytes and 60 taken, the next turn starts at byte
    // 60.
    for (size_t hecho = 0; bien && hecho < texto.size();) {
        ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) bien = false;
        if (bien) hecho += size_t(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name
    // with incomplete content.
    bien = bien && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno with its own failure.
    int numero = errno;
    if (::close(fd) != 0 && bien) {
        bien = false;
        numero = errno;
    }
    if (!bien) throw fallo(numero);
    if (std::rename(tmp.c_str(), ruta.c_str()) != 0) throw fallo(errno);
}

std::string ruta_instalacion(const Sesion& s) {
    return unir_ruta(s.g.c_carpeta, "instalacion.ini");
}

std::string clave_inicial(const std::string& escrita) {
    std::string clave = mayusculas(recortar(escrita));
    // Counted after trimming, so " abc " passes as "ABC" and blanks alone are refused.
    if (clave.empty() || contar_caracteres(clave) > 10)
        throw Error(CodigoError::argumento_invalido,
                    "La clave inicial debe tener entre 1 y 10 caracteres.");
    return clave;
}

bool instalar(Sesion& s, const std::string& empresa, const std::string& rif,
              const std::string& clave) {
    if (!abrir(s, "xcontrol")) return false;
    auto& t = s.areas.tabla("xcontrol");
    tablas::Asignaciones datos{{t.indice_obligatorio("nombre"), empresa},
                               {t.indice_obligatorio("rif"), rif}};
    // Updates the first live record if there is one, so installing again does not add a second
    // company.
    if (auto r = primer_registro(t))
        t.actualizar(*r, datos);
    else
        t.agregar(datos);
    f_cerrar(s, "xcontrol");
    guardar_instalacion(ruta_instalacion(s),
                        {{clave_instalacion::clave_inicial, resumir_clave(clave)}});
    return true;
}

}  // namespace veldra::nucleo
