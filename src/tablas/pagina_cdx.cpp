#include "pagina_cdx.h"

#include <algorithm>
#include <cstring>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

namespace {

Error danado(const std::string& nombre, const std::string& detalle) {
    return Error(CodigoError::no_es_tabla,
                 "El índice " + nombre + " está dañado: " + detalle + ".");
}

int bits_de(uint64_t v) {
    int b = 0;
    while (v) {
        ++b;
        v >>= 1;
    }
    return b;
}

// Bytes compartidos con la clave anterior y recortados al final de una clave. Los
// compartidos no entran en el relleno recortado de la anterior: un lector que rehace ese
// relleno con ceros (index_dump lo hace) daría otra clave.
struct Compresion {
    size_t duplicados, recortados;
};

size_t recortados_de(const std::string& clave, uint8_t relleno) {
    size_t n = 0;
    while (n < clave.size() && uint8_t(clave[clave.size() - 1 - n]) == relleno)
        ++n;
    return n;
}

std::vector<Compresion> comprimir(const std::vector<EntradaCdx>& e, size_t largo, uint8_t relleno) {
    std::vector<Compresion> c(e.size());
    size_t recorte_anterior = largo;
    for (size_t i = 0; i < e.size(); ++i) {
        size_t r = recortados_de(e[i].clave, relleno);
        size_t d = 0;
        if (i > 0) {
            size_t tope = std::min(largo - r, largo - recorte_anterior);
            while (d < tope && e[i].clave[d] == e[i - 1].clave[d])
                ++d;
        }
        c[i] = {d, r};
        recorte_anterior = r;
    }
    return c;
}

uint32_t mayor_registro(const std::vector<EntradaCdx>& e) {
    uint32_t m = 0;
    for (const auto& x : e)
        m = std::max(m, x.registro);
    return m;
}

}  // namespace

FormatoHoja formato_hoja(size_t largo_clave, uint32_t mayor) {
    int b = bits_de(largo_clave);
    int tamano = b > 12 ? 5 : b > 8 ? 4 : 3;
    while (8 * tamano - 2 * b < bits_de(mayor) && tamano < 8)
        ++tamano;
    return {uint8_t(8 * tamano - 2 * b), uint8_t(b), uint8_t(b), uint8_t(tamano)};
}

long libres_hoja(const std::vector<EntradaCdx>& e, size_t largo, uint8_t relleno) {
    FormatoHoja f = formato_hoja(largo, mayor_registro(e));
    long usados = 0;
    auto c = comprimir(e, largo, relleno);
    for (const auto& x : c)
        usados += long(f.tamano) + long(largo - x.duplicados - x.recortados);
    return long(espacio_hoja) - usados;
}

NodoCdx decodificar_nodo(const uint8_t* p, size_t largo, uint8_t relleno,
                         const std::string& nombre) {
    NodoCdx n;
    n.atributos = leer_u16le(p);
    size_t claves = leer_u16le(p + 2);
    n.izquierda = leer_u32le(p + 4);
    n.derecha = leer_u32le(p + 8);
    if (n.atributos > 3) throw danado(nombre, "una página tiene atributos desconocidos");
    n.entradas.resize(claves);
    if (!n.hoja()) {
        if (claves > capacidad_interior(largo))
            throw danado(nombre, "un nodo interior dice tener más claves de las que caben");
        for (size_t i = 0; i < claves; ++i) {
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
    if (tamano < 1 || tamano > 8 || claves * tamano > espacio_hoja ||
        bits_reg + bits_dup + p[22] > 8 * tamano)
        throw danado(nombre, "una hoja tiene un formato de entradas imposible");
    size_t fin = largo_pagina_cdx;  // los restos se leen hacia abajo desde el final
    size_t suelo = inicio_entradas_hoja + claves * tamano;
    std::string anterior(largo, char(relleno));
    for (size_t i = 0; i < claves; ++i) {
        uint64_t v = 0;
        for (size_t k = 0; k < tamano; ++k)
            v |= uint64_t(p[inicio_entradas_hoja + i * tamano + k]) << (8 * k);
        uint32_t reg = uint32_t(v & mascara);
        size_t dup = (v >> bits_reg) & mascara_dup;
        size_t rec = (v >> (bits_reg + bits_dup)) & mascara_rec;
        if (dup + rec > largo)
            throw danado(nombre, "una clave de una hoja es más larga que el largo");
        size_t resto = largo - dup - rec;
        if (fin < suelo + resto) throw danado(nombre, "los restos de clave de una hoja se solapan");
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
    long libres = libres_hoja(n.entradas, largo, relleno);
    if (libres < 0) return false;
    FormatoHoja f = formato_hoja(largo, mayor_registro(n.entradas));
    escribir_u16le(p + 12, uint16_t(libres));
    escribir_u32le(p + 14, uint32_t((uint64_t(1) << f.bits_registro) - 1));
    p[18] = uint8_t((1u << f.bits_duplicados) - 1);
    p[19] = uint8_t((1u << f.bits_recortados) - 1);
    p[20] = f.bits_registro;
    p[21] = f.bits_duplicados;
    p[22] = f.bits_recortados;
    p[23] = f.tamano;
    auto c = comprimir(n.entradas, largo, relleno);
    size_t fin = largo_pagina_cdx;
    for (size_t i = 0; i < n.entradas.size(); ++i) {
        uint64_t v = uint64_t(n.entradas[i].registro) |
                     (uint64_t(c[i].duplicados) << f.bits_registro) |
                     (uint64_t(c[i].recortados) << (f.bits_registro + f.bits_duplicados));
        for (size_t k = 0; k < f.tamano; ++k)
            p[inicio_entradas_hoja + i * f.tamano + k] = uint8_t(v >> (8 * k));
        size_t resto = largo - c[i].duplicados - c[i].recortados;
        fin -= resto;
        std::memcpy(p + fin, n.entradas[i].clave.data() + c[i].duplicados, resto);
    }
    return true;
}

}  // namespace veldra::tablas
