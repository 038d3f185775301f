// La aritmética de la calculadora: lo que vale y lo que no tiene valor.

#include <gtest/gtest.h>

#include "expresion/calculadora.h"

namespace veldra::expresion {
namespace {

TEST(Calculadora, ValorDeCadaExpresion) {
    // Powers group from the left, so 2**3**2 is 8**2 = 64, and a leading minus belongs to its
    // number, so -2**2 is 4. Spaces are accepted only around the whole text. A division by zero
    // leaves no value even if later multiplied by 0, nor does a result too large for a double.
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"2+3*4", 14},
        {"14.00*2", 28},
        {"2**10", 1024},
        {"2**3**2", 64},  // de izquierda a derecha
        {"2*3**2", 18},
        {"-2**2", 4},
        {"2**-1", 0.5},
        {"10/3*3", 10},
        {"10-4-3", 3},
        {"8/4/2", 1},
        {"3.33*3", 9.99},
        {"-5+2", -3},
        {"2*-3", -6},
        {"2--3", 5},
        {"--3", 3},
        {"500", 500},
        {".5+5.", 5.5},
        {"   7  ", 7},
        {"12+", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.2.3", std::nullopt},
        {"2+*3", std::nullopt},
        {"2***3", std::nullopt},
        {"+5", std::nullopt},
        {"*5", std::nullopt},
        {".", std::nullopt},
        {"1 + 2", std::nullopt},
        {"(1+2)", std::nullopt},
        {"1e3", std::nullopt},
        {"5/0", std::nullopt},
        {"5/(0)", std::nullopt},
        {"1/0*0", std::nullopt},
        {"10**400", std::nullopt},
    };
    for (const auto& c : casos) {
        auto v = f_calcula(c.texto);
        // Stopping here when only one side has a value keeps the comparison below from reading an
        // empty optional.
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << "«" << c.texto << "»";
        if (v) {
            // The comparison allows a few units in the last place, which 10/3*3 and 3.33*3 may
            // need.
            EXPECT_DOUBLE_EQ(*v, *c.valor) << "«" << c.texto << "»";
        }
    }
}

}  // namespace
}  // namespace veldra::expresion
