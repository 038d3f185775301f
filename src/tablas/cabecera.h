#pragma once

// La cabecera de un .dbf: 32 bytes fijos, un descriptor de 32 bytes por campo,
// el terminador 0x0D y, en la familia 0x30, el vínculo de 263 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "campo.h"

namespace veldra::tablas {

// Versiones (byte 0).
inline constexpr uint8_t version_temprana = 0x02;  // solo lectura
inline constexpr uint8_t version_dbase3 = 0x03;
inline constexpr uint8_t version_visual = 0x30;
inline constexpr uint8_t version_visual_autoinc = 0x31;
inline constexpr uint8_t version_visual_varchar = 0x32;
inline constexpr uint8_t version_dbase3_memo = 0x83;
inline constexpr uint8_t version_dbase4_memo = 0x8B;
inline constexpr uint8_t version_fpt_antigua = 0xF5;

// Banderas de la tabla (byte 28).
inline constexpr uint8_t tabla_con_cdx = 0x01;
inline constexpr uint8_t tabla_con_memo = 0x02;

inline constexpr size_t largo_cabecera_fija = 32;  // bytes 0-31
inline constexpr size_t largo_descriptor = 32;
inline constexpr size_t largo_vinculo = 263;  // ruta del contenedor, familia 0x30
inline constexpr uint8_t terminador_campos = 0x0D;
inline constexpr uint8_t fin_de_archivo = 0x1A;
inline constexpr size_t maximo_campos = 255;

enum class TipoMemo { ninguno, fpt, dbt3, dbt4 };

bool familia_visual(uint8_t version);
// Tipo de archivo memo que corresponde a la versión; ninguno si no lleva.
TipoMemo tipo_memo_de_version(uint8_t version);
bool version_conocida(uint8_t version);

struct Cabecera {
    uint8_t version = version_dbase3;
    uint8_t anio = 0, mes = 0, dia = 0;  // última actualización, tal como está escrita
    uint32_t total_registros = 0;
    uint16_t largo_cabecera = 0;
    uint16_t largo_registro = 0;
    uint8_t banderas = 0;
    uint8_t marca_idioma = 0;
    std::vector<Campo> campos;   // todos, _NullFlags incluido
    std::vector<uint8_t> resto;  // bytes tras el terminador (vínculo y relleno), intactos
    int campo_nulos = -1;        // índice de _NullFlags, -1 si no hay

    // Lee y valida los bytes de la cabecera. `bytes` debe contener al menos los 32 fijos;
    // si faltan los descriptores lanza Error. `nombre` es para los mensajes.
    static Cabecera leer(const std::vector<uint8_t>& bytes, const std::string& nombre);
    // Solo los 32 bytes fijos (para releer el total y la fecha).
    void leer_fija(const uint8_t* p);
    std::vector<uint8_t> bytes() const;
    void escribir_fija(uint8_t* p) const;
    // Pone la fecha de hoy según la convención de la versión.
    void sellar_fecha();
    // Asigna desplazamientos y bits de _NullFlags a partir de los campos.
    void calcular_disposicion();
};

}  // namespace veldra::tablas
