#pragma once

// La hoja de pedido: una copia de la plantilla con los títulos de las columnas en la fila 1
// de su hoja "pedido" y un producto por fila desde la 2. El resto de la plantilla pasa sin
// cambios, y la plantilla misma no se toca.
//
// La hoja sale protegida (sin contraseña) salvo la columna cuyo título es PEDIDO, la única
// que el cliente llena; esa columna solo admite números mayores o iguales que cero.

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace veldra::hoja {

// Una celda sin valor que escribir (una fecha, un lógico, cualquier otro tipo de columna):
// la celda se queda como la tenga la plantilla.
using SinValor = std::monostate;

// Lo que se escribe en una celda. Un texto se recorta de blancos en los dos extremos; si
// entonces empieza por un apóstrofo, la marca de texto de las hojas de cálculo, se guarda lo
// que le sigue como texto con formato de texto, de modo que un código 0000123 conserva sus
// ceros. Un número (finito) se escribe tal cual; uno infinito o NaN queda como error #NUM!.
using ValorCelda = std::variant<SinValor, std::string, double>;

// Escribe la hoja de pedido fila a fila, sin tener todas las filas en memoria a la vez.
class EscritorHoja {
  public:
    // Abre y comprueba la plantilla (un .xlsx con una hoja "pedido") y escribe la fila de
    // títulos. `destino` sin extensión recibe ".xlsx", como al guardar desde la hoja de
    // cálculo. Lanza veldra::Error (de lectura si es la plantilla, argumento_invalido si
    // los títulos pasan de las 16.384 columnas de una hoja).
    EscritorHoja(const std::string& plantilla, const std::string& destino,
                 const std::vector<std::string>& encabezados);
    ~EscritorHoja();
    EscritorHoja(const EscritorHoja&) = delete;
    EscritorHoja& operator=(const EscritorHoja&) = delete;

    // La fila siguiente: un valor por título, en el orden de los títulos. Otro número de
    // valores, o pasar de las 1.048.576 filas de una hoja, es un Error argumento_invalido.
    void agregar_fila(std::span<const ValorCelda> valores);

    // Escribe el libro en un temporal junto al destino y lo renombra sobre él (un archivo
    // anterior con ese nombre se reemplaza). Devuelve la ruta escrita. Si falla, lanza un
    // veldra::Error de escritura que nombra el destino y no deja ningún archivo.
    std::string guardar();

  private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

// La rutina de siempre: la plantilla, el nombre de la hoja de pedido, los nombres de las
// columnas de la tabla de trabajo y sus registros. Devuelve la ruta del archivo escrito;
// los errores son los de EscritorHoja. Un destino que es la plantilla misma se rechaza.
std::string p_crear_excel(const std::string& plantilla, const std::string& destino,
                          const std::vector<std::string>& encabezados,
                          const std::vector<std::vector<ValorCelda>>& filas);

}  // namespace veldra::hoja
