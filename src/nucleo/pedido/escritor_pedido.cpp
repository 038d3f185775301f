#include "nucleo/pedido/escritor_pedido.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "nucleo/comun/ayudantes.h"
#include "nucleo/comun/texto.h"
#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/proximo.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/codec_campo.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

using tablas::Tabla;
using tablas::Valor;
using Valores = std::vector<std::pair<std::string, Valor>>;

constexpr const char* alias_pedido[] = {"almacen", "numero",  "pedido",
                                        "renglon", "cliente", "cambio"};

// Los campos de los que depende el pedido, por alias: sin ellos no se toma número.
const std::map<std::string, std::vector<const char*>>& campos_necesarios() {
    static const std::map<std::string, std::vector<const char*>> m = {
        {"almacen", {"codart", "nomart", "unidad", "iva"}},
        {"numero", {"numero"}},
        {"pedido", {"numped", "emision", "cliente", "entrega", "tot_ped", "cambio"}},
        {"renglon", {"numped", "item", "cantidad", "precio", "tot_ren"}},
        {"cliente", {"codcli", "vendedor"}},
        {"cambio", {"factor", "fecha", "hora"}},
        {"origen1", {"registro", "codigo", "precio", "pedido"}},
    };
    return m;
}

Tabla& tabla(Sesion& s, const char* alias) {
    return s.areas.tabla(alias);
}

double numero_de(const Valor& v) {
    return v.es_numero() ? v.numero() : 0;
}

std::string texto_de(const Valor& v) {
    if (v.es_texto()) return v.texto();
    if (v.es_numero() && !v.en_blanco()) return tablas::formatear_numero(v.numero(), 0);
    return {};
}

void abrir_tablas(Sesion& s, const DatosPedido& d) {
    auto seleccionar = [&](const std::string& carpeta, const char* tabla, const char* alias) {
        f_selecciona(s, ruta_tabla(carpeta, tabla), alias, d.espera_bloqueo);
    };
    seleccionar(d.carpeta_empresa, "vdctainv", "almacen");
    seleccionar(d.carpeta_empresa, "vdnumped", "numero");
    seleccionar(d.carpeta_empresa, "vdencped", "pedido");
    seleccionar(d.carpeta_empresa, "vdrenped", "renglon");
    seleccionar(d.carpeta_empresa, "vdctacli", "cliente");
    seleccionar(d.carpeta_veldranet, "vdcambio", "cambio");
    for (const auto& [alias, campos] : campos_necesarios()) {
        Tabla& t = s.areas.tabla(alias);
        for (const char* c : campos)
            if (t.indice(c) < 0)
                throw Error(CodigoError::campo_inexistente, "La tabla " + t.nombre() +
                                                                " no tiene el campo " + c +
                                                                ": no se puede crear el pedido.");
    }
}

void cerrar_tablas(Sesion& s) {
    for (const char* a : alias_pedido)
        s.areas.cerrar(a);
}

// Los valores que recibe cada campo que se llame como ellos; los demás quedan en blanco.
tablas::Asignaciones por_nombre(Tabla& t, const Valores& valores) {
    tablas::Asignaciones a;
    for (const auto& [nombre, v] : valores) {
        int i = t.indice(nombre);
        if (i >= 0) a.emplace_back(i, v);
    }
    return a;
}

// El último cambio: fecha y luego hora, las dos descendentes.
double ultimo_cambio(Tabla& t) {
    int fecha = t.indice_obligatorio("fecha"), hora = t.indice_obligatorio("hora"),
        factor = t.indice_obligatorio("factor");
    std::optional<std::pair<tablas::Fecha, std::string>> mejor;
    double r = 0;
    t.recorrer([&](const tablas::Registro& reg) {
        Valor f = reg.valor(fecha);
        std::pair<tablas::Fecha, std::string> k{f.es_fecha() ? f.fecha() : tablas::Fecha{},
                                                texto_de(reg.valor(hora))};
        if (!mejor || k > *mejor) {
            mejor = k;
            r = numero_de(reg.valor(factor));
        }
        return true;
    });
    return r;
}

size_t ancho_campo(Tabla& t, const char* campo) {
    return size_t(t.campos()[size_t(t.indice_obligatorio(campo))].ancho);
}

// El primer registro de cada código en el orden de codart (a igual código, el primero
// guardado), comparando los caracteres con que se guarda el item del renglón. Los códigos
// van seguidos en una cadena y se ordenan sus posiciones: a un millón de productos, unos
// 30 MiB en vez de los 100 de un std::map con un nodo por código.
class IndiceInventario {
  public:
    IndiceInventario(Tabla& almacen, size_t ancho_item) {
        int codart = almacen.indice_obligatorio("codart");
        const size_t total = almacen.total_registros();
        claves_.reserve(total * ancho_item);
        entradas_.reserve(total);
        almacen.recorrer([&](const tablas::Registro& r) {
            std::string c = ajustar(texto_de(r.valor(codart)), ancho_item);
            entradas_.push_back({claves_.size(), uint32_t(c.size()), r.numero()});
            claves_ += c;
            return true;
        });
        // Estable: a igual código queda primero el registro que se guardó antes.
        std::stable_sort(entradas_.begin(), entradas_.end(),
                         [&](const Entrada& x, const Entrada& y) { return clave(x) < clave(y); });
        entradas_.erase(
            std::unique(entradas_.begin(), entradas_.end(),
                        [&](const Entrada& x, const Entrada& y) { return clave(x) == clave(y); }),
            entradas_.end());
    }

    std::optional<uint32_t> buscar(std::string_view item) const {
        auto it =
            std::lower_bound(entradas_.begin(), entradas_.end(), item,
                             [&](const Entrada& e, std::string_view c) { return clave(e) < c; });
        if (it == entradas_.end() || clave(*it) != item) return std::nullopt;
        return it->registro;
    }

  private:
    struct Entrada {
        size_t inicio;
        uint32_t largo, registro;
    };
    std::string_view clave(const Entrada& e) const {
        return std::string_view(claves_).substr(e.inicio, e.largo);
    }
    std::string claves_;
    std::vector<Entrada> entradas_;
};

// Las cuatro listas de precios de un producto del inventario; nullopt si la tabla no tiene
// esa lista.
using PreciosInventario = std::array<std::optional<double>, 4>;

// Los campos de las cuatro listas en el inventario (-1 si falta alguno).
std::array<int, 4> campos_precios(Tabla& almacen) {
    return {almacen.indice("precio_a"), almacen.indice("precio_b"), almacen.indice("precio_c"),
            almacen.indice("precio_d")};
}

PreciosInventario precios_inventario(const std::array<int, 4>& campos, const tablas::Registro& r) {
    PreciosInventario v;
    for (size_t k = 0; k < 4; ++k)
        if (campos[k] >= 0) v[k] = numero_de(r.valor(campos[k]));
    return v;
}

// Cuántos precios de la hoja coinciden con cada lista. La lista de la hoja es la de más
// aciertos (la primera a igualdad); 0 si ninguna acierta.
struct AciertosListas {
    std::array<size_t, 4> aciertos{}, con_lista{};
    void contar(const PreciosInventario& precios, double precio_hoja) {
        for (size_t k = 0; k < 4; ++k) {
            if (!precios[k]) continue;
            ++con_lista[k];
            if (std::abs(*precios[k] - precio_hoja) < 0.005) ++aciertos[k];
        }
    }
    char lista() const {
        int mejor = -1;
        size_t aciertos_mejor = 0;
        for (size_t k = 0; k < 4; ++k) {
            if (con_lista[k] == 0) continue;
            if (aciertos[k] > aciertos_mejor) {
                aciertos_mejor = aciertos[k];
                mejor = int(k);
            }
        }
        return mejor < 0 ? 0 : char('A' + mejor);
    }
};

// Un renglón de la hoja que entra en el pedido, con su producto ya leído del inventario.
struct RenglonVisto {
    uint32_t fila;
    const std::string& item;
    double cantidad, precio;
    uint32_t registro_almacen;
    const tablas::Registro& producto;
};

// Recorre la hoja (origen1): las filas que no entran van a p.omitidas y cada una que entra,
// con su producto, a `renglon`. Cada producto pedido se lee una vez del inventario: el
// nombre, la unidad, el IVA y sus cuatro precios (sobre un recurso compartido sin caché,
// cada lectura es un viaje por la red). p.total suma los tot_ren.
void recorrer_renglones(Sesion& s, PlanPedido& p,
                        const std::function<void(const RenglonVisto&)>& renglon) {
    Tabla& origen = tabla(s, "origen1");
    Tabla& almacen = tabla(s, "almacen");
    size_t ancho_item = ancho_campo(tabla(s, "renglon"), "item");
    IndiceInventario inventario(almacen, ancho_item);
    int registro = origen.indice_obligatorio("registro"),
        codigo = origen.indice_obligatorio("codigo"), precio = origen.indice_obligatorio("precio"),
        pedido = origen.indice_obligatorio("pedido");
    origen.recorrer([&](const tablas::Registro& r) {
        double cantidad = numero_de(r.valor(pedido));
        uint32_t fila = uint32_t(numero_de(r.valor(registro)));
        std::string cod = texto_de(r.valor(codigo));
        if (cantidad == 0) return true;
        if (cantidad < 0) {
            p.omitidas.push_back({fila, cod, cantidad, "cantidad negativa"});
            return true;
        }
        std::string item = ajustar(cod, ancho_item);
        auto en_almacen = inventario.buscar(item);
        if (!en_almacen) {
            p.omitidas.push_back(
                {fila, cod, cantidad, "el código no está en el inventario de la empresa"});
            return true;
        }
        double precio_hoja = numero_de(r.valor(precio));
        auto producto = almacen.leer(*en_almacen);
        p.total += cantidad * precio_hoja;
        renglon({fila, item, cantidad, precio_hoja, *en_almacen, producto});
        return true;
    });
}

struct CamposProducto {
    int nomart, unidad, iva;
    std::array<int, 4> listas;
    explicit CamposProducto(Tabla& almacen)
        : nomart(almacen.indice_obligatorio("nomart")),
          unidad(almacen.indice_obligatorio("unidad")),
          iva(almacen.indice_obligatorio("iva")),
          listas(campos_precios(almacen)) {}
};

// El plan entero, renglón a renglón, para revisarlo antes de escribir.
PlanPedido planear(Sesion& s) {
    PlanPedido p;
    CamposProducto c(tabla(s, "almacen"));
    std::vector<PreciosInventario> precios;
    // A lo sumo una por fila de la hoja. Lo reservado y no usado no llega a ocupar memoria
    // (son páginas que nadie toca), y sin el doble al crecer no hay un momento con el vector
    // viejo y el nuevo a la vez.
    const size_t filas = tabla(s, "origen1").total_registros();
    p.renglones.reserve(filas);
    precios.reserve(filas);
    AciertosListas aciertos;
    recorrer_renglones(s, p, [&](const RenglonVisto& v) {
        RenglonPedido l;
        l.fila = v.fila;
        l.item = v.item;
        l.cantidad = v.cantidad;
        l.precio = v.precio;
        l.tot_ren = l.cantidad * l.precio;
        l.registro_almacen = v.registro_almacen;
        l.descrip = texto_de(v.producto.valor(c.nomart));
        l.unidad = v.producto.valor(c.unidad);
        l.iva = v.producto.valor(c.iva);
        precios.push_back(precios_inventario(c.listas, v.producto));
        aciertos.contar(precios.back(), l.precio);
        p.renglones.push_back(std::move(l));
    });
    p.lista = aciertos.lista();
    if (p.lista) {
        size_t k = size_t(p.lista - 'A');
        for (size_t j = 0; j < p.renglones.size(); ++j) {
            const auto& l = p.renglones[j];
            double lista = *precios[j][k];
            if (std::abs(lista - l.precio) >= 0.005)
                p.diferencias.push_back({l.fila, l.item, l.precio, lista});
        }
    }
    return p;
}

// Los renglones que se escribirán, con solo lo que lleva cada uno a vdrenped y al diario:
// los dos números, el item y el nombre seguidos en trozos de texto de 1 MiB, y la unidad y
// el IVA como número de su valor entre los distintos (suelen ser unos pocos). Unos 75 bytes
// por renglón, frente a los ~250 de un RenglonPedido con sus cadenas y sus Valor.
class RenglonesCompactos {
  public:
    void agregar(const std::string& item, const std::string& descrip, double cantidad,
                 double precio, const Valor& unidad, const Valor& iva) {
        lineas_.push_back({cantidad, precio, guardar(item, descrip), uint16_t(item.size()),
                           uint16_t(descrip.size()), distinto(unidad), distinto(iva)});
    }
    size_t size() const { return soltadas_ + lineas_.size(); }
    bool empty() const { return size() == 0; }
    std::string_view item(size_t i) const { return texto(linea(i), 0); }
    std::string_view descrip(size_t i) const { return texto(linea(i), 1); }
    double cantidad(size_t i) const { return linea(i).cantidad; }
    double precio(size_t i) const { return linea(i).precio; }
    const Valor& unidad(size_t i) const { return valores_[linea(i).unidad]; }
    const Valor& iva(size_t i) const { return valores_[linea(i).iva]; }
    // Los renglones anteriores a `i` ya no se piden: se sueltan, con los trozos de texto que
    // solo eran suyos. Al escribir, lo ya escrito deja sitio al índice.
    void soltar_antes(size_t i) {
        for (; soltadas_ < i && !lineas_.empty(); ++soltadas_)
            lineas_.pop_front();
        const size_t hasta = lineas_.empty() ? trozos_.size() : lineas_.front().texto / largo_trozo;
        for (; trozos_soltados_ < hasta; ++trozos_soltados_)
            std::string().swap(trozos_[trozos_soltados_]);
    }

  private:
    static constexpr size_t largo_trozo = 1 << 20;
    struct Linea {
        double cantidad, precio;
        uint64_t texto;  // trozo * largo_trozo + posición: el item y el nombre seguidos
        uint16_t largo_item, largo_descrip;
        uint32_t unidad, iva;
    };
    uint64_t guardar(const std::string& item, const std::string& descrip) {
        const size_t largo = item.size() + descrip.size();
        if (largo > largo_trozo || largo > 0xFFFF || item.size() > 0xFFFF)
            throw Error(CodigoError::argumento_invalido,
                        "El producto " + item + " tiene un nombre demasiado largo.");
        if (trozos_.empty() || trozos_.back().size() + largo > largo_trozo) {
            trozos_.emplace_back();
            trozos_.back().reserve(largo_trozo);
        }
        std::string& t = trozos_.back();
        uint64_t donde = (trozos_.size() - 1) * largo_trozo + t.size();
        t += item;
        t += descrip;
        return donde;
    }
    const Linea& linea(size_t i) const { return lineas_[i - soltadas_]; }
    std::string_view texto(const Linea& l, int cual) const {
        std::string_view t(trozos_[l.texto / largo_trozo]);
        size_t desde = l.texto % largo_trozo;
        return cual == 0 ? t.substr(desde, l.largo_item)
                         : t.substr(desde + l.largo_item, l.largo_descrip);
    }
    // La clave de un valor: su tipo, la marca de blanco y sus bytes. Dos valores con la
    // misma clave son iguales; dos iguales con claves distintas solo ocupan dos puestos.
    static std::string clave_de(const Valor& v) {
        std::string k{char(v.dato().index()), v.en_blanco() ? 'b' : '-'};
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>)
                    k += x;
                else if constexpr (std::is_same_v<T, tablas::Binario>)
                    k += x.bytes;
                else if constexpr (!std::is_same_v<T, std::monostate>)
                    k.append(reinterpret_cast<const char*>(&x), sizeof x);
            },
            v.dato());
        return k;
    }
    uint32_t distinto(const Valor& v) {
        auto [it, nuevo] = por_clave_.emplace(clave_de(v), uint32_t(valores_.size()));
        if (nuevo) valores_.push_back(v);
        return it->second;
    }

    std::deque<Linea> lineas_;
    size_t soltadas_ = 0;  // los renglones ya soltados, que lineas_ no tiene
    std::vector<std::string> trozos_;
    size_t trozos_soltados_ = 0;
    std::vector<Valor> valores_;
    std::unordered_map<std::string, uint32_t> por_clave_;
};

// El plan del pedido que se escribe: los renglones compactos, sin las diferencias de precio
// (son de la revisión), y en `p` las omitidas, el total y la lista.
RenglonesCompactos planear_escritura(Sesion& s, PlanPedido& p) {
    RenglonesCompactos r;
    CamposProducto c(tabla(s, "almacen"));
    AciertosListas aciertos;
    recorrer_renglones(s, p, [&](const RenglonVisto& v) {
        r.agregar(v.item, texto_de(v.producto.valor(c.nomart)), v.cantidad, v.precio,
                  v.producto.valor(c.unidad), v.producto.valor(c.iva));
        aciertos.contar(precios_inventario(c.listas, v.producto), v.precio);
    });
    p.lista = aciertos.lista();
    return r;
}

size_t productos_con_pedido(Tabla& origen) {
    int pedido = origen.indice("pedido");
    if (pedido < 0) return 0;
    size_t n = 0;
    origen.recorrer([&](const tablas::Registro& r) {
        if (numero_de(r.valor(pedido)) > 0) ++n;
        return true;
    });
    return n;
}

Valores valores_cabecera(Sesion& s, const DatosPedido& d, const std::string& numped, double total,
                         const tablas::FechaHora& ahora) {
    // El vendedor del cliente: el del primero en orden de codcli, o vacío.
    Valor codven =
        f_obtener(s, "cliente", "codcli", Valor(d.cliente), "vendedor", Valor(std::string()));
    return {{"numped", numped},       {"emision", ahora.fecha},
            {"cliente", d.cliente},   {"estatus", "PE"},
            {"entrega", ahora.fecha}, {"codven", codven.es_texto() ? codven : Valor(std::string())},
            {"tot_ped", total},       {"cambio", ultimo_cambio(tabla(s, "cambio"))},
            {"moneda", "US$"}};
}

// Las asignaciones de cada renglón: los valores de la cabecera que reciben los campos que se
// llaman como ellos (los mismos en todos, calculados una vez) y después los del renglón, en
// el mismo orden que siempre. La fila se rehace en el mismo vector para cada renglón. Con
// `soltar`, los renglones se piden en orden y una sola vez, y cada uno suelta los de antes.
class FilasRenglon {
  public:
    FilasRenglon(Tabla& renglon, const Valores& cabecera, RenglonesCompactos& r, bool soltar)
        : r_(r), soltar_(soltar), fila_(por_nombre(renglon, cabecera)), comunes_(fila_.size()) {
        for (size_t k = 0; k < campos_.size(); ++k)
            campos_[k] = renglon.indice(nombres_[k]);
    }
    const tablas::Asignaciones& operator()(size_t i) {
        if (soltar_) r_.soltar_antes(i);
        fila_.resize(comunes_);
        const Valor valores[] = {Valor(std::string(r_.item(i))),
                                 r_.unidad(i),
                                 Valor(1),
                                 Valor(r_.cantidad(i)),
                                 Valor(std::string(r_.descrip(i))),
                                 Valor(r_.precio(i)),
                                 Valor(r_.cantidad(i) * r_.precio(i)),
                                 r_.iva(i)};
        for (size_t k = 0; k < campos_.size(); ++k)
            if (campos_[k] >= 0) fila_.emplace_back(campos_[k], valores[k]);
        return fila_;
    }

  private:
    static constexpr const char* nombres_[] = {"item",    "unidad", "bulto",   "cantidad",
                                               "descrip", "precio", "tot_ren", "iva"};
    RenglonesCompactos& r_;
    bool soltar_;
    tablas::Asignaciones fila_;
    size_t comunes_;
    std::array<int, std::size(nombres_)> campos_{};
};

// ¿Tiene `pedido` (vdencped) una cabecera viva con ese número? Por la etiqueta NUMPED si
// la hay; si la etiqueta lleva a un registro borrado o ajeno, o no hay etiqueta, se recorre.
bool numero_usado(Tabla& pedido, const std::string& numped) {
    int campo = pedido.indice_obligatorio("numped");
    auto tiene = [&](const tablas::Registro& r) {
        return !r.borrado() && recortar_derecha(texto_de(r.valor(campo))) == numped;
    };
    auto etiquetas = pedido.etiquetas();
    if (std::find(etiquetas.begin(), etiquetas.end(), "NUMPED") != etiquetas.end() &&
        pedido.motivo_sin_indice().empty()) {
        auto b = pedido.buscar("NUMPED", Valor(ajustar(numped, ancho_campo(pedido, "numped"))));
        if (!b.encontrado) return false;
        if (tiene(pedido.leer(b.registro))) return true;
    }
    bool usado = false;
    pedido.recorrer([&](const tablas::Registro& r) {
        usado = tiene(r);
        return !usado;
    });
    return usado;
}

// El número de pedido: se lee y se avanza bajo el bloqueo de vdnumped, así dos puestos
// nunca toman el mismo. Cada registro avanza desde su propio valor. Un contador que no es
// un número de pedido, o que da uno que ya tiene una cabecera (un contador que dio la vuelta
// o que alguien cambió), se rechaza sin avanzar nada: no se gasta ningún número.
std::string tomar_numero(Tabla& t, Tabla& pedido) {
    auto bloqueo = t.bloquear_cabecera();
    int numero = t.indice_obligatorio("numero");
    std::optional<std::string> tomado;
    std::vector<std::pair<uint32_t, std::string>> siguientes;
    t.recorrer([&](const tablas::Registro& r) {
        std::string valor =
            tablas::Valor(r.valor(numero)).es_texto() ? r.valor(numero).texto() : "";
        std::string guardado = ajustar(valor, size_t(t.campos()[size_t(numero)].ancho));
        if (!tomado) tomado = guardado;
        siguientes.emplace_back(r.numero(), proximo(guardado));
        return true;
    });
    if (!tomado)
        throw Error(CodigoError::registro_fuera_de_rango,
                    "La tabla " + t.nombre() + " no tiene el número del próximo pedido.");
    std::string numped(recortar_derecha(*tomado));
    if (!es_numero_de_pedido(numped))
        throw Error(CodigoError::argumento_invalido,
                    "El número del próximo pedido en " + t.nombre() +
                        (recortar(numped).empty() ? " está en blanco"
                                                  : " es «" + numped +
                                                        "», que no es un número de pedido "
                                                        "(solo cifras y letras mayúsculas)") +
                        ": no se creó el pedido ni se gastó ningún número. Corrija el "
                        "contador en VeldraNet.");
    if (numero_usado(pedido, numped))
        throw Error(CodigoError::argumento_invalido,
                    "El número del próximo pedido en " + t.nombre() + ", " + numped +
                        ", ya lo tiene un pedido de " + pedido.nombre() +
                        ": no se creó el pedido ni se gastó ningún número. Corrija el "
                        "contador en VeldraNet.");
    for (const auto& [reg, siguiente] : siguientes)
        t.actualizar(reg, {{numero, siguiente}});
    return numped;
}

std::string hora_texto(int32_t ms) {
    char b[16];
    int seg = ms / 1000;
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", seg / 3600, seg / 60 % 60, seg % 60);
    return b;
}

// El historial se abre compartido: varios procesos del mismo puesto pueden escribir
// pedidos a la vez y ninguno debe quedarse sin anotar el suyo. Su bloqueo de altas se tiene
// desde que se mira si la hoja ya dio un pedido hasta que se anota el nuevo: dos procesos
// con la misma hoja no pueden mirar los dos antes de que uno anote.
class HistorialDelPedido {
  public:
    explicit HistorialDelPedido(Sesion& s) : s_(s) {
        abierto_ = abrir(s, "historial", {}, {}, Apertura::compartida);
        if (!abierto_) return;
        try {
            bloqueo_.emplace(tabla().bloquear_cabecera());
        } catch (const Error&) {
            // Un historial que no se puede escribir no detiene el pedido: solo se pierde
            // la anotación, como si no estuviera.
            f_cerrar(s_, "historial");
            abierto_ = false;
        }
    }
    ~HistorialDelPedido() {
        bloqueo_.reset();  // antes de cerrar la tabla que lo tiene
        if (abierto_) f_cerrar(s_, "historial");
    }
    HistorialDelPedido(const HistorialDelPedido&) = delete;
    HistorialDelPedido& operator=(const HistorialDelPedido&) = delete;

    bool abierto() const { return abierto_; }
    Tabla& tabla() { return s_.areas.tabla("historial"); }

  private:
    Sesion& s_;
    bool abierto_ = false;
    std::optional<Tabla::BloqueoCabecera> bloqueo_;
};

// ¿Esta hoja ya dio un pedido de esta empresa? El número, o "" si no.
std::string pedido_anterior(HistorialDelPedido& historial, const std::string& empresa,
                            const std::string& sha) {
    if (sha.empty() || !historial.abierto()) return {};
    Tabla& h = historial.tabla();
    int e = h.indice_obligatorio("empresa"), c = h.indice_obligatorio("sha256"),
        n = h.indice_obligatorio("numped");
    // La empresa como la guarda el historial: cortada al ancho de su campo.
    const std::string guardada = cortar_caracteres(empresa, ancho_campo(h, "empresa"));
    std::string numped;
    h.recorrer([&](const tablas::Registro& r) {
        if (texto_de(r.valor(c)) == sha && texto_de(r.valor(e)) == guardada) {
            numped = texto_de(r.valor(n));
            return false;
        }
        return true;
    });
    return numped;
}

// La intención sin sus renglones: el diario los toma uno a uno de los compactos.
IntencionPedido intencion(const DatosPedido& d) {
    namespace fs = std::filesystem;
    auto absoluta = [&](const char* t) { return fs::absolute(ruta_tabla(d.carpeta_empresa, t)); };
    return IntencionPedido{d.empresa,
                           d.carpeta_empresa,
                           d.cliente,
                           absoluta("vdnumped"),
                           absoluta("vdencped"),
                           absoluta("vdrenped"),
                           {}};
}

}  // namespace

std::string sha256_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    char b[65536];
    while (f.read(b, sizeof b) || f.gcount() > 0)
        if (EVP_DigestUpdate(ctx.get(), b, size_t(f.gcount())) != 1) return {};
    // Un archivo que no se pudo leer entero no tiene resumen.
    if (f.bad()) return {};
    unsigned char r[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), r, &n) != 1) return {};
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned i = 0; i < n; ++i) {
        s += d[r[i] >> 4];
        s += d[r[i] & 15];
    }
    return s;
}

std::string pedido_anterior_de_hoja(Sesion& s, const std::string& empresa,
                                    const std::string& hoja) {
    if (hoja.empty()) return {};
    HistorialDelPedido historial(s);
    return pedido_anterior(historial, empresa, sha256_archivo(hoja));
}

PlanPedido planear_pedido(Sesion& s, const DatosPedido& d) {
    abrir_tablas(s, d);
    PlanPedido p = planear(s);
    cerrar_tablas(s);
    return p;
}

namespace {

using Estado = ResultadoPedido::Estado;

ResultadoPedido no_escrito(Estado estado, std::string mensaje, PlanPedido plan = {}) {
    ResultadoPedido r;
    r.estado = estado;
    r.mensaje = std::move(mensaje);
    r.plan = std::move(plan);
    return r;
}

// Lo que se puede decir sin abrir nada: una hoja sin pedidos o un pedido sin cliente.
std::optional<ResultadoPedido> falta_algo(Sesion& s, const DatosPedido& d) {
    if (productos_con_pedido(tabla(s, "origen1")) == 0)
        return no_escrito(Estado::sin_productos, "No hay registros para crear un pedido...");
    if (recortar(d.cliente).empty())
        return no_escrito(Estado::sin_cliente, "Debe seleccionar un cliente...");
    return std::nullopt;
}

// La pregunta de la hoja que ya dio un pedido. El nombre de la empresa suele acabar en
// punto ("C.A."): la frase no lleva otro.
std::string pregunta_repeticion(const std::string& anterior, const std::string& empresa) {
    std::string r = "Esta hoja ya generó el pedido " + anterior + " de la empresa " + empresa;
    if (r.back() != '.') r += '.';
    return r + " ¿Crear otro pedido con ella?";
}

// Una hoja que ya dio un pedido de esta empresa solo da otro si se pidió repetir o si el
// usuario lo confirma.
std::optional<ResultadoPedido> repetida(Sesion& s, HistorialDelPedido& historial,
                                        const DatosPedido& d, const std::string& sha,
                                        const PlanPedido& plan) {
    if (d.repetir) return std::nullopt;
    std::string anterior = pedido_anterior(historial, d.empresa, sha);
    if (anterior.empty() ||
        s.interfaz.pregunta(s.g.c_aviso1, pregunta_repeticion(anterior, d.empresa)))
        return std::nullopt;
    return no_escrito(
        Estado::repetido,
        "La hoja ya generó el pedido " + anterior + " de esta empresa: no se creó otro.", plan);
}

// La cabecera y los renglones, validados contra sus tablas con un número de muestra del
// ancho del campo: un valor que no cabe se descubre antes de gastar un número.
Valores preparar_registros(Sesion& s, const DatosPedido& d, const PlanPedido& plan,
                           RenglonesCompactos& renglones, const tablas::FechaHora& ahora) {
    Tabla& pedido = tabla(s, "pedido");
    Tabla& renglon = tabla(s, "renglon");
    std::string muestra(ancho_campo(tabla(s, "numero"), "numero"), '0');
    Valores cabecera = valores_cabecera(s, d, muestra, plan.total, ahora);
    pedido.validar(por_nombre(pedido, cabecera));
    FilasRenglon fila(renglon, cabecera, renglones, false);
    for (size_t i = 0; i < renglones.size(); ++i)
        renglon.validar(fila(i));
    return cabecera;
}

// El número avanza antes de escribir la cabecera: un pedido que falle después lo gasta.
// Queda anotado en el diario; si no se llegó a tomar, el diario se borra.
std::string tomar_numero_anotado(Sesion& s, DiarioPedido& diario) {
    try {
        std::string numped = tomar_numero(tabla(s, "numero"), tabla(s, "pedido"));
        diario.anotar_numero(numped);
        return numped;
    } catch (...) {
        diario.terminar();  // nada se añadió
        throw;
    }
}

// La cabecera y todos los renglones, o nada: si algo falla, la cabecera añadida se borra y
// el Error dice que el número queda usado. Quien llama tiene los bloqueos de altas de las
// dos tablas, así que los registros que tomarán se saben antes de escribir, y se anotan.
void agregar_pedido(Sesion& s, const std::string& numped, const Valores& cabecera,
                    RenglonesCompactos& renglones, DiarioPedido& diario) {
    Tabla& pedido = tabla(s, "pedido");
    Tabla& renglon = tabla(s, "renglon");
    std::optional<uint32_t> registro_cabecera;
    try {
        // Lo que se escribe se suelta: cuando llegan las claves del índice, los renglones ya
        // no ocupan memoria.
        FilasRenglon fila(renglon, cabecera, renglones, true);
        const uint32_t n_cabecera = pedido.total_registros() + 1;
        const uint32_t n_renglon = renglon.total_registros() + 1;
        diario.anotar_posiciones(n_cabecera, n_renglon);
        registro_cabecera = pedido.agregar(por_nombre(pedido, cabecera));
        if (*registro_cabecera != n_cabecera)
            throw Error(CodigoError::escritura, "La cabecera no quedó en el registro " +
                                                    std::to_string(n_cabecera) + " de " +
                                                    pedido.nombre() + ".");
        // Todos o ninguno; se codifican y escriben por tandas desde los compactos.
        renglon.agregar_varios(renglones.size(), std::ref(fila));
    } catch (const Error& e) {
        bool deshecho = true;
        try {
            if (registro_cabecera) pedido.borrar(*registro_cabecera);
        } catch (const Error&) {
            deshecho = false;
        }
        // Si no se pudo borrar la cabecera, el diario queda: el próximo arranque la anula.
        if (deshecho) diario.terminar();
        throw Error(e.codigo(), "No se pudo crear el pedido " + numped + ": " + e.what() +
                                    " El número " + numped + " queda usado." +
                                    (deshecho ? ""
                                              : " Lo que llegó a escribirse se anulará al "
                                                "volver a abrir el programa."));
    }
}

// El historial es del programa: si no se puede guardar, el pedido ya está escrito y solo
// se avisa.
void anotar_historial(Sesion& s, HistorialDelPedido& historial, const DatosPedido& d,
                      const ResultadoPedido& res, const std::string& sha,
                      const tablas::FechaHora& ahora) {
    if (!historial.abierto()) return;
    Tabla& h = historial.tabla();
    try {
        // Un proceso del programa muerto a mitad de un alta deja datos de más en el
        // historial; bajo el bloqueo de altas no son de nadie y se quitan.
        h.recortar_alta_interrumpida();
        h.agregar(por_nombre(h, {{"fecha", ahora.fecha},
                                 {"hora", hora_texto(ahora.milisegundos)},
                                 {"usuario", s.g.c_usuario},
                                 {"empresa", d.empresa},
                                 {"cliente", d.cliente},
                                 {"numped", res.numped},
                                 {"hoja", d.hoja},
                                 {"sha256", sha},
                                 {"renglones", double(res.renglones)},
                                 {"total", res.plan.total}}));
    } catch (const Error& e) {
        s.interfaz.aviso(s.g.c_aviso1,
                         "El pedido " + res.numped +
                             " se creó, pero no se pudo anotar en el historial: " + e.what());
    }
}

// Los bloqueos de altas de vdencped y de vdrenped, en este orden en todos los procesos del
// programa, tomados antes que el número: una tabla que no se puede escribir, o que otro
// tiene bloqueada más de la espera, se descubre sin haber gastado número ni dejado nada.
struct AltasBloqueadas {
    Tabla::BloqueoCabecera pedido, renglon;
};

// Con los bloqueos de altas tomados nadie está a mitad de un alta: lo que el índice tenga
// de más, o una página que falte, es un daño, y con él cada pedido gastaría un número.
void comprobar_indices(Sesion& s) {
    for (const char* alias : {"pedido", "renglon"}) {
        try {
            tabla(s, alias).comprobar_indice();
        } catch (const Error& e) {
            throw Error(e.codigo(), std::string(e.what()) +
                                        " No se creó el pedido ni se gastó ningún número. "
                                        "Rehaga los índices de la empresa con «pedidos-veldra "
                                        "reindexar» mientras VeldraNet esté cerrado.");
        }
    }
}

}  // namespace

ResultadoPedido escribir_pedido(Sesion& s, const DatosPedido& d) {
    if (auto r = falta_algo(s, d)) return *r;
    // Lo que dejó a medias un proceso muerto se deshace antes de escribir otro pedido.
    recuperar_pedidos_interrumpidos(s);
    struct Cerrar {
        Sesion& s;
        ~Cerrar() { cerrar_tablas(s); }
    } cerrar{s};
    // Todo lo que el pedido necesita se comprueba antes de tomar el número.
    abrir_tablas(s, d);
    ResultadoPedido res;
    RenglonesCompactos renglones = planear_escritura(s, res.plan);
    res.renglones = renglones.size();
    if (renglones.empty())
        return no_escrito(Estado::sin_renglones,
                          "Ningún producto pedido en la hoja está en el inventario de la "
                          "empresa: no se creó el pedido.",
                          res.plan);
    std::string sha = d.hoja.empty() ? std::string() : sha256_archivo(d.hoja);
    // Sin el resumen no se sabe si la hoja ya generó un pedido: antes que saltar la
    // comprobación en silencio, no se escribe (aún no se tomó número).
    if (!d.hoja.empty() && sha.empty())
        throw Error(CodigoError::lectura, "No se pudo leer la hoja " + d.hoja +
                                              " para ver si ya generó un pedido: no se creó "
                                              "el pedido.");
    HistorialDelPedido historial(s);
    if (auto r = repetida(s, historial, d, sha, res.plan)) {
        r->renglones = res.renglones;
        return *r;
    }
    tablas::FechaHora ahora = s.ahora();
    Valores cabecera = preparar_registros(s, d, res.plan, renglones, ahora);
    AltasBloqueadas altas{tabla(s, "pedido").bloquear_cabecera(),
                          tabla(s, "renglon").bloquear_cabecera()};
    comprobar_indices(s);

    // Sin la intención en el disco no se toma número: un proceso que muera desde aquí deja
    // un diario con el que el próximo arranque deshace lo que llegó a escribir.
    DiarioPedido diario(s.g.c_carpeta, intencion(d), renglones.size(), [&](size_t i) {
        return IntencionPedido::Renglon{std::string(renglones.item(i)), renglones.cantidad(i)};
    });
    res.numped = tomar_numero_anotado(s, diario);
    cabecera[0].second = res.numped;
    agregar_pedido(s, res.numped, cabecera, renglones, diario);
    // Todo está en el disco: si ni la marca se puede anotar, borrar el diario basta.
    try {
        diario.anotar_escrito();
    } catch (const Error&) {
    }
    diario.terminar();
    anotar_historial(s, historial, d, res, sha, ahora);
    return res;
}

}  // namespace veldra::nucleo
