// El diario del pedido en curso: su lectura ante un final cortado o dañado y la recuperación
// de lo que deja un proceso muerto en cada punto del pedido.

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
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using tablas::Tabla;

std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> diarios(const std::string& app) {
    std::vector<std::string> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta_diarios(app), ec))
        v.push_back(e.path().string());
    return v;
}

struct Diario : pruebas::SesionPrueba {
    Diario() {
        OpcionesDemo op;
        op.productos = 30;
        op.clientes = 5;
        op.imagenes = 0;
        demo = crear_datos_demo(carpeta / "vn", op);
        empresa = carpeta_empresa(demo.archifis, demo.empresas[0].camino);
        in.empresa = demo.empresas[0].empresa;
        in.carpeta_empresa = empresa;
        in.cliente = "C1";
        in.numeros = ruta_tabla(empresa, "vdnumped");
        in.cabeceras = ruta_tabla(empresa, "vdencped");
        in.renglones = ruta_tabla(empresa, "vdrenped");
        in.lineas = {{"A\tcon tab", 2}, {"B\\n", 1.5}, {"C", 3}};
    }
    std::unique_ptr<Tabla> abrir(const std::string& ruta) {
        tablas::OpcionesApertura op;
        op.claves = expresion::compilador_claves();
        return Tabla::abrir(ruta, op);
    }
    // Registros vivos de la tabla con ese numped.
    size_t vivos(const std::string& ruta, const std::string& numped) {
        auto t = abrir(ruta);
        int c = t->indice("numped");
        size_t n = 0;
        t->recorrer([&](const tablas::Registro& r) {
            n += recortar(r.valor(c).texto()) == numped;
            return true;
        });
        return n;
    }
    void agregar(const std::string& ruta, const std::string& numped, size_t cuantos) {
        auto t = abrir(ruta);
        for (size_t i = 0; i < cuantos; ++i)
            t->agregar({{t->indice("numped"), numped}});
    }

    ResumenDemo demo;
    std::string empresa;
    IntencionPedido in;
};

TEST(DiarioPedido, LaLecturaSeDetieneEnLaLineaCortadaODanada) {
    Diario p;
    std::string ruta;
    {
        DiarioPedido d(p.sesion->g.c_carpeta, p.in);
        d.anotar_numero("00000042");
        d.anotar_escrito();
        ruta = d.ruta();
    }
    std::string todo = leer(ruta);
    DiarioLeido entero = leer_diario(todo);
    ASSERT_TRUE(entero.intencion_entera);
    ASSERT_EQ(entero.intencion.lineas.size(), 3u);
    EXPECT_EQ(entero.intencion.lineas[0].item, "A\tcon tab");
    EXPECT_EQ(entero.intencion.lineas[1].item, "B\\n");
    EXPECT_DOUBLE_EQ(entero.intencion.lineas[1].cantidad, 1.5);
    EXPECT_EQ(entero.numero, "00000042");
    EXPECT_TRUE(entero.escrito);

    // Cortado en cualquier byte: lo leído es un prefijo de lo escrito, nunca otra cosa.
    size_t fin_intencion = todo.find("numero\t");
    size_t fin_numero = todo.find("escrito\t");
    for (size_t k = 0; k < todo.size(); ++k) {
        DiarioLeido d = leer_diario(todo.substr(0, k));
        EXPECT_EQ(d.intencion_entera, k >= fin_intencion) << k;
        if (d.intencion_entera) {
            EXPECT_EQ(d.intencion.lineas.size(), 3u) << k;
        }
        EXPECT_EQ(d.numero.has_value(), k >= fin_numero) << k;
        if (d.numero) {
            EXPECT_EQ(*d.numero, "00000042") << k;
        }
        EXPECT_FALSE(d.escrito) << k;
    }
    // Un byte cambiado en la línea del número la invalida, y con ella lo que sigue.
    std::string danado = todo;
    danado[fin_intencion + 9] ^= 1;
    DiarioLeido d = leer_diario(danado);
    EXPECT_TRUE(d.intencion_entera);
    EXPECT_FALSE(d.numero);
    EXPECT_FALSE(d.escrito);
}

// Un proceso que muere deja el diario sin bloquear; aquí, destruir el objeto lo imita.
TEST(DiarioPedido, RecuperaCadaPuntoDondePuedeMorirElEscritor) {
    struct Caso {
        const char* nombre;
        bool numero;
        size_t cabeceras, renglones;  // los que llegaron a añadirse
        bool escrito;
        PedidoRecuperado::Resultado resultado;
        size_t vivos_cabeceras, vivos_renglones;  // los que quedan
        const char* aviso;
    };
    using R = PedidoRecuperado::Resultado;
    const Caso casos[] = {
        {"antes del número", false, 0, 0, false, R::sin_numero, 0, 0, "antes de escribirse"},
        {"con número, nada añadido", true, 0, 0, false, R::deshecho, 0, 0, "se borraron 0"},
        {"solo la cabecera", true, 1, 0, false, R::deshecho, 0, 0, "se borraron 1 cabecera(s) y 0"},
        {"todo sin la marca", true, 1, 3, false, R::deshecho, 0, 0, "y 3 renglón(es)"},
        {"escrito entero", true, 1, 3, true, R::completo, 1, 3, "quedó escrito entero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Diario p;
        // Otro pedido de la misma empresa, entero, que la recuperación no debe tocar.
        p.agregar(p.in.cabeceras, "00000007", 1);
        p.agregar(p.in.renglones, "00000007", 2);
        {
            DiarioPedido d(p.sesion->g.c_carpeta, p.in);
            if (c.numero) d.anotar_numero("00000008");
            p.agregar(p.in.cabeceras, "00000008", c.cabeceras);
            p.agregar(p.in.renglones, "00000008", c.renglones);
            if (c.escrito) d.anotar_escrito();
        }
        auto r = recuperar_pedidos_interrumpidos(*p.sesion);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].resultado, c.resultado);
        EXPECT_EQ(p.vivos(p.in.cabeceras, "00000008"), c.vivos_cabeceras);
        EXPECT_EQ(p.vivos(p.in.renglones, "00000008"), c.vivos_renglones);
        EXPECT_EQ(p.vivos(p.in.cabeceras, "00000007"), 1u);
        EXPECT_EQ(p.vivos(p.in.renglones, "00000007"), 2u);
        ASSERT_EQ(p.interfaz.avisos.size(), 1u);
        EXPECT_NE(p.interfaz.avisos[0].find(c.aviso), std::string::npos) << p.interfaz.avisos[0];
        if (c.numero) {
            EXPECT_NE(p.interfaz.avisos[0].find("00000008"), std::string::npos);
        }
        EXPECT_TRUE(diarios(p.sesion->g.c_carpeta).empty());
        // El índice de VeldraNet sigue sirviendo tras los borrados.
        EXPECT_EQ(p.abrir(p.in.renglones)->motivo_sin_indice(), "");
        // Recuperado una vez, no hay nada más que decir.
        EXPECT_TRUE(recuperar_pedidos_interrumpidos(*p.sesion).empty());
    }
}

TEST(DiarioPedido, NoTocaElDiarioDeUnProcesoVivo) {
    Diario p;
    DiarioPedido vivo(p.sesion->g.c_carpeta, p.in);
    vivo.anotar_numero("00000001");
    p.agregar(p.in.cabeceras, "00000001", 1);
    EXPECT_TRUE(recuperar_pedidos_interrumpidos(*p.sesion).empty());
    EXPECT_EQ(p.vivos(p.in.cabeceras, "00000001"), 1u);
    EXPECT_EQ(diarios(p.sesion->g.c_carpeta).size(), 1u);
    vivo.terminar();
    EXPECT_TRUE(diarios(p.sesion->g.c_carpeta).empty());
}

TEST(DiarioPedido, UnDiarioQueNoSePuedeRecuperarQuedaParaLaProximaVez) {
    Diario p;
    p.in.cabeceras = p.carpeta / "no-existe/vdencped.dbf";
    {
        DiarioPedido d(p.sesion->g.c_carpeta, p.in);
        d.anotar_numero("00000003");
    }
    auto r = recuperar_pedidos_interrumpidos(*p.sesion);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].resultado, PedidoRecuperado::Resultado::fallido);
    EXPECT_NE(r[0].mensaje.find("próximo arranque"), std::string::npos) << r[0].mensaje;
    EXPECT_EQ(diarios(p.sesion->g.c_carpeta).size(), 1u);
}

// El escritor deja el diario solo mientras escribe, y antes de cada pedido recupera.
TEST(DiarioPedido, ElEscritorRecuperaAntesDelSiguientePedido) {
    Diario p;
    {
        DiarioPedido d(p.sesion->g.c_carpeta, p.in);
        d.anotar_numero("00000001");  // como si lo hubiera tomado del contador
        p.agregar(p.in.cabeceras, "00000001", 1);
    }
    auto num = p.abrir(p.in.numeros);
    num->actualizar(1, {{0, std::string("00000002")}});
    auto t = Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("tabla1.dbf"), nullptr,
                          {{"registro", 'N', 10},
                           {"codigo", 'C', 100},
                           {"precio", 'N', 16, 2},
                           {"pedido", 'N', 16, 2}});
    auto inv = p.abrir(p.in.numeros.substr(0, p.in.numeros.rfind('/')) + "/vdctainv.dbf");
    t->agregar({{0, 2.0}, {1, inv->leer(1).valor(0).texto()}, {2, 5.0}, {3, 1.0}});
    p.sesion->areas.poner("origen1", std::move(t));
    DatosPedido d;
    d.carpeta_empresa = p.empresa;
    d.carpeta_veldranet = carpeta_veldranet(p.demo.archifis);
    d.empresa = p.in.empresa;
    d.cliente = "C1";
    auto r = escribir_pedido(*p.sesion, d);
    EXPECT_EQ(r.numped, "00000002");
    ASSERT_FALSE(p.interfaz.avisos.empty());
    EXPECT_NE(p.interfaz.avisos[0].find("El pedido 00000001"), std::string::npos);
    EXPECT_EQ(p.vivos(p.in.cabeceras, "00000001"), 0u);
    EXPECT_EQ(p.vivos(p.in.cabeceras, "00000002"), 1u);
    EXPECT_TRUE(diarios(p.sesion->g.c_carpeta).empty());
}

}  // namespace
}  // namespace veldra::nucleo
