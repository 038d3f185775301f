#pragma once

// Un receptor de celdas que no guarda la hoja: junta las celdas de cada fila y entrega la
// fila entera, en orden, a quien la consume (la tabla de trabajo de cargaexcel). La memoria
// es la de una fila, no la de la hoja.
//
// Solo sirve si las celdas llegan en orden de fila y columna, como las escriben las hojas de
// cálculo; una celda que llega antes que otra ya recibida (o repetida) lanza
// CeldasDesordenadas, y quien lee vuelve a leer con la ConstructorHoja, que las ordena.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modelo_hoja.h"

namespace veldra::hoja {

// Las celdas del archivo no vienen en orden: hay que leer la hoja entera.
struct CeldasDesordenadas {};

// Una celda con valor de una fila entregada y su columna, desde 1.
struct CeldaEnFila {
    std::uint32_t columna;
    Celda celda;
};

class DestinoFilas {
  public:
    virtual ~DestinoFilas() = default;
    // Una fila con alguna celda con valor, en orden creciente; las filas sin valor no llegan.
    // `celdas` son solo las que tienen valor, por columna creciente (una fila con una celda en
    // XFD no cuesta 16.384), y valen hasta que vuelve.
    virtual void fila(std::uint32_t fila, const std::vector<CeldaEnFila>& celdas) = 0;
    // Lo entregado no vale: la lectura vuelve a empezar desde la primera fila.
    virtual void reiniciar() = 0;
    // La hoja tiene un texto compartido que no existe: no llegan más filas, y el lector lo
    // rechaza al terminar.
    virtual void descartar() = 0;
    // Para el progreso: cuántas filas declara el archivo o, si no las declara, cuánto se
    // lleva leído de la parte de las celdas.
    virtual void filas_declaradas(std::uint32_t filas) { (void)filas; }
    virtual void avance_lectura(std::uint64_t hecho, std::uint64_t total) {
        (void)hecho, (void)total;
    }
};

class ReceptorFilas : public ReceptorCeldas {
  public:
    explicit ReceptorFilas(DestinoFilas& destino) : destino_(destino) {}

    std::uint32_t guardar_texto(std::string_view texto) override;
    std::uint32_t guardar_texto_duradero(std::string_view texto) override;
    void poner_texto(std::uint32_t fila, std::uint32_t columna, std::uint32_t texto) override;
    void poner_texto_compartido(std::uint32_t fila, std::uint32_t columna,
                                std::uint32_t indice) override;
    void poner_error(std::uint32_t fila, std::uint32_t columna, std::uint32_t texto) override;
    void poner_numero(std::uint32_t fila, std::uint32_t columna, double numero) override;
    void poner_fecha(std::uint32_t fila, std::uint32_t columna, const FechaHora& fecha) override;
    void poner_logico(std::uint32_t fila, std::uint32_t columna, bool valor) override;
    void poner_vacia(std::uint32_t fila, std::uint32_t columna) override;
    void reiniciar() override;
    void textos_compartidos(std::function<const BloqueTextos&()> esperar) override {
        esperar_ = std::move(esperar);
        compartidos_ = nullptr;
    }
    bool quiere_filas_declaradas() const override { return true; }
    void filas_declaradas(std::uint32_t filas) override { destino_.filas_declaradas(filas); }
    void avance_lectura(std::uint64_t hecho, std::uint64_t total) override {
        destino_.avance_lectura(hecho, total);
    }

    // Entrega la última fila, con los textos compartidos que dejó el lector (los que daba
    // la función de textos_compartidos ya no están en su sitio). Después, filas() y
    // columnas() dan el rango usado.
    void terminar(const BloqueTextos& compartidos);
    std::uint32_t filas() const { return filas_; }
    std::uint32_t columnas() const { return columnas_; }

  private:
    // Una celda de la fila abierta; el texto, en texto_fila_ o entre los compartidos.
    struct CeldaFila {
        std::uint32_t columna;
        TipoCelda tipo;
        bool compartido = false;
        std::uint32_t texto = 0, largo = 0;  // en texto_fila_, o el índice compartido
        double numero = 0;
        FechaHora fecha;
        bool logico = false;
    };

    CeldaFila& nueva(std::uint32_t fila, std::uint32_t columna, TipoCelda tipo);
    void poner_propio(std::uint32_t fila, std::uint32_t columna, TipoCelda tipo,
                      std::uint32_t texto);
    std::string_view texto(std::uint32_t numero) const;
    void entregar();

    DestinoFilas& destino_;
    std::function<const BloqueTextos&()> esperar_;
    const BloqueTextos* compartidos_ = nullptr;
    bool descartada_ = false;

    // Los textos de guardar_texto: a lo sumo los que no se han puesto todavía, numerados
    // desde base_; los duraderos, aparte y con el bit alto.
    BloqueTextos textos_;
    std::uint32_t base_ = 0;
    BloqueTextos duraderos_;

    std::uint32_t fila_ = 0;  // la fila abierta (0: ninguna)
    std::vector<CeldaFila> celdas_;
    std::string texto_fila_;
    std::vector<CeldaEnFila> entrega_;

    std::uint32_t filas_ = 0, columnas_ = 0;
};

}  // namespace veldra::hoja
