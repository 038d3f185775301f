/*
 * Collects cells in whatever order they arrive and turns them into a sheet that can be searched by
 * position. The builder appends each cell to one vector, widens the used range and notes whether
 * the order was ever broken. Finishing renumbers the texts, sorts and drops repeats if needed, and
 * hands the sheet over. Reading uses binary search, so it depends on the order that finishing
 * leaves.
 */
#include "modelo_hoja.h"

#include <algorithm>

namespace veldra::hoja {

namespace {

// Row first, then column, and strict: two equal positions give false. The searches and the sort
// need that, and through it a repeated cell counts as out of order in nueva().
bool antes(std::uint32_t fila_a, std::uint16_t col_a, std::uint32_t fila_b, std::uint16_t col_b) {
    return fila_a < fila_b || (fila_a == fila_b && col_a < col_b);
}

}  // namespace

// Mientras se arma la hoja, el bit alto del número de un texto dice que es compartido.
constexpr std::uint32_t marca_compartido = 0x80000000;

// The offset is taken before appending, while it is still the length of the other block. With
// "ab", "c" (ends 2, 3) in front of "xyz" (end 3), the result is "abcxyz" with ends 2, 3, 6.
void BloqueTextos::anteponer(BloqueTextos&& otro) {
    const std::uint32_t desplazamiento = std::uint32_t(otro.textos_.size());
    otro.textos_.append(textos_);
    otro.fin_.reserve(otro.fin_.size() + fin_.size());
    for (std::uint32_t f : fin_)
        otro.fin_.push_back(f + desplazamiento);
    *this = std::move(otro);
}

Celda Hoja::desplegar(const CeldaGuardada& c) const {
    Celda r;
    r.tipo = c.tipo;
    // The type says which union member was written, so only that one may be read. Texts come out
    // as views into textos_, not as copies.
    switch (c.tipo) {
        case TipoCelda::texto:
        case TipoCelda::error:
            r.texto = textos_.texto(c.texto);
            break;
        case TipoCelda::numero:
            r.numero = c.numero;
            break;
        case TipoCelda::fecha:
            r.fecha = FechaHora{c.fecha.anio, c.fecha.mes, c.fecha.dia, c.fecha.segundos};
            break;
        case TipoCelda::logico:
            r.logico = c.logico;
            break;
        case TipoCelda::vacia:
            break;
    }
    return r;
}

Celda Hoja::celda(std::uint32_t fila, std::uint32_t columna) const {
    // Checked before the column is narrowed to 16 bits for the search; otherwise 65537 would be
    // compared as 1.
    if (columna == 0 || columna > columnas_) return {};
    auto it =
        std::lower_bound(celdas_.begin(), celdas_.end(), std::pair{fila, columna},
                         [](const CeldaGuardada& c, const std::pair<uint32_t, uint32_t>& b) {
                             return antes(c.fila, c.columna, b.first, std::uint16_t(b.second));
                         });
    // The search stops at the first cell not before the requested one, which for a gap is a later
    // cell, so the position has to be checked again.
    if (it == celdas_.end() || it->fila != fila || it->columna != columna) return {};
    return desplegar(*it);
}

void Hoja::leer_fila(std::uint32_t fila, std::vector<Celda>& celdas) const {
    // Refilling the whole vector wipes the values of the row read before; a row without cells
    // stays all empty.
    celdas.assign(columnas_, Celda{});
    auto it = std::lower_bound(celdas_.begin(), celdas_.end(), fila,
                               [](const CeldaGuardada& c, std::uint32_t f) { return c.fila < f; });
    for (; it != celdas_.end() && it->fila == fila; ++it)
        celdas[it->columna - 1] = desplegar(*it);
}

ConstructorHoja::ConstructorHoja() = default;

Hoja::CeldaGuardada& ConstructorHoja::nueva(std::uint32_t fila, std::uint32_t columna,
                                            TipoCelda tipo) {
    auto& v = hoja_.celdas_;
    // Comparing with the last cell is enough: A1, C1, B1 turns the flag off at B1, and it stays
    // off until the builder is reset.
    if (en_orden_ && !v.empty() &&
        !antes(v.back().fila, v.back().columna, fila, std::uint16_t(columna)))
        en_orden_ = false;
    poner_vacia(fila, columna);
    // The reference lasts until the next insertion, so each caller fills in its union member at
    // once.
    Hoja::CeldaGuardada& c = v.emplace_back();
    c.fila = fila;
    c.columna = std::uint16_t(columna);
    c.tipo = tipo;
    return c;
}

void ConstructorHoja::poner_texto(std::uint32_t fila, std::uint32_t columna, std::uint32_t i) {
    nueva(fila, columna, TipoCelda::texto).texto = i;
}

void ConstructorHoja::poner_texto_compartido(std::uint32_t fila, std::uint32_t columna,
                                             std::uint32_t i) {
    // Shared text 5 is stored as 0x80000005. This leaves 31 bits for the number, for own texts as
    // well.
    nueva(fila, columna, TipoCelda::texto).texto = i | marca_compartido;
}

void ConstructorHoja::poner_error(std::uint32_t fila, std::uint32_t columna, std::uint32_t i) {
    nueva(fila, columna, TipoCelda::error).texto = i;
}

void ConstructorHoja::poner_numero(std::uint32_t fila, std::uint32_t columna, double n) {
    nueva(fila, columna, TipoCelda::numero).numero = n;
}

void ConstructorHoja::poner_fecha(std::uint32_t fila, std::uint32_t columna, const FechaHora& f) {
    nueva(fila, columna, TipoCelda::fecha).fecha = Hoja::FechaGuardada{
        std::int16_t(f.anio), std::uint8_t(f.mes), std::uint8_t(f.dia), f.segundos};
}

void ConstructorHoja::poner_logico(std::uint32_t fila, std::uint32_t columna, bool valor) {
    nueva(fila, columna, TipoCelda::logico).logico = valor;
}

void ConstructorHoja::poner_vacia(std::uint32_t fila, std::uint32_t columna) {
    hoja_.filas_ = std::max(hoja_.filas_, fila);
    hoja_.columnas_ = std::max(hoja_.columnas_, columna);
}

void ConstructorHoja::reiniciar() {
    hoja_ = Hoja{};
    en_orden_ = true;
}

Hoja ConstructorHoja::terminar(std::string nombre, BloqueTextos compartidos) {
    auto& v = hoja_.celdas_;
    // Los compartidos van delante de los propios: cada número se corrige una vez.
    const std::uint32_t n = compartidos.cuantos();
    // With 3 shared texts, 0x80000001 becomes 1 and own text 1 becomes 4. Errors name own texts
    // too, so they shift alike.
    for (auto& c : v)
        if (c.tipo == TipoCelda::texto || c.tipo == TipoCelda::error)
            c.texto = (c.texto & marca_compartido) ? c.texto & ~marca_compartido : c.texto + n;
    hoja_.textos_.anteponer(std::move(compartidos));
    if (!en_orden_) {
        // The sort must be stable: it keeps repeats in order of arrival, and the step below relies
        // on that to know which came last.
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return antes(a.fila, a.columna, b.fila, b.columna);
        });
        // De las repetidas queda la última: se recorre al revés y se guarda la primera vista.
        auto igual = [](const auto& a, const auto& b) {
            return a.fila == b.fila && a.columna == b.columna;
        };
        // If A1 arrives as 1 and then as 2, reversing puts 2 first, unique keeps it, and the
        // second reversal restores ascending order.
        std::reverse(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), igual), v.end());
        std::reverse(v.begin(), v.end());
    }
    hoja_.nombre_ = std::move(nombre);
    Hoja h = std::move(hoja_);
    // Moving leaves the row and column counts as they were, so a fresh sheet is assigned before
    // the builder is used again.
    hoja_ = Hoja{};
    en_orden_ = true;
    return h;
}

}  // namespace veldra::hoja
