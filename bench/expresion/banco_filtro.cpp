// Un filtro típico de la búsqueda de clientes sobre un millón de registros de una tabla como
// vdctacli, en memoria para medir el lenguaje y no el disco. La tabla se arma una vez, fuera
// de lo que se mide.

#include <benchmark/benchmark.h>

#include <string>

#include "expresion/consulta.h"
#include "expresion/expresion.h"
#include "tablas/archivo_memoria.h"

namespace {

using namespace veldra;

constexpr int registros = 1'000'000;
constexpr const char* filtro = "vendedor = \"01\" .AND. \"CAFE\" $ UPPER(nomcli)";

const char* nombres[] = {"Abastos Cafe La Esquina", "Bodega Santa Rosa",   "Cafetería El Ñandú",
                         "Distribuidora Azúcar",    "Panadería Los Andes", "cafe y te del valle",
                         "Mercado Central",         "Inversiones Peña"};

tablas::Tabla& clientes() {
    static auto tabla = [] {
        auto t =
            tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("vdctacli.dbf"), nullptr,
                                 {{"codcli", 'C', 10},
                                  {"nomcli", 'C', 40},
                                  {"vendedor", 'C', 2},
                                  {"cif", 'C', 15},
                                  {"saldo", 'N', 14, 2},
                                  {"alta", 'D'}});
        std::vector<tablas::Asignaciones> lote;
        for (int i = 0; i < registros; ++i) {
            char vendedor[3] = {char('0' + i % 20 / 10), char('0' + i % 10), 0};
            lote.push_back({{0, std::to_string(100000 + i)},
                            {1, std::string(nombres[i % 8]) + " " + std::to_string(i % 97)},
                            {2, std::string(vendedor)},
                            {3, "J-" + std::to_string(30000000 + i)},
                            {4, double(i % 5000) / 4},
                            {5, tablas::Fecha{2020 + i % 5, 1 + i % 12, 1 + i % 28}}});
            if (lote.size() == 50000) {
                t->agregar_varios(lote);
                lote.clear();
            }
        }
        return t;
    }();
    return *tabla;
}

// Recorrer sin evaluar nada: lo que cuesta el motor por sí solo.
void recorrer_solo(benchmark::State& estado) {
    auto& t = clientes();
    for (auto _ : estado) {
        long n = 0;
        t.recorrer([&](const tablas::Registro&) { return ++n, true; });
        benchmark::DoNotOptimize(n);
    }
    estado.SetItemsProcessed(estado.iterations() * registros);
}
BENCHMARK(recorrer_solo)->Unit(benchmark::kMillisecond);

// La condición compilada una vez y evaluada en cada registro.
void filtro_compilado(benchmark::State& estado) {
    auto& t = clientes();
    auto c = expresion::Expresion::compilar_condicion(filtro, expresion::Ambito(t),
                                                      {expresion::Comparacion::consulta, {}});
    long cumplen = 0;
    for (auto _ : estado) {
        cumplen = 0;
        t.recorrer([&](const tablas::Registro& r) {
            cumplen += c.cumple(r);
            return true;
        });
        benchmark::DoNotOptimize(cumplen);
    }
    estado.counters["cumplen"] = double(cumplen);
    estado.SetItemsProcessed(estado.iterations() * registros);
}
BENCHMARK(filtro_compilado)->Unit(benchmark::kMillisecond);

// Lo mismo por la entrada de las consultas, que además compila en cada vuelta.
void contar_consulta(benchmark::State& estado) {
    auto& t = clientes();
    for (auto _ : estado)
        benchmark::DoNotOptimize(expresion::contar(t, filtro));
    estado.SetItemsProcessed(estado.iterations() * registros);
}
BENCHMARK(contar_consulta)->Unit(benchmark::kMillisecond);

// Seleccionar a memoria los que cumplen, con dos columnas y ordenados por nombre.
void seleccionar_ordenado(benchmark::State& estado) {
    auto& t = clientes();
    expresion::Consulta q;
    q.condicion = filtro;
    q.columnas = expresion::columnas_de_lista("codcli, nomcli");
    q.orden = {"nomcli"};
    for (auto _ : estado)
        benchmark::DoNotOptimize(expresion::seleccionar(t, q).filas.size());
    estado.SetItemsProcessed(estado.iterations() * registros);
}
BENCHMARK(seleccionar_ordenado)->Unit(benchmark::kMillisecond);

}  // namespace
