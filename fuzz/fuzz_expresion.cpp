// El compilador de expresiones y su evaluación: la entrada es el texto que teclearía un
// usuario, compilado sobre una tabla pequeña en memoria (campos de cada tipo, con memo) y
// evaluado sobre cada uno de sus registros. ErrorExpresion y veldra::Error son rechazos
// correctos; cualquier otra cosa, un fallo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "expresion/expresion.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

using namespace veldra;

namespace {

std::unique_ptr<tablas::Tabla> tabla_pequena() {
    tablas::OpcionesApertura op;
    op.sincronizar = false;
    auto t = tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("clientes.dbf"),
                                  std::make_unique<tablas::ArchivoMemoria>("clientes.fpt"),
                                  {{"codcli", 'C', 6},
                                   {"nomcli", 'C', 30},
                                   {"saldo", 'N', 12, 2},
                                   {"alta", 'D'},
                                   {"activo", 'L'},
                                   {"visitas", 'I'},
                                   {"notas", 'M'},
                                   {"nulo", 'C', 4, 0, true}},
                                  {}, op);
    t->agregar({{0, "000001"},
                {1, "CAFÉ DEL PUERTO"},
                {2, 1234.5},
                {3, tablas::Fecha{2024, 2, 29}},
                {4, true},
                {5, 7},
                {6, "primera línea\nsegunda"}});
    t->agregar({{0, "000002"}, {1, ""}, {2, -0.01}, {4, false}, {5, -2147483647}});
    t->agregar({});
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static auto tabla = tabla_pequena();
    std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    try {
        expresion::Ambito ambito(*tabla);
        auto e = expresion::Expresion::compilar(texto, ambito);
        tabla->recorrer([&](const tablas::Registro& r) {
            try {
                (void)e.evaluar(r);
            } catch (const Error&) {
            }
            return true;
        });
    } catch (const Error&) {
    }
    return 0;
}
