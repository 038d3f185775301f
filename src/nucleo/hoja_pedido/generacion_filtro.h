#pragma once

// Qué productos del inventario entran en la hoja de pedido. Todo se evalúa aquí, en C++,
// sobre los valores del registro: lo que escribe el usuario nunca se pega en el texto de una
// expresión.

#include <string>
#include <string_view>

#include "expresion/operaciones.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

// Un rango de códigos o de grupos; una cota vacía es abierta.
struct Rango {
    std::string desde, hasta;
};

// Los textos se comparan como en las condiciones: enteros, el más corto con blancos.
using expresion::comparar_rellenando;
// Las cotas sin blancos alrededor y, si vienen las dos al revés, cambiadas de lugar.
Rango rango_ordenado(std::string_view desde, std::string_view hasta);
// El comienzo de `valor`, de tantos caracteres como tiene la cota (completado con blancos
// si `valor` es más corto), frente a la cota: así la cota B admite B y B17 por arriba.
int comparar_con_cota(std::string_view valor, std::string_view cota);
bool dentro_del_rango(std::string_view valor, const Rango& r);

struct CriteriosProductos {
    std::string palabras;  // las de la descripción, para f_compara contra nomart
    Rango codigos;         // sobre codart
    Rango grupos;          // sobre grupo
    // El texto de la selección de grupos (cada gruart como está guardado y ", "); vacío:
    // sin selección.
    std::string seleccion_grupos;
    bool incluir_existencia_cero = true;
};

// Los criterios ya resueltos contra los campos del inventario. Lanza Error si falta
// alguno de los campos que usa.
class FiltroProductos {
  public:
    FiltroProductos(const tablas::Tabla& inventario, CriteriosProductos criterios);
    bool cumple(const tablas::Registro& r) const;

  private:
    CriteriosProductos c_;
    int codart_, nomart_, grupo_, existe_act_;
    size_t ancho_grupo_;
    bool con_palabras_, con_seleccion_;
};

}  // namespace veldra::nucleo
