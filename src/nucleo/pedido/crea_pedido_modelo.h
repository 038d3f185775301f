#pragma once

// La ventana de crear el pedido sin la ventana: la hoja leída (ModeloLecturaHoja), la
// empresa y su carpeta, el cliente con su nombre, la búsqueda de clientes, la revisión antes
// de escribir y el pedido escrito. La ventana solo pasa lo que elige el usuario y muestra lo
// que esto responde.

#include <optional>
#include <string>
#include <vector>

#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "nucleo/pedido/revision_pedido.h"
#include "nucleo/sesion/sesion.h"
#include "nucleo/veldranet/veldranet.h"

namespace veldra::nucleo {

// Alias de la tabla de clientes mientras se busca uno o se lee su nombre.
inline constexpr std::string_view alias_busqueda_clientes = "archi0";

namespace mensajes_pedido {
inline constexpr std::string_view sin_productos = "No hay registros para crear un pedido...";
inline constexpr std::string_view sin_cliente = "Debe seleccionar un cliente...";
inline constexpr std::string_view creando = "\n\n   Creando Pedido, un momento...   \n\n";
}  // namespace mensajes_pedido

class ModeloCreaPedido {
  public:
    // Lee las empresas del archivo de empresas y elige la primera. Si no se puede leer, la
    // lista queda vacía y error_empresas() dice por qué.
    explicit ModeloCreaPedido(Sesion& s);
    // Cierra origen1 y la tabla de clientes si quedaron abiertas.
    ~ModeloCreaPedido();
    ModeloCreaPedido(const ModeloCreaPedido&) = delete;
    ModeloCreaPedido& operator=(const ModeloCreaPedido&) = delete;

    ModeloLecturaHoja& lectura() { return lectura_; }
    const ModeloLecturaHoja& lectura() const { return lectura_; }

    const std::vector<EmpresaVeldra>& empresas() const { return empresas_; }
    const std::string& error_empresas() const { return error_empresas_; }
    // La empresa elegida (desde 0; -1 sin empresas). Elegirla pone su carpeta (ruta) y la de
    // vdcambio (rutaveldra); si la elige el usuario, el cliente se vacía.
    int empresa() const { return empresa_; }
    void elegir_empresa(int i, bool por_el_usuario);
    const std::string& ruta() const { return ruta_; }
    const std::string& rutaveldra() const { return rutaveldra_; }

    // La búsqueda de clientes: abre vdctacli de la empresa como archi0 y devuelve la cadena
    // de la búsqueda, con la condición de clientes de los ajustes por FILTRO. Lanza Error si
    // no hay empresa o la tabla no abre.
    std::string abrir_busqueda_clientes();
    void cerrar_busqueda_clientes();

    // El cliente elegido (el código tal como está guardado; "" ninguno) y su nombre, el
    // nomcli del primer cliente con ese código ("" si ninguno).
    void poner_cliente(const std::string& codigo);
    const std::string& cliente() const { return cliente_; }
    const std::string& nombre() const { return nombre_; }

    // "Crea el Pedido": la negativa que se avisa (sin productos, sin cliente, un cliente
    // que ya no vale) o lo que el usuario revisa antes de escribir. No escribe nada.
    struct Preparacion {
        std::string negativa;
        std::optional<RevisionPedido> revision;
    };
    Preparacion preparar();
    // Confirmada la revisión: escribe el pedido. `repetir` cuando el usuario ya aceptó un
    // segundo pedido con la misma hoja. Pide vaciar el nombre de la hoja al volver el foco.
    ResultadoPedido escribir(bool repetir);
    // El aviso del pedido escrito (f_mmm).
    static std::string aviso_escrito(const ResultadoPedido& r);

  private:
    DatosPedido datos(bool repetir) const;

    Sesion& s_;
    ModeloLecturaHoja lectura_;
    std::vector<EmpresaVeldra> empresas_;
    std::string error_empresas_;
    int empresa_ = -1;
    std::string ruta_, rutaveldra_, cliente_, nombre_;
};

}  // namespace veldra::nucleo
