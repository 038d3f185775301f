#include "lector_xlsx_escaner.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "lector_anticipada.h"
#include "lector_texto.h"
#include "lector_xml.h"
#include "tablas/error.h"

namespace veldra::hoja::lectura {

namespace {

// Lo que el escáner no reconoce: la parte se deja a expat.
struct NoReconocido {};

[[noreturn]] void no_reconocido() {
    throw NoReconocido{};
}

constexpr std::size_t trozo = 256 * 1024;
// Desde este tamaño (el que dice el zip) la parte se descomprime en otro hilo, como con expat.
constexpr std::uint64_t parte_que_se_anticipa = 1024 * 1024;
// Una etiqueta o un texto más largo se deja a expat: el búfer no crece sin tope. Un texto de
// celda no pasa de 32.767 caracteres (229.369 bytes de UTF-8, 7 por carácter con _xHHHH_).
constexpr std::size_t pieza_maxima = 4 * 1024 * 1024;
// Más atributos en un elemento se dejan a expat: se buscan repetidos de dos en dos.
constexpr std::size_t atributos_maximos = 64;

constexpr std::string_view uri_xml = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view uri_xmlns = "http://www.w3.org/2000/xmlns/";

// Clases de byte: los nombres se limitan a ASCII (uno con otros caracteres va a expat).
enum : std::uint8_t { inicio_nombre = 1, letra_nombre = 2, blanco = 4, texto_llano = 8 };

struct Clases {
    std::uint8_t c[256] = {};
    constexpr void poner(char ch, std::uint8_t clase) { c[std::uint8_t(ch)] |= clase; }
    constexpr void quitar(char ch, std::uint8_t clase) {
        c[std::uint8_t(ch)] &= std::uint8_t(~clase);
    }
    constexpr Clases() {
        for (int i = 0; i < 26; ++i) {
            poner(char('a' + i), inicio_nombre | letra_nombre);
            poner(char('A' + i), inicio_nombre | letra_nombre);
        }
        poner('_', inicio_nombre | letra_nombre);
        for (int i = 0; i < 10; ++i)
            poner(char('0' + i), letra_nombre);
        for (char ch : {'.', '-', ':'})
            poner(ch, letra_nombre);
        for (char ch : {' ', '\t', '\n', '\r'})
            poner(ch, blanco);
        // En un texto, todo ASCII imprimible salvo & (referencias), ] (por "]]>") y < (fin).
        for (int i = 0x20; i < 0x80; ++i)
            c[i] |= texto_llano;
        for (char ch : {'&', ']', '<'})
            quitar(ch, texto_llano);
        poner('\t', texto_llano);
        poner('\n', texto_llano);
    }
};
constexpr Clases clases;

inline bool es(char ch, std::uint8_t clase) {
    return clases.c[std::uint8_t(ch)] & clase;
}

// Largo de la secuencia UTF-8 que empieza en p (byte alto), con las reglas de expat: sin
// formas largas, sin sustitutos, sin U+FFFE ni U+FFFF, hasta U+10FFFF.
std::size_t utf8_valido(const char* p, const char* fin) {
    const auto b = [&](std::size_t i) { return std::uint8_t(p[i]); };
    const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
    const std::size_t n = std::size_t(fin - p);
    const std::uint8_t c = b(0);
    if (c >= 0xC2 && c <= 0xDF) {
        if (n < 2 || !cont(1)) no_reconocido();
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (n < 3 || !cont(1) || !cont(2)) no_reconocido();
        if (c == 0xE0 && b(1) < 0xA0) no_reconocido();
        if (c == 0xED && b(1) > 0x9F) no_reconocido();
        if (c == 0xEF && b(1) == 0xBF && b(2) > 0xBD) no_reconocido();
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (n < 4 || !cont(1) || !cont(2) || !cont(3)) no_reconocido();
        if (c == 0xF0 && b(1) < 0x90) no_reconocido();
        if (c == 0xF4 && b(1) > 0x8F) no_reconocido();
        return 4;
    }
    no_reconocido();
}

// El primer `c` en [p, fin) o nullptr. Los valores y textos de una hoja son cortos ("A1",
// "12.5"): se miran los primeros bytes sin llamar a memchr.
inline const char* buscar(const char* p, const char* fin, char c) {
    for (int i = 0; i < 16 && p != fin; ++i, ++p)
        if (*p == c) return p;
    if (p == fin) return nullptr;
    return static_cast<const char*>(std::memchr(p, c, std::size_t(fin - p)));
}

bool empieza(const char* p, const char* fin, std::string_view s) {
    return std::size_t(fin - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

const char* saltar_blancos(const char* p, const char* fin) {
    while (p != fin && es(*p, blanco))
        ++p;
    return p;
}

struct Atributo {
    std::string_view nombre, valor;
    std::size_t dos_puntos;  // posición del prefijo en el nombre; npos sin prefijo
};

struct Declaracion {
    std::string prefijo, uri;
    bool propio;  // el de la raíz
};

class Escaner {
  public:
    explicit Escaner(CeldasDeHoja& celdas) : celdas_(celdas) { atributos_.reserve(16); }

    // Procesa [p, fin) y devuelve dónde empieza la pieza incompleta que espera más datos;
    // con `final` no hay más datos y todo debe quedar procesado.
    const char* procesar(const char* p, const char* fin, bool final) {
        while (p != fin) {
            const char* q = siguiente(p, fin, final);
            if (!q) {
                if (final || std::size_t(fin - p) > pieza_maxima) no_reconocido();
                return p;
            }
            p = q;
        }
        if (final && estado_ != Estado::epilogo) no_reconocido();
        return p;
    }

  private:
    enum class Estado { inicio, declaracion, prologo, contenido, epilogo };

    // Una pieza (etiqueta, texto o declaración); nullptr si está incompleta.
    const char* siguiente(const char* p, const char* fin, bool final) {
        if (estado_ == Estado::inicio) {
            if (!final && fin - p < 3) return nullptr;
            estado_ = Estado::declaracion;
            if (empieza(p, fin, "\xEF\xBB\xBF")) return p + 3;
            return p;
        }
        if (estado_ == Estado::declaracion) {
            if (!final && fin - p < 6) return nullptr;
            if (!empieza(p, fin, "<?xml") || fin - p < 6 || !es(p[5], blanco)) {
                estado_ = Estado::prologo;
                return p;
            }
            const char* q = declaracion_xml(p + 5, fin);
            if (q) estado_ = Estado::prologo;
            return q;
        }
        if (*p != '<') {
            if (estado_ != Estado::contenido) {
                // Fuera de la raíz solo caben blancos.
                const char* q = saltar_blancos(p, fin);
                if (q != fin && *q != '<') no_reconocido();
                return q;
            }
            const char* menor = buscar(p, fin, '<');
            if (!menor) return nullptr;
            texto(p, menor);
            return menor;
        }
        if (fin - p < 2) return nullptr;
        if (p[1] == '!' || p[1] == '?') no_reconocido();  // comentario, CDATA, DOCTYPE, PI
        if (estado_ == Estado::epilogo) no_reconocido();
        if (p[1] == '/') {
            if (estado_ != Estado::contenido) no_reconocido();
            return etiqueta_fin(p + 2, fin);
        }
        return etiqueta_inicio(p + 1, fin);
    }

    // La declaración XML tras "<?xml": versión 1.0, UTF-8 si dice la codificación; lo demás,
    // a expat.
    const char* declaracion_xml(const char* p, const char* fin) {
        const char* cierre = nullptr;
        for (const char* q = p; q + 1 < fin; ++q)
            if (q[0] == '?' && q[1] == '>') {
                cierre = q;
                break;
            }
        if (!cierre) return nullptr;
        const auto pseudo = [&](std::string_view nombre, std::string_view& valor) {
            const char* q = saltar_blancos(p, cierre);
            if (q == p || !empieza(q, cierre, nombre)) return false;
            q = saltar_blancos(q + nombre.size(), cierre);
            if (q == cierre || *q != '=') no_reconocido();
            q = saltar_blancos(q + 1, cierre);
            if (q == cierre || (*q != '"' && *q != '\'')) no_reconocido();
            const char* f =
                static_cast<const char*>(std::memchr(q + 1, *q, std::size_t(cierre - q - 1)));
            if (!f) no_reconocido();
            valor = std::string_view(q + 1, std::size_t(f - q - 1));
            p = f + 1;
            return true;
        };
        std::string_view v;
        if (!pseudo("version", v) || v != "1.0") no_reconocido();
        if (pseudo("encoding", v) && !iguales_sin_mayusculas(v, "UTF-8")) no_reconocido();
        if (pseudo("standalone", v) && v != "yes" && v != "no") no_reconocido();
        if (saltar_blancos(p, cierre) != cierre) no_reconocido();
        return cierre + 2;
    }

    // Un nombre (con un prefijo a lo sumo) desde p; nullptr si el búfer acaba antes.
    const char* nombre(const char* p, const char* fin, std::size_t& dos_puntos) {
        if (p == fin) return nullptr;
        if (!es(*p, inicio_nombre)) no_reconocido();
        const char* ini = p;
        dos_puntos = std::string_view::npos;
        for (++p; p != fin && es(*p, letra_nombre); ++p)
            if (*p == ':') {
                if (dos_puntos != std::string_view::npos) no_reconocido();
                dos_puntos = std::size_t(p - ini);
            }
        if (p == fin) return nullptr;
        if (dos_puntos != std::string_view::npos &&
            (dos_puntos + 1 == std::size_t(p - ini) || !es(ini[dos_puntos + 1], inicio_nombre)))
            no_reconocido();
        return p;
    }

    // El valor de un atributo: sin referencias ni caracteres de control (expat los
    // normaliza), con UTF-8 válido.
    static void valor_atributo(const char* p, const char* fin) {
        while (p != fin) {
            const std::uint8_t c = std::uint8_t(*p);
            if (c >= 0x80) {
                p += utf8_valido(p, fin);
                continue;
            }
            if (c < 0x20 || c == '<' || c == '&') no_reconocido();
            ++p;
        }
    }

    // Tras "<": el nombre, los atributos y ">" o "/>".
    const char* etiqueta_inicio(const char* p, const char* fin) {
        std::size_t dp;
        const char* ini = p;
        p = nombre(p, fin, dp);
        if (!p) return nullptr;
        const std::string_view qnombre(ini, std::size_t(p - ini));
        atributos_.clear();
        bool vacio = false;
        for (;;) {
            const char* q = saltar_blancos(p, fin);
            if (q == fin) return nullptr;
            if (*q == '>') {
                p = q + 1;
                break;
            }
            if (*q == '/') {
                if (q + 1 == fin) return nullptr;
                if (q[1] != '>') no_reconocido();
                vacio = true;
                p = q + 2;
                break;
            }
            if (q == p) no_reconocido();  // entre atributos va al menos un blanco
            std::size_t dpa;
            const char* n = nombre(q, fin, dpa);
            if (!n) return nullptr;
            Atributo a{std::string_view(q, std::size_t(n - q)), {}, dpa};
            q = saltar_blancos(n, fin);
            if (q == fin) return nullptr;
            if (*q != '=') no_reconocido();
            q = saltar_blancos(q + 1, fin);
            if (q == fin) return nullptr;
            if (*q != '"' && *q != '\'') no_reconocido();
            const char* cierre = buscar(q + 1, fin, *q);
            if (!cierre) return nullptr;
            valor_atributo(q + 1, cierre);
            a.valor = std::string_view(q + 1, std::size_t(cierre - q - 1));
            if (atributos_.size() == atributos_maximos) no_reconocido();
            atributos_.push_back(a);
            p = cierre + 1;
        }
        if (estado_ == Estado::prologo)
            raiz(qnombre, dp);
        else
            elemento(qnombre, dp);
        if (vacio) cerrar();
        return p;
    }

    static bool es_declaracion(const Atributo& a) {
        return a.dos_puntos == std::string_view::npos ? a.nombre == "xmlns"
                                                      : a.nombre.substr(0, a.dos_puntos) == "xmlns";
    }

    // El URI del prefijo; "" sin prefijo y sin espacio por omisión. Un prefijo no declarado
    // en la raíz (o xml) va a expat.
    const Declaracion& declarado(std::string_view prefijo) const {
        for (const Declaracion& d : declaraciones_)
            if (d.prefijo == prefijo) return d;
        no_reconocido();
    }

    // Atributos repetidos: por su nombre, o con el mismo nombre local y prefijos distintos
    // (que podrían ser el mismo espacio de nombres). Cada prefijo debe estar declarado.
    void comprobar_atributos() const {
        const std::size_t n = atributos_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Atributo& a = atributos_[i];
            if (a.dos_puntos != std::string_view::npos && !es_declaracion(a)) {
                std::string_view prefijo = a.nombre.substr(0, a.dos_puntos);
                if (prefijo != "xml") declarado(prefijo);
            }
            for (std::size_t j = i + 1; j < n; ++j) {
                const Atributo& b = atributos_[j];
                if (a.nombre == b.nombre) no_reconocido();
                if (a.dos_puntos != std::string_view::npos &&
                    b.dos_puntos != std::string_view::npos &&
                    a.nombre.substr(a.dos_puntos) == b.nombre.substr(b.dos_puntos))
                    no_reconocido();
            }
        }
    }

    void raiz(std::string_view qnombre, std::size_t dp) {
        declaraciones_.push_back({"", "", false});  // sin xmlns: sin espacio por omisión
        for (const Atributo& a : atributos_) {
            if (!es_declaracion(a)) continue;
            std::string prefijo(a.dos_puntos == std::string_view::npos
                                    ? std::string_view()
                                    : a.nombre.substr(a.dos_puntos + 1));
            // expat no admite en un URI su separador de nombres (un espacio).
            if (a.valor == uri_xml || a.valor == uri_xmlns || prefijo == "xml" ||
                a.valor.find(' ') != std::string_view::npos || prefijo == "xmlns" ||
                (!prefijo.empty() && a.valor.empty()))
                no_reconocido();
            if (prefijo.empty())
                declaraciones_[0].uri = std::string(a.valor);
            else
                declaraciones_.push_back({prefijo, std::string(a.valor), false});
        }
        comprobar_atributos();
        const std::string_view prefijo =
            dp == std::string_view::npos ? std::string_view() : qnombre.substr(0, dp);
        const std::string uri = declarado(prefijo).uri;
        const std::string_view local =
            dp == std::string_view::npos ? qnombre : qnombre.substr(dp + 1);
        if (!es_espacio(uri, EspacioXml::hoja) || local != "worksheet") no_reconocido();
        celdas_.raiz(uri, local);
        for (Declaracion& d : declaraciones_)
            d.propio = d.uri == uri;
        estado_ = Estado::contenido;
        abiertos_.push_back(std::uint32_t(qnombre.size()));
        pila_.append(qnombre);
    }

    void elemento(std::string_view qnombre, std::size_t dp) {
        for (const Atributo& a : atributos_)
            if (es_declaracion(a)) no_reconocido();
        comprobar_atributos();
        bool propio;
        std::string_view local = qnombre;
        if (dp == std::string_view::npos) {
            propio = declaraciones_[0].propio;
        } else {
            propio = declarado(qnombre.substr(0, dp)).propio;
            local = qnombre.substr(dp + 1);
        }
        const ElementoHoja e = propio ? elemento_hoja(local) : ElementoHoja::otro;
        AtributosCelda at;
        if (celdas_.usa_atributos(e)) {
            for (const Atributo& a : atributos_) {
                if (a.nombre.size() != 1) continue;
                if (a.nombre[0] == 'r') {
                    at.r = a.valor;
                    at.con_r = true;
                } else if (a.nombre[0] == 's') {
                    at.s = a.valor;
                    at.con_s = true;
                } else if (a.nombre[0] == 't') {
                    at.t = a.valor;
                    at.con_t = true;
                }
            }
        }
        celdas_.abrir(e, at);
        abiertos_.push_back(std::uint32_t(qnombre.size()));
        pila_.append(qnombre);
    }

    void cerrar() {
        celdas_.cerrar();
        pila_.resize(pila_.size() - abiertos_.back());
        abiertos_.pop_back();
        if (abiertos_.empty()) estado_ = Estado::epilogo;
    }

    // Tras "</": el nombre del último abierto, blancos y ">".
    const char* etiqueta_fin(const char* p, const char* fin) {
        const std::size_t n = abiertos_.back();
        if (std::size_t(fin - p) <= n) return nullptr;
        const char* abierto = pila_.data() + pila_.size() - n;
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != abierto[i]) no_reconocido();
        p = saltar_blancos(p + n, fin);
        if (p == fin) return nullptr;
        if (*p != '>') no_reconocido();
        cerrar();
        return p + 1;
    }

    // Una referencia tras "&" hasta fin; entrega el carácter si se captura.
    const char* referencia(const char* p, const char* fin, bool capturar) {
        const char* pc = static_cast<const char*>(std::memchr(p, ';', std::size_t(fin - p)));
        if (!pc || pc == p || pc - p > 10) no_reconocido();
        const std::string_view r(p, std::size_t(pc - p));
        char32_t c = 0;
        if (r[0] == '#') {
            const bool hex = r.size() > 1 && r[1] == 'x';
            const std::string_view cifras = r.substr(hex ? 2 : 1);
            if (cifras.empty()) no_reconocido();
            for (char d : cifras) {
                int v;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                else
                    no_reconocido();
                c = c * (hex ? 16 : 10) + char32_t(v);
                if (c > 0x10FFFF) no_reconocido();
            }
            // Los caracteres de XML 1.0.
            if (!(c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                  (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000))
                no_reconocido();
        } else if (r == "amp") {
            c = '&';
        } else if (r == "lt") {
            c = '<';
        } else if (r == "gt") {
            c = '>';
        } else if (r == "quot") {
            c = '"';
        } else if (r == "apos") {
            c = '\'';
        } else {
            no_reconocido();
        }
        if (capturar) {
            decodificado_.clear();
            agregar_utf8(decodificado_, c);
            celdas_.texto(decodificado_);
        }
        return pc + 1;
    }

    // Un texto entero (acaba en "<"): se comprueba y, si es parte de un valor, se entrega
    // como lo da expat (las referencias resueltas, \r\n y \r como \n).
    void texto(const char* p, const char* fin) {
        const bool capturar = celdas_.capturando();
        const char* tramo = p;
        const auto soltar = [&](const char* hasta) {
            if (capturar && hasta != tramo)
                celdas_.texto(std::string_view(tramo, std::size_t(hasta - tramo)));
        };
        while (p != fin) {
            if (es(*p, texto_llano)) {
                ++p;
                continue;
            }
            const std::uint8_t c = std::uint8_t(*p);
            if (c >= 0x80) {
                p += utf8_valido(p, fin);
            } else if (c == ']') {
                if (fin - p >= 3 && p[1] == ']' && p[2] == '>') no_reconocido();
                ++p;
            } else if (c == '&') {
                soltar(p);
                p = referencia(p + 1, fin, capturar);
                tramo = p;
            } else if (c == '\r') {
                soltar(p);
                if (capturar) celdas_.texto("\n");
                ++p;
                if (p != fin && *p == '\n') ++p;
                tramo = p;
            } else {
                no_reconocido();  // un carácter de control que XML no admite
            }
        }
        soltar(p);
    }

    CeldasDeHoja& celdas_;
    Estado estado_ = Estado::inicio;
    std::vector<Atributo> atributos_;
    // [0] es el espacio por omisión; los prefijos, todos de la raíz.
    std::vector<Declaracion> declaraciones_;
    // Los nombres de los elementos abiertos, seguidos, y el largo de cada uno.
    std::string pila_;
    std::vector<std::uint32_t> abiertos_;
    std::string decodificado_;
};

bool escanear(ZipSeguro::Lectura& entrada, CeldasDeHoja& celdas) {
    Escaner e(celdas);
    std::optional<LecturaAnticipada> anticipada;
    if (entrada.tamano_declarado() > parte_que_se_anticipa) anticipada.emplace(entrada);
    std::string propio;
    std::string buf;
    buf.reserve(2 * trozo);
    std::size_t hecho = 0;
    for (;;) {
        std::string_view t;
        if (anticipada) {
            t = anticipada->siguiente();
        } else {
            propio.resize(trozo);
            t = std::string_view(propio.data(), entrada.leer(propio.data(), trozo));
        }
        const bool final = t.empty();
        buf.erase(0, hecho);
        buf.append(t);
        const char* b = buf.data();
        hecho = std::size_t(e.procesar(b, b + buf.size(), final) - b);
        if (final) return true;
    }
}

}  // namespace

bool escanear_celdas(ZipSeguro& zip, const std::string& parte, CeldasDeHoja& celdas) {
    auto entrada = zip.abrir(parte, zip.limites().parte_grande);
    try {
        if (escanear(entrada, celdas)) return true;
    } catch (const NoReconocido&) {
    } catch (const veldra::Error&) {
        // Un rechazo: expat da el mensaje, que puede ser otro (un XML roto antes).
    }
    entrada.descontar();
    return false;
}

}  // namespace veldra::hoja::lectura
