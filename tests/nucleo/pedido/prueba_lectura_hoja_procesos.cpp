// Varias lecturas a la vez sobre la misma carpeta de la aplicación, cada una en su proceso y
// todas con el reloj en el mismo segundo, como varios «pedido» lanzados juntos: cada una debe
// quedarse con su propia tabla de trabajo, con las filas de su hoja en origen1 y en el archivo
// que nombra, aunque las otras lean y creen tablas mientras tanto. Los hijos tienen una alarma
// por si algo se queda esperando.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "prueba_lectura_hoja_fabrica.h"
#include "sesion_prueba.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

constexpr int lecturas = 4;
constexpr std::int32_t milisegundos = 41234 * 1000;  // todas se llamarían tabla41234

// Los códigos de la hoja i, en el orden de sus filas.
std::string codigos_de(int i) {
    std::string r;
    for (int f = 1; f <= 200 + 50 * i; ++f)
        r += "H" + std::to_string(i) + "-" + std::to_string(f) + ";";
    return r;
}

std::string codigos_de(tablas::Tabla& t) {
    std::string r;
    const int codigo = t.indice_obligatorio("codigo");
    t.recorrer([&](const tablas::Registro& reg) {
        r += reg.valor(codigo).texto() + ";";
        return true;
    });
    return r;
}

void escribir_todo(int fd, const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        ssize_t n = ::write(fd, s.data() + i, s.size() - i);
        if (n <= 0) return;
        i += size_t(n);
    }
}

std::string leer_todo(int fd) {
    std::string r;
    char b[4096];
    ssize_t n;
    while ((n = ::read(fd, b, sizeof b)) > 0)
        r.append(b, size_t(n));
    return r;
}

TEST(LecturaHojaProcesos, LecturasDelMismoSegundoTienenCadaUnaSuTabla) {
    pruebas::CarpetaTemporal c;
    const std::string app = c / "app";
    std::filesystem::create_directories(app);
    std::vector<pruebas::HojaPython> hojas;
    for (int i = 0; i < lecturas; ++i)
        hojas.push_back({c / ("hoja" + std::to_string(i) + ".xlsx"),
                         "ws.append(['CODIGO', 'PEDIDO'])\nfor f in range(1, " +
                             std::to_string(201 + 50 * i) + "):\n    ws.append(['H" +
                             std::to_string(i) + "-%d' % f, 1])"});
    pruebas::escribir_hojas(c, hojas);

    // empezar: los hijos esperan a que el padre lo cierre para leer todos a la vez.
    // leidas: un byte por hijo que ya tiene su origen1. seguir: el padre lo cierra cuando
    // todos lo tienen, así ninguno comprueba el suyo antes de que los demás hayan escrito.
    int empezar[2], leidas[2], seguir[2], resultados[2];
    ASSERT_EQ(::pipe(empezar), 0);
    ASSERT_EQ(::pipe(leidas), 0);
    ASSERT_EQ(::pipe(seguir), 0);
    ASSERT_EQ(::pipe(resultados), 0);
    std::vector<pid_t> hijos;
    std::fflush(nullptr);
    for (int i = 0; i < lecturas; ++i) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(60);
            ::close(empezar[1]);
            ::close(leidas[0]);
            ::close(seguir[1]);
            ::close(resultados[0]);
            char b;
            (void)::read(empezar[0], &b, 1);
            std::string linea = std::to_string(i) + " ";
            try {
                pruebas::InterfazGrabadora interfaz;
                Sesion s(interfaz, app);
                s.reloj = [] { return tablas::FechaHora{tablas::Fecha{}, milisegundos}; };
                ModeloLecturaHoja m(s);
                m.cambiar_archivo(hojas[size_t(i)].ruta);
                escribir_todo(leidas[1], "x");
                (void)::read(seguir[0], &b, 1);
                linea += m.tabla() + " " + codigos_de(s.areas.tabla(alias_origen));
            } catch (const std::exception& e) {
                escribir_todo(leidas[1], "x");
                linea += std::string("error ") + e.what();
            }
            escribir_todo(resultados[1], linea + "\n");
            ::_exit(0);
        }
        hijos.push_back(pid);
    }
    ::close(empezar[0]);
    ::close(leidas[1]);
    ::close(seguir[0]);
    ::close(resultados[1]);
    ::close(empezar[1]);
    // Los bytes de los que ya leyeron (o el fin, si alguno murió antes).
    std::string listos;
    char b[16];
    ssize_t n;
    while (listos.size() < size_t(lecturas) && (n = ::read(leidas[0], b, sizeof b)) > 0)
        listos.append(b, size_t(n));
    ::close(seguir[1]);
    const std::string todo = leer_todo(resultados[0]);
    ::close(leidas[0]);
    ::close(resultados[0]);
    for (pid_t pid : hijos) {
        int estado = 0;
        ::waitpid(pid, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "el hijo " << pid;
    }

    // Cada hijo: su número, su tabla y los códigos de su origen1.
    std::map<int, std::pair<std::string, std::string>> por_hijo;
    std::istringstream lineas(todo);
    for (std::string l; std::getline(lineas, l);) {
        std::istringstream campos(l);
        int i = -1;
        std::string tabla, codigos;
        campos >> i >> tabla >> codigos;
        por_hijo[i] = {tabla, codigos};
    }
    ASSERT_EQ(por_hijo.size(), size_t(lecturas)) << todo;
    std::set<std::string> tablas, esperadas;
    for (int i = 0; i < lecturas; ++i)
        esperadas.insert(app + "/tabla" + std::to_string(41234 + i) + ".dbf");
    for (const auto& [i, r] : por_hijo) {
        SCOPED_TRACE("hijo " + std::to_string(i));
        tablas.insert(r.first);
        EXPECT_EQ(r.second, codigos_de(i));
        // Lo que queda en el archivo que nombró, ya terminados todos, es también su hoja.
        auto t = tablas::Tabla::abrir(r.first);
        EXPECT_EQ(codigos_de(*t), codigos_de(i));
    }
    // Nadie pisó a nadie: cuatro tablas, con los cuatro números desde el del segundo.
    EXPECT_EQ(tablas, esperadas);
}

}  // namespace
}  // namespace veldra::nucleo
