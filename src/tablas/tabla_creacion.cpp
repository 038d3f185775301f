// Creación de tablas nuevas.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "archivo_disco.h"
#include "archivo_memoria.h"
#include "error.h"
#include "ruta.h"
#include "tabla.h"

namespace veldra::tablas {

namespace {

Error definicion_mala(const std::string& detalle) {
    return Error(CodigoError::argumento_invalido, "No se puede crear la tabla: " + detalle + ".");
}

// Tipos que admite cada versión.
std::string_view tipos_de(uint8_t v) {
    // An empty result means that the version cannot be created, and cabecera_para tests for it
    // before looking at any field. The letters are matched exactly, so a lowercase type is
    // refused.
    switch (v) {
        case version_dbase3:
            return "CNFDL";
        case version_dbase3_memo:
        case version_dbase4_memo:
        case version_fpt_antigua:
            return "CNFDLM";
        case version_visual:
        case version_visual_autoinc:
            return "CNFDLMIBYTGP";
        case version_visual_varchar:
            return "CNFDLMIBYTGPVQW";
        default:
            return "";
    }
}

// Turns the field definitions into a complete header or throws. It touches no file, so both forms
// of crear call it before writing anything. With null bits the layout takes two passes, because
// the width of the hidden field depends on the bits that the other fields ask for.
Cabecera cabecera_para(const std::vector<DefinicionCampo>& defs, const OpcionesCreacion& oc) {
    uint8_t v = oc.version ? oc.version : Tabla::version_para(defs);
    if (tipos_de(v).empty())
        throw definicion_mala("la versión " + std::to_string(v) + " no se puede crear");
    if (!PaginaCodigos::por_numero(oc.pagina_codigos))
        throw definicion_mala("la página de códigos " + std::to_string(oc.pagina_codigos) +
                              " no está soportada");
    if (defs.empty()) throw definicion_mala("no tiene campos");
    Cabecera c;
    c.version = v;
    c.marca_idioma = PaginaCodigos::marca_de_numero(oc.pagina_codigos);
    std::set<std::string> nombres;
    bool memo = false, con_nulos = false;
    for (const auto& d : defs) {
        std::string n = d.nombre;
        bool valido = !n.empty() && n.size() <= maximo_largo_nombre && std::isalpha(uint8_t(n[0]));
        for (char ch : n)
            valido = valido && (std::isalnum(uint8_t(ch)) || ch == '_');
        if (!valido) throw definicion_mala("el nombre de campo «" + n + "» no es válido");
        // Names are compared and stored in capitals: «Saldo» and «SALDO» are the same field, and
        // the second one throws.
        std::string clave = n;
        for (char& ch : clave)
            ch = char(std::toupper(uint8_t(ch)));
        if (!nombres.insert(clave).second)
            throw definicion_mala("el campo " + n + " está repetido");
        if (tipos_de(v).find(d.tipo) == std::string_view::npos)
            throw definicion_mala("el tipo " + std::string(1, d.tipo) + " del campo " + n +
                                  " no existe en esa versión");
        Campo f;
        f.nombre = clave;
        f.tipo = d.tipo;
        f.decimales = 0;
        int fijo = ancho_fijo(d.tipo, v);
        f.ancho = fijo ? fijo : d.ancho;
        if (d.tipo == 'C' || d.tipo == 'V' || d.tipo == 'Q') {
            if (f.ancho < 1 || f.ancho > 254)
                throw definicion_mala("el ancho del campo " + n + " debe estar entre 1 y 254");
        } else if (d.tipo == 'N' || d.tipo == 'F') {
            if (f.ancho < 1 || f.ancho > 20)
                throw definicion_mala("el ancho del campo " + n + " debe estar entre 1 y 20");
            // Con decimales el campo necesita sitio para el punto y una cifra entera.
            if (d.decimales < 0 || (d.decimales > 0 && d.decimales > f.ancho - 2) ||
                d.decimales > 15)
                throw definicion_mala("los decimales del campo " + n + " no caben en su ancho");
            // An N field of width 6 takes up to 4 decimals, as in 9.9999: one place goes to the
            // point and one to the digit before it. With width 1 or 2 only 0 decimals pass.
            f.decimales = d.decimales;
        } else if (d.tipo == 'B' || d.tipo == 'Y') {
            f.decimales = d.tipo == 'Y' ? 4 : std::clamp(d.decimales, 0, 18);
        }
        if ((d.nulable || d.binario) && !familia_visual(v))
            throw definicion_mala("el campo " + n +
                                  " pide nulos o binario, que esa versión no admite");
        if (d.nulable) f.banderas |= campo_nulable;
        if (d.binario) f.banderas |= campo_binario;
        // When the version is left to version_para, a table that also has a V, Q or W field gets
        // the varchar version, so an autoincrement field in it ends here with an exception.
        if (d.autoincremento) {
            if (d.tipo != 'I' || v != version_visual_autoinc)
                throw definicion_mala(
                    "solo un campo I de una tabla 0x31 puede ser autoincremental");
            f.banderas |= campo_autoincremento;
            f.autoinc_siguiente = 1;
            f.autoinc_paso = 1;
        }
        memo = memo || es_tipo_memo(d.tipo);
        // V and Q bring in the hidden field even when they are not nullable, since they use a
        // length bit (bit_largo) there.
        con_nulos = con_nulos || d.nulable || d.tipo == 'V' || d.tipo == 'Q';
        c.campos.push_back(f);
    }
    if (con_nulos) {
        Campo nf;
        nf.nombre = "_NullFlags";
        nf.tipo = '0';
        nf.banderas = campo_sistema | campo_binario;
        c.campo_nulos = int(c.campos.size());
        c.campos.push_back(nf);
        // This first pass numbers the bits. Offsets and record length are final only after the
        // second pass, once the hidden field has its width.
        c.calcular_disposicion();
        int bits = 0;
        // Bits are numbered from 0, hence the + 1. If the highest one in use is 8, bits ends at 9
        // and the width is (9 + 7) / 8 = 2 bytes.
        for (const auto& f : c.campos)
            bits = std::max({bits, f.bit_nulo + 1, f.bit_largo + 1});
        c.campos.back().ancho = (bits + 7) / 8;
    }
    if (c.campos.size() > maximo_campos) throw definicion_mala("tiene demasiados campos");
    c.calcular_disposicion();
    if (memo) c.banderas |= tabla_con_memo;
    // dBase III: terminador solo; 0x8B y 0xF5: terminador y un cero; familia 0x30: el vínculo.
    size_t tras = familia_visual(v) ? 1 + largo_vinculo
                                    : (v == version_dbase3 || v == version_dbase3_memo ? 1 : 2);
    // The length counts everything up to the first record. The terminator is one of the bytes in
    // tras, so resto holds the other tras - 1, and both lines must change together.
    c.largo_cabecera = uint16_t(largo_cabecera_fija + c.campos.size() * largo_descriptor + tras);
    c.resto.assign(tras - 1, 0);
    if (c.largo_registro > 65500) throw definicion_mala("el registro es demasiado largo");
    c.sellar_fecha();
    return c;
}

void escribir_nueva(Archivo& dbf, Archivo* memo, const Cabecera& c, const OpcionesCreacion& oc) {
    auto b = c.bytes();
    b.push_back(fin_de_archivo);
    dbf.escribir(0, b.data(), b.size());
    if (memo) ArchivoMemo::inicializar(*memo, tipo_memo_de_version(c.version), oc.bloque_memo);
}

}  // namespace

// The order of the tests is the rule: varchar types win over autoincrement, and autoincrement over
// the other visual features. C and N fields alone give dBase III, but one M moves the table to the
// visual version, so a dBase memo table must be requested through oc.version.
uint8_t Tabla::version_para(const std::vector<DefinicionCampo>& campos) {
    bool visual = false, autoinc = false, varchar = false;
    for (const auto& d : campos) {
        if (d.autoincremento) autoinc = true;
        if (d.tipo == 'V' || d.tipo == 'Q' || d.tipo == 'W') varchar = true;
        if (std::string_view("MIBYTGP").find(d.tipo) != std::string_view::npos || d.nulable ||
            d.binario)
            visual = true;
    }
    if (varchar) return version_visual_varchar;
    if (autoinc) return version_visual_autoinc;
    return visual ? version_visual : version_dbase3;
}

std::unique_ptr<Tabla> Tabla::crear(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                    const std::vector<DefinicionCampo>& campos,
                                    const OpcionesCreacion& oc, const OpcionesApertura& op) {
    Cabecera c = cabecera_para(campos, oc);
    bool necesita_memo = c.banderas & tabla_con_memo;
    // A memo that is needed but not given is created in memory; one given without need is neither
    // written nor passed to abrir.
    if (necesita_memo && !memo) memo = std::make_unique<ArchivoMemoria>(dbf->nombre() + " (memo)");
    escribir_nueva(*dbf, necesita_memo ? memo.get() : nullptr, c, oc);
    return abrir(std::move(dbf), necesita_memo ? std::move(memo) : nullptr, op);
}

std::unique_ptr<Tabla> Tabla::crear(const std::string& ruta_pedida,
                                    const std::vector<DefinicionCampo>& campos,
                                    const OpcionesCreacion& oc, const OpcionesApertura& op) {
    Cabecera c = cabecera_para(campos, oc);
    std::string ruta = normalizar_separadores(ruta_pedida);
    bool necesita_memo = c.banderas & tabla_con_memo;
    std::string ruta_memo;
    if (necesita_memo) {
        // A dot starts the extension only if it comes after the last slash. In datos.v1/clientes
        // the dot is at 5 and the slash at 8, so the memo extension is added to the whole path.
        size_t barra = ruta.find_last_of('/');
        size_t punto = ruta.find_last_of('.');
        std::string base =
            punto != std::string::npos && (barra == std::string::npos || punto > barra)
                ? ruta.substr(0, punto)
                : ruta;
        ruta_memo = base + extension_memo(tipo_memo_de_version(c.version));
    }
    // Los archivos nuevos se crean con O_EXCL: nunca se pisa una tabla que ya existe.
    {
        // This stays outside the try: if the path already exists the constructor throws, and the
        // catch, which deletes the path, must not run. Likewise the memo path is deleted only when
        // the memo was created here.
        ArchivoDisco dbf(ruta, ArchivoDisco::Modo::crear);
        std::unique_ptr<ArchivoDisco> memo;
        try {
            if (necesita_memo)
                memo = std::make_unique<ArchivoDisco>(ruta_memo, ArchivoDisco::Modo::crear);
            escribir_nueva(dbf, memo.get(), c, oc);
            if (op.sincronizar) {
                dbf.sincronizar();
                if (memo) memo->sincronizar();
            }
        } catch (...) {
            ::unlink(ruta.c_str());
            if (memo) ::unlink(ruta_memo.c_str());
            throw;
        }
    }
    return abrir(ruta, op);
}

}  // namespace veldra::tablas
