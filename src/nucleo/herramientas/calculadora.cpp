#include "nucleo/herramientas/calculadora.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "expresion/calculadora.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// El "=" escribe el valor en un campo de 16 con dos decimales: "           14.00".
constexpr size_t ancho_igual = 16;
constexpr int decimales_igual = 2;

const Color azul_memoria{0, 128, 192};
const Color gris_memoria{240, 240, 240};

// Si el texto es una expresión bien formada aunque no tenga valor: números con a lo sumo
// un punto, cada uno con los "-" de signo que lleve delante, separados por + - * / o **.
// f_calcula no da valor ni al texto mal escrito ni al que divide por cero; la caja del
// valor los distingue.
bool bien_formada(std::string_view s) {
    size_t i = 0;
    for (;;) {
        while (i < s.size() && s[i] == '-')
            ++i;
        bool cifras = false, punto = false;
        for (; i < s.size(); ++i) {
            if (s[i] >= '0' && s[i] <= '9')
                cifras = true;
            else if (s[i] == '.' && !punto)
                punto = true;
            else
                break;
        }
        if (!cifras) return false;
        if (i == s.size()) return true;
        const char op = s[i++];
        if (op == '*' && i < s.size() && s[i] == '*')
            ++i;
        else if (op != '+' && op != '-' && op != '*' && op != '/')
            return false;
    }
}

// Lo que vale la expresión para la caja del valor.
struct Valoracion {
    enum class Tipo { vacia, valor, sin_valor, division_por_cero, desbordamiento } tipo;
    double valor = 0;
};

Valoracion valorar(std::string_view recortada) {
    using T = Valoracion::Tipo;
    if (recortada.empty()) return {T::vacia};
    if (auto v = expresion::f_calcula(recortada)) return {T::valor, *v};
    if (!bien_formada(recortada)) return {T::sin_valor};
    // Bien formada y sin valor: un divisor cero o un número que no cabe en un double. Si
    // multiplicando en vez de dividir hay valor, lo que faltaba era un divisor. En una
    // expresión bien formada "/" va entre cifras o ante un signo: el cambio nunca forma "**".
    std::string por(recortada);
    for (char& c : por)
        if (c == '/') c = '*';
    if (expresion::f_calcula(por)) return {T::division_por_cero};
    return {T::desbordamiento};
}

}  // namespace

std::string fijo_redondeado(double v, int decimales) {
    if (!std::isfinite(v)) return {};
    // Un double finito escrito en fijo cabe en 309 cifras enteras y 17 decimales
    // significativas tras los ceros del exponente mínimo (-324): 400 sobran.
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, std::fabs(v), std::chars_format::fixed);
    const std::string s(b, r.ptr);
    const size_t p = s.find('.');
    std::string cifras = s.substr(0, p);
    std::string dec = p == std::string::npos ? "" : s.substr(p + 1);
    const bool sube = int(dec.size()) > decimales && dec[decimales] >= '5';
    dec.resize(decimales, '0');
    cifras += dec;
    if (sube) {
        size_t i = cifras.size();
        while (i > 0 && cifras[i - 1] == '9')
            cifras[--i] = '0';
        if (i == 0)
            cifras.insert(0, "1");
        else
            ++cifras[i - 1];
    }
    std::string entero = cifras.substr(0, cifras.size() - decimales);
    std::string texto = entero + (decimales > 0 ? "." + cifras.substr(entero.size()) : "");
    const bool cero = cifras.find_first_not_of('0') == std::string::npos;
    return v < 0 && !cero ? "-" + texto : texto;
}

std::string en_mascara(double v, std::string_view mascara) {
    const size_t punto = mascara.find('.');
    const std::string_view ent = mascara.substr(0, punto);
    const std::string_view dec =
        punto == std::string_view::npos ? std::string_view{} : mascara.substr(punto + 1);
    size_t cifras_ent = 0, cifras_dec = 0;
    for (char c : ent)
        cifras_ent += c == '9';
    for (char c : dec)
        cifras_dec += c == '9';
    const std::string fijo = fijo_redondeado(v, int(cifras_dec));
    if (fijo.empty()) return std::string(texto_desbordamiento);
    const bool negativo = fijo[0] == '-';
    const size_t inicio = negativo ? 1 : 0;
    const size_t p = fijo.find('.');
    const std::string entero = fijo.substr(inicio, p == std::string::npos ? p : p - inicio);
    if (entero.size() > cifras_ent) return std::string(texto_desbordamiento);
    std::string r;
    const bool miles = ent.find(',') != std::string_view::npos;
    for (size_t i = 0; i < entero.size(); ++i) {
        if (miles && i > 0 && (entero.size() - i) % 3 == 0) r += ',';
        r += entero[i];
    }
    if (p != std::string::npos) r += fijo.substr(p);
    if (negativo) r = "-" + r;
    if (r.size() < mascara.size()) r.insert(0, mascara.size() - r.size(), ' ');
    return r;
}

std::string_view tecla_de_acceso(char c) {
    switch (c) {
        case '0':
            return "0";
        case '1':
            return "1";
        case '2':
            return "2";
        case '3':
            return "3";
        case '4':
            return "4";
        case '5':
            return "5";
        case '6':
            return "6";
        case '7':
            return "7";
        case '8':
            return "8";
        case '9':
            return "9";
        case '.':
            return ".";
        case '+':
            return "+";
        case '-':
            return "-";
        case '*':
            return "*";
        case '/':
            return "/";
        case '=':
            return "=";
        case 'C':
        case 'c':
            return "C";
        case 'B':
        case 'b':
            return "B";
        case 'T':
        case 't':
            return "Copiar Total";
        default:
            return {};
    }
}

Calculadora::Calculadora(std::string mascara) : mascara_(std::move(mascara)) {
    poner_resultado(en_mascara(0, mascara_));
}

Color Calculadora::color_mr() const {
    return mmas_ != 0 || mmenos_ != 0 ? azul_memoria : gris_memoria;
}

void Calculadora::poner_resultado(std::string texto) {
    resultado_ = std::move(texto);
    // El número de la caja es su texto sin puntos ni comas entre 100 (dos decimales); lo que
    // no es un número ("Error", "Desbordamiento") vale 0.
    std::string cifras;
    for (char c : resultado_)
        if (c != '.' && c != ',' && c != ' ') cifras += c;
    long long n = 0;
    const auto r = std::from_chars(cifras.data(), cifras.data() + cifras.size(), n);
    const bool numero = r.ec == std::errc{} && r.ptr == cifras.data() + cifras.size();
    resulta2_ = numero ? double(n) / 100 : 0;
}

void Calculadora::mostrar() {
    using T = Valoracion::Tipo;
    const Valoracion v = valorar(recortar(calculando_));
    switch (v.tipo) {
        case T::vacia:
            poner_resultado(en_mascara(0, mascara_));
            break;
        case T::valor:
            poner_resultado(en_mascara(v.valor, mascara_));
            break;
        case T::division_por_cero:
            poner_resultado(std::string(texto_error_calculo));
            break;
        case T::desbordamiento:
            poner_resultado(std::string(texto_desbordamiento));
            break;
        case T::sin_valor:
            break;  // la caja guarda el último valor
    }
}

void Calculadora::igual() {
    const std::string_view recortada = recortar(calculando_);
    const Valoracion v = valorar(recortada);
    if (v.tipo != Valoracion::Tipo::valor) return;
    // Un valor que no cabe en la máscara no se guarda ni reemplaza la expresión: la caja
    // dice "Desbordamiento" y la expresión sigue a la vista para corregirla.
    if (en_mascara(v.valor, mascara_) == texto_desbordamiento) return;
    if (al_igualar) al_igualar(calculando_);
    std::string valor = fijo_redondeado(v.valor, decimales_igual);
    if (valor.size() < ancho_igual) valor.insert(0, ancho_igual - valor.size(), ' ');
    calculando_ = std::move(valor);
    resultado_.clear();
    mostrar();
}

void Calculadora::recuperar(std::string_view calculo) {
    if (calculo.empty()) return;
    calculando_ = std::string(calculo);
    mostrar();
}

void Calculadora::pulsar(std::string_view t) {
    static constexpr std::string_view que_se_anaden[] = {"0", "1", "2",  "3", "4", "5", "6", "7",
                                                         "8", "9", "00", ".", "+", "-", "*", "/"};
    for (std::string_view a : que_se_anaden) {
        if (t == a) {
            calculando_ += t;
            mostrar();
            return;
        }
    }
    if (t == "=") {
        igual();
    } else if (t == "C") {
        calculando_.clear();
        resultado_.clear();
        mostrar();
    } else if (t == "B") {
        if (!calculando_.empty()) calculando_.pop_back();
        mostrar();
    } else if (t == "M+") {
        mmas_ += resulta2_;
        mostrar();
    } else if (t == "M-") {
        mmenos_ += resulta2_;
        mostrar();
    } else if (t == "MR") {
        // La expresión no cambia: la próxima tecla vuelve a mostrar su valor.
        poner_resultado(en_mascara(mmas_ - mmenos_, mascara_));
    } else if (t == "MC") {
        mmas_ = mmenos_ = 0;
        mostrar();
    } else {
        throw Error(CodigoError::argumento_invalido,
                    "La calculadora no tiene la tecla «" + std::string(t) + "».", "calculadora");
    }
}

}  // namespace veldra::nucleo
