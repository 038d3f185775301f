// El lector de hojas por la puerta de los archivos .xls: el formato se reconoce por el contenido,
// así que este arnés y el de .xlsx solo difieren en su corpus de semillas.

#include "lectura_hoja.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    veldra::fuzz::leer_hoja_hostil(datos, tamano);
    return 0;
}
