#pragma once

// La selección múltiple (seleccionar) sin su ventana: marcar cualquier número de filas de
// una tabla, buscando por palabras como en las búsquedas, y devolver los valores marcados
// como un texto. Trabaja sobre dos tablas de trabajo en la carpeta de trabajo, con el nombre
// del alias de origen seguido de "_01" (todos los registros con su marca `tocado`) y "_02"
// (las filas listadas, con `registro`, su número en la primera). Al cerrar quedan en disco.
//
//   f_selecciona(s, ruta_tabla(carpeta, "vdgruinv"), "archi0");
//   SeleccionMultiple m(s, cadenas::seleccion_grupos(grupos));
//   m.pulsar(0);                         // marca o desmarca la primera fila listada
//   grupos = m.guardar_seleccion();      // "01  , 07  , "

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/busquedas/busqueda_columnas.h"
#include "nucleo/busquedas/busqueda_lista.h"
#include "nucleo/busquedas/busqueda_parametros.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct FilaSeleccion {
    uint32_t registro = 0;  // su número en la tabla de trabajo completa
    bool tocado = false;
    std::vector<tablas::Valor> valores;  // uno por campo de <CAMPOS >, `tocado` al día
};

class SeleccionMultiple {
  public:
    // Crea las dos tablas de trabajo (reemplazando las que hubiera), marca las filas cuyo
    // valor de <RETORNO >, con sus blancos finales, aparece dentro de TOCADOS, y lista con la
    // búsqueda vacía. Lanza Error en castellano si la cadena no sirve (como Busqueda) o si
    // las tablas de trabajo no se pueden crear.
    SeleccionMultiple(Sesion& s, std::string_view cadena);
    // Si no se cerró, cierra como al salir con Esc.
    ~SeleccionMultiple();
    SeleccionMultiple(const SeleccionMultiple&) = delete;
    SeleccionMultiple& operator=(const SeleccionMultiple&) = delete;

    const ParametrosBusqueda& parametros() const { return p_; }
    std::string rotulo() const { return rotulo_buscar(p_); }
    const std::vector<ColumnaBusqueda>& columnas() const { return columnas_; }
    // Los alias (y nombres de archivo sin extensión) de las dos tablas de trabajo.
    const std::string& alias_completa() const { return alias_completa_; }
    const std::string& alias_vista() const { return alias_vista_; }

    // Vuelve a listar con lo escrito ahora en el cuadro (el botón "X" lo deja vacío).
    void buscar(std::string_view escrito);
    const std::vector<FilaSeleccion>& filas() const { return filas_; }

    // Una pulsación en una fila listada (desde 0) cambia su marca; sin esa fila, nada.
    void pulsar(size_t fila);
    // "Selecciona Todo" y "Limpiar Selección": solo las filas listadas ahora; las que la
    // búsqueda oculta conservan su marca.
    void seleccionar_todo() { marcar_listadas(true); }
    void limpiar_seleccion() { marcar_listadas(false); }

    // "Guardar Selección": el valor de <RETORNO > de cada fila marcada, como está guardado
    // y seguido de ", ", en el orden de los registros del origen ("" sin marcas); cierra y
    // lo devuelve.
    std::string guardar_seleccion();
    // Esc o la barra: cierra y devuelve TOCADOS tal como llegó.
    std::string cerrar();
    bool abierta() const { return lista_.has_value(); }

  private:
    void crear_tablas(tablas::Tabla& origen);
    void marcar(size_t fila, bool tocado);
    void marcar_listadas(bool tocado);

    Sesion& s_;
    ParametrosBusqueda p_;
    std::string alias_completa_, alias_vista_;
    tablas::Tabla* completa_ = nullptr;  // en s_.areas mientras esté abierta
    tablas::Tabla* vista_ = nullptr;
    int tocado_completa_ = -1, tocado_vista_ = -1, registro_vista_ = -1;
    std::optional<ListaBusqueda> lista_;  // sobre la tabla completa
    std::vector<ColumnaBusqueda> columnas_;
    std::vector<FilaSeleccion> filas_;  // las de la tabla vista, en su orden
    int columna_tocado_ = -1;           // entre las de <CAMPOS >, -1 si no está
    std::string retorno_;
};

}  // namespace veldra::nucleo
