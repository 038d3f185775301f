#pragma once

// La mitad de la ventana de crear el pedido que lee la hoja devuelta, sin la ventana: el
// cambio del nombre del archivo, los tres conteos de «Información del Archivo», lo que se
// muestra y se esconde, y la tabla de trabajo abierta como origen1 para escribir el pedido.

#include <string>
#include <string_view>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Alias de la tabla de trabajo leída.
inline constexpr std::string_view alias_origen = "origen1";

// Los avisos, en el orden en que pueden salir (títulos de f_mmm: "Aviso").
namespace mensajes_lectura {
inline constexpr std::string_view titulo = "Aviso";
inline constexpr std::string_view sin_resultado = "Indique el nombre de un archivo existente...";
inline constexpr std::string_view sin_tabla = "El archivo no se encuentra disponible...";
inline constexpr std::string_view extension =
    "La hoja de calculo debe tener extensión XLS, XLSX u ODS...";
inline constexpr std::string_view sin_pedidos =
    "El archivo no contiene registros para crear el Pedido...";
// Una hoja que no es una Hoja-Pedido: le falta CODIGO o PEDIDO (que se salta si su celda de la
// fila 2 está vacía), o PEDIDO no es de números.
std::string no_es_hoja_pedido(std::string_view columna);
std::string pedido_sin_numeros();
}  // namespace mensajes_lectura

class ModeloLecturaHoja {
  public:
    explicit ModeloLecturaHoja(Sesion& s) : s_(s) {}

    // El nombre del archivo cambió (el selector, o "" al cancelarlo o al vaciarlo): se
    // ponen los conteos a 0, se esconden la información y el botón de crear el pedido, y si el
    // nombre acaba en XLS, XLSX u ODS se lee con cargaexcel y se abre la tabla como origen1.
    void cambiar_archivo(const std::string& nombre);
    // Quien recibe el progreso de la lectura (nullptr: s.interfaz, como los avisos).
    void informar_avance(Interfaz* avance) { avance_ = avance; }

    // accion 1 pide vaciar el nombre la próxima vez que la ventana tome el foco; la ventana
    // empieza así y vuelve a pedirlo después de escribir un pedido. Elegir otro nombre antes
    // lo deja en 0.
    int accion() const { return accion_; }
    void accion(int a) { accion_ = a; }
    // La ventana tomó el foco: con accion 1 se vacía el nombre y accion pasa a 0.
    void activada();

    const std::string& archivo() const { return archivo_; }
    long columnas() const { return columnas_; }
    long registros() const { return registros_; }
    long productos() const { return productos_; }
    bool informacion_visible() const { return informacion_visible_; }
    bool boton_crear_visible() const { return boton_crear_visible_; }
    // La tabla de trabajo abierta como origen1; "" si el último archivo no se leyó.
    const std::string& tabla() const { return tabla_; }
    // Lo último que se avisó al usuario por este archivo ("" si nada) y, si cargaexcel no
    // llenó la tabla, por qué.
    const std::string& mensaje() const { return mensaje_; }
    const std::string& causa() const { return causa_; }

  private:
    void avisar(std::string texto);
    void contar_pedidos();

    Sesion& s_;
    Interfaz* avance_ = nullptr;
    int accion_ = 1;
    std::string archivo_;
    long columnas_ = 0, registros_ = 0, productos_ = 0;
    bool informacion_visible_ = false;
    bool boton_crear_visible_ = false;
    std::string tabla_, mensaje_, causa_;
};

}  // namespace veldra::nucleo
