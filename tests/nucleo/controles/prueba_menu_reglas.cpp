// Las reglas del menú principal y de la ventana de salida: los botones frente al archivo de
// empresas, la cortina del foco en sus siete clases, el panel de fecha y hora, el reloj
// corto y el botón de salir que se despliega.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "nucleo/controles/menu_reglas.h"
#include "nucleo/sesion/conexion_sistema.h"
#include "sesion_prueba.h"
#include "tablas/error.h"

using namespace veldra::nucleo;

TEST(MenuReglas, BotonesSegunElArchivoDeEmpresas) {
    // All three buttons start enabled, before the companies file has been looked for; estado_menu
    // then gives the state for each outcome.
    const EstadoMenu inicial = estado_menu_inicial();
    EXPECT_TRUE(inicial.generar && inicial.pedido && inicial.opciones);
    EXPECT_EQ(inicial.estatus,
              "Verificando Conexión con el Sistema VELDRA\nUn momento por favor...");

    const EstadoMenu con = estado_menu(true);
    EXPECT_TRUE(con.generar && con.pedido && con.opciones);
    EXPECT_EQ(con.estatus, "Sistema VeldraNet Conectado\nPuede crear Pedidos");

    const EstadoMenu sin = estado_menu(false);
    EXPECT_FALSE(sin.generar);
    EXPECT_FALSE(sin.pedido);
    EXPECT_TRUE(sin.opciones) << "sin opciones no se podría apuntar a la carpeta";
    EXPECT_EQ(sin.estatus, "Conectar la Carpeta de VELDRA\npor favor...");
}

TEST(MenuReglas, SistemaConectadoSoloConUnArchivoQueExiste) {
    veldra::pruebas::SesionPrueba base;
    Sesion& s = *base.sesion;
    const std::filesystem::path carpeta = base.carpeta / "veldra";
    std::filesystem::create_directories(carpeta / "Datos");
    // One byte of content is enough, because only the file's existence counts and not what it
    // holds.
    std::ofstream(carpeta / "Datos/VDCOM.VELDRA") << "x";

    struct Caso {
        std::string archifis;
        bool conectado;
    };
    // The path may differ from the disk in letter case or use backslashes and still has to be
    // found; blanks alone count as no path.
    for (const Caso& c : std::vector<Caso>{
             {"", false},
             {"   ", false},
             {(carpeta / "Datos/VDCOM.VELDRA").string(), true},
             {(carpeta / "datos/vdcom.veldra").string(), true},  // mayúsculas de otro sistema
             {carpeta.string() + "\\Datos\\vdcom.veldra", true},
             {(carpeta / "Datos").string(), false},  // una carpeta no es el archivo
             {(carpeta / "Datos/otro.veldra").string(), false},
         }) {
        // The same session is reused for every case, so the answer has to follow the current value
        // of c_archifis.
        s.g.c_archifis = c.archifis;
        EXPECT_EQ(sistema_conectado(s), c.conectado) << '"' << c.archifis << '"';
    }
    // El archivo que desaparece (la carpeta compartida desconectada) deja de contar.
    s.g.c_archifis = (carpeta / "Datos/VDCOM.VELDRA").string();
    // This same path gave true in the loop above, so a remembered answer would fail here: the disk
    // has to be consulted on each call.
    std::filesystem::remove(carpeta / "Datos/VDCOM.VELDRA");
    EXPECT_FALSE(sistema_conectado(s));
}

TEST(MenuReglas, LaCortinaDibujaSietePasosYTerminaEnElOctavo) {
    // The class is the remainder of dividing by seven: 13 gives 6 and 86399 gives 5, so the result
    // stays within the classes that paso_cortina accepts.
    EXPECT_EQ(modo_cortina(0), 0);
    EXPECT_EQ(modo_cortina(13), 6);
    EXPECT_EQ(modo_cortina(86399), 86399 % 7);

    for (int modo = 0; modo < clases_cortina; ++modo) {
        int porfondo = porfondo_inicial;
        std::vector<int> dibujados;
        int ticks = 0;
        PasoCortina p;
        do {
            // The function keeps no state: the caller hands back the porfondo it received, and
            // each call takes 10 off it. Seven calls go from 85 down to 25 and the eighth sets
            // termina.
            p = paso_cortina(porfondo, modo, 1000, 700);
            porfondo = p.porfondo;
            ++ticks;
            // The closing tick draws nothing, so its porfondo stays out of the list. The limit of
            // 20 ticks keeps a curtain that never ends from hanging the test.
            if (!p.termina) dibujados.push_back(p.porfondo);
        } while (!p.termina && ticks < 20);
        EXPECT_EQ(ticks, 8) << "modo " << modo;
        EXPECT_EQ(dibujados, (std::vector<int>{85, 75, 65, 55, 45, 35, 25})) << "modo " << modo;
        // Here p is still the closing step. Classes 0 and 1 shrink a rectangle and carry no
        // colour; from 2 on the rectangle stays whole and the colour fades to white.
        if (modo >= 2)
            EXPECT_EQ(p.color, (Rgb{255, 255, 255})) << "acaba en blanco, modo " << modo;
        else
            EXPECT_FALSE(p.color) << "modo " << modo;
    }
}

TEST(MenuReglas, GeometriaYColorDeCadaClase) {
    struct Caso {
        int modo;
        Rectangulo rect;
        std::optional<Rgb> color;
    };
    // Un paso desde 95: 85 %.
    for (const Caso& c : std::vector<Caso>{
             {0, {0, 52, 1000, 595}, std::nullopt},      // alto 700 × 0,85, centrado
             {1, {75, 0, 850, 700}, std::nullopt},       // ancho 1000 × 0,85, centrado
             {2, {0, 0, 1000, 700}, Rgb{38, 147, 255}},  // 255×15/100, 128+127×15/100
             {6, {0, 0, 1000, 700}, Rgb{38, 147, 255}},
         }) {
        // Integer division drops the fractions: class 0 leaves (700 - 595) / 2 = 52 above, and the
        // colours give 255 × 15 / 100 = 38 and 128 + 127 × 15 / 100 = 147.
        const PasoCortina p = paso_cortina(95, c.modo, 1000, 700);
        EXPECT_EQ(p.porfondo, 85);
        EXPECT_FALSE(p.termina);
        EXPECT_EQ(p.rect, c.rect) << "modo " << c.modo;
        EXPECT_EQ(p.color, c.color) << "modo " << c.modo;
    }
    // El último dibujo (25 %) de los colores: casi blanco, nunca más de 255.
    EXPECT_EQ(paso_cortina(35, 4, 1000, 700).color, (Rgb{191, 223, 255}));
    // Valid classes run from 0 to 6; a value on either side raises an error instead of falling
    // back on some class.
    EXPECT_THROW(paso_cortina(95, 7, 1000, 700), veldra::Error);
    EXPECT_THROW(paso_cortina(95, -1, 1000, 700), veldra::Error);
}

TEST(MenuReglas, ElPanelDeFechaYHoraAparecePegadoALaEsquinaYSeVaDe55En55) {
    // The corner position is the screen less the panel: 1280 - 300 = 980 and 800 - 88 = 712.
    EXPECT_EQ(panel_visible(1280, 800, 300, 88), (Rectangulo{980, 712, 300, 88}));
    std::vector<int> pasos;
    std::optional<int> x = 980;
    // The assignment inside the condition ends the loop once no position comes back. From 1255 the
    // panel is still inside 1280, so it takes one more step to 1310, and only then does it stop.
    while ((x = paso_panel(*x, 1280)))
        pasos.push_back(*x);
    EXPECT_EQ(pasos, (std::vector<int>{1035, 1090, 1145, 1200, 1255, 1310}))
        << "el último paso deja el borde izquierdo pasado el borde derecho";
    // A left edge exactly on the screen's right edge already counts as gone.
    EXPECT_FALSE(paso_panel(1280, 1280));
}

TEST(MenuReglas, RelojCortoDeDoceHoras) {
    struct Caso {
        int h, m;
        const char* texto;
    };
    // Hours 0 and 12 both read as 12, and the text has no am/pm mark, so 14:50 looks the same as
    // 02:50.
    for (const Caso& c : {Caso{14, 50, "02:50"}, Caso{0, 5, "12:05"}, Caso{12, 0, "12:00"},
                          Caso{9, 7, "09:07"}, Caso{23, 59, "11:59"}})
        EXPECT_EQ(hora_corta(c.h, c.m), c.texto) << c.h << ":" << c.m;
}

TEST(MenuReglas, ElBotonDeSalirCreceUnSextoDeLoQueFaltaHasta75) {
    std::vector<int> altos;
    std::optional<int> a = 0;
    // The steps shorten as the button nears its full height: 0, 12, 22, 30 and so on. Below six
    // missing pixels a sixth is 0 in integers, and without the minimum step of 1 the height would
    // never reach 75 nor the loop end.
    while ((a = crecer_boton_salir(*a)))
        altos.push_back(*a);
    ASSERT_FALSE(altos.empty());
    EXPECT_EQ(altos.front(), 12);  // 75 / 6
    EXPECT_EQ(altos.back(), 75) << "llega justo a 75 con los pasos de al menos 1 px";
    for (std::size_t i = 1; i < altos.size(); ++i)
        EXPECT_GT(altos[i], altos[i - 1]);
    EXPECT_EQ(crecer_boton_salir(74), 75);  // un sexto de 1 es 0: sube 1
    // No value means there is nothing left to grow, which also covers a height already past 75.
    EXPECT_FALSE(crecer_boton_salir(75));
    EXPECT_FALSE(crecer_boton_salir(90));
}
