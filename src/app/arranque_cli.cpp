/*
 * Writes notices and questions to one error stream, answering no to every question, and pulls the
 * folder option out of an argument list.
 */
#include "arranque_cli.h"

#include <stdexcept>

namespace veldra::app {

void InterfazConsola::aviso(const std::string& titulo, const std::string& texto) {
    errores_ << titulo << ": " << texto << "\n";
}

bool InterfazConsola::pregunta(const std::string& titulo, const std::string& texto) {
    errores_ << titulo << ": " << texto << " (no)\n";
    return false;
}

std::string sacar_opcion_carpeta(std::vector<std::string>& args) {
    std::string carpeta;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--carpeta") continue;
        if (i + 1 >= args.size()) throw std::invalid_argument("Falta la carpeta tras --carpeta.");
        carpeta = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        // The erase moved the next word to i; at 0 this wraps and ++i returns to 0.
        --i;
    }
    return carpeta;
}

}  // namespace veldra::app
