// La ventana de crear el pedido sin la ventana: la empresa y el cliente, la búsqueda de
// clientes con la condición de los ajustes, las negativas de "Crea el Pedido" y la revisión
// de lo que se escribiría, que no escribe nada ni gasta número.

#include <gtest/gtest.h>

#include "demo/datos_demo.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/crea_pedido_modelo.h"
#include "prueba_lectura_hoja_fabrica.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using tablas::Tabla;

struct Producto {
    std::string codigo, nombre;  // el código sin los blancos con que se guarda
    double precio_a;
};

// A demo installation with two companies, a fixed clock and the values the tests compare with.
// Products and client are read from the first company's own tables, so the expected rows follow
// the demo data instead of repeating it.
struct Ventana : pruebas::SesionPrueba {
    Ventana() {
        OpcionesDemo op;
        op.productos = 40;
        op.clientes = 8;
        op.imagenes = 0;
        demo = crear_datos_demo(carpeta / "vn", op);
        sesion->g.c_archifis = demo.archifis;
        // Always 1 March 2024 at 10:00, the time being given in milliseconds since midnight: 10 *
        // 3600 * 1000 = 36,000,000.
        sesion->reloj = [] { return tablas::FechaHora{{2024, 3, 1}, 10 * 3600 * 1000}; };
        auto inv = abrir_vd(0, "vdctainv");
        for (uint32_t r = 1; r <= 3; ++r) {
            auto reg = inv->leer(r);
            // The code loses only its trailing blanks, while the name is trimmed at both ends; the
            // rows of the review are compared with these exact texts.
            productos.push_back(
                {std::string(recortar_derecha(reg.valor(inv->indice("codart")).texto())),
                 std::string(recortar(reg.valor(inv->indice("nomart")).texto())),
                 reg.valor(inv->indice("precio_a")).numero()});
        }
        auto cli = abrir_vd(0, "vdctacli");
        auto reg = cli->leer(3);
        // Kept as stored, without trimming, because cliente() is later compared with it character
        // by character.
        codcli = reg.valor(cli->indice("codcli")).texto();
        nomcli = std::string(recortar(reg.valor(cli->indice("nomcli")).texto()));
    }
    // Opens the table apart from the session's areas, so a check reads what is on disk and does
    // not disturb the areas that must be found closed.
    std::unique_ptr<Tabla> abrir_vd(size_t empresa, const std::string& t) {
        return Tabla::abrir(
            ruta_tabla(carpeta_empresa(demo.archifis, demo.empresas[empresa].camino), t));
    }
    // La hoja devuelta: el primer producto con su precio de la lista A, el segundo con otro
    // precio, un código que la empresa no tiene y una cantidad negativa.
    std::string hoja() {
        const auto& p = productos;
        std::string ruta = carpeta / "devuelta.xlsx";
        // The rows are Python code that fills the sheet, with the codes placed between single
        // quotes, so a code containing a quote would break it. The headings take row 1 and the
        // products rows 2 to 6, which is why the review speaks of rows 3, 4 and 5. The last row
        // has quantity 0 and must appear neither as a line nor as an omission.
        pruebas::escribir_hojas(carpeta,
                                {{ruta,
                                  "ws.append(['CODIGO', 'NOMBRE', 'PRECIO', 'PEDIDO'])\n"
                                  "ws.append(['" +
                                      p[0].codigo + "', 'x', " + std::to_string(p[0].precio_a) +
                                      ", 1500])\n"
                                      "ws.append(['" +
                                      p[1].codigo + "', 'x', " + std::to_string(p[1].precio_a + 1) +
                                      ", 2])\n"
                                      "ws.append(['NOEXISTE', 'x', 5, 4])\n"
                                      "ws.append(['" +
                                      p[2].codigo +
                                      "', 'x', 1, -3])\n"
                                      "ws.append(['" +
                                      p[2].codigo + "', 'x', 1, 0])\n"}});
        return ruta;
    }

    ResumenDemo demo;
    std::vector<Producto> productos;
    std::string codcli, nomcli;
};

TEST(CreaPedidoModelo, EmpresaClienteYBusquedaConLaCondicionDeLosAjustes) {
    Ventana v;
    ModeloCreaPedido m(*v.sesion);
    ASSERT_EQ(m.empresas().size(), 2u);
    EXPECT_EQ(m.empresa(), 0);
    EXPECT_EQ(m.ruta(), carpeta_empresa(v.demo.archifis, v.demo.empresas[0].camino));
    EXPECT_EQ(m.rutaveldra(), v.demo.carpeta);

    m.poner_cliente(v.codcli);
    EXPECT_EQ(m.nombre(), v.nomcli);
    // Looking up the name must not leave the client table open under the alias that the search
    // uses.
    EXPECT_FALSE(v.sesion->areas.abierta("archi0"));
    // Elegir la empresa al abrir no toca el cliente; elegirla el usuario lo vacía.
    m.elegir_empresa(0, false);
    EXPECT_EQ(m.cliente(), v.codcli);
    m.elegir_empresa(1, true);
    EXPECT_EQ(m.cliente(), "");
    EXPECT_EQ(m.nombre(), "");
    EXPECT_EQ(m.ruta(), carpeta_empresa(v.demo.archifis, v.demo.empresas[1].camino));
    m.poner_cliente("NOEXISTE");
    EXPECT_EQ(m.nombre(), "");

    struct Caso {
        std::string c_filtro, filtro;
    };
    // An empty condition becomes "verdad", which accepts every client; one that is set passes
    // unchanged. The blank at the end is part of the text taken from the string.
    for (const Caso& c : {Caso{"", "verdad "}, Caso{"vendedor = \"V1\"", "vendedor = \"V1\" "}}) {
        v.sesion->g.c_filtro = c.c_filtro;
        std::string cadena = m.abrir_busqueda_clientes();
        EXPECT_EQ(f_saca("<FILTRO ", cadena), c.filtro);
        EXPECT_EQ(f_saca("<ALIAS ", cadena), "archi0");
        EXPECT_EQ(f_saca("<RETORNO ", cadena), "codcli");
        // The search must follow the chosen company, which is now the second one, and not the
        // first that the model started with.
        EXPECT_EQ(v.sesion->areas.tabla("archi0").nombre(), ruta_tabla(m.ruta(), "vdctacli"));
        m.cerrar_busqueda_clientes();
        EXPECT_FALSE(v.sesion->areas.abierta("archi0"));
    }
}

TEST(CreaPedidoModelo, SinArchivoDeEmpresasNoHayEmpresaNiBusqueda) {
    Ventana v;
    v.sesion->g.c_archifis = v.carpeta / "no-esta/vdcom.veldra";
    ModeloCreaPedido m(*v.sesion);
    EXPECT_TRUE(m.empresas().empty());
    EXPECT_NE(m.error_empresas(), "");
    EXPECT_EQ(m.empresa(), -1);
    // A missing companies file is only reported by error_empresas() when the model is built; the
    // exception comes when a search is requested without a company.
    EXPECT_THROW(m.abrir_busqueda_clientes(), Error);
}

TEST(CreaPedidoModelo, LasNegativasDeCrearElPedidoEnSuOrden) {
    Ventana v;
    ModeloCreaPedido m(*v.sesion);
    // There is no sheet and no client yet, so this answer also proves that the records are checked
    // before the client.
    EXPECT_EQ(m.preparar().negativa, "No hay registros para crear un pedido...");
    m.lectura().cambiar_archivo(v.hoja());
    ASSERT_TRUE(m.lectura().boton_crear_visible()) << m.lectura().causa();
    EXPECT_EQ(m.preparar().negativa, "Debe seleccionar un cliente...");
    // Un cliente que dejó de cumplir la condición después de elegirlo.
    m.poner_cliente(v.codcli);
    // The condition changes after the client was accepted, so preparar() has to evaluate it again
    // instead of relying on the earlier choice.
    v.sesion->g.c_filtro = "vendedor = \"ZZ\"";
    auto p = m.preparar();
    EXPECT_FALSE(p.revision);
    EXPECT_NE(p.negativa.find("no cumple la condición"), std::string::npos) << p.negativa;
}

TEST(CreaPedidoModelo, LaRevisionListaLoQueSeEscribiraSinEscribirNada) {
    Ventana v;
    ModeloCreaPedido m(*v.sesion);
    const std::string hoja = v.hoja();
    m.lectura().cambiar_archivo(hoja);
    m.poner_cliente(v.codcli);
    // Read before anything is prepared: it must be unchanged after the review, and it must be the
    // number of the order once that is written.
    const std::string numero = v.abrir_vd(0, "vdnumped")->leer(1).valor(0).texto();

    auto p = m.preparar();
    ASSERT_TRUE(p.revision) << p.negativa;
    const RevisionPedido& r = *p.revision;
    EXPECT_EQ(r.empresa, v.demo.empresas[0].empresa);
    EXPECT_EQ(r.nombre_cliente, v.nomcli);
    EXPECT_EQ(r.pedido_anterior, "");
    const auto& a = v.productos;
    // Names come from the inventory, not from the 'x' in the sheet, but prices come from the
    // sheet. With list prices of 10 and 20, the amounts would be 1500 * 10 = 15,000 and 2 * 21 =
    // 42, and the total 15,042.
    EXPECT_EQ(filas_renglones(r),
              (FilasTexto{{a[0].codigo, a[0].nombre, "1,500", texto_dinero(a[0].precio_a),
                           texto_dinero(1500 * a[0].precio_a)},
                          {a[1].codigo, a[1].nombre, "2", texto_dinero(a[1].precio_a + 1),
                           texto_dinero(2 * (a[1].precio_a + 1))}}));
    EXPECT_EQ(resumen_renglones(r),
              "Renglones del pedido: 2     Total: " +
                  texto_dinero(1500 * a[0].precio_a + 2 * (a[1].precio_a + 1)));
    EXPECT_EQ(
        filas_omitidas(r),
        (FilasTexto{{"4", "NOEXISTE", "4", "el código no está en el inventario de la empresa"},
                    {"5", a[2].codigo, "-3", "cantidad negativa"}}));
    EXPECT_EQ(r.plan.lista, 'A');
    EXPECT_EQ(titulos_diferencias(r).back(), "Precio Lista A");
    // Only the second product is listed, because its price was raised by 1; the first carries the
    // list price and the omitted rows are not compared.
    EXPECT_EQ(filas_diferencias(r),
              (FilasTexto{{"3", a[1].codigo, a[1].nombre, texto_dinero(a[1].precio_a + 1),
                           texto_dinero(a[1].precio_a)}}));
    EXPECT_EQ(resumen_diferencias(r), "Precios distintos de la lista A actual de la empresa: 1");

    // Nada escrito ni número gastado; las tablas del pedido, cerradas.
    EXPECT_EQ(v.abrir_vd(0, "vdnumped")->leer(1).valor(0).texto(), numero);
    EXPECT_EQ(v.abrir_vd(0, "vdencped")->total_registros(), 0u);
    EXPECT_FALSE(v.sesion->areas.abierta("numero"));
    EXPECT_EQ(m.lectura().accion(), 0);  // la hoja elegida no se vacía al tomar el foco

    // Escrito, la misma hoja dice qué pedido dio; en la otra empresa no dio ninguno.
    auto escrito = m.escribir(false);
    ASSERT_EQ(escrito.estado, ResultadoPedido::Estado::escrito) << escrito.mensaje;
    // It was 0 after the review and becomes 1 only once the order is written, so preparing can be
    // repeated without losing the sheet.
    EXPECT_EQ(m.lectura().accion(), 1);
    EXPECT_EQ(ModeloCreaPedido::aviso_escrito(escrito),
              "<MENSAJE Pedido Generado Exitosamente\rRegistros Creados: 2><TITULO Información>");
    auto otra = m.preparar();
    ASSERT_TRUE(otra.revision);
    EXPECT_EQ(otra.revision->pedido_anterior, numero);
    EXPECT_EQ(pregunta_segundo_pedido(*otra.revision),
              "Esta hoja ya generó el pedido " + numero + " de la empresa " +
                  v.demo.empresas[0].empresa + " ¿Desea crear un segundo pedido con ella?");
    // The earlier order is looked up by company as well as by sheet, so the same file can still be
    // used in the second company without the question.
    EXPECT_EQ(pedido_anterior_de_hoja(*v.sesion, v.demo.empresas[1].empresa, hoja), "");
}

TEST(CreaPedidoModelo, LosConteosConLaMascaraSinAsteriscos) {
    struct Caso {
        long n;
        const char* texto;
    };
    // The values on both sides of 99,999 check that the text widens when a sixth digit appears,
    // and the last one that a second comma is placed.
    for (const Caso& c : {Caso{0, "0"}, Caso{7, "7"}, Caso{12345, "12,345"}, Caso{99999, "99,999"},
                          Caso{100000, "100,000"}, Caso{1048575, "1,048,575"}})
        EXPECT_EQ(texto_conteo(c.n), c.texto) << c.n;
}

}  // namespace
}  // namespace veldra::nucleo
