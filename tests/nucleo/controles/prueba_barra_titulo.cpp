// Las reglas de las barras de título: qué se ve al crearlas y al activarse o desactivarse
// la ventana, el título de dos líneas y la lista de ventanas dejadas por el cambio.

#include <gtest/gtest.h>

#include <optional>

#include "nucleo/controles/barra_titulo.h"

using namespace veldra::nucleo;

namespace {

// One situation of the title bar with the state it must produce. The expected state is filled by
// position, so its values must follow the field order listed below.
struct CasoEstado {
    const char* que;
    // Searched for marks as plain text, case included: "cambios" counts as "cambio", while
    // "CAMBIO" does not.
    std::string etiqueta;
    bool hay_ayuda, swayuda, buscando;
    // An empty optional is different from one holding false: the first means the bar has just been
    // created, the second that its window became inactive.
    std::optional<bool> v;  // sin valor: el estado de la inicialización
    // salida, cambio, imagen_ayuda, ayuda_habilitada, mostrar_ayuda, fondo_disenado
    EstadoBarra esperado;
};

// On creation the help image depends on the help table and the absence of "sin-ayuda", and swayuda
// is ignored; on activation swayuda is required too. The change button needs its mark and no
// search in progress. An inactive bar turns everything off, whatever the other inputs say.
const CasoEstado casos_estado[] = {
    {"inicio sin tabla de ayuda",
     "",
     false,
     false,
     false,
     {},
     {true, false, false, false, false, true}},
    {"inicio con tabla: ayuda aunque swayuda sea falso",
     "",
     true,
     false,
     false,
     {},
     {true, false, true, true, false, true}},
    {"inicio sin-ayuda",
     "sin-ayuda",
     true,
     true,
     false,
     {},
     {true, false, false, false, false, true}},
    {"inicio con cambio",
     "cambio",
     false,
     false,
     false,
     {},
     {true, true, false, false, false, true}},
    {"inicio con cambio durante una búsqueda",
     "cambio",
     false,
     false,
     true,
     {},
     {true, false, false, false, false, true}},
    {"inicio con cambio y tabla de ayuda",
     "cambio",
     true,
     false,
     false,
     {},
     {true, true, true, true, false, true}},
    {"marca dentro de otra palabra",
     "<ALTO 3>titulo_sistema,cambios",
     false,
     false,
     false,
     {},
     {true, true, false, false, false, true}},
    {"activa con swayuda falso: la ayuda se va",
     "",
     true,
     false,
     false,
     true,
     {true, false, false, false, false, true}},
    {"activa con swayuda", "", true, true, false, true, {true, false, true, true, true, true}},
    {"activa con swayuda, sin tabla",
     "",
     false,
     true,
     false,
     true,
     {true, false, false, false, false, true}},
    {"activa sin-ayuda aunque todo lo permita",
     "ancho sin-ayuda",
     true,
     true,
     false,
     true,
     {true, false, false, false, false, true}},
    {"activa con cambio", "cambio", true, true, false, true, {true, true, true, true, true, true}},
    {"activa con cambio y swayuda falso: queda el cambio, la ayuda se va",
     "cambio",
     true,
     false,
     false,
     true,
     {true, true, false, false, false, true}},
    {"activa con cambio durante una búsqueda",
     "cambio",
     false,
     false,
     true,
     true,
     {true, false, false, false, false, true}},
    {"inactiva: gris, sin cerrar, ayuda ni cambio",
     "cambio",
     true,
     true,
     false,
     false,
     {false, false, false, false, false, false}},
    {"inactiva sin marcas ni ayuda: tampoco se cierra",
     "",
     false,
     false,
     false,
     false,
     {false, false, false, false, false, false}},
    {"inactiva durante una búsqueda",
     "cambio",
     true,
     false,
     true,
     false,
     {false, false, false, false, false, false}},
    {"las marcas distinguen mayúsculas",
     "CAMBIO SIN-AYUDA",
     true,
     true,
     false,
     true,
     {true, false, true, true, true, true}},
};

}  // namespace

TEST(BarraTitulo, EstadoAlCrearYAlAsignarMuestra) {
    for (const auto& c : casos_estado) {
        EntradaBarra e{c.etiqueta, c.hay_ayuda, c.swayuda, c.buscando};
        // The condition asks whether there is a value, not whether it is true, so a stored false
        // still goes to the activation function.
        EstadoBarra r = c.v ? estado_muestra_barra(*c.v, e) : estado_inicial_barra(e);
        // The fields are compared one by one so that a failure names the one that differs.
        EXPECT_EQ(r.salida, c.esperado.salida) << c.que;
        EXPECT_EQ(r.cambio, c.esperado.cambio) << c.que;
        EXPECT_EQ(r.imagen_ayuda, c.esperado.imagen_ayuda) << c.que;
        EXPECT_EQ(r.ayuda_habilitada, c.esperado.ayuda_habilitada) << c.que;
        EXPECT_EQ(r.mostrar_ayuda, c.esperado.mostrar_ayuda) << c.que;
        EXPECT_EQ(r.fondo_disenado, c.esperado.fondo_disenado) << c.que;
    }
}

// With its mark in the label, the bar shows the system title, a carriage return and then its own
// title; without it, only its own title. The mark is case-sensitive, so "TITULO_SISTEMA" leaves a
// single line.
TEST(BarraTitulo, TituloDeDosLineasConElTituloDelSistema) {
    struct {
        const char* etiqueta;
        const char* sistema;
        const char* esperado;
    } casos[] = {
        {"", "VELDRA", "Opciones"},
        {"sin-ayuda titulo_sistema", "VELDRA", "VELDRA\rOpciones"},
        {"titulo_sistema", "", "\rOpciones"},  // sin título del sistema queda la línea vacía
        {"TITULO_SISTEMA", "VELDRA", "Opciones"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto_titulo_barra(c.etiqueta, c.sistema, "Opciones"), c.esperado) << c.etiqueta;
}

// Names are added in upper case, accented letters included, and separated by commas with none in
// front of the first. The return value says whether the name was added. A name already contained
// in the list leaves it untouched, so "Opciones" is not repeated after "OPCIONES".
TEST(BarraTitulo, VentanasDejadasPorElCambio) {
    struct {
        const char* antes;
        const char* nombre;
        bool anotada;
        // The containment test works in one direction: "PEDIDO" is found inside "PEDIDOS" and is
        // not added, but "PEDIDOS" is not inside "PEDIDO" and is. A match may even run across a
        // comma, as "AS,PE" does in "VENTAS,PEDIDOS".
        const char* despues;
    } casos[] = {
        {"", "opciones", true, "OPCIONES"},
        {"OPCIONES", "hoja_pedido", true, "OPCIONES,HOJA_PEDIDO"},
        {"OPCIONES,HOJA_PEDIDO", "Opciones", false, "OPCIONES,HOJA_PEDIDO"},
        // Contención sobre el texto entero: un nombre dentro de otro más largo ya cuenta.
        {"PEDIDOS", "pedido", false, "PEDIDOS"},
        {"VENTAS,PEDIDOS", "AS,PE", false, "VENTAS,PEDIDOS"},
        {"PEDIDO", "pedidos", true, "PEDIDO,PEDIDOS"},
        {"", "configuración", true, "CONFIGURACIÓN"},
    };
    for (const auto& c : casos) {
        // The list is changed in place, so each case works on its own copy, which is checked after
        // the call.
        std::string v = c.antes;
        EXPECT_EQ(anotar_ventana_dejada(v, c.nombre), c.anotada) << c.antes << " + " << c.nombre;
        EXPECT_EQ(v, c.despues) << c.antes << " + " << c.nombre;
    }
}
