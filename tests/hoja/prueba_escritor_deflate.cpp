// El compresor por trozos de la hoja, en un hilo y en varios: lo que sale es un solo flujo
// deflate que zlib de Python descomprime a lo que entró, con el CRC-32 que dice el compresor,
// sea cual sea el corte de lo agregado respecto de los trozos que se comprimen aparte.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "escritor/comun.h"
#include "hoja/escritor_deflate.h"

namespace veldra::hoja::pruebas {
namespace {

using escritura::DeflateContinuo;
using escritura::tam_trozo_paralelo;

class EscritorDeflate : public ::testing::Test {
  protected:
    veldra::pruebas::CarpetaTemporal carpeta_;
};

void guardar(const std::string& ruta, const std::string& datos) {
    std::ofstream(ruta, std::ios::binary).write(datos.data(), std::streamsize(datos.size()));
}

// XML repetitivo como el de la hoja, con tramos sin repetición (que deflate no reduce) en
// medio: los trozos que se comprimen aparte cambian de tipo de bloque.
std::string datos_de_prueba(size_t largo) {
    std::string s;
    uint32_t azar = 12345;
    for (size_t i = 0; s.size() < largo; ++i) {
        if (i % 5000 < 300) {
            azar = azar * 1103515245 + 12345;
            s.push_back(char(azar >> 16));
        } else {
            s += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>" + std::to_string(i % 97) +
                 "</v></c></row>";
        }
    }
    s.resize(largo);
    return s;
}

TEST_F(EscritorDeflate, VariosTrozosSonUnSoloFlujoConSuCrc) {
    struct Caso {
        const char* que;
        size_t largo;
        size_t entrega;  // lo que se agrega cada vez
    };
    const std::vector<Caso> casos = {
        {"nada", 0, 1},
        {"menos de un trozo", 1000, 7},
        {"justo dos trozos", 2 * tam_trozo_paralelo, tam_trozo_paralelo},
        {"muchos trozos, más que los que caben en vuelo", 40 * tam_trozo_paralelo + 123, 300001},
        {"entregas pequeñas que cruzan los cortes", 3 * tam_trozo_paralelo + 5, 65521},
    };
    for (unsigned hilos : {1u, 3u})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.que) + ", hilos " + std::to_string(hilos));
            const std::string original = datos_de_prueba(c.largo);
            std::string comprimido;
            DeflateContinuo z(
                escritura::nivel_hoja, [&](const char* d, size_t n) { comprimido.append(d, n); },
                hilos);
            for (size_t i = 0; i < original.size(); i += c.entrega)
                z.agregar(std::string_view(original).substr(i, c.entrega));
            z.terminar();
            EXPECT_EQ(z.original(), original.size());
            const std::string ruta_z = carpeta_ / "hoja.deflate";
            const std::string ruta_o = carpeta_ / "hoja.xml";
            guardar(ruta_z, comprimido);
            guardar(ruta_o, original);
            const std::string crc = ejecutar(python + " " + guiones + "inflar.py " +
                                             entre_comillas(ruta_z) + " " + entre_comillas(ruta_o));
            EXPECT_EQ(crc, std::to_string(z.crc()) + "\n");
        }
}

}  // namespace
}  // namespace veldra::hoja::pruebas
