#include <gtest/gtest.h>

#include "nucleo/controles/parametros_mensaje.h"

namespace veldra::nucleo {
namespace {

std::string de_largo(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i % 2 ? "ñ" : "a";  // caracteres de dos bytes: cuenta caracteres, no bytes
    return s;
}

TEST(ParametrosMensaje, SoloUnMensajeDeMasDe150EligeLaAmplia) {
    struct Caso {
        std::string cadena;
        VentanaMensaje esperada;
    };
    const Caso casos[] = {
        {"<MENSAJE " + de_largo(150) + ">", VentanaMensaje::mensaje02},
        {"<MENSAJE " + de_largo(151) + ">", VentanaMensaje::mensaje_amplio},
        {"<TITULO Info><MENSAJE " + de_largo(151), VentanaMensaje::mensaje_amplio},
        {de_largo(300), VentanaMensaje::mensaje02},
        {"<TITULO " + de_largo(300) + "><MENSAJE corto>", VentanaMensaje::mensaje02},
    };
    for (const auto& c : casos)
        EXPECT_EQ(elegir_ventana(c.cadena), c.esperada) << c.cadena.size();
}

TEST(ParametrosMensaje, TextoTituloYMarcas) {
    ParametrosMensaje p = leer_mensaje(
        "<MENSAJE Hola\rmundo><TITULO Información><AUDIO uno.mp3><AUDIO dos.mp3><IZQUIERDA>"
        "<TAMA_LETRA 16>");
    EXPECT_EQ(p.texto, "Hola\rmundo");
    EXPECT_EQ(p.titulo, "Información");
    EXPECT_TRUE(p.conboton);
    EXPECT_TRUE(p.conaudio);
    EXPECT_EQ(p.audio, "uno.mp3");
    EXPECT_TRUE(p.izquierda);
    EXPECT_EQ(p.tama_letra, 16);

    ParametrosMensaje llano = leer_mensaje("Verifique la información");
    EXPECT_EQ(llano.texto, "Verifique la información");
    EXPECT_EQ(llano.titulo, "Aviso");
    EXPECT_FALSE(llano.conboton);
    EXPECT_FALSE(llano.conaudio);
    EXPECT_FALSE(llano.izquierda);
    EXPECT_EQ(llano.tama_letra, 0);

    // "<MENSAJE" sin su blanco cuenta como mensaje (vacío), no como texto llano.
    EXPECT_EQ(leer_mensaje("<MENSAJE><TITULO T>").texto, "");
    // Un título vacío es aún la forma con título.
    EXPECT_TRUE(leer_mensaje("<TITULO ><MENSAJE x>").conboton);
}

TEST(ParametrosMensaje, AvisoConTituloLlevaElTextoEnteroYEligePorSuLargo) {
    ParametrosMensaje p = aviso_con_titulo("Hoja", "Use precio > 0 <y> cantidad");
    EXPECT_EQ(p.texto, "Use precio > 0 <y> cantidad");
    EXPECT_EQ(p.titulo, "Hoja");
    EXPECT_TRUE(p.conboton);
    EXPECT_EQ(p.ventana, VentanaMensaje::mensaje02);
    EXPECT_EQ(aviso_con_titulo("T", de_largo(150)).ventana, VentanaMensaje::mensaje02);
    EXPECT_EQ(aviso_con_titulo("T", de_largo(151)).ventana, VentanaMensaje::mensaje_amplio);
}

// Los avisos del núcleo: "Aviso" es un texto llano de f_mmm (sin título, en mensaje02 por
// largo que sea); los demás títulos, la forma con título.
TEST(ParametrosMensaje, AvisoDelNucleoLlanoOConTitulo) {
    const struct {
        const char* titulo;
        size_t largo;
        bool conboton;
        VentanaMensaje ventana;
    } casos[] = {
        {"Aviso", 20, false, VentanaMensaje::mensaje02},
        {"Aviso", 300, false, VentanaMensaje::mensaje02},
        {"Resultado", 20, true, VentanaMensaje::mensaje02},
        {"Información", 151, true, VentanaMensaje::mensaje_amplio},
    };
    for (const auto& c : casos) {
        ParametrosMensaje p = aviso_del_nucleo(c.titulo, de_largo(c.largo));
        EXPECT_EQ(p.titulo, c.titulo);
        EXPECT_EQ(p.texto, de_largo(c.largo));
        EXPECT_EQ(p.conboton, c.conboton) << c.titulo << " " << c.largo;
        EXPECT_EQ(p.ventana, c.ventana) << c.titulo << " " << c.largo;
    }
}

TEST(ParametrosMensaje, TamaLetraSoloUnNumeroPositivo) {
    struct Caso {
        const char* valor;
        int esperado;
    };
    const Caso casos[] = {{"16", 16}, {" 14", 14}, {"12pt", 12}, {"0", 0},
                          {"abc", 0}, {"", 0},     {"-3", 0},    {"99999999999", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(leer_tama_letra(c.valor), c.esperado) << c.valor;
    EXPECT_EQ(leer_mensaje("<MENSAJE x><TAMA_LETRA abc>").tama_letra, 0);
}

TEST(ParametrosMensaje, IntervalosDeCierreYRepeticion) {
    struct Caso {
        double segundos;
        int salida;
        int repite02, repite_amplio;
    };
    const Caso casos[] = {
        {0, 0, 20000, 30000},  {0.5, 500, 0, 0},
        {3, 3000, 0, 0},       {0.0001, 1, 0, 0},  // un tiempo positivo nunca es "no se cierra"
        {-2, 0, 20000, 30000}, {1e12, 2147483647, 0, 0},
    };
    for (const auto& c : casos) {
        int salida = leer_mensaje("x", c.segundos).salida_ms;
        EXPECT_EQ(salida, c.salida) << c.segundos;
        EXPECT_EQ(intervalo_repite(VentanaMensaje::mensaje02, salida), c.repite02);
        EXPECT_EQ(intervalo_repite(VentanaMensaje::mensaje_amplio, salida), c.repite_amplio);
    }
}

TEST(ParametrosMensaje, RetornosDeCarroComoSaltos) {
    EXPECT_EQ(texto_visible("a\rb\r\nc\n\rd"), "a\nb\nc\n\nd");
}

// Recorre la animación desde abajo hasta que el temporizador se para.
std::vector<double> recorrido_mensaje(int arriba, int area, int texto) {
    std::vector<double> r;
    for (int i = 0; i < 1000; ++i) {
        PasoEntrada p = paso_entrada_mensaje(arriba, area, texto);
        r.push_back(p.arriba);
        arriba = int(p.arriba);
        if (p.parar) return r;
    }
    ADD_FAILURE() << "la animación no termina";
    return r;
}

TEST(ParametrosMensaje, EntradaDeMensaje02SubeAPasoFijoYSeAjustaAlCentro) {
    // Área de 300 y texto de 60: meta 120, paso 20.
    auto r = recorrido_mensaje(300, 300, 60);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], 280);
    EXPECT_EQ(r[1], 260);
    EXPECT_EQ(r.back(), 120);
    EXPECT_EQ(r[r.size() - 2], 120) << "llega a la meta justo y el paso siguiente la fija";

    // Meta 125 (paso 20): de 145 a 125, luego se ajusta sin pasarse.
    r = recorrido_mensaje(145, 300, 50);
    EXPECT_EQ(r, (std::vector<double>{125, 125}));
    // Se pasa (meta 121, paso 20: 131 → 111) y vuelve a la meta.
    r = recorrido_mensaje(131, 300, 58);
    EXPECT_EQ(r, (std::vector<double>{111, 121}));

    // Meta pequeña: el paso nunca baja de 2 píxeles.
    EXPECT_EQ(paso_entrada_mensaje(40, 30, 24).arriba, 38);
    // Texto más alto que el área: meta negativa, sube de 2 en 2 hasta ella.
    EXPECT_EQ(paso_entrada_mensaje(0, 100, 140).arriba, -2);
    EXPECT_EQ(recorrido_mensaje(0, 100, 140).back(), -20);
}

TEST(ParametrosMensaje, EntradaAmpliaSeParaSinAjustarse) {
    double arriba = 355;
    int pasos = 0;
    PasoEntrada p;
    while (!(p = paso_entrada_amplio(arriba)).parar) {
        EXPECT_NEAR(arriba - p.arriba, 25.0 / 6, 1e-9);
        arriba = p.arriba;
        ASSERT_LT(++pasos, 1000);
    }
    EXPECT_EQ(p.arriba, arriba) << "al pararse no se mueve";
    EXPECT_LE(arriba, 25);
    EXPECT_GT(arriba, 25 - 25.0 / 6);
    EXPECT_TRUE(paso_entrada_amplio(25).parar);
}

}  // namespace
}  // namespace veldra::nucleo
