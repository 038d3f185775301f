/*
 * Runs the row-by-row reading path and rebuilds a whole sheet from it: leer_hoja_activa feeds the
 * receiver, which hands rows to the collector, which copies them into a ConstructorHoja. The
 * collector also counts restarts and discards, but leer_por_filas drops those counts, so a test
 * that needs them must create its own collector.
 */
#pragma once

// La hoja activa leída por filas (ReceptorFilas) y vuelta a armar con las filas entregadas,
// para compararla con la que arma la ConstructorHoja.

#include <string>
#include <vector>

#include "hoja/lector_hoja.h"

namespace veldra::hoja::pruebas_lector {

// Guarda en una hoja las filas que llegan.
class RecolectorFilas : public DestinoFilas {
  public:
    void fila(std::uint32_t f, const std::vector<CeldaEnFila>& celdas) override {
        for (const CeldaEnFila& e : celdas) {
            const Celda& c = e.celda;
            const std::uint32_t col = e.columna;
            switch (c.tipo) {
                case TipoCelda::texto:
                    hoja_.poner_texto(f, col, hoja_.guardar_texto(c.texto));
                    break;
                case TipoCelda::error:
                    hoja_.poner_error(f, col, hoja_.guardar_texto(c.texto));
                    break;
                case TipoCelda::numero:
                    hoja_.poner_numero(f, col, c.numero);
                    break;
                case TipoCelda::fecha:
                    hoja_.poner_fecha(f, col, c.fecha);
                    break;
                case TipoCelda::logico:
                    hoja_.poner_logico(f, col, c.logico);
                    break;
                // Skipped here; terminar restores the sheet's extent.
                case TipoCelda::vacia:
                    break;
            }
        }
    }
    void reiniciar() override {
        hoja_.reiniciar();
        ++reinicios;
    }
    // Only counted: the cells already gathered stay in hoja_.
    void descartar() override { ++descartes; }

    Hoja terminar(const std::string& nombre, std::uint32_t filas, std::uint32_t columnas) {
        // Marks the far corner, (5, 3) for 5 rows and 3 columns, because fila drops the empty
        // cells that may reach it.
        if (filas && columnas) hoja_.poner_vacia(filas, columnas);
        return hoja_.terminar(nombre);
    }

    int reinicios = 0, descartes = 0;

  private:
    ConstructorHoja hoja_;
};

inline Hoja leer_por_filas(const std::string& ruta) {
    RecolectorFilas r;
    ReceptorFilas receptor(r);
    // A separate statement, since the receiver's totals are read only after the whole sheet has
    // gone through.
    std::string nombre = leer_hoja_activa(ruta, receptor);
    return r.terminar(nombre, receptor.filas(), receptor.columnas());
}

}  // namespace veldra::hoja::pruebas_lector
