#pragma once

// El lenguaje de condiciones, expresiones y órdenes, al estilo xBase: se compila una vez
// (nombres resueltos a campos y variables, tipos comprobados donde se conocen) y se evalúa
// sobre un registro tras otro sin pedir memoria nueva.
//
//   Ambito ambito(tabla);                       // o Ambito(areas), con .con_variables(&v)
//   auto c = Expresion::compilar_condicion("vendedor = '01' .AND. 'CAFE' $ UPPER(nomcli)",
//                                          ambito, {Comparacion::consulta});
//   tabla.recorrer([&](const Registro& r) { if (c.cumple(r)) ...; return true; });

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ambito.h"
#include "celda.h"
#include "error_expresion.h"
#include "tablas/tabla.h"
#include "tipo.h"

namespace veldra::expresion {

struct Programa;

struct OpcionesExpresion {
    Comparacion comparacion = Comparacion::exacta;
    // El reloj de DATE() y TIME(); vacío: el del sistema, en hora local.
    std::function<tablas::FechaHora()> reloj;
};

class Expresion {
  public:
    // Lanza ErrorExpresion con la columna de la sintaxis mal escrita, del nombre que no es
    // campo ni variable, o de los tipos que ya se sabe que no casan ("abc" + 1). Las tablas
    // y las variables del ámbito deben vivir mientras viva la expresión.
    static Expresion compilar(std::string_view texto, const Ambito& ambito = {},
                              const OpcionesExpresion& opciones = {});
    // Como compilar(), y además el resultado debe ser lógico.
    static Expresion compilar_condicion(std::string_view texto, const Ambito& ambito = {},
                                        const OpcionesExpresion& opciones = {});

    Expresion(Expresion&&) noexcept;
    Expresion& operator=(Expresion&&) noexcept;
    ~Expresion();

    // Evaluación sobre el registro actual de la tabla principal; sin registro, para las
    // expresiones que no nombran campos; o con el registro actual de cada tabla de alias(),
    // en su orden (nullptr donde no haya). Lanza ErrorExpresion (tipos, topes, división por
    // cero) o el Error del motor al leer un campo. Una Expresion no se evalúa desde dos
    // hilos a la vez: guarda en sí los valores intermedios.
    tablas::Valor evaluar();
    tablas::Valor evaluar(const tablas::Registro& registro);
    tablas::Valor evaluar(std::span<const tablas::Registro* const> registros);
    // Lo mismo sin copiar a Valor; la celda vale hasta la siguiente evaluación.
    const Celda& evaluar_celda(const tablas::Registro& registro);

    // La condición se cumple si da .T.; .F. y el nulo no la cumplen; otro tipo es error.
    bool cumple();
    bool cumple(const tablas::Registro& registro);
    bool cumple(std::span<const tablas::Registro* const> registros);

    const std::string& texto() const;
    // El tipo que se sabe al compilar; desconocido si depende de variables.
    Tipo tipo() const;
    // Alias de las tablas que puede nombrar; el primero es el de la principal ("" sin tabla).
    std::vector<std::string> alias() const;
    // Índice del campo de la tabla principal cuando la expresión es solo ese campo.
    std::optional<int> campo_directo() const;
    // El resultado es siempre entero: RECNO(), LEN(), AT(), YEAR(), INT() y semejantes.
    bool da_entero() const;
    // El mayor número de decimales de los campos numéricos que nombra (0 si ninguno).
    int decimales_de_campos() const;

  private:
    explicit Expresion(std::unique_ptr<Programa> p);
    const Celda& calcular();
    bool verdadera(const Celda& c) const;
    std::unique_ptr<Programa> p_;
};

}  // namespace veldra::expresion
