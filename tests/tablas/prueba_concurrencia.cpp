// Varios procesos sobre la misma tabla en disco: altas simultáneas, un lector que recorre
// mientras otro proceso añade, y la apertura exclusiva frente a las demás. Los otros
// procesos son agregador_concurrente (ver su cabecera), lanzados con posix_spawn.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tablas/error.h"
#include "tablas/tabla.h"

extern char** environ;

namespace veldra::tablas {
namespace {

namespace fs = std::filesystem;

// Un agregador_concurrente con la entrada y la salida en tuberías. Cerrar su entrada es
// la señal que espera para empezar (o para terminar, con "retener").
class Hijo {
  public:
    explicit Hijo(const std::vector<std::string>& argumentos) {
        int entrada[2], salida[2];
        if (::pipe2(entrada, O_CLOEXEC) != 0 || ::pipe2(salida, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2");
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], STDOUT_FILENO);
        std::vector<std::string> todos = {AGREGADOR_CONCURRENTE};
        todos.insert(todos.end(), argumentos.begin(), argumentos.end());
        std::vector<char*> argv;
        for (auto& a : todos)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int r = posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(entrada[0]);
        ::close(salida[1]);
        entrada_ = entrada[1];
        salida_ = salida[0];
        if (r != 0) {
            pid_ = -1;
            throw std::runtime_error("posix_spawn " + todos[0] + ": " + std::to_string(r));
        }
    }
    ~Hijo() {
        esperar();
        ::close(salida_);
    }
    Hijo(const Hijo&) = delete;
    Hijo& operator=(const Hijo&) = delete;

    // La siguiente línea de su salida, sin el salto; vacía si terminó sin escribirla.
    std::string linea() {
        std::string s;
        char c;
        while (::read(salida_, &c, 1) == 1 && c != '\n')
            s += c;
        return s;
    }
    void soltar() {
        if (entrada_ >= 0) ::close(entrada_);
        entrada_ = -1;
    }
    // Le cierra la entrada (si no lo estaba) y espera a que termine. El código de salida;
    // -1 si lo mató una señal.
    int esperar() {
        soltar();
        if (pid_ > 0 && !terminado_) {
            while (::waitpid(pid_, &estado_, 0) < 0 && errno == EINTR) {
            }
            terminado_ = true;
        }
        return codigo();
    }
    bool termino() {
        if (!terminado_ && ::waitpid(pid_, &estado_, WNOHANG) == pid_) terminado_ = true;
        return terminado_;
    }

  private:
    int codigo() const { return WIFEXITED(estado_) ? WEXITSTATUS(estado_) : -1; }
    pid_t pid_ = -1;
    int entrada_ = -1;
    int salida_ = -1;
    int estado_ = 0;
    bool terminado_ = false;
};

// Lo que dice la cabecera, leído sin el motor.
struct CabeceraCruda {
    uint32_t total;
    uint16_t largo_cabecera;
    uint16_t largo_registro;
};

std::string contenido(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

CabeceraCruda cabecera_cruda(const std::string& bytes) {
    auto u = [&](size_t i) { return uint32_t(uint8_t(bytes.at(i))); };
    return {u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24, uint16_t(u(8) | u(9) << 8),
            uint16_t(u(10) | u(11) << 8)};
}

class Concurrencia : public testing::Test {
  protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "veldra-concurrencia-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta_ = plantilla;
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    // Crea la tabla de las altas y la cierra: {escritor, secuencia} y, si se pide, un
    // autoincremento y un memo "nota".
    std::string crear(const std::string& nombre, bool memo_y_autoincremento) {
        std::vector<DefinicionCampo> campos = {{"escritor", 'N', 3}, {"secuencia", 'N', 6}};
        if (memo_y_autoincremento) {
            DefinicionCampo id{"id", 'I'};
            id.autoincremento = true;
            campos.insert(campos.begin(), id);
            campos.push_back({"nota", 'M'});
        }
        std::string ruta = (carpeta_ / nombre).string();
        Tabla::crear(ruta, campos);
        return ruta;
    }

    fs::path carpeta_;
};

// Varios procesos añaden a la vez: ninguna alta se pierde ni se duplica, la cabecera y el
// tamaño quedan exactos, los autoincrementos no se repiten y cada memo es el suyo.
TEST_F(Concurrencia, AltasSimultaneasDeVariosProcesosQuedanTodasYExactas) {
    struct Caso {
        const char* nombre;
        bool memo_y_autoincremento;
        int escritores;
        int altas;  // por escritor
        int lote;   // 1: una agregar() por registro
        int pausa;  // microsegundos entre altas, fuera del bloqueo
    };
    const Caso casos[] = {
        {"dos escritores, un alta cada vez", false, 2, 500, 1, 20},
        {"dos escritores sin pausa entre altas", false, 2, 500, 1, 0},
        {"tres escritores con memo y autoincremento", true, 3, 200, 1, 20},
        {"dos escritores por lotes de 7", false, 2, 500, 7, 20},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::string ruta =
            crear("altas" + std::to_string(n++) + ".dbf", caso.memo_y_autoincremento);
        {
            std::vector<std::unique_ptr<Hijo>> hijos;
            for (int e = 1; e <= caso.escritores; ++e)
                hijos.push_back(std::make_unique<Hijo>(std::vector<std::string>{
                    "agregar", ruta, std::to_string(e), std::to_string(caso.altas),
                    std::to_string(caso.lote), std::to_string(caso.pausa)}));
            // Todos abren la tabla antes de que cualquiera empiece.
            for (auto& h : hijos)
                ASSERT_EQ(h->linea(), "listo");
            for (auto& h : hijos)
                h->soltar();
            for (auto& h : hijos)
                EXPECT_EQ(h->esperar(), 0);
        }

        const uint32_t esperados = uint32_t(caso.escritores * caso.altas);
        std::string bytes = contenido(ruta);
        CabeceraCruda c = cabecera_cruda(bytes);
        EXPECT_EQ(c.total, esperados);
        EXPECT_EQ(bytes.size(), c.largo_cabecera + uint64_t(c.total) * c.largo_registro + 1);
        EXPECT_EQ(bytes.back(), '\x1A');

        auto t = Tabla::abrir(ruta);
        ASSERT_EQ(t->total_registros(), esperados);
        const int c_escritor = t->indice("escritor"), c_secuencia = t->indice("secuencia");
        const int c_id = t->indice("id"), c_nota = t->indice("nota");
        std::set<std::pair<int, int>> pares;
        std::set<double> ids;
        std::map<int, int> ultima;  // de cada escritor; sus altas van en orden
        int alternancias = 0, anterior = 0;
        uint32_t vistos = 0;
        t->recorrer([&](const Registro& r) {
            ++vistos;
            int e = int(r.valor(c_escritor).numero()), s = int(r.valor(c_secuencia).numero());
            EXPECT_TRUE(e >= 1 && e <= caso.escritores && s >= 0 && s < caso.altas)
                << "registro " << r.numero() << ": escritor " << e << ", secuencia " << s;
            EXPECT_TRUE(pares.emplace(e, s).second)
                << "escritor " << e << ", secuencia " << s << " repetido";
            EXPECT_TRUE(!ultima.count(e) || ultima[e] < s) << "registro " << r.numero();
            ultima[e] = s;
            alternancias += anterior != 0 && anterior != e;
            anterior = e;
            if (c_id >= 0) {
                EXPECT_TRUE(ids.insert(r.valor(c_id).numero()).second);
            }
            if (c_nota >= 0) {
                EXPECT_EQ(r.valor(c_nota).texto(),
                          "escritor " + std::to_string(e) + " secuencia " + std::to_string(s));
            }
            return true;
        });
        EXPECT_EQ(vistos, esperados);
        EXPECT_EQ(pares.size(), esperados);
        if (c_id >= 0 && !ids.empty()) {
            EXPECT_EQ(ids.size(), esperados);
            EXPECT_EQ(*ids.begin(), 1);
            EXPECT_EQ(*ids.rbegin(), esperados);
        }
        if (c_nota >= 0) {
            // El siguiente bloque libre del .fpt apunta justo al final del archivo.
            std::string memo = contenido(fs::path(ruta).replace_extension(".fpt"));
            auto b = [&](size_t i) { return uint64_t(uint8_t(memo.at(i))); };
            uint64_t libre = b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
            EXPECT_EQ(libre * (b(6) << 8 | b(7)), memo.size());
        }
        RecordProperty(std::string("alternancias ") + caso.nombre, alternancias);
    }
}

// Un proceso añade mientras este recorre la tabla una y otra vez: nunca hay error, la
// cabecera nunca cuenta registros que el archivo aún no tiene y nunca retrocede, y cada
// recorrido ve, en orden y enteros, al menos los registros que decía la cabecera.
TEST_F(Concurrencia, LectorMientrasOtroAnadeNuncaVeRegistrosDeMas) {
    constexpr int altas = 3000;
    std::string ruta = crear("lectura.dbf", false);
    Hijo escritor({"agregar", ruta, "1", std::to_string(altas), "1", "0"});
    ASSERT_EQ(escritor.linea(), "listo");
    OpcionesApertura op;
    op.solo_lectura = true;
    auto t = Tabla::abrir(ruta, op);
    const uint64_t cabecera = cabecera_cruda(contenido(ruta)).largo_cabecera;
    const int c_escritor = t->indice("escritor"), c_secuencia = t->indice("secuencia");

    escritor.soltar();
    uint32_t anterior = 0, intermedios = 0;
    bool termino;
    do {
        termino = escritor.termino();  // tras terminar, una vuelta más con todo escrito
        try {
            uint32_t total = t->total_registros();
            uint64_t tamano = fs::file_size(ruta);
            ASSERT_LE(cabecera + uint64_t(total) * t->largo_registro(), tamano)
                << "la cabecera cuenta " << total << " registros";
            ASSERT_GE(total, anterior);
            anterior = total;
            if (total > 0 && total < altas) ++intermedios;
            if (total > 0) {
                EXPECT_EQ(t->leer(total).valor(c_secuencia).numero(), total - 1);
            }
            uint32_t vistos = 0;
            t->recorrer([&](const Registro& r) {
                bool bien =
                    r.valor(c_escritor).numero() == 1 && r.valor(c_secuencia).numero() == vistos;
                EXPECT_TRUE(bien) << "registro " << r.numero() << " tras " << total;
                ++vistos;
                return bien;
            });
            ASSERT_GE(vistos, total);
        } catch (const Error& e) {
            FAIL() << "error " << e.numero() << " leyendo mientras otro añade: " << e.what();
        }
    } while (!termino);
    EXPECT_EQ(escritor.esperar(), 0);
    EXPECT_EQ(anterior, uint32_t(altas));
    // Sin recorridos a medias, la prueba no habría probado nada.
    EXPECT_GT(intermedios, 0u);
    RecordProperty("recorridos a medias", int(intermedios));
}

OpcionesApertura apertura(const std::string& modo) {
    OpcionesApertura op;
    op.exclusivo = modo == "exclusivo";
    op.solo_lectura = modo == "lectura";
    return op;
}

// Mientras un proceso tiene la tabla en exclusiva, ningún otro la abre (ni para leer), y
// quien la tiene abierta de cualquier modo impide la exclusiva; el error lo dice claro.
// Al cerrar (o terminar el proceso) la tabla queda libre.
TEST_F(Concurrencia, ExclusivaChocaConCualquierOtraApertura) {
    struct Caso {
        bool hijo_titular;  // quién la abre primero: el otro proceso o este
        const char* titular;
        const char* intruso;
        bool choca;
    };
    const Caso casos[] = {
        {true, "exclusivo", "compartido", true},   {true, "exclusivo", "lectura", true},
        {true, "exclusivo", "exclusivo", true},    {true, "compartido", "exclusivo", true},
        {true, "lectura", "exclusivo", true},      {false, "exclusivo", "compartido", true},
        {false, "compartido", "exclusivo", true},  {false, "lectura", "exclusivo", true},
        {true, "compartido", "compartido", false}, {false, "compartido", "lectura", false},
    };
    std::string ruta = crear("exclusiva.dbf", false);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.hijo_titular ? "otro proceso" : "este proceso") + " la tiene " +
                     c.titular + ", se pide " + c.intruso);
        if (c.hijo_titular) {
            auto titular =
                std::make_unique<Hijo>(std::vector<std::string>{"retener", ruta, c.titular});
            ASSERT_EQ(titular->linea(), "listo");
            try {
                Tabla::abrir(ruta, apertura(c.intruso));
                EXPECT_FALSE(c.choca) << "se abrió";
            } catch (const Error& e) {
                EXPECT_TRUE(c.choca) << e.what();
                EXPECT_EQ(e.codigo(), CodigoError::archivo_en_uso) << e.what();
                EXPECT_NE(std::string(e.what()).find(ruta + " está en uso"), std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(titular->esperar(), 0);
            titular.reset();
            EXPECT_NO_THROW(Tabla::abrir(ruta, apertura(c.intruso))) << "tras terminar el otro";
        } else {
            auto t = Tabla::abrir(ruta, apertura(c.titular));
            {
                Hijo intruso({"retener", ruta, c.intruso});
                std::string dice = intruso.linea();
                if (c.choca) {
                    EXPECT_EQ(dice.rfind("error 3: ", 0), 0u) << dice;
                    EXPECT_NE(dice.find("está en uso"), std::string::npos) << dice;
                    EXPECT_EQ(intruso.esperar(), 1);
                } else {
                    EXPECT_EQ(dice, "listo");
                }
            }
            t.reset();
            Hijo intruso({"retener", ruta, c.intruso});
            EXPECT_EQ(intruso.linea(), "listo") << "tras cerrarla este proceso";
        }
    }
}

}  // namespace
}  // namespace veldra::tablas
