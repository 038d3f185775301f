#pragma once

// Las búsquedas de elegir un valor (buscar3 y busca) sin su ventana: la lista que se va
// estrechando con las palabras escritas, la regla de elección por pulsaciones y lo que se
// devuelve y se cierra al salir. La espera de 300 ms entre teclas es cosa de la ventana.
//
//   f_selecciona(s, ruta_tabla(carpeta, "vdctainv"), "archi0");
//   Busqueda b(s, cadenas::busqueda_articulos(), ClaseBusqueda::buscar3);
//   b.buscar("cafe 250");          // b.filas(): las que contienen CAFE y 250
//   b.pulsar(0);                   // elige la primera; pulsarla otra vez la confirma
//   std::string codigo = b.cerrar();

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/busquedas/busqueda_columnas.h"
#include "nucleo/busquedas/busqueda_lista.h"
#include "nucleo/busquedas/busqueda_parametros.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

enum class ClaseBusqueda {
    buscar3,  // tres columnas; al cerrar cierra también el alias de origen
    busca,    // dos columnas; al cerrar deja el origen abierto y seleccionado
};

// Lo que hizo una pulsación en una fila.
enum class Pulsacion {
    nada,        // no había fila (lista vacía) o la búsqueda ya se cerró
    elegida,     // la fila queda elegida (la primera vez, o en lugar de otra)
    confirmada,  // se pulsó la fila elegida: la ventana se cierra con ella
};

class Busqueda {
  public:
    // Lee la cadena de etiquetas y arma la lista inicial (sin palabras). La tabla del alias
    // de <ALIAS > debe estar abierta. Lanza Error en castellano si la cadena no sirve: falta
    // un parámetro, un campo no existe, una expresión está mal escrita, el campo de
    // <RETORNO > no está entre los de <CAMPOS > o hay más títulos que columnas.
    Busqueda(Sesion& s, std::string_view cadena, ClaseBusqueda clase);
    // Si no se cerró, cierra como al salir con Esc.
    ~Busqueda();
    Busqueda(const Busqueda&) = delete;
    Busqueda& operator=(const Busqueda&) = delete;

    const ParametrosBusqueda& parametros() const { return p_; }
    std::string rotulo() const { return rotulo_buscar(p_); }
    const std::vector<ColumnaBusqueda>& columnas() const { return columnas_; }

    // Reemplaza la lista por la de lo escrito ahora en el cuadro. Lo elegido sigue elegido
    // aunque su fila ya no se liste.
    void buscar(std::string_view escrito);
    const std::vector<FilaBusqueda>& filas() const { return filas_; }

    // Una pulsación en la fila (desde 0) de la lista actual. Si hay <OTRO VALOR >, la
    // ventana lo lleva a cabo tras cada `elegida`; tras `confirmada`, llama a cerrar().
    Pulsacion pulsar(size_t fila);
    // El valor de <RETORNO > de la fila elegida, como está guardado; "" si no hay.
    const std::string& retorno() const { return retorno_; }

    // Al salir, de cualquier modo (Seleccionar, segunda pulsación, Esc o la barra):
    // devuelve retorno(). buscar3 cierra el alias de origen; busca lo vuelve a seleccionar.
    std::string cerrar();
    bool abierta() const { return lista_.has_value(); }

  private:
    Sesion& s_;
    ClaseBusqueda clase_;
    ParametrosBusqueda p_;
    std::optional<ListaBusqueda> lista_;
    std::vector<ColumnaBusqueda> columnas_;
    std::vector<FilaBusqueda> filas_;  // la copia de trabajo: lo que muestra la rejilla
    std::string retorno_;
};

// La tabla abierta con el alias de una búsqueda; Error en castellano si no lo está.
tablas::Tabla& tabla_de_busqueda(Sesion& s, const std::string& alias);

}  // namespace veldra::nucleo
