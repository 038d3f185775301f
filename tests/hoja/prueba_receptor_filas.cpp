// ReceptorFilas con las celdas puestas a mano, como las pone un lector: las filas llegan
// enteras y en orden, las celdas desordenadas o repetidas piden leer la hoja entera, las
// vacías solo ensanchan el rango, los textos valen lo que deben valer, los compartidos se
// esperan al necesitarlos y reiniciar vuelve a empezar.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hoja/receptor_filas.h"

namespace veldra::hoja {
namespace {

// Cada fila entregada como "3: A=x C=2".
class Apuntador : public DestinoFilas {
  public:
    void fila(std::uint32_t f, const std::vector<CeldaEnFila>& celdas) override {
        std::string l = std::to_string(f) + ":";
        for (const CeldaEnFila& e : celdas) {
            const Celda& c = e.celda;
            l += " " + std::string(1, char('A' + e.columna - 1)) + "=";
            if (c.tipo == TipoCelda::numero)
                l += std::to_string(int(c.numero));
            else
                l += std::string(c.texto);
        }
        filas.push_back(l);
    }
    void reiniciar() override { filas.push_back("reinicio"); }
    void descartar() override { filas.push_back("descarte"); }
    std::vector<std::string> filas;
};

TEST(ReceptorFilas, LasFilasLleganEnterasYEnOrdenConElRangoUsado) {
    Apuntador a;
    ReceptorFilas r(a);
    r.poner_texto(1, 1, r.guardar_texto("CODIGO"));
    r.poner_vacia(1, 5);  // con formato: ensancha, no entrega
    r.poner_numero(1, 3, 7);
    // Las copias de una celda repetida nombran el mismo texto hasta el siguiente.
    const std::uint32_t t = r.guardar_texto("x");
    r.poner_texto(3, 1, t);
    r.poner_texto(3, 2, t);
    // Un texto duradero se nombra en varias filas, como las copias de una fila repetida.
    const std::uint32_t d = r.guardar_texto_duradero("rep");
    r.poner_texto(4, 1, r.guardar_texto("y"));
    r.poner_texto(4, 2, d);
    r.poner_vacia(2, 9);  // una vacía de una fila ya pasada no desordena nada
    r.poner_texto(6, 2, d);
    r.poner_vacia(8, 1);
    r.terminar({});
    EXPECT_EQ(a.filas, (std::vector<std::string>{"1: A=CODIGO C=7", "3: A=x B=x", "4: A=y B=rep",
                                                 "6: B=rep"}));
    EXPECT_EQ(r.filas(), 8u);
    EXPECT_EQ(r.columnas(), 9u);
}

TEST(ReceptorFilas, LoDesordenadoORepetidoPideLaHojaEntera) {
    struct Caso {
        const char* descripcion;
        std::function<void(ReceptorFilas&)> poner;
    };
    const Caso casos[] = {
        {"una fila anterior", [](ReceptorFilas& r) { r.poner_numero(1, 1, 0); }},
        {"una columna anterior de la misma fila",
         [](ReceptorFilas& r) { r.poner_numero(2, 1, 0); }},
        {"la misma celda otra vez", [](ReceptorFilas& r) { r.poner_logico(2, 2, true); }},
        {"un texto ya olvidado",
         [](ReceptorFilas& r) {
             const std::uint32_t viejo = r.guardar_texto("a");
             r.guardar_texto("b");
             r.poner_texto(3, 1, viejo);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        Apuntador a;
        ReceptorFilas r(a);
        r.poner_numero(2, 2, 1);
        EXPECT_THROW(caso.poner(r), CeldasDesordenadas);
    }
}

TEST(ReceptorFilas, LosCompartidosSeEsperanAlNecesitarlosYUnoQueNoExisteDescarta) {
    BloqueTextos compartidos;
    compartidos.guardar("cero");
    compartidos.guardar("uno");
    Apuntador a;
    ReceptorFilas r(a);
    int esperas = 0;
    r.textos_compartidos([&]() -> const BloqueTextos& {
        ++esperas;
        return compartidos;
    });
    r.poner_numero(1, 1, 5);
    r.poner_numero(2, 1, 6);  // entrega la 1, que no tiene compartidos
    EXPECT_EQ(esperas, 0);
    r.poner_texto_compartido(2, 2, 1);
    r.poner_texto_compartido(3, 1, 0);
    r.poner_texto_compartido(4, 1, 2);  // no existe
    r.poner_numero(5, 1, 7);
    r.poner_numero(6, 1, 8);
    r.terminar(compartidos);
    EXPECT_EQ(esperas, 1);
    EXPECT_EQ(a.filas,
              (std::vector<std::string>{"1: A=5", "2: A=6 B=uno", "3: A=cero", "descarte"}));
}

TEST(ReceptorFilas, ReiniciarVuelveAEmpezarDesdeLaPrimeraFila) {
    Apuntador a;
    ReceptorFilas r(a);
    r.poner_numero(1, 1, 1);
    r.poner_numero(5, 3, 2);
    r.poner_vacia(9, 9);
    r.reiniciar();
    r.poner_numero(1, 1, 3);
    r.poner_numero(2, 1, 4);
    r.terminar({});
    EXPECT_EQ(a.filas, (std::vector<std::string>{"1: A=1", "reinicio", "1: A=3", "2: A=4"}));
    EXPECT_EQ(r.filas(), 2u);
    EXPECT_EQ(r.columnas(), 1u);
}

}  // namespace
}  // namespace veldra::hoja
