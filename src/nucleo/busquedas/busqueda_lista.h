#pragma once

// Lo que lista una búsqueda: las filas de una tabla que cumplen <FILTRO >, cuyo valor de
// <BUSCANDO > contiene las palabras escritas (f_compara), con los campos de <CAMPOS >, en
// el orden de <ORDENADO > (ascendente por códigos de carácter y estable). Las expresiones
// se compilan una vez, al armar la lista. La primera búsqueda recorre la tabla y guarda, ya
// ordenadas, las filas que cumplen el filtro con su texto de <BUSCANDO >; las siguientes
// solo comparan las palabras con esos textos (la ventana busca tras cada pausa al
// escribir). Si la tabla tiene otro número de registros (alguien añadió), se vuelve a
// recorrer; un registro cambiado por otro mientras la lista vive no se ve hasta entonces.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expresion/expresion.h"
#include "expresion/variables.h"
#include "nucleo/busquedas/busqueda_parametros.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

struct FilaBusqueda {
    uint32_t registro = 0;               // su número en la tabla recorrida
    std::vector<tablas::Valor> valores;  // uno por campo de <CAMPOS >, como los lee el motor
    std::string retorno;                 // el campo de <RETORNO >, como texto_guardado()
};

class ListaBusqueda {
  public:
    // Compila contra la tabla (cuyos campos se pueden calificar con `alias`) y las variables
    // del programa. Lanza Error en castellano si un campo no existe o una expresión está
    // mal escrita. La tabla y las variables deben vivir mientras viva la lista.
    ListaBusqueda(tablas::Tabla& tabla, const std::string& alias, const ParametrosBusqueda& p,
                  const expresion::Variables* variables);

    // Las filas para lo escrito en el cuadro de búsqueda (se recorta y pasa a mayúsculas;
    // vacío: todas las que cumplen el filtro). Lanza Error si una expresión falla al evaluarse.
    std::vector<FilaBusqueda> listar(std::string_view escrito);

    // Los índices en la tabla de los campos de <CAMPOS > y el de <RETORNO >.
    const std::vector<int>& campos() const { return campos_; }
    int campo_retorno() const { return retorno_; }

  private:
    // Una fila que cumple el filtro, con lo que la búsqueda compara.
    struct FilaGuardada {
        FilaBusqueda fila;
        std::string texto;  // el valor de <BUSCANDO >, preparado con para_comparar (hasta
                            // pasar a textos_)
        bool nulo = false;  // <BUSCANDO > dio nulo: ninguna palabra lo encuentra
    };
    void recorrer_tabla();

    tablas::Tabla& tabla_;
    std::vector<int> campos_;
    int retorno_ = -1;
    std::optional<expresion::Expresion> filtro_, buscando_;
    std::vector<expresion::Expresion> orden_;
    std::vector<FilaGuardada> guardadas_;
    // Los textos de las filas guardadas, en su orden, uno tras otro y cada uno seguido de un
    // 0: la primera palabra se busca de una pasada por todos (sin saltar de un texto suelto a
    // otro por la memoria). fin_texto_[i] es donde acaba el de guardadas_[i].
    std::string textos_;
    std::vector<size_t> fin_texto_;
    std::optional<uint32_t> registros_recorridos_;  // vacío: aún no se recorrió
    // El fallo de <BUSCANDO > al recorrer: sale en la primera búsqueda con palabras, como
    // si se evaluara entonces (sin palabras, la expresión no hace falta).
    std::optional<Error> fallo_buscando_;
};

// Las palabras que se buscan: lo escrito sin blancos alrededor y en mayúsculas.
std::string palabras_de_busqueda(std::string_view escrito);

// El valor del campo tal como está guardado: un texto con su ancho completo (rellenado con
// blancos); números, fechas y lógicos con los caracteres del registro. Lanza Error con un
// memo o un campo binario, que no se pueden devolver como texto.
std::string texto_guardado(const tablas::Tabla& tabla, const tablas::Registro& registro, int campo);

// El índice del campo de la tabla; Error en castellano si no existe.
int campo_de_busqueda(const tablas::Tabla& tabla, std::string_view nombre, const char* etiqueta);

}  // namespace veldra::nucleo
