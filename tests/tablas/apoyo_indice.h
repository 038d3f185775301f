#pragma once

// Una tabla de prueba en disco con índice estructural: código, nombre, importe y fecha, y
// etiquetas sobre texto, mayúsculas, número, fecha compuesta y con FOR.

#include <memory>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "expresion/claves_indice.h"
#include "tablas/tabla.h"

namespace veldra::pruebas {

inline tablas::OpcionesApertura opciones_indice(bool exclusivo = false) {
    tablas::OpcionesApertura op;
    op.exclusivo = exclusivo;
    op.sincronizar = false;
    op.claves = expresion::compilador_claves();
    return op;
}

// Campos: CODIGO C(6), NOMBRE C(nombre), IMPORTE N(10,2), FECHA D.
inline std::unique_ptr<tablas::Tabla> tabla_indexada(
    const std::string& ruta, const std::vector<tablas::DefinicionEtiqueta>& etiquetas,
    int ancho_nombre = 20) {
    {
        auto t = tablas::Tabla::crear(ruta,
                                      {{"codigo", 'C', 6},
                                       {"nombre", 'C', ancho_nombre},
                                       {"importe", 'N', 10, 2},
                                       {"fecha", 'D'}},
                                      {}, opciones_indice(true));
        t->crear_indice(etiquetas);
    }
    return tablas::Tabla::abrir(ruta, opciones_indice());
}

inline const std::vector<tablas::DefinicionEtiqueta>& etiquetas_prueba() {
    static const std::vector<tablas::DefinicionEtiqueta> e = {
        {"CODIGO", "codigo", "", false, false},
        {"NOMBRE", "UPPER(nombre)", "", false, false},
        {"IMPORTE", "importe", "", false, false},
        {"FECHA", "DTOS(fecha)+codigo", "importe > 0", false, false},
    };
    return e;
}

}  // namespace veldra::pruebas
