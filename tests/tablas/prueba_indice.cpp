// El índice estructural de una tabla: orden, búsqueda, mantenimiento en cada escritura,
// empaquetado y vaciado, y las tablas cuyo índice no se puede mantener.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apoyo_indice.h"
#include "archivo_fallido.h"
#include "comprobacion_cdx.h"
#include "tablas/archivo_cdx.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"

namespace veldra::tablas {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::etiquetas_prueba;
using pruebas::opciones_indice;
using pruebas::tabla_indexada;

std::vector<uint32_t> en_orden(Tabla& t, const std::string& etiqueta) {
    std::vector<uint32_t> r;
    t.recorrer_orden(etiqueta, [&](const Registro& x) {
        r.push_back(x.numero());
        return true;
    });
    return r;
}

class IndiceTabla : public ::testing::Test {
  protected:
    void SetUp() override {
        t_ = tabla_indexada(dir_ / "art.dbf", etiquetas_prueba());
        c_ = t_->indice_obligatorio("codigo");
        n_ = t_->indice_obligatorio("nombre");
        i_ = t_->indice_obligatorio("importe");
        f_ = t_->indice_obligatorio("fecha");
        // 1..5
        t_->agregar_varios({{{c_, "C03"}, {n_, "pera"}, {i_, 3.5}, {f_, Fecha{2024, 2, 1}}},
                            {{c_, "C01"}, {n_, "Ñame"}, {i_, -2}, {f_, Fecha{2024, 1, 9}}},
                            {{c_, "C02"}, {n_, "Álamo"}, {i_, 0}, {f_, Fecha{2023, 5, 5}}},
                            {{c_, "C01"}, {n_, "manzana"}, {i_, 10}},
                            {{c_, "B99"}, {n_, "PERA"}, {i_, 3.5}, {f_, Fecha{2024, 2, 1}}}});
    }
    CarpetaTemporal dir_;
    std::unique_ptr<Tabla> t_;
    int c_, n_, i_, f_;
};

TEST_F(IndiceTabla, OrdenDeCadaEtiquetaConEmpatesPorRegistro) {
    // En el orden del directorio, que es el de sus nombres.
    EXPECT_EQ(t_->etiquetas(), (std::vector<std::string>{"CODIGO", "FECHA", "IMPORTE", "NOMBRE"}));
    EXPECT_EQ(en_orden(*t_, "codigo"), (std::vector<uint32_t>{5, 2, 4, 3, 1}));
    // UPPER en 1252: 'MANZANA' < 'PERA' = 'PERA' < 'ÑAME' (0xD1) < ... 'ÁLAMO' es 0xC1.
    EXPECT_EQ(en_orden(*t_, "NOMBRE"), (std::vector<uint32_t>{4, 1, 5, 3, 2}));
    EXPECT_EQ(en_orden(*t_, "importe"), (std::vector<uint32_t>{2, 3, 1, 5, 4}));
    // FOR importe > 0; la fecha vacía (registro 4) va primero.
    EXPECT_EQ(en_orden(*t_, "fecha"), (std::vector<uint32_t>{4, 5, 1}));
    EXPECT_EQ(pruebas::comprobar_cdx(*t_->indice()), 0u);
}

TEST_F(IndiceTabla, BuscarDaElPrimeroOQuedaTrasElUltimo) {
    struct Caso {
        const char* etiqueta;
        Valor clave;
        bool encontrado;
        uint32_t registro;
    } casos[] = {
        {"CODIGO", "C01", true, 2},  {"CODIGO", "C", true, 2},  // un texto corto es un prefijo
        {"CODIGO", "C04", false, 6}, {"CODIGO", "A", false, 6},   {"IMPORTE", 3.5, true, 1},
        {"IMPORTE", 3.4, false, 6},  {"NOMBRE", "PERA", true, 1}, {"NOMBRE", "pera", false, 6},
    };
    for (const auto& c : casos) {
        auto r = t_->buscar(c.etiqueta, c.clave);
        EXPECT_EQ(r.encontrado, c.encontrado) << c.etiqueta;
        EXPECT_EQ(r.registro, c.registro) << c.etiqueta;
    }
    EXPECT_THROW(t_->buscar("NOHAY", "x"), Error);
}

TEST_F(IndiceTabla, CambiosBorradosYOtroProcesoMantienenElIndice) {
    uint32_t contador = t_->indice()->contador();
    t_->actualizar(5, {{c_, "Z00"}, {i_, -1}});  // sale del FOR
    EXPECT_EQ(t_->indice()->contador(), contador + 1);
    EXPECT_EQ(en_orden(*t_, "CODIGO"), (std::vector<uint32_t>{2, 4, 3, 1, 5}));
    EXPECT_EQ(en_orden(*t_, "FECHA"), (std::vector<uint32_t>{4, 1}));
    // Un cambio que no toca ninguna clave no toca el índice.
    t_->actualizar(5, {{n_, "pera"}});
    EXPECT_EQ(t_->indice()->contador(), contador + 1);
    t_->borrar(2);  // el borrado sigue en el índice, pero no se ve al recorrer
    EXPECT_EQ(en_orden(*t_, "CODIGO"), (std::vector<uint32_t>{4, 3, 1, 5}));
    t_->recuperar(2);
    // Otra apertura de la misma tabla (otro puesto) añade: la primera ve el cambio.
    {
        auto otra = Tabla::abrir(dir_ / "art.dbf", opciones_indice());
        otra->agregar({{c_, "A00"}, {i_, 1}});
    }
    EXPECT_EQ(en_orden(*t_, "CODIGO").front(), 6u);
    EXPECT_EQ(t_->buscar("CODIGO", "A00").registro, 6u);
    EXPECT_EQ(pruebas::comprobar_cdx(*t_->indice()), 0u);
}

TEST_F(IndiceTabla, EmpaquetarYVaciarRehacenElIndice) {
    t_->borrar(2);
    t_->borrar(5);
    t_.reset();
    auto t = Tabla::abrir(dir_ / "art.dbf", opciones_indice(true));
    t->empaquetar();
    // Quedan C03, C02 y C01 (de fecha vacía) como registros 1, 2 y 3.
    EXPECT_EQ(en_orden(*t, "CODIGO"), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(en_orden(*t, "FECHA"), (std::vector<uint32_t>{3, 1}));
    pruebas::comprobar_cdx(*t->indice());
    t->vaciar();
    EXPECT_TRUE(en_orden(*t, "CODIGO").empty());
    t->agregar({{c_, "N1"}});
    EXPECT_EQ(t->buscar("CODIGO", "N1").registro, 1u);
}

TEST_F(IndiceTabla, EtiquetaUnicaGuardaElPrimeroYLoReemplazaAlCambiar) {
    t_.reset();
    auto t = Tabla::abrir(dir_ / "art.dbf", opciones_indice(true));
    t->crear_indice({{"UNICO", "codigo", "", true, false}, {"DESC", "importe", "", false, true}});
    EXPECT_EQ(en_orden(*t, "UNICO"), (std::vector<uint32_t>{5, 2, 3, 1}));
    EXPECT_EQ(en_orden(*t, "DESC"), (std::vector<uint32_t>{4, 5, 1, 3, 2}));
    t->actualizar(2, {{c_, "X"}});  // el C01 pasa al registro 4
    EXPECT_EQ(en_orden(*t, "UNICO"), (std::vector<uint32_t>{5, 4, 3, 1, 2}));
    t->agregar({{c_, "C02"}});  // ya hay un C02: la única no cambia
    EXPECT_EQ(en_orden(*t, "UNICO"), (std::vector<uint32_t>{5, 4, 3, 1, 2}));
    // En un lote, la clave repetida se queda con el primer registro que la trae (7, no 9).
    t->agregar_varios({{{c_, "Q"}}, {{c_, "C02"}}, {{c_, "Q"}}});
    EXPECT_EQ(en_orden(*t, "UNICO"), (std::vector<uint32_t>{5, 4, 3, 1, 7, 2}));
    pruebas::comprobar_cdx(*t->indice());
}

TEST_F(IndiceTabla, BuscarEnDescendenteDaElPrimeroDeSuOrden) {
    t_.reset();
    auto t = Tabla::abrir(dir_ / "art.dbf", opciones_indice(true));
    t->crear_indice(
        {{"CODIGO", "codigo", "", false, true}, {"IMPORTE", "importe", "", false, true}});
    // CODIGO: C03 1, C02 3, C01 4, C01 2, B99 5. IMPORTE: 10 4, 3.5 5, 3.5 1, 0 3, -2 2.
    struct Caso {
        const char* etiqueta;
        Valor clave;
        bool encontrado;
        uint32_t registro;
    } casos[] = {
        {"CODIGO", "C01", true, 4}, {"CODIGO", "C", true, 1},   {"CODIGO", "B", true, 5},
        {"CODIGO", "D", false, 6},  {"CODIGO", "A", false, 6},  {"IMPORTE", 3.5, true, 5},
        {"IMPORTE", -2, true, 2},   {"IMPORTE", 3.4, false, 6}, {"IMPORTE", 11, false, 6},
    };
    for (const auto& c : casos) {
        auto r = t->buscar(c.etiqueta, c.clave);
        EXPECT_EQ(r.encontrado, c.encontrado) << "caso " << (&c - casos);
        EXPECT_EQ(r.registro, c.registro) << "caso " << (&c - casos);
    }
}

TEST(IndiceSinMantener, CadaEscrituraFallaAntesDeEscribirYLeerSigue) {
    CarpetaTemporal dir;
    std::string ruta = dir / "t.dbf";
    tabla_indexada(ruta, etiquetas_prueba())->agregar({{0, "A"}});
    auto tamano = [&] {
        return std::filesystem::file_size(ruta) + std::filesystem::file_size(dir / "t.cdx");
    };
    auto todas_fallan = [&](Tabla& t, const std::string& motivo) {
        auto antes = tamano();
        EXPECT_NE(t.motivo_sin_indice().find(motivo), std::string::npos) << t.motivo_sin_indice();
        try {
            t.agregar({{0, "B"}});
            ADD_FAILURE() << "el alta no falló";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(motivo), std::string::npos) << e.what();
        }
        EXPECT_THROW(t.actualizar(1, {{0, "C"}}), Error);
        EXPECT_THROW(t.borrar(1), Error);
        EXPECT_EQ(tamano(), antes);
        size_t n = 0;
        t.recorrer([&](const Registro&) { return ++n, true; });
        EXPECT_EQ(n, 1u);
    };
    {
        OpcionesApertura op;  // sin compilador de claves
        auto t = Tabla::abrir(ruta, op);
        todas_fallan(*t, "sin el lenguaje de sus claves");
    }
    // Parches sobre la cabecera de la primera etiqueta: una colación que no es MACHINE y
    // una expresión que el lenguaje no conoce.
    uint32_t cabecera = 0;
    {
        auto t = Tabla::abrir(ruta, opciones_indice());
        cabecera = t->indice()->etiqueta("CODIGO")->cabecera;
    }
    auto parchear = [&](size_t donde, const std::string& bytes) {
        std::fstream f(dir / "t.cdx", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(long(cabecera + donde));
        f.write(bytes.data(), long(bytes.size()));
    };
    parchear(512, std::string("NOEXISTE(codigo)") + '\0' + '\0');
    todas_fallan(*Tabla::abrir(ruta, opciones_indice()), "no se puede evaluar");
    parchear(512, std::string("codigo") + '\0' + '\0');
    parchear(122, "GENERAL");
    todas_fallan(*Tabla::abrir(ruta, opciones_indice()), "GENERAL");
    // Sin el .cdx, con la marca puesta.
    std::filesystem::remove(dir / "t.cdx");
    auto t = Tabla::abrir(ruta, opciones_indice());
    EXPECT_NE(t->motivo_sin_indice().find("no está"), std::string::npos);
    EXPECT_THROW(t->agregar({{0, "B"}}), Error);
}

TEST(IndiceCreacion, DefinicionesMalasSonErrorYLaTablaQuedaSinMarca) {
    CarpetaTemporal dir;
    auto t = Tabla::crear(dir / "t.dbf", {{"codigo", 'C', 6}}, {}, opciones_indice(true));
    const std::vector<DefinicionEtiqueta> malas[] = {
        {{"12ABC", "codigo", "", false, false}},
        {{"NOMBREMUYLARGO", "codigo", "", false, false}},
        {{"A", "codigo", "", false, false}, {"a", "codigo", "", false, false}},
        {{"A", "nohay", "", false, false}},
        {{"A", "codigo", "nohay > 1", false, false}},
        {{"A", "codigo = 'x'", "", false, false}},  // lógica: la última sí vale
    };
    for (size_t i = 0; i + 1 < std::size(malas); ++i)
        EXPECT_ANY_THROW(t->crear_indice(malas[i])) << i;
    EXPECT_FALSE(t->tiene_cdx());
    t->crear_indice(malas[std::size(malas) - 1]);
    EXPECT_TRUE(t->tiene_cdx());
    t.reset();
    auto compartida = Tabla::abrir(dir / "t.dbf", opciones_indice());
    EXPECT_THROW(compartida->crear_indice({{"B", "codigo", "", false, false}}), Error);
}

// Un disco que se llena mientras un alta grande parte páginas del índice: el alta falla,
// la tabla la deshace, y el índice queda como estaba, entero y sin entradas de registros que
// no existen, para cualquier sitio libre que quedara.
TEST(IndiceDiscoLleno, UnAltaSinSitioDejaElIndiceComoEstaba) {
    auto dbf = std::make_unique<ArchivoMemoria>("t.dbf");
    ArchivoMemoria* dbf_mem = dbf.get();
    auto cdx = std::make_unique<ArchivoMemoria>("t.cdx");
    ArchivoMemoria* cdx_mem = cdx.get();
    std::vector<uint8_t> dbf_antes, cdx_antes;
    {
        auto t = Tabla::crear(
            std::move(dbf), nullptr,
            {{"codigo", 'C', 6}, {"nombre", 'C', 20}, {"importe", 'N', 10, 2}, {"fecha", 'D'}}, {},
            opciones_indice(true));
        t->crear_indice(etiquetas_prueba(), std::move(cdx));
        for (int i = 0; i < 40; ++i)
            t->agregar({{0, "A" + std::to_string(i)}, {1, "viejo " + std::to_string(i)}, {2, 1.0}});
        dbf_antes = dbf_mem->datos();
        cdx_antes = cdx_mem->datos();
    }
    std::vector<Asignaciones> altas;
    for (int i = 0; i < 600; ++i)
        altas.push_back({{0, "N" + std::to_string(i)},
                         {1, "nombre nuevo " + std::to_string(i * 7919 % 600)},
                         {2, double(i)},
                         {3, Fecha{2024, 1 + i % 12, 1 + i % 28}}});
    bool cupo = false;
    for (uint64_t sitio = 0; !cupo && sitio <= 200 * largo_pagina_cdx; sitio += 300) {
        SCOPED_TRACE("sitio libre " + std::to_string(sitio));
        auto d = std::make_unique<ArchivoMemoria>("t.dbf", dbf_antes);
        ArchivoMemoria* d_mem = d.get();
        auto x = std::make_unique<ArchivoLleno>(cdx_antes, cdx_antes.size() + sitio);
        ArchivoLleno* x_mem = x.get();
        std::vector<uint8_t> dbf_despues, cdx_despues;
        {
            auto t = Tabla::abrir(std::move(d), nullptr, std::move(x), opciones_indice());
            try {
                t->agregar_varios(altas);
                cupo = true;
            } catch (const Error&) {
            }
            dbf_despues = d_mem->datos();
            cdx_despues = x_mem->datos();
        }
        auto t =
            Tabla::abrir(std::make_unique<ArchivoMemoria>("t.dbf", dbf_despues), nullptr,
                         std::make_unique<ArchivoMemoria>("t.cdx", cdx_despues), opciones_indice());
        const uint32_t total = t->total_registros();
        EXPECT_EQ(total, cupo ? 640u : 40u);
        if (!cupo) {
            EXPECT_EQ(cdx_despues, cdx_antes);
        }
        pruebas::comprobar_cdx(*t->indice());
        for (const auto& e : t->indice()->etiquetas()) {
            if (!e.filtro.empty()) continue;
            size_t entradas = 0;
            t->indice()->recorrer(e, false, [&](const EntradaCdx& en) {
                EXPECT_LE(en.registro, total) << e.nombre;
                return ++entradas, true;
            });
            EXPECT_EQ(entradas, total) << e.nombre;
        }
    }
    EXPECT_TRUE(cupo) << "con todo ese sitio, el alta debía caber";
}

// Un lote grande se codifica y escribe por tandas de 1 MiB: con registros de 125 bytes,
// 20.000 altas son tres tandas. El resultado es el de darlas en lotes de una tanda, y una que
// falla en la última tanda no deja nada, ni en la tabla ni en su índice.
struct AltasPorTandas : ::testing::Test {
    static constexpr size_t n = 20000;
    static constexpr int ancho_nombre = 100;
    Asignaciones fila(size_t i) {
        // Códigos repetidos y desordenados: las claves no llegan en su orden.
        return {{0, "C" + std::to_string((i * 7919) % 6000)},
                {1, "n" + std::to_string(n - i)},
                {2, double(i % 50) - 10},
                {3, Fecha{2024, 1 + int(i % 12), 1 + int(i % 28)}}};
    }
    std::string leer(const std::filesystem::path& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    CarpetaTemporal dir_;
};

TEST_F(AltasPorTandas, DanLoMismoQueEnLotesDeUnaTanda) {
    auto grande = tabla_indexada(dir_ / "grande.dbf", etiquetas_prueba(), ancho_nombre);
    auto chicos = tabla_indexada(dir_ / "chicos.dbf", etiquetas_prueba(), ancho_nombre);
    grande->agregar({{0, "X"}});
    chicos->agregar({{0, "X"}});
    Asignaciones a;
    EXPECT_EQ(
        grande->agregar_varios(n, [&](size_t i) -> const Asignaciones& { return a = fila(i); }),
        2u);
    // El modelo: lotes de 1000, cada uno de una sola tanda y con su propia cabecera e índice.
    for (size_t desde = 0; desde < n; desde += 1000) {
        std::vector<Asignaciones> lote;
        for (size_t i = desde; i < desde + 1000; ++i)
            lote.push_back(fila(i));
        chicos->agregar_varios(lote);
    }
    grande.reset();
    chicos.reset();
    // Los .dbf, byte a byte (el mismo día en la cabecera); de los índices, el orden.
    EXPECT_EQ(leer(dir_ / "grande.dbf"), leer(dir_ / "chicos.dbf"));
    grande = Tabla::abrir(dir_ / "grande.dbf", opciones_indice());
    chicos = Tabla::abrir(dir_ / "chicos.dbf", opciones_indice());
    for (const auto& e : etiquetas_prueba())
        EXPECT_EQ(en_orden(*grande, e.nombre), en_orden(*chicos, e.nombre)) << e.nombre;
    EXPECT_EQ(pruebas::comprobar_cdx(*grande->indice()), 0u);
}

TEST_F(AltasPorTandas, UnaQueNoCabeEnLaUltimaTandaNoDejaNada) {
    auto t = tabla_indexada(dir_ / "t.dbf", etiquetas_prueba(), ancho_nombre);
    t->agregar({{0, "X"}});
    t.reset();
    const std::string dbf = leer(dir_ / "t.dbf"), cdx = leer(dir_ / "t.cdx");
    t = Tabla::abrir(dir_ / "t.dbf", opciones_indice());
    Asignaciones a;
    EXPECT_THROW(t->agregar_varios(n,
                                   [&](size_t i) -> const Asignaciones& {
                                       a = fila(i);
                                       if (i == n - 1) a[2].second = 1e12;  // N(10,2)
                                       return a;
                                   }),
                 Error);
    EXPECT_EQ(t->total_registros(), 1u);
    t->agregar({{0, "Y"}});  // la tabla sigue admitiendo altas
    EXPECT_EQ(t->total_registros(), 2u);
    EXPECT_EQ(en_orden(*t, "codigo"), (std::vector<uint32_t>{1, 2}));
    t.reset();
    EXPECT_EQ(leer(dir_ / "t.cdx").size(), cdx.size());
    EXPECT_EQ(leer(dir_ / "t.dbf").size(), dbf.size() + 125);
}

}  // namespace
}  // namespace veldra::tablas
