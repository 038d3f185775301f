#pragma once

// Cadenas de etiquetas: "<ETIQUETA valor>" una tras otra, con las que un llamador le pasa a
// una ventana todos sus parámetros. Aquí se extraen y aquí se arman todas las del sistema.

#include <map>
#include <string>
#include <string_view>

namespace veldra::nucleo {

// El valor de la etiqueta (buscada con su "<" y su blanco, "<ALIAS ") hasta el carácter
// límite; "" si la etiqueta no está. Nunca falla y no recorta nada.
std::string f_saca(std::string_view etiqueta, std::string_view cadena,
                   std::string_view limite = ">");

// Une las líneas de una plantilla quitando blancos y tabuladores iniciales y los saltos de
// línea, y pone cada valor en su lugar marcado «{NOMBRE}».
std::string componer(std::string_view plantilla,
                     const std::map<std::string, std::string>& valores = {});

// Las cadenas que arma el sistema.
namespace cadenas {
std::string busqueda_articulos();
std::string busqueda_grupos();
std::string seleccion_grupos(const std::string& tocados);
std::string busqueda_clientes(const std::string& c_filtro);
std::string pedido_generado(long renglones);
std::string hoja_creada(long productos);
std::string sin_conexion();
}  // namespace cadenas

}  // namespace veldra::nucleo
