#pragma once

// Registros BIFF8 ([MS-XLS]), el contenido del flujo Workbook de un .xls de Excel 97-2003:
// uno tras otro, cada uno con una cabecera de 4 bytes (tipo de 2 bytes y largo de 2, a lo
// sumo 8224) y sus datos. Lo que no cabe en un registro sigue en registros CONTINUE (0x003C).
//
// Los textos (XLUnicodeString) empiezan por el número de caracteres (2 bytes; 1 en los
// nombres de hoja) y un byte de opciones: bit 0 fHighByte (caracteres de 2 bytes, UTF-16LE;
// si no, de 1 byte, U+0000 a U+00FF), bit 2 fExtSt (sigue un largo de 4 bytes de datos de
// Asia oriental), bit 3 fRichSt (sigue un número de 2 bytes de tramos de formato, de 4 bytes
// cada uno). Tras los caracteres van los tramos y los datos extra, que se saltan. Si los
// caracteres se parten entre un registro y su CONTINUE, el CONTINUE empieza con un nuevo byte
// de opciones (el texto puede pasar de 1 a 2 bytes por carácter a mitad); las demás partes
// del texto siguen sin ese byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lector_bytes.h"

namespace veldra::hoja::lectura {

// Tipos de registro que el lector usa.
namespace biff {
inline constexpr std::uint16_t formula = 0x0006;
inline constexpr std::uint16_t eof = 0x000A;
inline constexpr std::uint16_t datemode = 0x0022;
inline constexpr std::uint16_t filepass = 0x002F;
inline constexpr std::uint16_t continuacion = 0x003C;  // CONTINUE
inline constexpr std::uint16_t window1 = 0x003D;
inline constexpr std::uint16_t boundsheet = 0x0085;
inline constexpr std::uint16_t mulrk = 0x00BD;
inline constexpr std::uint16_t mulblank = 0x00BE;
inline constexpr std::uint16_t rstring = 0x00D6;
inline constexpr std::uint16_t xf = 0x00E0;
inline constexpr std::uint16_t sst = 0x00FC;
inline constexpr std::uint16_t labelsst = 0x00FD;
inline constexpr std::uint16_t blank = 0x0201;
inline constexpr std::uint16_t number = 0x0203;
inline constexpr std::uint16_t label = 0x0204;
inline constexpr std::uint16_t boolerr = 0x0205;
inline constexpr std::uint16_t string = 0x0207;
inline constexpr std::uint16_t rk = 0x027E;
inline constexpr std::uint16_t format = 0x041E;
inline constexpr std::uint16_t bof = 0x0809;
// BOF de BIFF2, BIFF3 y BIFF4: libros de Excel 4.0 y anteriores.
inline constexpr std::uint16_t bof_biff2 = 0x0009;
inline constexpr std::uint16_t bof_biff3 = 0x0209;
inline constexpr std::uint16_t bof_biff4 = 0x0409;
}  // namespace biff

struct Registro {
    std::uint16_t tipo = 0;
    std::string_view datos;
};

// Recorre los registros de un flujo desde una posición.
class CursorBiff {
  public:
    CursorBiff(std::string_view flujo, std::size_t posicion, const std::string& archivo);
    // El siguiente registro; falso al final del flujo.
    bool siguiente(Registro& r);
    // Añade a `tramos` los datos de los CONTINUE que siguen.
    void continuaciones(std::vector<std::string_view>& tramos);

  private:
    std::string_view flujo_;
    std::size_t pos_;
    const std::string& archivo_;
};

// Lee datos que siguen en registros CONTINUE: el registro y sus continuaciones, uno tras
// otro.
class LectorContinuado {
  public:
    LectorContinuado(std::vector<std::string_view> tramos, const std::string& archivo,
                     std::uint32_t tope_caracteres);
    bool al_final();
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void saltar(std::uint64_t n);
    // Un XLUnicodeString (`extendido` falso) o un XLUnicodeRichExtendedString (verdadero,
    // los del SST), con un número de caracteres de `bytes_largo` bytes. Rechaza el archivo si
    // pasa del tope de caracteres de una celda.
    void texto(std::string& destino, bool extendido, int bytes_largo = 2);

  private:
    std::size_t disponibles();  // en el tramo actual, pasando al siguiente si se acabó

    std::vector<std::string_view> tramos_;
    std::size_t tramo_ = 0;
    std::size_t pos_ = 0;
    const std::string& archivo_;
    std::uint32_t tope_;
};

}  // namespace veldra::hoja::lectura
