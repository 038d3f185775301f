#pragma once

// Una caja que escribe en mayúsculas: cada letra se cambia al teclearla (las claves, los
// nombres de usuario y las palabras de búsqueda se comparan en mayúsculas).

#include <QValidator>

namespace veldra::ventanas {

class ValidadorMayusculas : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace veldra::ventanas
