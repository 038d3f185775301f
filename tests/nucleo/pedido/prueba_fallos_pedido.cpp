// El pedido ante los fallos del mundo real: carpeta de la empresa de solo lectura, disco
// lleno, una tabla bloqueada por otro proceso, vdcambio ausente y una tabla dañada por otro
// programa. Cada uno da su mensaje y ninguna tabla queda escrita a medias.
//
// Cada caso corre en un proceso hijo: así se le puede quitar el permiso de escritura (como
// otro usuario si la prueba corre como root) o limitar el tamaño de sus archivos
// (RLIMIT_FSIZE, un disco lleno a partir de ese punto) sin tocar al proceso de las pruebas.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "demo/datos_demo.h"
#include "en_hijo.h"
#include "expresion/claves_indice.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/veldranet/reindexar.h"
#include "nucleo/veldranet/veldranet.h"
#include "sesion_prueba.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using tablas::Tabla;

struct Fallos : pruebas::SesionPrueba {
    Fallos() {
        OpcionesDemo op;
        op.productos = 30;
        op.clientes = 5;
        op.imagenes = 0;
        demo = crear_datos_demo(carpeta / "vn", op);
        d.carpeta_veldranet = carpeta_veldranet(demo.archifis);
        d.carpeta_empresa = carpeta_empresa(demo.archifis, demo.empresas[0].camino);
        d.empresa = demo.empresas[0].empresa;
        d.cliente = "C1";
        d.espera_bloqueo = std::chrono::milliseconds(200);
        auto inv = Tabla::abrir(tabla("vdctainv"));
        auto t = Tabla::crear(std::make_unique<tablas::ArchivoMemoria>("tabla1.dbf"), nullptr,
                              {{"registro", 'N', 10},
                               {"codigo", 'C', 100},
                               {"precio", 'N', 16, 2},
                               {"pedido", 'N', 16, 2}});
        for (uint32_t r = 1; r <= 3; ++r)
            t->agregar(
                {{0, double(r + 1)}, {1, inv->leer(r).valor(0).texto()}, {2, 4.0}, {3, 2.0}});
        sesion->areas.poner("origen1", std::move(t));
    }
    std::string tabla(const std::string& t) const { return ruta_tabla(d.carpeta_empresa, t); }
    size_t vivos(const std::string& t) {
        size_t n = 0;
        Tabla::abrir(tabla(t))->recorrer([&](const tablas::Registro&) { return ++n, true; });
        return n;
    }
    std::string siguiente() { return Tabla::abrir(tabla("vdnumped"))->leer(1).valor(0).texto(); }

    // Escribe el pedido en un hijo tras `preparar` (que corre en el hijo) y devuelve el
    // mensaje del error.
    std::string en_hijo(const std::function<void()>& preparar) {
        return pruebas::en_hijo([&]() -> std::string {
                   try {
                       preparar();
                       escribir_pedido(*sesion, d);
                   } catch (const std::exception& e) {
                       return e.what();
                   }
                   return "(el pedido se escribió)";
               })
            .texto;
    }

    ResumenDemo demo;
    DatosPedido d;
};

// Como root los permisos no detienen a nadie: el hijo pasa a ser otro usuario, dueño solo
// de la carpeta de la aplicación.
void sin_permiso_de_escritura(Fallos& f) {
    fs::permissions(f.d.carpeta_empresa, fs::perms::owner_write, fs::perm_options::remove);
    if (::geteuid() != 0) return;
    const uid_t nadie = 65534;
    for (auto& e : fs::recursive_directory_iterator(f.carpeta.ruta()))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms(0755));
    fs::permissions(f.carpeta.ruta(), fs::perms(0755));
    for (auto& e : fs::recursive_directory_iterator(f.sesion->g.c_carpeta))
        if (::chown(e.path().c_str(), nadie, nadie) != 0) std::_Exit(3);
    if (::chown(f.sesion->g.c_carpeta.c_str(), nadie, nadie) != 0 || ::setgid(nadie) != 0 ||
        ::setuid(nadie) != 0)
        std::_Exit(3);
}

// Un solo archivo de la empresa de solo lectura; como root, el hijo pasa a ser el dueño de
// todo lo demás (nobody) para que el permiso cuente.
std::function<void(Fallos&)> archivo_solo_lectura(const char* archivo) {
    return [archivo](Fallos& f) {
        fs::path ruta = fs::path(f.d.carpeta_empresa) / archivo;
        if (::geteuid() == 0) {
            const uid_t nadie = 65534;
            fs::permissions(f.carpeta.ruta(), fs::perms(0755));
            for (auto& e : fs::recursive_directory_iterator(f.carpeta.ruta()))
                if (::chown(e.path().c_str(), nadie, nadie) != 0) std::_Exit(3);
            if (::chown(f.carpeta.ruta().c_str(), nadie, nadie) != 0 || ::setgid(nadie) != 0 ||
                ::setuid(nadie) != 0)
                std::_Exit(3);
        }
        fs::permissions(ruta, fs::perms(0444));
    };
}

// Un disco lleno para los archivos que pasen de `limite` bytes: escribir más allá da EFBIG.
void limitar_archivos(uintmax_t limite) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit r{rlim_t(limite), rlim_t(limite)};
    ::setrlimit(RLIMIT_FSIZE, &r);
}

TEST(FallosPedido, CadaFalloDaSuMensajeYNadaQuedaAMedias) {
    struct Caso {
        const char* nombre;
        std::function<void(Fallos&)> en_padre;  // antes de lanzar al hijo
        std::function<void(Fallos&)> en_hijo;
        std::vector<const char*> mensaje;  // trozos que debe llevar
        bool gasta_numero;
        const char* bloqueada = nullptr;  // la tabla cuya cabecera bloquea otro proceso
    };
    const Caso casos[] = {
        {"carpeta de la empresa de solo lectura",
         nullptr,
         sin_permiso_de_escritura,
         {"vdencped", "solo para lectura"},
         false},
        {"vdrenped.dbf de solo lectura",
         nullptr,
         archivo_solo_lectura("vdrenped.dbf"),
         {"vdrenped", "solo para lectura"},
         false},
        {"vdrenped.cdx de solo lectura",
         nullptr,
         archivo_solo_lectura("vdrenped.cdx"),
         {"vdrenped"},
         false},
        {"disco lleno: ni el diario cabe",
         nullptr,
         [](Fallos&) { limitar_archivos(64); },
         {"No se puede escribir el diario del pedido", "No se creó el pedido"},
         false},
        {"disco lleno al escribir los renglones",
         [](Fallos& f) {
             // Otro pedido ya escrito, que no debe perder nada.
             tablas::OpcionesApertura op;
             op.claves = expresion::compilador_claves();
             auto t = Tabla::abrir(f.tabla("vdrenped"), op);
             for (int i = 0; i < 20; ++i)
                 t->agregar({{t->indice("numped"), std::string("00000099")}});
         },
         [](Fallos& f) {
             // Ningún archivo crece más allá de lo que mide hoy vdrenped: el diario y la
             // cabecera caben, los renglones no.
             limitar_archivos(fs::file_size(f.tabla("vdrenped")) + 16);
         },
         {"No se pudo crear el pedido 00000001", "queda usado"},
         true},
        {"disco lleno al poner las claves en el índice",
         [](Fallos& f) {
             // Hojas del índice llenas hasta el borde: la próxima clave parte una y pide una
             // página nueva, que el disco ya no da.
             tablas::OpcionesApertura op;
             op.claves = expresion::compilador_claves();
             {
                 auto t = Tabla::abrir(f.tabla("vdrenped"), op);
                 std::vector<tablas::Asignaciones> filas;
                 for (int i = 0; i < 400; ++i)
                     filas.push_back({{t->indice("numped"), std::string("00000099")},
                                      {t->indice("item"), "X" + std::to_string(1000 + i)}});
                 t->agregar_varios(filas);
             }
             op.exclusivo = true;
             Tabla::abrir(f.tabla("vdrenped"), op)->reindexar();
             // Páginas sin usar al final del .cdx: con el tope en su largo, la tabla y el
             // diario aún crecen y el índice ya no.
             std::ofstream(f.tabla("vdrenped.cdx"), std::ios::binary | std::ios::app)
                 << std::string(256 * 512, '\0');
         },
         [](Fallos& f) { limitar_archivos(fs::file_size(f.tabla("vdrenped.cdx"))); },
         {"No se pudo crear el pedido 00000001", "queda usado"},
         true},
        {"vdnumped bloqueada por otro proceso",
         nullptr,
         nullptr,
         {"vdnumped", "bloque"},
         false,
         "vdnumped"},
        {"vdencped bloqueada por otro proceso",
         nullptr,
         nullptr,
         {"vdencped", "bloque"},
         false,
         "vdencped"},
        {"vdrenped bloqueada por otro proceso",
         nullptr,
         nullptr,
         {"vdrenped", "bloque"},
         false,
         "vdrenped"},
        {"vdcambio ausente",
         [](Fallos& f) { fs::remove(ruta_tabla(f.d.carpeta_veldranet, "vdcambio")); },
         nullptr,
         {"vdcambio"},
         false},
        {"vdrenped dañada por otro programa",
         [](Fallos& f) {
             // La cabecera dice 7 registros que el archivo no tiene.
             std::fstream t(f.tabla("vdrenped"), std::ios::in | std::ios::out | std::ios::binary);
             t.seekp(4);
             t.put(7);
         },
         nullptr,
         {"vdrenped"},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fallos f;
        if (c.en_padre) c.en_padre(f);
        bool danada = std::string(c.nombre).find("dañada") != std::string::npos;
        size_t renglones_antes = danada ? 0 : f.vivos("vdrenped");
        // El bloqueo lo tiene otro proceso durante todo el intento.
        pid_t bloqueador = -1;
        int tubo[2] = {-1, -1};
        if (c.bloqueada) {
            ASSERT_EQ(::pipe(tubo), 0);
            bloqueador = ::fork();
            if (bloqueador == 0) {
                tablas::OpcionesApertura op;
                op.claves = expresion::compilador_claves();  // para las que tienen .cdx
                auto t = Tabla::abrir(f.tabla(c.bloqueada), op);
                auto b = t->bloquear_cabecera();
                char x = 0;
                if (::write(tubo[1], &x, 1) != 1) std::_Exit(3);
                ::pause();
                std::_Exit(0);
            }
            char x;
            ASSERT_EQ(::read(tubo[0], &x, 1), 1);
        }
        std::string mensaje = f.en_hijo([&] {
            if (c.en_hijo) c.en_hijo(f);
        });
        if (bloqueador > 0) {
            ::kill(bloqueador, SIGKILL);
            ::waitpid(bloqueador, nullptr, 0);
            ::close(tubo[0]);
            ::close(tubo[1]);
        }
        ASSERT_FALSE(mensaje.empty());
        for (const char* m : c.mensaje)
            EXPECT_NE(mensaje.find(m), std::string::npos) << mensaje;
        EXPECT_EQ(f.siguiente(), c.gasta_numero ? "00000002" : "00000001") << mensaje;
        EXPECT_EQ(f.vivos("vdencped"), 0u);
        // Lo que se podía rechazar antes del número no deja ni una cabecera borrada.
        if (!c.gasta_numero) {
            EXPECT_EQ(Tabla::abrir(f.tabla("vdencped"))->total_registros(), 0u);
        }
        // Una tabla dañada no se puede leer; en las demás no queda ningún renglón nuevo.
        if (!danada) {
            EXPECT_EQ(f.vivos("vdrenped"), renglones_antes);
        }
        std::string diarios = carpeta_diarios(f.sesion->g.c_carpeta);
        EXPECT_TRUE(!fs::exists(diarios) || fs::is_empty(diarios));
        // Ningún fallo deja el índice de los renglones dañado.
        if (!danada) {
            tablas::OpcionesApertura op;
            op.claves = expresion::compilador_claves();
            EXPECT_NO_THROW(Tabla::abrir(f.tabla("vdrenped"), op)->comprobar_indice());
        }
    }
}

// Un contador que no es un número de pedido, o que da uno que ya tiene una cabecera (dio la
// vuelta, o alguien lo cambió), se rechaza antes de tomar nada: ni se escribe el pedido ni se
// gasta el número, y el pedido anterior con ese número queda como estaba.
TEST(FallosPedido, UnContadorQueNoEsUnNumeroNuevoSeRechaza) {
    struct Caso {
        const char* contador;
        bool cabecera_con_ese_numero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"", false, "está en blanco"},
        {"ab$%&()", false, "«ab$%&()», que no es un número de pedido"},
        {"0000 001", false, "no es un número de pedido"},
        {"00000000", true, "00000000, ya lo tiene un pedido de"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contador);
        Fallos f;
        tablas::OpcionesApertura op;
        op.claves = expresion::compilador_claves();
        Tabla::abrir(f.tabla("vdnumped"))->actualizar(1, {{0, std::string(c.contador)}});
        if (c.cabecera_con_ese_numero) {
            auto t = Tabla::abrir(f.tabla("vdencped"), op);
            t->agregar({{t->indice("numped"), std::string(c.contador)}});
        }
        try {
            escribir_pedido(*f.sesion, f.d);
            ADD_FAILURE() << "se escribió el pedido";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ni se gastó ningún número"), std::string::npos);
        }
        EXPECT_EQ(recortar(f.siguiente()), c.contador);
        EXPECT_EQ(Tabla::abrir(f.tabla("vdencped"))->total_registros(),
                  c.cabecera_con_ese_numero ? 1u : 0u);
        EXPECT_EQ(f.vivos("vdrenped"), 0u);
        std::string diarios = carpeta_diarios(f.sesion->g.c_carpeta);
        EXPECT_TRUE(!fs::exists(diarios) || fs::is_empty(diarios));
    }
}

// Un índice con entradas de registros que la tabla ya no tiene (un alta deshecha en el .dbf
// que no llegó a su .cdx) se descubre antes de tomar el número; reindexar lo rehace, pero no
// mientras otro tenga la tabla abierta, y después el pedido se escribe.
TEST(FallosPedido, UnIndiceDanadoSeRechazaAntesDelNumeroYReindexarLoRehace) {
    Fallos f;
    tablas::OpcionesApertura op;
    op.claves = expresion::compilador_claves();
    {
        auto t = Tabla::abrir(f.tabla("vdrenped"), op);
        for (int i = 0; i < 5; ++i)
            t->agregar({{t->indice("numped"), std::string("00000099")}});
    }
    // El .dbf vuelve a estar vacío, como tras deshacer las altas; el índice no se enteró.
    {
        std::fstream dbf(f.tabla("vdrenped"), std::ios::in | std::ios::out | std::ios::binary);
        const char cero[4] = {0, 0, 0, 0};
        dbf.seekp(4);
        dbf.write(cero, 4);
    }
    auto largo = Tabla::abrir(f.tabla("vdrenped"))->largo_registro();
    fs::resize_file(f.tabla("vdrenped"), fs::file_size(f.tabla("vdrenped")) - 5 * largo);
    try {
        escribir_pedido(*f.sesion, f.d);
        ADD_FAILURE() << "se escribió el pedido";
    } catch (const Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("está dañado"), std::string::npos) << m;
        EXPECT_NE(m.find("ni se gastó ningún número"), std::string::npos) << m;
        EXPECT_NE(m.find("pedidos-veldra reindexar"), std::string::npos) << m;
    }
    EXPECT_EQ(f.siguiente(), "00000001");
    EXPECT_EQ(Tabla::abrir(f.tabla("vdencped"))->total_registros(), 0u);

    f.sesion->g.c_archifis = f.demo.archifis;
    {
        // Otro programa tiene abierta la tabla: nada se rehace.
        auto abierta = Tabla::abrir(f.tabla("vdencped"), op);
        try {
            reindexar_empresa(*f.sesion, "");
            ADD_FAILURE() << "reindexó con la tabla abierta";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("abierta por otro programa"), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(Tabla::abrir(f.tabla("vdrenped"), op)->comprobar_indice(), Error);
    }
    auto hechos = reindexar_empresa(*f.sesion, "");
    EXPECT_TRUE(std::any_of(hechos.begin(), hechos.end(), [&](const IndiceRehecho& r) {
        return r.tabla == f.tabla("vdrenped") && r.registros == 0;
    }));
    EXPECT_NO_THROW(Tabla::abrir(f.tabla("vdrenped"), op)->comprobar_indice());
    EXPECT_EQ(escribir_pedido(*f.sesion, f.d).numped, "00000001");
    EXPECT_NO_THROW(Tabla::abrir(f.tabla("vdrenped"), op)->comprobar_indice());
}

}  // namespace
}  // namespace veldra::nucleo
