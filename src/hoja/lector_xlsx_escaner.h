#pragma once

// El escáner propio de la parte de una hoja de un .xlsx: el XML que escriben los programas de
// hojas (declaración XML en UTF-8, elementos, atributos, las cinco entidades de XML y las
// referencias de carácter, los prefijos que declara la raíz), sin construir para cada
// elemento el nombre "URI local" ni la lista de atributos que arma expat. Comprueba lo mismo
// que expat de lo que acepta; lo demás (DOCTYPE, CDATA, comentarios, instrucciones de
// proceso, otras codificaciones, prefijos declarados fuera de la raíz, XML roto) no lo
// reconoce y lo deja a expat.

#include <string>

#include "lector_xlsx_celdas.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

// Lee la parte entera y entrega a `celdas` lo mismo que expat. Falso si encontró algo que no
// reconoce o que rechazar: lo entregado no vale, lo descomprimido ya no cuenta en el total
// del archivo y la parte se vuelve a leer con expat, que da el resultado o el mensaje.
bool escanear_celdas(ZipSeguro& zip, const std::string& parte, CeldasDeHoja& celdas);

}  // namespace veldra::hoja::lectura
