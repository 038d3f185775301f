#include "nucleo/sesion/arranque.h"

#include <cstdlib>
#include <filesystem>

#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/sesion/inicio.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

std::string carpeta_aplicacion_por_omision() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return (fs::path(x) / "pedidos-veldra").string();
    const char* h = std::getenv("HOME");
    return (fs::path(h && *h ? h : ".") / ".local/share/pedidos-veldra").string();
}

std::vector<std::string> carpetas_instaladas() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return {(exe.parent_path().parent_path() / "share/pedidos-veldra").string()};
}

std::unique_ptr<Sesion> abrir_sesion(Interfaz& interfaz, const std::string& pedida) {
    std::string carpeta = pedida.empty() ? carpeta_aplicacion_por_omision() : pedida;
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta))
        throw Error(CodigoError::acceso_denegado,
                    "No se puede crear la carpeta de la aplicación " + carpeta + ".");
    auto s =
        std::make_unique<Sesion>(interfaz, fs::absolute(carpeta).string(), carpetas_instaladas());
    inicio(*s);
    // Un pedido que dejó a medias un proceso muerto se anula antes de cualquier otra cosa.
    recuperar_pedidos_interrumpidos(*s);
    return s;
}

}  // namespace veldra::nucleo
