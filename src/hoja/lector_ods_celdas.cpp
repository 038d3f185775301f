#include "lector_ods_celdas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

namespace {

constexpr std::string_view uri_office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view uri_table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view uri_text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view uri_calcext =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// Una repetición mayor vale como infinita: así las posiciones sumadas no se desbordan.
constexpr std::uint64_t repeticion_maxima = std::uint64_t(1) << 40;
constexpr std::uint64_t posicion_maxima = std::uint64_t(1) << 62;

// Los espacios de nombres que importan; el resto es `otro`.
enum class Espacio : std::uint8_t { otro, office, table, text, calcext };

Espacio espacio_de(std::string_view uri) {
    if (uri == uri_office) return Espacio::office;
    if (uri == uri_table) return Espacio::table;
    if (uri == uri_text) return Espacio::text;
    if (uri == uri_calcext) return Espacio::calcext;
    return Espacio::otro;
}

struct Nombre {
    Espacio espacio;
    std::string_view local;
};

bool es(const Nombre& n, Espacio e, std::string_view local) {
    return n.espacio == e && n.local == local;
}

std::string_view sin_blancos(std::string_view s) {
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

bool es_blanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Un número de office:value: "12.5", "-3", "1E-007"; nunca con la configuración regional.
bool numero_de(std::string_view s, double& n) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(n);
}

bool entero_de(std::string_view s, std::uint64_t& n) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Una duración de office:time-value ("PT10H30M00S", "P1DT2H", "-PT0.5S") en días. Años y
// meses no tienen un largo fijo: no se admiten.
bool dias_de_duracion(std::string_view s, double& dias) {
    const bool negativa = !s.empty() && s[0] == '-';
    if (negativa) s.remove_prefix(1);
    if (s.empty() || s[0] != 'P') return false;
    s.remove_prefix(1);
    double segundos = 0;
    bool en_hora = false, alguna = false;
    while (!s.empty()) {
        if (s[0] == 'T' && !en_hora) {
            en_hora = true;
            s.remove_prefix(1);
            continue;
        }
        if (s[0] < '0' || s[0] > '9') return false;
        double n;
        auto r = std::from_chars(s.data(), s.data() + s.size(), n, std::chars_format::fixed);
        if (r.ec != std::errc() || r.ptr == s.data() + s.size()) return false;
        const char unidad = *r.ptr;
        s.remove_prefix(std::size_t(r.ptr - s.data()) + 1);
        if (!en_hora && unidad == 'D')
            segundos += n * 86400;
        else if (en_hora && unidad == 'H')
            segundos += n * 3600;
        else if (en_hora && unidad == 'M')
            segundos += n * 60;
        else if (en_hora && unidad == 'S')
            segundos += n;
        else
            return false;
        alguna = true;
    }
    if (!alguna || !std::isfinite(segundos)) return false;
    dias = (negativa ? -segundos : segundos) / 86400;
    return true;
}

enum class Clase : std::uint8_t { ninguna, numero, fecha, hora, texto, logico };

bool clase_de(std::string_view t, Clase& c) {
    if (t == "float" || t == "percentage" || t == "currency")
        c = Clase::numero;
    else if (t == "date")
        c = Clase::fecha;
    else if (t == "time")
        c = Clase::hora;
    else if (t == "string")
        c = Clase::texto;
    else if (t == "boolean")
        c = Clase::logico;
    else
        return false;
    return true;
}

// El valor de una celda ya interpretado; los textos, por su número en la hoja.
struct Valor {
    TipoCelda tipo = TipoCelda::vacia;
    double numero = 0;
    std::uint32_t texto = 0;
    bool logico = false;
    FechaHora fecha;
};

// Las celdas con valor de una fila que se repite: se vuelven a poner en cada copia.
struct Tramo {
    std::uint32_t columna;
    std::uint32_t cuantas;
    Valor valor;
};

class LectorOds : public ManejadorExpat {
  public:
    LectorOds(ZipSeguro& zip, const std::string& objetivo, ReceptorCeldas& hoja)
        : zip_(zip), objetivo_(objetivo), hoja_(hoja) {
        // Un carácter UTF-16 son a lo sumo 3 bytes de UTF-8.
        tope_bytes_ = std::size_t(zip.limites().caracteres_celda) * 3;
    }

    bool leer(std::string& nombre) {
        // Sin los espacios de nombres de expat, que se llevan la mitad del tiempo con los
        // muchos atributos con prefijo de cada celda: los prefijos se resuelven aquí.
        AnalizadorExpat a(zip_.archivo(), *this, false);
        XML_SetElementHandler(a.expat(), &LectorOds::inicio, &LectorOds::fin);
        XML_SetCharacterDataHandler(a.expat(), &LectorOds::caracteres);
        auto entrada = zip_.abrir("content.xml", zip_.limites().parte_grande);
        expat_ = a.expat();
        declarado_ = entrada.tamano_declarado();
        a.analizar(entrada);
        if (!hay_libro_) rechazar_no_es_hoja(zip_.archivo());
        if (tablas_ == 0) rechazar_danado(zip_.archivo(), "el libro no tiene hojas");
        if (encontrada_) nombre = nombre_;
        return encontrada_;
    }

  private:
    static LectorOds& de(void* yo) {
        return static_cast<LectorOds&>(*static_cast<ManejadorExpat*>(yo));
    }
    static void inicio(void* yo, const XML_Char* nombre, const XML_Char** atributos) {
        LectorOds& l = de(yo);
        proteger(*l.analizador, [&] { l.al_inicio(nombre, atributos); });
    }
    static void fin(void* yo, const XML_Char*) {
        LectorOds& l = de(yo);
        proteger(*l.analizador, [&] { l.al_fin(); });
    }
    static void caracteres(void* yo, const XML_Char* s, int n) {
        LectorOds& l = de(yo);
        if (!l.prof_parrafo_ || l.prof_ignorar_) return;
        proteger(*l.analizador, [&] { l.agregar_literal(s, std::size_t(n)); });
    }

    void al_inicio(const XML_Char* nombre, const XML_Char** atributos) {
        ++prof_;
        declarar_prefijos(atributos);
        const Nombre n = elemento_de(nombre);
        if (prof_ == 1) {
            if (!es(n, Espacio::office, "document-content"))
                rechazar_danado(zip_.archivo(),
                                "la parte «content.xml» no es el contenido de un documento");
            return;
        }
        if (prof_celda_) return dentro_de_celda(n, atributos);
        if (prof_tabla_) {
            if (n.espacio != Espacio::table) return;
            if (prof_fila_) {
                if (prof_ == prof_fila_ + 1 &&
                    (n.local == "table-cell" || n.local == "covered-table-cell"))
                    abrir_celda(atributos);
            } else if (n.local == "table-row") {
                abrir_fila(atributos);
            }
            return;
        }
        if (prof_libro_) {
            if (prof_ == prof_libro_ + 1 && es(n, Espacio::table, "table"))
                abrir_tabla(atributos);
            else if (prof_ == prof_libro_ + 2 && es(n, Espacio::table, "null-date"))
                leer_fecha_nula(atributos);
            return;
        }
        if (prof_ == 3 && es(n, Espacio::office, "spreadsheet")) {
            prof_libro_ = prof_;
            hay_libro_ = true;
        }
    }

    void al_fin() {
        olvidar_prefijos();
        if (prof_ == prof_ignorar_) {
            prof_ignorar_ = 0;
        } else if (prof_ == prof_parrafo_) {
            prof_parrafo_ = 0;  // un blanco al final del párrafo no cuenta
        } else if (prof_ == prof_celda_) {
            cerrar_celda();
            prof_celda_ = 0;
        } else if (prof_ == prof_fila_) {
            cerrar_fila();
            prof_fila_ = 0;
        } else if (prof_ == prof_tabla_) {
            if (fila_vacia_al_final_.repetida) fila_vacia_al_final_ = {};
            aceptar_fila_vacia();
            prof_tabla_ = 0;
        } else if (prof_ == prof_libro_) {
            prof_libro_ = 0;
        }
        --prof_;
    }

    void abrir_tabla(const XML_Char** a) {
        ++tablas_;
        std::string_view nombre;
        for (; *a; a += 2)
            if (es(atributo_de(a[0]), Espacio::table, "name")) nombre = a[1];
        if (encontrada_ || (objetivo_.empty() ? tablas_ != 1 : nombre != objetivo_)) return;
        encontrada_ = true;
        nombre_ = std::string(nombre);
        prof_tabla_ = prof_;
        fila_ = 1;
    }

    // Los libros del sistema 1904 lo dicen con su fecha nula; las horas caen en su día 0.
    void leer_fecha_nula(const XML_Char** a) {
        for (; *a; a += 2)
            if (es(atributo_de(a[0]), Espacio::table, "date-value"))
                sistema_ =
                    sin_blancos(a[1]) == "1904-01-01" ? SistemaFechas::s1904 : SistemaFechas::s1900;
    }

    // Las declaraciones xmlns de un elemento valen para él y lo que contiene.
    void declarar_prefijos(const XML_Char** a) {
        bool alguna = false;
        for (; *a; a += 2) {
            const char* n = a[0];
            if (std::strncmp(n, "xmlns", 5) != 0 || (n[5] != 0 && n[5] != ':')) continue;
            ligaduras_.push_back({n[5] ? n + 6 : "", espacio_de(a[1]), prof_});
            alguna = true;
        }
        if (alguna) recalcular_prefijos();
    }

    void olvidar_prefijos() {
        bool alguna = false;
        while (!ligaduras_.empty() && ligaduras_.back().prof == prof_) {
            ligaduras_.pop_back();
            alguna = true;
        }
        if (alguna) recalcular_prefijos();
    }

    // De cada prefijo vale su declaración más interior; se guardan solo los que llevan a un
    // espacio que importa, que son pocos, para buscarlos deprisa.
    void recalcular_prefijos() {
        utiles_.clear();
        for (auto l = ligaduras_.rbegin(); l != ligaduras_.rend(); ++l) {
            bool visto = false;
            for (auto m = ligaduras_.rbegin(); m != l && !visto; ++m)
                visto = m->prefijo == l->prefijo;
            if (!visto && l->espacio != Espacio::otro) utiles_.push_back({l->prefijo, l->espacio});
        }
    }

    Espacio espacio_del_prefijo(std::string_view prefijo) const {
        for (const auto& u : utiles_)
            if (u.prefijo == prefijo) return u.espacio;
        return Espacio::otro;
    }

    // Un elemento sin prefijo es del espacio por omisión; un atributo sin prefijo, de ninguno.
    Nombre elemento_de(const XML_Char* n) const {
        const char* dos_puntos = std::strchr(n, ':');
        if (!dos_puntos) return {espacio_del_prefijo(""), n};
        return {espacio_del_prefijo(std::string_view(n, std::size_t(dos_puntos - n))),
                dos_puntos + 1};
    }
    Nombre atributo_de(const XML_Char* n) const {
        const char* dos_puntos = std::strchr(n, ':');
        if (!dos_puntos) return {Espacio::otro, n};
        return {espacio_del_prefijo(std::string_view(n, std::size_t(dos_puntos - n))),
                dos_puntos + 1};
    }

    std::uint64_t repeticiones(const char* v, std::string_view que) {
        std::uint64_t n = 0;
        if (!entero_de(sin_blancos(v), n) || n == 0) {
            // Un número enorme también es un número: se toma como infinito.
            std::string_view s = sin_blancos(v);
            if (!s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos &&
                s.find_first_not_of('0') != std::string_view::npos)
                return repeticion_maxima;
            rechazar_danado(zip_.archivo(), std::string(que) + " dice repetirse «" +
                                                std::string(s.substr(0, 40)) + "» veces");
        }
        return std::min(n, repeticion_maxima);
    }

    void abrir_fila(const XML_Char** a) {
        prof_fila_ = prof_;
        aceptar_fila_vacia();
        reps_fila_ = 1;
        for (; *a; a += 2)
            if (es(atributo_de(a[0]), Espacio::table, "number-rows-repeated"))
                reps_fila_ = repeticiones(a[1], "una fila");
        columna_ = 1;
        tramos_.clear();
        valores_fila_ = 0;
        ancho_vacio_ = 0;
    }

    void abrir_celda(const XML_Char** a) {
        prof_celda_ = prof_;
        // Le sigue otra celda: la vacía con estilo de antes no era el final de la fila.
        if (vacia_al_final_.hasta) ancho_vacio_ = std::max(ancho_vacio_, vacia_al_final_.hasta);
        vacia_al_final_ = {};
        clase_ = Clase::ninguna;
        error_ = estilo_ = tiene_cadena_ = false;
        reps_col_ = 1;
        valor_.clear();
        texto_.clear();
        parrafos_ = 0;
        // Cada clase lee su atributo; el de otra clase no se mira.
        const char *numero = "", *fecha = "", *hora = "", *logico = "";
        for (; *a; a += 2) {
            const Nombre n = atributo_de(a[0]);
            if (n.espacio == Espacio::office) {
                if (n.local == "value-type") {
                    if (!clase_de(a[1], clase_))
                        rechazar_danado(zip_.archivo(),
                                        "la celda " + aqui() +
                                            " tiene el tipo de valor desconocido «" +
                                            std::string(a[1]).substr(0, 40) + "»");
                } else if (n.local == "value") {
                    numero = a[1];
                } else if (n.local == "date-value") {
                    fecha = a[1];
                } else if (n.local == "time-value") {
                    hora = a[1];
                } else if (n.local == "boolean-value") {
                    logico = a[1];
                } else if (n.local == "string-value") {
                    cadena_ = a[1];
                    tiene_cadena_ = true;
                }
            } else if (n.espacio == Espacio::table) {
                if (n.local == "style-name")
                    estilo_ = true;
                else if (n.local == "number-columns-repeated")
                    reps_col_ = repeticiones(a[1], "una celda");
            } else if (n.espacio == Espacio::calcext && n.local == "value-type") {
                error_ = std::string_view(a[1]) == "error";
            }
        }
        switch (clase_) {
            case Clase::numero:
                valor_ = numero;
                break;
            case Clase::fecha:
                valor_ = fecha;
                break;
            case Clase::hora:
                valor_ = hora;
                break;
            case Clase::logico:
                valor_ = logico;
                break;
            default:
                break;
        }
    }

    // El texto de la celda: sus text:p directos (los de una nota o un dibujo no son suyos).
    void dentro_de_celda(const Nombre& n, const XML_Char** a) {
        if (prof_ignorar_) return;
        if (!prof_parrafo_) {
            if (prof_ == prof_celda_ + 1 && n.espacio == Espacio::text &&
                (n.local == "p" || n.local == "h"))
                abrir_parrafo();
            return;
        }
        if (n.espacio != Espacio::text || n.local == "note" || n.local == "ruby-text") {
            prof_ignorar_ = prof_;
        } else if (n.local == "s") {
            std::uint64_t c = 1;
            for (; *a; a += 2)
                if (es(atributo_de(a[0]), Espacio::text, "c") && !entero_de(sin_blancos(a[1]), c))
                    c = 1;
            agregar_propio(' ', c);
        } else if (n.local == "tab") {
            agregar_propio('\t', 1);
        } else if (n.local == "line-break") {
            agregar_propio('\n', 1);
        }
    }

    void abrir_parrafo() {
        prof_parrafo_ = prof_;
        if (parrafos_++) texto_ += '\n';
        inicio_parrafo_ = true;
        blanco_pendiente_ = false;
    }

    // Los blancos escritos en el XML se juntan en uno, y al principio y al final del párrafo
    // no cuentan; los que se quieren de verdad van en text:s, text:tab y text:line-break.
    void agregar_literal(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (es_blanco(s[i])) {
                if (!inicio_parrafo_) blanco_pendiente_ = true;
                continue;
            }
            if (blanco_pendiente_) texto_ += ' ';
            blanco_pendiente_ = inicio_parrafo_ = false;
            texto_ += s[i];
        }
        if (texto_.size() > tope_bytes_) demasiado_largo();
    }

    void agregar_propio(char c, std::uint64_t cuantos) {
        if (blanco_pendiente_) texto_ += ' ';
        blanco_pendiente_ = inicio_parrafo_ = false;
        if (cuantos > tope_bytes_ || texto_.size() + cuantos > tope_bytes_) demasiado_largo();
        texto_.append(std::size_t(cuantos), c);
    }

    std::string aqui() const {
        return referencia(std::uint32_t(std::min<std::uint64_t>(fila_, max_filas)),
                          std::uint32_t(std::min<std::uint64_t>(columna_, max_columnas)));
    }

    [[noreturn]] void demasiado_largo() {
        rechazar_inseguro(zip_.archivo(), "la celda " + aqui() + " tiene más de " +
                                              cifra(zip_.limites().caracteres_celda) +
                                              " caracteres");
    }

    [[noreturn]] void ilegible(std::string_view que) {
        rechazar_danado(zip_.archivo(), "la celda " + aqui() + " tiene " + std::string(que) + " «" +
                                            std::string(sin_blancos(valor_).substr(0, 40)) + "»");
    }

    std::uint32_t guardar(std::string_view s) {
        if (s.size() > zip_.limites().caracteres_celda &&
            unidades_utf16(s) > zip_.limites().caracteres_celda)
            demasiado_largo();
        // Las copias de una fila repetida vuelven a nombrar el texto en las filas siguientes.
        return reps_fila_ > 1 ? hoja_.guardar_texto_duradero(s) : hoja_.guardar_texto(s);
    }

    // Falso si la celda no tiene valor.
    bool valor_de_celda(Valor& v) {
        if (error_) {
            std::string_view t = sin_blancos(texto_);
            if (t.empty()) return false;
            v.tipo = TipoCelda::error;
            v.texto = guardar(t);
            return true;
        }
        switch (clase_) {
            case Clase::ninguna:
                // Sin clase pero con texto: así la lee también la hoja de cálculo.
                if (texto_.empty()) return false;
                v.tipo = TipoCelda::texto;
                v.texto = guardar(texto_);
                return true;
            case Clase::texto:
                v.tipo = TipoCelda::texto;
                v.texto = guardar(tiene_cadena_ ? cadena_ : texto_);
                return true;
            case Clase::numero:
                if (!numero_de(sin_blancos(valor_), v.numero)) ilegible("un número ilegible");
                v.tipo = TipoCelda::numero;
                return true;
            case Clase::fecha: {
                auto f = fecha_iso(sin_blancos(valor_));
                if (!f) ilegible("una fecha ilegible");
                v.tipo = TipoCelda::fecha;
                v.fecha = *f;
                return true;
            }
            case Clase::hora: {
                double dias;
                if (!dias_de_duracion(sin_blancos(valor_), dias)) ilegible("una hora ilegible");
                // Como una serie con formato de hora: fecha en su día 0, o número si no cabe.
                if (auto f = fecha_de_serie(dias, sistema_)) {
                    v.tipo = TipoCelda::fecha;
                    v.fecha = *f;
                } else {
                    v.tipo = TipoCelda::numero;
                    v.numero = dias;
                }
                return true;
            }
            case Clase::logico: {
                std::string_view b = sin_blancos(valor_);
                if (b == "true" || b == "1")
                    v.logico = true;
                else if (b == "false" || b == "0")
                    v.logico = false;
                else
                    ilegible("un valor lógico ilegible");
                v.tipo = TipoCelda::logico;
                return true;
            }
        }
        return false;
    }

    void poner(std::uint32_t fila, std::uint32_t columna, const Valor& v) {
        switch (v.tipo) {
            case TipoCelda::texto:
                return hoja_.poner_texto(fila, columna, v.texto);
            case TipoCelda::error:
                return hoja_.poner_error(fila, columna, v.texto);
            case TipoCelda::numero:
                return hoja_.poner_numero(fila, columna, v.numero);
            case TipoCelda::fecha:
                return hoja_.poner_fecha(fila, columna, v.fecha);
            case TipoCelda::logico:
                return hoja_.poner_logico(fila, columna, v.logico);
            case TipoCelda::vacia:
                return hoja_.poner_vacia(fila, columna);
        }
    }

    void contar_copias(std::uint64_t n) {
        copias_ += n;
        if (copias_ > zip_.limites().celdas_repetidas)
            rechazar_inseguro(zip_.archivo(),
                              "las celdas repetidas de la hoja «" + nombre_ + "» pasan de " +
                                  cifra(zip_.limites().celdas_repetidas) + " copias con valor");
    }

    void cerrar_celda() {
        const std::uint64_t desde = columna_, n = reps_col_;
        Valor v;
        const bool con_valor = valor_de_celda(v);
        columna_ = std::min(columna_ + n, posicion_maxima);
        if (!con_valor) {
            // Una celda con estilo y sin valor solo ensancha el rango (fuera de la hoja no hay
            // nada que ensanchar), y solo si le sigue otra: ver vacia_al_final_.
            if (estilo_ && desde <= max_columnas)
                vacia_al_final_ = {std::min<std::uint64_t>(desde + n - 1, max_columnas), n > 1};
            return;
        }
        if (fila_ > max_filas) rechazar_danado(zip_.archivo(), "la hoja pasa de su última fila");
        if (desde + n - 1 > max_columnas)
            rechazar_danado(zip_.archivo(),
                            "la fila " + cifra(fila_) + " pasa de la última columna de una hoja");
        contar_copias(n - 1);
        for (std::uint64_t c = desde; c < desde + n; ++c)
            poner(std::uint32_t(fila_), std::uint32_t(c), v);
        valores_fila_ += n;
        if (reps_fila_ > 1) tramos_.push_back({std::uint32_t(desde), std::uint32_t(n), v});
    }

    void cerrar_fila() {
        // Un .ods no declara sus filas: el progreso va por lo leído de content.xml.
        if (declarado_ && (++filas_cerradas_ & 1023) == 0)
            hoja_.avance_lectura(std::uint64_t(XML_GetCurrentByteIndex(expat_)), declarado_);
        const std::uint64_t primera = fila_, n = reps_fila_;
        fila_ = std::min(fila_ + n, posicion_maxima);
        if (primera > max_filas) return;  // sin valores: lo habría rechazado la celda
        if (n > 1 && valores_fila_ > 0) {
            if (primera + n - 1 > max_filas)
                rechazar_danado(zip_.archivo(), "la hoja pasa de su última fila");
            contar_copias(valores_fila_ * (n - 1));
            for (std::uint64_t f = primera + 1; f < primera + n; ++f)
                for (const Tramo& t : tramos_)
                    for (std::uint32_t c = t.columna; c < t.columna + t.cuantas; ++c)
                        poner(std::uint32_t(f), c, t.valor);
        }
        if (vacia_al_final_.hasta && !vacia_al_final_.repetida)
            ancho_vacio_ = std::max(ancho_vacio_, vacia_al_final_.hasta);
        vacia_al_final_ = {};
        if (ancho_vacio_)
            fila_vacia_al_final_ = {std::min<std::uint64_t>(primera + n - 1, max_filas), n > 1,
                                    ancho_vacio_};
    }

    // Lo mismo con las filas: un grupo de filas con estilo repetido hasta el final de la
    // tabla es el formato de las columnas enteras.
    void aceptar_fila_vacia() {
        if (fila_vacia_al_final_.hasta)
            hoja_.poner_vacia(std::uint32_t(fila_vacia_al_final_.hasta),
                              std::uint32_t(fila_vacia_al_final_.ancho));
        fila_vacia_al_final_ = {};
    }

    struct Ligadura {
        std::string prefijo;
        Espacio espacio;
        int prof;  // la del elemento que la declara
    };
    struct PrefijoUtil {
        std::string prefijo;
        Espacio espacio;
    };
    std::vector<Ligadura> ligaduras_;
    std::vector<PrefijoUtil> utiles_;

    ZipSeguro& zip_;
    const std::string& objetivo_;
    ReceptorCeldas& hoja_;
    XML_Parser expat_ = nullptr;
    std::uint64_t declarado_ = 0;  // lo que mide content.xml según el zip
    std::uint64_t filas_cerradas_ = 0;
    std::size_t tope_bytes_;

    // Profundidad de cada elemento abierto que importa (0: no está abierto).
    int prof_ = 0;
    int prof_libro_ = 0;  // office:spreadsheet
    int prof_tabla_ = 0;  // la tabla que se lee
    int prof_fila_ = 0;
    int prof_celda_ = 0;
    int prof_parrafo_ = 0;
    int prof_ignorar_ = 0;  // una nota, un dibujo: su texto no es de la celda

    bool hay_libro_ = false;
    bool encontrada_ = false;
    std::size_t tablas_ = 0;
    std::string nombre_;
    SistemaFechas sistema_ = SistemaFechas::s1900;

    std::uint64_t fila_ = 1;     // la primera de la fila abierta o la siguiente
    std::uint64_t columna_ = 1;  // la primera de la celda abierta o la siguiente
    std::uint64_t reps_fila_ = 1;
    std::uint64_t reps_col_ = 1;
    std::uint64_t valores_fila_ = 0;  // celdas con valor de la fila abierta, con sus copias
    std::uint64_t ancho_vacio_ = 0;   // la última columna con estilo y sin valor de la fila
    // Las celdas con estilo y sin valor del final de una fila, hasta saber si les sigue otra.
    // Repetidas hasta el final son el formato de la fila entera (LibreOffice escribe así una
    // fila de títulos en negrita: la celda con estilo repetida hasta la columna 16.384), que
    // en un .xlsx es un atributo de la fila y no ensancha el rango.
    struct VaciaAlFinal {
        std::uint64_t hasta = 0;  // última columna; 0 si no hay
        bool repetida = false;
    } vacia_al_final_;
    struct FilaVaciaAlFinal {
        std::uint64_t hasta = 0;  // última fila; 0 si no hay
        bool repetida = false;
        std::uint64_t ancho = 0;
    } fila_vacia_al_final_;
    std::uint64_t copias_ = 0;
    std::vector<Tramo> tramos_;

    Clase clase_ = Clase::ninguna;
    bool error_ = false;
    bool estilo_ = false;
    bool tiene_cadena_ = false;
    std::string valor_;
    std::string cadena_;
    std::string texto_;
    std::size_t parrafos_ = 0;
    bool inicio_parrafo_ = false;
    bool blanco_pendiente_ = false;
};

}  // namespace

bool leer_contenido_ods(ZipSeguro& zip, const std::string& objetivo, ReceptorCeldas& hoja,
                        std::string& nombre) {
    return LectorOds(zip, objetivo, hoja).leer(nombre);
}

}  // namespace veldra::hoja::lectura
