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

std::unique_ptr<tablas::Tabla> crear_salida01(tablas::Tabla& inventario,
                                              const FiltroProductos& filtro, const DisenoSalida& d,
                                              const std::string& ruta, Interfaz& interfaz) {
    auto campos = campos_salida(inventario, d);
    std::vector<int> origen;
    for (int columna : d.columnas)
        origen.push_back(campo_de_columna(inventario, columna, d.precio));
    const size_t ancho_fila = d.columnas.size();

    // Las filas una tras otra en un solo vector: ancho_fila valores por producto.
    std::vector<Valor> valores;
    const long total = long(inventario.total_registros());
    const bool informar = total > paso_progreso;
    const std::string que = "Seleccionando productos...";
    if (informar) interfaz.progreso(que, 0, total);
    inventario.recorrer([&](const tablas::Registro& r) {
        if (filtro.cumple(r)) {
            for (size_t k = 0; k < ancho_fila; ++k) {
                if (origen[k] < 0) {
                    valores.emplace_back(0.0);
                } else if (d.columnas[k] == columna_codigo) {
                    Valor codart = r.valor(origen[k]);
                    valores.emplace_back("'" + (codart.es_texto() ? codart.texto() : ""));
                } else {
                    valores.push_back(r.valor(origen[k]));
                }
            }
        }
        if (informar && r.numero() % paso_progreso == 0) interfaz.progreso(que, r.numero(), total);
        return true;
    });
    if (informar) interfaz.progreso(que, total, total);

    const size_t filas = ancho_fila == 0 ? 0 : valores.size() / ancho_fila;
    const std::vector<size_t> orden = ordenar_filas(valores, ancho_fila, d.orden);

    tablas::OpcionesCreacion oc;
    oc.pagina_codigos = inventario.pagina_codigos();
    tablas::OpcionesApertura op;
    op.exclusivo = true;
    op.sincronizar = false;  // una tabla de trabajo: se rehace en la siguiente generación
    auto salida = tablas::Tabla::crear(ruta, campos, oc, op);
    // Por tandas, para no tener a la vez todas las filas en las dos formas.
    constexpr size_t tanda = 4096;
    std::vector<tablas::Asignaciones> lote;
    lote.reserve(std::min(tanda, filas));
    for (size_t i = 0; i < filas; ++i) {
        tablas::Asignaciones a;
        a.reserve(ancho_fila);
        for (size_t k = 0; k < ancho_fila; ++k) {
            Valor& v = valores[orden[i] * ancho_fila + k];
            if (!v.es_nulo()) a.emplace_back(int(k), std::move(v));
        }
        lote.push_back(std::move(a));
        if (lote.size() == tanda || i + 1 == filas) {
            salida->agregar_varios(lote);
            lote.clear();
        }
    }
    return salida;
}

}  // namespace veldra::nucleo
