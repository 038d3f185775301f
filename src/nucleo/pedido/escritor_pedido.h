#pragma once

// El pedido que se escribe en las tablas de una empresa de VeldraNet desde una hoja
// devuelta (la tabla de trabajo abierta como origen1): el número siguiente, la cabecera y
// un renglón por producto pedido que exista en el inventario.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/sesion/sesion.h"
#include "tablas/fecha.h"

namespace veldra::nucleo {

struct DatosPedido {
    std::string carpeta_empresa;    // con su '/' final
    std::string carpeta_veldranet;  // donde está vdcambio
    std::string empresa;            // nombre, para el historial
    std::string cliente;            // codcli tal como se eligió
    std::string hoja;               // el archivo de la hoja devuelta (historial y repetición)
    bool repetir = false;           // no preguntar aunque la hoja ya diera un pedido
    // Cuánto se espera una tabla que bloquea otro puesto antes de rendirse.
    std::chrono::milliseconds espera_bloqueo{10000};
};

struct FilaOmitida {
    uint32_t fila = 0;  // la fila de la hoja
    std::string codigo;
    double cantidad = 0;
    std::string motivo;
};

struct RenglonPedido {
    uint32_t fila = 0;
    std::string item;  // 15 caracteres
    std::string descrip;
    double cantidad = 0, precio = 0, tot_ren = 0;
    uint32_t registro_almacen = 0;
    // La unidad y el IVA del producto, leídos del inventario al planear con lo demás.
    tablas::Valor unidad, iva;
};

// Un renglón cuyo precio en la hoja no es el de la lista de precios de la hoja.
struct DiferenciaPrecio {
    uint32_t fila = 0;
    std::string item;
    double precio_hoja = 0, precio_lista = 0;
};

struct PlanPedido {
    std::vector<RenglonPedido> renglones;
    std::vector<FilaOmitida> omitidas;
    double total = 0;  // la suma de los tot_ren de los renglones
    char lista = 0;    // la lista de precios (A-D) con la que casa la hoja; 0 si ninguna
    std::vector<DiferenciaPrecio> diferencias;
};

struct ResultadoPedido {
    enum class Estado { escrito, sin_productos, sin_cliente, sin_renglones, repetido };
    Estado estado = Estado::escrito;
    std::string mensaje;  // el aviso para el usuario cuando no se escribió
    std::string numped;
    // Los renglones del pedido (escritos, o los que se habrían escrito). Un pedido que se
    // escribe no se guarda entero en plan: lleva las omitidas, el total y la lista, pero ni
    // sus renglones ni las diferencias de precio (las da planear_pedido, para revisar).
    size_t renglones = 0;
    PlanPedido plan;
};

// Los renglones que daría la hoja, sin escribir nada. Abre las tablas necesarias.
PlanPedido planear_pedido(Sesion& s, const DatosPedido& d);
// Escribe el pedido. Lanza Error si algo falla; si falla después de tomar el número, lo que
// se llegó a añadir queda borrado y el mensaje lleva el número, que queda usado.
ResultadoPedido escribir_pedido(Sesion& s, const DatosPedido& d);

// El número del pedido que la hoja (por su contenido) ya dio a la empresa según el historial;
// "" si ninguno, si el historial no se puede abrir o si la hoja no se puede leer.
std::string pedido_anterior_de_hoja(Sesion& s, const std::string& empresa, const std::string& hoja);

// SHA-256 del archivo, en hexadecimal ("" si no se puede leer).
std::string sha256_archivo(const std::string& ruta);

}  // namespace veldra::nucleo
