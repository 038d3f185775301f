#pragma once

// La cabecera de un .dbf: 32 bytes fijos, un descriptor de 32 bytes por campo, el
// terminador 0x0D y, en la familia 0x30, el vínculo de 263 bytes. Luego los registros, uno
// tras otro desde el byte largo_cabecera, y a lo sumo la marca de fin 0x1A. Todos los
// enteros son little-endian. La disposición completa, con la del memo y la del índice, está
// en docs/formatos.md.

#include <cstdint>
#include <string>
#include <vector>

#include "campo.h"
#include "error.h"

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

// Banderas de la tabla (byte pos_banderas).
inline constexpr uint8_t tabla_con_cdx = 0x01;
inline constexpr uint8_t tabla_con_memo = 0x02;

// Cabecera fija, 32 bytes: versión 1 + fecha 3 + registros 4 + largo de cabecera 2 + largo
// de registro 2 + reservado 16 + banderas 1 + marca de idioma 1 + ceros 2.
inline constexpr size_t pos_version = 0;
inline constexpr size_t pos_fecha = 1;  // año, mes y día, un byte cada uno
inline constexpr size_t largo_fecha = 3;
inline constexpr size_t pos_total_registros = pos_fecha + largo_fecha;  // u32
// u16: el largo de la cabecera, que es también la posición del registro 1.
inline constexpr size_t pos_largo_cabecera = pos_total_registros + 4;
inline constexpr size_t pos_largo_registro = pos_largo_cabecera + 2;  // u16, con la marca
inline constexpr size_t pos_banderas = pos_largo_registro + 2 + 16;   // tras 16 reservados
inline constexpr size_t pos_marca_idioma = pos_banderas + 1;
inline constexpr size_t largo_cabecera_fija = pos_marca_idioma + 1 + 2;
static_assert(largo_cabecera_fija == 32);

// Descriptor de campo, 32 bytes: nombre 11 + tipo 1 + desplazamiento 4 + ancho 1 +
// decimales 1 + banderas 1 + autoincremento siguiente 4 + paso 1 + reservado 8.
inline constexpr size_t pos_campo_nombre = 0;
inline constexpr size_t largo_nombre_campo = 11;  // ASCII, relleno con NUL
// El byte 10 del nombre es siempre NUL: un nombre tiene a lo sumo 10 caracteres.
inline constexpr size_t maximo_largo_nombre = largo_nombre_campo - 1;
inline constexpr size_t pos_campo_tipo = pos_campo_nombre + largo_nombre_campo;
// u32 desplazamiento dentro del registro: lo escribe la familia 0x30; en dBase III es basura
// y se calcula sumando anchos.
inline constexpr size_t pos_campo_desplazamiento = pos_campo_tipo + 1;
inline constexpr size_t pos_campo_ancho = pos_campo_desplazamiento + 4;
inline constexpr size_t pos_campo_decimales = pos_campo_ancho + 1;
inline constexpr size_t pos_campo_banderas = pos_campo_decimales + 1;          // ver campo.h
inline constexpr size_t pos_campo_autoinc_siguiente = pos_campo_banderas + 1;  // u32
inline constexpr size_t pos_campo_autoinc_paso = pos_campo_autoinc_siguiente + 4;
inline constexpr size_t largo_descriptor = pos_campo_autoinc_paso + 1 + 8;
static_assert(largo_descriptor == 32);
// Dónde empieza el descriptor del campo i (desde 0) dentro del archivo.
inline constexpr size_t posicion_descriptor(size_t i) {
    return largo_cabecera_fija + i * largo_descriptor;
}

inline constexpr uint8_t terminador_campos = 0x0D;  // tras el último descriptor
// Tras el terminador, la familia 0x30 lleva la ruta del contenedor de base de datos, con
// relleno de NUL (primer byte 0 en una tabla libre).
inline constexpr size_t largo_vinculo = 263;
inline constexpr size_t maximo_campos = 255;

// Registro: la marca de borrado (1 byte) y los campos, uno tras otro.
inline constexpr size_t largo_marca_borrado = 1;
inline constexpr char registro_vivo = ' ';
inline constexpr char registro_borrado = '*';
// Tras el último registro; se escribe siempre y no se exige al leer.
inline constexpr uint8_t fin_de_archivo = 0x1A;

// Puntero de un campo memo dentro del registro: un u32 en la familia 0x30, diez cifras
// ASCII alineadas a la derecha en las demás.
inline constexpr int ancho_puntero_memo_binario = 4;
inline constexpr int ancho_puntero_memo_texto = 10;

enum class TipoMemo { ninguno, fpt, dbt3, dbt4 };

bool familia_visual(uint8_t version);
// Tipo de archivo memo que corresponde a la versión; ninguno si no lleva.
TipoMemo tipo_memo_de_version(uint8_t version);
bool version_conocida(uint8_t version);
// El error de una tabla que no se entiende; `detalle` va sin punto final.
Error tabla_danada(const std::string& nombre, const std::string& detalle);
// Ancho que el tipo exige en disco en esa versión; 0 si el ancho lo elige quien crea la tabla.
int ancho_fijo(char tipo, uint8_t version);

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
    // La cabecera entera, de largo_cabecera bytes. Lanza Error si ese largo no abarca los
    // descriptores y el terminador.
    std::vector<uint8_t> bytes() const;
    // Los 32 bytes fijos.
    void escribir_fija(uint8_t* p) const;
    // Solo el total de registros y la fecha, sobre unos bytes fijos ya leídos: lo que un alta
    // o un vaciado cambia, dejando como estaban los bytes que esta cabecera no conoce.
    void escribir_total_y_fecha(uint8_t* p) const;
    // Pone la fecha de hoy según la convención de la versión.
    void sellar_fecha();
    // Asigna desplazamientos y bits de _NullFlags a partir de los campos.
    void calcular_disposicion();
};

}  // namespace veldra::tablas
