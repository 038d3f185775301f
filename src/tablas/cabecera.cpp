/*
 * Turns the bytes at the start of a table into a Cabecera and back. Reading goes through leer,
 * which takes the fixed 32 bytes, walks the descriptors up to the terminator, checks that the
 * declared lengths agree with the fields and then has calcular_disposicion place fields and null
 * bits. Writing goes the other way: bytes builds the whole header, while escribir_fija and
 * escribir_total_y_fecha fill smaller parts. The version byte steers several choices: pointer
 * widths, memo type, stored offsets and the year's convention.
 */
#include "cabecera.h"

#include <algorithm>
#include <ctime>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

bool familia_visual(uint8_t v) {
    return v == version_visual || v == version_visual_autoinc || v == version_visual_varchar;
}

TipoMemo tipo_memo_de_version(uint8_t v) {
    switch (v) {
        case version_visual:
        case version_visual_autoinc:
        case version_visual_varchar:
        case version_fpt_antigua:
            return TipoMemo::fpt;
        case version_dbase3_memo:
            return TipoMemo::dbt3;
        case version_dbase4_memo:
            return TipoMemo::dbt4;
        default:
            return TipoMemo::ninguno;
    }
}

// The reader takes 0 as "no fixed width", so C, N, F, V, Q and 0 accept whatever nonzero width the
// descriptor gives. A memo pointer depends on the version: M is 4 bytes in 0x30 and 10 in 0x83.
int ancho_fijo(char tipo, uint8_t version) {
    switch (tipo) {
        case 'D':
            return 8;  // AAAAMMDD
        case 'L':
            return 1;
        case 'I':
            return 4;  // i32
        case 'B':
        case 'Y':
        case 'T':
            return 8;  // double, i64 × 10⁴, día juliano i32 + milisegundos i32
        case 'M':
        case 'G':
        case 'W':
        case 'P':
            return familia_visual(version) ? ancho_puntero_memo_binario : ancho_puntero_memo_texto;
        default:
            return 0;
    }
}

bool version_conocida(uint8_t v) {
    return v == version_temprana || v == version_dbase3 || familia_visual(v) ||
           v == version_dbase3_memo || v == version_dbase4_memo || v == version_fpt_antigua;
}

Error tabla_danada(const std::string& nombre, const std::string& detalle) {
    return Error(
        CodigoError::no_es_tabla,
        "El archivo " + nombre + " no es una tabla válida o está dañado: " + detalle + ".");
}

namespace {

// The view built from the literal leaves out its closing NUL, so a type byte of 0 is not found and
// is rejected.
bool tipo_conocido(char t) {
    return std::string_view("CNFDLMIBYTVQWGP0").find(t) != std::string_view::npos;
}

}  // namespace

void Cabecera::leer_fija(const uint8_t* p) {
    version = p[pos_version];
    anio = p[pos_fecha];
    mes = p[pos_fecha + 1];
    dia = p[pos_fecha + 2];
    total_registros = leer_u32le(p + pos_total_registros);
    largo_cabecera = leer_u16le(p + pos_largo_cabecera);
    largo_registro = leer_u16le(p + pos_largo_registro);
    banderas = p[pos_banderas];
    marca_idioma = p[pos_marca_idioma];
}

// The order of the checks matters: 32 bytes must exist before leer_fija, and largo_cabecera must
// lie within b before the loop uses it as its bound. A mismatch throws, so a returned Cabecera has
// widths and lengths that agree with each other.
Cabecera Cabecera::leer(const std::vector<uint8_t>& b, const std::string& nombre) {
    if (b.size() < largo_cabecera_fija) throw tabla_danada(nombre, "la cabecera está truncada");
    Cabecera c;
    c.leer_fija(b.data());
    if (!version_conocida(c.version))
        throw tabla_danada(nombre, "versión desconocida (byte 0x" +
                                       std::string(1, "0123456789ABCDEF"[c.version >> 4]) +
                                       std::string(1, "0123456789ABCDEF"[c.version & 15]) + ")");
    if (c.largo_cabecera < largo_cabecera_fija + 1)
        throw tabla_danada(nombre, "la longitud de la cabecera no concuerda con los campos");
    if (b.size() < c.largo_cabecera) throw tabla_danada(nombre, "la cabecera está truncada");

    size_t pos = largo_cabecera_fija;
    for (;;) {
        if (pos >= c.largo_cabecera || b[pos] == 0)
            throw tabla_danada(nombre, "falta el terminador de los campos");
        if (b[pos] == terminador_campos) break;
        if (pos + largo_descriptor > c.largo_cabecera)
            throw tabla_danada(nombre, "la longitud de la cabecera no concuerda con los campos");
        const uint8_t* d = b.data() + pos;
        Campo f;
        size_t n = 0;
        while (n < largo_nombre_campo && d[pos_campo_nombre + n] != 0)
            ++n;
        f.nombre.assign(reinterpret_cast<const char*>(d + pos_campo_nombre), n);
        f.tipo = char(d[pos_campo_tipo]);
        f.ancho = d[pos_campo_ancho];
        f.decimales = d[pos_campo_decimales];
        f.banderas = d[pos_campo_banderas];
        f.autoinc_siguiente = leer_u32le(d + pos_campo_autoinc_siguiente);
        f.autoinc_paso = d[pos_campo_autoinc_paso];
        if (!tipo_conocido(f.tipo))
            throw tabla_danada(nombre, "el campo " + f.nombre + " tiene un tipo desconocido (" +
                                           std::string(1, f.tipo) + ")");
        int fijo = ancho_fijo(f.tipo, c.version);
        if (f.ancho == 0 || (fijo && f.ancho != fijo))
            throw tabla_danada(nombre, "el campo " + f.nombre + " tiene un ancho imposible");
        c.campos.push_back(std::move(f));
        pos += largo_descriptor;
        // With at most 255 fields of at most 255 bytes each, a record takes at most 1 + 255 × 255
        // = 65026 bytes, which fits the u16 of largo_registro.
        if (c.campos.size() > maximo_campos) throw tabla_danada(nombre, "demasiados campos");
    }
    if (c.campos.empty()) throw tabla_danada(nombre, "no tiene campos");
    // Largos que se ven en la práctica: el terminador solo (dBase III), el terminador y un
    // cero, y el terminador con el vínculo de 263 bytes, que la familia 0x30 lleva (algunos
    // de sus escritores lo omiten) y otros escritores ponen también en tablas 0xF5.
    size_t largo = c.largo_cabecera;
    // With three fields pos is 32 + 3 × 32 = 128, so the lengths admitted are 129, 130 and 392.
    bool admitido = largo == pos + 1 || largo == pos + 2 || largo == pos + 1 + largo_vinculo;
    if (!admitido)
        throw tabla_danada(nombre, "la longitud de la cabecera no concuerda con los campos");
    c.resto.assign(b.begin() + long(pos) + 1, b.begin() + c.largo_cabecera);

    int suma = int(largo_marca_borrado);
    for (const auto& f : c.campos)
        suma += f.ancho;
    // This comparison has to come before calcular_disposicion, which overwrites largo_registro
    // with its own sum and would hide a mismatch.
    if (suma != c.largo_registro)
        throw tabla_danada(nombre, "la longitud del registro no concuerda con los campos");
    for (size_t i = 0; i < c.campos.size(); ++i) {
        const auto& f = c.campos[i];
        if (f.tipo == '0' ||
            (f.sistema() && (f.nombre == "_NullFlags" || f.nombre == "_NULLFLAGS")))
            c.campo_nulos = int(i);
    }
    c.calcular_disposicion();
    // Makes sure the bit numbers fall inside _NullFlags, since the field codec indexes those bytes
    // without a bound: 9 bits need 2 bytes, so a width of 1 throws.
    if (c.campo_nulos >= 0) {
        int bits = 0;
        for (const auto& f : c.campos)
            bits = std::max({bits, f.bit_nulo + 1, f.bit_largo + 1});
        if (c.campos[size_t(c.campo_nulos)].ancho * 8 < bits)
            throw tabla_danada(nombre, "el campo _NullFlags es demasiado corto");
    }
    return c;
}

// Offsets start at 1, after the deletion mark: C(10) followed by N(5) gives 1 and 11, and
// largo_registro 16. With _NullFlags present, a nullable V takes length bit 0 and null bit 1, and
// a nullable N after it takes null bit 2. campo_nulos must already be set, or the bits stay at -1.
void Cabecera::calcular_disposicion() {
    int desp = int(largo_marca_borrado);
    int bit = 0;
    for (auto& f : campos) {
        f.desplazamiento = desp;
        desp += f.ancho;
        f.bit_nulo = f.bit_largo = -1;
        if (f.sistema() && f.tipo == '0') continue;
        // Cada V o Q toma primero su bit de largo; luego, si es nulable, su bit de nulo.
        if (campo_nulos >= 0 && (f.tipo == 'V' || f.tipo == 'Q')) f.bit_largo = bit++;
        if (campo_nulos >= 0 && f.nulable()) f.bit_nulo = bit++;
    }
    largo_registro = uint16_t(desp);
}

void Cabecera::escribir_total_y_fecha(uint8_t* p) const {
    p[pos_fecha] = anio;
    p[pos_fecha + 1] = mes;
    p[pos_fecha + 2] = dia;
    escribir_u32le(p + pos_total_registros, total_registros);
}

// Zeroes the 32 bytes first, so the reserved ones come out as 0; escribir_total_y_fecha is the one
// that keeps them.
void Cabecera::escribir_fija(uint8_t* p) const {
    std::fill(p, p + largo_cabecera_fija, uint8_t(0));
    p[pos_version] = version;
    escribir_total_y_fecha(p);
    escribir_u16le(p + pos_largo_cabecera, largo_cabecera);
    escribir_u16le(p + pos_largo_registro, largo_registro);
    p[pos_banderas] = banderas;
    p[pos_marca_idioma] = marca_idioma;
}

std::vector<uint8_t> Cabecera::bytes() const {
    // Un largo que no abarca la parte fija, los descriptores y el terminador haría escribir
    // fuera de los bytes: es un error de quien armó la cabecera, nunca se escribe.
    const size_t ocupado = largo_cabecera_fija + campos.size() * largo_descriptor + 1;
    if (largo_cabecera < ocupado)
        throw Error(CodigoError::argumento_invalido,
                    "La cabecera de la tabla no tiene sitio para sus " +
                        std::to_string(campos.size()) + " campos.");
    // Starting from zeros gives short names their padding and byte 10 its NUL, since at most 10
    // characters are copied, and leaves the offset at 0 outside the 0x30 family.
    std::vector<uint8_t> b(largo_cabecera, 0);
    escribir_fija(b.data());
    size_t pos = largo_cabecera_fija;
    for (const auto& f : campos) {
        uint8_t* d = b.data() + pos;
        std::copy_n(f.nombre.begin(), std::min(f.nombre.size(), maximo_largo_nombre),
                    d + pos_campo_nombre);
        d[pos_campo_tipo] = uint8_t(f.tipo);
        if (familia_visual(version))
            escribir_u32le(d + pos_campo_desplazamiento, uint32_t(f.desplazamiento));
        d[pos_campo_ancho] = uint8_t(f.ancho);
        d[pos_campo_decimales] = uint8_t(f.decimales);
        d[pos_campo_banderas] = f.banderas;
        escribir_u32le(d + pos_campo_autoinc_siguiente, f.autoinc_siguiente);
        d[pos_campo_autoinc_paso] = f.autoinc_paso;
        pos += largo_descriptor;
    }
    b[pos] = terminador_campos;
    // The check on ocupado keeps b.size() - pos - 1 from wrapping below zero. A resto longer than
    // the room left is cut; a shorter one leaves zeros after it.
    std::copy_n(resto.begin(), std::min(resto.size(), b.size() - pos - 1),
                b.begin() + long(pos) + 1);
    return b;
}

// Uses local time. For 2024 the 0x30 family stores 24 and the others 124, so version must be set
// before this call.
void Cabecera::sellar_fecha() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // La familia 0x30 escribe el año módulo 100; las demás, el año menos 1900.
    anio = uint8_t(familia_visual(version) ? (tm.tm_year + 1900) % 100 : tm.tm_year);
    mes = uint8_t(tm.tm_mon + 1);
    dia = uint8_t(tm.tm_mday);
}

}  // namespace veldra::tablas
