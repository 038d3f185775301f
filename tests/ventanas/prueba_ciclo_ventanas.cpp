// El ciclo entero de un pedido por las ventanas de verdad, en un proceso y sin pantalla, como
// lo recorre un usuario nuevo: los datos de demostración creados por `pedidos-veldra demo`,
// el arranque con la entrada automática hasta el menú, la hoja de pedido con dos grupos
// marcados en la selección y el Precio C, la hoja llenada por un cliente (python3-openpyxl),
// el pedido con el cliente buscado en buscar3 y su revisión, el pedido leído después por
// python3-dbfread y sus índices por index_dump, las columnas intercambiadas en los ajustes y
// vistas en la hoja siguiente, y la salida confirmada que acaba el bucle del programa.
//
// Un solo vigía mira la ventana modal de encima y le hace el paso que le toca; los relojes de
// las ventanas se disparan a mano y la hora está fija. Con VELDRA_CICLO_CAPTURAS, las
// capturas de cada paso quedan en esa carpeta (las de docs/ciclo salen de aquí).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "carpeta_temporal.h"
#include "contexto_prueba.h"
#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/ingreso.h"
#include "nucleo/sesion/arranque.h"
#include "puertas_programa.h"
#include "tablas/tabla.h"
#include "ventanas/arranque/interfaz_diferida.h"
#include "ventanas/arranque/secuencia.h"
#include "ventanas/arranque/seguridad.h"
#include "ventanas/base/contexto.h"
#include "ventanas/busquedas/cuadro_buscar.h"
#include "ventanas/busquedas/seleccionar.h"
#include "ventanas/busquedas/ventana_busqueda.h"
#include "ventanas/controles/boton_si_no.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/hoja_pedido/genera_xls.h"
#include "ventanas/mensajes/mensaje_base.h"
#include "ventanas/menu/inicio.h"
#include "ventanas/menu/salida.h"
#include "ventanas/opciones/caja_ajuste.h"
#include "ventanas/opciones/para_pedido.h"
#include "ventanas/pedido/crea_pedido.h"
#include "ventanas/pedido/revision_pedido.h"
#include "vigia_ciclo.h"

using namespace veldra;
using namespace veldra::ventanas;
using pruebas::disparar;
using pruebas::hasta_que_pare;
using pruebas::Vigia;
namespace fs = std::filesystem;

namespace {

const fs::path guiones = fs::path(__FILE__).parent_path().parent_path() / "app/ciclo";

struct Salida {
    int estado = -1;
    std::string texto, errores;
};

Salida correr(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Lo que imprime un guion de python (o "" y la prueba falla).
std::string python(const QStringList& args) {
    const Salida s = correr("/usr/bin/python3", args);
    EXPECT_EQ(s.estado, 0) << args.join(' ').toStdString() << "\n" << s.errores;
    return s.texto;
}

QString q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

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

std::vector<std::vector<std::string>> filas_de(QTableView* t) {
    std::vector<std::vector<std::string>> f;
    const QAbstractItemModel* m = t->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        f.emplace_back();
        for (int k = 0; k < m->columnCount(); ++k)
            f.back().push_back(m->data(m->index(r, k)).toString().toStdString());
    }
    return f;
}

std::string dos_decimales(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

void clic_fila(QTableView* g, int fila) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(fila, 0)).center());
}

// Escribe en la caja como el usuario: lo que había se reemplaza.
void teclear(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

// Una fila pedida en la hoja devuelta, como la dejó el cliente.
struct Pedida {
    int fila;
    std::string codigo;
    double precio, cantidad;
};

struct Ciclo : ::testing::Test {
    Ciclo() {
        const char* destino = std::getenv("VELDRA_CICLO_CAPTURAS");
        capturas = destino && *destino ? fs::path(destino) : c.ruta() / "capturas";
        fs::create_directories(capturas);
        fs::create_directories(app);
        // Los datos de demostración, como los crea un usuario nuevo con la línea de órdenes.
        const Salida demo = correr(PROGRAMA_PEDIDOS, {"--carpeta", q(app), "demo", q(vn)});
        EXPECT_EQ(demo.estado, 0) << demo.texto << demo.errores;
        std::smatch m;
        if (std::regex_search(demo.texto, m, std::regex(R"(\(EMPRESA1\):.*próximo pedido (\S+))")))
            numero_demo = m[1];
        std::ofstream(app / nucleo::archivo_entrada_automatica) << "";

        // Un cliente cuyo nombre se teclea sin tildes ni eñes (QTest teclea solo ASCII).
        auto cli = tablas::Tabla::abrir(empresa / "vdctacli.dbf");
        for (uint32_t i = 5; i <= cli->total_registros() && nomcli.empty(); ++i) {
            const tablas::Registro r = cli->leer(i);
            const std::string nombre(nucleo::recortar(r.valor(cli->indice("nomcli")).texto()));
            if (std::all_of(nombre.begin(), nombre.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
                codcli = r.valor(cli->indice("codcli")).texto();
                nomcli = nombre;
            }
        }
    }

    // La ventana como la ve el usuario: activa (su barra de título lo dice) y con los
    // interruptores ya en su sitio.
    void capturar(QWidget* w, const QString& nombre) {
        vigia->quieto = true;
        w->activateWindow();
        for (int i = 0; i < 100 && !w->isActiveWindow(); ++i)
            QCoreApplication::processEvents();
        vigia->quieto = false;
        EXPECT_TRUE(w->isActiveWindow()) << nombre.toStdString();
        for (boton_si_no* b : w->findChildren<boton_si_no*>())
            hasta_que_pare(b->Timer1());
        const QPixmap p = w->grab();
        EXPECT_FALSE(p.isNull()) << nombre.toStdString();
        const QString ruta = q(capturas / (nombre.toStdString() + ".png"));
        EXPECT_TRUE(p.save(ruta)) << ruta.toStdString();
        hechas << nombre;
    }

    pruebas::CarpetaTemporal c;
    fs::path app = c.ruta() / "app", vn = c.ruta() / "vn", empresa = vn / "EMPRESA1";
    fs::path capturas;
    Vigia* vigia = nullptr;
    std::string numero_demo, codcli, nomcli;
    QStringList hechas;
};

// La cabecera de la hoja "pedido" (fila 1) como la lee openpyxl.
std::string cabecera_hoja(const fs::path& hoja) {
    return python({"-c",
                   "import sys, openpyxl\n"
                   "ws = openpyxl.load_workbook(sys.argv[1])['pedido']\n"
                   "print(','.join(str(c.value) for c in ws[1]))\n",
                   q(hoja)});
}

}  // namespace

TEST_F(Ciclo, DelArranqueALaSalidaPorLasVentanas) {
    ASSERT_EQ(numero_demo, "00000001");
    const fs::path hojas = vn / "hojas";
    const fs::path enviada = hojas / "lista-clientes.xlsx", devuelta = hojas / "devuelta.xlsx",
                   intercambiada = hojas / "lista-intercambiada.xlsx";

    // El programa, montado como lo monta programa.cpp, con el reloj fijo.
    InterfazDiferida interfaz;
    auto sesion = nucleo::abrir_sesion(interfaz, app.string());
    QDateTime hora(QDate(2026, 12, 22), QTime(10, 30, 0));
    sesion->reloj = [&hora] {
        return tablas::FechaHora{{hora.date().year(), hora.date().month(), hora.date().day()},
                                 hora.time().msecsSinceStartOfDay()};
    };
    Contexto contexto(*sesion, nucleo::leer_instalacion(nucleo::ruta_instalacion(*sesion)));
    contexto.salida = [&contexto] { ventanas::salida(contexto); };
    contexto.ahora = [&hora] { return hora; };
    poner_contexto(&contexto);
    app::abrir_puertas(contexto);
    auto& g = sesion->g;

    Vigia vigia;
    this->vigia = &vigia;
    // 1. El menú, con la entrada automática hecha: "1." abre la hoja de pedido.
    vigia.luego<inicio>("menú: 1.", [&](inicio* m) {
        disparar(m->Timer1());
        EXPECT_EQ(g.c_usuario, "USUARIO INICIAL");
        EXPECT_EQ(m->estatus()->text(), "Sistema VeldraNet Conectado\nPuede crear Pedidos");
        EXPECT_TRUE(m->fondo()->isHidden());
        capturar(m, "01-menu");
        m->generar()->click();
    });
    // 2. Dos grupos marcados en la selección, el Precio C y la hoja sin catálogo.
    vigia.luego<genera_xls>("hoja: seleccionar grupos", [&](genera_xls* v) {
        EXPECT_EQ(v->camino()->text().toStdString(), empresa.string() + "/");
        v->Command2()->click();
    });
    QStringList grupos;  // los códigos marcados
    vigia.luego<seleccionar>("selección: dos grupos", [&](seleccionar* v) {
        QTableView* r = v->grdBusqueda();
        ASSERT_GE(r->model()->rowCount(), 3);
        for (int fila : {0, 2}) {
            clic_fila(r, fila);
            grupos << r->model()->data(r->model()->index(fila, 0)).toString().trimmed();
        }
        capturar(v, "02-seleccionar");
        v->guardar()->click();
    });
    long registros_hoja = 0;
    vigia.luego<genera_xls>(
        "hoja: Precio C y generar",
        [&](genera_xls* v) {
            EXPECT_TRUE(v->marca_grupos()->isVisible());
            v->precios()[2]->click();
            v->interruptores()[2]->Command1()->click();
            EXPECT_FALSE(v->Check3()->isChecked()) << "el catálogo, apagado";
            teclear(v->archivo(), q(enviada));
            EXPECT_EQ(v->archivo()->text(), q(enviada));
            capturar(v, "03-genera_xls");
            v->Command1()->click();
        },
        [](genera_xls* v) { return !v->grupos().isEmpty(); });
    vigia.luego<mensaje_base>("aviso de la hoja", [&](mensaje_base* a) {
        EXPECT_EQ(a->parametros().titulo, "Resultado");
        EXPECT_TRUE(a->parametros().texto.starts_with("Archivo creado exitosamente"))
            << a->parametros().texto;
        a->cerrar();
    });
    vigia.luego<genera_xls>(
        "hoja: cerrar",
        [&](genera_xls* v) {
            registros_hoja = v->resultado().registros;
            v->barra()->salida()->click();
        },
        [](genera_xls* v) { return v->resultado().registros > 0; });

    // 3. El cliente llena la hoja; 4. "2." la lee, con el cliente buscado en buscar3.
    std::vector<Pedida> pedidas;
    vigia.luego<inicio>("menú: 2.", [&](inicio* m) {
        for (const auto& l :
             lineas_tab(python({q(guiones / "llenar_como_cliente.py"), q(enviada), q(devuelta)})))
            if (l.size() == 4)
                pedidas.push_back(
                    {std::stoi(l[0]), l[1], std::stod(l[2]), l[3] == "None" ? 0 : std::stod(l[3])});
        m->pedido()->click();
    });
    vigia.luego<crea_pedido>("pedido: Carpeta", [](crea_pedido* v) { v->Carpeta()->click(); });
    vigia.luego<QFileDialog>("selector de la hoja", [&](QFileDialog* d) {
        EXPECT_EQ(d->directory().absolutePath(), q(hojas)) << "abre donde se guardan las hojas";
        // Como el usuario: el nombre en su caja y Enter.
        auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nombre, nullptr);
        QTest::keyClicks(nombre, q(devuelta.filename()));
        QTest::keyClick(nombre, Qt::Key_Return);
    });
    vigia.luego<crea_pedido>(
        "pedido: la lupa del cliente",
        [&](crea_pedido* v) {
            long con_cantidad = 0;
            for (const auto& p : pedidas)
                con_cantidad += p.cantidad > 0;
            EXPECT_EQ(v->productos()->text(), QString::number(con_cantidad));
            v->buscar()->click();
        },
        [](crea_pedido* v) { return v->Crea()->isVisible() && !v->progreso1()->isVisible(); });
    vigia.luego<buscar3>("buscar3: el cliente por su nombre", [&](buscar3* v) {
        QTest::keyClicks(v->buscar(), QString::fromStdString(nomcli));
        hora = hora.addMSecs(300);
        disparar(v->Timer1());
        QAbstractItemModel* m = v->grdBusqueda()->model();
        int fila = -1;
        for (int i = 0; i < m->rowCount() && fila < 0; ++i)
            if (m->data(m->index(i, 0)).toString().trimmed().toStdString() ==
                nucleo::recortar(codcli))
                fila = i;
        ASSERT_GE(fila, 0) << nomcli << " no aparece";
        clic_fila(v->grdBusqueda(), fila);
        capturar(v, "04-buscar3");
        clic_fila(v->grdBusqueda(), fila);  // otro clic sobre la elegida la confirma
    });
    std::vector<std::vector<std::string>> renglones, omitidas, diferencias;
    vigia.luego<crea_pedido>(
        "pedido: Crea el Pedido",
        [&](crea_pedido* v) {
            EXPECT_EQ(v->nombre()->text().toStdString(), nomcli);
            capturar(v, "05-crea_pedido");
            v->Crea()->click();
        },
        [](crea_pedido* v) { return !v->cliente()->text().isEmpty(); });
    vigia.luego<revision_pedido>("revisión: Crear el Pedido", [&](revision_pedido* r) {
        renglones = filas_de(r->renglones());
        omitidas = filas_de(r->omitidas());
        diferencias = filas_de(r->diferencias());
        capturar(r, "06-revision_pedido");
        r->Crear()->click();
    });
    std::string aviso_pedido;
    vigia.luego<mensaje_base>("aviso del pedido", [&](mensaje_base* a) {
        aviso_pedido = a->parametros().texto;
        a->cerrar();
    });
    vigia.luego<crea_pedido>(
        "pedido: cerrar", [](crea_pedido* v) { v->barra()->salida()->click(); },
        [](crea_pedido* v) { return !v->Crea()->isVisible(); });

    // 6. "3.": Precio en la columna A (Código pasa a la D); "1." otra vez con ese orden.
    vigia.luego<inicio>("menú: 3.", [](inicio* m) { m->opciones()->click(); });
    QStringList columnas_antes, columnas_despues;
    vigia.luego<para_pedido>("ajustes: Precio en la A", [&](para_pedido* v) {
        for (int i = 0; i < v->paginas()->count(); ++i)
            if (v->paginas()->tabText(i).contains("Datos")) v->paginas()->setCurrentIndex(i);
        auto textos = [v] {
            QStringList t;
            for (int k = 1; k <= 6; ++k)
                t << v->columna(k)->currentText();
            return t;
        };
        columnas_antes = textos();
        QComboBox* a = v->columna(1);
        a->showPopup();
        QAbstractItemView* lista = a->view();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(3, 0)).center());
        columnas_despues = textos();
        capturar(v, "07-para_pedido");
        v->barra()->salida()->click();
    });
    vigia.luego<inicio>("menú: 1. otra vez", [](inicio* m) { m->generar()->click(); });
    vigia.luego<genera_xls>("hoja: generar con las columnas cambiadas", [&](genera_xls* v) {
        v->interruptores()[2]->Command1()->click();
        teclear(v->archivo(), q(intercambiada));
        v->Command1()->click();
    });
    vigia.luego<mensaje_base>("aviso de la segunda hoja", [](mensaje_base* a) { a->cerrar(); });
    vigia.luego<genera_xls>(
        "hoja: cerrar otra vez", [](genera_xls* v) { v->barra()->salida()->click(); },
        [](genera_xls* v) { return v->resultado().registros > 0; });

    // 7. La salida: la S y "Si, Salir del Sistema".
    vigia.luego<inicio>("menú: SALIR", [](inicio* m) { m->SALIR()->click(); });
    vigia.luego<salida2>("salida: confirmar", [&](salida2* v) {
        EXPECT_EQ(v->Label1()->text(), "Desea salir?");
        QTest::keyClick(v, Qt::Key_S);
        hasta_que_pare(v->Timer1());
        capturar(v, "08-salida2");
        v->Command1()->click();
        EXPECT_TRUE(g.swsalir);
    });

    Secuencia s;
    s.abrir_seguridad = [](bool automatico) {
        seguridad ventana(automatico);
        return !ventana.abrir().isNull();
    };
    s.abrir_menu = [&interfaz] {
        inicio menu;
        QTimer::singleShot(0, &menu, [&interfaz] { interfaz.soltar(); });
        menu.abrir();
    };
    s.salida_sistema = [] { ADD_FAILURE() << "la entrada acabó sin usuario"; };
    const nucleo::FinArranque fin = arrancar(s);
    poner_contexto(nullptr);

    EXPECT_EQ(fin, nucleo::FinArranque::menu);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "el bucle del programa acabó";
    EXPECT_EQ(vigia.vistas.mid(0, 6),
              (QStringList{"entra0", "entra1", "entra2", "entra1", "seguridad", "entra1"}))
        << vigia.vistas.join(' ').toStdString();
    EXPECT_EQ(hechas.size(), 8) << hechas.join(' ').toStdString();

    // La hoja enviada: Precio C, solo los dos grupos marcados, el orden de siempre.
    const std::string comprobar_hoja =
        "import sys, openpyxl, dbfread\n"
        "ws = openpyxl.load_workbook(sys.argv[1])['pedido']\n"
        "inv = {r['CODART'].rstrip(): r for r in dbfread.DBF(sys.argv[2], encoding='cp1252')}\n"
        "filas = list(ws.iter_rows(values_only=True))\n"
        "t = filas[0]; c, g, p = t.index('CODIGO'), t.index('GRUPO'), t.index('PRECIO')\n"
        "print(','.join(t))\n"
        "print(len(filas) - 1)\n"
        "print(sum(1 for f in filas[1:] if abs(f[p] - float(inv[f[c]]['PRECIO_C'])) > 0.005))\n"
        "print(','.join(sorted({str(f[g]).strip() for f in filas[1:]})))\n";
    const auto hoja = lineas_tab(python(
        {"-c", QString::fromStdString(comprobar_hoja), q(enviada), q(empresa / "vdctainv.dbf")}));
    ASSERT_EQ(hoja.size(), 4u);
    EXPECT_EQ(hoja[0][0], "CODIGO,NOMBRE,GRUPO,PRECIO,DISPONE,PEDIDO");
    EXPECT_EQ(hoja[1][0], std::to_string(registros_hoja));
    EXPECT_EQ(hoja[2][0], "0") << "filas cuyo precio no es el Precio C del inventario";
    grupos.sort();
    EXPECT_EQ(hoja[3][0], grupos.join(',').toStdString());
    EXPECT_GT(registros_hoja, 7);

    // Lo que el cliente pidió y lo que la revisión debe dejar fuera.
    ASSERT_EQ(pedidas.size(), 7u);
    std::vector<std::vector<std::string>> esperados;  // código, cantidad, precio, total
    double total = 0;
    for (const auto& p : pedidas) {
        if (p.cantidad <= 0 || p.codigo == "NOEXISTE") continue;
        esperados.push_back({p.codigo, dos_decimales(p.cantidad), dos_decimales(p.precio),
                             dos_decimales(p.precio * p.cantidad)});
        total += p.precio * p.cantidad;
    }
    ASSERT_EQ(esperados.size(), 5u);
    EXPECT_EQ(renglones.size(), 5u);
    ASSERT_EQ(omitidas.size(), 2u);
    EXPECT_EQ(omitidas[0][0], "7");
    EXPECT_EQ(omitidas[0][3], "cantidad negativa");
    EXPECT_EQ(omitidas[1][0], "8");
    EXPECT_EQ(omitidas[1][1], "NOEXISTE");
    ASSERT_EQ(diferencias.size(), 1u);
    EXPECT_EQ(diferencias[0][0], "4") << "la fila del precio negociado";
    EXPECT_EQ(aviso_pedido, "Pedido Generado Exitosamente\rRegistros Creados: 5");

    // 5. El pedido, leído por python3-dbfread.
    const auto leido = lineas_tab(python({q(guiones / "leer_pedidos.py"), q(empresa)}));
    std::vector<std::vector<std::string>> cab, ren;
    for (const auto& l : leido) {
        if (l[0] == "C") cab.push_back(l);
        if (l[0] != "R") continue;
        EXPECT_EQ(l[1], numero_demo) << "el renglón va atado a su cabecera";
        ren.push_back({l[2], l[3], l[4], l[5]});
    }
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(cab[0][1], numero_demo);
    EXPECT_EQ(cab[0][2], std::string(nucleo::recortar(codcli)));
    EXPECT_EQ(cab[0][4], dos_decimales(total)) << "el total de la cabecera es el de sus renglones";
    EXPECT_EQ(ren, esperados);
    EXPECT_EQ(leido.back(), (std::vector<std::string>{"N", "00000002"}));
    const std::string tasa =
        python({"-c",
                "import sys, dbfread\n"
                "t = max(dbfread.DBF(sys.argv[1]), key=lambda r: (r['FECHA'], r['HORA']))\n"
                "print('%.4f' % t['FACTOR'])\n",
                q(vn / "vdcambio.dbf")});
    EXPECT_EQ(cab[0][5] + "\n", tasa) << "la tasa más reciente de vdcambio";

    // Los índices de las tablas del pedido, por index_dump: su única etiqueta lista cada
    // registro una vez, con su clave.
    for (const char* tabla : {"vdencped.cdx", "vdrenped.cdx"}) {
        const Salida etiquetas = correr("index_dump", {"-type=char", q(empresa / tabla)});
        EXPECT_EQ(etiquetas.texto, "NUMPED\n") << tabla << etiquetas.errores;
    }
    EXPECT_EQ(python({q(guiones / "comprobar_indices.py"), q(empresa)}), "bien\n");

    // 6. La segunda hoja, con Precio y Código intercambiados.
    EXPECT_EQ(columnas_antes,
              (QStringList{"Código", "Nombre", "Grupo", "Precio", "Existencia", "Pedido"}));
    EXPECT_EQ(columnas_despues,
              (QStringList{"Precio", "Nombre", "Grupo", "Código", "Existencia", "Pedido"}));
    EXPECT_EQ(cabecera_hoja(intercambiada), "PRECIO,NOMBRE,GRUPO,CODIGO,DISPONE,PEDIDO\n");
}

// Cerrar los ajustes con el cursor en una caja: la caja pierde el foco cuando la ventana ya
// guardó lo tecleado y cerró su tabla (en el ciclo, al pasar la ventana activa al menú), y no
// le queda nada que guardar; no es un error.
TEST(AjustesCerrados, LaCajaQuePierdeElFocoAlOcultarseNoTocaLaTablaCerrada) {
    pruebas::ContextoPrueba cp;
    nucleo::f_colores(cp.g());
    para_pedido v;
    v.show();
    v.paginas()->setCurrentIndex(1);
    v.filtro()->setFocus();
    QTest::keyClicks(v.filtro(), "vendedor = \"01\"");
    const QString error = pruebas::texto_del_error([&] {
        v.barra()->salida()->click();
        QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(v.filtro(), &sale);
    });
    EXPECT_EQ(error.toStdString(), "");
    EXPECT_EQ(cp.g().c_filtro, "vendedor = \"01\"") << "lo tecleado se guardó al cerrar";
    EXPECT_FALSE(cp.base.sesion->areas.abierta("xsistema"));
}
