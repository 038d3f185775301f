// La ventana de crear el pedido con los datos de demostración: la hoja generada y llenada
// por un cliente con python3-openpyxl se elige con "Carpeta", se ven sus conteos y la barra
// avanza; el cliente llega por la puerta de la búsqueda; la revisión lista los renglones, las
// filas que quedan fuera y el precio cambiado; "Volver" no escribe nada y "Crear el Pedido"
// escribe lo que se revisó, leído después con python3-dbfread; la misma hoja otra vez
// pregunta antes por f_ooo.

#include <gtest/gtest.h>

#include <QPointer>
#include <deque>
#include <filesystem>
#include <sstream>

#include "contexto_prueba.h"
#include "demo/datos_demo.h"
#include "hoja/plantilla_pedido.h"
#include "nucleo/comun/texto.h"
#include "nucleo/hoja_pedido/generacion.h"
#include "nucleo/pedido/diario_pedido.h"
#include "nucleo/pedido/revision_pedido.h"
#include "nucleo/veldranet/veldranet.h"
#include "prueba_lectura_hoja_fabrica.h"
#include "tablas/tabla.h"
#include "ventanas/controles/progreso.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensaje_base.h"
#include "ventanas/mensajes/opcion.h"
#include "ventanas/pedido/conectar_pedido.h"
#include "ventanas/pedido/crea_pedido.h"
#include "ventanas/pedido/revision_pedido.h"

namespace veldra::ventanas {
namespace {

namespace fs = std::filesystem;
using pruebas::leer_archivo;

const fs::path ciclo = fs::path(__FILE__).parent_path().parent_path() / "app/ciclo";

std::string comillas(const std::string& s) {
    return "'" + s + "'";
}

// Lo que imprime una orden, o falla la prueba.
std::string salida_de(const pruebas::CarpetaTemporal& c, const std::string& orden) {
    const std::string out = c / "salida.txt";
    EXPECT_EQ(pruebas::ejecutar_orden(orden + " > " + comillas(out) + " 2> " +
                                      comillas(c / "errores.txt")),
              0)
        << leer_archivo(c / "errores.txt");
    return leer_archivo(out);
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

// Un solo vigía para toda la prueba: cada ventana modal nueva que aparece encima de la de
// crear el pedido recibe la siguiente acción de la cola.
struct Vigia {
    explicit Vigia(QWidget* base) : base_(base) {
        QObject::connect(&t_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == base_ || m == atendida_.data() || !m->isVisible()) return;
            atendida_ = m;
            if (acciones.empty()) {
                ADD_FAILURE() << "ventana inesperada: " << m->objectName().toStdString();
                if (auto* v = qobject_cast<Ventana*>(m)) v->cerrar();
                return;
            }
            auto a = std::move(acciones.front());
            acciones.pop_front();
            a(m);
        });
        t_.start(5);
    }
    std::deque<std::function<void(QWidget*)>> acciones;

  private:
    QWidget* base_;
    QPointer<QWidget> atendida_;
    QTimer t_;
};

struct Demo {
    Demo() {
        nucleo::OpcionesDemo op;
        op.productos = 300;
        op.clientes = 20;
        op.imagenes = 0;
        demo = nucleo::crear_datos_demo(c / "vn", op);
        cp.g().c_archifis = demo.archifis;
        cp.base.sesion->reloj = [] { return tablas::FechaHora{{2024, 3, 1}, 10 * 3600 * 1000}; };
        fs::create_directories(cp.base.carpeta / "instalado/plantilla");
        hoja::generar_plantilla_pedido(cp.base.carpeta / "instalado/plantilla/pedidox.xlsx");
        nucleo::ParametrosGeneracion p = nucleo::parametros_iniciales(*cp.base.sesion);
        p.empresa = "1";
        p.archivo = c / "hoja";
        generada = nucleo::generar_hoja_pedido(*cp.base.sesion, p).archivo;
        cp.base.interfaz.avisos.clear();  // el de la hoja creada
        empresa = nucleo::carpeta_empresa(demo.archifis, demo.empresas[0].camino);
        auto cli = tablas::Tabla::abrir(nucleo::ruta_tabla(empresa, "vdctacli"));
        codcli = cli->leer(4).valor(cli->indice("codcli")).texto();
        nomcli = std::string(nucleo::recortar(cli->leer(4).valor(cli->indice("nomcli")).texto()));
    }
    // La hoja que devuelve el cliente: diez productos pedidos, una cantidad negativa y un
    // código que no existe (llenar_hoja.py), y el precio de la fila 3 cambiado a mano.
    // Devuelve la ruta y deja en `conteos` lo que openpyxl cuenta en ella.
    std::string devuelta() {
        const std::string ruta = c / "devuelta.xlsx";
        salida_de(c, "/usr/bin/python3 " + comillas(ciclo / "llenar_hoja.py") + " " +
                         comillas(generada) + " " + comillas(ruta));
        const std::string guion = c / "cambiar.py";
        std::ofstream(guion) << "import sys, openpyxl\n"
                                "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb['pedido']\n"
                                "t = [c.value for c in ws[1]]\n"
                                "ws.cell(3, t.index('PRECIO') + 1).value += 1.5\n"
                                "wb.save(sys.argv[1])\n"
                                "p = t.index('PEDIDO')\n"
                                "n = sum(1 for r in ws.iter_rows(min_row=2, values_only=True)\n"
                                "        if isinstance(r[p], (int, float)) and r[p] > 0)\n"
                                "print(ws.max_column, ws.max_row - 1, n, sep='\\t')\n";
        conteos = lineas_tab(
            salida_de(c, "/usr/bin/python3 " + comillas(guion) + " " + comillas(ruta)))[0];
        return ruta;
    }
    std::string numero() {
        return tablas::Tabla::abrir(nucleo::ruta_tabla(empresa, "vdnumped"))
            ->leer(1)
            .valor(0)
            .texto();
    }
    uint32_t cabeceras() {
        return tablas::Tabla::abrir(nucleo::ruta_tabla(empresa, "vdencped"))->total_registros();
    }

    pruebas::ContextoPrueba cp;
    pruebas::CarpetaTemporal c;
    nucleo::ResumenDemo demo;
    std::string generada, empresa, codcli, nomcli;
    std::vector<std::string> conteos;
};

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

TEST(CreaPedido, ElCicloDeLaDemoConRevisionAntesDeEscribir) {
    Demo d;
    const std::string hoja = d.devuelta();
    crea_pedido v;
    v.show();
    v.al_activarse();
    EXPECT_EQ(v.barra()->Label1()->text(), "Crear el Pedido en VeldraNet");
    EXPECT_FALSE(v.barra()->ayuda()->isVisible());
    EXPECT_FALSE(v.informa()->isVisible());
    EXPECT_FALSE(v.Crea()->isVisible());
    EXPECT_EQ(v.empresa()->currentText().toStdString(), d.demo.empresas[0].empresa);
    EXPECT_EQ(v.camino()->text().toStdString(), d.empresa);

    // La hoja, por "Carpeta": los conteos son los de la hoja y la barra avanza hasta 100.
    std::vector<double> avances;
    QObject::connect(&v, &crea_pedido::avance, [&](double p) {
        avances.push_back(p);
        EXPECT_TRUE(v.aviso()->isVisible());
        EXPECT_TRUE(v.progreso1()->isVisible());
    });
    v.poner_selector([&] { return QString::fromStdString(hoja); });
    v.Carpeta()->click();
    EXPECT_EQ(v.archivo()->text().toStdString(), hoja);
    ASSERT_TRUE(v.informa()->isVisible()) << ::testing::PrintToString(d.cp.base.interfaz.avisos);
    EXPECT_EQ(v.columnas()->text().toStdString(), d.conteos[0]);
    EXPECT_EQ(v.registros()->text().toStdString(), d.conteos[1]);
    EXPECT_EQ(v.productos()->text().toStdString(), d.conteos[2]);
    EXPECT_EQ(d.conteos[2], "11");
    EXPECT_TRUE(v.Crea()->isVisible());
    EXPECT_FALSE(v.aviso()->isVisible());
    EXPECT_FALSE(v.progreso1()->isVisible());
    ASSERT_GE(avances.size(), 10u);
    EXPECT_EQ(avances.front(), 0);
    EXPECT_EQ(avances.back(), 100);
    EXPECT_TRUE(std::is_sorted(avances.begin(), avances.end()));
    EXPECT_TRUE(d.cp.base.interfaz.avisos.empty())
        << ::testing::PrintToString(d.cp.base.interfaz.avisos);

    Vigia vigia(&v);
    // Sin cliente, la negativa; nada más.
    QString negativa;
    vigia.acciones.push_back([&](QWidget* m) {
        auto* w = qobject_cast<mensaje_base*>(m);
        ASSERT_TRUE(w);
        negativa = QString::fromStdString(w->parametros().texto);
        w->cerrar();
    });
    v.Crea()->click();
    EXPECT_EQ(negativa, "Debe seleccionar un cliente...");

    // El cliente, por la lupa: la búsqueda de clientes con la condición de los ajustes.
    d.cp.g().c_filtro = "";
    QString cadena;
    auto responder = [&](const QString& c, QString* valor) {
        cadena = c;
        *valor = QString::fromStdString(d.codcli);
    };
    QObject::connect(&d.cp.contexto.puertas, &Puertas::busqueda3, responder);
    QObject::connect(&d.cp.contexto.puertas, &Puertas::busqueda, responder);
    v.buscar()->click();
    EXPECT_TRUE(cadena.contains("<ALIAS archi0>")) << cadena.toStdString();
    EXPECT_TRUE(cadena.contains("<FILTRO verdad >")) << cadena.toStdString();
    EXPECT_EQ(v.cliente()->text().toStdString(), d.codcli);
    EXPECT_EQ(v.nombre()->text().toStdString(), d.nomcli);
    EXPECT_FALSE(d.cp.base.sesion->areas.abierta("archi0"));

    // La revisión: "Volver" no escribe nada ni gasta el número.
    const std::string numero = d.numero();
    std::vector<std::vector<std::string>> renglones, omitidas, diferencias;
    std::string resumen;
    auto revisar = [&](bool crear) {
        return [&, crear](QWidget* m) {
            auto* r = qobject_cast<revision_pedido*>(m);
            ASSERT_TRUE(r) << m->objectName().toStdString();
            renglones = filas_de(r->renglones());
            omitidas = filas_de(r->omitidas());
            diferencias = filas_de(r->diferencias());
            resumen = r->resumen()->text().toStdString();
            (crear ? r->Crear() : r->Volver())->click();
        };
    };
    vigia.acciones.push_back(revisar(false));
    v.Crea()->click();
    EXPECT_EQ(renglones.size(), 10u);
    ASSERT_EQ(omitidas.size(), 2u);
    EXPECT_EQ(omitidas[0][0], "12");
    EXPECT_EQ(omitidas[0][3], "cantidad negativa");
    EXPECT_EQ(omitidas[1][0], "13");
    EXPECT_EQ(omitidas[1][1], "NOEXISTE");
    ASSERT_EQ(diferencias.size(), 1u);
    EXPECT_EQ(diferencias[0][0], "3");
    EXPECT_EQ(d.numero(), numero);
    EXPECT_EQ(d.cabeceras(), 0u);
    EXPECT_TRUE(v.Crea()->isVisible());

    // Un pedido que otro proceso dejó a medias se anula antes de escribir, y se avisa.
    {
        nucleo::IntencionPedido in;
        in.empresa = d.demo.empresas[0].empresa;
        in.carpeta_empresa = d.empresa;
        in.cliente = d.codcli;
        in.numeros = nucleo::ruta_tabla(d.empresa, "vdnumped");
        in.cabeceras = nucleo::ruta_tabla(d.empresa, "vdencped");
        in.renglones = nucleo::ruta_tabla(d.empresa, "vdrenped");
        nucleo::DiarioPedido muerto(d.cp.g().c_carpeta, in);
        muerto.anotar_numero("00000999");
    }
    d.cp.base.interfaz.avisos.clear();

    // "Crear el Pedido": se escribe lo revisado y se avisa; la hoja se vacía.
    QString aviso;
    vigia.acciones.push_back(revisar(true));
    vigia.acciones.push_back([&](QWidget* m) {
        auto* w = qobject_cast<mensaje_base*>(m);
        ASSERT_TRUE(w) << m->objectName().toStdString();
        aviso = QString::fromStdString(w->parametros().texto);
        EXPECT_FALSE(v.creando()->isVisible());
        w->cerrar();
    });
    v.Crea()->click();
    EXPECT_EQ(aviso, "Pedido Generado Exitosamente\rRegistros Creados: 10");
    ASSERT_EQ(d.cp.base.interfaz.avisos.size(), 1u);
    EXPECT_NE(d.cp.base.interfaz.avisos[0].find("00000999"), std::string::npos)
        << d.cp.base.interfaz.avisos[0];
    EXPECT_EQ(v.archivo()->text(), "");
    EXPECT_FALSE(v.Crea()->isVisible());
    EXPECT_FALSE(v.informa()->isVisible());
    EXPECT_EQ(v.cliente()->text().toStdString(), d.codcli);  // empresa y cliente siguen

    // Lo que lee python3-dbfread es lo que mostró la revisión.
    auto leido =
        lineas_tab(salida_de(d.c, "/usr/bin/python3 " + comillas(ciclo / "leer_pedidos.py") + " " +
                                      comillas(d.empresa)));
    std::vector<std::vector<std::string>> cab, ren;
    for (auto& l : leido) {
        if (l[0] == "C") cab.push_back(l);
        if (l[0] == "R") ren.push_back(l);
    }
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(cab[0][1], std::string(nucleo::recortar(numero)));
    EXPECT_EQ(cab[0][2], std::string(nucleo::recortar(d.codcli)));
    ASSERT_EQ(ren.size(), renglones.size());
    double total = 0;
    for (size_t i = 0; i < ren.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ren[i][2], renglones[i][0]);  // código
        EXPECT_EQ(nucleo::texto_cantidad(std::stod(ren[i][3])), renglones[i][2]);
        EXPECT_EQ(nucleo::texto_dinero(std::stod(ren[i][4])), renglones[i][3]);
        EXPECT_EQ(nucleo::texto_dinero(std::stod(ren[i][5])), renglones[i][4]);
        total += std::stod(ren[i][5]);
    }
    EXPECT_EQ(resumen, "Renglones del pedido: 10     Total: " + nucleo::texto_dinero(total));
    EXPECT_EQ(nucleo::texto_dinero(std::stod(cab[0][4])), nucleo::texto_dinero(total));

    // La misma hoja otra vez: antes de la revisión, f_ooo pregunta si se hace un segundo
    // pedido. No: nada más. Sí: la revisión (de la que se vuelve).
    v.Carpeta()->click();
    ASSERT_TRUE(v.Crea()->isVisible());
    QString pregunta;
    vigia.acciones.push_back([&](QWidget* m) {
        auto* o = qobject_cast<opcion*>(m);
        ASSERT_TRUE(o) << m->objectName().toStdString();
        pregunta = o->pregunta()->text();
        o->cerrar();
    });
    v.Crea()->click();
    EXPECT_TRUE(pregunta.startsWith("Esta hoja ya generó el pedido " +
                                    QString::fromStdString(std::string(nucleo::recortar(numero)))))
        << pregunta.toStdString();
    vigia.acciones.push_back([&](QWidget* m) {
        auto* o = qobject_cast<opcion*>(m);
        ASSERT_TRUE(o);
        o->tick_entrada();
        o->confirmar();
    });
    renglones.clear();
    vigia.acciones.push_back(revisar(false));
    v.Crea()->click();
    EXPECT_EQ(renglones.size(), 10u);
    EXPECT_TRUE(vigia.acciones.empty());
    EXPECT_EQ(d.cabeceras(), 1u);
}

// La barra se pinta atendiendo eventos: ganar el foco a media lectura no vacía la hoja.
TEST(CreaPedido, GanarElFocoAMediaLecturaNoVaciaLaHoja) {
    Demo d;
    const std::string hoja = d.devuelta();
    crea_pedido v;
    v.show();
    bool activada = false;
    QObject::connect(&v, &crea_pedido::avance, [&](double p) {
        if (activada || p < 50) return;
        activada = true;
        v.al_activarse();
    });
    v.poner_selector([&] { return QString::fromStdString(hoja); });
    v.Carpeta()->click();
    v.al_activarse();
    EXPECT_TRUE(activada);
    EXPECT_EQ(v.archivo()->text().toStdString(), hoja);
    EXPECT_EQ(v.registros()->text().toStdString(), d.conteos[1]);
    EXPECT_TRUE(v.Crea()->isVisible());
}

TEST(CreaPedido, ElegirOtraEmpresaVaciaElClienteYCancelarLaHojaNoAvisa) {
    Demo d;
    crea_pedido v;
    v.show();
    v.al_activarse();
    v.cliente()->setText(QString::fromStdString(d.codcli));
    EXPECT_EQ(v.nombre()->text().toStdString(), d.nomcli);
    v.empresa()->setCurrentIndex(1);
    emit v.empresa()->activated(1);
    EXPECT_EQ(v.cliente()->text(), "");
    EXPECT_EQ(v.nombre()->text(), "");
    EXPECT_EQ(v.camino()->text().toStdString(),
              nucleo::carpeta_empresa(d.demo.archifis, d.demo.empresas[1].camino));

    // Un archivo de otra clase avisa; cancelar el selector vacía y no avisa.
    v.poner_selector([] { return QStringLiteral("/tmp/pedido.xlsm"); });
    v.Carpeta()->click();
    EXPECT_EQ(d.cp.base.interfaz.avisos,
              std::vector<std::string>{
                  "Aviso|La hoja de calculo debe tener extensión XLS, XLSX u ODS..."});
    v.poner_selector([] { return QString(); });
    v.Carpeta()->click();
    EXPECT_EQ(v.archivo()->text(), "");
    EXPECT_EQ(d.cp.base.interfaz.avisos.size(), 1u);
    EXPECT_FALSE(v.informa()->isVisible());
}

TEST(CreaPedido, LaPuertaDelMenuLaAbreModal) {
    Demo d;
    conectar_pedido(d.cp.contexto);
    QString abierta;
    QPointer<QTimer> vigia = pruebas::con_la_proxima_modal([&](QWidget* m) {
        abierta = m->objectName();
        if (auto* v = qobject_cast<crea_pedido*>(m)) {
            EXPECT_EQ(v->empresa()->count(), 2);
            v->cerrar();
        }
    });
    emit d.cp.contexto.puertas.pedido();
    delete vigia.data();
    EXPECT_EQ(abierta, "crea_pedido");
}

}  // namespace
}  // namespace veldra::ventanas
