/*
 * Turns the XML events of a worksheet into calls on a ReceptorCeldas, one for each cell that
 * closes without being rejected. Whoever parses the XML must report the root through raiz() and
 * then pair each abrir() with a cerrar(), because CeldasDeHoja knows where an element sits only by
 * counting depth. Opening a cell fixes its position, type and style, the text in between piles up
 * in valor_, and closing the cell converts that text and delivers it. Shared text indexes go out
 * before the table's size is known, so the highest one is returned for the caller to check.
 */
#include "lector_xlsx_celdas.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xlsx_escaner.h"
#include "lector_xml.h"
#include "tablas/error.h"

namespace veldra::hoja::lectura {

namespace {

// A template because CeldasDeHoja::Tipo is private: a free function cannot name it but can deduce
// it. On an unknown code it returns false and leaves tipo as it was.
template <class Tipo>
bool tipo_de(std::string_view s, Tipo& tipo) {
    if (s == "n")
        tipo = Tipo::numero;
    else if (s == "s")
        tipo = Tipo::compartido;
    else if (s == "str")
        tipo = Tipo::formula;
    else if (s == "inlineStr")
        tipo = Tipo::en_linea;
    else if (s == "b")
        tipo = Tipo::logico;
    else if (s == "e")
        tipo = Tipo::error;
    else if (s == "d")
        tipo = Tipo::fecha;
    else
        return false;
    return true;
}

// The result is a view into the argument, so it lasts only as long as that text stays unchanged.
std::string_view sin_blancos(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone must leave here: substr() with npos as its start would throw.
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// Un número de <v>: "12.5", "-3", "1E-007", "1e+300"; nunca con la configuración regional.
bool numero_de(std::string_view s, double& n) {
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be consumed, which refuses "12abc". The isfinite test is needed because
    // from_chars also accepts "inf" and "nan".
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(n);
}

template <class T>
bool entero_de(std::string_view s, T& n) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "B7" → fila 7, columna 2. Falso si no es una referencia A1 dentro de una hoja.
bool celda_de(std::string_view r, std::uint32_t& fila, std::uint32_t& columna) {
    std::uint32_t c = 0, f = 0;
    const char* p = r.data();
    const char* fin = p + r.size();
    for (; p != fin && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')); ++p) {
        // Letters are digits in base 26 counted from 1, in either case: for "AB12", A gives 1 and
        // B gives 1 * 26 + 2 = 28. Checking the limit at each letter keeps a long run of letters
        // from overflowing c.
        c = c * 26 + std::uint32_t((*p | 0x20) - 'a' + 1);
        if (c > max_columnas) return false;
    }
    // At least one letter must come before the row, and the row cannot start with 0, so "7", "B"
    // and "B07" are all refused.
    if (p == r.data() || p == fin || *p < '1' || *p > '9') return false;
    for (; p != fin && *p >= '0' && *p <= '9'; ++p) {
        f = f * 10 + std::uint32_t(*p - '0');
        if (f > max_filas) return false;
    }
    if (p != fin) return false;
    // The outputs are written only once the whole reference is valid; after a false result they
    // keep their earlier values.
    fila = f;
    columna = c;
    return true;
}

// expat: los nombres llegan como "URI local" y los atributos como pares de cadenas.
class LectorExpat : public ManejadorExpat {
  public:
    explicit LectorExpat(CeldasDeHoja& celdas) : celdas_(celdas) {}

    void leer(ZipSeguro& zip, const std::string& parte) {
        AnalizadorExpat a(zip.archivo(), *this);
        XML_SetElementHandler(a.expat(), &LectorExpat::inicio, &LectorExpat::fin);
        XML_SetCharacterDataHandler(a.expat(), &LectorExpat::caracteres);
        auto entrada = zip.abrir(parte, zip.limites().parte_grande);
        a.analizar(entrada);
    }

  private:
    static LectorExpat& de(void* yo) {
        // The pointer is read back as ManejadorExpat first and only then cast down, since a void
        // pointer must return to the type it was made from before moving to the derived class.
        return static_cast<LectorExpat&>(*static_cast<ManejadorExpat*>(yo));
    }
    static void inicio(void* yo, const XML_Char* nombre, const XML_Char** atributos) {
        LectorExpat& l = de(yo);
        proteger(*l.analizador, [&] { l.al_inicio(nombre, atributos); });
    }
    static void fin(void* yo, const XML_Char*) {
        LectorExpat& l = de(yo);
        proteger(*l.analizador, [&] { l.celdas_.cerrar(); });
    }
    static void caracteres(void* yo, const XML_Char* s, int n) {
        LectorExpat& l = de(yo);
        // expat also reports the blanks between elements, which are dropped here. It may split one
        // value over several calls too, which is why texto() appends.
        if (!l.celdas_.capturando()) return;
        proteger(*l.analizador, [&] { l.celdas_.texto(std::string_view(s, std::size_t(n))); });
    }

    // Todos los elementos de la hoja usan el URI de la raíz: basta comparar el principio del
    // nombre (con strncmp, que no lee tras el final de un nombre más corto).
    ElementoHoja elemento(const XML_Char* nombre) const {
        // Once the prefix matches, the character after it exists, even if it is the terminator.
        // Requiring a space there refuses a longer URI that merely begins like the root's.
        if (std::strncmp(nombre, uri_.data(), uri_.size()) != 0 || nombre[uri_.size()] != ' ')
            return ElementoHoja::otro;
        return elemento_hoja(nombre + uri_.size() + 1);
    }

    void al_inicio(const XML_Char* nombre, const XML_Char** a) {
        // The first element goes to raiz() rather than abrir(), and its URI is kept to recognise
        // the elements that follow.
        if (!raiz_vista_) {
            raiz_vista_ = true;
            const char* sep = std::strrchr(nombre, ' ');
            std::string_view uri = sep ? std::string_view(nombre, std::size_t(sep - nombre)) : "";
            celdas_.raiz(uri, sep ? sep + 1 : nombre);
            uri_ = std::string(uri);
            return;
        }
        const ElementoHoja e = elemento(nombre);
        AtributosCelda at;
        // Asked before abrir() raises the depth, so usa_atributos() compares with the depth of the
        // parent, while abrir() compares with that depth plus one.
        if (celdas_.usa_atributos(e)) {
            for (; *a; a += 2) {
                const char* k = a[0];
                // Only names of one character matter. An attribute with a namespace arrives as
                // "URI local", which is longer, so a prefixed r or s is not mistaken for the
                // cell's own.
                if (k[0] == 0 || k[1] != 0) continue;
                if (k[0] == 'r' && !at.con_r) {
                    // These views point into strings that expat owns and that last only for this
                    // callback; abrir() has to parse them before it returns.
                    at.r = a[1];
                    at.con_r = true;
                } else if (k[0] == 's') {
                    at.s = a[1];
                    at.con_s = true;
                } else if (k[0] == 't') {
                    at.t = a[1];
                    at.con_t = true;
                }
            }
        }
        celdas_.abrir(e, at);
    }

    CeldasDeHoja& celdas_;
    std::string uri_;  // el de la raíz: transicional o estricto
    bool raiz_vista_ = false;
};

}  // namespace

// Unlisted names give otro, and they must still go through abrir() and cerrar() or the depth would
// drift.
ElementoHoja elemento_hoja(std::string_view l) {
    if (l.size() == 1) {
        switch (l[0]) {
            case 'c':
                return ElementoHoja::c;
            case 'v':
                return ElementoHoja::v;
            case 't':
                return ElementoHoja::t;
            default:
                return ElementoHoja::otro;
        }
    }
    if (l == "is") return ElementoHoja::is;
    if (l == "row") return ElementoHoja::row;
    if (l == "rPh") return ElementoHoja::rph;
    if (l == "sheetData") return ElementoHoja::sheet_data;
    return ElementoHoja::otro;
}

CeldasDeHoja::CeldasDeHoja(ZipSeguro& zip, const std::string& parte, const ContextoCeldas& ctx,
                           ReceptorCeldas& hoja)
    : zip_(zip), parte_(parte), ctx_(ctx), hoja_(hoja) {
    // An escape such as _x000D_ spends 7 bytes on one UTF-16 unit, and plain UTF-8 spends at most
    // 3. More than 7 bytes per allowed character therefore means the text is too long even after
    // decoding, and reading can stop early.
    tope_bytes_ = std::size_t(zip.limites().caracteres_celda) * 7;
}

void CeldasDeHoja::raiz(std::string_view uri, std::string_view nombre_local) {
    ++prof_;
    if (es_espacio(uri, EspacioXml::hoja) && nombre_local == "worksheet") return;
    if (nombre_local == "chartsheet")
        rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "un gráfico");
    if (nombre_local == "dialogsheet")
        rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "una hoja de diálogo");
    if (nombre_local == "macrosheet")
        rechazar_hoja_activa(zip_.archivo(), ctx_.nombre_hoja, "una hoja de macros");
    rechazar_danado(zip_.archivo(), "la parte «" + parte_ + "» no es una hoja");
}

// In a usual sheet the depths are worksheet 1, sheetData 2, row 3, c 4, and v or is 5. An element
// counts only directly under its expected parent, so a v nested deeper inside a cell is ignored.
void CeldasDeHoja::abrir(ElementoHoja e, const AtributosCelda& a) {
    ++prof_;
    if (prof_celda_) {
        if (prof_ == prof_celda_ + 1) {
            if (e == ElementoHoja::v) {
                visto_v_ = true;
                valor_.clear();
                capturando_ = true;
            } else if (e == ElementoHoja::is) {
                visto_is_ = true;
                prof_is_ = prof_;
                valor_.clear();
            }
        } else if (prof_is_ && !fonetica_) {
            // Inside <is> a t counts at any depth and the runs join up:
            // <r><t>ab</t></r><r><t>c</t></r> gives "abc". Text under rPh is skipped until that
            // element closes.
            if (e == ElementoHoja::rph)
                fonetica_ = prof_;
            else if (e == ElementoHoja::t)
                capturando_ = true;
        }
    } else if (prof_fila_ && prof_ == prof_fila_ + 1 && e == ElementoHoja::c) {
        abrir_celda(a);
    } else if (prof_datos_ && prof_ == prof_datos_ + 1 && e == ElementoHoja::row) {
        abrir_fila(a);
    } else if (prof_ == 2 && e == ElementoHoja::sheet_data) {
        prof_datos_ = prof_;
    }
}

void CeldasDeHoja::cerrar() {
    capturando_ = false;
    // prof_ is still the depth of the closing element, so it is lowered last. A field at 0 cannot
    // match, because an element that closes has depth 1 or more.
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

void CeldasDeHoja::abrir_fila(const AtributosCelda& a) {
    prof_fila_ = prof_;
    // Starting again from 0 puts a first cell without r in column 1.
    columna_ = 0;
    if (a.con_r) {
        std::uint32_t f = 0;
        if (!entero_de(sin_blancos(a.r), f) || f == 0 || f > max_filas)
            rechazar_danado(zip_.archivo(), "la fila «" + std::string(a.r) +
                                                "» está fuera de los límites de una hoja");
        fila_ = f;
        return;
    }
    if (fila_ == max_filas) rechazar_danado(zip_.archivo(), "la hoja pasa de su última fila");
    // After a row with r="5" this gives 6, and at the start of the sheet it gives 1.
    ++fila_;  // sin r: la siguiente
}

void CeldasDeHoja::abrir_celda(const AtributosCelda& a) {
    prof_celda_ = prof_;
    // valor_ is not cleared here, so these two flags are what keeps cerrar_celda() from reading
    // the previous cell's text.
    visto_v_ = visto_is_ = false;
    tipo_ = Tipo::numero;
    estilo_ = 0;
    if (a.con_t && !tipo_de(a.t, tipo_))
        rechazar_danado(zip_.archivo(),
                        "una celda tiene el tipo desconocido «" + std::string(a.t) + "»");
    if (a.con_s) entero_de(a.s, estilo_);  // un estilo ilegible es el General
    if (a.con_r) {
        // A cell's own reference decides its row, even if it differs from that of the <row>. It
        // also moves columna_: after "D2", a cell without r falls in column 5.
        if (!celda_de(a.r, fila_celda_, columna_))
            rechazar_danado(zip_.archivo(), "la referencia de celda «" + std::string(a.r) +
                                                "» no es válida o sale de la hoja");
    } else {
        if (columna_ == max_columnas)
            rechazar_danado(zip_.archivo(),
                            "la fila " + cifra(fila_) + " pasa de la última columna de una hoja");
        ++columna_;
        fila_celda_ = fila_;
    }
    if (fila_celda_ == 0) rechazar_danado(zip_.archivo(), "una celda no tiene fila");
}

void CeldasDeHoja::demasiado_largo() {
    rechazar_inseguro(zip_.archivo(), "la celda " + referencia(fila_celda_, columna_) +
                                          " tiene más de " +
                                          cifra(zip_.limites().caracteres_celda) + " caracteres");
}

void CeldasDeHoja::ilegible(std::string_view que) {
    rechazar_danado(zip_.archivo(), "la celda " + referencia(fila_celda_, columna_) + " tiene " +
                                        std::string(que) + " «" +
                                        std::string(sin_blancos(valor_).substr(0, 40)) + "»");
}

std::uint32_t CeldasDeHoja::guardar_texto() {
    // Escapes are decoded before measuring because the limit applies to the final text: "_x000D_"
    // counts as one character, not seven.
    decodificar_escapes_x(valor_);
    // Nunca hay más caracteres que bytes: solo se cuentan los textos largos.
    if (valor_.size() > zip_.limites().caracteres_celda &&
        unidades_utf16(valor_) > zip_.limites().caracteres_celda)
        demasiado_largo();
    return hoja_.guardar_texto(valor_);
}

void CeldasDeHoja::cerrar_celda() {
    const std::uint32_t f = fila_celda_, c = columna_;
    // An empty <is/> still delivers an empty text, unlike a cell with neither <is> nor <v>, which
    // is delivered as empty.
    if (tipo_ == Tipo::en_linea && visto_is_) {
        hoja_.poner_texto(f, c, guardar_texto());
        return;
    }
    if (!visto_v_) return hoja_.poner_vacia(f, c);
    switch (tipo_) {
        case Tipo::numero: {
            std::string_view v = sin_blancos(valor_);
            if (v.empty()) return hoja_.poner_vacia(f, c);
            double n;
            if (!numero_de(v, n)) ilegible("un número ilegible");
            const auto& fechas = *ctx_.estilo_fecha;
            // A style index beyond the table is treated as not being a date, which also covers a
            // book with no styles, whose table is empty.
            if (estilo_ < fechas.size() && fechas[estilo_])
                if (auto fh = fecha_de_serie(n, ctx_.sistema)) return hoja_.poner_fecha(f, c, *fh);
            // A serial number that fecha_de_serie() cannot turn into a date also ends here and
            // stays a number.
            return hoja_.poner_numero(f, c, n);
        }
        case Tipo::compartido: {
            std::uint32_t i;
            if (!entero_de(sin_blancos(valor_), i) || i >= 0x80000000)
                ilegible("un texto compartido que no existe:");
            // alguno is needed because index 0 does not exceed the initial mayor of 0. On a tie
            // the first cell stays: with indexes 4, 9 and 9, the second cell is kept, and
            // leer_xlsx() rejects it if the table has 9 texts or fewer.
            if (!uso_.alguno || i > uso_.mayor) uso_ = {true, i, f, c};
            return hoja_.poner_texto_compartido(f, c, i);
        }
        case Tipo::en_linea:  // sin <is>: hay quien pone el texto en <v>
        case Tipo::formula:
            // Blanks are not trimmed here, since they are part of the text.
            return hoja_.poner_texto(f, c, guardar_texto());
        case Tipo::logico: {
            std::string_view v = sin_blancos(valor_);
            if (v == "1" || v == "true") return hoja_.poner_logico(f, c, true);
            if (v == "0" || v == "false") return hoja_.poner_logico(f, c, false);
            // No break is needed: ilegible() does not return, so control cannot fall into the next
            // case.
            ilegible("un valor lógico ilegible");
        }
        case Tipo::error: {
            std::string_view v = sin_blancos(valor_);
            if (v.empty()) return hoja_.poner_vacia(f, c);
            // v looks into valor_ itself, so the trimmed text is copied out before valor_ is
            // overwritten.
            valor_ = std::string(v);
            return hoja_.poner_error(f, c, guardar_texto());
        }
        case Tipo::fecha: {
            std::string_view v = sin_blancos(valor_);
            if (v.empty()) return hoja_.poner_vacia(f, c);
            auto fh = fecha_iso(v);
            // Unlike a number with a date style, a value declared as a date has no fallback and is
            // rejected.
            if (!fh) ilegible("una fecha ilegible");
            return hoja_.poner_fecha(f, c, *fh);
        }
    }
}

UsoDeCompartidos leer_celdas(ZipSeguro& zip, const std::string& parte,
                             const ContextoCeldas& contexto, ReceptorCeldas& hoja) {
    if (!zip.limites().celdas_solo_con_expat) {
        CeldasDeHoja celdas(zip, parte, contexto, hoja);
        if (escanear_celdas(zip, parte, celdas)) return celdas.uso();
        // The scanner may already have delivered cells, which must be discarded or the second
        // reading would deliver them twice. The new CeldasDeHoja likewise starts with depth, row
        // and shared text usage at zero.
        hoja.reiniciar();
    }
    CeldasDeHoja celdas(zip, parte, contexto, hoja);
    LectorExpat(celdas).leer(zip, parte);
    return celdas.uso();
}

}  // namespace veldra::hoja::lectura
