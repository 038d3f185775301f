/*
 * Keeps the company, its folder, the client and the sheet reading that together make up an order,
 * and passes them to the functions that review and write it. Choosing a company sets the folder in
 * which the client search and the name lookup open vdctacli. Both use the same alias, and the name
 * lookup closes it when it ends. preparar does the checks and escribir does not repeat them, so
 * escribir must follow a preparar that left negativa empty.
 */
#include "nucleo/pedido/crea_pedido_modelo.h"

#include "nucleo/comun/ayudantes.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/cliente_pedido.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "tablas/error.h"

namespace veldra::nucleo {

ModeloCreaPedido::ModeloCreaPedido(Sesion& s) : s_(s), lectura_(s) {
    try {
        // A failure here does not stop construction: empresa_ stays at -1 and the text kept is
        // shown when a client search is tried.
        empresas_ = empresas_veldranet(s);
    } catch (const Error& e) {
        error_empresas_ = e.what();
    }
    if (!empresas_.empty()) elegir_empresa(0, false);
}

ModeloCreaPedido::~ModeloCreaPedido() {
    try {
        // An exception leaving a destructor would end the program, so none gets out.
        f_cerrar(s_, std::string(alias_origen) + "," + std::string(alias_busqueda_clientes));
    } catch (...) {
        // Al cerrar la ventana no hay a quién avisar.
    }
}

void ModeloCreaPedido::elegir_empresa(int i, bool por_el_usuario) {
    // An index out of range keeps the previous choice: with 3 companies only 0 to 2 are taken.
    if (i < 0 || size_t(i) >= empresas_.size()) return;
    empresa_ = i;
    ruta_ = empresas_[size_t(i)].carpeta;
    rutaveldra_ = carpeta_veldranet(ruta_archivo_empresas(s_));
    // El cliente es de la empresa: con otra empresa el mismo código sería otro cliente.
    if (por_el_usuario) poner_cliente("");
}

std::string ModeloCreaPedido::abrir_busqueda_clientes() {
    if (empresa_ < 0)
        throw Error(CodigoError::argumento_invalido,
                    "No hay empresa elegida: " +
                        (error_empresas_.empty() ? std::string("el archivo de empresas está vacío.")
                                                 : error_empresas_));
    f_selecciona(s_, ruta_tabla(ruta_, "vdctacli"), std::string(alias_busqueda_clientes));
    return cadenas::busqueda_clientes(condicion_clientes(s_.g.c_filtro));
}

void ModeloCreaPedido::cerrar_busqueda_clientes() {
    f_cerrar(s_, std::string(alias_busqueda_clientes));
}

void ModeloCreaPedido::poner_cliente(const std::string& codigo) {
    cliente_ = codigo;
    // Cleared before the lookup, so a blank code or a failed read never leaves the previous
    // client's name beside the new code.
    nombre_.clear();
    if (recortar(codigo).empty() || empresa_ < 0) return;
    const std::string alias(alias_busqueda_clientes);
    f_selecciona(s_, ruta_tabla(ruta_, "vdctacli"), alias);
    // Closes the table on every way out, also when f_obtener throws.
    struct Cerrar {
        Sesion& s;
        const std::string& alias;
        ~Cerrar() { f_cerrar(s, alias); }
    } cerrar{s_, alias};
    tablas::Valor v = f_obtener(s_, alias, "codcli", tablas::Valor(codigo), "nomcli",
                                tablas::Valor(std::string()));
    if (v.es_texto()) nombre_ = std::string(recortar(v.texto()));
}

DatosPedido ModeloCreaPedido::datos(bool repetir) const {
    DatosPedido d;
    d.carpeta_empresa = ruta_;
    d.carpeta_veldranet = rutaveldra_;
    d.empresa = empresa_ < 0 ? std::string() : empresas_[size_t(empresa_)].empresa;
    d.cliente = cliente_;
    d.hoja = lectura_.archivo();
    d.repetir = repetir;
    return d;
}

ModeloCreaPedido::Preparacion ModeloCreaPedido::preparar() {
    Preparacion p;
    // The order decides the message: with neither products nor client, the user is told about the
    // products.
    if (lectura_.productos() <= 0) {
        p.negativa = mensajes_pedido::sin_productos;
        return p;
    }
    if (recortar(cliente_).empty() || empresa_ < 0) {
        p.negativa = mensajes_pedido::sin_cliente;
        return p;
    }
    DatosPedido d = datos(false);
    // La búsqueda solo ofrece clientes que cumplen la condición, pero la condición o el
    // cliente pueden haber cambiado desde que se eligió.
    try {
        d.cliente = cliente_del_pedido(s_, ruta_, cliente_, d.empresa);
    } catch (const Error& e) {
        p.negativa = e.what();
        return p;
    }
    // Outside the try: an error from the review reaches the caller instead of becoming a negativa.
    p.revision = revisar_pedido(s_, d, nombre_);
    return p;
}

ResultadoPedido ModeloCreaPedido::escribir(bool repetir) {
    // Asked for before writing, so it stands even if escribir_pedido throws.
    lectura_.accion(1);
    return escribir_pedido(s_, datos(repetir));
}

std::string ModeloCreaPedido::aviso_escrito(const ResultadoPedido& r) {
    return cadenas::pedido_generado(long(r.renglones));
}

}  // namespace veldra::nucleo
