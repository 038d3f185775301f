#pragma once

// Conversión entre el texto de una tabla (una página de códigos de un byte) y UTF-8.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace veldra::tablas {

class PaginaCodigos {
  public:
    // nullptr si la página no está soportada (soportadas: 437, 850, 852, 866, 1250, 1251, 1252).
    static const PaginaCodigos* por_numero(int numero);
    // Página que indica el byte de idioma de la cabecera; 0 sin página, -1 desconocida.
    static int numero_de_marca(uint8_t marca);
    // Byte de idioma que declara una página (la marca principal de cada una).
    static uint8_t marca_de_numero(int numero);

    int numero() const { return numero_; }

    // Añade a `utf8` el texto de los bytes dados.
    void decodificar(std::string_view bytes, std::string& utf8) const;
    std::string decodificar(std::string_view bytes) const {
        std::string s;
        decodificar(bytes, s);
        return s;
    }

    // Añade a `bytes` el texto UTF-8 en esta página. Un carácter que la página no tiene
    // se cambia por '?' y se cuenta en *reemplazados cuando se da el puntero; si no,
    // lanza Error. Un UTF-8 mal formado siempre lanza Error.
    void codificar(std::string_view utf8, std::string& bytes, size_t* reemplazados = nullptr) const;

  private:
    PaginaCodigos(int numero, const char16_t* mitad_alta);
    int numero_;
    const char16_t* mitad_alta_;
    // UTF-8 de cada byte alto, precalculado para que leer sea copiar.
    std::array<std::array<char, 4>, 128> utf8_alto_{};
    std::array<uint8_t, 128> largo_alto_{};
    // Del punto Unicode (BMP) al byte; 0 es "sin byte" salvo para U+0000.
    std::unique_ptr<std::array<uint8_t, 65536>> inversa_;
};

}  // namespace veldra::tablas
