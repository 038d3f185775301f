/*
 * Builds a complete demonstration folder next to the destination and swaps it in by renaming.
 * crear_datos_demo checks the destination, clears leftovers and calls llenar, which writes the
 * companies file, the exchange rates, the tables of each company and the product images. Rows come
 * from generators fed with an index and, where companies must differ, with the company's seed. The
 * tables are written through crear_tabla, usually with Altas to group the rows and indexar once
 * they are full. Everything before the final renames touches only the temporary folder and old
 * leftovers.
 */
#include "demo/datos_demo.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "demo/datos_demo_campos.h"
#include "demo/datos_demo_catalogo.h"
#include "demo/datos_demo_imagenes.h"
#include "expresion/claves_indice.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;
using tablas::Asignaciones;
using tablas::Fecha;
using tablas::Tabla;

namespace {

// camino is both the value stored in the companies table and the subfolder created under the root,
// so the two agree. numero is text with leading zeros, eight characters long like the field of
// vdnumped that receives it.
struct DefinicionEmpresa {
    const char* empresa;
    const char* rif;
    const char* camino;
    uint64_t semilla;
    const char* numero;
    bool catalogo_completo;  // la segunda empresa solo vende parte del catálogo
};

const DefinicionEmpresa definiciones[] = {
    {empresa_demo, rif_demo, "EMPRESA1", 1, "00000001", true},
    // Una empresa que ya tomó pedidos: su numeración no empieza en 1.
    {"Comercializadora Ñandú, S.R.L.", "J-40123456-0", "EMPRESA2", 2, "00000417", false},
};

// Tasas de varios días, fuera de orden en el archivo, con dos del mismo día: ni el primer
// registro ni el último es el más reciente (el 22 a las 15:45).
struct Tasa {
    Fecha fecha;
    // Always two digits for the hour: the index joins it to the date as text, and "9:00" would
    // sort after "15:45".
    const char* hora;
    double factor;
};
const Tasa tasas[] = {
    {{2024, 2, 19}, "09:00", 36.0512}, {{2024, 2, 22}, "15:45", 36.2814},
    {{2024, 2, 20}, "10:30", 36.1033}, {{2024, 2, 22}, "08:15", 36.2450},
    {{2024, 2, 21}, "11:00", 36.1875}, {{2024, 2, 16}, "14:20", 35.9920},
};

// Tantas altas por llamada que el costo de cada bloqueo y de cada reescritura de la
// cabecera no se note, sin juntar en memoria el inventario entero.
constexpr size_t altas_por_lote = 5000;

// Altas por lotes; lo que quede se escribe con terminar().
class Altas {
  public:
    // Keeps a reference, so the table must outlive it. No destructor writes the pending rows: with
    // 12000 rows, two batches of 5000 go out by themselves and the last 2000 are lost unless
    // terminar() is called.
    explicit Altas(Tabla& t) : t_(t) {}
    int campo(const char* nombre) const { return t_.indice_obligatorio(nombre); }
    void agregar(Asignaciones fila) {
        filas_.push_back(std::move(fila));
        if (filas_.size() == altas_por_lote) terminar();
    }
    void terminar() {
        // Nothing is pending when the total is an exact multiple of the batch size, or when no row
        // was added; then the table is left alone.
        if (!filas_.empty()) t_.agregar_varios(filas_);
        filas_.clear();
    }

  private:
    Tabla& t_;
    std::vector<Asignaciones> filas_;
};

// Los índices estructurales que tiene una instalación real de VeldraNet: sin ellos, sus
// búsquedas no verían lo que escribimos.
struct IndiceDemo {
    const char* tabla;
    std::vector<tablas::DefinicionEtiqueta> etiquetas;
};
// The key expressions decide the order. For the rates, 22 February at 15:45 gives "2024022215:45",
// which sorts after "2024022208:15" whatever their place in the file. For order lines, the eight
// characters of numped come first, so the lines of an order stay together, sorted by item.
const IndiceDemo indices_demo[] = {
    {"vdctainv",
     {{"CODART", "codart", "", false, false}, {"NOMART", "UPPER(nomart)", "", false, false}}},
    {"vdctacli", {{"CODCLI", "codcli", "", false, false}}},
    {"vdencped", {{"NUMPED", "numped", "", false, false}}},
    {"vdrenped", {{"NUMPED", "numped+item", "", false, false}}},
    {"vdcambio", {{"FECHA", "DTOS(fecha)+hora", "", false, false}}},
};

// Se indexa una tabla ya llena: el índice se construye de una vez (crear_indice), más
// rápido que mantenerlo alta a alta.
void indexar(Tabla& t, std::string_view nombre) {
    // A name that is not in the list gets no index and raises no error.
    for (const auto& i : indices_demo)
        if (nombre == i.tabla) t.crear_indice(i.etiquetas);
}

// nombre selects the structure in campos_veldranet, which throws for an unknown table; the file
// name comes separately in ruta.
std::unique_ptr<Tabla> crear_tabla(const fs::path& ruta, const char* nombre) {
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;  // nadie la usa hasta que la carpeta ocupe su sitio
    // Given at creation because indexar later builds indexes from expressions, such as
    // UPPER(nomart), on this same open table.
    op.claves = expresion::compilador_claves();
    return Tabla::crear(ruta.string(), campos_veldranet(nombre), {}, op);
}

bool en_empresa(const DefinicionEmpresa& e, uint32_t i) {
    // The full catalogue skips the draw. For the other company, three of five outcomes keep the
    // product, so 2000 products leave around 1200. The draw depends on seed and index, not on
    // earlier calls.
    return e.catalogo_completo || demo::elegir(e.semilla, i, 99, 5) < 3;
}

// Returns how many products were written, which can be fewer than n.
uint32_t crear_inventario(const fs::path& carpeta, const DefinicionEmpresa& e, uint32_t n) {
    auto t = crear_tabla(carpeta / "vdctainv.dbf", "vdctainv");
    Altas a(*t);
    const int codart = a.campo("codart"), nomart = a.campo("nomart"), grupo = a.campo("grupo"),
              existe = a.campo("existe_act"), unidad = a.campo("unidad"), iva = a.campo("iva");
    const int precio[4] = {a.campo("precio_a"), a.campo("precio_b"), a.campo("precio_c"),
                           a.campo("precio_d")};
    uint32_t creados = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // Skipping does not renumber: i remains the product's identity, so a product sold by both
        // companies has the same code and name in each, while its prices also depend on the seed.
        if (!en_empresa(e, i)) continue;
        demo::ProductoDemo p = demo::producto_demo(i);
        demo::PreciosDemo pr = demo::precios_demo(p, i, e.semilla);
        Asignaciones f{{codart, p.codigo},
                       {nomart, p.nombre},
                       {grupo, demo::grupos_demo()[p.grupo].codigo},
                       {existe, pr.existencia},
                       {unidad, p.unidad},
                       {iva, p.iva}};
        // Fields and prices are paired by position, so both arrays must keep the order A, B, C, D.
        for (size_t k = 0; k < 4; ++k)
            f.emplace_back(precio[k], pr.precio[k]);
        a.agregar(std::move(f));
        ++creados;
    }
    // Before indexar, so that the index is built over the last partial batch too.
    a.terminar();
    indexar(*t, "vdctainv");
    return creados;
}

void crear_clientes(const fs::path& carpeta, const DefinicionEmpresa& e, uint32_t n) {
    auto t = crear_tabla(carpeta / "vdctacli.dbf", "vdctacli");
    Altas a(*t);
    const int codcli = a.campo("codcli"), nomcli = a.campo("nomcli"), cif = a.campo("cif"),
              vendedor = a.campo("vendedor"), direccion = a.campo("direccion"),
              ciudad = a.campo("ciudad"), telefono = a.campo("telefono"), saldo = a.campo("saldo");
    for (uint32_t i = 0; i < n; ++i) {
        demo::ClienteDemo c = demo::cliente_demo(i, e.semilla);
        a.agregar({{codcli, c.codcli},
                   {nomcli, c.nomcli},
                   {cif, c.cif},
                   {vendedor, c.vendedor},
                   {direccion, c.direccion},
                   {ciudad, c.ciudad},
                   {telefono, c.telefono},
                   {saldo, c.saldo}});
    }
    a.terminar();
    indexar(*t, "vdctacli");
}

EmpresaDemo crear_empresa(const fs::path& raiz, const DefinicionEmpresa& e,
                          const OpcionesDemo& op) {
    fs::path carpeta = raiz / e.camino;
    fs::create_directories(carpeta);
    // Products start at 0 because the inventory may leave some out; the next line sets the real
    // count. Clients are all written, so the requested number is already exact.
    EmpresaDemo r{e.empresa, e.rif, e.camino, 0, op.clientes, e.numero};
    r.productos = crear_inventario(carpeta, e, op.productos);
    {
        // The block destroys the table, and with it the exclusive opening, before the next step
        // begins.
        auto t = crear_tabla(carpeta / "vdgruinv.dbf", "vdgruinv");
        Altas a(*t);
        for (const auto& g : demo::grupos_demo())
            a.agregar({{a.campo("gruart"), g.codigo}, {a.campo("nomgruart"), g.nombre}});
        a.terminar();
    }
    crear_clientes(carpeta, e, op.clientes);
    {
        auto t = crear_tabla(carpeta / "vdnumped.dbf", "vdnumped");
        // A single row holding the number of the next order: "00000417" for the second company.
        t->agregar({{t->indice_obligatorio("numero"), std::string(e.numero)}});
    }
    // Both order tables start empty but indexed. Each temporary lives until the end of its
    // statement, long enough for indexar.
    indexar(*crear_tabla(carpeta / "vdencped.dbf", "vdencped"), "vdencped");
    indexar(*crear_tabla(carpeta / "vdrenped.dbf", "vdrenped"), "vdrenped");
    return r;
}

uint32_t crear_imagenes(const fs::path& carpeta, const OpcionesDemo& op) {
    fs::create_directories(carpeta);
    // With 2000 products and a limit of 150, i runs 2, 9, 16 and so on up to 1045, where the limit
    // stops it. With 100 products it ends at 93, after 14 images.
    uint32_t n = 0;
    // Uno de cada siete productos: el catálogo muestra también la imagen de reserva.
    for (uint32_t i = 2; i < op.productos && n < op.imagenes; i += 7, ++n) {
        demo::ProductoDemo p = demo::producto_demo(i);
        // The file takes the product's code as its name, the same code stored in codart.
        guardar_png((carpeta / (p.codigo + ".png")).string(), demo::imagen_producto(p));
    }
    return n;
}

void llenar(const fs::path& raiz, const OpcionesDemo& op, ResumenDemo& r) {
    {
        // El archivo de empresas va primero: es la marca de que la carpeta es de VeldraNet.
        auto t = crear_tabla(raiz / nombre_archivo_empresas, "vdcom");
        Altas a(*t);
        // The stored path is the bare subfolder name. It never mentions the temporary root, so it
        // is still right after the folder is renamed.
        for (const auto& e : definiciones)
            a.agregar({{a.campo("empresa"), std::string(e.empresa)},
                       {a.campo("rif"), std::string(e.rif)},
                       {a.campo("camino"), std::string(e.camino)}});
        a.terminar();
    }
    {
        auto t = crear_tabla(raiz / "vdcambio.dbf", "vdcambio");
        Altas a(*t);
        for (const auto& c : tasas)
            a.agregar({{a.campo("fecha"), c.fecha},
                       {a.campo("hora"), std::string(c.hora)},
                       {a.campo("factor"), c.factor}});
        a.terminar();
        indexar(*t, "vdcambio");
    }
    for (const auto& e : definiciones)
        r.empresas.push_back(crear_empresa(raiz, e, op));
    fs::create_directories(raiz / "hojas");
    r.imagenes_creadas = crear_imagenes(raiz / "imagenes", op);
}

bool es_carpeta_veldranet(const fs::path& p) {
    // The companies file alone decides; the company subfolders are not looked at.
    return tablas::resolver_ruta((p / nombre_archivo_empresas).string()).has_value();
}

// Una carpeta que se puede quitar para poner otra en su lugar: vacía o de VeldraNet.
bool reemplazable(const fs::path& p) {
    std::error_code ec;
    // The calls with ec do not throw: a missing path or one that cannot be examined counts as not
    // being a folder. An empty folder is accepted because a run may stop before writing its first
    // file.
    return fs::is_directory(p, ec) && (fs::is_empty(p, ec) || es_carpeta_veldranet(p));
}

// Never returns. que completes the sentence: "borrar" gives "No se pudo borrar" followed by the
// path and the system's reason.
[[noreturn]] void fallo(const std::string& que, const fs::path& p, const std::error_code& ec) {
    throw Error(CodigoError::escritura,
                "No se pudo " + que + " " + p.string() + " (" + texto_error_sistema(ec) + ").",
                "crear_datos_demo");
}

}  // namespace

ResumenDemo crear_datos_demo(const std::string& pedido, const OpcionesDemo& op) {
    fs::path destino = fs::absolute(tablas::normalizar_separadores(pedido)).lexically_normal();
    // "/tmp/demo/" has no last name and becomes "/tmp/demo". Otherwise the suffixes added below
    // would name folders inside the destination instead of beside it.
    if (!destino.has_filename()) destino = destino.parent_path();
    // The root is refused: it has no name to which a suffix could be added, nor can it be moved
    // aside.
    if (destino.filename().empty() || destino == destino.root_path())
        throw Error(CodigoError::argumento_invalido,
                    "No se pueden crear los datos de demostración en " + destino.string() + ".",
                    "crear_datos_demo");
    std::error_code ec;
    // A missing or empty destination passes without forzar. One with files needs forzar and also a
    // companies file. All this is settled before anything is created or deleted.
    if (fs::exists(destino, ec)) {
        if (!fs::is_directory(destino, ec))
            throw Error(CodigoError::argumento_invalido,
                        destino.string() + " ya existe y no es una carpeta.", "crear_datos_demo");
        if (!fs::is_empty(destino, ec)) {
            if (!op.forzar)
                throw Error(CodigoError::argumento_invalido,
                            "La carpeta " + destino.string() + " ya existe y tiene archivos.",
                            "crear_datos_demo");
            if (!es_carpeta_veldranet(destino))
                throw Error(CodigoError::argumento_invalido,
                            "La carpeta " + destino.string() +
                                " no tiene un archivo de empresas (" + nombre_archivo_empresas +
                                "): no se reemplaza una carpeta que no es de VeldraNet.",
                            "crear_datos_demo");
        }
    }

    // Both share the destination's parent, so the swap is normally a rename within one file
    // system, with no copying of data.
    fs::path temporal = destino.string() + ".creando";
    fs::path anterior = destino.string() + ".anterior";
    for (const fs::path& p : {temporal, anterior}) {
        // Restos de una ejecución interrumpida; lo que no sea nuestro no se toca.
        if (!fs::exists(p, ec)) continue;
        if (!reemplazable(p))
            throw Error(CodigoError::argumento_invalido,
                        "La carpeta " + p.string() + " ya existe: bórrela o elija otro destino.",
                        "crear_datos_demo");
        fs::remove_all(p, ec);
        if (ec) fallo("borrar", p, ec);
    }
    // Also creates any missing parent folders of the destination.
    fs::create_directories(temporal, ec);
    if (ec) fallo("crear la carpeta", temporal, ec);

    ResumenDemo r;
    try {
        llenar(temporal, op, r);
    } catch (const fs::filesystem_error& e) {
        // The cleanup reports through ec instead of throwing, so it cannot replace the first
        // failure; the message therefore takes its reason from e.code().
        fs::remove_all(temporal, ec);
        fallo("crear", e.path1(), e.code());
    } catch (...) {
        fs::remove_all(temporal, ec);
        // Rethrows the same exception, keeping its type and message.
        throw;
    }
    if (fs::exists(destino, ec)) {
        // The old folder has to leave first, since a folder cannot be renamed over one that has
        // files.
        fs::rename(destino, anterior, ec);
        if (ec) fallo("apartar", destino, ec);
    }
    fs::rename(temporal, destino, ec);
    if (ec) fallo("poner en su sitio", destino, ec);
    // A failure here is ignored because the new data is already in place; the next run finds the
    // remains in its loop over leftovers.
    fs::remove_all(anterior, ec);

    // Built from destino, not from temporal, whose name no longer exists after the rename.
    r.carpeta = destino.string() + "/";
    r.archifis = r.carpeta + nombre_archivo_empresas;
    r.hojas = r.carpeta + "hojas/";
    r.imagenes = r.carpeta + "imagenes/";
    return r;
}

}  // namespace veldra::nucleo
