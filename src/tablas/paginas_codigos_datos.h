#pragma once

// Mitad alta (bytes 0x80-0xFF) de cada página de códigos, como puntos Unicode.
// La mitad baja es ASCII en todas.

namespace veldra::tablas {

extern const char16_t mitad_alta_437[128];
extern const char16_t mitad_alta_850[128];
extern const char16_t mitad_alta_852[128];
extern const char16_t mitad_alta_866[128];
extern const char16_t mitad_alta_1250[128];
extern const char16_t mitad_alta_1251[128];
extern const char16_t mitad_alta_1252[128];

}  // namespace veldra::tablas
