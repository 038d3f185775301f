// El orden de salida01 desde las claves empaquetadas: cada caso da las claves de unas filas y
// el orden de llegada esperado tras ordenar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "nucleo/hoja_pedido/generacion_filtro.h"
#include "nucleo/hoja_pedido/generacion_orden.h"
#include "nucleo/hoja_pedido/generacion_salida.h"
#include "tablas/fecha.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using tablas::Valor;

struct Caso {
    const char* que;
    std::vector<std::vector<Valor>> filas;
    std::vector<uint32_t> esperado;
};

TEST(GeneracionOrden, ClavesEmpaquetadasOrdenanComoLosValores) {
    const std::string largo_a(300, 'a');
    const std::string comun = "un nombre que sigue igual más allá del prefijo ";
    const std::vector<Caso> casos = {
        {"los blancos del final no cuentan; un carácter de control va antes del blanco",
         {{Valor("ab  ")}, {Valor("ab\x01")}, {Valor("ab")}, {Valor("a")}},
         {3, 1, 0, 2}},
        {"a igual clave, el orden de llegada",
         {{Valor("b"), Valor(2.0)},
          {Valor("a"), Valor(9.0)},
          {Valor("b"), Valor(1.0)},
          {Valor("a"), Valor(9.0)}},
         {1, 3, 2, 0}},
        {"números negativos, el cero con signo y el infinito",
         {{Valor(1.5)},
          {Valor(-0.0)},
          {Valor(-2.0)},
          {Valor(0.0)},
          {Valor(-INFINITY)},
          {Valor(INFINITY)}},
         {4, 2, 1, 3, 0, 5}},
        {"primero los nulos, luego por tipo",
         {{Valor(1.0)}, {Valor("z")}, {Valor()}, {Valor(tablas::Fecha{2024, 1, 2})}, {Valor(true)}},
         {2, 1, 0, 3, 4}},
        {"fechas por año, mes y día; lógicos falso antes que verdadero",
         {{Valor(tablas::Fecha{2024, 10, 1}), Valor(true)},
          {Valor(tablas::Fecha{2024, 9, 30}), Valor(true)},
          {Valor(tablas::Fecha{2024, 10, 1}), Valor(false)}},
         {1, 2, 0}},
        {"textos de más de 255 bytes (el largo en cinco bytes) y la clave que les sigue",
         {{Valor(largo_a + "b"), Valor(1.0)},
          {Valor(largo_a), Valor(2.0)},
          {Valor(largo_a + "b"), Valor(0.0)},
          {Valor(largo_a + " "), Valor(1.0)}},
         {3, 1, 2, 0}},
        {"claves más largas que cada lectura del temporal",
         {{Valor(std::string(100000, 'b'))},
          {Valor(std::string(100000, 'a'))},
          {Valor(std::string(100000, 'a') + "a")}},
         {1, 2, 0}},
        {"textos que empatan en sus primeros 32 bytes y se deciden después",
         {{Valor("grupo-uno"), Valor(comun + "B")},
          {Valor("grupo-uno"), Valor(comun + "A")},
          {Valor("grupo-uno  "), Valor(comun + "A")},
          {Valor("grupo-uno"), Valor(comun)}},
         {3, 1, 2, 0}},
        {"un texto corto completado con blancos antes de la clave siguiente",
         {{Valor("ab"), Valor(2.0)}, {Valor("abc"), Valor(1.0)}, {Valor("ab\x01"), Valor(3.0)}},
         {2, 0, 1}},
        {"bytes altos (UTF-8) después de los ASCII",
         {{Valor("\xc3\xb1")}, {Valor("o")}, {Valor("n")}},
         {2, 1, 0}},
    };
    // Con el límite de fábrica todo se ordena en memoria; con uno de un byte cada fila es un
    // tramo del temporal y el orden sale de la mezcla; con 40 y 200, tramos de varias filas.
    for (size_t limite : {size_t(16) << 20, size_t(1), size_t(40), size_t(200)})
        for (const Caso& c : casos) {
            ClavesOrden claves(limite);
            for (const auto& fila : c.filas)
                claves.agregar(fila);
            EXPECT_EQ(claves.ordenar(), c.esperado) << c.que << ", límite " << limite;
        }
}

// Muchas filas (las partes que se ordenan en hilos aparte y su mezcla; con el límite menor,
// tramos del temporal que a su vez se ordenan por partes) frente a un orden estable hecho a
// mano: grupos y nombres de pocas palabras, con muchos repetidos y principios comunes largos.
TEST(GeneracionOrden, MuchasFilasOrdenanComoUnOrdenEstable) {
    const std::vector<std::string> grupos = {"01", "02 ", "1", "01\x01"};
    const std::string comun = "Arroz blanco tipo I de grano largo ";
    struct Fila {
        std::string grupo, nombre;
        double precio;
    };
    std::vector<Fila> filas;
    uint32_t azar = 7;
    for (int i = 0; i < 120000; ++i) {
        azar = azar * 1103515245 + 12345;
        filas.push_back({grupos[(azar >> 8) % grupos.size()],
                         comun + std::to_string((azar >> 12) % 300) + ((azar >> 20) % 2 ? " " : ""),
                         double((azar >> 24) % 3)});
    }
    std::vector<uint32_t> esperado(filas.size());
    std::iota(esperado.begin(), esperado.end(), 0u);
    std::stable_sort(esperado.begin(), esperado.end(), [&](uint32_t a, uint32_t b) {
        if (int c = comparar_rellenando(filas[a].grupo, filas[b].grupo)) return c < 0;
        if (int c = comparar_rellenando(filas[a].nombre, filas[b].nombre)) return c < 0;
        return filas[a].precio < filas[b].precio;
    });
    for (size_t limite : {size_t(16) << 20, size_t(4) << 20}) {
        ClavesOrden claves(limite);
        for (const Fila& f : filas)
            claves.agregar(std::vector<Valor>{Valor(f.grupo), Valor(f.nombre), Valor(f.precio)});
        EXPECT_TRUE(claves.ordenar() == esperado) << "límite " << limite;
    }
}

TEST(GeneracionOrden, SinClavesQuedaElOrdenDeLlegada) {
    ClavesOrden claves;
    for (int i = 0; i < 3; ++i)
        claves.agregar({});
    EXPECT_EQ(claves.ordenar(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(ClavesOrden().ordenar().empty());
}

// Entre el recorrido y la copia a salida01 (que lee de nuevo cada registro elegido) el
// inventario compartido cambia: otro puesto borra un producto y deja otro sin existencia.
// Ninguno de los dos llega a salida01, y los demás salen en su orden.
class CambiaAlTerminarElRecorrido : public Interfaz {
  public:
    explicit CambiaAlTerminarElRecorrido(std::function<void()> cambio)
        : cambio_(std::move(cambio)) {}
    void aviso(const std::string&, const std::string&) override {}
    bool pregunta(const std::string&, const std::string&) override { return true; }
    void progreso(const std::string& que, long hecho, long total) override {
        if (que != "Seleccionando productos..." || hecho != total || cambiado_) return;
        cambio_();
        cambiado_ = true;
    }
    bool cambiado_ = false;

  private:
    std::function<void()> cambio_;
};

// Más que paso_progreso (el avance se informa) y que una tanda de la copia en hilos.
constexpr int productos = 1500;

// Un inventario de `productos` con los nombres al revés del orden de alta, y su salida01 por
// nombre de lo que tiene existencia.
struct InventarioDePrueba {
    InventarioDePrueba() {
        auto t = tablas::Tabla::crear(ruta, {{"codart", 'C', 15},
                                             {"nomart", 'C', 50},
                                             {"grupo", 'C', 4},
                                             {"precio_a", 'N', 12, 2},
                                             {"precio_b", 'N', 12, 2},
                                             {"precio_c", 'N', 12, 2},
                                             {"precio_d", 'N', 12, 2},
                                             {"existe_act", 'N', 10, 2}});
        std::vector<tablas::Asignaciones> filas;
        for (int i = 1; i <= productos; ++i)
            filas.push_back({{0, Valor("C" + std::to_string(i))},
                             {1, Valor("N" + std::to_string(10000 - i))},
                             {2, Valor("01")},
                             {3, Valor(double(i))},
                             {7, Valor(1.0)}});
        t->agregar_varios(filas);
    }
    std::unique_ptr<tablas::Tabla> salida01(Interfaz& interfaz) {
        auto inventario = tablas::Tabla::abrir(ruta);
        CriteriosProductos criterios;
        criterios.incluir_existencia_cero = false;
        FiltroProductos filtro(*inventario, criterios);
        DisenoSalida diseno;
        diseno.columnas = {1, 2, 4};
        diseno.orden = {1};  // por nombre
        return crear_salida01(*inventario, filtro, diseno, carpeta / "salida01.dbf", interfaz);
    }
    veldra::pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "vdctainv.dbf";
};

TEST(GeneracionSalida, LoQueCambiaTrasElRecorridoNoSeCopiaSiYaNoPasaElFiltro) {
    InventarioDePrueba inv;
    CambiaAlTerminarElRecorrido interfaz([&] {
        auto otro = tablas::Tabla::abrir(inv.ruta);
        otro->borrar(5);
        otro->actualizar(7, {{7, Valor(0.0)}});
    });
    auto salida = inv.salida01(interfaz);
    ASSERT_TRUE(interfaz.cambiado_);

    std::vector<std::string> codigos;
    salida->recorrer([&](const tablas::Registro& r) {
        codigos.push_back(r.valor(0).texto());
        return true;
    });
    ASSERT_EQ(codigos.size(), size_t(productos - 2));
    EXPECT_EQ(codigos.front(), "'C" + std::to_string(productos));
    EXPECT_EQ(codigos.back(), "'C1");
    for (const std::string& c : codigos)
        EXPECT_TRUE(c != "'C5" && c != "'C7") << c;
}

// Un inventario que se trunca tras el recorrido: la copia (en el hilo que sea) no puede leer
// los registros que faltan y el error llega a quien pidió salida01.
TEST(GeneracionSalida, UnInventarioTruncadoTrasElRecorridoEsUnError) {
    InventarioDePrueba inv;
    CambiaAlTerminarElRecorrido interfaz(
        [&] { std::filesystem::resize_file(inv.ruta, std::filesystem::file_size(inv.ruta) / 2); });
    try {
        inv.salida01(interfaz);
        ADD_FAILURE() << "sin error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("truncado"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace veldra::nucleo
