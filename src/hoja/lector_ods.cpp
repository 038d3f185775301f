#include "lector_ods.h"

#include "lector_error.h"
#include "lector_ods_ajustes.h"
#include "lector_ods_celdas.h"

namespace veldra::hoja::lectura {

bool es_paquete_ods(const ZipSeguro& zip) {
    return !zip.existe("_rels/.rels") && (zip.existe("mimetype") || zip.existe("content.xml"));
}

Hoja leer_ods(ZipSeguro& zip) {
    ConstructorHoja hoja;
    std::string nombre = leer_ods(zip, hoja);
    return hoja.terminar(std::move(nombre));
}

std::string leer_ods(ZipSeguro& zip, ReceptorCeldas& hoja) {
    comprobar_paquete_ods(zip);
    if (!zip.existe("content.xml"))
        rechazar_danado(zip.archivo(), "falta la parte «content.xml», la de las hojas");
    const std::string activa = hoja_activa_ods(zip);
    std::string nombre;
    // Una hoja activa que no existe deja la primera, como hacen las hojas de cálculo: hace
    // falta otra pasada, porque solo al final se sabe que no estaba.
    if (!leer_contenido_ods(zip, activa, hoja, nombre) && !activa.empty())
        leer_contenido_ods(zip, "", hoja, nombre);
    return nombre;
}

}  // namespace veldra::hoja::lectura
