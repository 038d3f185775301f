/*
 * Turns a stream of cells into whole rows: the poner_ methods add cells to the open row through
 * nueva, and the first cell of a later row, or terminar, makes entregar hand the open row to the
 * destination. Text takes two steps: guardar_texto returns a number, and poner_texto or
 * poner_error then copies the text it names into the row's own buffer. Shared texts stay as an
 * index until their row is handed over.
 */
#include "receptor_filas.h"

#include <algorithm>

namespace veldra::hoja {

// El bit alto del número de un texto dice que es duradero.
constexpr std::uint32_t marca_duradero = 0x80000000;

// Numbers keep growing although the block is emptied. If the block holds one text and base_ is 0,
// the next text gets base_ 1, and number 0 now lies below base_, so texto refuses it instead of
// returning the wrong text.
std::uint32_t ReceptorFilas::guardar_texto(std::string_view t) {
    // El anterior ya se puso (o no se pondrá): solo se guarda el último.
    base_ += textos_.cuantos();
    textos_ = BloqueTextos{};
    return base_ + textos_.guardar(t);
}

std::uint32_t ReceptorFilas::guardar_texto_duradero(std::string_view t) {
    return duraderos_.guardar(t) | marca_duradero;
}

// The view points into the block, so it must be copied before the next guardar_texto; poner_propio
// does that.
std::string_view ReceptorFilas::texto(std::uint32_t n) const {
    if (n & marca_duradero) {
        n &= ~marca_duradero;
        if (n < duraderos_.cuantos()) return duraderos_.texto(n);
    } else if (n >= base_ && n - base_ < textos_.cuantos()) {
        return textos_.texto(n - base_);
    }
    // Un lector que nombra un texto ya olvidado: se lee la hoja entera, que los guarda todos.
    throw CeldasDesordenadas{};
}

ReceptorFilas::CeldaFila& ReceptorFilas::nueva(std::uint32_t fila, std::uint32_t columna,
                                               TipoCelda tipo) {
    if (fila != fila_) {
        if (fila < fila_) throw CeldasDesordenadas{};
        // The open row goes out before fila_ changes, because entregar passes fila_ to the
        // destination.
        entregar();
        fila_ = fila;
    } else if (!celdas_.empty() && columna <= celdas_.back().columna) {
        throw CeldasDesordenadas{};
    }
    // An empty cell goes straight to poner_vacia: it widens the used range but opens no row and is
    // not checked for order.
    poner_vacia(fila, columna);
    CeldaFila& c = celdas_.emplace_back();
    c.columna = columna;
    c.tipo = tipo;
    return c;
}

void ReceptorFilas::poner_propio(std::uint32_t fila, std::uint32_t columna, TipoCelda tipo,
                                 std::uint32_t n) {
    std::string_view t = texto(n);
    CeldaFila& c = nueva(fila, columna, tipo);
    // The offset is taken after nueva, which may have just emptied texto_fila_. It is an offset
    // and not a pointer because the buffer can move as it grows.
    c.texto = std::uint32_t(texto_fila_.size());
    c.largo = std::uint32_t(t.size());
    texto_fila_.append(t);
}

void ReceptorFilas::poner_texto(std::uint32_t fila, std::uint32_t columna, std::uint32_t n) {
    poner_propio(fila, columna, TipoCelda::texto, n);
}

void ReceptorFilas::poner_error(std::uint32_t fila, std::uint32_t columna, std::uint32_t n) {
    poner_propio(fila, columna, TipoCelda::error, n);
}

void ReceptorFilas::poner_texto_compartido(std::uint32_t fila, std::uint32_t columna,
                                           std::uint32_t indice) {
    CeldaFila& c = nueva(fila, columna, TipoCelda::texto);
    c.compartido = true;
    c.texto = indice;
}

void ReceptorFilas::poner_numero(std::uint32_t fila, std::uint32_t columna, double numero) {
    nueva(fila, columna, TipoCelda::numero).numero = numero;
}

void ReceptorFilas::poner_fecha(std::uint32_t fila, std::uint32_t columna, const FechaHora& f) {
    nueva(fila, columna, TipoCelda::fecha).fecha = f;
}

void ReceptorFilas::poner_logico(std::uint32_t fila, std::uint32_t columna, bool valor) {
    nueva(fila, columna, TipoCelda::logico).logico = valor;
}

void ReceptorFilas::poner_vacia(std::uint32_t fila, std::uint32_t columna) {
    filas_ = std::max(filas_, fila);
    columnas_ = std::max(columnas_, columna);
}

// compartidos_ and esperar_ are kept; textos_compartidos is what replaces them.
void ReceptorFilas::reiniciar() {
    textos_ = BloqueTextos{};
    base_ = 0;
    duraderos_ = BloqueTextos{};
    fila_ = 0;
    celdas_.clear();
    texto_fila_.clear();
    filas_ = columnas_ = 0;
    descartada_ = false;
    destino_.reiniciar();
}

void ReceptorFilas::entregar() {
    if (celdas_.empty()) return;
    if (!descartada_) {
        entrega_.clear();
        for (const CeldaFila& c : celdas_) {
            Celda& d = entrega_.emplace_back(CeldaEnFila{c.columna, {}}).celda;
            d.tipo = c.tipo;
            d.numero = c.numero;
            d.fecha = c.fecha;
            d.logico = c.logico;
            if (!c.compartido) {
                // The view is built before substr, which on the string itself would return a
                // temporary copy and leave d.texto dangling.
                d.texto = std::string_view(texto_fila_).substr(c.texto, c.largo);
                continue;
            }
            // Los textos compartidos se leen en otro hilo: se esperan al necesitar el primero.
            if (!compartidos_ && esperar_) compartidos_ = &esperar_();
            if (!compartidos_ || c.texto >= compartidos_->cuantos()) {
                // Stays set until reiniciar. Later rows are still checked for order and counted in
                // the range, but not handed over.
                descartada_ = true;
                destino_.descartar();
                break;
            }
            d.texto = compartidos_->texto(c.texto);
        }
        if (!descartada_) destino_.fila(fila_, entrega_);
    }
    celdas_.clear();
    // Cleared only after the destination returns, since the texts it received point into this
    // buffer.
    texto_fila_.clear();
}

void ReceptorFilas::terminar(const BloqueTextos& compartidos) {
    compartidos_ = &compartidos;
    esperar_ = nullptr;
    entregar();
    fila_ = 0;
}

}  // namespace veldra::hoja
