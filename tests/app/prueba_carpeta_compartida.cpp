// La carpeta de la aplicación que no se puede escribir (de otro usuario, o montada de solo
// lectura) y la que usan varios procesos a la vez, con el programa de verdad en procesos
// aparte: un fallo aquí es un terminate, un estado o un mensaje que ve el usuario.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "sin_privilegios.h"

namespace veldra::app {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

using pruebas::leer_archivo;

bool escribir(const std::string& ruta, const std::string& texto) {
    int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool bien = ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
    return ::close(fd) == 0 && bien;
}

// Cómo ve el programa la carpeta de la aplicación.
enum class Como {
    propia,
    ajena,         // de otro usuario: el hijo deja de ser root (o la carpeta, 0555)
    solo_lectura,  // montada de solo lectura, en un espacio de montajes propio del hijo
};

// El hijo sale con este estado si no pudo preparar el montaje: la prueba se salta.
constexpr int sin_montaje = 77;

struct Corrida {
    int estado = -1;  // el de salida; 128 + señal si murió (134: terminate)
    std::string salida, errores;
};

// Monta `carpeta` sobre sí misma de solo lectura. Sin ser root, dentro de un espacio de
// usuarios propio donde el hijo es root (si el sistema lo deja).
bool montar_solo_lectura(const std::string& carpeta) {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!escribir("/proc/self/setgroups", "deny") ||
            !escribir("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !escribir("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(carpeta.c_str(), carpeta.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, carpeta.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

// pedidos-veldra --carpeta APP ARGS..., con la salida y los errores en archivos de `c`.
Corrida correr(const CarpetaTemporal& c, const std::vector<std::string>& args,
               Como como = Como::propia, const std::string& sufijo = "") {
    const std::string salida = c / ("salida" + sufijo), errores = c / ("errores" + sufijo);
    std::vector<std::string> todo{PROGRAMA_PEDIDOS, "--carpeta", c / "app"};
    todo.insert(todo.end(), args.begin(), args.end());
    pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        int fo = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int fe = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int fi = ::open("/dev/null", O_RDONLY);
        if (fo < 0 || fe < 0 || fi < 0 || ::dup2(fo, 1) < 0 || ::dup2(fe, 2) < 0 ||
            ::dup2(fi, 0) < 0)
            ::_exit(126);
        if (como == Como::solo_lectura && !montar_solo_lectura(c / "app")) ::_exit(sin_montaje);
        if (como == Como::ajena && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(pruebas::gid_nadie) != 0 ||
             ::setuid(pruebas::uid_nadie) != 0))
            ::_exit(125);
        std::vector<char*> argv;
        for (auto& a : todo)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int e = 0;
    ::waitpid(pid, &e, 0);
    return {WIFEXITED(e) ? WEXITSTATUS(e) : 128 + WTERMSIG(e), leer_archivo(salida),
            leer_archivo(errores)};
}

// Una carpeta de la aplicación con los datos de demostración, que otros pueden recorrer.
struct Instalada {
    Instalada() {
        Corrida d = correr(c, {"demo", "--productos", "12"});
        EXPECT_EQ(d.estado, 0) << d.errores;
        fs::permissions(c.ruta(),
                        fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    }
    // Sin permiso de escritura: para quien no es root, el dueño de la carpeta que se la quita;
    // root deja de serlo en el hijo y la ve de otro usuario.
    void sin_escritura() {
        for (const auto& e : fs::directory_iterator(c / "app"))
            if (e.is_regular_file()) fs::permissions(e.path(), fs::perms(0444));
        fs::permissions(c / "app", fs::perms(0555));
    }
    ~Instalada() {
        std::error_code ec;
        fs::permissions(c / "app", fs::perms::owner_all, fs::perm_options::add, ec);
    }
    CarpetaTemporal c;
};

struct Orden {
    std::vector<std::string> args;
    bool escribe;
};

// Las que solo leen dan lo mismo que en su carpeta; las que escriben se niegan con un
// mensaje y el estado 1.
const std::vector<Orden> ordenes = {
    {{"empresas"}, false},
    {{"opciones"}, false},
    {{"clientes", "--buscar", "abastos"}, false},
    {{"articulos"}, false},
    {{"grupos"}, false},
    {{"opciones", "--mensa", "/tmp"}, true},
    {{"instalar", "--empresa", "X", "--rif", "J-1", "--clave-inicial", "Z"}, true},
    {{"generar"}, true},
    {{"pedido", "hoja.xlsx", "--cliente", "C00212"}, true},
};

void comprobar_sin_escritura(Como como, const std::string& causa) {
    Instalada i;
    std::vector<std::string> esperadas;
    for (const auto& o : ordenes)
        esperadas.push_back(o.escribe ? "" : correr(i.c, o.args).salida);
    const std::string tabla = i.c / "app/xsistema.dbf";
    const std::string xsistema = correr(i.c, {"tabla", tabla}).salida;
    if (como == Como::ajena) i.sin_escritura();
    for (size_t k = 0; k < ordenes.size(); ++k) {
        const auto& o = ordenes[k];
        SCOPED_TRACE(o.args[0] + (o.args.size() > 1 ? " " + o.args[1] : ""));
        Corrida r = correr(i.c, o.args, como);
        if (r.estado == sin_montaje) GTEST_SKIP() << "no se puede montar sin privilegios aquí";
        if (o.escribe) {
            EXPECT_EQ(r.estado, 1);
            EXPECT_EQ(r.errores, "No se puede escribir en la carpeta de la aplicación " +
                                     (i.c / "app") + ": " + causa + ".\n");
        } else {
            EXPECT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(r.salida, esperadas[k]);
            EXPECT_EQ(r.errores, "");
        }
    }
    Corrida t = correr(i.c, {"tabla", tabla}, como);
    EXPECT_EQ(t.estado, 0) << t.errores;
    EXPECT_EQ(t.salida, xsistema);
    // Nada quedó cambiado: ni fiscal rehecha ni ajustes tocados.
    EXPECT_EQ(correr(i.c, {"tabla", tabla}).salida, xsistema);
}

TEST(CarpetaSinEscritura, DeOtroUsuario) {
    comprobar_sin_escritura(Como::ajena, "acceso denegado");
}

TEST(CarpetaSinEscritura, MontadaDeSoloLectura) {
    comprobar_sin_escritura(Como::solo_lectura, "el sistema de archivos es de solo lectura");
}

// Varios puestos a la vez sobre la misma carpeta: ninguno ve la tabla ocupada, fiscal a
// medias ni se queda sin ajustes; todos dan su salida de siempre.
TEST(CarpetaCompartida, OchoEmpresasYOchoOpcionesALaVez) {
    Instalada i;
    const std::string empresas = correr(i.c, {"empresas"}).salida;
    const std::string opciones = correr(i.c, {"opciones"}).salida;
    ASSERT_NE(empresas, "");
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE("vuelta " + std::to_string(vuelta));
        // En la segunda faltan tablas: todos a la vez las reponen de las copias de origen.
        if (vuelta == 1)
            for (const char* t : {"xcontrol.dbf", "ximpresora.dbf", "fiscal.dbf"})
                fs::remove(i.c / ("app/" + std::string(t)));
        std::vector<pid_t> hijos;
        for (int k = 0; k < 16; ++k) {
            pid_t pid = ::fork();
            if (pid == 0) {
                Corrida r =
                    correr(i.c, {k % 2 ? "opciones" : "empresas"}, Como::propia, std::to_string(k));
                bool bien =
                    r.estado == 0 && r.errores.empty() && r.salida == (k % 2 ? opciones : empresas);
                ::_exit(bien ? 0 : 1);
            }
            hijos.push_back(pid);
        }
        for (size_t k = 0; k < hijos.size(); ++k) {
            int e = 0;
            ::waitpid(hijos[k], &e, 0);
            EXPECT_TRUE(WIFEXITED(e) && WEXITSTATUS(e) == 0)
                << (k % 2 ? "opciones" : "empresas") << " " << k << ": "
                << leer_archivo(i.c / ("errores" + std::to_string(k)));
        }
    }
}

}  // namespace
}  // namespace veldra::app
