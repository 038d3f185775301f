// Un puesto que escribe pedidos, matado con SIGKILL en cualquier punto una y otra vez: tras
// la recuperación de cada arranque, cada pedido está entero (cabecera y todos sus renglones)
// o no está, ningún número se usa dos veces y python3-dbfread lee las tablas enteras.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "carpeta_temporal.h"
#include "expresion/claves_indice.h"
#include "tablas/tabla.h"

namespace veldra::app {
namespace {

using pruebas::CarpetaTemporal;

using pruebas::leer_archivo;

off_t tamano(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_size : 0;
}

// Arranca el programa con la salida y los errores añadidos a esos archivos.
pid_t lanzar(const std::vector<std::string>& args, const std::string& salida,
             const std::string& errores) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, salida.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errores.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int esperar(pid_t pid) {
    int e = 0;
    ::waitpid(pid, &e, 0);
    return e;
}

size_t contar(const std::string& texto, const std::string& que) {
    size_t n = 0;
    for (size_t p = texto.find(que); p != std::string::npos; p = texto.find(que, p + 1))
        ++n;
    return n;
}

// La semilla de las muertes: VELDRA_SEMILLA si está puesta (un número decimal), si no una
// fija.
std::optional<uint32_t> semilla() {
    const char* texto = std::getenv("VELDRA_SEMILLA");
    if (!texto) return 20240301;
    char* fin = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(texto, &fin, 10);
    if (errno != 0 || fin == texto || *fin != '\0' || n > UINT32_MAX) return std::nullopt;
    return uint32_t(n);
}

TEST(PedidoInterrumpido, MatadoEnCualquierPuntoCadaPedidoQuedaEnteroONoEsta) {
    const auto s = semilla();
    ASSERT_TRUE(s) << "VELDRA_SEMILLA no es un número de 32 bits: "
                   << std::getenv("VELDRA_SEMILLA");
    // Todo fallo lleva la semilla, para volver a correr la prueba con ella.
    SCOPED_TRACE("semilla " + std::to_string(*s) + " (VELDRA_SEMILLA=" + std::to_string(*s) +
                 " la repite)");
    std::cout << "semilla " << *s << "\n";
    CarpetaTemporal c;
    std::string app = c / "app", log = c / "escritor.txt", avisos = c / "avisos.txt";
    pid_t demo = lanzar({PROGRAMA_PEDIDOS, "--carpeta", app, "demo", c / "vn", "--productos", "20"},
                        c / "demo.txt", c / "demo-errores.txt");
    ASSERT_EQ(esperar(demo), 0) << leer_archivo(c / "demo-errores.txt");

    // Cuánto tarda un pedido en esta máquina (con sanitizadores o con carga puede ser mucho
    // más): los tiempos al azar de las muertes se miden en pedidos, no en microsegundos.
    auto medicion = std::chrono::microseconds(12000);
    {
        pid_t pid = lanzar({ESCRITOR_EN_BUCLE, app}, log, avisos);
        ASSERT_GT(pid, 0);
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (contar(leer_archivo(log), "intento") == 0 &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        auto inicio = std::chrono::steady_clock::now();
        while (contar(leer_archivo(log), "escrito ") < 4 &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        medicion = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - inicio) /
                   4;
        ::kill(pid, SIGKILL);
        esperar(pid);
    }

    // Lo único al azar es cuándo muere cada escritor: de 0 a 3 pedidos (en milésimas de
    // pedido) desde que empieza el primero. Esa serie sale entera de la semilla, y sale igual
    // con cualquier biblioteca estándar: la salida de mt19937 la fija el estándar, la de
    // uniform_int_distribution no. Lo que no se repite es dónde cae la muerte: la duración
    // de un pedido se mide en cada corrida, y el reloj y el planificador deciden qué alcanza
    // a hacer el escritor en ese tiempo. La misma semilla da las mismas esperas, no
    // necesariamente el mismo punto de corte ni el mismo número de ejecuciones; un fallo
    // que depende del punto exacto puede pedir varias corridas.
    std::mt19937 azar(*s);
    int ejecuciones = 0;
    while (ejecuciones < 200 || contar(leer_archivo(log), "intento") < 250 ||
           (contar(leer_archivo(avisos), "y se anuló") < 20 && ejecuciones < 600)) {
        ASSERT_LT(ejecuciones, 2000);
        off_t antes = tamano(log);
        pid_t pid = lanzar({ESCRITOR_EN_BUCLE, app}, log, avisos);
        ASSERT_GT(pid, 0);
        // Desde que empieza el primer pedido, un tiempo al azar de unos pocos pedidos.
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (tamano(log) == antes && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const uint32_t milesimas = azar() % 3001;
        std::this_thread::sleep_for(medicion * milesimas / 1000);
        ::kill(pid, SIGKILL);
        int e = esperar(pid);
        if (!WIFSIGNALED(e)) {
            std::string dicho = leer_archivo(avisos);
            FAIL() << "el escritor " << ejecuciones + 1 << " terminó solo (estado " << e
                   << "): " << dicho.substr(dicho.size() > 600 ? dicho.size() - 600 : 0);
        }
        ++ejecuciones;
    }
    // El último arranque recupera lo que dejó el último muerto.
    pid_t fin = lanzar({PROGRAMA_PEDIDOS, "--carpeta", app, "empresas"}, c / "fin.txt", avisos);
    ASSERT_EQ(esperar(fin), 0) << leer_archivo(avisos);
    EXPECT_TRUE(std::filesystem::is_empty(app + "/pedidos-en-curso"));

    std::string registro = leer_archivo(log), dichos = leer_archivo(avisos);
    size_t intentos = contar(registro, "intento"), escritos = contar(registro, "escrito ");
    size_t anulados = contar(dichos, "y se anuló"), enteros = contar(dichos, "escrito entero"),
           sin_numero = contar(dichos, "antes de escribirse");
    size_t otros = contar(dichos, "Aviso del Sistema") - anulados - enteros - sin_numero;
    std::cout << "un pedido en " << medicion.count() << " µs, ejecuciones " << ejecuciones
              << ", pedidos intentados " << intentos << ", escritos " << escritos
              << ", interrumpidos " << anulados + enteros + sin_numero << " (anulados " << anulados
              << ", enteros " << enteros << ", sin número " << sin_numero << ")\n";
    EXPECT_EQ(otros, 0u) << dichos;
    EXPECT_GE(anulados, 10u);  // la prueba de verdad mata a mitad de pedidos

    std::string tab = c / "tablas.txt";
    int e = std::system(("/usr/bin/python3 " CARPETA_CICLO "/leer_pedidos.py " + c / "vn/EMPRESA1" +
                         " > " + tab + " 2> " + c / "python.txt")
                            .c_str());
    ASSERT_EQ(e, 0) << leer_archivo(c / "python.txt");
    std::map<std::string, int> cabeceras, renglones;
    std::string siguiente;
    std::istringstream in(leer_archivo(tab));
    for (std::string l; std::getline(in, l);) {
        std::string numped = l.substr(2, 8);
        if (l[0] == 'C') ++cabeceras[numped];
        if (l[0] == 'R') ++renglones[numped];
        if (l[0] == 'N') siguiente = numped;
    }
    for (const auto& [n, k] : cabeceras) {
        EXPECT_EQ(k, 1) << "número usado dos veces: " << n;
        EXPECT_EQ(renglones[n], 5) << "pedido a medias: " << n;
        EXPECT_LT(n, siguiente);
    }
    for (const auto& [n, k] : renglones)
        EXPECT_EQ(cabeceras.count(n), 1u) << "renglones sin cabecera: " << n;
    // Lo que el escritor dio por escrito sigue ahí; lo demás vivo es lo recuperado entero.
    std::istringstream r(registro);
    for (std::string l; std::getline(r, l);)
        if (l.rfind("escrito ", 0) == 0) {
            EXPECT_EQ(cabeceras.count(l.substr(8)), 1u) << l;
        }
    // Uno muerto entre borrar su diario y decir "escrito" también está entero.
    EXPECT_GE(cabeceras.size(), escritos + enteros);
    EXPECT_LE(cabeceras.size(), escritos + enteros + size_t(ejecuciones));

    // Y el índice de VeldraNet sigue diciendo lo mismo que la tabla.
    for (const char* t : {"vdencped", "vdrenped"}) {
        tablas::OpcionesApertura op;
        op.claves = expresion::compilador_claves();
        auto x = tablas::Tabla::abrir(c / ("vn/EMPRESA1/" + std::string(t) + ".dbf"), op);
        ASSERT_EQ(x->motivo_sin_indice(), "") << t;
        size_t vivos = 0, en_orden = 0;
        x->recorrer([&](const tablas::Registro&) { return ++vivos, true; });
        x->recorrer_orden("NUMPED", [&](const tablas::Registro&) { return ++en_orden, true; });
        EXPECT_EQ(en_orden, vivos) << t;
    }
}

}  // namespace
}  // namespace veldra::app
