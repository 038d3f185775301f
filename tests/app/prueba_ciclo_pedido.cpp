// El ciclo entero con el programa de verdad: datos de demostración, la hoja generada, la
// hoja llenada por un cliente con python3-openpyxl (y guardada como .xls y .ods por LibreOffice),
// su lectura y el pedido, con las tablas de la empresa leídas después por python3-dbfread.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "carpeta_temporal.h"

namespace veldra::app {
namespace {

using pruebas::CarpetaTemporal;

// Drives the real order program through the shell and checks what it leaves in the company tables.
// Each test begins with preparar, which creates demo data in vn, generates a sheet and has a
// script fill it in as devuelta.xlsx; the order commands then read a filled sheet, and a Python
// script prints the stored tables as tab-separated records tagged C, R or N. Nothing is shared
// between tests, because all state lives in the temporary folder of each one. Three tests start
// eight background processes at once, to check order numbers and locking between processes.
struct Ejecucion {
    // Lies outside the 0 to 255 of real exit codes; ejecutar also returns it when the shell did
    // not end normally.
    int estado = -1;
    std::string salida, errores;
};

using pruebas::leer_archivo;

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens it again. For example a'b becomes 'a'\''b'.
std::string comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// The redirections are added at the end of the text, so in a list of commands they would cover
// just the last one; callers with several commands wrap them in braces. The two output files are
// overwritten by the next call on the same folder, which is why their text is read before
// returning.
Ejecucion ejecutar(const CarpetaTemporal& c, const std::string& orden) {
    std::string out = c / "salida.txt", err = c / "errores.txt";
    int e = std::system((orden + " > " + out + " 2> " + err).c_str());
    // std::system gives a wait status, not the exit code, and WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    return {WIFEXITED(e) ? WEXITSTATUS(e) : -1, leer_archivo(out), leer_archivo(err)};
}

// The app folder selects the settings the program works with, so calls with the same app see what
// earlier ones left there. Each argument is quoted separately and reaches the program whole,
// spaces included.
Ejecucion programa(const CarpetaTemporal& c, const std::string& app,
                   const std::vector<std::string>& args) {
    std::string orden = comillas(PROGRAMA_PEDIDOS) + " --carpeta " + comillas(app);
    for (const auto& a : args)
        orden += " " + comillas(a);
    return ejecutar(c, orden);
}

// Empty fields in the middle are kept, but a trailing one is lost: A, tab, tab, B gives three
// fields, while A, tab gives one. A blank line gives a vector with no fields, so callers that read
// f[0] rely on the scripts printing none.
std::vector<std::vector<std::string>> lineas_tab(const std::string& texto) {
    std::vector<std::vector<std::string>> v;
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) {
        std::vector<std::string> campos;
        std::istringstream cl(l);
        std::string campo;
        while (std::getline(cl, campo, '\t'))
            campos.push_back(campo);
        v.push_back(campos);
    }
    return v;
}

const std::string scripts = std::string(CARPETA_CICLO);

// One row as the filling script reported it. The quantity can be negative and the code can be
// NOEXISTE; such rows must not reach the order.
struct Pedida {
    std::string codigo;
    double precio, cantidad;
};

// Demo pequeña, hoja generada y llenada. Devuelve lo que el cliente pidió (fila → pedida).
std::map<int, Pedida> preparar(const CarpetaTemporal& c, const std::string& app) {
    // Has to run first: besides creating the data, demo points the settings in app at vn, so later
    // commands need no data path.
    auto r = programa(c, app, {"demo", c / "vn", "--productos", "300"});
    // ASSERT macros need a function returning void, so a failure here is recorded and the run goes
    // on; callers find out from the size of the result or from later steps.
    EXPECT_EQ(r.estado, 0) << r.errores;
    // The name is given without an extension; the program adds it, and the next step opens
    // hoja.xlsx.
    r = programa(c, app, {"generar", "--archivo", c / "hoja"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.salida.find("Archivo creado exitosamente"), std::string::npos) << r.salida;
    r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/llenar_hoja.py") + " " +
                        comillas(c / "hoja.xlsx") + " " + comillas(c / "devuelta.xlsx"));
    EXPECT_EQ(r.estado, 0) << r.errores;
    std::map<int, Pedida> pedidas;
    // Only lines of exactly four fields count: row, code, price and quantity. Anything else the
    // script prints is skipped, but a four-field line with text in a numeric place would make
    // std::stoi or std::stod throw.
    for (const auto& l : lineas_tab(r.salida))
        if (l.size() == 4) pedidas[std::stoi(l[0])] = {l[1], std::stod(l[2]), std::stod(l[3])};
    return pedidas;
}

// Skips the heading line and keeps the text before the first comma of the next one, which is the
// client code.
std::string primer_cliente(const CarpetaTemporal& c, const std::string& app) {
    auto r = programa(c, app, {"clientes"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    std::istringstream in(r.salida);
    std::string l;
    std::getline(in, l);  // títulos
    std::getline(in, l);
    return l.substr(0, l.find(','));
}

TEST(CicloPedido, DeLaHojaAlPedidoEnVeldraNet) {
    CarpetaTemporal c;
    std::string app = c / "app";
    auto pedidas = preparar(c, app);
    // Twelve rows are filled in and the loop below drops two, by quantity or by code, which leaves
    // the ten checked after it.
    ASSERT_EQ(pedidas.size(), 12u);
    // Lo que debe quedar: un renglón por fila con cantidad positiva y código del inventario.
    double total = 0;
    std::vector<std::vector<std::string>> esperados;
    // The map is ordered by row number, so the expected lines come out in sheet order, the order
    // in which the stored lines are compared later.
    for (const auto& [fila, p] : pedidas) {
        if (p.cantidad <= 0 || p.codigo == "NOEXISTE") continue;
        total += p.precio * p.cantidad;
        char b[64];
        // Numbers are compared as text with two decimals. The buffer is reused, so each result is
        // copied out before the next snprintf; the last one is used directly.
        std::snprintf(b, sizeof b, "%.2f", p.cantidad);
        std::string cant = b;
        std::snprintf(b, sizeof b, "%.2f", p.precio);
        std::string precio = b;
        std::snprintf(b, sizeof b, "%.2f", p.precio * p.cantidad);
        // The second field is the order number, left blank because the same ten lines are expected
        // under three orders.
        esperados.push_back({"R", "", p.codigo, cant, precio, b});
    }
    ASSERT_EQ(esperados.size(), 10u);

    auto r = programa(c, app, {"leer", c / "devuelta.xlsx"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // One more than the ten records that pedido creates from this same sheet, so the two figures
    // are not interchangeable.
    EXPECT_NE(r.salida.find("Productos con Pedidos: 11\n"), std::string::npos)
        << r.salida << r.errores;

    std::string cliente = primer_cliente(c, app);
    // La misma hoja devuelta en los tres formatos que mandan los clientes: tres pedidos iguales.
    for (const std::string formato : {"xlsx", "xls", "ods"}) {
        const std::string hoja = "devuelta." + formato;
        if (formato != "xlsx") {
            auto conv =
                ejecutar(c, "soffice -env:UserInstallation=file://" + c / "perfil" +
                                " --headless --convert-to " + formato + " --outdir " +
                                comillas(c.ruta().string()) + " " + comillas(c / "devuelta.xlsx"));
            ASSERT_EQ(conv.estado, 0) << conv.errores;
        }
        r = programa(c, app, {"pedido", c / hoja, "--cliente", cliente});
        ASSERT_EQ(r.estado, 0) << hoja << r.errores;
        EXPECT_NE(r.salida.find("Pedido Generado Exitosamente\nRegistros Creados: 10\n"),
                  std::string::npos);
        EXPECT_NE(r.salida.find("fila 12, código"), std::string::npos);  // la negativa, listada
    }

    r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/leer_pedidos.py") + " " +
                        comillas(c / "vn/EMPRESA1"));
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto filas = lineas_tab(r.salida);
    // In a C record, fields 1 to 4 are order number, client, seller and total; in an R record,
    // fields 1 to 5 are order number, code, quantity, price and amount.
    std::vector<std::vector<std::string>> cabeceras, renglones;
    for (const auto& f : filas) {
        if (f[0] == "C") cabeceras.push_back(f);
        if (f[0] == "R") renglones.push_back(f);
    }
    ASSERT_EQ(cabeceras.size(), 3u);
    char tot[64];
    // The total adds unrounded amounts and is rounded only here.
    std::snprintf(tot, sizeof tot, "%.2f", total);
    for (size_t k = 0; k < 3; ++k) {
        // Seven zeros and one digit make the eight-character number, which holds up to 9; k = 0
        // gives 00000001.
        std::string numped = "0000000" + std::to_string(k + 1);
        EXPECT_EQ(cabeceras[k][1], numped);
        EXPECT_EQ(cabeceras[k][2], cliente);
        EXPECT_FALSE(cabeceras[k][3].empty());  // el vendedor del cliente
        EXPECT_EQ(cabeceras[k][4], tot);
        EXPECT_EQ(cabeceras[k][5], "36.2814");
    }
    ASSERT_EQ(renglones.size(), 30u);
    // The lines of the three orders follow one another in tens. For i = 23, the expected line is
    // number 3 and the order is 23 / 10 + 1 = 3, so 00000003.
    for (size_t i = 0; i < 30; ++i) {
        auto esperado = esperados[i % 10];
        esperado[1] = "0000000" + std::to_string(i / 10 + 1);
        EXPECT_EQ(renglones[i], esperado) << i;
    }
    // The N record comes last and holds the next number to assign, 4 after three orders.
    EXPECT_EQ(filas.back(), (std::vector<std::string>{"N", "00000004"}));
}

// Ocho puestos escriben pedidos en la misma empresa a la vez.
TEST(CicloPedido, OchoProcesosANumerosDistintosYConsecutivos) {
    CarpetaTemporal c;
    std::string app = c / "app";
    preparar(c, app);
    std::string cliente = primer_cliente(c, app);
    std::string orden;
    for (int i = 1; i <= 8; ++i) {
        // Cada puesto con su carpeta de aplicación, apuntando a los mismos datos de VeldraNet.
        std::string propia = c / ("app" + std::to_string(i));
        // With separate application folders the same sheet can be ordered eight times without
        // --repetir; what the processes compete for is the numbering in the shared company data.
        auto r = programa(c, propia, {"opciones", "--archifis", c / "vn/vdcom.veldra"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        orden += comillas(PROGRAMA_PEDIDOS) + " --carpeta " + comillas(propia) + " pedido " +
                 comillas(c / "devuelta.xlsx") + " --cliente " + comillas(cliente) + " > " +
                 comillas(c / ("p" + std::to_string(i) + ".txt")) + " 2>&1 & ";
    }
    // The braces make the added redirections cover the whole group, and wait keeps the shell alive
    // until the background jobs end; without it the files would be read half written. A plain wait
    // returns zero whatever the jobs returned, so the outcome is judged from each job's text file.
    auto r = ejecutar(c, "{ " + orden + "wait; }");
    std::set<std::string> numeros;
    for (int i = 1; i <= 8; ++i) {
        std::string s = leer_archivo(c / ("p" + std::to_string(i) + ".txt"));
        auto p = s.find("Pedido: ");
        ASSERT_NE(p, std::string::npos) << s;
        // Skips the eight characters of the label and takes the eight of the number. The set
        // merges duplicates, so two processes with the same number would leave fewer than eight
        // entries.
        numeros.insert(s.substr(p + 8, 8));
    }
    EXPECT_EQ(numeros, (std::set<std::string>{"00000001", "00000002", "00000003", "00000004",
                                              "00000005", "00000006", "00000007", "00000008"}));
    r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/leer_pedidos.py") + " " +
                        comillas(c / "vn/EMPRESA1"));
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Counted per order, so that a line stored under another process's number shows up as 11 and 9
    // instead of 10 and 10.
    std::map<std::string, int> renglones_por_pedido;
    int cabeceras = 0;
    for (const auto& f : lineas_tab(r.salida)) {
        if (f[0] == "C") ++cabeceras;
        if (f[0] == "R") ++renglones_por_pedido[f[1]];
    }
    EXPECT_EQ(cabeceras, 8);
    ASSERT_EQ(renglones_por_pedido.size(), 8u);
    for (const auto& [n, k] : renglones_por_pedido)
        EXPECT_EQ(k, 10) << n;
}

// Los primeros `n` clientes de la lista de clientes.
std::vector<std::string> clientes(const CarpetaTemporal& c, const std::string& app, size_t n) {
    auto r = programa(c, app, {"clientes"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    std::istringstream in(r.salida);
    std::string l;
    std::getline(in, l);  // títulos
    std::vector<std::string> v;
    // The size is tested before reading, and a short list simply ends the loop, so the result may
    // hold fewer than n codes; the caller checks that.
    while (v.size() < n && std::getline(in, l))
        v.push_back(l.substr(0, l.find(',')));
    return v;
}

// Ocho procesos con ocho hojas y ocho clientes sobre una misma carpeta de la aplicación (un
// guion junto al programa abierto): todos escriben su pedido, uno tras otro, y cada pedido
// tiene los renglones de su hoja y su cliente. python3-dbfread lee los pedidos e index_dump
// las etiquetas que mantuvo el programa.
TEST(CicloPedido, OchoProcesosEnUnaCarpetaCadaPedidoConSuHoja) {
    CarpetaTemporal c;
    std::string app = c / "app";
    preparar(c, app);
    auto cli = clientes(c, app, 8);
    ASSERT_EQ(cli.size(), 8u);
    // Lo pedido en cada hoja: (código, cantidad), de los productos que existen.
    std::vector<std::multiset<std::pair<std::string, double>>> pedido(8);
    std::string orden;
    for (int i = 0; i < 8; ++i) {
        std::string hoja = c / ("devuelta" + std::to_string(i) + ".xlsx");
        // The processes share one application folder, where a repeated sheet would be refused, so
        // each needs its own. The script receives a different last value for each: 0, 12, 24 and
        // so on up to 84.
        auto r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/llenar_hoja.py") + " " +
                                 comillas(c / "hoja.xlsx") + " " + comillas(hoja) + " " +
                                 std::to_string(12 * i));
        ASSERT_EQ(r.estado, 0) << r.errores;
        for (const auto& l : lineas_tab(r.salida))
            if (l.size() == 4 && l[1] != "NOEXISTE" && std::stod(l[3]) > 0)
                pedido[size_t(i)].insert({l[1], std::stod(l[3])});
        // A multiset compares the lines whatever their order and still notices a product that
        // appears twice.
        ASSERT_EQ(pedido[size_t(i)].size(), 10u);
        orden += comillas(PROGRAMA_PEDIDOS) + " --carpeta " + comillas(app) + " pedido " +
                 comillas(hoja) + " --cliente " + comillas(cli[size_t(i)]) + " > " +
                 comillas(c / ("p" + std::to_string(i) + ".txt")) + " 2>&1 & ";
    }
    ejecutar(c, "{ " + orden + "wait; }");
    std::vector<std::string> numero(8);
    for (int i = 0; i < 8; ++i) {
        std::string s = leer_archivo(c / ("p" + std::to_string(i) + ".txt"));
        auto p = s.find("Pedido: ");
        ASSERT_NE(p, std::string::npos) << "proceso " << i << ": " << s;
        // The processes may finish in any order, so sheet 0 can hold any of the eight numbers;
        // this links each sheet to the order its process reported.
        numero[size_t(i)] = s.substr(p + 8, 8);
    }
    auto r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/leer_pedidos.py") + " " +
                             comillas(c / "vn/EMPRESA1"));
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::map<std::string, std::string> cliente_de;
    std::map<std::string, std::multiset<std::pair<std::string, double>>> renglones_de;
    for (const auto& f : lineas_tab(r.salida)) {
        if (f[0] == "C") cliente_de[f[1]] = f[2];
        if (f[0] == "R") renglones_de[f[1]].insert({f[2], std::stod(f[3])});
    }
    // Goes before the lookups below, because operator[] adds an empty entry for a missing number
    // and would change the size. Two processes with the same number would leave seven entries
    // here.
    EXPECT_EQ(cliente_de.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("hoja " + std::to_string(i) + ", pedido " + numero[i]);
        EXPECT_EQ(cliente_de[numero[i]], cli[i]);
        EXPECT_EQ(renglones_de[numero[i]], pedido[i]);
    }
    // The verdict is the script's exit status; its output only serves to explain a failure.
    r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/comprobar_indices.py") + " " +
                        comillas(c / "vn/EMPRESA1"));
    EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
}

// Ocho procesos con la misma hoja y sin --repetir sobre una carpeta: la comprobación del
// historial y su anotación van bajo un mismo bloqueo, así que sale un solo pedido.
TEST(CicloPedido, LaMismaHojaEnOchoProcesosDaUnSoloPedido) {
    CarpetaTemporal c;
    std::string app = c / "app";
    preparar(c, app);
    std::string cliente = primer_cliente(c, app);
    std::string orden;
    for (int i = 0; i < 8; ++i)
        orden += comillas(PROGRAMA_PEDIDOS) + " --carpeta " + comillas(app) + " pedido " +
                 comillas(c / "devuelta.xlsx") + " --cliente " + comillas(cliente) + " > " +
                 comillas(c / ("p" + std::to_string(i) + ".txt")) + " 2>&1 & ";
    ejecutar(c, "{ " + orden + "wait; }");
    int escritos = 0, rechazados = 0;
    for (int i = 0; i < 8; ++i) {
        // Each process must fall in exactly one group, and a third kind of answer is a failure in
        // itself. If two processes passed the history check before either one noted its order, the
        // counts would be 2 and 6.
        std::string s = leer_archivo(c / ("p" + std::to_string(i) + ".txt"));
        if (s.find("Pedido Generado Exitosamente") != std::string::npos)
            ++escritos;
        else if (s.find("ya generó el pedido") != std::string::npos)
            ++rechazados;
        else
            ADD_FAILURE() << "proceso " << i << ": " << s;
    }
    EXPECT_EQ(escritos, 1);
    EXPECT_EQ(rechazados, 7);
    // The messages alone do not prove it: the table is also counted, in case a refused process had
    // already stored a header.
    auto r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/leer_pedidos.py") + " " +
                             comillas(c / "vn/EMPRESA1"));
    int cabeceras = 0;
    for (const auto& f : lineas_tab(r.salida))
        cabeceras += f[0] == "C";
    EXPECT_EQ(cabeceras, 1);
}

// reindexar rehace los índices de la empresa, que siguen siendo los que lee index_dump, y
// después un pedido se escribe y los mantiene.
TEST(CicloPedido, ReindexarRehaceLosIndicesDeLaEmpresa) {
    CarpetaTemporal c;
    std::string app = c / "app";
    preparar(c, app);
    auto r = programa(c, app, {"reindexar", "--empresa", "1"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    for (const char* t : {"vdctacli.dbf", "vdctainv.dbf", "vdencped.dbf", "vdrenped.dbf"})
        EXPECT_NE(r.salida.find(std::string("Índice rehecho: ") + (c / "vn/EMPRESA1/") + t),
                  std::string::npos)
            << r.salida;
    // The order is written between the rebuild and the index check, so the check covers both the
    // rebuilt indexes and their upkeep by a later write.
    r = programa(c, app, {"pedido", c / "devuelta.xlsx", "--cliente", primer_cliente(c, app)});
    ASSERT_EQ(r.estado, 0) << r.errores;
    r = ejecutar(c, "/usr/bin/python3 " + comillas(scripts + "/comprobar_indices.py") + " " +
                        comillas(c / "vn/EMPRESA1"));
    EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
    // Status 1 is for a well-formed request that cannot be met, here an unknown company; status 2
    // is for an option the command does not accept.
    r = programa(c, app, {"reindexar", "--empresa", "NO-EXISTE"});
    EXPECT_EQ(r.estado, 1);
    r = programa(c, app, {"reindexar", "--otra"});
    EXPECT_EQ(r.estado, 2);
}

}  // namespace
}  // namespace veldra::app
