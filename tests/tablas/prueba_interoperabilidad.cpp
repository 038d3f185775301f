// Interoperabilidad con dos herramientas independientes de Debian: python3-dbf (módulo dbf)
// y python3-dbfread (módulo dbfread). Lo que ellas escriben lo lee el motor; lo que el motor
// escribe lo leen ellas; y todos ven los mismos valores. El puente es interop/interop.py,
// que imprime cada registro en una forma canónica que aquí se reproduce a partir de Valor.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

// El python del sistema, que es el que tiene los módulos de Debian.
const char* const interprete = "/usr/bin/python3";
const std::string guion = std::string(CARPETA_INTEROP) + "/interop.py";

// Una carpeta nueva para cada prueba; se borra, con lo que tenga, al acabar.
class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "veldra_interop_XXXXXX").string();
        if (!::mkdtemp(plantilla.data()))
            throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        ruta_ = plantilla;
    }
    ~CarpetaTemporal() {
        std::error_code e;
        std::filesystem::remove_all(ruta_, e);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

  private:
    std::string ruta_;
};

struct Fila {
    bool borrada = false;
    std::vector<std::string> valores;  // en forma canónica
};

// Lo que ve un lector: la página de códigos que deduce de la cabecera, los campos visibles
// y los registros.
struct Lectura {
    std::string pagina;
    std::vector<std::string> campos;
    std::vector<Fila> filas;
};

std::string escapar(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '\\':
                r += "\\\\";
                break;
            case '\t':
                r += "\\t";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\r':
                r += "\\r";
                break;
            default:
                r += c;
        }
    }
    return r;
}

// La misma forma canónica que imprime interop.py.
std::string canonico(const Valor& v) {
    if (v.es_nulo()) return "NULL";
    if (v.en_blanco()) return "";
    if (v.es_texto()) return escapar(v.texto());
    char b[64];
    if (v.es_numero()) {
        std::snprintf(b, sizeof b, "%.17g", v.numero());
        return b;
    }
    if (v.es_fecha()) return v.fecha().iso();
    if (v.es_logico()) return v.logico() ? "T" : "F";
    if (v.es_fecha_hora()) {
        if (v.fecha_hora().vacia()) return "";
        std::snprintf(b, sizeof b, ".%03d", int(v.fecha_hora().milisegundos % 1000));
        return v.fecha_hora().iso() + b;
    }
    std::string r = "0x";
    for (unsigned char c : v.binario().bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        r += b;
    }
    return r;
}

std::vector<std::string> partir(const std::string& linea) {
    std::vector<std::string> partes;
    size_t desde = 0;
    for (;;) {
        size_t tab = linea.find('\t', desde);
        partes.push_back(linea.substr(desde, tab - desde));
        if (tab == std::string::npos) return partes;
        desde = tab + 1;
    }
}

std::string citar(const std::string& s) {
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Ejecuta interop.py con esos argumentos y lee lo que imprime. Su stderr queda a la vista.
Lectura python(const std::vector<std::string>& argumentos) {
    std::string orden = citar(interprete) + " " + citar(guion);
    for (const auto& a : argumentos)
        orden += " " + citar(a);
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p) throw std::runtime_error("No se pudo ejecutar " + orden);
    std::string salida;
    char bufer[4096];
    size_t n;
    while ((n = std::fread(bufer, 1, sizeof bufer, p)) > 0)
        salida.append(bufer, n);
    int estado = ::pclose(p);
    if (estado != 0)
        throw std::runtime_error("Falló (estado " + std::to_string(estado) + "): " + orden);
    Lectura l;
    size_t desde = 0;
    while (desde < salida.size()) {
        size_t fin = salida.find('\n', desde);
        if (fin == std::string::npos) fin = salida.size();
        auto partes = partir(salida.substr(desde, fin - desde));
        desde = fin + 1;
        std::string marca = partes[0];
        partes.erase(partes.begin());
        if (marca == "#pagina")
            l.pagina = partes.at(0);
        else if (marca == "#campos")
            l.campos = partes;
        else
            l.filas.push_back({marca == "*", partes});
    }
    return l;
}

Lectura dbf_escribe(const std::string& tipo, const std::string& marca, bool memo,
                    const std::string& ruta) {
    return python({"crear", tipo, marca, memo ? "memo" : "sin_memo", ruta});
}
Lectura dbfread_lee(const std::string& ruta, const std::string& codificacion = {}) {
    if (codificacion.empty()) return python({"dbfread", ruta});
    return python({"dbfread", ruta, codificacion});
}
Lectura dbf_lee(const std::string& ruta) {
    return python({"dbf", ruta});
}

Fila canonica(const Registro& r, size_t campos) {
    Fila f{r.borrado(), {}};
    for (size_t i = 0; i < campos; ++i)
        f.valores.push_back(canonico(r.valor(int(i))));
    return f;
}

// Todos los registros, borrados incluidos, tal como los lee leer().
Lectura leer_con_motor(Tabla& t) {
    Lectura l;
    l.pagina = "cp" + std::to_string(t.pagina_codigos());
    for (const auto& c : t.campos())
        l.campos.push_back(c.nombre);
    uint32_t total = t.total_registros();
    for (uint32_t n = 1; n <= total; ++n)
        l.filas.push_back(canonica(t.leer(n), t.campos().size()));
    return l;
}

// Los que da recorrer(): solo los vivos.
Lectura recorrer_con_motor(Tabla& t) {
    Lectura l = leer_con_motor(t);
    l.filas.clear();
    t.recorrer([&](const Registro& r) {
        l.filas.push_back(canonica(r, t.campos().size()));
        return true;
    });
    return l;
}

Lectura solo_vivas(Lectura l) {
    std::erase_if(l.filas, [](const Fila& f) { return f.borrada; });
    return l;
}

// dbfread da primero los vivos (su recorrido normal) y luego los borrados (DBF.deleted).
Lectura vivas_y_luego_borradas(Lectura l) {
    std::stable_partition(l.filas.begin(), l.filas.end(), [](const Fila& f) { return !f.borrada; });
    return l;
}

void comparar(const Lectura& esperada, const Lectura& vista, const std::string& quien) {
    SCOPED_TRACE(quien);
    EXPECT_EQ(vista.pagina, esperada.pagina) << "página de códigos";
    ASSERT_EQ(vista.campos, esperada.campos);
    ASSERT_EQ(vista.filas.size(), esperada.filas.size()) << "número de registros";
    for (size_t i = 0; i < esperada.filas.size(); ++i) {
        const auto& e = esperada.filas[i];
        const auto& v = vista.filas[i];
        EXPECT_EQ(v.borrada, e.borrada) << "marca de borrado, fila " << i + 1;
        ASSERT_EQ(v.valores.size(), e.valores.size()) << "fila " << i + 1;
        for (size_t j = 0; j < e.valores.size(); ++j)
            EXPECT_EQ(v.valores[j], e.valores[j])
                << "fila " << i + 1 << ", campo " << esperada.campos[j];
    }
}

// ---------------------------------------------------------------------------------------------
// 1. python3-dbf escribe; el motor y dbfread leen.

struct CasoDbf {
    const char* nombre;
    const char* tipo;   // db3, fp o vfp, como lo llama python3-dbf
    const char* marca;  // marca de página de códigos, en hexadecimal
    bool memo;
    uint8_t version;  // la que debe quedar en el byte 0
    int pagina;
};

// La tabla de muestra (interop.py, crear): cinco registros, uno en blanco y el tercero
// borrado; C, N con y sin decimales, D, L y, según el caso, M (uno de varios bloques, con
// saltos de línea) e I, B, Y, T en la familia 0x30. El texto, el de cada página.
const CasoDbf casos_dbf[] = {
    {"DbaseIII_1252", "db3", "03", false, 0x03, 1252},
    {"DbaseIIIConDbt_437Espanol", "db3", "18", true, 0x83, 437},
    {"FoxProFpt_850", "fp", "02", true, 0xF5, 850},
    {"FoxProFpt_850Espanol", "fp", "14", true, 0xF5, 850},
    {"Visual_1251", "vfp", "c9", true, 0x30, 1251},
    {"VisualSinMemo_852", "vfp", "64", false, 0x30, 852},
    {"Visual_1252Espanol", "vfp", "59", true, 0x30, 1252},
};

void PrintTo(const CasoDbf& c, std::ostream* os) {
    *os << c.nombre;
}

class InteropLeeLoQueEscribeDbf : public ::testing::TestWithParam<CasoDbf> {};

TEST_P(InteropLeeLoQueEscribeDbf, MotorYDbfreadVenLosMismosValores) {
    const CasoDbf& caso = GetParam();
    CarpetaTemporal carpeta;
    std::string ruta = carpeta / "muestra.dbf";
    Lectura escrita = dbf_escribe(caso.tipo, caso.marca, caso.memo, ruta);

    OpcionesApertura op;
    op.solo_lectura = true;
    auto t = Tabla::abrir(ruta, op);
    EXPECT_EQ(t->version(), caso.version);
    EXPECT_EQ(t->pagina_codigos(), caso.pagina);
    EXPECT_EQ(t->tiene_memo(), caso.memo);
    Lectura motor = leer_con_motor(*t);
    comparar(escrita, motor, "el motor con leer()");
    comparar(solo_vivas(escrita), recorrer_con_motor(*t), "el motor con recorrer()");
    comparar(vivas_y_luego_borradas(motor), dbfread_lee(ruta), "dbfread frente al motor");
}

INSTANTIATE_TEST_SUITE_P(, InteropLeeLoQueEscribeDbf, ::testing::ValuesIn(casos_dbf),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------------
// 2. El motor escribe, cambia, borra y empaqueta; dbfread y python3-dbf leen tras cada paso.

struct CasoMotor {
    const char* nombre;
    uint8_t version_pedida;  // 0: la que elige el motor
    bool memo;
    int pagina;
    uint16_t bloque_memo;
    uint8_t version;  // la que debe resultar
};

const CasoMotor casos_motor[] = {
    {"DbaseIIIPorDefecto", 0, false, 1252, 64, 0x03},
    {"VisualPorElMemo", 0, true, 1252, 64, 0x30},
    {"DbaseIIIConDbt", 0x83, true, 850, 64, 0x83},
    {"FoxProFpt", 0xF5, true, 437, 32, 0xF5},
};

void PrintTo(const CasoMotor& c, std::ostream* os) {
    *os << c.nombre;
}

// Lo que debe contener la tabla: los valores que se le dieron, registro a registro.
class Modelo {
  public:
    Modelo(std::vector<DefinicionCampo> campos, int pagina) : campos_(std::move(campos)) {
        lectura_.pagina = "cp" + std::to_string(pagina);
        for (const auto& c : campos_)
            lectura_.campos.push_back(c.nombre);
    }

    // Un alta: devuelve lo que hay que asignar. Los valores que faltan, los nulos y los
    // vacíos no se asignan: el motor deja el campo en blanco, o nulo si admite nulos.
    Asignaciones alta(std::vector<Valor> fila) {
        fila.resize(campos_.size());
        Asignaciones a;
        Fila f;
        for (size_t i = 0; i < fila.size(); ++i) {
            const Valor& v = fila[i];
            bool vacio = v.es_nulo() || v.en_blanco() || (v.es_texto() && v.texto().empty());
            if (!vacio) a.emplace_back(int(i), v);
            f.valores.push_back(!v.es_nulo()         ? canonico(v)
                                : campos_[i].nulable ? "NULL"
                                : std::string_view("IBY").find(campos_[i].tipo) !=
                                        std::string_view::npos
                                    ? "0"  // estos tipos no tienen blanco en disco
                                    : "");
        }
        lectura_.filas.push_back(f);
        return a;
    }
    const Asignaciones& cambio(uint32_t numero, const Asignaciones& a) {
        for (const auto& [i, v] : a)
            lectura_.filas.at(numero - 1).valores.at(size_t(i)) = canonico(v);
        return a;
    }
    void marcar(uint32_t numero, bool borrada) { lectura_.filas.at(numero - 1).borrada = borrada; }
    void empaquetar() { lectura_ = solo_vivas(lectura_); }
    const Lectura& lectura() const { return lectura_; }

  private:
    std::vector<DefinicionCampo> campos_;
    Lectura lectura_;
};

class InteropLeenLoQueEscribeElMotor : public ::testing::TestWithParam<CasoMotor> {
  protected:
    // dbfread y python3-dbf deben ver exactamente lo que dice el modelo.
    void comprobar(const std::string& etapa) {
        SCOPED_TRACE(etapa);
        const Lectura& esperada = modelo_->lectura();
        comparar(vivas_y_luego_borradas(esperada), dbfread_lee(ruta_, esperada.pagina), "dbfread");
        comparar(esperada, dbf_lee(ruta_), "python3-dbf");
    }

    CarpetaTemporal carpeta_;
    std::string ruta_ = carpeta_ / "pedidos.dbf";
    std::unique_ptr<Modelo> modelo_;
};

TEST_P(InteropLeenLoQueEscribeElMotor, AltasCambiosBorradosYEmpaquetado) {
    const CasoMotor& caso = GetParam();
    std::vector<DefinicionCampo> campos = {{"CODIGO", 'C', 10},    {"NOMBRE", 'C', 40},
                                           {"PRECIO", 'N', 12, 2}, {"STOCK", 'N', 6},
                                           {"ALTA", 'D'},          {"ACTIVO", 'L'}};
    if (caso.memo) campos.push_back({"NOTAS", 'M'});
    const std::string euro = caso.pagina == 1252 ? " €" : "";
    const std::string acentos = "á é í ó ú ñ Ñ ü ¿ ¡" + euro;
    std::string largo;
    for (int i = 0; i < 40; ++i)
        largo += "Renglón " + std::to_string(i) + ": " + acentos + "\r\n";

    OpcionesCreacion oc;
    oc.version = caso.version_pedida;
    oc.pagina_codigos = caso.pagina;
    oc.bloque_memo = caso.bloque_memo;
    auto t = Tabla::crear(ruta_, campos, oc);
    ASSERT_EQ(t->version(), caso.version);
    modelo_ = std::make_unique<Modelo>(campos, caso.pagina);
    Modelo& m = *modelo_;

    t->agregar(m.alta({"A-001", "Ñandú " + acentos, 1234.5, 10, Fecha{2024, 2, 29}, true,
                       "Primera línea\r\nsegunda: " + acentos + "\n\tfin"}));
    t->agregar_varios({
        m.alta({"B-002", "CAÑA ÉL", -0.75, -3, Fecha{1999, 12, 31}, false, largo}),
        m.alta({"C-003"}),  // el resto en blanco
        m.alta({"D-004", "Zoë Ü", 0.0, 0, Fecha{2000, 1, 1}, false, "memo corto"}),
        m.alta(
            {"E-005", "último", 99999999.99, 999999, Fecha{1900, 1, 1}, true, "memo del quinto"}),
    });
    comprobar("tras las altas");

    t->actualizar(2, m.cambio(2, {{1, "cambiado: " + acentos}, {2, 1.25}}));
    t->actualizar(3, m.cambio(3, {{4, Fecha{2023, 6, 15}}, {5, true}}));
    if (caso.memo) {
        // Un memo reescrito más largo, uno nuevo donde no había y uno que se vacía.
        t->actualizar(2, m.cambio(2, {{6, "Reescrito: " + acentos + "\n" + largo + largo}}));
        t->actualizar(3, m.cambio(3, {{6, "nuevo en C-003: " + acentos}}));
        t->actualizar(4, m.cambio(4, {{6, ""}}));
    }
    comprobar("tras los cambios");

    for (uint32_t n : {1u, 3u, 5u}) {
        t->borrar(n);
        m.marcar(n, true);
    }
    t->recuperar(3);
    m.marcar(3, false);
    comprobar("tras borrar y recuperar");

    t.reset();
    OpcionesApertura exclusiva;
    exclusiva.exclusivo = true;
    t = Tabla::abrir(ruta_, exclusiva);
    t->empaquetar();
    m.empaquetar();
    comprobar("tras empaquetar");

    t->agregar(m.alta({"F-006", "después de empaquetar", 7.0, 1, Fecha{2025, 1, 31}, true,
                       "memo tras el empaquetado: " + acentos}));
    comprobar("tras un alta después de empaquetar");
}

INSTANTIATE_TEST_SUITE_P(, InteropLeenLoQueEscribeElMotor, ::testing::ValuesIn(casos_motor),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------------
// 3. Los tipos de la familia 0x30 que escribe el motor (I, B, Y, T y nulos), vistos por dbfread
//    (que da _NullFlags en crudo: interop.py reparte sus bits) y, fuera de los campos
//    nulables, por python3-dbf (que numera los bits de nulo a su manera).

TEST(InteropTiposVisual, DbfreadLeeEnterosDoblesMonedaFechaHoraYNulos) {
    CarpetaTemporal carpeta;
    std::string ruta = carpeta / "visual.dbf";
    std::vector<DefinicionCampo> campos = {
        {"CODIGO", 'I'},           {"PESO", 'B', 0, 3},       {"IMPORTE", 'Y'},
        {"MOMENTO", 'T'},          {"NOTA", 'N', 8, 2, true}, {"NOMBRE", 'C', 12, 0, true},
        {"ALTA", 'D', 0, 0, true},
    };
    auto t = Tabla::crear(ruta, campos);
    ASSERT_EQ(t->version(), version_visual);
    Modelo m(campos, 1252);
    const int32_t minimo = std::numeric_limits<int32_t>::min();
    const int32_t maximo = std::numeric_limits<int32_t>::max();
    t->agregar(m.alta({maximo, 3.141592653589793, -1234.5678, FechaHora{{2024, 3, 1}, 49530123},
                       12.5, "con valor ñ", Fecha{2024, 1, 2}}));
    // NOTA nulo asignado; NOMBRE y ALTA, nulos por no asignarlos.
    Asignaciones a = m.alta({minimo, -0.001, 900719925474.0991,  // el mayor Y exacto en un double
                             FechaHora{{1900, 1, 1}, 0}, Valor::nulo()});
    a.emplace_back(4, Valor::nulo());
    t->agregar(a);
    // Vacíos, pero no nulos.
    a = m.alta(
        {0, 1e300, 0.0001, Valor::en_blanco(FechaHora{}), 0.0, "", Valor::en_blanco(Fecha{})});
    a.emplace_back(5, "");
    a.emplace_back(6, Fecha{});
    t->agregar(a);
    // Un valor que pasa a nulo y un nulo que pasa a tener valor.
    t->actualizar(1, m.cambio(1, {{4, Valor::nulo()}}));
    t->actualizar(2, m.cambio(2, {{5, "no es nulo"}}));

    comparar(m.lectura(), leer_con_motor(*t), "el motor");
    comparar(m.lectura(), dbfread_lee(ruta), "dbfread");

    // python3-dbf toma el bit de nulo por el índice del campo, no por el orden de los
    // nulables: solo se comparan los campos que no admiten nulos.
    Lectura esperada = m.lectura(), vista = dbf_lee(ruta);
    for (Lectura* l : {&esperada, &vista}) {
        l->campos.resize(4);
        for (auto& f : l->filas)
            f.valores.resize(4);
    }
    comparar(esperada, vista, "python3-dbf, campos no nulables");
}

}  // namespace
}  // namespace veldra::tablas
