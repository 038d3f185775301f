#pragma once

// Las reglas de la ventana de ajustes, sin la ventana: el orden de las seis columnas de la
// hoja de pedido, las carpetas elegidas y la copia de los ajustes a las variables al cerrar.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/sesion/sesion.h"

namespace veldra::nucleo {

// Las columnas de la hoja, numeradas del 1 al 6.
inline const std::array<std::string, 6> nombres_columnas = {"Código", "Nombre",     "Grupo",
                                                            "Precio", "Existencia", "Pedido"};
// 1 a 6 por el nombre de la columna (sin distinguir mayúsculas ni la tilde de Código); 0 si no.
int numero_columna(const std::string& nombre);

class ModeloOpciones {
  public:
    // Abre xsistema (reparándola si falta) y pone en su posición las columnas vacías.
    // Lanza Error si la tabla no se puede abrir o no tiene registro.
    explicit ModeloOpciones(Sesion& s);

    // El valor (1 a 6) de la lista de la columna k (1 para A ... 6 para F).
    int columna(int k) const;
    // Elegir en la lista k la entrada j: la otra lista que mostraba j toma el valor que
    // tenía k, de modo que los seis valores siguen siendo una permutación.
    void valores(int k, int j);
    int elvalor() const { return elvalor_; }

    // Textos de los ajustes: archifis, mensa, cimagen, filtro. Se escriben en el registro
    // al momento. Un texto más largo que su campo se rechaza con Error.
    std::string texto(const std::string& campo) const;
    void poner_texto(const std::string& campo, const std::string& valor);
    // La condición de clientes se comprueba antes de guardarla (validar_condicion_clientes,
    // con los clientes del archivo de empresas de estos ajustes): si no vale lanza Error con
    // el motivo y la guardada no cambia.
    void poner_filtro(const std::string& condicion);

    // Resultado de los selectores de carpeta (nullopt: el usuario canceló).
    void busca_archifis(const std::optional<std::string>& carpeta);
    void busca_mensa(const std::optional<std::string>& carpeta);
    void busca_cimagen(const std::optional<std::string>& carpeta);

    // Copia el registro en las variables y cierra la tabla.
    void cerrar();

  private:
    tablas::Tabla& tabla() const;
    Sesion& s_;
    uint32_t registro_ = 0;
    int elvalor_ = 0;
};

// Cambios pedidos de una vez, como los pide la orden "opciones": textos por campo de xsistema
// ("mensa" y "cimagen" como carpetas elegidas) y columnas (columna 1-6, entrada 1-6) en orden.
struct CambiosOpciones {
    std::map<std::string, std::string> textos;
    std::vector<std::pair<int, int>> columnas;
};

// Todo se valida antes de cambiar nada (la condición de clientes, el ancho de cada texto en
// xsistema); luego se aplica en el orden pedido. Devuelve el modelo con los cambios, para
// mostrarlo y cerrarlo. Lanza Error si algo no vale.
std::unique_ptr<ModeloOpciones> cambiar_opciones(Sesion& s, const CambiosOpciones& c);

}  // namespace veldra::nucleo
