#include "arranque_cli.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/sesion/inicio.h"
#include "tablas/error.h"

namespace veldra::app {

namespace fs = std::filesystem;

void InterfazConsola::aviso(const std::string& titulo, const std::string& texto) {
    errores_ << titulo << ": " << texto << "\n";
}

bool InterfazConsola::pregunta(const std::string& titulo, const std::string& texto) {
    errores_ << titulo << ": " << texto << " (no)\n";
    return false;
}

std::string carpeta_aplicacion_por_omision() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return (fs::path(x) / "pedidos-veldra").string();
    const char* h = std::getenv("HOME");
    return (fs::path(h && *h ? h : ".") / ".local/share/pedidos-veldra").string();
}

std::vector<std::string> carpetas_instaladas() {
    std::vector<std::string> v;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) v.push_back((exe.parent_path().parent_path() / "share/pedidos-veldra").string());
#ifdef VELDRA_RECURSOS_COMPILACION
    v.push_back(VELDRA_RECURSOS_COMPILACION);
#endif
    return v;
}

std::string sacar_opcion_carpeta(std::vector<std::string>& args) {
    std::string carpeta;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--carpeta") continue;
        if (i + 1 >= args.size()) throw std::invalid_argument("Falta la carpeta tras --carpeta.");
        carpeta = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return carpeta;
}

std::unique_ptr<nucleo::Sesion> abrir_sesion(nucleo::Interfaz& interfaz,
                                             const std::string& pedida) {
    std::string carpeta = pedida.empty() ? carpeta_aplicacion_por_omision() : pedida;
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta))
        throw Error(CodigoError::acceso_denegado,
                    "No se puede crear la carpeta de la aplicación " + carpeta + ".");
    auto s = std::make_unique<nucleo::Sesion>(interfaz, fs::absolute(carpeta).string(),
                                              carpetas_instaladas());
    nucleo::inicio(*s);
    // Un pedido que dejó a medias un proceso muerto se anula antes de cualquier otra cosa.
    nucleo::recuperar_pedidos_interrumpidos(*s);
    return s;
}

}  // namespace veldra::app
