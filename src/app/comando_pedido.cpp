/*
 * Turns a returned sheet into an order for a client, or with --validar only shows the order it
 * would make. Arguments are checked before the session is opened, and a misuse returns 2.
 * PedidoDeHoja then receives the sheet, client, company and repeat flag, and hoja_lista must hold
 * before a plan or an order is asked of it. Results go to out, while refusals and errors go to err
 * with status 1.
 */
#include "comando_pedido.h"

#include "arranque_cli.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/pedido_de_hoja.h"
#include "tablas/codec_campo.h"
#include "tablas/error.h"

namespace veldra::app {

namespace {

const char* const uso =
    "Uso: pedidos-veldra pedido HOJA --cliente CODIGO [--empresa E] [--validar] [--repetir]\n";

std::string dinero(double v) {
    return tablas::formatear_numero(v, 2);
}

// Drops the decimals only when both are zero: 12.00 is shown as 12, while 12.50 stays 12.50.
std::string cantidad(double v) {
    std::string s = tablas::formatear_numero(v, 2);
    if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
    return s;
}

// Prints nothing when no row was left out. The stream is a parameter because the list goes with
// the result: to out beside an order or a plan, to err when the order was not written.
void listar_omitidas(const nucleo::PlanPedido& p, std::ostream& out) {
    if (p.omitidas.empty()) return;
    out << "Filas sin renglón: " << p.omitidas.size() << "\n";
    for (const auto& o : p.omitidas)
        out << "  fila " << o.fila << ", código " << o.codigo << ", cantidad "
            << cantidad(o.cantidad) << ": " << o.motivo << "\n";
}

}  // namespace

int comando_pedido(const std::vector<std::string>& args, const std::string& carpeta,
                   std::ostream& out, std::ostream& err) {
    std::string hoja, cliente, empresa;
    bool validar = false, repetir = false, con_cliente = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that comes last, with no value after it, fails this test, starts with '-' and
        // so ends in the final branch as an error. If an option is repeated, the last value wins.
        if ((a == "--cliente" || a == "--empresa") && i + 1 < args.size()) {
            (a == "--cliente" ? cliente : empresa) = args[++i];
            // Kept apart from the text so that --cliente "" counts as given here; whether there is
            // a client is then asked of the order itself.
            if (a == "--cliente") con_cliente = true;
        } else if (a == "--validar") {
            validar = true;
        } else if (a == "--repetir") {
            // Only the first bare word is taken as the sheet; a second one finds hoja filled and
            // is rejected.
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
        auto s = nucleo::abrir_sesion(interfaz, carpeta);
        nucleo::PedidoDeHoja pedido(*s, {hoja, cliente, empresa, repetir});
        if (!pedido.hoja_lista()) {
            // The cause may be empty, and then only status 1 tells of the refusal.
            if (!pedido.causa().empty()) err << pedido.causa() << "\n";
            return 1;
        }
        // This branch returns on every path, so escribir is never reached with --validar.
        if (validar) {
            if (!pedido.con_cliente()) {
                err << "Debe seleccionar un cliente...\n";
                return 1;
            }
            auto p = pedido.planear();
            out << "Renglones: " << p.renglones.size() << "\n";
            for (const auto& l : p.renglones)
                out << "  fila " << l.fila << ", " << nucleo::recortar_derecha(l.item) << ", "
                    << l.descrip << ": " << cantidad(l.cantidad) << " x " << dinero(l.precio)
                    << " = " << dinero(l.tot_ren) << "\n";
            out << "Total: " << dinero(p.total) << "\n";
            listar_omitidas(p, out);
            // The price comparison is printed only when the plan has a nonzero list number; with
            // one, the count appears even if it is 0.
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
        auto r = pedido.escribir();
        // Any state other than escrito is a failure: the message and the omitted rows go to err,
        // and out stays empty.
        if (r.estado != nucleo::ResultadoPedido::Estado::escrito) {
            err << r.mensaje << "\n";
            listar_omitidas(r.plan, err);
            return 1;
        }
        out << "Pedido Generado Exitosamente\n"
            << "Registros Creados: " << r.renglones << "\n"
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
