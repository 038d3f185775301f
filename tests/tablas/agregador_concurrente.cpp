// Proceso auxiliar de prueba_concurrencia.cpp. Abre una tabla en disco y:
//
//   agregador_concurrente agregar RUTA ESCRITOR CANTIDAD LOTE PAUSA
//       la abre compartida (sin fsync), escribe "listo" en la salida y espera a que se
//       cierre su entrada (la señal de salida, común a todos los escritores); después da
//       CANTIDAD altas {escritor, secuencia 0..CANTIDAD-1}: con LOTE 1, una agregar() por
//       registro; con más, agregar_varios() de LOTE en LOTE. Si la tabla tiene un campo
//       "nota", lleva el texto "escritor E secuencia S". Entre una llamada y la siguiente
//       descansa PAUSA microsegundos, como un programa que hace otras cosas entre altas:
//       sin pausa, quien tiene el bloqueo lo vuelve a tomar antes de que el otro lo intente
//       y las altas de los dos apenas se entremezclan.
//
//   agregador_concurrente retener RUTA exclusivo|compartido|lectura
//       la abre así y escribe "listo", o "error N: mensaje" si no pudo; la tiene abierta
//       hasta que se cierre su entrada.
//
// Sale con 0 si todo fue bien, 1 ante un Error del motor y 2 si lo llamaron mal.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tablas/error.h"
#include "tablas/tabla.h"

using veldra::Error;
using namespace veldra::tablas;

namespace {

void decir(const std::string& linea) {
    std::string s = linea + "\n";
    if (::write(STDOUT_FILENO, s.data(), s.size()) < 0) std::exit(2);
}

// Espera a que quien lo lanzó cierre la entrada.
void esperar_fin_de_entrada() {
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

int agregar(const std::string& ruta, int escritor, int cantidad, int lote, int pausa) {
    OpcionesApertura op;
    op.sincronizar = false;
    auto t = Tabla::abrir(ruta, op);
    const int c_escritor = t->indice_obligatorio("escritor");
    const int c_secuencia = t->indice_obligatorio("secuencia");
    const int c_nota = t->indice("nota");
    decir("listo");
    esperar_fin_de_entrada();

    std::vector<Asignaciones> filas;
    for (int s = 0; s < cantidad; ++s) {
        Asignaciones fila = {{c_escritor, escritor}, {c_secuencia, s}};
        if (c_nota >= 0)
            fila.emplace_back(
                c_nota, "escritor " + std::to_string(escritor) + " secuencia " + std::to_string(s));
        if (lote <= 1) {
            t->agregar(fila);
        } else {
            filas.push_back(std::move(fila));
            if (int(filas.size()) < lote && s + 1 < cantidad) continue;
            t->agregar_varios(filas);
            filas.clear();
        }
        if (pausa > 0) ::usleep(useconds_t(pausa));
    }
    return 0;
}

int retener(const std::string& ruta, const std::string& modo) {
    OpcionesApertura op;
    op.exclusivo = modo == "exclusivo";
    op.solo_lectura = modo == "lectura";
    std::unique_ptr<Tabla> t;
    try {
        t = Tabla::abrir(ruta, op);
    } catch (const Error& e) {
        decir("error " + std::to_string(e.numero()) + ": " + e.what());
        return 1;
    }
    decir("listo");
    esperar_fin_de_entrada();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 6 && a[0] == "agregar")
            return agregar(a[1], std::stoi(a[2]), std::stoi(a[3]), std::stoi(a[4]),
                           std::stoi(a[5]));
        if (a.size() == 3 && a[0] == "retener") return retener(a[1], a[2]);
    } catch (const Error& e) {
        std::fprintf(stderr, "agregador_concurrente: error %d: %s\n", e.numero(), e.what());
        return 1;
    } catch (const std::exception&) {
        // Un número que no es número: cae al mensaje de uso.
    }
    std::fprintf(stderr,
                 "Uso: agregador_concurrente agregar RUTA ESCRITOR CANTIDAD LOTE PAUSA\n"
                 "     agregador_concurrente retener RUTA exclusivo|compartido|lectura\n");
    return 2;
}
