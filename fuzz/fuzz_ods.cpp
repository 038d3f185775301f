// El lector de hojas por la puerta de los archivos .ods: el formato se reconoce por el
// contenido, así que este arnés solo difiere de los de .xlsx y .xls en su corpus de semillas
// (paquetes de OpenDocument, hechos a mano y guardados por LibreOffice).

#include "lectura_hoja.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    veldra::fuzz::leer_hoja_hostil(datos, tamano);
    return 0;
}
