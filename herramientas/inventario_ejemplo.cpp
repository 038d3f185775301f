/*
 * Builds a sample inventory table whose rows are computed from their index alone, with no random
 * source, so two runs give the same data. crear_inventario creates the table from
 * campos_inventario and fills it in batches with fila_inventario. The rows address columns by
 * position, so the field list and the row builder must change together.
 */
#include "inventario_ejemplo.h"

namespace veldra::herramientas {

namespace {
const char* const articulos[] = {
    "Café molido",  "Azúcar refinada",  "Harina de maíz",    "Aceite de girasol",
    "Arroz blanco", "Pasta larga",      "Leche en polvo",    "Jabón de tocador",
    "Champú",       "Galletas de soda", "Atún en aceite",    "Salsa de tomate",
    "Mayonesa",     "Caraotas negras",  "Avena en hojuelas", "Piñas en almíbar"};
const char* const marcas[] = {"Doña Inés",  "El Señor",  "La Española", "Montaña",
                              "Niño Feliz", "Cañaveral", "Olé",         "Mañanero"};
const char* const presentaciones[] = {"250 g", "500 g", "1 kg", "1 L", "2 L", "12 und"};
}  // namespace

std::vector<tablas::DefinicionCampo> campos_inventario() {
    return {{"codart", 'C', 15},      {"nomart", 'C', 50},       {"grupo", 'C', 4},
            {"precio_a", 'N', 12, 2}, {"precio_b", 'N', 12, 2},  {"precio_c", 'N', 12, 2},
            {"precio_d", 'N', 12, 2}, {"existe_act", 'N', 10, 2}};
}

tablas::Asignaciones fila_inventario(uint32_t i) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "%07u", i + 1);
    // The divisors make the lists turn like an odometer, so names repeat only after 16 * 8 * 6 =
    // 768 rows. Row 130 takes article 2, brand 0 and size 1: "Harina de maíz Doña Inés 500 g".
    std::string nombre = std::string(articulos[i % 16]) + " " + marcas[(i / 16) % 8] + " " +
                         presentaciones[(i / 128) % 6];
    char grupo[8];
    std::snprintf(grupo, sizeof grupo, "%04u", (i % 20) + 1);
    // The base price runs from 1.00 to 500.99. For i = 130, 1029470 % 50000 is 29470, which gives
    // 295.70. The unsigned product may wrap without harm.
    double base = 1.0 + double((i * 7919u) % 50000) / 100.0;
    double existencia = double(int((i * 31u) % 400) - 50);  // ceros y negativos incluidos
    return {{0, std::string(codigo)},
            {1, nombre},
            {2, std::string(grupo)},
            {3, base * 1.30},
            {4, base * 1.20},
            {5, base * 1.10},
            {6, base},
            {7, existencia}};
}

void crear_inventario(const std::string& ruta, uint32_t cantidad) {
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;
    auto t = tablas::Tabla::crear(ruta, campos_inventario(), {}, op);
    std::vector<tablas::Asignaciones> lote;
    for (uint32_t i = 0; i < cantidad; ++i) {
        lote.push_back(fila_inventario(i));
        // The second test flushes the last, incomplete batch: 25000 rows go in as 10000, 10000 and
        // 5000.
        if (lote.size() == 10000 || i + 1 == cantidad) {
            t->agregar_varios(lote);
            lote.clear();
        }
    }
}

}  // namespace veldra::herramientas
