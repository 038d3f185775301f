#pragma once

// Un pedido desde una hoja devuelta, con los pasos de la ventana de crear el pedido: la
// empresa, la hoja leída a la tabla de trabajo (origen1), el cliente comprobado y, al final,
// lo que se escribiría o el pedido escrito. La orden "pedido" es esto mismo sin ventana.
//
//   PedidoDeHoja p(s, {hoja, cliente, empresa, repetir});
//   if (!p.hoja_lista()) ... p.causa() ...
//   auto r = p.escribir();

#include <string>

#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

struct PeticionPedido {
    std::string hoja;
    std::string cliente;  // como lo escribió el usuario; vacío: ninguno
    std::string empresa;  // "" la primera, su posición o su nombre
    bool repetir = false;
};

class PedidoDeHoja {
  public:
    // Busca la empresa y lee la hoja; si la hoja sirve, comprueba el cliente. Lanza Error
    // si la empresa no existe o si el cliente no existe o no cumple la condición.
    PedidoDeHoja(Sesion& s, const PeticionPedido& peticion);

    // false si la hoja no da para un pedido: lo avisado está en causa() ("" si nada).
    bool hoja_lista() const { return lectura_.boton_crear_visible(); }
    const std::string& causa() const { return lectura_.causa(); }
    bool con_cliente() const { return !datos_.cliente.empty(); }

    // Lo que se escribiría, sin tocar nada (la hoja debe estar lista y con cliente).
    PlanPedido planear();
    // El pedido escrito en VeldraNet, o por qué no.
    ResultadoPedido escribir();

  private:
    Sesion& s_;
    ModeloLecturaHoja lectura_;
    DatosPedido datos_;
};

}  // namespace veldra::nucleo
