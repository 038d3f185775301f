#include "nucleo/hoja_pedido/generacion_salida.h"

#include <algorithm>

#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/hoja_pedido/generacion_orden.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

using tablas::Valor;

const char* const campos_precio[] = {"precio_a", "precio_b", "precio_c", "precio_d"};

// El campo del inventario del que sale cada columna; -1 para pedido, que no sale de ninguno.
int campo_de_columna(const tablas::Tabla& t, int columna, int precio) {
    switch (columna) {
        case 1:
            return t.indice_obligatorio("codart");
        case 2:
            return t.indice_obligatorio("nomart");
        case 3:
            return t.indice_obligatorio("grupo");
        case 4:
            if (precio < 1 || precio > 4)
                throw Error(CodigoError::argumento_invalido,
                            "La lista de precios debe ser del 1 al 4 (A a D).");
            return t.indice_obligatorio(campos_precio[precio - 1]);
        case 5:
            return t.indice_obligatorio("existe_act");
        default:
            return -1;
    }
}

tablas::DefinicionCampo copia_de(const tablas::Campo& c, const std::string& nombre) {
    tablas::DefinicionCampo d{nombre, c.tipo, 0, c.decimales};
    // Los tipos de ancho fijo (fechas, lógicos, enteros, memos) toman el suyo.
    if (c.tipo == 'C' || c.tipo == 'N' || c.tipo == 'F' || c.tipo == 'V' || c.tipo == 'Q')
        d.ancho = c.ancho;
    return d;
}

}  // namespace

std::vector<tablas::DefinicionCampo> campos_salida(const tablas::Tabla& t, const DisenoSalida& d) {
    std::vector<tablas::DefinicionCampo> campos;
    for (int columna : d.columnas) {
        const std::string& nombre = columnas_salida[size_t(columna - 1)];
        int i = campo_de_columna(t, columna, d.precio);
        if (i < 0) {
            campos.push_back({nombre, 'N', 14, 2});
        } else if (columna == columna_codigo) {
            // El apóstrofo y codart con todo su ancho; un codart memo, el mayor texto de un
            // campo C.
            const auto& c = t.campos()[size_t(i)];
            int ancho = c.tipo == 'C' || c.tipo == 'V' ? c.ancho + 1 : 254;
            campos.push_back({nombre, 'C', std::min(ancho, 254)});
        } else {
            campos.push_back(copia_de(t.campos()[size_t(i)], nombre));
        }
    }
    return campos;
}

namespace {

// El valor de la columna k de salida01 para el registro del inventario.
Valor valor_columna(const tablas::Registro& r, const DisenoSalida& d,
                    const std::vector<int>& origen, size_t k) {
    if (origen[k] < 0) return Valor(0.0);
    if (d.columnas[k] == columna_codigo) {
        Valor codart = r.valor(origen[k]);
        return Valor("'" + (codart.es_texto() ? codart.texto() : ""));
    }
    return r.valor(origen[k]);
}

}  // namespace

std::unique_ptr<tablas::Tabla> crear_salida01(tablas::Tabla& inventario,
                                              const FiltroProductos& filtro, const DisenoSalida& d,
                                              const std::string& ruta, Interfaz& interfaz) {
    auto campos = campos_salida(inventario, d);
    std::vector<int> origen;
    for (int columna : d.columnas)
        origen.push_back(campo_de_columna(inventario, columna, d.precio));
    const size_t ancho_fila = d.columnas.size();

    // Del recorrido solo quedan el número de registro y las claves de orden de lo que pasa el
    // filtro; las filas se leen de nuevo ya en su orden. Así la memoria no guarda el
    // inventario seleccionado entero (cientos de MiB con un millón de productos).
    std::vector<uint32_t> registros;
    ClavesOrden claves;
    std::vector<Valor> claves_fila(d.orden.size());
    const long total = long(inventario.total_registros());
    registros.reserve(size_t(total));
    claves.reservar(size_t(total));
    const bool informar = total > paso_progreso;
    const std::string que = "Seleccionando productos...";
    if (informar) interfaz.progreso(que, 0, total);
    inventario.recorrer([&](const tablas::Registro& r) {
        if (filtro.cumple(r)) {
            registros.push_back(r.numero());
            for (size_t k = 0; k < d.orden.size(); ++k)
                claves_fila[k] = valor_columna(r, d, origen, d.orden[k]);
            claves.agregar(claves_fila);
        }
        if (informar && r.numero() % paso_progreso == 0) interfaz.progreso(que, r.numero(), total);
        return true;
    });
    if (informar) interfaz.progreso(que, total, total);

    std::vector<uint32_t> orden = claves.ordenar();
    for (uint32_t& i : orden)
        i = registros[i];
    registros = std::vector<uint32_t>();

    tablas::OpcionesCreacion oc;
    oc.pagina_codigos = inventario.pagina_codigos();
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;  // una tabla de trabajo: se rehace en la siguiente generación
    auto salida = tablas::Tabla::crear(ruta, campos, oc, op);
    constexpr size_t tanda = 4096;
    std::vector<tablas::Asignaciones> lote;
    lote.reserve(std::min(tanda, orden.size()));
    for (size_t i = 0; i < orden.size(); ++i) {
        const tablas::Registro r = inventario.leer(orden[i]);
        // El inventario es compartido: un producto borrado o cambiado desde el recorrido ya no
        // se copia si ha dejado de pasar el filtro.
        if (!r.borrado() && filtro.cumple(r)) {
            tablas::Asignaciones a;
            a.reserve(ancho_fila);
            for (size_t k = 0; k < ancho_fila; ++k) {
                Valor v = valor_columna(r, d, origen, k);
                if (!v.es_nulo()) a.emplace_back(int(k), std::move(v));
            }
            lote.push_back(std::move(a));
        }
        if (lote.size() == tanda || (i + 1 == orden.size() && !lote.empty())) {
            salida->agregar_varios(lote);
            lote.clear();
        }
    }
    return salida;
}

}  // namespace veldra::nucleo
