#pragma once

// Las páginas de 512 bytes de un .cdx: su cabecera de nodo y las entradas de los nodos
// interiores y de las hojas (claves comprimidas). Todo puntero es un desplazamiento en bytes.
//
// Cabecera de nodo, 12 bytes little-endian:
//   0-1 atributos (bit 0x01 raíz, bit 0x02 hoja), 2-3 número de claves,
//   4-7 hermano izquierdo, 8-11 hermano derecho (0xFFFFFFFF: ninguno).
// Interior, desde el byte 12: entradas de largo_clave + 8 bytes: la clave, el número de
//   registro (u32 BE) y el desplazamiento del hijo (u32 BE); la entrada i lleva la mayor
//   clave (y su registro) del hijo i.
// Hoja, bytes 12-23: libres (u16), máscara de registro (u32), máscaras de duplicados y de
//   recortados, bits de registro, de duplicados y de recortados, y tamaño de entrada (u8 cada
//   uno). Las entradas crecen desde el byte 24 y los restos de clave se apilan desde el 511
//   hacia abajo, en orden de clave. Cada entrada es un entero LE de "tamaño" bytes: el
//   registro en los bits bajos, luego los bytes compartidos con la clave anterior, luego los
//   bytes de relleno recortados al final; el resto guarda largo − compartidos − recortados.

#include <cstdint>
#include <string>
#include <vector>

#include "error.h"

namespace veldra::tablas {

// El error de un índice que no se entiende; `detalle` va sin punto final.
Error indice_danado(const std::string& nombre, const std::string& detalle);

inline constexpr size_t largo_pagina_cdx = 512;
inline constexpr size_t largo_cabecera_nodo = 12;   // atributos 2 + claves 2 + hermanos 4 + 4
inline constexpr size_t inicio_entradas_hoja = 24;  // cabecera de nodo 12 + máscaras 12
// Bytes de una hoja para entradas y restos: 512 − 24.
inline constexpr size_t espacio_hoja = largo_pagina_cdx - inicio_entradas_hoja;
inline constexpr uint32_t sin_hermano = 0xFFFFFFFF;
inline constexpr uint16_t atributo_raiz = 0x01;
inline constexpr uint16_t atributo_hoja = 0x02;

struct EntradaCdx {
    std::string clave;  // siempre de largo_clave bytes
    uint32_t registro = 0;
    uint32_t hijo = 0;  // solo en los nodos interiores
};

struct NodoCdx {
    uint16_t atributos = atributo_hoja;
    uint32_t izquierda = sin_hermano;
    uint32_t derecha = sin_hermano;
    std::vector<EntradaCdx> entradas;

    bool hoja() const { return atributos & atributo_hoja; }
    bool raiz() const { return atributos & atributo_raiz; }
};

// Cómo se comprimen las entradas de una hoja con esas claves.
struct FormatoHoja {
    uint8_t bits_registro = 0, bits_duplicados = 0, bits_recortados = 0, tamano = 0;
};
// Con b los bits del largo de la clave: tamaño 5 si b > 12, 4 si b > 8, si no 3; duplicados
// y recortados b bits; el registro los 8 × tamaño − 2b restantes. Un registro mayor que esa
// máscara ensancha todas las entradas de la página.
FormatoHoja formato_hoja(size_t largo_clave, uint32_t mayor_registro);

// Bytes libres que quedarían en una hoja con esas entradas (negativo: no caben).
long libres_hoja(const std::vector<EntradaCdx>& entradas, size_t largo_clave, uint8_t relleno);

// La ocupación de una hoja: la compresión de cada clave (bytes compartidos con la anterior y
// relleno recortado), los bytes de sus restos y su mayor registro (que fija el tamaño de
// entrada). Se lleva al día en cada alta y baja mirando solo las claves vecinas, para
// no recomprimir la página entera por cada clave.
struct CompresionClave {
    uint16_t duplicados = 0, recortados = 0;
};
struct OcupacionHoja {
    size_t restos = 0;
    uint32_t mayor = 0;
    std::vector<CompresionClave> claves;  // la de cada entrada, en su orden
};
OcupacionHoja ocupacion_hoja(const std::vector<EntradaCdx>& entradas, size_t largo_clave,
                             uint8_t relleno);
// Lo mismo que libres_hoja() de unas entradas con esa ocupación.
long libres_hoja(const OcupacionHoja& ocupacion, size_t entradas, size_t largo_clave);
// Alta de `x` en la posición `i` y baja de la entrada `i`, ajustando la ocupación.
void insertar_en_hoja(std::vector<EntradaCdx>& entradas, OcupacionHoja& ocupacion, size_t i,
                      EntradaCdx x, size_t largo_clave, uint8_t relleno);
void quitar_de_hoja(std::vector<EntradaCdx>& entradas, OcupacionHoja& ocupacion, size_t i,
                    size_t largo_clave, uint8_t relleno);
// Entradas que caben en un nodo interior: (512 − 12) / (largo + 8).
inline size_t capacidad_interior(size_t largo_clave) {
    return (largo_pagina_cdx - largo_cabecera_nodo) / (largo_clave + 8);
}

// Lanza Error (índice dañado) si la página no es coherente. `nombre` es para los mensajes.
NodoCdx decodificar_nodo(const uint8_t* pagina, size_t largo_clave, uint8_t relleno,
                         const std::string& nombre);
// Escribe los 512 bytes; devuelve false, sin garantías sobre `pagina`, si no caben.
bool codificar_nodo(const NodoCdx& nodo, size_t largo_clave, uint8_t relleno, uint8_t* pagina);
// Lo mismo con la ocupación ya contada de una hoja (no se vuelve a comprimir).
bool codificar_nodo(const NodoCdx& nodo, const OcupacionHoja& ocupacion, size_t largo_clave,
                    uint8_t* pagina);

}  // namespace veldra::tablas
