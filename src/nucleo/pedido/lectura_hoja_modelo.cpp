#include "nucleo/pedido/lectura_hoja_modelo.h"

#include "nucleo/comun/texto.h"
#include "nucleo/pedido/lectura_hoja.h"
#include "nucleo/sesion/abridor.h"

namespace veldra::nucleo {

namespace mensajes_lectura {

std::string no_es_hoja_pedido(std::string_view columna) {
    return "La hoja no es una Hoja-Pedido: le falta la columna " + std::string(columna) +
           ". Una columna se lee solo si tiene su nombre en la fila 1 y un valor en la fila "
           "2...";
}

std::string pedido_sin_numeros() {
    return "La hoja no es una Hoja-Pedido: la columna PEDIDO debe tener cantidades y en la "
           "fila 2 no tiene un número...";
}

}  // namespace mensajes_lectura

void ModeloLecturaHoja::activada() {
    if (accion_ != 1) return;
    cambiar_archivo("");
    accion_ = 0;
}

void ModeloLecturaHoja::avisar(std::string texto) {
    mensaje_ = std::move(texto);
    s_.interfaz.aviso(std::string(mensajes_lectura::titulo), mensaje_);
}

void ModeloLecturaHoja::cambiar_archivo(const std::string& nombre) {
    archivo_ = std::string(recortar(nombre));
    columnas_ = registros_ = productos_ = 0;
    informacion_visible_ = boton_crear_visible_ = false;
    mensaje_.clear();
    causa_.clear();
    if (archivo_.empty()) return;
    // Un nombre que el usuario acaba de elegir no es el viejo que se pidió vaciar.
    accion_ = 0;
    if (!extension_de_hoja(archivo_)) {
        avisar(std::string(mensajes_lectura::extension));
        return;
    }
    f_cerrar(s_, std::string(alias_origen));
    tabla_.clear();
    CargaHoja c = cargaexcel(s_, archivo_, long(s_.ahora().milisegundos / 1000),
                             avance_ ? *avance_ : s_.interfaz);
    causa_ = std::move(c.causa);
    if (c.resultado.empty()) {
        avisar(std::string(mensajes_lectura::sin_resultado));
        return;
    }
    // Sin la tabla abierta, cargaexcel falló después de crearla.
    if (!c.tabla) {
        avisar(std::string(mensajes_lectura::sin_tabla));
        return;
    }
    // La misma tabla que se llenó, abierta: volver a abrirla por su ruta podría dar la de
    // otro proceso que leyó otra hoja en el mismo segundo.
    s_.areas.poner(std::string(alias_origen), std::move(c.tabla), false);
    tabla_ = c.resultado;
    tablas::Tabla& t = s_.areas.tabla(alias_origen);
    columnas_ = long(t.campos().size()) - 1;
    registros_ = long(t.total_registros());
    contar_pedidos();
    informacion_visible_ = true;
    boton_crear_visible_ = productos_ > 0;
    if (!boton_crear_visible_ && mensaje_.empty())
        avisar(std::string(mensajes_lectura::sin_pedidos));
}

void ModeloLecturaHoja::contar_pedidos() {
    tablas::Tabla& t = s_.areas.tabla(alias_origen);
    // Sin estas columnas la hoja no sirve para un pedido: se dice así y no se cuenta nada.
    for (const char* columna : {"CODIGO", "PEDIDO"})
        if (t.indice(columna) < 0) return avisar(mensajes_lectura::no_es_hoja_pedido(columna));
    const int pedido = t.indice("pedido");
    if (t.campos()[size_t(pedido)].tipo != 'N')
        return avisar(mensajes_lectura::pedido_sin_numeros());
    t.recorrer([&](const tablas::Registro& r) {
        tablas::Valor v = r.valor(pedido);
        if (v.numero() > 0) ++productos_;
        return true;
    });
}

}  // namespace veldra::nucleo
