#include "lector_xlsx_celdas.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

namespace {

enum class TipoXml : std::uint8_t { numero, compartido, en_linea, formula, logico, error, fecha };

bool tipo_de(const char* t, TipoXml& tipo) {
    std::string_view s(t);
    if (s == "n")
        tipo = TipoXml::numero;
    else if (s == "s")
        tipo = TipoXml::compartido;
    else if (s == "str")
        tipo = TipoXml::formula;
    else if (s == "inlineStr")
        tipo = TipoXml::en_linea;
    else if (s == "b")
        tipo = TipoXml::logico;
    else if (s == "e")
        tipo = TipoXml::error;
    else if (s == "d")
        tipo = TipoXml::fecha;
    else
        return false;
    return true;
}

std::string_view sin_blancos(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// Un número de <v>: "12.5", "-3", "1E-007", "1e+300"; nunca con la configuración regional.
bool numero_de(std::string_view s, double& n) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(n);
}

template <class T>
bool entero_de(std::string_view s, T& n) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "B7" → fila 7, columna 2. Falso si no es una referencia A1 dentro de una hoja.
bool celda_de(const char* r, std::uint32_t& fila, std::uint32_t& columna) {
    std::uint32_t c = 0, f = 0;
    const char* p = r;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p) {
        c = c * 26 + std::uint32_t((*p | 0x20) - 'a' + 1);
        if (c > max_columnas) return false;
    }
    if (p == r || *p < '1' || *p > '9') return false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        f = f * 10 + std::uint32_t(*p - '0');
        if (f > max_filas) return false;
    }
    if (*p) return false;
    fila = f;
    columna = c;
    return true;
}

class LectorCeldas : public ManejadorExpat {
  public:
    LectorCeldas(ZipSeguro& zip, const ContextoCeldas& ctx, ReceptorCeldas& hoja)
        : zip_(zip), ctx_(ctx), hoja_(hoja) {
        tope_bytes_ = std::size_t(zip.limites().caracteres_celda) * 7;
    }

    UsoDeCompartidos leer(const std::string& parte) {
        AnalizadorExpat a(zip_.archivo(), *this);
        parte_ = parte;
        XML_SetElementHandler(a.expat(), &LectorCeldas::inicio, &LectorCeldas::fin);
        XML_SetCharacterDataHandler(a.expat(), &LectorCeldas::caracteres);
        auto entrada = zip_.abrir(parte, zip_.limites().parte_grande);
        a.analizar(entrada);
        return uso_;
    }

  private:
    static LectorCeldas& de(void* yo) {
        return static_cast<LectorCeldas&>(*static_cast<ManejadorExpat*>(yo));
    }
    static void inicio(void* yo, const XML_Char* nombre, const XML_Char** atributos) {
        LectorCeldas& l = de(yo);
        proteger(*l.analizador, [&] { l.al_inicio(nombre, atributos); });
    }
    static void fin(void* yo, const XML_Char*) {
        LectorCeldas& l = de(yo);
        proteger(*l.analizador, [&] { l.al_fin(); });
    }
    static void caracteres(void* yo, const XML_Char* s, int n) {
        LectorCeldas& l = de(yo);
        if (!l.capturando_) return;
        l.valor_.append(s, std::size_t(n));
        if (l.valor_.size() > l.tope_bytes_) proteger(*l.analizador, [&] { l.demasiado_largo(); });
    }

    // Los elementos que importan. Todos los de la hoja usan el URI de la raíz: basta una
    // comparación de memoria por elemento, y el nombre local se mira sin medirlo antes.
    enum class Elemento { otro, c, v, is, t, rph, row, sheet_data };

    Elemento elemento(const XML_Char* nombre) const {
        if (std::memcmp(nombre, uri_.data(), uri_.size()) != 0 || nombre[uri_.size()] != ' ')
            return Elemento::otro;
        const char* l = nombre + uri_.size() + 1;
        switch (l[0]) {
            case 'c':
                return l[1] == 0 ? Elemento::c : Elemento::otro;
            case 'v':
                return l[1] == 0 ? Elemento::v : Elemento::otro;
            case 't':
                return l[1] == 0 ? Elemento::t : Elemento::otro;
            case 'i':
                return l[1] == 's' && l[2] == 0 ? Elemento::is : Elemento::otro;
            case 'r':
                if (std::strcmp(l, "row") == 0) return Elemento::row;
                return std::strcmp(l, "rPh") == 0 ? Elemento::rph : Elemento::otro;
            case 's':
                return std::strcmp(l, "sheetData") == 0 ? Elemento::sheet_data : Elemento::otro;
            default:
                return Elemento::otro;
        }
    }

    void raiz(const XML_Char* nombre) {
        const char* sep = std::strrchr(nombre, ' ');
        std::string_view uri = sep ? std::string_view(nombre, std::size_t(sep - nombre)) : "";
        std::string_view nombre_local = sep ? sep + 1 : nombre;
        if (es_espacio(uri, EspacioXml::hoja) && nombre_local == "worksheet") {
            uri_ = std::string(uri);
            return;
        }
        if (nombre_local == "chartsheet")
            rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "un gráfico");
        if (nombre_local == "dialogsheet")
            rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "una hoja de diálogo");
        if (nombre_local == "macrosheet")
            rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "una hoja de macros");
        rechazar_danado(zip_.archivo(), "la parte «" + parte_ + "» no es una hoja");
    }

    void al_inicio(const XML_Char* nombre, const XML_Char** atributos) {
        ++prof_;
        if (prof_ == 1) return raiz(nombre);
        const Elemento e = elemento(nombre);
        if (prof_celda_) {
            if (prof_ == prof_celda_ + 1) {
                if (e == Elemento::v) {
                    visto_v_ = true;
                    valor_.clear();
                    capturando_ = true;
                } else if (e == Elemento::is) {
                    visto_is_ = true;
                    prof_is_ = prof_;
                    valor_.clear();
                }
            } else if (prof_is_ && !fonetica_) {
                if (e == Elemento::rph)
                    fonetica_ = prof_;
                else if (e == Elemento::t)
                    capturando_ = true;
            }
        } else if (prof_fila_ && prof_ == prof_fila_ + 1 && e == Elemento::c) {
            abrir_celda(atributos);
        } else if (prof_datos_ && prof_ == prof_datos_ + 1 && e == Elemento::row) {
            abrir_fila(atributos);
        } else if (prof_ == 2 && e == Elemento::sheet_data) {
            prof_datos_ = prof_;
        }
    }

    void al_fin() {
        capturando_ = false;
        if (fonetica_ == prof_) fonetica_ = 0;
        if (prof_is_ == prof_) prof_is_ = 0;
        if (prof_ == prof_celda_) {
            cerrar_celda();
            prof_celda_ = 0;
        } else if (prof_ == prof_fila_) {
            prof_fila_ = 0;
        } else if (prof_ == prof_datos_) {
            prof_datos_ = 0;
        }
        --prof_;
    }

    void abrir_fila(const XML_Char** a) {
        prof_fila_ = prof_;
        columna_ = 0;
        for (; *a; a += 2) {
            if (a[0][0] != 'r' || a[0][1] != 0) continue;
            std::uint32_t f = 0;
            if (!entero_de(sin_blancos(a[1]), f) || f == 0 || f > max_filas)
                rechazar_danado(zip_.archivo(), "la fila «" + std::string(a[1]) +
                                                    "» está fuera de los límites de una hoja");
            fila_ = f;
            return;
        }
        if (fila_ == max_filas) rechazar_danado(zip_.archivo(), "la hoja pasa de su última fila");
        ++fila_;  // sin r: la siguiente
    }

    void abrir_celda(const XML_Char** a) {
        prof_celda_ = prof_;
        visto_v_ = visto_is_ = false;
        tipo_ = TipoXml::numero;
        estilo_ = 0;
        const char* ref = nullptr;
        for (; *a; a += 2) {
            const char* k = a[0];
            if (k[0] == 0 || k[1] != 0) continue;
            if (k[0] == 'r') {
                ref = a[1];
            } else if (k[0] == 't') {
                if (!tipo_de(a[1], tipo_))
                    rechazar_danado(zip_.archivo(), "una celda tiene el tipo desconocido «" +
                                                        std::string(a[1]) + "»");
            } else if (k[0] == 's') {
                entero_de(a[1], estilo_);  // un estilo ilegible es el General
            }
        }
        if (ref) {
            if (!celda_de(ref, fila_celda_, columna_))
                rechazar_danado(zip_.archivo(), "la referencia de celda «" + std::string(ref) +
                                                    "» no es válida o sale de la hoja");
        } else {
            if (columna_ == max_columnas)
                rechazar_danado(zip_.archivo(), "la fila " + cifra(fila_) +
                                                    " pasa de la última columna de una hoja");
            ++columna_;
            fila_celda_ = fila_;
        }
        if (fila_celda_ == 0) rechazar_danado(zip_.archivo(), "una celda no tiene fila");
    }

    [[noreturn]] void demasiado_largo() {
        rechazar_inseguro(zip_.archivo(),
                          "la celda " + referencia(fila_celda_, columna_) + " tiene más de " +
                              cifra(zip_.limites().caracteres_celda) + " caracteres");
    }

    [[noreturn]] void ilegible(std::string_view que) {
        rechazar_danado(zip_.archivo(), "la celda " + referencia(fila_celda_, columna_) +
                                            " tiene " + std::string(que) + " «" +
                                            std::string(sin_blancos(valor_).substr(0, 40)) + "»");
    }

    std::uint32_t guardar_texto() {
        decodificar_escapes_x(valor_);
        // Nunca hay más caracteres que bytes: solo se cuentan los textos largos.
        if (valor_.size() > zip_.limites().caracteres_celda &&
            unidades_utf16(valor_) > zip_.limites().caracteres_celda)
            demasiado_largo();
        return hoja_.guardar_texto(valor_);
    }

    void cerrar_celda() {
        const std::uint32_t f = fila_celda_, c = columna_;
        if (tipo_ == TipoXml::en_linea && visto_is_) {
            hoja_.poner_texto(f, c, guardar_texto());
            return;
        }
        if (!visto_v_) return hoja_.poner_vacia(f, c);
        switch (tipo_) {
            case TipoXml::numero: {
                std::string_view v = sin_blancos(valor_);
                if (v.empty()) return hoja_.poner_vacia(f, c);
                double n;
                if (!numero_de(v, n)) ilegible("un número ilegible");
                const auto& fechas = *ctx_.estilo_fecha;
                if (estilo_ < fechas.size() && fechas[estilo_])
                    if (auto fh = fecha_de_serie(n, ctx_.sistema))
                        return hoja_.poner_fecha(f, c, *fh);
                return hoja_.poner_numero(f, c, n);
            }
            case TipoXml::compartido: {
                std::uint32_t i;
                if (!entero_de(sin_blancos(valor_), i) || i >= 0x80000000)
                    ilegible("un texto compartido que no existe:");
                if (!uso_.alguno || i > uso_.mayor) uso_ = {true, i, f, c};
                return hoja_.poner_texto_compartido(f, c, i);
            }
            case TipoXml::en_linea:  // sin <is>: hay quien pone el texto en <v>
            case TipoXml::formula:
                return hoja_.poner_texto(f, c, guardar_texto());
            case TipoXml::logico: {
                std::string_view v = sin_blancos(valor_);
                if (v == "1" || v == "true") return hoja_.poner_logico(f, c, true);
                if (v == "0" || v == "false") return hoja_.poner_logico(f, c, false);
                ilegible("un valor lógico ilegible");
            }
            case TipoXml::error: {
                std::string_view v = sin_blancos(valor_);
                if (v.empty()) return hoja_.poner_vacia(f, c);
                valor_ = std::string(v);
                return hoja_.poner_error(f, c, guardar_texto());
            }
            case TipoXml::fecha: {
                std::string_view v = sin_blancos(valor_);
                if (v.empty()) return hoja_.poner_vacia(f, c);
                auto fh = fecha_iso(v);
                if (!fh) ilegible("una fecha ilegible");
                return hoja_.poner_fecha(f, c, *fh);
            }
        }
    }

    ZipSeguro& zip_;
    const ContextoCeldas& ctx_;
    ReceptorCeldas& hoja_;
    std::string parte_;
    std::string uri_;  // el de la raíz: transicional o estricto
    std::size_t tope_bytes_;

    // Profundidad de cada elemento abierto que importa (0: no está abierto).
    int prof_ = 0;
    int prof_datos_ = 0;
    int prof_fila_ = 0;
    int prof_celda_ = 0;
    int prof_is_ = 0;
    int fonetica_ = 0;

    std::uint32_t fila_ = 0;        // la de la última <row>
    std::uint32_t fila_celda_ = 0;  // la de la celda abierta
    std::uint32_t columna_ = 0;     // la de la celda abierta o la anterior de la fila
    TipoXml tipo_ = TipoXml::numero;
    std::uint32_t estilo_ = 0;
    bool visto_v_ = false;
    bool visto_is_ = false;
    bool capturando_ = false;
    std::string valor_;
    UsoDeCompartidos uso_;
};

}  // namespace

UsoDeCompartidos leer_celdas(ZipSeguro& zip, const std::string& parte,
                             const ContextoCeldas& contexto, ReceptorCeldas& hoja) {
    return LectorCeldas(zip, contexto, hoja).leer(parte);
}

}  // namespace veldra::hoja::lectura
