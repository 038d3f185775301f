#pragma once

// Lo que el usuario revisa antes de que se escriba un pedido: los renglones que se van a
// escribir con su total, las filas de la hoja que se quedan fuera y por qué, los precios de
// la hoja que no son los de la lista de precios actual de la empresa, y si la hoja ya dio un
// pedido de esa empresa. Revisar no escribe nada ni gasta ningún número.

#include <string>
#include <vector>

#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct RevisionPedido {
    std::string empresa;
    std::string cliente, nombre_cliente;  // el código tal como está guardado y su nombre
    PlanPedido plan;
    // El número del pedido que esta hoja ya dio a la empresa ("" si ninguno).
    std::string pedido_anterior;
};

// Lee lo que haría el pedido con la hoja abierta como origen1 y el cliente de `d`.
RevisionPedido revisar_pedido(Sesion& s, const DatosPedido& d, const std::string& nombre_cliente);

// Los textos con que se muestra la revisión ("." decimal y "," de miles).
std::string texto_cantidad(double v);  // sin decimales si es entera
std::string texto_dinero(double v);    // con dos decimales

// Cada lista, fila a fila, en el orden de sus columnas (los títulos, abajo).
using FilasTexto = std::vector<std::vector<std::string>>;
std::vector<std::string> titulos_renglones();
FilasTexto filas_renglones(const RevisionPedido& r);  // código, nombre, cantidad, precio, total
std::vector<std::string> titulos_omitidas();
FilasTexto filas_omitidas(const RevisionPedido& r);  // fila, código, cantidad, motivo
std::vector<std::string> titulos_diferencias(const RevisionPedido& r);
FilasTexto filas_diferencias(const RevisionPedido& r);  // fila, código, nombre, hoja, lista

// Las líneas de encabezado de cada lista y la pregunta del pedido repetido.
std::string resumen_renglones(const RevisionPedido& r);
std::string resumen_omitidas(const RevisionPedido& r);
std::string resumen_diferencias(const RevisionPedido& r);
std::string pregunta_segundo_pedido(const RevisionPedido& r);

// Un conteo de «Información del Archivo» con la máscara 99,999; uno que no cabe se
// muestra entero con sus miles, nunca con asteriscos.
std::string texto_conteo(long n);

}  // namespace veldra::nucleo
