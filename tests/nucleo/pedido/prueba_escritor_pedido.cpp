// El pedido escrito en las tablas de una empresa de los datos de demostración desde una
// hoja devuelta hecha a mano.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "demo/datos_demo.h"
#include "expresion/claves_indice.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using tablas::Tabla;
using tablas::Valor;

// One line of a hand-made sheet. It has no row number because hoja() assigns it from the position
// in the vector.
struct Fila {
    std::string codigo;
    double precio, pedido;
};

// Each test builds its own Pedidos, so each starts from fresh demo tables with an empty order
// history and the counter at 00000001. The helpers read the tables back from disk, apart from the
// session that wrote them.
struct Pedidos : pruebas::SesionPrueba {
    Pedidos() {
        OpcionesDemo op;
        op.productos = 60;
        op.clientes = 10;
        op.imagenes = 0;
        demo = crear_datos_demo(carpeta / "vn", op);
        datos.carpeta_veldranet = carpeta_veldranet(demo.archifis);
        datos.carpeta_empresa = carpeta_empresa(demo.archifis, demo.empresas[0].camino);
        datos.empresa = demo.empresas[0].empresa;
        // A fixed clock, 1 March 2024 at 10:00 (36,000,000 ms after midnight). The issue date and
        // the exchange rate expected in the header depend on it.
        sesion->reloj = [] { return tablas::FechaHora{{2024, 3, 1}, 10 * 3600 * 1000}; };
        auto inv = abrir_vd("vdctainv");
        // Records are numbered from 1, so codigos[0] is the code in record 1 of the inventory.
        for (uint32_t r = 1; r <= 3; ++r)
            codigos.push_back(inv->leer(r).valor(0).texto());
        auto cli = abrir_vd("vdctacli");
        datos.cliente = ajustar(cli->leer(2).valor(cli->indice("codcli")).texto(), 10);
        vendedor = cli->leer(2).valor(cli->indice("vendedor")).texto();
    }
    // Follows datos.carpeta_empresa at the time of the call: a test that changes the folder reads
    // the other company's tables from then on, also through siguiente_numero().
    std::unique_ptr<Tabla> abrir_vd(const std::string& t) {
        return Tabla::abrir(ruta_tabla(datos.carpeta_empresa, t));
    }
    // La hoja devuelta, como la deja la lectura: registro, codigo, precio y pedido.
    void hoja(const std::vector<Fila>& filas) {
        // A test can call hoja() several times, so the previous table leaves the area before the
        // new one takes its place.
        sesion->areas.cerrar("origen1");
        auto t = Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("tabla1.dbf"), nullptr,
                              {{"registro", 'N', 10},
                               {"codigo", 'C', 100},
                               {"precio", 'N', 16, 2},
                               {"pedido", 'N', 16, 2}});
        // Sheet rows count from 2, so filas[0] is row 2 and filas[i] is row i + 2. The row numbers
        // expected in the omitted list rest on this.
        uint32_t r = 2;
        for (const auto& f : filas)
            t->agregar({{0, double(r++)}, {1, f.codigo}, {2, f.precio}, {3, f.pedido}});
        sesion->areas.poner("origen1", std::move(t));
    }
    // Con el lenguaje de las claves, como VeldraNet: su índice .cdx se puede usar.
    std::unique_ptr<Tabla> abrir_con_indice(const std::string& t) {
        tablas::OpcionesApertura op;
        op.claves = expresion::compilador_claves();
        return Tabla::abrir(ruta_tabla(datos.carpeta_empresa, t), op);
    }
    // Gives the number the next order will take, not the last one used: after order 00000001 it
    // reads 00000002.
    std::string siguiente_numero() { return abrir_vd("vdnumped")->leer(1).valor(0).texto(); }

    ResumenDemo demo;
    DatosPedido datos;
    std::vector<std::string> codigos;
    std::string vendedor;
};

TEST(EscritorPedido, CabeceraYRenglonesConLosPreciosDeLaHoja) {
    Pedidos p;
    // These are rows 2 to 6. Rows 2 and 6 become lines, 2 × 10.5 = 21 and 1 × 7 = 7. Row 3 is
    // omitted for its unknown code and row 5 for its negative quantity. Row 4 asks for 0, so it is
    // neither a line nor an omission, which is why just two omissions are expected.
    p.hoja({{p.codigos[0], 10.5, 2},
            {"NO-EXISTE", 99, 5},
            {p.codigos[1], 3.25, 0},
            {p.codigos[2], 1, -4},
            {p.codigos[1], 7, 1}});
    auto r = escribir_pedido(*p.sesion, p.datos);
    ASSERT_EQ(r.estado, ResultadoPedido::Estado::escrito);
    EXPECT_EQ(r.numped, "00000001");
    EXPECT_EQ(p.siguiente_numero(), "00000002");
    ASSERT_EQ(r.plan.omitidas.size(), 2u);
    EXPECT_EQ(r.plan.omitidas[0].fila, 3u);
    EXPECT_EQ(r.plan.omitidas[1].motivo, "cantidad negativa");

    auto cab = p.abrir_vd("vdencped");
    ASSERT_EQ(cab->total_registros(), 1u);
    auto c = cab->leer(1);
    auto v = [&](const char* n) { return c.valor(cab->indice(n)); };
    EXPECT_EQ(v("numped").texto(), "00000001");
    EXPECT_EQ(v("cliente").texto(), recortar_derecha(p.datos.cliente));
    EXPECT_EQ(v("codven").texto(), p.vendedor);
    EXPECT_EQ(v("estatus").texto(), "PE");
    EXPECT_EQ(v("moneda").texto(), "US$");
    EXPECT_EQ(v("emision").fecha(), (tablas::Fecha{2024, 3, 1}));
    EXPECT_DOUBLE_EQ(v("tot_ped").numero(), 2 * 10.5 + 7);  // solo lo que tiene renglón
    EXPECT_DOUBLE_EQ(v("cambio").numero(), 36.2814);        // el último: 22 de febrero, 15:45

    auto ren = p.abrir_vd("vdrenped");
    ASSERT_EQ(ren->total_registros(), 2u);
    auto l = ren->leer(1);
    EXPECT_EQ(l.valor(ren->indice("numped")).texto(), "00000001");
    EXPECT_EQ(l.valor(ren->indice("item")).texto(), p.codigos[0]);
    EXPECT_DOUBLE_EQ(l.valor(ren->indice("precio")).numero(), 10.5);
    EXPECT_DOUBLE_EQ(l.valor(ren->indice("tot_ren")).numero(), 21);
    EXPECT_DOUBLE_EQ(l.valor(ren->indice("bulto")).numero(), 1);
    EXPECT_FALSE(l.valor(ren->indice("descrip")).texto().empty());
    // The sheet has to stay open after the order, since a second call with the same sheet reads it
    // again, as LaMismaHojaPideConfirmacion does.
    EXPECT_TRUE(p.sesion->areas.abierta("origen1"));
    EXPECT_FALSE(p.sesion->areas.abierta("almacen"));

    // VeldraNet encuentra el pedido por sus índices: la cabecera y cada renglón.
    for (const char* t : {"vdencped", "vdrenped"}) {
        auto x = p.abrir_con_indice(t);
        EXPECT_EQ(x->motivo_sin_indice(), "") << t;
        // In vdrenped the key continues with the product code, so the number alone is just the
        // start of a key and must still find the first line.
        auto b = x->buscar("NUMPED", Valor("00000001"));
        EXPECT_TRUE(b.encontrado) << t;
        EXPECT_EQ(b.registro, 1u) << t;
        size_t n = 0;
        // The comma expression counts the record and then returns true to go on with the walk. The
        // count falls short if a record has no key in the index.
        x->recorrer_orden("NUMPED", [&](const tablas::Registro&) { return ++n, true; });
        EXPECT_EQ(n, x->total_registros()) << t;
    }
    auto ren_ix = p.abrir_con_indice("vdrenped");
    // The full key of a line is the number followed by the code. codigos[1] was on the sheet
    // twice, but its row with quantity 0 left no line, so the match is record 2.
    EXPECT_EQ(ren_ix->buscar("NUMPED", Valor("00000001" + p.codigos[1])).registro, 2u);
}

// The counter is read after all the attempts, so a number spent by any of them would show up at
// the end.
TEST(EscritorPedido, LoQueNoSeEscribeNoGastaNumero) {
    Pedidos p;
    struct Caso {
        std::vector<Fila> filas;
        std::string cliente;
        ResultadoPedido::Estado estado;
        std::string mensaje;
    };
    using E = ResultadoPedido::Estado;
    // sin_productos means that no row asks for anything; sin_renglones means that rows do ask, but
    // none of their codes is in the inventory.
    const Caso casos[] = {
        {{{p.codigos[0], 1, 0}},
         p.datos.cliente,
         E::sin_productos,
         "No hay registros para crear un pedido..."},
        {{{p.codigos[0], 1, 1}}, "  ", E::sin_cliente, "Debe seleccionar un cliente..."},
        {{{"X1", 1, 1}, {"X2", 1, 3}},
         p.datos.cliente,
         E::sin_renglones,
         "Ningún producto pedido en la hoja está en el inventario de la empresa: no se creó el "
         "pedido."},
    };
    for (const auto& c : casos) {
        p.hoja(c.filas);
        // A copy, so the blank client of one case does not carry over to the next.
        DatosPedido d = p.datos;
        d.cliente = c.cliente;
        auto r = escribir_pedido(*p.sesion, d);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
    // Un valor que no cabe se ve antes de tomar el número.
    p.hoja({{p.codigos[0], 1, 1e11}});
    // 1e11 with two decimals takes 15 characters and fits the 16 of the sheet's own column, so the
    // error comes from writing the order and not from building the sheet.
    EXPECT_THROW(escribir_pedido(*p.sesion, p.datos), Error);
    EXPECT_EQ(p.siguiente_numero(), "00000001");
    // The total includes records marked as deleted, so 0 also rules out a header that was added
    // and then withdrawn.
    EXPECT_EQ(p.abrir_vd("vdencped")->total_registros(), 0u);
}

TEST(EscritorPedido, LaMismaHojaPideConfirmacion) {
    Pedidos p;
    p.datos.hoja = p.carpeta / "devuelta.xlsx";
    // The file must exist because the writer reads it to recognise the sheet. The temporary stream
    // closes at the end of this statement, so the content is on disk before the first order.
    std::ofstream(p.datos.hoja) << "contenido de la hoja";
    p.hoja({{p.codigos[0], 2, 1}});
    ASSERT_EQ(escribir_pedido(*p.sesion, p.datos).estado, ResultadoPedido::Estado::escrito);
    // The user answers no, so the second attempt must end as repetido and leave the counter at
    // 00000002.
    p.interfaz.respuesta = false;
    auto r = escribir_pedido(*p.sesion, p.datos);
    EXPECT_EQ(r.estado, ResultadoPedido::Estado::repetido);
    EXPECT_EQ(p.siguiente_numero(), "00000002");
    // El nombre acaba en "C.A.": la pregunta no le pone un segundo punto.
    ASSERT_FALSE(p.interfaz.avisos.empty());
    EXPECT_EQ(p.interfaz.avisos.back(),
              "?" + p.sesion->g.c_aviso1 +
                  "|Esta hoja ya generó el pedido 00000001 de la empresa " + p.datos.empresa +
                  " ¿Crear otro pedido con ella?");
    // Checks the premise of the comparison above: with a name not ending in a period, it would
    // prove nothing about the doubled one.
    ASSERT_EQ(p.datos.empresa.back(), '.');
    // With repetir set the order goes ahead even though the prepared answer is still no.
    p.datos.repetir = true;
    EXPECT_EQ(escribir_pedido(*p.sesion, p.datos).numped, "00000002");
    // La otra empresa no tiene esa hoja en su historial.
    p.datos.repetir = false;
    // Name and folder change together. The answer is still no, so if the question were asked here
    // the result would be repetido instead of escrito.
    p.datos.empresa = p.demo.empresas[1].empresa;
    p.datos.carpeta_empresa = carpeta_empresa(p.demo.archifis, p.demo.empresas[1].camino);
    p.hoja({{p.abrir_vd("vdctainv")->leer(1).valor(0).texto(), 2, 1}});
    EXPECT_EQ(escribir_pedido(*p.sesion, p.datos).estado, ResultadoPedido::Estado::escrito);
    // Una hoja que ya no se puede leer no se da por nueva: nada se escribe ni se numera.
    std::filesystem::remove(p.datos.hoja);
    // Read from the second company, whose counter has already moved, so the test compares before
    // and after instead of using a fixed number.
    const std::string numero = p.siguiente_numero();
    EXPECT_THROW(escribir_pedido(*p.sesion, p.datos), Error);
    EXPECT_EQ(p.siguiente_numero(), numero);
}

// Un pedido de 15.000 renglones se escribe en vdrenped por tandas de 1 MiB (unos 7.000 de
// sus registros de 150 bytes): cada renglón queda como lo da el plan de la revisión, en su
// orden, con su clave en el índice.
TEST(EscritorPedido, UnPedidoGrandeQuedaComoSuPlan) {
    Pedidos p;
    auto inv = p.abrir_vd("vdctainv");
    std::vector<Fila> filas;
    // The factor 37 shares no divisor with 60, so with 60 products the codes jump around the
    // inventory and use all of them before repeating: records 1, 38, 15... Prices are multiples of
    // 0.25, exact in binary and in two decimals, which allows the exact comparison below.
    // Quantities run from 1 to 9, so no row drops out for asking 0.
    for (uint32_t i = 0; i < 15000; ++i)
        filas.push_back({inv->leer(1 + (i * 37) % inv->total_registros()).valor(0).texto(),
                         0.25 * (i % 400), double(1 + i % 9)});
    // Index 7000 is sheet row 7002. From there on, line j of the plan comes from filas[j + 1].
    filas[7000].pedido = -1;  // una omitida en medio
    p.hoja(filas);
    // Planning takes no number and writes no lines: the order written next is still 00000001 and
    // its lines start at record 1.
    const PlanPedido plan = planear_pedido(*p.sesion, p.datos);
    ASSERT_EQ(plan.renglones.size(), filas.size() - 1);
    auto r = escribir_pedido(*p.sesion, p.datos);
    ASSERT_EQ(r.estado, ResultadoPedido::Estado::escrito);
    EXPECT_EQ(r.renglones, plan.renglones.size());
    EXPECT_EQ(r.plan.total, plan.total);
    EXPECT_EQ(r.plan.lista, plan.lista);
    ASSERT_EQ(r.plan.omitidas.size(), 1u);
    EXPECT_EQ(r.plan.omitidas[0].fila, 7002u);

    auto ren = p.abrir_con_indice("vdrenped");
    ASSERT_EQ(ren->total_registros(), plan.renglones.size());
    auto campo = [&](const char* n) { return ren->indice_obligatorio(n); };
    // vdrenped was empty, so line j of the plan is record j + 1. ASSERT stops at the first
    // difference instead of reporting thousands.
    for (uint32_t j = 0; j < plan.renglones.size(); ++j) {
        const RenglonPedido& l = plan.renglones[j];
        auto x = ren->leer(j + 1);
        ASSERT_EQ(x.valor(campo("numped")).texto(), "00000001") << j;
        ASSERT_EQ(x.valor(campo("item")).texto(), recortar_derecha(l.item)) << j;
        ASSERT_EQ(x.valor(campo("descrip")).texto(), l.descrip) << j;
        ASSERT_EQ(x.valor(campo("cantidad")).numero(), l.cantidad) << j;
        ASSERT_EQ(x.valor(campo("precio")).numero(), l.precio) << j;
        ASSERT_DOUBLE_EQ(x.valor(campo("tot_ren")).numero(), l.tot_ren) << j;
        ASSERT_EQ(x.valor(campo("unidad")), l.unidad) << j;
        ASSERT_EQ(x.valor(campo("iva")), l.iva) << j;
    }
    // comprobar_indice() throws if index and table disagree; the walk that follows also checks
    // that the number of entries equals the number of lines.
    EXPECT_NO_THROW(ren->comprobar_indice());
    size_t en_indice = 0;
    ren->recorrer_orden("NUMPED", [&](const tablas::Registro&) { return ++en_indice, true; });
    EXPECT_EQ(en_indice, plan.renglones.size());
    // El diario se borró: el pedido está entero.
    EXPECT_TRUE(std::filesystem::is_empty(carpeta_diarios(p.sesion->g.c_carpeta)));
}

}  // namespace
}  // namespace veldra::nucleo
