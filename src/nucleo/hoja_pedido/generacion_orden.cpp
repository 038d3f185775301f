#include "nucleo/hoja_pedido/generacion_orden.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <queue>
#include <string_view>
#include <system_error>
#include <thread>

#include "nucleo/hoja_pedido/generacion_filtro.h"
#include "tablas/error.h"
#include "tablas/nucleos.h"

namespace veldra::nucleo {

namespace {

using tablas::Valor;

// El tipo de cada clave va delante de su valor, con el número de su alternativa en
// Valor::Dato: primero los nulos, luego por tipo.
enum Tipo : char { nulo = 0, texto = 1, numero = 2, fecha = 3, logico = 4 };

// Lo que ocupa tras su tipo una clave de largo fijo: un número 8 bytes, una fecha tres
// enteros de 8, un lógico 1; los tipos que solo llevan su marca, 0. (Un texto lleva su
// largo delante.)
constexpr size_t largo_fijo(char tipo) {
    return tipo == numero ? 8 : tipo == fecha ? 24 : tipo == logico ? 1 : 0;
}

// El largo de un texto: un byte si es corto (lo normal: un nombre, un grupo), cinco si no.
constexpr uint8_t largo_con_cuatro = 0xFF;

constexpr size_t tam_trozo = 1 << 20;

// Enteros en bytes que comparados con memcmp dan su orden: de mayor a menor byte.
void poner_u64(std::string& s, uint64_t b) {
    char bytes[8];
    for (int i = 7; i >= 0; --i, b >>= 8)
        bytes[i] = char(b & 0xFF);
    s.append(bytes, sizeof bytes);
}

// Un número en 8 bytes con el orden de memcmp: el signo invertido para los positivos y todos
// los bits para los negativos.
void poner_numero(std::string& s, double v) {
    if (v == 0) v = 0;  // -0 y 0 son iguales
    uint64_t b = std::bit_cast<uint64_t>(v);
    poner_u64(s, (b >> 63) ? ~b : b | (uint64_t(1) << 63));
}

void poner_entero(std::string& s, int64_t v) {
    poner_u64(s, uint64_t(v) ^ (uint64_t(1) << 63));
}

void poner_largo(std::string& s, size_t n) {
    if (n < largo_con_cuatro) {
        s.push_back(char(n));
        return;
    }
    if (n > UINT32_MAX)
        throw Error(CodigoError::argumento_invalido,
                    "Un texto por el que se ordena es demasiado largo.");
    const uint32_t n32 = uint32_t(n);
    s.push_back(char(largo_con_cuatro));
    s.append(reinterpret_cast<const char*>(&n32), sizeof n32);
}

size_t leer_largo(const char*& p) {
    const uint8_t corto = uint8_t(*p++);
    if (corto != largo_con_cuatro) return corto;
    uint32_t n;
    std::memcpy(&n, p, sizeof n);
    p += sizeof n;
    return n;
}

}  // namespace

void ClavesOrden::agregar(std::span<const Valor> claves) {
    if (filas() == 0) claves_ = claves.size();
    if (claves.size() != claves_)
        throw Error(CodigoError::argumento_invalido,
                    "Todas las filas deben traer las mismas claves de orden.");
    std::string& f = fila_;
    f.clear();
    anchos_.resize(claves_);
    for (size_t k = 0; k < claves.size(); ++k) {
        const Valor& v = claves[k];
        if (v.es_texto()) {
            // Los blancos del final no cuentan al comparar rellenando con blancos.
            std::string_view t = v.texto();
            while (!t.empty() && t.back() == ' ')
                t.remove_suffix(1);
            anchos_[k] = std::max(anchos_[k], t.size());
            f.push_back(texto);
            poner_largo(f, t.size());
            f.append(t);
        } else if (v.es_numero()) {
            f.push_back(numero);
            poner_numero(f, v.numero());
        } else if (v.es_fecha()) {
            f.push_back(fecha);
            poner_entero(f, v.fecha().anio);
            poner_entero(f, v.fecha().mes);
            poner_entero(f, v.fecha().dia);
        } else if (v.es_logico()) {
            f.push_back(logico);
            f.push_back(v.logico() ? 1 : 0);
        } else {
            // Los nulos, y fecha con hora y binario, que no ordenan entre sí: solo su tipo.
            f.push_back(char(v.dato().index()));
        }
    }
    if (trozos_.empty() || trozos_.back().size() + f.size() > trozos_.back().capacity()) {
        if (trozos_.size() > UINT32_MAX)
            throw Error(CodigoError::argumento_invalido, "Demasiadas filas para ordenar.");
        trozos_.emplace_back().reserve(std::max(tam_trozo, f.size()));
    }
    inicios_.push_back((uint64_t(trozos_.size() - 1) << 32) | trozos_.back().size());
    trozos_.back().append(f);
    // Cada fila ocupa además su entrada al ordenar.
    en_memoria_ += f.size() + sizeof(EntradaOrden);
    // El número de fila de una entrada tiene 31 bits.
    const bool lleno = en_memoria_ >= limite_ || inicios_.size() == (size_t(1) << 31) - 1;
    if (lleno && claves_ > 0) volcar_tramo();
}

const char* ClavesOrden::fila(uint32_t i) const {
    return trozos_[inicios_[i] >> 32].data() + (inicios_[i] & UINT32_MAX);
}

namespace {

// Compara dos filas de claves empaquetadas.
int comparar_filas(const char* a, const char* b, size_t claves) {
    for (size_t k = 0; k < claves; ++k) {
        const char ta = *a++, tb = *b++;
        if (ta != tb) return ta < tb ? -1 : 1;
        if (ta == texto) {
            const size_t na = leer_largo(a), nb = leer_largo(b);
            if (int c = comparar_rellenando({a, na}, {b, nb})) return c;
            a += na;
            b += nb;
            continue;
        }
        const size_t largo = largo_fijo(ta);
        if (int c = std::memcmp(a, b, largo)) return c;
        a += largo;
        b += largo;
    }
    return 0;
}

// Lo que ocupa una fila empaquetada.
size_t largo_fila(const char* p, size_t claves) {
    const char* inicio = p;
    for (size_t k = 0; k < claves; ++k) {
        const char tipo = *p++;
        const size_t largo = tipo == texto ? leer_largo(p) : largo_fijo(tipo);
        p += largo;
    }
    return size_t(p - inicio);
}

[[noreturn]] void fallar_temporal(int e) {
    throw Error(CodigoError::escritura,
                "No se puede usar el archivo temporal para ordenar los productos: " +
                    texto_error_sistema(e) + ".");
}

// Un tramo ordenado del temporal, leído por partes: cada fila lleva delante su largo y su
// número de fila (dos enteros de 32 bits).
class LectorTramo {
  public:
    LectorTramo(std::FILE* f, uint64_t desde, uint64_t hasta)
        : archivo_(f), posicion_(desde), fin_(hasta) {}

    // Carga la fila siguiente; false al acabar el tramo.
    bool siguiente() {
        inicio_ += largo_actual_;
        if (!asegurar(8)) return false;
        uint32_t largo;
        std::memcpy(&largo, bufer_.data() + inicio_, 4);
        std::memcpy(&fila_, bufer_.data() + inicio_ + 4, 4);
        inicio_ += 8;
        if (!asegurar(largo)) fallar_temporal(EIO);
        largo_actual_ = largo;
        return true;
    }
    const char* claves() const { return bufer_.data() + inicio_; }
    uint32_t fila() const { return fila_; }

  private:
    bool asegurar(size_t n) {
        if (bufer_.size() - inicio_ >= n) return true;
        bufer_.erase(0, inicio_);
        inicio_ = 0;
        const size_t quedan = size_t(fin_ - posicion_);
        if (quedan == 0) return false;
        const size_t leer = std::min(quedan, std::max(n - bufer_.size(), size_t(64) << 10));
        const size_t antes = bufer_.size();
        bufer_.resize(antes + leer);
        if (::fseeko(archivo_, off_t(posicion_), SEEK_SET) != 0 ||
            std::fread(bufer_.data() + antes, 1, leer, archivo_) != leer)
            fallar_temporal(errno ? errno : EIO);
        posicion_ += leer;
        return bufer_.size() >= n;
    }

    std::FILE* archivo_;
    uint64_t posicion_, fin_;
    std::string bufer_;
    size_t inicio_ = 0, largo_actual_ = 0;
    uint32_t fila_ = 0;
};

}  // namespace

namespace {

uint64_t leer_u64be(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

}  // namespace

// El prefijo de una fila: sus claves escritas de modo que memcmp dé su orden (el tipo, y cada
// texto completado con blancos hasta el más largo de esa clave en el tramo), cortadas a 32
// bytes: con un grupo corto, lo que separa casi todos los nombres. Con textos del mismo ancho
// y tipos iguales las claves caen en los mismos bytes, así que comparar prefijos ordena como
// comparar filas mientras no empaten.
ClavesOrden::EntradaOrden ClavesOrden::entrada(uint32_t i) const {
    unsigned char b[enteros_prefijo * 8] = {};
    size_t n = 0;
    auto poner = [&](const char* datos, size_t largo) {
        const size_t m = std::min(largo, sizeof b - n);
        std::memcpy(b + n, datos, m);
        n += m;
    };
    const char* p = fila(i);
    size_t k = 0;
    for (; k < claves_ && n < sizeof b; ++k) {
        const char tipo = *p++;
        poner(&tipo, 1);
        if (tipo == texto) {
            const size_t t = leer_largo(p);
            poner(p, t);
            p += t;
            for (size_t j = t; j < anchos_[k] && n < sizeof b; ++j)
                b[n++] = ' ';
            continue;
        }
        const size_t largo = largo_fijo(tipo);
        poner(p, largo);
        p += largo;
    }
    // Entera si se acabaron las claves sin llenarlo: nada se cortó.
    const bool entera = k == claves_ && n < sizeof b;
    const char* inicio = fila(i);
    EntradaOrden e{{}, inicio, uint32_t(largo_fila(inicio, claves_)), i, entera};
    for (size_t j = 0; j < enteros_prefijo; ++j)
        e.prefijo[j] = leer_u64be(b + 8 * j);
    return e;
}

namespace {

using tablas::nucleos_disponibles;

// Con menos filas por parte, lanzar un hilo cuesta más de lo que ahorra.
constexpr size_t min_filas_por_parte = 16384;
// Más partes alargan la mezcla final, que es de un solo hilo.
constexpr unsigned max_partes = 4;

}  // namespace

std::vector<uint32_t> ClavesOrden::ordenar_en_memoria() const {
    std::vector<uint32_t> orden(inicios_.size());
    if (claves_ == 0) {
        std::iota(orden.begin(), orden.end(), 0u);
        return orden;  // sin claves: el orden de llegada
    }
    // Casi todas las comparaciones se deciden por el prefijo, sin ir a las claves dispersas
    // por los trozos; a igual clave decide el número de fila, y el orden queda estable.
    std::vector<EntradaOrden> entradas(inicios_.size());
    for (uint32_t i = 0; i < entradas.size(); ++i)
        entradas[i] = entrada(i);
    auto antes = [&](const EntradaOrden& a, const EntradaOrden& b) {
        for (size_t j = 0; j < enteros_prefijo; ++j)
            if (a.prefijo[j] != b.prefijo[j]) return a.prefijo[j] < b.prefijo[j];
        // Claves iguales son los mismos bytes empaquetados: en cuanto se ve, sin descifrarlas.
        if (!a.entera && (a.largo != b.largo || std::memcmp(a.claves, b.claves, a.largo) != 0))
            if (int c = comparar_filas(a.claves, b.claves, claves_)) return c < 0;
        return a.indice < b.indice;
    };

    // Con varios núcleos, cada parte se ordena en su hilo y las partes se mezclan al final.
    // Dos filas nunca empatan (decide el número de fila): el orden es el mismo que de una vez.
    const size_t n = entradas.size();
    const unsigned partes =
        unsigned(std::min<size_t>({nucleos_disponibles(), max_partes, n / min_filas_por_parte}));
    if (partes <= 1) {
        std::sort(entradas.begin(), entradas.end(), antes);
        for (size_t i = 0; i < n; ++i)
            orden[i] = entradas[i].indice;
        return orden;
    }
    std::vector<size_t> cortes(partes + 1);
    for (unsigned p = 0; p <= partes; ++p)
        cortes[p] = n * p / partes;
    auto ordenar_parte = [&](unsigned p) {
        std::sort(entradas.begin() + ptrdiff_t(cortes[p]),
                  entradas.begin() + ptrdiff_t(cortes[p + 1]), antes);
    };
    {
        std::vector<std::thread> hilos;
        struct Unir {
            std::vector<std::thread>& h;
            ~Unir() {
                for (auto& t : h)
                    t.join();
            }
        } unir{hilos};
        for (unsigned p = 1; p < partes; ++p) {
            try {
                hilos.emplace_back(ordenar_parte, p);
            } catch (const std::system_error&) {
                ordenar_parte(p);  // sin hilos libres, en este
            }
        }
        ordenar_parte(0);
    }
    std::vector<size_t> pos(cortes.begin(), cortes.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        unsigned mejor = partes;
        for (unsigned p = 0; p < partes; ++p)
            if (pos[p] < cortes[p + 1] &&
                (mejor == partes || antes(entradas[pos[p]], entradas[pos[mejor]])))
                mejor = p;
        orden[i] = entradas[pos[mejor]++].indice;
    }
    return orden;
}

void ClavesOrden::volcar_tramo() {
    if (!temporal_) {
        temporal_.reset(std::tmpfile());
        if (!temporal_) fallar_temporal(errno);
    }
    const std::vector<uint32_t> orden = ordenar_en_memoria();
    if (::fseeko(temporal_.get(), 0, SEEK_END) != 0) fallar_temporal(errno);
    std::string cabecera(8, '\0');
    for (uint32_t i : orden) {
        const char* p = fila(i);
        const uint32_t largo = uint32_t(largo_fila(p, claves_));
        const uint32_t numero = primera_ + i;
        std::memcpy(cabecera.data(), &largo, 4);
        std::memcpy(cabecera.data() + 4, &numero, 4);
        if (std::fwrite(cabecera.data(), 1, 8, temporal_.get()) != 8 ||
            std::fwrite(p, 1, largo, temporal_.get()) != largo)
            fallar_temporal(errno ? errno : ENOSPC);
    }
    if (std::fflush(temporal_.get()) != 0) fallar_temporal(errno);
    const off_t fin = ::ftello(temporal_.get());
    if (fin < 0) fallar_temporal(errno);
    fin_tramos_.push_back(uint64_t(fin));
    primera_ += uint32_t(inicios_.size());
    inicios_.clear();
    trozos_.clear();
    anchos_.clear();
    en_memoria_ = 0;
}

std::vector<uint32_t> ClavesOrden::mezclar_tramos() {
    std::vector<LectorTramo> tramos;
    uint64_t desde = 0;
    for (uint64_t hasta : fin_tramos_) {
        tramos.emplace_back(temporal_.get(), desde, hasta);
        desde = hasta;
    }
    // A igual clave, el número de fila menor: el orden de llegada, como en memoria.
    auto despues = [&](size_t a, size_t b) {
        const int c = comparar_filas(tramos[a].claves(), tramos[b].claves(), claves_);
        return c > 0 || (c == 0 && tramos[a].fila() > tramos[b].fila());
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(despues)> cola(despues);
    for (size_t i = 0; i < tramos.size(); ++i)
        if (tramos[i].siguiente()) cola.push(i);
    std::vector<uint32_t> orden;
    orden.reserve(primera_);
    while (!cola.empty()) {
        const size_t i = cola.top();
        cola.pop();
        orden.push_back(tramos[i].fila());
        if (tramos[i].siguiente()) cola.push(i);
    }
    return orden;
}

std::vector<uint32_t> ClavesOrden::ordenar() {
    if (filas() > UINT32_MAX)
        throw Error(CodigoError::argumento_invalido, "Demasiadas filas para ordenar.");
    std::vector<uint32_t> orden;
    if (fin_tramos_.empty()) {
        orden = ordenar_en_memoria();
    } else {
        if (!inicios_.empty()) volcar_tramo();
        orden = mezclar_tramos();
    }
    *this = ClavesOrden(limite_);
    return orden;
}

}  // namespace veldra::nucleo
