#include "nucleo/busquedas/cadena_buscar_dato.h"

namespace veldra::nucleo {

std::string cadena_buscar_dato(const ParametrosBuscarDato& p) {
    return "<ALIAS " + p.elarchivo + "><CAMPOS " + p.loscampos + "><TITULOS " + p.lostitulos +
           "><BUSCANDO " + p.elbuscando + "><RETORNO " + p.elretorno + "><VENTANA " + p.laventana +
           "><FILTRO verdad><ORDENADO " + p.elordenado + "><TITULO BUSCAR " + p.eltitulo + ">";
}

}  // namespace veldra::nucleo
