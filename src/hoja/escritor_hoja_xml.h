#pragma once

// El XML de la hoja "pedido": la parte de la plantilla con las filas del pedido dentro de su
// <sheetData>. Las filas que ya traiga la plantilla se mezclan con las nuevas por número de
// fila; una celda de la plantilla que el pedido no escribe (valor SinValor o columna fuera
// de los títulos) se copia tal cual. Al terminar se ponen <dimension>, <sheetProtection> y
// la validación de la columna pedido en el lugar que el esquema les da.
//
// Las filas nuevas se serializan a mano en un búfer, sin DOM: son cientos de miles. El búfer
// se entrega por `salida` cada pocos cientos de KiB, de modo que la hoja nunca está entera en
// memoria. Lo que va delante de <sheetData> (con <dimension>, que depende de las filas) se
// conoce al final: ocupa un largo fijo, `largo_prefijo()`, que se reserva al principio.

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "escritor_estilos.h"
#include "escritor_hoja.h"

namespace veldra::hoja::escritura {

class HojaXml {
  public:
    // `hoja` es la parte de la plantilla ya analizada; `pedido[i]` dice si la columna i
    // (desde 0) es la del pedido: sus celdas de datos van desbloqueadas y validadas.
    using Salida = std::function<void(std::string_view)>;
    HojaXml(pugi::xml_document hoja, EstilosHoja& estilos, std::vector<bool> pedido,
            std::string titulo_pedido, Salida salida);

    // Lo que ocupa el principio de la parte, hasta la etiqueta <sheetData> incluida.
    size_t largo_prefijo() const { return largo_prefijo_; }

    // La fila `numero` (desde 1): la 1 es la de títulos, en negrita.
    void fila(uint32_t numero, std::span<const ValorCelda> valores);

    // Entrega por `salida` el resto de la parte (filas de la plantilla que quedan, cierre de
    // <sheetData> y lo que le sigue) y devuelve el principio, de `largo_prefijo()` bytes
    // exactos, que va delante de todo lo entregado.
    std::string terminar();

    // Si una celda escrita tapó una fórmula de la plantilla (la cadena de cálculo del libro
    // deja entonces de valer).
    bool tapo_formulas() const { return tapo_formulas_; }

  private:
    struct CeldaPlantilla {
        uint32_t columna;
        pugi::xml_node nodo;
    };
    struct FilaPlantilla {
        uint32_t numero;
        pugi::xml_node nodo;
    };

    void leer_plantilla();
    std::string prefijo_parte(std::string_view dimension);
    void copiar_filas_hasta(uint32_t numero);
    void mezclar_fila(std::span<const ValorCelda> valores, const pugi::xml_node& fila_plantilla);
    // Escribe un texto o un número; devuelve false si no escribió nada. `rapido`: la fila no
    // está en la plantilla y el estilo sale de la caché por columna; `reemplaza`: hay una
    // celda de la plantilla que vaciar aunque el valor sea un texto vacío.
    bool celda(uint32_t columna, const ValorCelda& valor, uint32_t base, uint8_t cambios,
               bool rapido, bool reemplaza);
    uint32_t estilo(uint32_t columna, uint32_t base, uint8_t cambios, bool rapido);
    void inicio_celda(uint32_t columna, uint32_t estilo);
    void copiar_celda(const pugi::xml_node& celda, uint32_t estilo, bool cambiar_estilo);
    void poner_numero_fila(uint32_t numero);
    uint8_t cambios_de(uint32_t columna) const;
    uint32_t estilo_rapido(uint32_t columna, uint8_t cambios);
    void preparar_partes_finales();
    void completar_partes_finales();
    std::string rango_pedido(uint32_t ultima) const;
    void entregar();

    pugi::xml_document doc_;
    pugi::xml_node raiz_;
    pugi::xml_node datos_;  // <sheetData>
    EstilosHoja& estilos_;
    std::vector<bool> pedido_;
    std::string titulo_pedido_;
    std::string p_;  // prefijo de los elementos ("x:" o nada)

    std::vector<FilaPlantilla> filas_plantilla_;
    size_t siguiente_plantilla_ = 0;
    std::vector<uint32_t> estilo_columna_;                 // <col style> de cada columna del pedido
    std::vector<std::array<int64_t, 8>> estilos_rapidos_;  // por columna y cambios; -1 sin ver
    std::vector<std::string> letras_;

    // Extensión usada: la de la plantilla unida a la del pedido.
    uint32_t fila_min_ = 0, fila_max_ = 0, col_min_ = 0, col_max_ = 0;
    uint32_t ultima_fila_ = 0;
    bool es_titulos_ = false;
    bool tapo_formulas_ = false;

    // La validación de la columna pedido se pone al empezar, con el rango más largo posible,
    // para que lo que cae delante de <sheetData> no crezca; al final se le da el verdadero.
    pugi::xml_node validacion_;
    pugi::xml_node validaciones_;
    bool validaciones_nuevas_ = false;
    std::string cuenta_original_;  // el count de una <dataValidations> de la plantilla
    bool habia_cuenta_ = false;

    Salida salida_;
    std::string cuerpo_;  // lo serializado que aún no se entregó
    size_t largo_prefijo_ = 0;
    char fila_texto_[12] = {};
    size_t fila_largo_ = 0;
};

}  // namespace veldra::hoja::escritura
