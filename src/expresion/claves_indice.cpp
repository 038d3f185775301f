#include "claves_indice.h"

#include "expresion.h"

namespace veldra::expresion {

namespace {

class EvaluadorExpresion : public tablas::EvaluadorClave {
  public:
    explicit EvaluadorExpresion(Expresion e) : e_(std::move(e)) {}
    tablas::Valor evaluar(const tablas::Registro& r) override { return e_.evaluar(r); }

  private:
    Expresion e_;
};

}  // namespace

std::unique_ptr<tablas::EvaluadorClave> CompiladorClavesExpresion::compilar(
    std::string_view expresion, const tablas::Tabla& tabla) const {
    // Las claves comparan textos enteros (como exacta) y no usan el reloj: DATE() en una
    // clave daría un índice que cambia solo, pero el lenguaje lo admite y se respeta.
    return std::make_unique<EvaluadorExpresion>(Expresion::compilar(expresion, Ambito(tabla)));
}

std::shared_ptr<const tablas::CompiladorClaves> compilador_claves() {
    static const auto c = std::make_shared<const CompiladorClavesExpresion>();
    return c;
}

}  // namespace veldra::expresion
