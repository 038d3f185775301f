#pragma once

// Las reglas de las barras de título, sin ventanas: qué botones se ven al crear la barra y
// cada vez que la ventana se activa o se desactiva, el título de dos líneas y la lista de
// ventanas dejadas por el cambio de módulo.

#include <string>
#include <string_view>

namespace veldra::nucleo {

// Lo que la barra lee de su ventana y del programa.
struct EntradaBarra {
    std::string etiqueta;       // texto de etiqueta de la ventana (palabras de marca)
    bool hay_ayuda = false;     // existe ayuda.dbf en zuayu
    bool swayuda = false;       // el programa permite la ayuda tras tomar el foco
    bool en__buscando = false;  // hay una búsqueda abierta
};

// Lo que la barra muestra.
struct EstadoBarra {
    bool salida = true;
    bool cambio = false;
    bool imagen_ayuda = false;  // el dibujo de ayuda y su botón transparente, visibles
    bool ayuda_habilitada = false;
    bool mostrar_ayuda = false;
    bool fondo_disenado = true;  // el color propio de la barra; si no, cc_cemento
    bool operator==(const EstadoBarra&) const = default;
};

// Las marcas se leen por contención: la palabra en cualquier sitio de la etiqueta.
bool tiene_marca(std::string_view etiqueta, std::string_view marca);

// Al crear la barra (antes de la primera asignación de `muestra`).
EstadoBarra estado_inicial_barra(const EntradaBarra& e);
// Tras asignar `muestra` el valor v: la ventana activa (true) o inactiva (false).
EstadoBarra estado_muestra_barra(bool v, const EntradaBarra& e);

// Si la ventana pide el título del sistema como primera línea ("titulo_sistema").
bool titulo_de_dos_lineas(std::string_view etiqueta);
// El texto del título: el de la ventana, o c_titulo_sistema, un retorno de carro y el de
// la ventana cuando la etiqueta lleva "titulo_sistema".
std::string texto_titulo_barra(std::string_view etiqueta, std::string_view c_titulo_sistema,
                               std::string_view titulo);

// Anota en c_ventanas (nombres en mayúsculas separados por comas) la ventana que se deja
// por el cambio de módulo, salvo que su nombre ya esté contenido en el texto. Devuelve si
// la añadió.
bool anotar_ventana_dejada(std::string& c_ventanas, std::string_view nombre);

}  // namespace veldra::nucleo
