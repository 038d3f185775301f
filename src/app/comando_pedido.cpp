#include "comando_pedido.h"

#include <optional>

#include "arranque_cli.h"
#include "expresion/expresion.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/escritor_pedido.h"
#include "nucleo/pedido/lectura_hoja_modelo.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/codec_campo.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::app {

namespace {

const char* const uso =
    "Uso: pedidos-veldra pedido HOJA --cliente CODIGO [--empresa E] [--validar] [--repetir]\n";

std::string dinero(double v) {
    return tablas::formatear_numero(v, 2);
}

std::string cantidad(double v) {
    std::string s = tablas::formatear_numero(v, 2);
    if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
    return s;
}

void listar_omitidas(const nucleo::PlanPedido& p, std::ostream& out) {
    if (p.omitidas.empty()) return;
    out << "Filas sin renglón: " << p.omitidas.size() << "\n";
    for (const auto& o : p.omitidas)
        out << "  fila " << o.fila << ", código " << o.codigo << ", cantidad "
            << cantidad(o.cantidad) << ": " << o.motivo << "\n";
}

// El cliente elegido, como está guardado en vdctacli: el código exacto (sin blancos al final)
// y que cumpla la condición de clientes de los ajustes, como en la búsqueda de la ventana.
std::string cliente_guardado(nucleo::Sesion& s, const std::string& carpeta,
                             const std::string& pedido, const std::string& empresa) {
    tablas::OpcionesApertura op;
    op.solo_lectura = true;
    auto t = tablas::Tabla::abrir(nucleo::ruta_tabla(carpeta, "vdctacli"), op);
    int codcli = t->indice_obligatorio("codcli");
    size_t ancho = size_t(t->campos()[size_t(codcli)].ancho);
    expresion::Ambito ambito(*t, "archi0");
    ambito.con_variables(&s.variables());
    expresion::OpcionesExpresion oe;
    oe.comparacion = expresion::Comparacion::consulta;
    std::string filtro = s.g.c_filtro.empty() ? "verdad" : s.g.c_filtro;
    auto condicion = expresion::Expresion::compilar_condicion(filtro, ambito, oe);
    std::string buscado(nucleo::recortar(pedido));
    std::optional<bool> cumple;
    t->recorrer([&](const tablas::Registro& r) {
        tablas::Valor v = r.valor(codcli);
        if (!v.es_texto() || nucleo::recortar_derecha(v.texto()) != buscado) return true;
        cumple = condicion.cumple(r);
        return false;
    });
    if (!cumple)
        throw Error(CodigoError::argumento_invalido,
                    "El cliente " + buscado + " no existe en la empresa " + empresa + ".");
    if (!*cumple)
        throw Error(CodigoError::argumento_invalido,
                    "El cliente " + buscado +
                        " no cumple la condición para los clientes "
                        "de los ajustes.");
    return nucleo::ajustar(buscado, ancho);
}

}  // namespace

int comando_pedido(const std::vector<std::string>& args, const std::string& carpeta,
                   std::ostream& out, std::ostream& err) {
    std::string hoja, cliente, empresa;
    bool validar = false, repetir = false, con_cliente = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--cliente" || a == "--empresa") && i + 1 < args.size()) {
            (a == "--cliente" ? cliente : empresa) = args[++i];
            if (a == "--cliente") con_cliente = true;
        } else if (a == "--validar") {
            validar = true;
        } else if (a == "--repetir") {
            repetir = true;
        } else if (!a.empty() && a[0] != '-' && hoja.empty()) {
            hoja = a;
        } else {
            err << "Argumento desconocido o sin valor: " << a << "\n" << uso;
            return 2;
        }
    }
    if (hoja.empty() || !con_cliente) {
        err << (hoja.empty() ? "Falta la hoja.\n" : "Falta el cliente.\n") << uso;
        return 2;
    }
    InterfazConsola interfaz(err);
    try {
        auto s = abrir_sesion(interfaz, carpeta);
        auto e = nucleo::empresa_pedida(*s, empresa);
        nucleo::ModeloLecturaHoja lectura(*s);
        lectura.cambiar_archivo(hoja);
        if (!lectura.boton_crear_visible()) {
            if (!lectura.causa().empty()) err << lectura.causa() << "\n";
            return 1;
        }
        nucleo::DatosPedido d;
        d.carpeta_empresa = e.carpeta;
        d.carpeta_veldranet = nucleo::carpeta_veldranet(nucleo::ruta_archivo_empresas(*s));
        d.empresa = e.empresa;
        d.hoja = hoja;
        d.repetir = repetir;
        d.cliente = nucleo::recortar(cliente).empty()
                        ? std::string()
                        : cliente_guardado(*s, e.carpeta, cliente, e.empresa);
        if (validar) {
            if (d.cliente.empty()) {
                err << "Debe seleccionar un cliente...\n";
                return 1;
            }
            auto p = nucleo::planear_pedido(*s, d);
            out << "Renglones: " << p.renglones.size() << "\n";
            for (const auto& l : p.renglones)
                out << "  fila " << l.fila << ", " << nucleo::recortar_derecha(l.item) << ", "
                    << l.descrip << ": " << cantidad(l.cantidad) << " x " << dinero(l.precio)
                    << " = " << dinero(l.tot_ren) << "\n";
            out << "Total: " << dinero(p.total) << "\n";
            listar_omitidas(p, out);
            if (p.lista) {
                out << "Precios distintos de la lista " << p.lista << ": " << p.diferencias.size()
                    << "\n";
                for (const auto& dif : p.diferencias)
                    out << "  fila " << dif.fila << ", " << nucleo::recortar_derecha(dif.item)
                        << ": hoja " << dinero(dif.precio_hoja) << ", lista "
                        << dinero(dif.precio_lista) << "\n";
            }
            return 0;
        }
        auto r = nucleo::escribir_pedido(*s, d);
        if (r.estado != nucleo::ResultadoPedido::Estado::escrito) {
            err << r.mensaje << "\n";
            listar_omitidas(r.plan, err);
            return 1;
        }
        out << "Pedido Generado Exitosamente\n"
            << "Registros Creados: " << r.plan.renglones.size() << "\n"
            << "Pedido: " << r.numped << "\n"
            << "Total: " << dinero(r.plan.total) << "\n";
        listar_omitidas(r.plan, out);
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
