#pragma once

// Los argumentos de las órdenes que leen un solo archivo con, quizá, una opción sin valor
// ("tabla ARCHIVO [--estructura]", "hoja ARCHIVO [--tipos]").

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace veldra::app {

struct ArchivoYOpcion {
    std::string archivo;
    bool opcion = false;
};

// El archivo y si se dio `opcion`. Una opción desconocida, un segundo archivo o ninguno
// escriben en `err` el fallo ("Falta el archivo de " + `que`) y `uso`, y dan nullopt.
std::optional<ArchivoYOpcion> archivo_y_opcion(const std::vector<std::string>& args,
                                               const std::string& opcion, const std::string& que,
                                               const std::string& uso, std::ostream& err);

// Una ruta escrita en la línea de órdenes es relativa a donde está quien la escribe, no a
// la carpeta de la aplicación: relativa, se une a la carpeta actual; vacía o absoluta,
// queda igual.
std::string ruta_desde_aqui(const std::string& ruta);

}  // namespace veldra::app
