// Los dos ejecutables: qué pasa la línea de órdenes al programa con ventanas, dónde lo busca,
// que ella misma no carga ninguna biblioteca de ventanas y qué dice si no lo encuentra.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "principal.h"

namespace veldra::app {
namespace {

bool necesita(std::vector<std::string> args) {
    args.insert(args.begin(), "pedidos-veldra");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return necesita_ventanas(int(args.size()), argv.data());
}

TEST(Principal, LoQueNecesitaVentanasPasaAlOtroPrograma) {
    const struct {
        std::vector<std::string> args;
        bool ventanas;
    } casos[] = {
        {{}, true},
        {{"--carpeta", "/tmp/a"}, true},
        {{"--capturas", "dir"}, true},
        {{"--carpeta", "/tmp/a", "generar", "--precio", "B", "--catalogo", "c.pdf"}, true},
        {{"generar", "--precio", "B"}, false},
        {{"tabla", "x.dbf"}, false},
        {{"--help"}, false},
        {{"--carpeta"}, false},  // el error del uso lo da la línea de órdenes
    };
    for (const auto& c : casos) {
        std::string visto;
        for (const auto& a : c.args)
            visto += a + " ";
        EXPECT_EQ(necesita(c.args), c.ventanas) << visto;
    }
}

TEST(Principal, ElProgramaConVentanasVaEnLibexecJuntoAlPrefijo) {
    EXPECT_EQ(ruta_programa_ventanas("/usr/bin/pedidos-veldra"),
              "/usr/libexec/pedidos-veldra/pedidos-veldra-ventanas");
    EXPECT_TRUE(std::filesystem::exists(ruta_programa_ventanas(PROGRAMA_PEDIDOS)))
        << "la compilación lo deja donde lo deja la instalación";
}

TEST(Principal, LaLineaDeOrdenesNoCargaLasVentanasYSinElOtroProgramaLoDice) {
    pruebas::CarpetaTemporal c;
    const std::string salida = c / "salida.txt";
    ASSERT_EQ(std::system(("ldd " + std::string(PROGRAMA_PEDIDOS) + " > " + salida).c_str()), 0);
    const std::string bibliotecas = pruebas::leer_archivo(salida);
    EXPECT_EQ(bibliotecas.find("libQt"), std::string::npos) << bibliotecas;

    // Una copia sola, sin libexec al lado: el escritorio no se abre y se dice por qué.
    std::filesystem::create_directories(c / "bin");
    std::filesystem::copy_file(PROGRAMA_PEDIDOS, c / "bin/pedidos-veldra");
    const std::string orden = c / "bin/pedidos-veldra";
    int e = std::system((orden + " --carpeta " + c / "app" + " 2> " + salida).c_str());
    EXPECT_EQ(WEXITSTATUS(e), 1);
    EXPECT_EQ(pruebas::leer_archivo(salida),
              "No se puede abrir el programa de escritorio " +
                  c / "libexec/pedidos-veldra/pedidos-veldra-ventanas" +
                  ": no existe. Reinstale el programa.\n");
}

}  // namespace
}  // namespace veldra::app
