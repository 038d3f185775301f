/*
 * Turns the 512-byte pages of an index into NodoCdx values and back, and keeps count of how much
 * of a leaf is used. A leaf key is stored as the bytes it does not share with the previous key,
 * minus its trailing fill, so its size depends on its neighbour. OcupacionHoja holds those sizes;
 * insertions and removals update it together with the entry vector, and both must always describe
 * the same keys in the same order. The free space, the entry width and the final encoding are all
 * derived from it, while decoding relies on the widths stored in the page itself.
 */
#include "pagina_cdx.h"

#include <algorithm>
#include <cstring>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

Error indice_danado(const std::string& nombre, const std::string& detalle) {
    return Error(CodigoError::no_es_tabla,
                 "El índice " + nombre + " está dañado: " + detalle + ".");
}

namespace {

int bits_de(uint64_t v) {
    int b = 0;
    while (v) {
        ++b;
        v >>= 1;
    }
    return b;
}

size_t recortados_de(const std::string& clave, uint8_t relleno) {
    size_t n = 0;
    // The cast to uint8_t matters where char is signed: a fill byte of 0x80 or more would
    // otherwise never compare equal. A key made only of fill returns its full length, so nothing
    // of it is stored.
    while (n < clave.size() && uint8_t(clave[clave.size() - 1 - n]) == relleno)
        ++n;
    return n;
}

// Los bytes compartidos con la clave anterior no entran en el relleno recortado de ninguna de
// las dos: un lector que rehace ese relleno con ceros (index_dump lo hace) daría otra clave.
uint16_t compartidos(const std::string& anterior, size_t recorte_anterior, const std::string& clave,
                     size_t recorte, size_t largo) {
    // The limit also guarantees that shared plus trimmed bytes never exceed largo, so the
    // subtraction in resto() cannot wrap. With largo 10, "AB" (8 trimmed) followed by "ABC" (7
    // trimmed) has a limit of min(3, 2) = 2; both bytes match, leaving 10 - 2 - 7 = 1 byte to
    // store.
    size_t tope = std::min(largo - recorte, largo - recorte_anterior);
    size_t d = 0;
    while (d < tope && clave[d] == anterior[d])
        ++d;
    return uint16_t(d);
}

// La compresión de la entrada `i` de `e` (con la anterior en i − 1, ya comprimida en `c`).
CompresionClave comprimir_una(const std::vector<EntradaCdx>& e, const CompresionClave* c, size_t i,
                              size_t largo, uint8_t relleno) {
    size_t r = recortados_de(e[i].clave, relleno);
    uint16_t d = i > 0 ? compartidos(e[i - 1].clave, c[i - 1].recortados, e[i].clave, r, largo) : 0;
    return {d, uint16_t(r)};
}

size_t resto(const CompresionClave& c, size_t largo) {
    return largo - c.duplicados - c.recortados;
}

uint32_t mayor_registro(const std::vector<EntradaCdx>& e) {
    uint32_t m = 0;
    for (const auto& x : e)
        m = std::max(m, x.registro);
    return m;
}

}  // namespace

// Both counters get enough bits to hold the whole key length, since a key can be entirely fill.
// With length 10, b is 4 and 3 bytes leave 24 - 8 = 16 bits for the record number; a highest
// record of 65536 needs 17, so every entry grows to 4 bytes and 24 record bits.
FormatoHoja formato_hoja(size_t largo_clave, uint32_t mayor) {
    int b = bits_de(largo_clave);
    int tamano = b > 12 ? 5 : b > 8 ? 4 : 3;
    while (8 * tamano - 2 * b < bits_de(mayor) && tamano < 8)
        ++tamano;
    return {uint8_t(8 * tamano - 2 * b), uint8_t(b), uint8_t(b), uint8_t(tamano)};
}

long libres_hoja(const std::vector<EntradaCdx>& e, size_t largo, uint8_t relleno) {
    return libres_hoja(ocupacion_hoja(e, largo, relleno), e.size(), largo);
}

OcupacionHoja ocupacion_hoja(const std::vector<EntradaCdx>& e, size_t largo, uint8_t relleno) {
    OcupacionHoja o;
    o.claves.resize(e.size());
    // Must run in ascending order: compressing entry i reads the trimmed count already stored for
    // i - 1.
    for (size_t i = 0; i < e.size(); ++i) {
        o.claves[i] = comprimir_una(e, o.claves.data(), i, largo, relleno);
        o.restos += resto(o.claves[i], largo);
    }
    o.mayor = mayor_registro(e);
    return o;
}

long libres_hoja(const OcupacionHoja& o, size_t entradas, size_t largo) {
    FormatoHoja f = formato_hoja(largo, o.mayor);
    // Computed in signed long so that an overfull leaf yields a negative number instead of
    // wrapping. Two keys of length 10 with 3-byte entries and 3 remaining bytes leave 488 - 6 - 3
    // = 479.
    return long(espacio_hoja) - long(entradas * f.tamano) - long(o.restos);
}

// Requires i <= e.size(). The entry goes into e first because its compression is computed from
// e[i] and e[i - 1]. Only the new key and the one after it change size, as no other key has a new
// predecessor. No check is made that the result still fits; that is what libres_hoja() tells.
void insertar_en_hoja(std::vector<EntradaCdx>& e, OcupacionHoja& o, size_t i, EntradaCdx x,
                      size_t largo, uint8_t relleno) {
    o.mayor = std::max(o.mayor, x.registro);
    e.insert(e.begin() + long(i), std::move(x));
    o.claves.insert(o.claves.begin() + long(i),
                    comprimir_una(e, o.claves.data(), i, largo, relleno));
    o.restos += resto(o.claves[i], largo);
    if (i + 1 < e.size()) {
        // La siguiente pasa a comprimirse contra la nueva.
        o.restos -= resto(o.claves[i + 1], largo);
        o.claves[i + 1] = comprimir_una(e, o.claves.data(), i + 1, largo, relleno);
        o.restos += resto(o.claves[i + 1], largo);
    }
}

void quitar_de_hoja(std::vector<EntradaCdx>& e, OcupacionHoja& o, size_t i, size_t largo,
                    uint8_t relleno) {
    // The record number and the size of the remainder are taken before the erasures, while
    // position i still refers to the outgoing entry.
    uint32_t registro = e[i].registro;
    o.restos -= resto(o.claves[i], largo);
    e.erase(e.begin() + long(i));
    o.claves.erase(o.claves.begin() + long(i));
    if (i < e.size()) {
        // La siguiente pasa a comprimirse contra la anterior a la quitada.
        o.restos -= resto(o.claves[i], largo);
        o.claves[i] = comprimir_una(e, o.claves.data(), i, largo, relleno);
        o.restos += resto(o.claves[i], largo);
    }
    // The remaining entries are scanned only when the highest record leaves. The maximum may then
    // drop and allow narrower entries; an emptied leaf gets 0.
    if (registro == o.mayor) o.mayor = mayor_registro(e);
}

NodoCdx decodificar_nodo(const uint8_t* p, size_t largo, uint8_t relleno,
                         const std::string& nombre) {
    NodoCdx n;
    n.atributos = leer_u16le(p);
    size_t claves = leer_u16le(p + 2);
    n.izquierda = leer_u32le(p + 4);
    n.derecha = leer_u32le(p + 8);
    if (n.atributos > 3) throw indice_danado(nombre, "una página tiene atributos desconocidos");
    n.entradas.resize(claves);
    if (!n.hoja()) {
        if (claves > capacidad_interior(largo))
            throw indice_danado(nombre, "un nodo interior dice tener más claves de las que caben");
        for (size_t i = 0; i < claves; ++i) {
            // Interior entries are uncompressed and of fixed size, so the position follows from i
            // alone. Their two numbers are big-endian, unlike the node header.
            const uint8_t* e = p + largo_cabecera_nodo + i * (largo + 8);
            n.entradas[i].clave.assign(reinterpret_cast<const char*>(e), largo);
            n.entradas[i].registro = leer_u32be(e + largo);
            n.entradas[i].hijo = leer_u32be(e + largo + 4);
        }
        return n;
    }
    uint32_t mascara = leer_u32le(p + 14);
    uint8_t mascara_dup = p[18], mascara_rec = p[19];
    uint8_t bits_reg = p[20], bits_dup = p[21], tamano = p[23];
    // These limits keep the entry array inside the page and each entry within the 64 bits of v,
    // and reject a zero entry size.
    if (tamano < 1 || tamano > 8 || claves * tamano > espacio_hoja ||
        bits_reg + bits_dup + p[22] > 8 * tamano)
        throw indice_danado(nombre, "una hoja tiene un formato de entradas imposible");
    size_t fin = largo_pagina_cdx;  // los restos se leen hacia abajo desde el final
    size_t suelo = inicio_entradas_hoja + claves * tamano;
    // The first key has no predecessor, so any shared bytes it declares are taken from a key made
    // of fill.
    std::string anterior(largo, char(relleno));
    for (size_t i = 0; i < claves; ++i) {
        uint64_t v = 0;
        for (size_t k = 0; k < tamano; ++k)
            v |= uint64_t(p[inicio_entradas_hoja + i * tamano + k]) << (8 * k);
        uint32_t reg = uint32_t(v & mascara);
        size_t dup = (v >> bits_reg) & mascara_dup;
        size_t rec = (v >> (bits_reg + bits_dup)) & mascara_rec;
        // Checked before the subtraction below, which is unsigned and would wrap to a huge length.
        if (dup + rec > largo)
            throw indice_danado(nombre, "una clave de una hoja es más larga que el largo");
        size_t resto = largo - dup - rec;
        // The remainder must stay above the end of the entry array. The comparison is written as a
        // sum so that fin never goes below zero.
        if (fin < suelo + resto)
            throw indice_danado(nombre, "los restos de clave de una hoja se solapan");
        fin -= resto;
        std::string clave = anterior.substr(0, dup);
        clave.append(reinterpret_cast<const char*>(p + fin), resto);
        clave.append(rec, char(relleno));
        n.entradas[i].clave = clave;
        n.entradas[i].registro = reg;
        anterior = std::move(clave);
    }
    return n;
}

bool codificar_nodo(const NodoCdx& n, size_t largo, uint8_t relleno, uint8_t* p) {
    // An interior node passes an empty occupancy because that branch never reads it.
    if (!n.hoja()) return codificar_nodo(n, OcupacionHoja{}, largo, p);
    return codificar_nodo(n, ocupacion_hoja(n.entradas, largo, relleno), largo, p);
}

bool codificar_nodo(const NodoCdx& n, const OcupacionHoja& o, size_t largo, uint8_t* p) {
    // Clearing the page first leaves zeros in the gap between entries and remainders.
    std::memset(p, 0, largo_pagina_cdx);
    escribir_u16le(p, n.atributos);
    escribir_u16le(p + 2, uint16_t(n.entradas.size()));
    escribir_u32le(p + 4, n.izquierda);
    escribir_u32le(p + 8, n.derecha);
    if (!n.hoja()) {
        if (n.entradas.size() > capacidad_interior(largo)) return false;
        for (size_t i = 0; i < n.entradas.size(); ++i) {
            uint8_t* e = p + largo_cabecera_nodo + i * (largo + 8);
            std::memcpy(e, n.entradas[i].clave.data(), largo);
            escribir_u32be(e + largo, n.entradas[i].registro);
            escribir_u32be(e + largo + 4, n.entradas[i].hijo);
        }
        return true;
    }
    long libres = libres_hoja(o, n.entradas.size(), largo);
    // The size comparison catches an occupancy that does not match the node, since the loop below
    // indexes o.claves by entry.
    if (libres < 0 || o.claves.size() != n.entradas.size()) return false;
    FormatoHoja f = formato_hoja(largo, o.mayor);
    escribir_u16le(p + 12, uint16_t(libres));
    // The shift is done in 64 bits because the record field can exceed 32: with b = 2 and 5-byte
    // entries it has 36 bits, and the cast then leaves a mask of all ones.
    escribir_u32le(p + 14, uint32_t((uint64_t(1) << f.bits_registro) - 1));
    p[18] = uint8_t((1u << f.bits_duplicados) - 1);
    p[19] = uint8_t((1u << f.bits_recortados) - 1);
    p[20] = f.bits_registro;
    p[21] = f.bits_duplicados;
    p[22] = f.bits_recortados;
    p[23] = f.tamano;
    size_t fin = largo_pagina_cdx;
    for (size_t i = 0; i < n.entradas.size(); ++i) {
        const CompresionClave& c = o.claves[i];
        // The fields do not overlap because o.mayor set the record width, so no record may exceed
        // it. With length 10 and 16 record bits, record 5 with 2 shared and 7 trimmed bytes gives
        // 0x720005, stored as 05 00 72.
        uint64_t v = uint64_t(n.entradas[i].registro) |
                     (uint64_t(c.duplicados) << f.bits_registro) |
                     (uint64_t(c.recortados) << (f.bits_registro + f.bits_duplicados));
        for (size_t k = 0; k < f.tamano; ++k)
            p[inicio_entradas_hoja + i * f.tamano + k] = uint8_t(v >> (8 * k));
        size_t r = resto(c, largo);
        // Remainders are stacked downwards in key order, the same walk the decoder makes; their
        // positions are not stored anywhere, so both loops must subtract the same lengths.
        fin -= r;
        std::memcpy(p + fin, n.entradas[i].clave.data() + c.duplicados, r);
    }
    return true;
}

}  // namespace veldra::tablas
