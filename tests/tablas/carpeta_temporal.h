#pragma once

// Una carpeta temporal propia de cada prueba, borrada al terminar.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace veldra::pruebas {

// El contenido entero de un archivo ("" si no se puede leer).
inline std::string leer_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "veldra-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so the buffer must be writable and
        // afterwards holds the real path.
        if (!::mkdtemp(plantilla.data())) std::abort();
        ruta_ = plantilla;
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        // Restores owner access that a test may have taken from the folder, since removal needs
        // it; failures go to ec.
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

  private:
    std::filesystem::path ruta_;
};

}  // namespace veldra::pruebas
