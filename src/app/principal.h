#pragma once

// La entrada común de los dos ejecutables: `pedidos-veldra`, la línea de órdenes sin ninguna
// biblioteca de ventanas (arranca en un par de milisegundos, lo que pesa en las órdenes que
// los guiones llaman una y otra vez), y `pedidos-veldra-ventanas`, el mismo programa con las
// ventanas, al que el primero pasa el programa de escritorio, --capturas y el catálogo.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::app {

// Lo que solo hace el programa con ventanas; vacío en el de órdenes.
struct Ventanas {
    // Sin orden: el programa de escritorio sobre la carpeta.
    std::function<int(int argc, char** argv, const std::string& carpeta)> programa;
    // --capturas DIR
    std::function<int(int argc, char** argv, const std::vector<std::string>& args,
                      const std::string& carpeta, std::ostream& salida, std::ostream& errores)>
        capturas;
    // El catálogo digital de "generar --catalogo" como PDF; devuelve sus páginas.
    std::function<int(int argc, char** argv, nucleo::Sesion& s, const std::string& ruta)> catalogo;
};

// Reparte los argumentos del proceso entre las órdenes y devuelve el estado del proceso.
int principal(int argc, char** argv, const Ventanas& ventanas);

// Si los argumentos piden algo que solo hace el programa con ventanas: ninguna orden (solo
// --carpeta), --capturas, o generar con --catalogo.
bool necesita_ventanas(int argc, char** argv);

// Reemplaza este proceso por `pedidos-veldra-ventanas` con los mismos argumentos (el mismo
// proceso: la copia única, Bloq Mayús y las señales siguen siendo suyos). Se busca en
// ../libexec/pedidos-veldra/ desde este ejecutable, en la instalación y en la compilación.
// Solo vuelve si no pudo: escribe por qué en `errores` y devuelve 1.
int pasar_a_ventanas(char** argv, std::ostream& errores);

// Dónde está `pedidos-veldra-ventanas` para el ejecutable `exe`.
std::string ruta_programa_ventanas(const std::string& exe);

}  // namespace veldra::app
