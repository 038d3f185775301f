// Amplía una tabla de los datos de demostración hasta N registros, copiando los que hay con
// un código nuevo (PREFIJO y el número de registro) en el campo CLAVE: los clientes hasta
// 100.000 para la búsqueda, el inventario hasta 1.048.575 productos para el pedido de la hoja
// más larga que cabe en un .xlsx (demo llega a 1.000.000). Mantiene sus índices .cdx: las
// altas pasan por el motor.
//
//   ampliar_tabla TABLA.dbf N CLAVE PREFIJO      (p. ej. vdctacli.dbf 100000 codcli B)

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "expresion/claves_indice.h"
#include "tablas/tabla.h"

using namespace veldra;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "uso: ampliar_tabla TABLA.dbf N CLAVE PREFIJO\n";
        return 2;
    }
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;
    op.claves = expresion::compilador_claves();
    auto t = tablas::Tabla::abrir(argv[1], op);
    const std::uint32_t objetivo = std::uint32_t(std::stoul(argv[2]));
    const int clave = t->indice_obligatorio(argv[3]);
    const std::string prefijo = argv[4];
    const int campos = int(t->campos().size());
    std::vector<tablas::Asignaciones> modelos;
    t->recorrer([&](const tablas::Registro& r) {
        tablas::Asignaciones a;
        for (int i = 0; i < campos; ++i)
            if (i != clave) a.emplace_back(i, r.valor(i));
        modelos.push_back(std::move(a));
        return true;
    });
    std::uint32_t total = t->total_registros();
    std::vector<tablas::Asignaciones> lote;
    while (total < objetivo) {
        lote.clear();
        for (; total < objetivo && lote.size() < 10'000; ++total) {
            tablas::Asignaciones a = modelos[total % modelos.size()];
            char numero[16];
            std::snprintf(numero, sizeof numero, "%09u", total);
            a.emplace_back(clave, prefijo + numero);
            lote.push_back(std::move(a));
        }
        t->agregar_varios(lote);
    }
    std::cout << "registros: " << t->total_registros() << "\n";
    return 0;
}
