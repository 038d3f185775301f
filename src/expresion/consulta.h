#pragma once

// Consultas sobre una tabla: los registros que cumplen una condición, con columnas
// calculadas, en un orden y hasta un límite, a memoria o a una tabla nueva; y la cuenta de
// los que la cumplen. Los registros borrados nunca entran. Los textos se comparan como en
// las consultas: sobre el largo del más corto (Comparacion::consulta).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tablas/archivo.h"
#include "tablas/campo.h"
#include "tablas/tabla.h"
#include "tablas/valor.h"
#include "variables.h"

namespace veldra::expresion {

struct Columna {
    // Vacío: el del campo si la expresión es solo un campo; si no, EXP_ y su posición.
    std::string nombre;
    std::string expresion;
};

struct Consulta {
    std::string condicion;          // vacía: todos los registros
    std::vector<Columna> columnas;  // vacía: todos los campos del origen
    // Expresiones sobre el origen o nombres de columna del resultado; ascendente por
    // códigos de carácter y estable (a igual clave, el orden de los registros).
    std::vector<std::string> orden;
    std::optional<size_t> limite;  // filas como mucho, contadas ya ordenadas
};

struct EntornoConsulta {
    std::string alias;  // con qué alias se pueden calificar los campos; vacío: el del archivo
    const Variables* variables = nullptr;
    std::function<tablas::FechaHora()> reloj;  // DATE() y TIME(); vacío: el del sistema
};

struct ResultadoConsulta {
    // Tipo, ancho y decimales de cada columna, como los tomaría una tabla nueva: un campo
    // solo conserva los suyos; un texto, el largo de su valor más largo (al menos 1; más de
    // 254 es memo); un número, N(14,2), con más decimales si los tienen los campos que usa
    // y N(10,0) si siempre es entero, ensanchado si algún valor no cabe; fechas D, lógicos L.
    std::vector<tablas::DefinicionCampo> campos;
    // Los valores de cada fila; un campo C llega con su ancho completo, como está guardado.
    std::vector<std::vector<tablas::Valor>> filas;
    std::vector<uint32_t> registros;  // el número en el origen de cada fila
};

// Lanzan ErrorExpresion (con el mensaje precedido de la parte de la consulta que falla)
// o el Error del motor.
ResultadoConsulta seleccionar(tablas::Tabla& origen, const Consulta& consulta,
                              const EntornoConsulta& entorno = {});
// El resultado en una tabla nueva (falla si el archivo ya existe), con la página de
// códigos del origen. Queda abierta.
std::unique_ptr<tablas::Tabla> seleccionar_en_tabla(tablas::Tabla& origen, const Consulta& consulta,
                                                    const std::string& ruta,
                                                    const EntornoConsulta& entorno = {},
                                                    const tablas::OpcionesApertura& apertura = {});
std::unique_ptr<tablas::Tabla> seleccionar_en_tabla(tablas::Tabla& origen, const Consulta& consulta,
                                                    std::unique_ptr<tablas::Archivo> dbf,
                                                    std::unique_ptr<tablas::Archivo> memo,
                                                    const EntornoConsulta& entorno = {},
                                                    const tablas::OpcionesApertura& apertura = {});
// Los registros que cumplen la condición (vacía: todos los no borrados).
size_t contar(tablas::Tabla& origen, std::string_view condicion,
              const EntornoConsulta& entorno = {});

// "expresión [AS nombre], ..." cortada como dividir_lista(); sin AS, el nombre queda vacío.
std::vector<Columna> columnas_de_lista(std::string_view lista);
// "expresión, ..." cortada como dividir_lista().
std::vector<std::string> orden_de_lista(std::string_view lista);

}  // namespace veldra::expresion
