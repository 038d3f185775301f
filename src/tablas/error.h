#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace veldra {

// Números de error del motor; siguen la numeración que el usuario de estos sistemas
// reconoce en los mensajes (1 archivo inexistente, 15 no es una tabla, ...).
enum class CodigoError : int {
    archivo_inexistente = 1,
    sintaxis = 10,
    alias_inexistente = 13,
    archivo_en_uso = 3,
    registro_fuera_de_rango = 5,
    campo_inexistente = 12,
    no_es_tabla = 15,
    desbordamiento_numerico = 39,
    memo_invalido = 41,
    tipo_incorrecto = 107,
    registro_bloqueado = 109,
    solo_lectura = 111,
    caracter_no_representable = 1300,
    division_por_cero = 1307,
    texto_demasiado_largo = 1903,
    lectura = 1104,
    escritura = 1105,
    acceso_denegado = 1705,
    argumento_invalido = 11,
};

// Error de ejecución del programa: número, mensaje en castellano, rutina y lugar.
class Error : public std::runtime_error {
  public:
    Error(CodigoError codigo, const std::string& mensaje, std::string rutina = {},
          std::string lugar = {})
        : std::runtime_error(mensaje),
          codigo_(codigo),
          rutina_(std::move(rutina)),
          lugar_(std::move(lugar)) {}

    CodigoError codigo() const { return codigo_; }
    int numero() const { return static_cast<int>(codigo_); }
    const std::string& rutina() const { return rutina_; }
    const std::string& lugar() const { return lugar_; }

  private:
    CodigoError codigo_;
    std::string rutina_;
    std::string lugar_;
};

// El texto en castellano de un error del sistema (un errno): el único sitio donde un
// número del sistema pasa a palabras, para que un "Permission denied" o un "File exists" en
// inglés nunca llegue al usuario. Un número sin texto propio se da como número.
inline std::string texto_error_sistema(int numero) {
    switch (numero) {
        case ENOENT:
            return "no existe";
        case EACCES:
        case EPERM:
            return "acceso denegado";
        case EROFS:
            return "el sistema de archivos es de solo lectura";
        case ENOSPC:
            return "no queda espacio en el disco";
        case EDQUOT:
            return "se agotó la cuota de disco";
        case EEXIST:
            return "ya existe";
        case EISDIR:
            return "es una carpeta";
        case ENOTDIR:
            return "una parte de la ruta no es una carpeta";
        case ENOTEMPTY:
            return "la carpeta no está vacía";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case ELOOP:
            return "demasiados enlaces simbólicos en la ruta";
        case EXDEV:
            return "no se puede mover a otro sistema de archivos";
        case EBUSY:
        case ETXTBSY:
            return "está ocupado por otro proceso";
        case EAGAIN:
            return "no está disponible en este momento";
        case ENOLCK:
            return "no quedan bloqueos disponibles";
        case EDEADLK:
            return "el bloqueo dejaría a dos procesos esperándose";
        case EMFILE:
        case ENFILE:
            return "hay demasiados archivos abiertos";
        case ENOMEM:
            return "no queda memoria";
        case EFBIG:
            return "el archivo es demasiado grande";
        case EIO:
            return "error de entrada/salida";
        case ESTALE:
            return "el archivo ya no existe en el servidor";
        case ETIMEDOUT:
            return "se agotó el tiempo de espera";
        case EINTR:
            return "la operación se interrumpió";
        case EINVAL:
            return "operación no válida para este archivo";
        case ENODEV:
        case ENXIO:
            return "el dispositivo no existe";
        case ENOTSUP:
            return "operación no admitida";
        case EBADF:
            return "el archivo no está abierto";
        default:
            return "error del sistema número " + std::to_string(numero);
    }
}

// Lo mismo para un error de std::filesystem o std::system_error: solo los de la categoría
// del sistema son un errno.
inline std::string texto_error_sistema(const std::error_code& ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return texto_error_sistema(ec.value());
    return "error número " + std::to_string(ec.value());
}

}  // namespace veldra
