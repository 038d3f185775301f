// pedidos-veldra opciones e instalar, sobre una carpeta de aplicación propia de cada prueba.

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ayudantes/orden_prueba.h"
#include "carpeta_temporal.h"
#include "comando_demo.h"
#include "comando_opciones.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

namespace fs = std::filesystem;
using pruebas::Resultado;

using pruebas::CarpetaTemporal;

// La aplicación recién instalada: las copias de origen en su carpeta, como las busca primero.
struct Instalacion {
    Instalacion() { nucleo::crear_origen(c / "app/origen"); }
    Resultado opciones(const std::vector<std::string>& args) {
        return pruebas::correr(comando_opciones, args, c / "app");
    }
    Resultado instalar(const std::vector<std::string>& args) {
        return pruebas::correr(comando_instalar, args, c / "app");
    }
    // Con la clave que falte escrita en la entrada.
    Resultado instalar(const std::vector<std::string>& args, const std::string& entrada) {
        std::istringstream in(entrada);
        return pruebas::correr(comando_instalar_leyendo, args, c / "app", in);
    }
    CarpetaTemporal c;
};

TEST(ComandoOpciones, MuestraYCambiaLosAjustes) {
    Instalacion i;
    auto r = i.opciones({});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // A fresh installation has four empty settings and the six columns in their default order,
    // which is the starting point for the swaps below.
    EXPECT_EQ(r.salida,
              "archifis: \nmensa: \ncimagen: \nfiltro: \n"
              "columnas: Código,Nombre,Grupo,Precio,Existencia,Pedido\n");
    // One call changes several settings, and --columna may be repeated, each swap acting on the
    // result of the one before. The lower case "f=codigo" shows that neither capitals nor the
    // accent matter.
    r = i.opciones({"--archifis", "/srv/veldranet/vdcom.veldra", "--mensa", "/home/ana/Pedidos",
                    "--filtro", "vendedor = '01'", "--columna", "A=Precio", "--columna",
                    "f=codigo"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // A=Precio lleva Código a D; luego F=Código lleva Pedido a D.
    EXPECT_EQ(r.salida,
              "archifis: /srv/veldranet/vdcom.veldra\nmensa: /home/ana/Pedidos/\ncimagen: \n"
              "filtro: vendedor = '01'\ncolumnas: Precio,Nombre,Grupo,Pedido,Existencia,Código\n");
    EXPECT_EQ(i.opciones({}).salida, r.salida);  // quedó guardado
}

// Las rutas relativas de la orden son relativas a la carpeta actual, no a --carpeta; la
// condición de clientes no es una ruta.
TEST(ComandoOpciones, LasRutasRelativasSonDeLaCarpetaActual) {
    Instalacion i;
    std::filesystem::create_directories(i.c / "aqui");
    auto antes = std::filesystem::current_path();
    std::filesystem::current_path(i.c / "aqui");
    auto r = i.opciones({"--archifis", "vn/vdcom.veldra", "--mensa", "../hojas", "--cimagen",
                         "./fotos", "--filtro", "vendedor = 'a/b'"});
    std::filesystem::current_path(antes);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const std::string aqui = i.c / "aqui";
    EXPECT_EQ(r.salida, "archifis: " + aqui + "/vn/vdcom.veldra\nmensa: " + i.c / "hojas/" +
                            "\ncimagen: " + aqui +
                            "/fotos/\nfiltro: vendedor = 'a/b'\n"
                            "columnas: Código,Nombre,Grupo,Precio,Existencia,Pedido\n");
}

TEST(ComandoOpciones, LoRechazadoNoCambiaNada) {
    Instalacion i;
    // The whole listing is kept as text, so a change in any setting shows up in the comparison
    // after each case.
    const std::string antes = i.opciones({}).salida;
    struct Caso {
        std::vector<std::string> args;
        int estado;
        std::string error;
    };
    // The first case puts a valid --mensa before the refused --filtro, so saving each option as it
    // is read would leave /x behind. The 151 letters are one more than fits, G lies past the sixth
    // column, F, and Costo is no column name.
    const Caso casos[] = {
        {{"--mensa", "/x", "--filtro", "saldo > 0"},
         1,
         "La condición para los clientes no puede llevar el carácter \">\": escríbala con \"<\" "
         "invirtiendo la comparación (por ejemplo 0 < saldo).\n"},
        {{"--archifis", std::string(151, 'a')},
         1,
         "El valor de --archifis no puede pasar de 150 caracteres.\n"},
        {{"--columna", "G=Precio"}, 2, ""},
        {{"--columna", "A=Costo"}, 2, ""},
        {{"--otra", "x"}, 2, ""},
        {{"--mensa"}, 2, ""},
    };
    for (const auto& c : casos) {
        auto r = i.opciones(c.args);
        EXPECT_EQ(r.estado, c.estado) << c.args[0];
        // An empty text means that the case only fixes the state, not the wording.
        if (!c.error.empty()) {
            EXPECT_EQ(r.errores, c.error);
        }
        // Checked after every case, and not once at the end, so the failure names the order that
        // changed something.
        EXPECT_EQ(i.opciones({}).salida, antes) << c.args[0];
    }
}

// Con datos de VeldraNet a mano, la condición se compila contra los campos de los clientes.
TEST(ComandoOpciones, LaCondicionSeCompilaContraLosClientes) {
    Instalacion i;
    std::ostringstream out, err;
    // The demo data must exist first: its customer table supplies the field names against which
    // the conditions below are compiled.
    ASSERT_EQ(comando_demo({i.c / "vn", "--productos", "20"}, i.c / "app", out, err), 0)
        << err.str();
    EXPECT_EQ(i.opciones({"--filtro", "vendedor = '01' .AND. !EMPTY(cif)"}).estado, 0);
    // The misspelt field is well-formed as an expression, so only a check against the real fields
    // can refuse it, and the message must name it.
    auto r = i.opciones({"--filtro", "vendedro = '01'"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("La condición para los clientes no es válida:"), std::string::npos)
        << r.errores;
    EXPECT_NE(r.errores.find("vendedro"), std::string::npos) << r.errores;
    EXPECT_EQ(i.opciones({"--filtro", "vendedor = "}).estado, 1);
    // Two refused conditions came after the good one, and the good one must still be the one
    // saved.
    EXPECT_NE(i.opciones({}).salida.find("filtro: vendedor = '01' .AND. !EMPTY(cif)\n"),
              std::string::npos);
}

TEST(ComandoInstalar, EmpresaYResumenDeLaClaveInicial) {
    Instalacion i;
    // The key is given in small letters on purpose; the checks below look for it in capitals.
    auto r = i.instalar(
        {"--empresa", "Distribuidora Ñandú", "--rif", "J-1234", "--clave-inicial", "abc123"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Record 1 of xcontrol holds the company name in field 0 and the tax number in field 1; the
    // accented name also proves that the text survives being written and read back.
    auto t = tablas::Tabla::abrir(i.c / "app/xcontrol.dbf");
    EXPECT_EQ(t->leer(1).valor(0).texto(), "Distribuidora Ñandú");
    EXPECT_EQ(t->leer(1).valor(1).texto(), "J-1234");
    auto ini = nucleo::leer_instalacion(i.c / "app/instalacion.ini");
    std::string guardado = ini.valor("clave_inicial");
    // The file must not contain the key in plain text, and yet the saved value must verify against
    // "ABC123", so the key was turned into capitals before its digest was made.
    EXPECT_EQ(guardado.find("ABC123"), std::string::npos);
    EXPECT_TRUE(nucleo::verificar_clave("ABC123", guardado));
    // A key of eleven letters is refused with state 1 although the arguments are complete, whereas
    // leaving out required options, as below, is a usage error with state 2.
    EXPECT_EQ(i.instalar({"--empresa", "X", "--rif", "Y", "--clave-inicial", "ONCELETRASX"}).estado,
              1);
    EXPECT_EQ(i.instalar({"--empresa", "X"}).estado, 2);
}

// La clave no tiene por qué ir en los argumentos, que cualquiera ve en la lista de procesos.
TEST(ComandoInstalar, LaClaveDeLaEntradaSinGuionOSinOpcion) {
    struct Caso {
        std::vector<std::string> clave;  // lo que sigue a --empresa y --rif
        std::string entrada;
        int estado;
        std::string errores;
    };
    const Caso casos[] = {
        {{"--clave-inicial", "-"}, "abc123\n", 0, ""},
        {{}, "  abc123\r\nlo que sigue no cuenta\n", 0, ""},
        {{"--clave-inicial", "abc123"}, "otra\n", 0, ""},  // la de los argumentos manda
        {{}, "", 1, "La clave inicial debe tener entre 1 y 10 caracteres.\n"},
        {{"--clave-inicial", "-"},
         "ONCELETRASX\n",
         1,
         "La clave inicial debe tener entre 1 y 10 caracteres.\n"},
    };
    for (const auto& c : casos) {
        Instalacion i;
        std::vector<std::string> args{"--empresa", "E", "--rif", "J-1"};
        args.insert(args.end(), c.clave.begin(), c.clave.end());
        auto r = i.instalar(args, c.entrada);
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.errores, c.errores);  // sin pedirla: la entrada no es un terminal
        std::string guardado =
            nucleo::leer_instalacion(i.c / "app/instalacion.ini").valor("clave_inicial");
        EXPECT_EQ(c.estado == 0, nucleo::verificar_clave("ABC123", guardado)) << guardado;
    }
}

// Guarda el resumen de la clave: solo su dueño lo lee, también si ya estaba con otros
// permisos o quedó un temporal de antes.
TEST(ComandoInstalar, InstalacionIniSoloParaSuDueno) {
    Instalacion i;
    const std::string ini = i.c / "app/instalacion.ini";
    for (const std::string& previo : {std::string(), ini, ini + ".guardando"}) {
        if (!previo.empty()) {
            std::ofstream(previo) << "# comentario\ntelefonos = 555\n";
            fs::permissions(previo, fs::perms(0666));
        }
        auto r = i.instalar({"--empresa", "E", "--rif", "J", "--clave-inicial", "ABC"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0600)) << previo;
        EXPECT_FALSE(fs::exists(ini + ".guardando"));
        if (previo == ini) {
            EXPECT_EQ(nucleo::leer_instalacion(ini).valor("telefonos"), "555");
        }
    }
}

// Desde un terminal la clave se pide en stderr y no se ve al escribirla.
TEST(ComandoInstalar, EnUnTerminalLaPideSinEco) {
    CarpetaTemporal c;
    int maestro = -1;
    pid_t pid = ::forkpty(&maestro, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(PROGRAMA_PEDIDOS, PROGRAMA_PEDIDOS, "--carpeta", (c / "app").c_str(), "instalar",
                "--empresa", "E", "--rif", "J", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string visto;
    char b[512];
    auto leer_hasta = [&](const std::string& que) {
        while (visto.find(que) == std::string::npos) {
            ssize_t n = ::read(maestro, b, sizeof b);
            if (n <= 0) return false;
            visto.append(b, size_t(n));
        }
        return true;
    };
    ASSERT_TRUE(leer_hasta("Clave inicial: ")) << visto;
    ASSERT_EQ(::write(maestro, "secreta1\n", 9), 9);
    leer_hasta("\nclave inicial: guardada");
    while (::read(maestro, b, sizeof b) > 0) {  // hasta que el hijo cierra su terminal
    }
    ::close(maestro);
    int e = 0;
    ::waitpid(pid, &e, 0);
    EXPECT_TRUE(WIFEXITED(e) && WEXITSTATUS(e) == 0) << visto;
    EXPECT_EQ(visto.find("secreta1"), std::string::npos) << visto;
    EXPECT_NE(visto.find("clave inicial: guardada"), std::string::npos) << visto;
    std::string guardado =
        nucleo::leer_instalacion(c / "app/instalacion.ini").valor("clave_inicial");
    EXPECT_TRUE(nucleo::verificar_clave("SECRETA1", guardado));
}

}  // namespace
}  // namespace veldra::app
