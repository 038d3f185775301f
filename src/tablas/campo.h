#pragma once

#include <cstdint>
#include <string>

namespace veldra::tablas {

// Banderas del descriptor de campo (byte 18).
inline constexpr uint8_t campo_sistema = 0x01;  // oculto (_NullFlags)
inline constexpr uint8_t campo_nulable = 0x02;
inline constexpr uint8_t campo_binario = 0x04;  // sin traducción de página de códigos
inline constexpr uint8_t campo_autoincremento = 0x0C;

// Tipos cuyo campo guarda un puntero a un bloque del archivo memo.
inline bool es_tipo_memo(char tipo) {
    return tipo == 'M' || tipo == 'G' || tipo == 'W' || tipo == 'P';
}

// Lo que un llamador da para crear una tabla.
struct DefinicionCampo {
    std::string nombre;
    char tipo = 'C';
    int ancho = 0;  // 0: el ancho fijo del tipo (D 8, L 1, I 4, B/Y/T 8, M según versión)
    int decimales = 0;
    bool nulable = false;
    bool binario = false;
    bool autoincremento = false;
};

struct Campo {
    std::string nombre;  // tal como está en el archivo
    char tipo = 'C';
    int ancho = 0;
    int decimales = 0;
    uint8_t banderas = 0;
    int desplazamiento = 0;  // dentro del registro, contando el byte de borrado
    uint32_t autoinc_siguiente = 0;
    uint8_t autoinc_paso = 0;
    int bit_nulo = -1;   // bit en _NullFlags, -1 si no tiene
    int bit_largo = -1;  // bit de "largo variable" de V y Q, -1 si no tiene

    bool sistema() const { return banderas & campo_sistema; }
    bool nulable() const { return banderas & campo_nulable; }
    bool binario() const {
        return (banderas & campo_binario) || tipo == 'Q' || tipo == 'W' || tipo == 'G' ||
               tipo == 'P';
    }
    bool autoincremento() const {
        return tipo == 'I' && (banderas & campo_autoincremento) == campo_autoincremento;
    }
    bool es_memo() const { return es_tipo_memo(tipo); }
};

}  // namespace veldra::tablas
