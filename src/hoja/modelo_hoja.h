#pragma once

// La hoja activa de un libro tal como la dan los lectores (.xlsx, .xls y .ods): su nombre, su
// rango usado y, por celda, la clase de valor y el valor.
//
// El rango usado empieza en A1 y llega a la última fila y la última columna en que el archivo
// trae una celda, con valor o sin él (una celda vacía con formato cuenta, como en el rango
// usado de Excel). Solo se guardan las celdas con valor, en un único vector ordenado por fila
// y columna, y los textos en un solo bloque: la memoria crece con lo que el archivo trae, no
// con el rango que declara ni con la referencia más alta.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modelo_fecha.h"

namespace veldra::hoja {

enum class TipoCelda : std::uint8_t { vacia, texto, numero, fecha, logico, error };

// Textos uno tras otro en un solo bloque, nombrados por su número de orden desde 0.
class BloqueTextos {
  public:
    std::uint32_t guardar(std::string_view texto) {
        textos_.append(texto);
        fin_.push_back(std::uint32_t(textos_.size()));
        return std::uint32_t(fin_.size() - 1);
    }
    std::string_view texto(std::uint32_t i) const {
        std::uint32_t inicio = i == 0 ? 0 : fin_[i - 1];
        return std::string_view(textos_).substr(inicio, fin_[i] - inicio);
    }
    std::uint32_t cuantos() const { return std::uint32_t(fin_.size()); }
    // Pone los textos de `otro` delante de los propios, que pasan a numerarse desde
    // otro.cuantos().
    void anteponer(BloqueTextos&& otro);

  private:
    std::string textos_;
    std::vector<std::uint32_t> fin_;  // dónde acaba cada texto
};

// Una celda leída. `texto` es el texto o el texto del error ("#DIV/0!") y vale mientras la
// Hoja de la que sale siga viva y en su sitio (sin moverla).
struct Celda {
    TipoCelda tipo = TipoCelda::vacia;
    std::string_view texto;
    double numero = 0;
    FechaHora fecha;
    bool logico = false;
};

class Hoja {
  public:
    const std::string& nombre() const { return nombre_; }
    // Tamaño del rango usado (0 y 0 si la hoja no tiene celdas).
    std::uint32_t filas() const { return filas_; }
    std::uint32_t columnas() const { return columnas_; }
    // La celda de la fila y la columna dadas, desde 1; vacía fuera del rango.
    Celda celda(std::uint32_t fila, std::uint32_t columna) const;
    // Las columnas() celdas de una fila, en `celdas` (que se reutiliza de una fila a otra).
    void leer_fila(std::uint32_t fila, std::vector<Celda>& celdas) const;
    // Cuántas celdas tienen valor.
    std::size_t celdas_con_valor() const { return celdas_.size(); }

  private:
    friend class ConstructorHoja;

    // Fecha en 8 bytes para que una celda guardada ocupe 16.
    struct FechaGuardada {
        std::int16_t anio;
        std::uint8_t mes, dia;
        std::int32_t segundos;
    };
    struct CeldaGuardada {
        std::uint32_t fila;
        std::uint16_t columna;  // hasta 16.384: cabe en 16 bits
        TipoCelda tipo;
        union {
            double numero;
            std::uint32_t texto;  // índice en textos_
            bool logico;
            FechaGuardada fecha;
        };
    };
    static_assert(sizeof(CeldaGuardada) == 16);

    Celda desplegar(const CeldaGuardada& c) const;

    std::string nombre_;
    std::uint32_t filas_ = 0;
    std::uint32_t columnas_ = 0;
    std::vector<CeldaGuardada> celdas_;
    BloqueTextos textos_;
};

// Quien recibe las celdas de la hoja activa a medida que un lector las encuentra: la
// ConstructorHoja, que guarda la hoja entera, o quien las pasa fila a fila a una tabla sin
// guardarla (receptor_filas.h). Filas y columnas desde 1 y dentro de los límites de una hoja;
// los lectores lo comprueban antes.
//
// El número que da guardar_texto vale para las celdas que se ponen antes del siguiente
// guardar_texto, que es como lo usan los lectores; un texto que se nombra en varias filas (las
// copias de una fila repetida de un .ods, los errores de un .xls) se guarda con
// guardar_texto_duradero, cuyo número vale hasta el final.
class ReceptorCeldas {
  public:
    virtual ~ReceptorCeldas() = default;

    // Añade un texto propio de la hoja (en línea, resultado de fórmula, error) y devuelve su
    // número.
    virtual std::uint32_t guardar_texto(std::string_view texto) = 0;
    virtual std::uint32_t guardar_texto_duradero(std::string_view texto) {
        return guardar_texto(texto);
    }

    virtual void poner_texto(std::uint32_t fila, std::uint32_t columna,
                             std::uint32_t texto_propio) = 0;
    // El texto compartido número `indice` (el lector comprueba que existe antes de terminar).
    virtual void poner_texto_compartido(std::uint32_t fila, std::uint32_t columna,
                                        std::uint32_t indice) = 0;
    virtual void poner_error(std::uint32_t fila, std::uint32_t columna,
                             std::uint32_t texto_propio) = 0;
    virtual void poner_numero(std::uint32_t fila, std::uint32_t columna, double numero) = 0;
    virtual void poner_fecha(std::uint32_t fila, std::uint32_t columna, const FechaHora& fecha) = 0;
    virtual void poner_logico(std::uint32_t fila, std::uint32_t columna, bool valor) = 0;
    // Una celda sin valor: solo ensancha el rango usado.
    virtual void poner_vacia(std::uint32_t fila, std::uint32_t columna) = 0;

    // Olvida todas las celdas recibidas: el lector vuelve a leer la hoja desde el principio.
    virtual void reiniciar() = 0;

    // Lo que el lector sabe antes de las celdas y no todos los receptores necesitan: cómo
    // obtener los textos compartidos (que pueden estar leyéndose en otro hilo: la función
    // espera a que estén) y cuántas filas declara el archivo (solo orienta el progreso).
    virtual void textos_compartidos(std::function<const BloqueTextos&()> esperar) { (void)esperar; }
    virtual bool quiere_filas_declaradas() const { return false; }
    virtual void filas_declaradas(std::uint32_t filas) { (void)filas; }
    // Lo leído de la parte de las celdas, cuando el archivo no declara sus filas.
    virtual void avance_lectura(std::uint64_t hecho, std::uint64_t total) {
        (void)hecho, (void)total;
    }
};

// Lo que un lector deja, además de las celdas que dio a su receptor: el nombre de la hoja y
// los textos compartidos del libro (los que nombra poner_texto_compartido).
struct HojaLeida {
    std::string nombre;
    BloqueTextos compartidos;
};

// Arma una Hoja a medida que un lector encuentra las celdas. Los textos se guardan aparte y
// las celdas los nombran por número: los textos compartidos de un libro (que pueden leerse
// en otro hilo a la vez que la hoja) se guardan una vez aunque muchas celdas los usen. Filas
// y columnas desde 1 y dentro de los límites de una hoja; los lectores lo comprueban antes.
class ConstructorHoja : public ReceptorCeldas {
  public:
    ConstructorHoja();

    std::uint32_t guardar_texto(std::string_view texto) override {
        return hoja_.textos_.guardar(texto);
    }
    void poner_texto(std::uint32_t fila, std::uint32_t columna,
                     std::uint32_t texto_propio) override;
    void poner_texto_compartido(std::uint32_t fila, std::uint32_t columna,
                                std::uint32_t indice) override;
    void poner_error(std::uint32_t fila, std::uint32_t columna,
                     std::uint32_t texto_propio) override;
    void poner_numero(std::uint32_t fila, std::uint32_t columna, double numero) override;
    void poner_fecha(std::uint32_t fila, std::uint32_t columna, const FechaHora& fecha) override;
    void poner_logico(std::uint32_t fila, std::uint32_t columna, bool valor) override;
    void poner_vacia(std::uint32_t fila, std::uint32_t columna) override;
    // Olvida las celdas, los textos propios y el rango recibidos hasta ahora: el lector vuelve
    // a leer la hoja desde el principio por otro camino.
    void reiniciar() override;

    // Entrega la hoja con los textos compartidos del libro. Si las celdas llegaron
    // desordenadas se ordenan; de una celda repetida queda la última.
    Hoja terminar(std::string nombre, BloqueTextos compartidos = {});

  private:
    Hoja::CeldaGuardada& nueva(std::uint32_t fila, std::uint32_t columna, TipoCelda tipo);

    Hoja hoja_;
    bool en_orden_ = true;
};

}  // namespace veldra::hoja
