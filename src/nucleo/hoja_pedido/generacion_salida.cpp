#include "nucleo/hoja_pedido/generacion_salida.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/hoja_pedido/generacion_orden.h"
#include "tablas/error.h"
#include "tablas/nucleos.h"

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

// Registros del inventario que se leen y se escriben en salida01 de una vez; en hilos, menos,
// porque hay varias tandas en vuelo (lo escrito es lo mismo: solo cambia cada cuánto se bloquea).
constexpr size_t tanda = 4096;
constexpr size_t tanda_hilos = 1024;

// Lo que hace falta para armar las filas de salida01 desde el inventario.
struct Copia {
    const FiltroProductos& filtro;
    const DisenoSalida& d;
    const std::vector<int>& origen;

    // Lee los registros `numeros` y arma sus filas en `lote`. El inventario es compartido: un
    // producto borrado o cambiado desde el recorrido ya no se copia si ha dejado de pasar el
    // filtro.
    void leer(tablas::Tabla& inventario, std::span<const uint32_t> numeros,
              std::vector<tablas::Asignaciones>& lote) const {
        for (uint32_t numero : numeros) {
            const tablas::Registro r = inventario.leer(numero);
            if (r.borrado() || !filtro.cumple(r)) continue;
            tablas::Asignaciones a;
            a.reserve(d.columnas.size());
            for (size_t k = 0; k < d.columnas.size(); ++k) {
                Valor v = valor_columna(r, d, origen, k);
                if (!v.es_nulo()) a.emplace_back(int(k), std::move(v));
            }
            lote.push_back(std::move(a));
        }
    }
};

using tablas::nucleos_disponibles;

// Leer cada registro con su pread y armar su fila cuesta más del doble que escribirla: con
// varios núcleos, otros hilos leen las tandas siguientes (cada uno con su propia apertura del
// inventario) mientras este escribe, en orden, las que ya están. Hay a lo más dos tandas por
// hilo en vuelo.
class CopiaEnHilos {
  public:
    CopiaEnHilos(const Copia& copia, std::vector<tablas::Tabla*> lectores,
                 const std::vector<uint32_t>& orden)
        : copia_(copia),
          orden_(orden),
          tandas_((orden.size() + tanda_hilos - 1) / tanda_hilos),
          huecos_(2 * lectores.size()) {
        try {
            for (tablas::Tabla* t : lectores)
                hilos_.emplace_back([this, t] { leer(*t); });
        } catch (...) {
            parar();
            throw;
        }
    }
    ~CopiaEnHilos() { parar(); }

    // Escribe las tandas en orden; el primer error de lectura, en su lugar, se relanza aquí.
    void escribir(tablas::Tabla& salida) {
        for (size_t t = 0; t < tandas_; ++t) {
            Hueco h;
            {
                std::unique_lock<std::mutex> l(m_);
                Hueco& de = huecos_[t % huecos_.size()];
                lista_.wait(l, [&] { return de.listo; });
                h = std::move(de);
                de = Hueco();
                ++escritas_;
            }
            libre_.notify_all();
            if (h.error) std::rethrow_exception(h.error);
            if (!h.filas.empty()) salida.agregar_varios(h.filas);
        }
    }

  private:
    struct Hueco {
        std::vector<tablas::Asignaciones> filas;
        std::exception_ptr error;
        bool listo = false;
    };

    void leer(tablas::Tabla& inventario) {
        for (;;) {
            size_t t;
            {
                std::unique_lock<std::mutex> l(m_);
                libre_.wait(l, [&] {
                    return fin_ || siguiente_ >= tandas_ || siguiente_ < escritas_ + huecos_.size();
                });
                if (fin_ || siguiente_ >= tandas_) return;
                t = siguiente_++;
            }
            Hueco h;
            try {
                const size_t desde = t * tanda_hilos;
                copia_.leer(
                    inventario,
                    std::span(orden_).subspan(desde, std::min(tanda_hilos, orden_.size() - desde)),
                    h.filas);
            } catch (...) {
                h.filas.clear();
                h.error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> l(m_);
                h.listo = true;
                huecos_[t % huecos_.size()] = std::move(h);
            }
            lista_.notify_all();
        }
    }

    void parar() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        libre_.notify_all();
        for (auto& h : hilos_)
            h.join();
        hilos_.clear();
    }

    const Copia& copia_;
    const std::vector<uint32_t>& orden_;
    const size_t tandas_;
    std::vector<Hueco> huecos_;  // la tanda t, en t % huecos_.size()
    std::mutex m_;
    std::condition_variable lista_, libre_;
    size_t siguiente_ = 0;  // la primera tanda que nadie tomó
    size_t escritas_ = 0;
    bool fin_ = false;
    std::vector<std::thread> hilos_;
};

// Con dos lectores, leer ya tarda lo que escribir salida01 en un solo hilo; más no ganan y
// ocupan memoria.
constexpr unsigned max_lectores = 2;

}  // namespace

std::unique_ptr<tablas::Tabla> crear_salida01(tablas::Tabla& inventario,
                                              const FiltroProductos& filtro, const DisenoSalida& d,
                                              const std::string& ruta, Interfaz& interfaz) {
    auto campos = campos_salida(inventario, d);
    std::vector<int> origen;
    for (int columna : d.columnas)
        origen.push_back(campo_de_columna(inventario, columna, d.precio));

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
    const Copia copia{filtro, d, origen};

    const unsigned nucleos = nucleos_disponibles();
    if (nucleos > 1 && orden.size() > tanda_hilos) {
        // El inventario ya abierto y, con más núcleos, otras aperturas suyas de solo lectura.
        // Si una no se puede abrir se copia con las que haya: el resultado es el mismo.
        std::vector<std::unique_ptr<tablas::Tabla>> copias;
        std::vector<tablas::Tabla*> lectores = {&inventario};
        tablas::OpcionesApertura solo_leer;
        solo_leer.solo_lectura = true;
        while (lectores.size() < std::min(nucleos - 1, max_lectores)) {
            try {
                copias.push_back(tablas::Tabla::abrir(inventario.nombre(), solo_leer));
            } catch (const Error&) {
                break;
            }
            lectores.push_back(copias.back().get());
        }
        CopiaEnHilos(copia, std::move(lectores), orden).escribir(*salida);
        return salida;
    }

    std::vector<tablas::Asignaciones> lote;
    lote.reserve(std::min(tanda, orden.size()));
    for (size_t desde = 0; desde < orden.size(); desde += tanda) {
        copia.leer(inventario,
                   std::span(orden).subspan(desde, std::min(tanda, orden.size() - desde)), lote);
        if (!lote.empty()) salida->agregar_varios(lote);
        lote.clear();
    }
    return salida;
}

}  // namespace veldra::nucleo
