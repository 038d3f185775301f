// El diario del pedido en curso: su lectura ante un final cortado o dañado y la recuperación
// de lo que deja un proceso muerto en cada punto del pedido.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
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

using pruebas::leer_archivo;

std::vector<std::string> diarios(const std::string& app) {
    std::vector<std::string> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta_diarios(app), ec))
        v.push_back(e.path().string());
    return v;
}

// Cambia un campo de un registro con python3-dbf, otro motor como el de VeldraNet: el
// registro `desde_el_final` contando desde el último (0).
void cambiar_con_python_dbf(const std::string& tabla, const std::string& campo,
                            const std::string& valor, uint32_t desde_el_final = 0) {
    std::string orden =
        "/usr/bin/python3 -c 'import dbf, sys\n"
        "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_WRITE)\n"
        "r = t[len(t) - 1 - int(sys.argv[4])]\n"
        "with r: setattr(r, sys.argv[2], type(r[sys.argv[2]])(sys.argv[3]))\n"
        "t.close()' '" +
        tabla + "' " + campo + " " + valor + " " + std::to_string(desde_el_final);
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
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
    // Lo que escribe el escritor del pedido: la cabecera con el cliente de la intención y
    // estatus PE, y los renglones con su item y su cantidad.
    void agregar_cabecera(const std::string& numped, const std::string& estatus = "PE") {
        auto t = abrir(in.cabeceras);
        t->agregar({{t->indice("numped"), numped},
                    {t->indice("cliente"), in.cliente},
                    {t->indice("estatus"), estatus}});
    }
    void agregar_renglones(const std::string& numped, size_t cuantos) {
        auto t = abrir(in.renglones);
        for (size_t i = 0; i < cuantos; ++i)
            t->agregar({{t->indice("numped"), numped},
                        {t->indice("item"), in.lineas[i].item},
                        {t->indice("cantidad"), in.lineas[i].cantidad}});
    }
    // Las posiciones que anota el escritor antes de añadir: los registros siguientes.
    void anotar_posiciones(DiarioPedido& d) {
        d.anotar_posiciones(abrir(in.cabeceras)->total_registros() + 1,
                            abrir(in.renglones)->total_registros() + 1);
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
        d.anotar_posiciones(5, 9);
        d.anotar_escrito();
        ruta = d.ruta();
    }
    std::string todo = leer_archivo(ruta);
    DiarioLeido entero = leer_diario(todo);
    ASSERT_TRUE(entero.intencion_entera);
    ASSERT_EQ(entero.intencion.lineas.size(), 3u);
    EXPECT_EQ(entero.intencion.lineas[0].item, "A\tcon tab");
    EXPECT_EQ(entero.intencion.lineas[1].item, "B\\n");
    EXPECT_DOUBLE_EQ(entero.intencion.lineas[1].cantidad, 1.5);
    EXPECT_EQ(entero.numero, "00000042");
    ASSERT_TRUE(entero.posiciones);
    EXPECT_EQ(entero.posiciones->cabecera, 5u);
    EXPECT_EQ(entero.posiciones->primer_renglon, 9u);
    EXPECT_TRUE(entero.escrito);

    // Cortado en cualquier byte: lo leído es un prefijo de lo escrito, nunca otra cosa.
    size_t fin_intencion = todo.find("numero\t");
    size_t fin_numero = todo.find("posiciones\t");
    size_t fin_posiciones = todo.find("escrito\t");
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
        EXPECT_EQ(d.posiciones.has_value(), k >= fin_posiciones) << k;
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

// Un proceso que muere deja el diario sin bloquear; aquí, destruir el objeto lo imita. Un
// pedido con su cabecera y todos sus renglones está entero aunque falte la marca final, y
// se queda; de uno a medias se borra solo lo que sigue como lo escribió el programa.
TEST(DiarioPedido, RecuperaCadaPuntoDondePuedeMorirElEscritor) {
    struct Caso {
        const char* nombre;
        bool numero, posiciones;
        size_t cabeceras, renglones;  // los que llegaron a añadirse
        bool escrito;
        const char* estatus;       // el de la cabecera cuando se recupera
        double cantidad_cambiada;  // la del primer renglón, si VeldraNet la cambió (0: no)
        PedidoRecuperado::Resultado resultado;
        size_t vivos_cabeceras, vivos_renglones;  // los del pedido que quedan
        const char* aviso;
    };
    using R = PedidoRecuperado::Resultado;
    const Caso casos[] = {
        {"antes del número", false, false, 0, 0, false, "PE", 0, R::sin_numero, 0, 0,
         "antes de escribirse"},
        {"con número, sin posiciones", true, false, 0, 0, false, "PE", 0, R::deshecho, 0, 0,
         "no quedó nada de él"},
        {"con número, nada añadido", true, true, 0, 0, false, "PE", 0, R::deshecho, 0, 0,
         "se borraron 0"},
        {"solo la cabecera", true, true, 1, 0, false, "PE", 0, R::deshecho, 0, 0,
         "se borraron 1 cabecera(s) y 0"},
        {"dos de tres renglones", true, true, 1, 2, false, "PE", 0, R::deshecho, 0, 0,
         "y 2 renglón(es)"},
        {"a medias, un renglón ya cambiado", true, true, 1, 2, false, "PE", 9, R::deshecho, 0, 1,
         "1 registro(s) del pedido ya no tienen"},
        {"a medias, la cabecera ya facturada", true, true, 1, 1, false, "FA", 0, R::deshecho, 1, 0,
         "se dejaron como están"},
        {"todo sin la marca", true, true, 1, 3, false, "PE", 0, R::completo, 1, 3,
         "quedó escrito entero"},
        {"todo sin la marca y ya facturado", true, true, 1, 3, false, "FA", 0, R::completo, 1, 3,
         "quedó escrito entero"},
        {"escrito entero", true, true, 1, 3, true, "PE", 0, R::completo, 1, 3,
         "quedó escrito entero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Diario p;
        // Otro pedido de la misma empresa, entero, que la recuperación no debe tocar; y uno
        // anterior con el mismo número (un contador que dio la vuelta), tampoco.
        p.agregar(p.in.cabeceras, "00000007", 1);
        p.agregar(p.in.renglones, "00000007", 2);
        p.agregar_cabecera("00000008");
        p.agregar_renglones("00000008", 3);
        {
            DiarioPedido d(p.sesion->g.c_carpeta, p.in);
            if (c.numero) d.anotar_numero("00000008");
            if (c.posiciones) p.anotar_posiciones(d);
            if (c.cabeceras) p.agregar_cabecera("00000008");
            p.agregar_renglones("00000008", c.renglones);
            if (c.escrito) d.anotar_escrito();
        }
        // Lo que VeldraNet cambia mientras el programa está cerrado, con otro motor
        // (python3-dbf), en el último registro de cada tabla.
        if (c.cabeceras && std::string(c.estatus) != "PE")
            cambiar_con_python_dbf(p.in.cabeceras, "estatus", c.estatus);
        if (c.cantidad_cambiada && c.renglones)
            cambiar_con_python_dbf(p.in.renglones, "cantidad", std::to_string(c.cantidad_cambiada),
                                   uint32_t(c.renglones) - 1);
        auto r = recuperar_pedidos_interrumpidos(*p.sesion);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].resultado, c.resultado);
        EXPECT_EQ(p.vivos(p.in.cabeceras, "00000008"), 1 + c.vivos_cabeceras);
        EXPECT_EQ(p.vivos(p.in.renglones, "00000008"), 3 + c.vivos_renglones);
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

// Un diario de la versión anterior no dice qué registros son del programa: nada se borra,
// aunque haya registros con su número, y se avisa.
TEST(DiarioPedido, UnDiarioSinPosicionesDeLaVersionAnteriorNoBorraNada) {
    Diario p;
    p.agregar_cabecera("00000005");
    p.agregar_renglones("00000005", 1);
    auto linea = [](std::string l) {
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(l.data()), uInt(l.size()));
        char b[16];
        std::snprintf(b, sizeof b, "%08lx", crc & 0xffffffffUL);
        return l + b + "\n";
    };
    fs::create_directories(carpeta_diarios(p.sesion->g.c_carpeta));
    std::ofstream(carpeta_diarios(p.sesion->g.c_carpeta) + "/pedido-1-1.diario")
        << linea("diario-pedido\t1\t") << linea("empresa\t" + p.in.empresa + "\t")
        << linea("cabeceras\t" + p.in.cabeceras + "\t")
        << linea("renglones\t" + p.in.renglones + "\t") << linea("renglon\tA\t2\t")
        << linea("intencion\t1\t") << linea("numero\t00000005\t");
    auto r = recuperar_pedidos_interrumpidos(*p.sesion);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].mensaje.find("No se borró nada"), std::string::npos) << r[0].mensaje;
    EXPECT_EQ(p.vivos(p.in.cabeceras, "00000005"), 1u);
    EXPECT_EQ(p.vivos(p.in.renglones, "00000005"), 1u);
    EXPECT_TRUE(diarios(p.sesion->g.c_carpeta).empty());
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
        d.anotar_posiciones(1, 1);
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
        p.anotar_posiciones(d);
        p.agregar_cabecera("00000001");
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
