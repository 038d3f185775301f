// Las capturas de las búsquedas: buscar3 con artículos (todos, con una palabra sin tilde y
// sin resultado), buscar3 con clientes, busca con grupos y seleccionar con marcas. Las tablas
// son unas pocas filas hechas aquí, en una carpeta de usar y tirar.

#include <QTemporaryDir>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/sesion/abridor.h"
#include "tablas/error.h"
#include "tablas/tabla.h"
#include "ventanas/base/contexto.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/seleccionar.h"
#include "ventanas/busquedas/ventana_busqueda.h"
#include "ventanas/capturas/capturas.h"

namespace veldra::ventanas {

namespace {

// One row shape serves the three tables: a is the code, b the name. Only the articles store n; the
// 0 in clients and groups is never read.
struct Fila {
    const char *a, *b;
    double n;
};

// The searches below depend on these names: 101 and 102 have "Café" with its accent, and no code
// or name contains "999", so "cafe 999" comes up empty.
const Fila articulos[] = {
    {"0000101", "Café molido tradicional 250 g", 3.85},
    {"0000102", "Café en grano tostado 500 g", 7.4},
    {"0000103", "Azúcar refinada 1 kg", 1.35},
    {"0000104", "Harina de maíz precocida 1 kg", 1.1},
    {"0000105", "Arroz blanco tipo 1 1 kg", 1.25},
    {"0000106", "Aceite de girasol 1 l", 3.2},
    {"0000107", "Pasta larga espagueti 500 g", 0.95},
    {"0000108", "Leche en polvo completa 900 g", 9.8},
    {"0000109", "Caraotas negras 1 kg", 2.15},
    {"0000110", "Atún en aceite 170 g", 1.9},
    {"0000111", "Galletas de soda 240 g", 1.05},
    {"0000112", "Jabón de tocador 3 x 110 g", 2.6},
    {"0000113", "Detergente en polvo 2 kg", 6.75},
    {"0000114", "Papel higiénico 4 rollos", 2.4},
    {"0000115", "Salsa de tomate 397 g", 1.45},
    {"0000116", "Mayonesa 445 g", 2.9},
    {"0000117", "Té negro 25 sobres", 1.7},
    {"0000118", "Chocolate de taza 125 g", 1.6},
    {"0000119", "Panadería: pan campesino 500 g", 1.2},
    {"0000120", "Mantequilla con sal 250 g", 3.1},
    {"0000121", "Queso blanco duro 1 kg", 6.9},
    {"0000122", "Jamón de pierna 1 kg", 11.5},
    {"0000123", "Refresco de cola 2 l", 1.8},
    {"0000124", "Agua mineral 1,5 l", 0.7},
    {"0000125", "Ñame fresco 1 kg", 1.3},
    {"0000126", "Cafetera de aluminio 6 tazas", 18.25},
};

const Fila clientes[] = {
    {"C0001", "Abasto El Progreso", 0},       {"C0002", "Bodega Doña Carmen", 0},
    {"C0003", "Panadería La Única", 0},       {"C0004", "Supermercado Los Andes", 0},
    {"C0005", "Charcutería San José", 0},     {"C0006", "Frutería El Güire", 0},
    {"C0007", "Licorería La Esquina", 0},     {"C0008", "Mini Market Peñalver", 0},
    {"C0009", "Inversiones Médano, C.A.", 0}, {"C0010", "Comercial Tovar & Hijos", 0},
};
// Paired with clientes by position: C0005 takes the fifth entry, "V-15555666". The filling loop
// counts clientes, so a client added there needs its entry here too, or the loop reads past the
// end.
const char* rif_clientes[] = {"J-30111222-1", "V-10222333",   "J-40333444-5", "J-29444555-0",
                              "V-15555666",   "J-31666777-2", "V-09777888",   "J-41888999-3",
                              "J-30999000-7", "J-40123456-9"};

// "ría" occurs in Charcutería (03) and Panadería (07), which the "ria" search is aimed at; "zzz"
// occurs in none.
const Fila grupos[] = {
    {"01", "Víveres", 0},           {"02", "Bebidas", 0},    {"03", "Charcutería", 0},
    {"04", "Lácteos", 0},           {"05", "Limpieza", 0},   {"06", "Higiene personal", 0},
    {"07", "Panadería", 0},         {"08", "Enlatados", 0},  {"09", "Granos", 0},
    {"10", "Frutas y verduras", 0}, {"11", "Congelados", 0}, {"12", "Artículos del hogar", 0},
};

std::string ruta_en(const QTemporaryDir& d, const char* nombre) {
    return d.filePath(nombre).toStdString();
}

// Busca ya lo que diga el cuadro, como si hubieran pasado los 300 ms.
void buscar_ya(QLineEdit* cuadro, espera_busqueda* espera, const QString& texto) {
    cuadro->setText(texto);
    // The clock is copied before it is replaced. The lambda calls that copy; if it read
    // contexto().ahora instead, it would call itself without end.
    auto ahora = contexto().ahora;
    contexto().ahora = [ahora] { return ahora().addSecs(1); };
    // Called directly instead of waiting for the timer, while the clock runs 1 s ahead, well past
    // the 300 ms. The normal clock returns afterwards, so later captures don't pile up extra
    // seconds.
    espera->al_saltar();
    contexto().ahora = ahora;
}

}  // namespace

// Writes three small tables to a temporary folder, then opens each in turn, builds its search
// window over it and saves one image per state. Each window lives in its own block, so it is
// destroyed before the next table is opened.
void capturar_busquedas(Capturador& c) {
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.", "capturas");
    {
        // The table objects belong to this inner block and go out of scope before the same files
        // are opened through the session.
        auto t = tablas::Tabla::crear(
            ruta_en(carpeta, "vdctainv.dbf"),
            {{"codart", 'C', 15}, {"nomart", 'C', 50}, {"precio_a", 'N', 12, 2}});
        // In each pair the number is the field's position in the list given to crear: 0 is codart,
        // 1 nomart, 2 precio_a.
        for (const auto& f : articulos)
            t->agregar({{0, f.a}, {1, f.b}, {2, f.n}});
        auto cl =
            tablas::Tabla::crear(ruta_en(carpeta, "vdctacli.dbf"),
                                 {{"codcli", 'C', 10}, {"nomcli", 'C', 50}, {"cif", 'C', 15}});
        for (size_t i = 0; i < std::size(clientes); ++i)
            cl->agregar({{0, clientes[i].a}, {1, clientes[i].b}, {2, rif_clientes[i]}});
        auto gr = tablas::Tabla::crear(ruta_en(carpeta, "vdgruinv.dbf"),
                                       {{"gruart", 'C', 6}, {"nomgruart", 'C', 30}});
        for (const auto& f : grupos)
            gr->agregar({{0, f.a}, {1, f.b}});
    }
    auto& s = contexto().sesion;
    // All the tables are opened under the same alias, archi0, so this must run before the window
    // that reads from it is built.
    auto abrir_origen = [&](const char* tabla) {
        nucleo::f_selecciona(s, ruta_en(carpeta, tabla), "archi0");
    };
    {
        abrir_origen("vdctainv.dbf");
        buscar3 v(QString::fromStdString(nucleo::cadenas::busqueda_articulos()));
        // show() returns at once, whereas abrir() would wait here until somebody closed the
        // window.
        v.show();
        c.guardar(&v, "buscar3-articulos");
        buscar_ya(v.buscar(), v.espera(), "cafe");
        c.guardar(&v, "buscar3-articulos-cafe");
        // Reuses the same window: setText replaces the earlier "cafe" rather than adding to it.
        buscar_ya(v.buscar(), v.espera(), "cafe 999");
        c.guardar(&v, "buscar3-articulos-vacia");
    }
    {
        abrir_origen("vdctacli.dbf");
        buscar3 v(QString::fromStdString(nucleo::cadenas::busqueda_clientes("verdad")));
        v.show();
        c.guardar(&v, "buscar3-clientes");
    }
    {
        abrir_origen("vdgruinv.dbf");
        busca v(QString::fromStdString(nucleo::cadenas::busqueda_grupos()));
        v.show();
        c.guardar(&v, "busca-grupos");
        buscar_ya(v.buscar(), v.espera(), "zzz");
        c.guardar(&v, "busca-grupos-vacia");
    }
    {
        // Each mark is a code padded to the 6 characters of gruart, followed by a comma and a
        // space. This text marks Bebidas (02), Lácteos (04) and Panadería (07).
        seleccionar v(
            QString::fromStdString(nucleo::cadenas::seleccion_grupos("02    , 04    , 07    , ")));
        v.show();
        c.guardar(&v, "seleccionar-grupos");
        // Searching with marks already set shows both at once: of the two names with "ría", 07 was
        // marked beforehand and 03 was not.
        buscar_ya(v.buscar(), v.espera(), "ria");
        c.guardar(&v, "seleccionar-grupos-buscando");
    }
    // Closes the table while its file still exists; carpeta deletes the folder when the function
    // returns.
    nucleo::f_cerrar(s, "archi0");
}

}  // namespace veldra::ventanas
