// Guardados que fallan: un Error de escritura que nombra el archivo, y ni medio libro ni
// temporales en la carpeta; un archivo anterior con el mismo nombre sigue intacto.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "escritor/comun.h"
#include "sin_privilegios.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas {
namespace {

using Fila = std::vector<ValorCelda>;

class EscritorHojaFallos : public ConPlantilla {
  protected:
    // Lanza `accion`, que debe fallar con `codigo` y un mensaje que contenga `nombre` y
    // `motivo`.
    void espera_error(const std::function<void()>& accion, CodigoError codigo,
                      const std::string& nombre, const std::string& motivo) {
        try {
            accion();
            ADD_FAILURE() << "no lanzó";
        } catch (const Error& e) {
            EXPECT_EQ(e.codigo(), codigo) << e.what();
            EXPECT_NE(std::string(e.what()).find(nombre), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(motivo), std::string::npos) << e.what();
        }
    }
};

// `accion` en un hijo sin privilegios (sin_privilegios.h); el Error que lance allí se
// vuelve a lanzar aquí, con su código y su mensaje.
void sin_privilegios_lanza(const std::function<void()>& accion) {
    const std::string r = veldra::pruebas::sin_privilegios([&]() -> std::string {
        try {
            accion();
        } catch (const Error& e) {
            return "Error " + std::to_string(e.numero()) + "\n" + e.what();
        }
        return "no lanzó";
    });
    const size_t salto = r.find('\n');
    if (!r.starts_with("Error ") || salto == std::string::npos) {
        ADD_FAILURE() << r;
        return;
    }
    throw Error(CodigoError(std::stoi(r.substr(6, salto - 6))), r.substr(salto + 1));
}

const std::vector<std::string> titulos = {"CODIGO", "PEDIDO"};
const std::vector<Fila> filas = {{"'0001", 0.0}};

TEST_F(EscritorHojaFallos, DestinoDondeNoSePuedeEscribir) {
    struct Caso {
        const char* descripcion;
        const char* destino;  // dentro de la carpeta de la prueba
        const char* motivo;
        bool sin_privilegios;  // root escribe en cualquier carpeta: corre en un hijo que no lo es
    };
    const Caso casos[] = {
        {"carpeta inexistente", "no_existe/hoja.xlsx", "la carpeta", false},
        {"la carpeta es un archivo", "archivo.txt/hoja.xlsx", "no es una carpeta", false},
        {"el destino es una carpeta", "carpeta.xlsx", "es una carpeta", false},
        {"carpeta de solo lectura", "solo_lectura/hoja.xlsx", "no hay permiso", true},
    };
    { std::ofstream(carpeta_ / "archivo.txt") << "x"; }
    std::filesystem::create_directory(carpeta_ / "carpeta.xlsx");
    std::filesystem::create_directory(carpeta_ / "solo_lectura");
    ::chmod((carpeta_ / "solo_lectura").c_str(), 0555);
    ::chmod(carpeta_.ruta().c_str(), 0755);  // que el hijo sin privilegios llegue a ella
    const auto antes = archivos_de(carpeta_.ruta());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        const std::string destino = carpeta_ / caso.destino;
        auto guardar = [&] { p_crear_excel(plantilla_, destino, titulos, filas); };
        espera_error([&] { caso.sin_privilegios ? sin_privilegios_lanza(guardar) : guardar(); },
                     CodigoError::escritura, destino, caso.motivo);
        EXPECT_EQ(archivos_de(carpeta_.ruta()), antes);
        EXPECT_TRUE(std::filesystem::is_empty(carpeta_ / "carpeta.xlsx"));
        EXPECT_TRUE(std::filesystem::is_empty(carpeta_ / "solo_lectura"));
    }
}

// El disco se llena a mitad del libro (un tope de tamaño de archivo hace de disco lleno):
// el Error llega, el temporal desaparece y la hoja de ayer con el mismo nombre sigue ahí.
TEST_F(EscritorHojaFallos, DiscoLlenoAMitadDelLibro) {
    const std::string destino = carpeta_ / "hoja.xlsx";
    { std::ofstream(destino) << "la hoja de ayer"; }
    std::vector<Fila> muchas;
    for (int i = 0; i < 20000; ++i)  // unos 200 KB comprimidos, que no caben en 64 KiB
        muchas.push_back({"'" + std::to_string(i * 7919), double(i) * 1.37});

    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit tope = antes;
    tope.rlim_cur = 64 * 1024;
    auto senal = ::signal(SIGXFSZ, SIG_IGN);  // que write() devuelva EFBIG en vez de matar
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tope), 0);
    espera_error([&] { p_crear_excel(plantilla_, destino, titulos, muchas); },
                 CodigoError::escritura, destino, "pasa del tamaño permitido");
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, senal);

    EXPECT_EQ(archivos_de(carpeta_.ruta()), (std::set<std::string>{"pedidox.xlsx", "hoja.xlsx"}));
    EXPECT_EQ(leer_archivo(destino), "la hoja de ayer");
}

// La plantilla nunca se sobrescribe, tampoco si el destino solo difiere en la extensión que
// se le añade.
TEST_F(EscritorHojaFallos, NoSeGuardaSobreLaPlantilla) {
    const std::string bytes = leer_archivo(plantilla_);
    for (const std::string& destino : {plantilla_, carpeta_ / "pedidox"}) {
        SCOPED_TRACE(destino);
        espera_error([&] { p_crear_excel(plantilla_, destino, titulos, filas); },
                     CodigoError::argumento_invalido, plantilla_, "sobre su plantilla");
    }
    EXPECT_EQ(leer_archivo(plantilla_), bytes);
    EXPECT_EQ(archivos_de(carpeta_.ruta()), (std::set<std::string>{"pedidox.xlsx"}));
}

// Una fila con más o menos valores que títulos es un error del que llama, no un libro raro.
TEST_F(EscritorHojaFallos, FilaConOtroNumeroDeValores) {
    const std::string destino = carpeta_ / "hoja.xlsx";
    for (const Fila& mala : {Fila{"'1"}, Fila{"'1", 0.0, 3.0}}) {
        espera_error(
            [&] {
                p_crear_excel(plantilla_, destino, titulos, {filas[0], mala});
            },
            CodigoError::argumento_invalido, destino,
            "La fila 3 de la hoja de pedido " + destino + " trae " + std::to_string(mala.size()) +
                " valores");
    }
    EXPECT_EQ(archivos_de(carpeta_.ruta()), (std::set<std::string>{"pedidox.xlsx"}));
}

}  // namespace
}  // namespace veldra::hoja::pruebas
