#pragma once

// Las reglas de la entrada al programa, sin la ventana: la lista de usuarios, el usuario
// inicial, la entrada automática, "Confirmar" con sus tres intentos y la cuenta atrás.

#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

inline constexpr const char* nombre_usuario_inicial = "USUARIO INICIAL";
inline constexpr const char* archivo_entrada_automatica = "qqauto.qqq";
inline constexpr int intentos_de_clave = 3;

// Los nombres de los usuarios en orden alfabético. Si la tabla está vacía le añade el
// usuario inicial con la clave inicial de la instalación; si la instalación aún no tiene
// clave inicial no añade nada (un usuario sin clave no podría entrar nunca) y da solo el
// nombre del usuario inicial, que se crea cuando alguien pone su clave (ver
// Ingreso::crear_usuario_inicial). Vacía si la tabla no abre.
std::vector<std::string> nombres_usuarios(Sesion& s);

// La tabla de usuarios está vacía y la instalación no tiene clave inicial: la entrada pide
// la clave del usuario inicial dos veces antes de crearlo.
bool pide_clave_inicial(Sesion& s);

// Entrada automática: si el archivo marcador está en la carpeta de trabajo (y es del
// usuario del sistema y nadie más puede escribirlo), entra el primer usuario en el orden
// guardado; con la tabla vacía (sin clave inicial), el usuario inicial. Devuelve true si
// entró.
bool entrada_automatica(Sesion& s);

class Ingreso {
  public:
    enum class Resultado {
        clave_vacia,
        aceptado,
        clave_invalida,
        sin_intentos,
        sin_tabla,
        claves_distintas,  // las dos claves del usuario inicial no son iguales
        clave_larga,       // la clave del usuario inicial pasa de 10 caracteres
    };
    explicit Ingreso(Sesion& s) : s_(s) {}
    // Comprueba el nombre elegido y la clave tecleada. Da los avisos del caso; al aceptar
    // llena c_usuario, c_negadas y c_limitado; al agotarse los intentos pone swsalida.
    // Una clave en claro de una instalación anterior entra una vez y queda cambiada por su
    // resumen.
    Resultado confirmar(const std::string& nombre, const std::string& clave);
    // Con la tabla vacía y sin clave inicial: crea el usuario inicial con la clave tecleada
    // dos veces (de 1 a 10 caracteres, en mayúsculas) y entra con él. Los desacuerdos se
    // avisan y no cuentan como intentos.
    Resultado crear_usuario_inicial(const std::string& clave, const std::string& repetida);
    int intentos() const { return xcuenta_; }

  private:
    Sesion& s_;
    int xcuenta_ = 0;
};

// La cuenta atrás de 50 segundos: un tic cada 100 ms suma 0,2 por ciento.
class CuentaAtras {
  public:
    void tic() {
        if (tics_ < tics_totales) ++tics_;
    }
    double lapso() const { return tics_ * 0.2; }
    bool agotada() const { return tics_ >= tics_totales; }

  private:
    static constexpr int tics_totales = 500;
    int tics_ = 0;
};

// Al cerrar la ventana, sea como sea: se cierran las tablas y la etapa pasa a 4 (con
// usuario) o 5 (sin él).
void cerrar_ingreso(Sesion& s);

}  // namespace veldra::nucleo
