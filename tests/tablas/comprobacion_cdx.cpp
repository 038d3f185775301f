/*
 * Walks each index tree from its root, testing node structure on the way down and sibling links
 * and key order once the walk is done. The set of visited pages is shared by all the trees and
 * then by the free list walk, so a page claimed twice shows up wherever the second claim comes
 * from. The trees must therefore go first, and a caller checking a single tag supplies its own
 * set.
 */
#include "comprobacion_cdx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tablas/binario.h"

namespace veldra::pruebas {

using tablas::EntradaCdx;
using tablas::NodoCdx;

std::vector<EntradaCdx> comprobar_etiqueta(tablas::ArchivoCdx& cdx, const tablas::EtiquetaCdx& t,
                                           std::set<uint32_t>& usadas) {
    std::vector<EntradaCdx> hojas;
    std::vector<std::vector<std::pair<uint32_t, NodoCdx>>> niveles;
    int profundidad_hojas = -1;
    std::function<void(uint32_t, size_t)> bajar = [&](uint32_t d, size_t nivel) {
        // Stopping here also keeps a child pointer that leads back to an ancestor from recursing
        // forever.
        if (!usadas.insert(d).second) {
            ADD_FAILURE() << t.nombre << ": la página " << d << " aparece dos veces";
            return;
        }
        NodoCdx n = cdx.leer_nodo(t, d);
        EXPECT_EQ(n.raiz(), d == t.raiz) << t.nombre << ": marca de raíz en " << d;
        // Children are visited left to right, so each level collects its pages in key order, which
        // the sibling check below relies on.
        if (niveles.size() <= nivel) niveles.resize(nivel + 1);
        niveles[nivel].emplace_back(d, n);
        if (n.hoja()) {
            if (profundidad_hojas < 0) profundidad_hojas = int(nivel);
            EXPECT_EQ(profundidad_hojas, int(nivel)) << t.nombre << ": hojas a distinta altura";
            EXPECT_TRUE(!n.entradas.empty() || d == t.raiz) << t.nombre << ": hoja vacía " << d;
            hojas.insert(hojas.end(), n.entradas.begin(), n.entradas.end());
            return;
        }
        EXPECT_FALSE(n.entradas.empty()) << t.nombre << ": nodo interior vacío " << d;
        for (const auto& e : n.entradas) {
            // The child is read here just to compare its last entry with the parent's; bajar reads
            // it again. An empty child has no last entry, so it is reported and not descended
            // into.
            NodoCdx hijo = cdx.leer_nodo(t, e.hijo);
            if (hijo.entradas.empty()) {
                ADD_FAILURE() << t.nombre << ": hijo vacío " << e.hijo;
                continue;
            }
            EXPECT_EQ(hijo.entradas.back().clave, e.clave) << t.nombre << ": separador de " << d;
            EXPECT_EQ(hijo.entradas.back().registro, e.registro) << t.nombre;
            bajar(e.hijo, nivel + 1);
        }
    };
    bajar(t.raiz, 0);
    // Un árbol equilibrado: aun con dos hijos por nodo interior (claves de 240 bytes), cada dos
    // niveles al menos doblan las hojas. Un árbol que crece un nivel por alta no lo cumple.
    if (profundidad_hojas > 0) {
        double hojas = double(niveles[size_t(profundidad_hojas)].size());
        // With 2 leaves the limit is 2*1+2 = 4 levels below the root; with 8 it is 8.
        EXPECT_LE(profundidad_hojas, 2 * std::log2(hojas) + 2)
            << t.nombre << ": " << profundidad_hojas << " niveles para " << hojas << " hojas";
    }
    for (const auto& nivel : niveles)
        for (size_t i = 0; i < nivel.size(); ++i) {
            uint32_t izq = i > 0 ? nivel[i - 1].first : tablas::sin_hermano;
            uint32_t der = i + 1 < nivel.size() ? nivel[i + 1].first : tablas::sin_hermano;
            EXPECT_EQ(nivel[i].second.izquierda, izq) << t.nombre << ": hermano izquierdo";
            EXPECT_EQ(nivel[i].second.derecha, der) << t.nombre << ": hermano derecho";
        }
    for (size_t i = 1; i < hojas.size(); ++i) {
        int c = hojas[i - 1].clave.compare(hojas[i].clave);
        // Equal keys need strictly rising record numbers: A/3, A/5 passes, A/5 twice fails.
        EXPECT_TRUE(c < 0 || (c == 0 && hojas[i - 1].registro < hojas[i].registro))
            << t.nombre << ": claves fuera de orden en la posición " << i;
    }
    return hojas;
}

size_t comprobar_cdx(tablas::ArchivoCdx& cdx) {
    std::set<uint32_t> usadas;
    for (const auto& t : cdx.etiquetas())
        comprobar_etiqueta(cdx, t, usadas);
    size_t libres = 0;
    uint64_t tamano = cdx.archivo().tamano();
    for (uint32_t d = cdx.primera_libre(); d != 0;) {
        EXPECT_EQ(d % tablas::largo_pagina_cdx, 0u);
        EXPECT_LT(d, tamano);
        // A repeated page ends the walk, since following a cycle would never reach the closing 0.
        if (!usadas.insert(d).second) {
            ADD_FAILURE() << "la página libre " << d << " está en uso o repetida";
            break;
        }
        // A free page's first four bytes hold the offset of the next one, little-endian.
        uint8_t b[4];
        cdx.archivo().leer_exacto(d, b, 4);
        d = tablas::leer_u32le(b);
        ++libres;
    }
    return libres;
}

}  // namespace veldra::pruebas
