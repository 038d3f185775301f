/*
 * Works out an arithmetic text while reading it, without building a tree. Each precedence level is
 * a method that calls the next tighter one: suma, producto, potencia, signo, numero. They share
 * the position i_, and an empty result from one level passes straight up as failure.
 */
#include "calculadora.h"

#include <charconv>
#include <cmath>

namespace veldra::expresion {

namespace {

class Calculo {
  public:
    explicit Calculo(std::string_view s) : s_(s) {}

    // The whole text must be consumed, so "2)" fails although its start is valid. An infinite
    // result also counts as no value.
    std::optional<double> valor() {
        auto v = suma();
        if (!v || i_ != s_.size() || !std::isfinite(*v)) return std::nullopt;
        return *v;
    }

  private:
    // Past the end it gives a null character, which lets the callers look one character ahead
    // without checking the length.
    char en(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    std::optional<double> suma() {
        auto a = producto();
        while (a && (en(i_) == '+' || en(i_) == '-')) {
            char op = s_[i_++];
            auto b = producto();
            if (!b) return std::nullopt;
            a = op == '+' ? *a + *b : *a - *b;
        }
        return a;
    }

    std::optional<double> producto() {
        auto a = potencia();
        while (a && (en(i_) == '/' || (en(i_) == '*' && en(i_ + 1) != '*'))) {
            char op = s_[i_++];
            auto b = potencia();
            if (!b) return std::nullopt;
            if (op == '/' && *b == 0) return std::nullopt;
            a = op == '*' ? *a * *b : *a / *b;
        }
        return a;
    }

    std::optional<double> potencia() {
        auto a = signo();
        // The right operand is a signo and not another potencia, so powers group from the left:
        // 2**3**2 is 8**2, 64. The sign binds tighter, so -2**2 is 4.
        while (a && en(i_) == '*' && en(i_ + 1) == '*') {
            i_ += 2;
            auto b = signo();
            if (!b) return std::nullopt;
            a = std::pow(*a, *b);
            if (!std::isfinite(*a)) return std::nullopt;
        }
        return a;
    }

    // Calling itself lets signs pile up: in "2--3" the second "-" belongs to the 3 and the result
    // is 5.
    std::optional<double> signo() {
        if (en(i_) == '-') {
            ++i_;
            auto v = signo();
            if (!v) return std::nullopt;
            return -*v;
        }
        return numero();
    }

    // Cifras con un punto a lo sumo: "5", "5.", ".5"; el punto solo no es un número.
    std::optional<double> numero() {
        size_t inicio = i_;
        bool punto = false, cifras = false;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c >= '0' && c <= '9') {
                cifras = true;
            } else if (c == '.' && !punto) {
                punto = true;
            } else {
                break;
            }
            ++i_;
        }
        if (!cifras) return std::nullopt;
        double v = 0;
        std::from_chars(s_.data() + inicio, s_.data() + i_, v);  // admite ".5" y "5."
        return v;
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

// Just the outer blanks are cut. "2 + 3" gives nothing, because the reading stops at the inner
// blank.
std::optional<double> f_calcula(std::string_view expresion) {
    size_t a = expresion.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    size_t b = expresion.find_last_not_of(' ');
    return Calculo(expresion.substr(a, b - a + 1)).valor();
}

}  // namespace veldra::expresion
