// Amplía la tabla de clientes de los datos de demostración (300 clientes) hasta N, copiando
// los que hay con códigos nuevos, para medir la búsqueda de clientes sobre una tabla grande.
// Mantiene su índice .cdx (las altas pasan por el motor).
//
//   ampliar_clientes CARPETA_EMPRESA/vdctacli.dbf N

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "expresion/claves_indice.h"
#include "tablas/tabla.h"

using namespace veldra;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: ampliar_clientes vdctacli.dbf N\n";
        return 2;
    }
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;
    op.claves = expresion::compilador_claves();
    auto t = tablas::Tabla::abrir(argv[1], op);
    const std::uint32_t objetivo = std::uint32_t(std::stoul(argv[2]));
    const int codcli = t->indice_obligatorio("codcli");
    const int campos = int(t->campos().size());
    std::vector<tablas::Asignaciones> modelos;
    t->recorrer([&](const tablas::Registro& r) {
        tablas::Asignaciones a;
        for (int i = 0; i < campos; ++i)
            if (i != codcli) a.emplace_back(i, r.valor(i));
        modelos.push_back(std::move(a));
        return true;
    });
    std::uint32_t total = t->total_registros();
    std::vector<tablas::Asignaciones> lote;
    while (total < objetivo) {
        lote.clear();
        for (; total < objetivo && lote.size() < 10'000; ++total) {
            tablas::Asignaciones a = modelos[total % modelos.size()];
            char codigo[16];
            std::snprintf(codigo, sizeof codigo, "B%09u", total);
            a.emplace_back(codcli, std::string(codigo));
            lote.push_back(std::move(a));
        }
        t->agregar_varios(lote);
    }
    std::cout << "clientes: " << t->total_registros() << "\n";
    return 0;
}
