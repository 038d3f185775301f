/*
 * Streams the shared strings part through expat and stores one text per <si>, in document order,
 * so that the position in the block is the number cells use. The handlers share a depth counter,
 * and the depths at which an <si> or a phonetic <rPh> opened tell them when each one closes.
 * Character data is gathered only inside a <t>, then decoded, measured and stored when its <si>
 * ends.
 */
#include "lector_xlsx_textos.h"

#include <cstring>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xml.h"

namespace veldra::hoja::lectura {

namespace {

class LectorTextos : public ManejadorExpat {
  public:
    // With a limit of 10 characters, up to 70 raw bytes are accepted before decoding; the exact
    // count is made when the <si> closes.
    explicit LectorTextos(ZipSeguro& zip) : zip_(zip) {
        // Antes de decodificar un _xHHHH_ (7 bytes) vale por un carácter.
        tope_bytes_ = std::size_t(zip.limites().caracteres_celda) * 7;
    }

    BloqueTextos leer(const std::string& parte) {
        AnalizadorExpat a(zip_.archivo(), *this);
        parte_ = parte;
        XML_SetElementHandler(a.expat(), &LectorTextos::inicio, &LectorTextos::fin);
        XML_SetCharacterDataHandler(a.expat(), &LectorTextos::caracteres);
        auto entrada = zip_.abrir(parte, zip_.limites().parte_grande);
        a.analizar(entrada);
        // The block is moved out, so an instance serves for a single reading.
        return std::move(textos_);
    }

  private:
    // The user data was registered as a ManejadorExpat*, so the void* must go back to that type
    // before going down to the derived class.
    static LectorTextos& de(void* yo) {
        return static_cast<LectorTextos&>(*static_cast<ManejadorExpat*>(yo));
    }

    static void inicio(void* yo, const XML_Char* nombre, const XML_Char**) {
        LectorTextos& l = de(yo);
        // An exception must not travel through expat's C code, so work that can throw is run
        // through proteger.
        proteger(*l.analizador, [&] { l.al_inicio(nombre); });
    }
    static void fin(void* yo, const XML_Char*) {
        LectorTextos& l = de(yo);
        proteger(*l.analizador, [&] { l.al_fin(); });
    }
    static void caracteres(void* yo, const XML_Char* s, int n) {
        LectorTextos& l = de(yo);
        if (!l.capturando_) return;
        // Expat may deliver one text in several pieces, so they are appended. Checking the size
        // here stops an enormous text while it is still growing.
        l.texto_.append(s, std::size_t(n));
        if (l.texto_.size() > l.tope_bytes_) proteger(*l.analizador, [&] { l.demasiado_largo(); });
    }

    // El nombre local si el elemento usa el URI de la raíz (todos los del SST lo usan).
    const char* local(const XML_Char* nombre) const {
        if (std::memcmp(nombre, uri_.data(), uri_.size()) != 0 || nombre[uri_.size()] != ' ')
            return "";
        return nombre + uri_.size() + 1;
    }

    void al_inicio(const XML_Char* nombre) {
        ++prof_;
        if (prof_ == 1) {
            const char* sep = std::strrchr(nombre, ' ');
            std::string_view uri = sep ? std::string_view(nombre, std::size_t(sep - nombre)) : "";
            if (!es_espacio(uri, EspacioXml::hoja) || std::strcmp(sep + 1, "sst") != 0)
                rechazar_danado(zip_.archivo(),
                                "la parte «" + parte_ + "» no es de textos compartidos");
            uri_ = std::string(uri);
            return;
        }
        const char* l = local(nombre);
        // Only an <si> directly below the root starts a text; its depth, always 2, doubles as the
        // mark that one is open.
        if (prof_ == 2 && std::strcmp(l, "si") == 0) {
            prof_si_ = prof_;
            texto_.clear();
        } else if (prof_si_ && !fonetica_) {
            if (std::strcmp(l, "rPh") == 0) {
                fonetica_ = prof_;
            } else if (l[0] == 't' && l[1] == 0) {
                capturando_ = true;
            }
        }
    }

    void al_fin() {
        // Any closing tag ends the capture, so the white space between one <t> and the next is not
        // added.
        capturando_ = false;
        if (fonetica_ == prof_) fonetica_ = 0;
        if (prof_si_ == prof_) {
            prof_si_ = 0;
            // Decoding comes before measuring, since "_x0041_" takes 7 bytes but counts as one
            // character.
            decodificar_escapes_x(texto_);
            // Nunca hay más caracteres que bytes: solo se cuentan los textos largos.
            if (texto_.size() > zip_.limites().caracteres_celda &&
                unidades_utf16(texto_) > zip_.limites().caracteres_celda)
                demasiado_largo();
            // An empty <si> is stored too; skipping it would shift the number of every later text.
            textos_.guardar(texto_);
        }
        --prof_;
    }

    [[noreturn]] void demasiado_largo() {
        // The current text is not stored yet, hence the + 1: with 4 stored, the message names
        // number 5.
        rechazar_inseguro(zip_.archivo(), "el texto compartido número " +
                                              cifra(textos_.cuantos() + 1) + " tiene más de " +
                                              cifra(zip_.limites().caracteres_celda) +
                                              " caracteres");
    }

    ZipSeguro& zip_;
    BloqueTextos textos_;
    std::string parte_;
    std::string uri_;  // el de la raíz: transicional o estricto
    std::size_t tope_bytes_;
    std::string texto_;
    int prof_ = 0;
    int prof_si_ = 0;
    int fonetica_ = 0;
    bool capturando_ = false;
};

}  // namespace

BloqueTextos leer_textos_compartidos(ZipSeguro& zip, const std::string& parte) {
    return LectorTextos(zip).leer(parte);
}

}  // namespace veldra::hoja::lectura
