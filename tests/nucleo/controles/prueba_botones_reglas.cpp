// Las reglas de los botones: las cadenas que arman, el deslizamiento del interruptor, el
// parpadeo de la bombilla, los derechos y la colocación del botón de imagen.

#include <gtest/gtest.h>

#include <vector>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/controles/botones_reglas.h"

namespace veldra::nucleo {
namespace {

TEST(CadenaDuda, ElementosEnSuOrdenYSoloLosQueHay) {
    struct Caso {
        DatosDuda datos;
        std::string cadena;
    };
    const Caso casos[] = {
        {{"Escribe el mensaje pertinente", "", "Información", "", "", false, 16},
         "<MENSAJE Escribe el mensaje pertinente><TITULO Información><TAMA_LETRA 16>"},
        // El comentario vacío (se borra cuando hay `mensaje`) deja pasar `mensaje`.
        {{"", "La clave inicial", "Ayuda", "", "", false, 0},
         "<MENSAJE La clave inicial><TITULO Ayuda>"},
        // Con los dos, manda el comentario.
        {{"corto", "largo", "T", "", "", false, 0}, "<MENSAJE corto><TITULO T>"},
        // El audio de la barra de estado va antes que `audio`, así que es el que suena.
        {{"m", "", "T", "barra.mp3", "propio.mp3", true, 12},
         "<MENSAJE m><TITULO T><AUDIO barra.mp3><AUDIO propio.mp3><IZQUIERDA><TAMA_LETRA 12>"},
        {{"m", "", "", "", "solo.mp3", false, -3},
         "<MENSAJE m><TITULO ><AUDIO solo.mp3><TAMA_LETRA -3>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cadena_duda(c.datos), c.cadena);
    EXPECT_EQ(f_saca("<AUDIO ", cadena_duda(casos[3].datos)), "barra.mp3");
}

TEST(ParpadeoDuda, LejosSeTurnanBajoElPunteroDestellan) {
    ParpadeoDuda p;
    EXPECT_FALSE(p.duda2_visible());
    EXPECT_EQ(p.intervalo(), 2000);
    p.latido();
    EXPECT_TRUE(p.duda2_visible());
    p.latido();
    EXPECT_FALSE(p.duda2_visible());
    EXPECT_EQ(p.intervalo(), 2000);

    p.entra();
    EXPECT_TRUE(p.enelboton());
    EXPECT_EQ(p.intervalo(), 50);
    // Bajo el puntero: la apagada (duda2) 200 ms, la encendida 600 ms.
    const std::vector<std::pair<bool, int>> esperado = {
        {true, 200}, {false, 600}, {true, 200}, {false, 600}};
    for (const auto& [duda2, intervalo] : esperado) {
        p.latido();
        EXPECT_EQ(p.duda2_visible(), duda2);
        EXPECT_EQ(p.intervalo(), intervalo);
    }
    p.latido();  // queda la apagada a la vista al salir
    p.sale();
    EXPECT_FALSE(p.enelboton());
    EXPECT_FALSE(p.duda2_visible());
    EXPECT_EQ(p.intervalo(), 2000);
}

TEST(CadenaBuscaCliente, LaBusquedaLeeCadaElemento) {
    const std::string c = cadena_busca_cliente();
    const std::pair<const char*, const char*> elementos[] = {
        {"<ALIAS ", "clientes"},
        {"<CAMPOS ", "rif,nombre"},
        {"<TITULOS ", "CEDULA/RIF,NOMBRE DEL CLIENTE"},
        {"<BUSCANDO ", "clientes.rif+clientes.nombre"},
        {"<RETORNO ", "rif"},
        {"<VENTANA ", "Busqueda de Clientes"},
        {"<FILTRO ", "verdad"},
        {"<ORDENADO ", "nombre"},
        {"<TITULO BUSCAR ", "Nombre del Cliente"},
    };
    for (const auto& [etiqueta, valor] : elementos)
        EXPECT_EQ(f_saca(etiqueta, c), valor);
    EXPECT_EQ(c.find('\n'), std::string::npos);
}

TEST(InterruptorSiNo, PistaYPerillasEnSusExtremos) {
    GeometriaSiNo g = geometria_si_no(100, 30);
    EXPECT_EQ(g.fondo, (Rectangulo{2, 2, 96, 26}));
    EXPECT_EQ(g.elno, (Rectangulo{2, 2, 38, 26}));  // 96 / 2,54 = 37,8
    EXPECT_EQ(g.elsi, (Rectangulo{60, 2, 38, 26}));
    EXPECT_EQ(g.elsi.izquierda + g.elsi.ancho, g.fondo.izquierda + g.fondo.ancho);
    // Un control menor que su marco no da tamaños negativos.
    GeometriaSiNo diminuto = geometria_si_no(3, 3);
    EXPECT_EQ(diminuto.fondo.ancho, 0);
    EXPECT_EQ(diminuto.elsi.ancho, 0);
}

// Corre el deslizamiento entero y devuelve las posiciones de la perilla que se mueve.
std::vector<int> deslizar(bool elno_visible, int x_no, int x_si) {
    std::vector<int> pos;
    for (int n = 0; n < 1000; ++n) {
        LatidoSiNo l = latido_si_no(elno_visible, x_no, x_si);
        if (l.termina) return pos;
        x_no = l.x_no;
        x_si = l.x_si;
        pos.push_back(elno_visible ? x_no : x_si);
    }
    ADD_FAILURE() << "el deslizamiento no termina";
    return pos;
}

TEST(InterruptorSiNo, LaPerillaSeFrenaYLlegaJusto) {
    // elno hacia la derecha: un sexto de lo que falta (58 / 6 = 9), después menos.
    std::vector<int> ida = deslizar(true, 2, 60);
    ASSERT_GE(ida.size(), 3u);
    EXPECT_EQ(ida[0], 11);
    EXPECT_EQ(ida[1], 19);  // 49 / 6 = 8
    EXPECT_EQ(ida.back(), 60);
    for (size_t i = 1; i < ida.size(); ++i) {
        EXPECT_GT(ida[i], ida[i - 1]);
        if (i > 1) {
            EXPECT_LE(ida[i] - ida[i - 1], ida[i - 1] - ida[i - 2]);
        }
    }
    // elsi hacia la izquierda, el mismo recorrido al revés.
    std::vector<int> vuelta = deslizar(false, 2, 60);
    ASSERT_EQ(vuelta.size(), ida.size());
    EXPECT_EQ(vuelta[0], 51);
    EXPECT_EQ(vuelta.back(), 2);
    // Con menos de 6 píxeles por recorrer avanza de uno en uno.
    EXPECT_EQ(deslizar(true, 10, 13), (std::vector<int>{11, 12, 13}));
    // Ya en el otro extremo (o pasado) termina sin moverse.
    EXPECT_TRUE(latido_si_no(true, 60, 60).termina);
    EXPECT_TRUE(latido_si_no(false, 60, 2).termina);
}

TEST(BotonCmdImg, CadaDerechoPedidoMandaSobreElAnterior) {
    struct Caso {
        NecesidadesCmdImg n;
        DerechosUsuario d;
        bool habilitado;
    };
    const Caso casos[] = {
        {{true}, {true, true, true, true}, true},  // sin derecho pedido: el de diseño
        {{false}, {}, false},                      // idem
        {{true, false, false, true}, {false, false, true, false}, false},  // solo borrar
        {{false, false, false, true}, {}, true},  // con el derecho, aunque no en diseño
        {{true, true, false, true}, {true, false, false, false}, true},  // borrar va después
        {{true, true, false, true}, {false, false, true, false}, false},
        {{true, false, true, false, true}, {false, false, false, true}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(habilitado_cmd_img(c.n, c.d), c.habilitado);
}

TEST(BotonCmdImg, DibujoYEtiqueta) {
    struct Caso {
        const char* nombre;
        int ancho, alto;
        OpcionesCmdImg o;
        Rectangulo imagen, etiqueta;
    };
    const int le = 16;  // alto de la etiqueta
    const Caso casos[] = {
        {"con etiqueta", 80, 70, {}, {18, 4, 44, 44}, {2, 52, 76, 16}},
        {"sin etiqueta", 80, 70, {false}, {9, 4, 62, 62}, {}},
        {"a todo lo ancho", 80, 70, {true, true}, {2, 4, 76, 44}, {2, 52, 76, 16}},
        {"a la derecha", 120, 50, {true, false, true}, {62, 4, 56, 42}, {0, 17, 60, 16}},
        {"a la izquierda", 120, 50, {true, false, false, true}, {2, 4, 56, 42}, {60, 17, 60, 16}},
        {"derecha cuadrada",
         120,
         50,
         {true, false, true, false, true},
         {69, 4, 42, 42},
         {0, 17, 60, 16}},
        {"reducida", 80, 70, {false, false, false, false, false, 10}, {14, 9, 52, 52}, {}},
        {"muy bajo", 80, 12, {}, {40, 4, 0, 0}, {2, -6, 76, 16}},
    };
    for (const auto& c : casos) {
        DisposicionCmdImg d = disposicion_cmd_img(c.ancho, c.alto, le, c.o);
        EXPECT_EQ(d.imagen, c.imagen) << c.nombre;
        EXPECT_EQ(d.etiqueta, c.etiqueta) << c.nombre;
    }
}

}  // namespace
}  // namespace veldra::nucleo
