// Los datos de demostración: lo que el programa necesita de cada tabla de VeldraNet, leído
// con nuestro motor y con python3-dbfread; las imágenes; la semilla fija; y el reemplazo de
// una carpeta que ya existe.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "carpeta_temporal.h"
#include "demo/datos_demo.h"
#include "nucleo/comun/texto.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;
using tablas::Tabla;

// guion_python carries its own copy of these six names, so a table added here has to be added
// there too. The totals of 14 tables read and 26 files further down also count six tables for each
// of the two companies.
const char* const tablas_empresa[] = {"vdctainv", "vdgruinv", "vdctacli",
                                      "vdnumped", "vdencped", "vdrenped"};

// A value that is not text gives an empty string, so the checks that a field is not empty also
// fail when the field has the wrong type. Cutting the trailing blanks makes the result comparable
// with the rstrip() of the Python script.
std::string texto(const tablas::Valor& v) {
    return v.es_texto() ? std::string(recortar_derecha(v.texto())) : std::string();
}

// Los registros vivos de la tabla, cada uno como nombre de campo → valor.
std::vector<std::map<std::string, tablas::Valor>> registros(const std::string& ruta) {
    auto t = Tabla::abrir(ruta);
    std::vector<std::map<std::string, tablas::Valor>> v;
    t->recorrer([&](const tablas::Registro& r) {
        std::map<std::string, tablas::Valor> m;
        // Names go in upper case, so the tests can ask for "CODART" however the table spells it.
        // They ask with at(), which throws on a missing field instead of making up an empty value.
        for (size_t i = 0; i < t->campos().size(); ++i)
            m[mayusculas(t->campos()[i].nombre)] = r.valor(int(i));
        v.push_back(std::move(m));
        // Returning true asks for the next record; the tests compare the number collected here
        // with the expected size of the table.
        return true;
    });
    return v;
}

// The result is a reference into the field list of the table, so the Tabla has to stay alive while
// it is used.
const tablas::Campo& campo(Tabla& t, const char* nombre) {
    return t.campos()[size_t(t.indice_obligatorio(nombre))];
}

// "NOMBRE:T:ancho:decimales,..." de una tabla, como lo imprime el guion de Python.
std::string estructura(Tabla& t) {
    // A numeric field precio_a of width 12 with 2 decimals becomes "PRECIO_A:N:12:2", and a comma
    // goes before every field but the first. The text is compared whole with the line from Python,
    // so order, separators and capitals must match the format string there.
    std::string s;
    for (const auto& c : t.campos())
        s += (s.empty() ? "" : ",") + mayusculas(c.nombre) + ":" + c.tipo + ":" +
             std::to_string(c.ancho) + ":" + std::to_string(c.decimales);
    return s;
}

// Only standard output is collected. If popen fails the result is empty, no line gets read and the
// later count of 14 tables fails. If the command fails, the text starts with a line that has no
// tabs, which the reader rejects by its number of parts while showing the command.
std::string ejecutar(const std::string& orden) {
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p) return {};
    std::string salida;
    char b[4096];
    size_t n;
    // The pipe is drained to its end before pclose: closing it earlier could kill the child with
    // SIGPIPE halfway through its output, and the exit status would then say nothing about the
    // data.
    while ((n = std::fread(b, 1, sizeof b, p)) > 0)
        salida.append(b, n);
    return ::pclose(p) == 0 ? salida : "falló: " + orden + "\n" + salida;
}

// Un lector independiente: dbfread para las tablas y zlib de Python para los PNG (firma,
// CRC de cada trozo, cabecera y tamaño de los datos sin comprimir). El python del sistema,
// que es el que tiene los módulos de Debian.
const char* const guion_python = R"(
import os, struct, sys, zlib
from dbfread import DBF
raiz = sys.argv[1]
rutas = [('vdcom', 'vdcom.veldra'), ('vdcambio', 'vdcambio.dbf')]
for e in ('EMPRESA1', 'EMPRESA2'):
    for t in ('vdctainv', 'vdgruinv', 'vdctacli', 'vdnumped', 'vdencped', 'vdrenped'):
        rutas.append((e + '/' + t, e + '/' + t + '.dbf'))
for nombre, ruta in rutas:
    t = DBF(os.path.join(raiz, ruta))
    filas = list(t)
    campos = ','.join('%s:%s:%d:%d' % (c.name.upper(), c.type, c.length, c.decimal_count)
                      for c in t.fields)
    print('tabla\t%s\t%d\t%s' % (nombre, len(filas), campos))
    if nombre == 'vdcambio':
        ultima = max(filas, key=lambda r: (r['FECHA'], r['HORA']))
        print('cambio\t%s\t%s\t%.4f' % (ultima['FECHA'].isoformat(), ultima['HORA'], ultima['FACTOR']))
    if nombre.endswith('vdctainv'):
        r = filas[0]
        print('primero\t%s\t%s\t%s\t%.2f' % (nombre, r['CODART'].rstrip(), r['NOMART'].rstrip(), r['PRECIO_A']))
carpeta = os.path.join(raiz, 'imagenes')
for n in sorted(os.listdir(carpeta)):
    b = open(os.path.join(carpeta, n), 'rb').read()
    bien = b[:8] == b'\x89PNG\r\n\x1a\n'
    i, idat, trozos, w, h = 8, b'', [], 0, 0
    while i < len(b):
        (largo,) = struct.unpack('>I', b[i:i + 4])
        tipo, datos = b[i + 4:i + 8], b[i + 8:i + 8 + largo]
        (crc,) = struct.unpack('>I', b[i + 8 + largo:i + 12 + largo])
        bien = bien and zlib.crc32(tipo + datos) & 0xffffffff == crc
        if tipo == b'IHDR':
            w, h, prof, color = struct.unpack('>IIBB', datos[:10])
            bien = bien and prof == 8 and color == 2
        if tipo == b'IDAT':
            idat += datos
        trozos.append(tipo.decode())
        i += 12 + largo
    crudo = zlib.decompress(idat)
    fila = 1 + 3 * w
    bien = bien and len(crudo) == h * fila
    colores = len(set(crudo[y * fila + 1 + 3 * x:y * fila + 4 + 3 * x]
                      for y in range(0, h, 4) for x in range(0, w, 4)))
    print('png\t%s\t%dx%d\t%s\t%s\t%d' % (n, w, h, ','.join(trozos), 'bien' if bien else 'mal', colores))
)";

// Una sola carpeta de demostración, de tamaño normal, para todas las pruebas que solo leen.
class DatosDemo : public ::testing::Test {
  protected:
    // googletest runs this once, before the first test of the suite, while it builds a new fixture
    // object for each test. That is why the data hangs from static pointers, and why a test that
    // wrote to the folder would alter what the others see.
    static void SetUpTestSuite() {
        carpeta_ = new CarpetaTemporal;
        resumen_ = new ResumenDemo(crear_datos_demo(*carpeta_ / "veldranet"));
    }
    static void TearDownTestSuite() {
        delete resumen_;
        delete carpeta_;
    }
    // resumen_->carpeta already ends in a slash, as EmpresasYCarpetas checks, so the relative part
    // goes without one at the front: "EMPRESA1/vdctainv.dbf".
    static std::string ruta(const std::string& relativa) { return resumen_->carpeta + relativa; }
    static CarpetaTemporal* carpeta_;
    static ResumenDemo* resumen_;
};
CarpetaTemporal* DatosDemo::carpeta_ = nullptr;
ResumenDemo* DatosDemo::resumen_ = nullptr;

TEST_F(DatosDemo, EmpresasYCarpetas) {
    const ResumenDemo& r = *resumen_;
    // The folder was requested without a final slash and comes back with it; the paths below are
    // built by plain concatenation and depend on that.
    EXPECT_EQ(r.carpeta, *carpeta_ / "veldranet/");
    EXPECT_EQ(r.archifis, r.carpeta + "vdcom.veldra");
    EXPECT_TRUE(fs::is_directory(r.hojas));
    auto empresas = leer_empresas(r.archifis);
    // An ASSERT and not an EXPECT, because the loop indexes both elements and would read past the
    // end with fewer.
    ASSERT_EQ(empresas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(empresas[i].empresa, r.empresas[i].empresa);
        EXPECT_EQ(empresas[i].carpeta, r.carpeta + "EMPRESA" + std::to_string(i + 1) + "/");
        for (const char* t : tablas_empresa)
            EXPECT_TRUE(fs::exists(ruta_tabla(empresas[i].carpeta, t))) << t;
    }
    EXPECT_EQ(empresas[0].empresa, empresa_demo);
    EXPECT_EQ(ruta_cambio(r.archifis), r.carpeta + "vdcambio.dbf");
    // Taking off the final slash turns ".../veldranet/" into ".../veldranet.creando", a sibling of
    // the folder, which must not exist once creation has finished.
    EXPECT_FALSE(fs::exists(r.carpeta.substr(0, r.carpeta.size() - 1) + ".creando"));
}

// Los tipos de los que depende el programa, y los anchos que tienen que coincidir porque
// un valor pasa de un campo al otro.
TEST_F(DatosDemo, TiposYAnchosQueElProgramaNecesita) {
    // The tables stay open in this map until the test ends because campo() hands out references
    // into them. The keys are the bare table names used in the lists below.
    std::map<std::string, std::unique_ptr<Tabla>> t;
    for (const char* n : tablas_empresa)
        t[n] = Tabla::abrir(ruta_tabla(ruta("EMPRESA1/"), n));
    t["vdcambio"] = Tabla::abrir(ruta_cambio(resumen_->archifis));
    struct Caso {
        const char* tabla;
        const char* campo;
        char tipo;
        int ancho;      // 0: cualquiera
        int decimales;  // -1: cualesquiera
    };
    const Caso casos[] = {
        {"vdctainv", "codart", 'C', 15, -1},  {"vdctainv", "precio_a", 'N', 12, 2},
        {"vdctainv", "precio_d", 'N', 12, 2}, {"vdctainv", "existe_act", 'N', 10, 2},
        {"vdctainv", "nomart", 'C', 0, -1},   {"vdctainv", "unidad", 'C', 0, -1},
        {"vdnumped", "numero", 'C', 0, -1},   {"vdencped", "emision", 'D', 8, -1},
        {"vdencped", "entrega", 'D', 8, -1},  {"vdencped", "tot_ped", 'N', 0, -1},
        {"vdencped", "cambio", 'N', 0, -1},   {"vdrenped", "item", 'C', 15, -1},
        {"vdrenped", "bulto", 'N', 0, -1},    {"vdrenped", "cantidad", 'N', 0, -1},
        {"vdrenped", "precio", 'N', 0, -1},   {"vdrenped", "tot_ren", 'N', 0, -1},
        {"vdcambio", "factor", 'N', 0, -1},   {"vdcambio", "fecha", 'D', 8, -1},
        {"vdcambio", "hora", 'C', 5, -1},     {"vdctacli", "vendedor", 'C', 2, -1},
    };
    // Each row checks only what it fixes. {"codart", 'C', 15, -1} demands type C and width 15 and
    // ignores the decimals; {"nomart", 'C', 0, -1} demands just the type; {"precio_a", 'N', 12, 2}
    // demands all three.
    for (const auto& c : casos) {
        const tablas::Campo& f = campo(*t[c.tabla], c.campo);
        EXPECT_EQ(f.tipo, c.tipo) << c.tabla << "." << c.campo;
        if (c.ancho) {
            EXPECT_EQ(f.ancho, c.ancho) << c.tabla << "." << c.campo;
        }
        if (c.decimales >= 0) {
            EXPECT_EQ(f.decimales, c.decimales) << c.tabla << "." << c.campo;
        }
    }
    struct Par {
        const char *tabla1, *campo1, *tabla2, *campo2;
    };
    const Par iguales[] = {
        {"vdctainv", "grupo", "vdgruinv", "gruart"},
        {"vdctainv", "iva", "vdrenped", "iva"},
        {"vdctainv", "codart", "vdrenped", "item"},
        {"vdctainv", "nomart", "vdrenped", "descrip"},
        {"vdctainv", "unidad", "vdrenped", "unidad"},
        {"vdctacli", "codcli", "vdencped", "cliente"},
        {"vdctacli", "vendedor", "vdencped", "codven"},
        {"vdnumped", "numero", "vdencped", "numped"},
    };
    for (const auto& p : iguales) {
        const tablas::Campo& a = campo(*t[p.tabla1], p.campo1);
        const tablas::Campo& b = campo(*t[p.tabla2], p.campo2);
        // std::tie compares type, width and decimals in one go. With codart fixed above at C and
        // 15, item has to be C and 15 as well; a narrower target could not hold every value of its
        // source.
        EXPECT_EQ(std::tie(a.tipo, a.ancho, a.decimales), std::tie(b.tipo, b.ancho, b.decimales))
            << p.tabla1 << "." << p.campo1 << " y " << p.tabla2 << "." << p.campo2;
    }
    // Los renglones reciben por nombre los valores de la cabecera: deben caberles igual.
    int comunes = 0;
    for (const auto& c : t["vdrenped"]->campos()) {
        int i = t["vdencped"]->indice(c.nombre);
        // indice gives a negative number for a name that the header table lacks. Such a field
        // belongs to the lines alone and has nothing to match, while the one used above,
        // indice_obligatorio, is for names that must be there.
        if (i < 0) continue;
        const tablas::Campo& h = t["vdencped"]->campos()[size_t(i)];
        EXPECT_EQ(std::tie(c.tipo, c.ancho, c.decimales), std::tie(h.tipo, h.ancho, h.decimales))
            << c.nombre;
        ++comunes;
    }
    EXPECT_GE(comunes, 1);  // numped, que ata el renglón a su cabecera
    EXPECT_GE(t["vdrenped"]->indice("numped"), 0);
}

TEST_F(DatosDemo, InventarioGruposYClientes) {
    std::set<std::string> grupos;
    // The groups are kept with their padding, since the products are looked up below by the stored
    // value. Trimming on one side only would make the lookup fail for any padded code.
    for (const auto& g : registros(ruta("EMPRESA1/vdgruinv.dbf")))
        grupos.insert(g.at("GRUART").texto());
    EXPECT_EQ(grupos.size(), 20u);

    // It looks for the bytes of each letter in the UTF-8 text and stops at the first match. Its
    // true or false is added to a counter as 1 or 0, so a name with three accents counts once.
    auto lleva = [](const std::string& s, std::initializer_list<const char*> letras) {
        for (const char* l : letras)
            if (s.find(l) != std::string::npos) return true;
        return false;
    };
    // It lives outside the loop because the second round compares its codes with those saved by
    // the first; the companies must be visited in this order.
    std::vector<std::string> codigos1;
    for (size_t k = 0; k < 2; ++k) {
        auto inv = registros(ruta("EMPRESA" + std::to_string(k + 1) + "/vdctainv.dbf"));
        EXPECT_EQ(inv.size(), resumen_->empresas[k].productos);
        std::vector<std::string> codigos;
        int ceros = 0, negativos = 0, con_enie = 0, con_tilde = 0;
        std::set<double> ivas;
        for (const auto& p : inv) {
            std::string codigo = texto(p.at("CODART"));
            // Seven characters, all digits. With equal lengths, the alphabetical order of the
            // codes is also their numeric order.
            EXPECT_EQ(codigo.size(), 7u);
            EXPECT_EQ(codigo.find_first_not_of("0123456789"), std::string::npos) << codigo;
            codigos.push_back(codigo);
            // Tal como está guardado, con sus blancos: así lo compara la selección de grupos.
            EXPECT_TRUE(grupos.count(p.at("GRUPO").texto())) << codigo;
            const std::string nombre = p.at("NOMART").texto();
            con_enie += lleva(nombre, {"ñ", "Ñ"});
            con_tilde += lleva(nombre, {"á", "é", "í", "ó", "ú"});
            double e = p.at("EXISTE_ACT").numero();
            ceros += e == 0;
            negativos += e < 0;
            double a = p.at("PRECIO_A").numero(), b = p.at("PRECIO_B").numero(),
                   c = p.at("PRECIO_C").numero(), d = p.at("PRECIO_D").numero();
            // The chain ends in d > 0, so the four prices are positive, and none may be higher
            // than the one before it. Equal neighbours are accepted.
            EXPECT_TRUE(a >= b && b >= c && c >= d && d > 0) << codigo;
            EXPECT_FALSE(texto(p.at("UNIDAD")).empty()) << codigo;
            ivas.insert(p.at("IVA").numero());
        }
        // The order matters to the next checks: adjacent_find sees only neighbouring repeats,
        // which in a sorted list means all of them, and std::includes requires both ranges sorted.
        EXPECT_TRUE(std::is_sorted(codigos.begin(), codigos.end()));
        EXPECT_EQ(std::adjacent_find(codigos.begin(), codigos.end()), codigos.end());
        EXPECT_EQ(codigos.front().substr(0, 4), "0000");  // ceros a la izquierda
        EXPECT_GT(ceros, 0);
        EXPECT_GT(negativos, 0);
        EXPECT_GT(con_enie, 0);
        EXPECT_GT(con_tilde, 100);
        // Comparing whole sets asks for two things: no other rate appears, and each of the three
        // is used by some product. The values are integers, which a double holds exactly, so no
        // tolerance is needed.
        EXPECT_EQ(ivas, (std::set<double>{0, 8, 16}));
        if (k == 0) {
            EXPECT_EQ(codigos.size(), 2000u);
            codigos1 = codigos;
        } else {
            // La segunda empresa vende parte del mismo catálogo: sus códigos son de la primera.
            EXPECT_GT(codigos.size(), 1000u);
            // Together with the line above, the second company must have between 1001 and 1399
            // products, a true part of the 2000 of the first.
            EXPECT_LT(codigos.size(), 1400u);
            EXPECT_TRUE(
                std::includes(codigos1.begin(), codigos1.end(), codigos.begin(), codigos.end()));
        }
    }

    auto clientes = registros(ruta("EMPRESA1/vdctacli.dbf"));
    EXPECT_EQ(clientes.size(), 300u);
    std::set<std::string> codcli, vendedores;
    for (const auto& c : clientes) {
        codcli.insert(c.at("CODCLI").texto());
        vendedores.insert(c.at("VENDEDOR").texto());
        EXPECT_FALSE(texto(c.at("CIF")).empty());
        EXPECT_FALSE(texto(c.at("NOMCLI")).empty());
    }
    // As many different codes as records, 300 and 300, means that no client code is repeated.
    EXPECT_EQ(codcli.size(), 300u);
    EXPECT_EQ(vendedores, (std::set<std::string>{"01", "02", "03", "04", "05"}));
}

TEST_F(DatosDemo, NumeracionPedidosVaciosYTasas) {
    const std::pair<const char*, const char*> numeros[] = {{"EMPRESA1/", "00000001"},
                                                           {"EMPRESA2/", "00000417"}};
    for (const auto& [empresa, numero] : numeros) {
        auto n = registros(ruta(std::string(empresa) + "vdnumped.dbf"));
        ASSERT_EQ(n.size(), 1u);
        // Compared as stored, without trimming or converting to a number, so the leading zeros are
        // part of what is checked.
        EXPECT_EQ(n[0].at("NUMERO").texto(), numero);
        EXPECT_EQ(Tabla::abrir(ruta(std::string(empresa) + "vdencped.dbf"))->total_registros(), 0u);
        EXPECT_EQ(Tabla::abrir(ruta(std::string(empresa) + "vdrenped.dbf"))->total_registros(), 0u);
    }
    auto tasas = registros(ruta_cambio(resumen_->archifis));
    ASSERT_GE(tasas.size(), 3u);
    // A pair compares the date first and looks at the hour only when the dates are equal. The hour
    // is compared as text, which agrees with time order because it is written with a fixed width:
    // "09:30" comes before "15:45".
    auto clave = [](const std::map<std::string, tablas::Valor>& r) {
        return std::make_pair(r.at("FECHA").fecha(), r.at("HORA").texto());
    };
    auto ultima = std::max_element(tasas.begin(), tasas.end(), [&](const auto& a, const auto& b) {
        return clave(a) < clave(b);
    });
    // Ni la primera ni la última del archivo: hay que ordenar para dar con ella.
    EXPECT_NE(ultima, tasas.begin());
    // tasas.end() - 1 needs a table that is not empty, which the ASSERT_GE above guarantees.
    EXPECT_NE(ultima, tasas.end() - 1);
    // The count includes the latest record itself, so 2 means that at least one other shares its
    // date and the hour has to break the tie.
    int mismo_dia = 0;
    for (const auto& r : tasas)
        mismo_dia += r.at("FECHA").fecha() == ultima->at("FECHA").fecha();
    EXPECT_GE(mismo_dia, 2);  // gana la hora, no el orden del archivo
    std::set<int> dias;
    for (const auto& r : tasas)
        dias.insert(r.at("FECHA").fecha().dia);
    EXPECT_GE(dias.size(), 3u);
}

TEST_F(DatosDemo, LoLeeDbfreadYLasImagenesSonPngValidos) {
    std::string guion = *carpeta_ / "lector.py";
    // The stream is a temporary that is destroyed at the end of this statement, so the script is
    // written out and closed before Python opens it on the next line.
    std::ofstream(guion) << guion_python;
    std::istringstream salida(ejecutar("/usr/bin/python3 " + guion + " " + resumen_->carpeta));
    std::map<std::string, std::string> tablas_leidas;
    std::set<std::string> inventario;
    for (const auto& p : registros(ruta("EMPRESA1/vdctainv.dbf")))
        inventario.insert(texto(p.at("CODART")));
    int imagenes = 0;
    std::string linea;
    while (std::getline(salida, linea)) {
        std::vector<std::string> c;
        std::istringstream partes(linea);
        // Splitting "cambio\t2024-02-22\t15:45\t36.2814" at the tabs gives four parts, the first
        // being the kind of line that picks the branch below.
        for (std::string x; std::getline(partes, x, '\t');)
            c.push_back(x);
        ASSERT_GE(c.size(), 2u) << linea;
        if (c[0] == "tabla") {
            ASSERT_EQ(c.size(), 4u) << linea;
            // vdcom is the one table whose file does not end in .dbf, so its path comes from the
            // summary. The others arrive as "EMPRESA1/vdctainv" and only need the extension.
            auto t = Tabla::abrir(c[1] == "vdcom" ? resumen_->archifis : ruta(c[1] + ".dbf"));
            EXPECT_EQ(c[2], std::to_string(t->total_registros())) << c[1];
            EXPECT_EQ(c[3], estructura(*t)) << c[1];
            tablas_leidas[c[1]] = c[2];
        } else if (c[0] == "cambio") {
            // The script picks the greatest date and hour, the same rule as clave in the previous
            // test, and prints the factor with four decimals; the whole line is compared, tabs
            // included.
            EXPECT_EQ(linea, "cambio\t2024-02-22\t15:45\t36.2814");
        } else if (c[0] == "primero") {
            // front() is the first record in file order, like filas[0] in the script. Both sides
            // print the price with "%.2f", so comparing the texts is enough.
            auto p = registros(ruta(c[1] + ".dbf")).front();
            EXPECT_EQ(c[2], texto(p.at("CODART")));
            EXPECT_EQ(c[3], texto(p.at("NOMART")));  // UTF-8 desde la página 1252, como el motor
            char precio[32];
            std::snprintf(precio, sizeof precio, "%.2f", p.at("PRECIO_A").numero());
            EXPECT_EQ(c[4], precio);
        } else if (c[0] == "png") {
            ASSERT_EQ(c.size(), 6u) << linea;
            EXPECT_EQ(c[2], "200x200") << linea;
            EXPECT_EQ(c[3], "IHDR,IDAT,IEND") << linea;
            EXPECT_EQ(c[4], "bien") << linea;
            // The script samples one pixel in four in each direction, which for 200x200 is 50 by
            // 50, or 2500 samples, and counts the different colours among them.
            EXPECT_GE(std::stoi(c[5]), 4) << linea;  // un dibujo, no un fondo liso
            // The name without its extension has to be a product code of the first company:
            // "0000123.png" would be looked up as "0000123".
            std::string codigo = fs::path(c[1]).stem().string();
            EXPECT_TRUE(inventario.count(codigo)) << c[1];
            EXPECT_EQ(fs::path(c[1]).extension(), ".png");
            ++imagenes;
        } else {
            ADD_FAILURE() << linea;
        }
    }
    // Two common tables, vdcom and vdcambio, plus six for each of two companies. It also catches a
    // script that printed nothing, when none of the checks inside the loop would have run.
    EXPECT_EQ(tablas_leidas.size(), 14u);
    EXPECT_GT(imagenes, 0);
    EXPECT_EQ(uint32_t(imagenes), resumen_->imagenes_creadas);
}

// Con la misma semilla, los mismos bytes (salvo la fecha de la cabecera, bytes 1 a 3), y un
// inventario mayor que un lote de altas llega entero.
TEST(DatosDemoGrande, MismosBytesCadaVezYLotesCompletos) {
    CarpetaTemporal c;
    OpcionesDemo op;
    op.productos = 5001;
    op.clientes = 20;
    op.imagenes = 3;
    ResumenDemo a = crear_datos_demo(c / "a", op);
    crear_datos_demo(c / "b", op);
    EXPECT_EQ(a.empresas[0].productos, 5001u);
    EXPECT_EQ(Tabla::abrir(a.carpeta + "EMPRESA1/vdctainv.dbf")->total_registros(), 5001u);
    // The total expected at the end is 26: vdcom and vdcambio, twelve company tables, three images
    // and nine indexes. Folders are skipped, because the walk lists them too.
    int archivos = 0;
    for (const auto& e : fs::recursive_directory_iterator(c / "a")) {
        if (!e.is_regular_file()) continue;
        // The path relative to "a" is hung from "b", so each file is compared with its namesake.
        // If that one is missing, the stream reads nothing and the comparison fails for any file
        // that has content.
        fs::path otro = fs::path(c / "b") / fs::relative(e.path(), c / "a");
        auto leer = [](const fs::path& p) {
            std::ifstream f(p, std::ios::binary);
            std::string s((std::istreambuf_iterator<char>(f)), {});
            // The three bytes are blanked in both copies, in everything except the images, where
            // any difference counts. The size check comes first because replace throws if its
            // position is past the end.
            if (p.extension() != ".png" && s.size() > 4) s.replace(1, 3, "   ");
            return s;
        };
        // EXPECT_TRUE over == instead of EXPECT_EQ, so that a failure shows the path and not two
        // binary files.
        EXPECT_TRUE(leer(e.path()) == leer(otro)) << e.path();
        ++archivos;
    }
    // Y nueve índices .cdx: cuatro por empresa y el de vdcambio.
    EXPECT_EQ(archivos, 2 + 2 * 6 + 3 + 9);
}

TEST(DatosDemoDestino, SoloSeReemplazaConForzarYSiEsDeVeldranet) {
    OpcionesDemo pocos;
    // Every case creates its own data, and the "demo" ones do it twice, so the quantities are
    // tiny.
    pocos.productos = 10;
    pocos.clientes = 2;
    pocos.imagenes = 1;
    struct Caso {
        const char* nombre;
        const char* preparar;  // "nada", "vacia", "ajena", "demo" o "archivo"
        bool forzar;
        bool crea;
    };
    // An empty folder is accepted without forcing, while a folder with foreign content or a plain
    // file is refused even with it. Forcing changes the outcome only for an earlier demonstration.
    const Caso casos[] = {
        {"no existe", "nada", false, true},         {"vacía", "vacia", false, true},
        {"demo sin forzar", "demo", false, false},  {"demo con forzar", "demo", true, true},
        {"ajena con forzar", "ajena", true, false}, {"archivo con forzar", "archivo", true, false},
    };
    for (const auto& k : casos) {
        CarpetaTemporal c;
        const std::string destino = c / "sub/datos";
        const std::string viejo = destino + "/viejo.txt";
        // As a std::string, == compares the contents; between two const char* it would compare
        // addresses.
        std::string preparar = k.preparar;
        if (preparar == "vacia" || preparar == "ajena") fs::create_directories(destino);
        // The data has to be created before viejo.txt is added: with the file already there, the
        // destination would be a foreign folder and this call would be refused. In the "nada" case
        // not even "sub" exists, so crear_datos_demo has to create the parents as well.
        if (preparar == "demo") crear_datos_demo(destino, pocos);
        if (preparar == "ajena" || preparar == "demo") std::ofstream(viejo) << "de antes";
        if (preparar == "archivo") {
            fs::create_directories(c / "sub");
            std::ofstream(destino) << "no es carpeta";
        }
        // A copy, so that forzar set for one case does not reach the preparation of the next,
        // which uses pocos.
        OpcionesDemo op = pocos;
        op.forzar = k.forzar;
        if (k.crea) {
            EXPECT_NO_THROW(crear_datos_demo(destino, op)) << k.nombre;
            EXPECT_TRUE(fs::exists(destino + "/vdcom.veldra")) << k.nombre;
            EXPECT_FALSE(fs::exists(viejo)) << k.nombre;  // reemplazada, no mezclada
        } else {
            EXPECT_THROW(crear_datos_demo(destino, op), Error) << k.nombre;
            // When the destination is a plain file there can be no viejo.txt beneath it. In the
            // other refused cases its survival shows that the old folder was left as it was.
            if (preparar != "archivo") {
                EXPECT_TRUE(fs::exists(viejo)) << k.nombre;
            }
        }
        // Ni restos del temporal ni de la carpeta apartada.
        std::set<std::string> hay;
        // The neighbours of the destination are listed, not its contents: a work folder such as
        // "datos.creando" would sit here. The set must hold exactly "datos", whether the creation
        // succeeded or was refused.
        for (const auto& e : fs::directory_iterator(c / "sub"))
            hay.insert(e.path().filename().string());
        EXPECT_EQ(hay, std::set<std::string>{"datos"}) << k.nombre;
    }
}

}  // namespace
}  // namespace veldra::nucleo
