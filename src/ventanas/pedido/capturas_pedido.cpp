// Las capturas de la ventana de crear el pedido (vacía, leyendo, con la hoja leída y con el
// cliente) y de la revisión con filas fuera y precios distintos de la lista. Trabajan sobre
// una carpeta de VeldraNet pequeña hecha aquí, con una hoja devuelta escrita desde la
// plantilla.

#include <QTemporaryDir>

#include "hoja/escritor_hoja.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/tabla.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/pedido/crea_pedido.h"
#include "ventanas/pedido/revision_pedido.h"

namespace veldra::ventanas {

namespace {

using tablas::DefinicionCampo;

struct Producto {
    const char* codigo;
    const char* nombre;
    double precio;
    double pedido;
};

// Lo que pidió el cliente: la fila de TORNILLOS con otro precio, un código que la empresa no
// tiene y una cantidad negativa.
const Producto productos[] = {
    {"0000101", "CAFE MOLIDO PREMIUM 500 G", 6.85, 24},
    {"0000102", "AZUCAR REFINADA 1 KG", 1.40, 50},
    {"0000103", "ACEITE DE GIRASOL 1 L", 3.95, 12},
    {"0000104", "HARINA DE MAIZ PRECOCIDA 1 KG", 1.25, 0},
    {"0000105", "ARROZ BLANCO TIPO I 1 KG", 1.10, 40},
    {"0000106", "PASTA LARGA 500 G", 0.95, 30},
    {"0000107", "TORNILLOS AUTORROSCANTES 1/2 X100", 4.50, 6},
    {"0000108", "LECHE EN POLVO COMPLETA 400 G", 5.60, -2},
};

void crear_tabla(const std::string& ruta, const std::vector<DefinicionCampo>& campos,
                 const std::vector<tablas::Asignaciones>& filas) {
    auto t = tablas::Tabla::crear(ruta, campos);
    for (const auto& f : filas)
        t->agregar(f);
}

// La carpeta de VeldraNet con una empresa; devuelve la ruta de la hoja devuelta.
std::string preparar_datos(const std::string& carpeta) {
    crear_tabla(carpeta + "/vdcom.veldra", {{"empresa", 'C', 60}, {"camino", 'C', 60}},
                {{{0, std::string("DISTRIBUIDORA EJEMPLO, C.A.")}, {1, std::string("EMPRESA1")}}});
    crear_tabla(carpeta + "/vdcambio.dbf",
                {{"fecha", 'D'}, {"hora", 'C', 5}, {"factor", 'N', 14, 4}},
                {{{0, tablas::Fecha{2024, 3, 1}}, {1, std::string("09:00")}, {2, 36.25}}});
    const std::string e = carpeta + "/EMPRESA1/";
    std::filesystem::create_directories(e);
    std::vector<tablas::Asignaciones> inventario;
    for (const Producto& p : productos)
        inventario.push_back({{0, std::string(p.codigo)},
                              {1, std::string(p.nombre)},
                              {2, p.precio},
                              {3, std::string("UND")},
                              {4, 16.0}});
    // La fila de los tornillos lleva en la hoja un precio viejo.
    inventario[6][2].second = 4.95;
    crear_tabla(e + "vdctainv.dbf",
                {{"codart", 'C', 15},
                 {"nomart", 'C', 50},
                 {"precio_a", 'N', 12, 2},
                 {"unidad", 'C', 5},
                 {"iva", 'N', 6, 2}},
                inventario);
    crear_tabla(e + "vdctacli.dbf",
                {{"codcli", 'C', 10}, {"nomcli", 'C', 60}, {"vendedor", 'C', 4}},
                {{{0, std::string("C0042")},
                  {1, std::string("BODEGON LOS ANDES, C.A.")},
                  {2, std::string("V01")}}});
    crear_tabla(e + "vdnumped.dbf", {{"numero", 'C', 8}}, {{{0, std::string("00000125")}}});
    crear_tabla(e + "vdencped.dbf",
                {{"numped", 'C', 8},
                 {"emision", 'D'},
                 {"cliente", 'C', 10},
                 {"entrega", 'D'},
                 {"tot_ped", 'N', 14, 2},
                 {"cambio", 'N', 14, 4}},
                {});
    crear_tabla(e + "vdrenped.dbf",
                {{"numped", 'C', 8},
                 {"item", 'C', 15},
                 {"cantidad", 'N', 12, 2},
                 {"precio", 'N', 12, 2},
                 {"tot_ren", 'N', 14, 2}},
                {});

    const std::string plantilla = carpeta + "/pedidox.xlsx";
    hoja::generar_plantilla_pedido(plantilla);
    std::vector<std::vector<hoja::ValorCelda>> filas;
    for (const Producto& p : productos)
        filas.push_back({std::string(p.codigo), std::string(p.nombre), p.precio, p.pedido});
    filas.push_back({std::string("0000999"), std::string("PRODUCTO DE OTRA LISTA"), 2.0, 5.0});
    return hoja::p_crear_excel(plantilla, carpeta + "/devuelta.xlsx",
                               {"CODIGO", "NOMBRE", "PRECIO", "PEDIDO"}, filas);
}

}  // namespace

void capturar_pedido(Capturador& c) {
    nucleo::Globales& g = contexto().g();
    const std::string archifis = g.c_archifis, filtro = g.c_filtro;
    struct Devolver {
        nucleo::Globales& g;
        std::string archifis, filtro;
        ~Devolver() {
            g.c_archifis = archifis;
            g.c_filtro = filtro;
        }
    } devolver{g, archifis, filtro};
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw Error(CodigoError::escritura, "No se pudo crear una carpeta temporal.", "capturas");
    const std::string hoja = preparar_datos(carpeta.path().toStdString());
    g.c_archifis = carpeta.filePath("vdcom.veldra").toStdString();
    g.c_filtro.clear();

    crea_pedido v;
    v.al_activarse();
    c.guardar(&v, "crea_pedido-vacia");
    v.poner_selector([&] { return QString::fromStdString(hoja); });
    // A media lectura: el aviso y la barra.
    bool leyendo = false;
    QObject::connect(&v, &crea_pedido::avance, &v, [&](double p) {
        if (leyendo || p < 50) return;
        leyendo = true;
        c.guardar(&v, "crea_pedido-leyendo");
    });
    v.elegir_archivo();
    c.guardar(&v, "crea_pedido-leida");
    v.cliente()->setText(QStringLiteral("C0042"));
    c.guardar(&v, "crea_pedido-cliente");

    auto p = v.modelo().preparar();
    if (!p.revision)
        throw Error(CodigoError::argumento_invalido, "La revisión no se armó: " + p.negativa,
                    "capturas");
    revision_pedido r(*p.revision);
    c.guardar(&r, "revision_pedido");
    r.hide();
    v.hide();
}

}  // namespace veldra::ventanas
