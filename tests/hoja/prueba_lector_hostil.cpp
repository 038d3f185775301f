// Archivos hostiles o rotos, hechos en el momento: una bomba zip, una bomba de entidades, un
// DOCTYPE con una entidad externa, partes repetidas, una hoja que declara un millón de filas,
// demasiadas partes, entradas cifradas, un .xlsx con contraseña, zips y archivos compuestos
// cortados o con ciclos y sectores fuera del archivo, textos más largos que una celda y topes
// rebajados. Cada uno se lee en un proceso hijo, que debe rechazarlo con su mensaje exacto sin
// que su memoria crezca más de 96 MiB (ni colgarse: tiene una alarma).

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "hoja/lector_hoja.h"
#include "lector/comun.h"
#include "lector/fabrica.h"
#include "tablas/error.h"

namespace veldra::hoja::pruebas_lector {
namespace {

constexpr long tope_memoria_kib = 96 * 1024;

// Lee en un hijo y resume: el mensaje del rechazo o "leída NOMBRE FILAS COLUMNAS".
EnHijo leer_en_hijo(const std::string& bytes, const std::string& nombre,
                    const LimitesLectura& limites = {}) {
    return en_hijo([&] {
        Hoja h = leer_hoja_activa_de(bytes, nombre, limites);
        return "leída " + h.nombre() + " " + std::to_string(h.filas()) + " " +
               std::to_string(h.columnas());
    });
}

std::string reemplazar_todo(std::string s, const std::string& de, const std::string& a) {
    for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size()))
        s.replace(i, de.size(), a);
    return s;
}

std::uint32_t u32_en(const std::string& s, size_t i) {
    return std::uint32_t(std::uint8_t(s[i])) | std::uint32_t(std::uint8_t(s[i + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[i + 2])) << 16 |
           std::uint32_t(std::uint8_t(s[i + 3])) << 24;
}

void poner_u32(std::string& s, size_t i, std::uint32_t v) {
    s.replace(i, 4, le32(v));
}

const std::string cabeza_hoja =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string cola_hoja = "</sheetData></worksheet>";

// Una bomba zip: una hoja de 256 MiB de blancos entre sus etiquetas, que comprimida ocupa
// unos 250 KiB.
std::string bomba_zip() {
    auto partes = Xlsx{}.partes();
    std::erase_if(partes, [](const Parte& p) { return p.nombre == "xl/worksheets/sheet1.xml"; });
    return zip_de(partes, {"xl/worksheets/sheet1.xml", cabeza_hoja, ' ', 256 * MiB, cola_hoja});
}

// Mil millones de "a" desde unas pocas líneas de entidades anidadas.
std::string bomba_entidades() {
    std::string dtd = "<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        std::string v;
        for (int k = 0; k < 10; ++k)
            v += std::string("&") + char(c - 1) + ";";
        dtd += std::string("<!ENTITY ") + c + " \"" + v + "\">";
    }
    Xlsx x;
    x.hojas[0].datos = R"(<row><c t="s"><v>0</v></c></row>)";
    x.textos = "<si><t>&j;</t></si>";
    auto partes = x.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/sharedStrings.xml")
            p.datos.insert(p.datos.find("<sst"), "<!DOCTYPE sst [" + dtd + "]>");
    return zip_de(partes);
}

std::string entidad_externa_en_el_libro() {
    auto partes = Xlsx{}.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/workbook.xml")
            p.datos.insert(p.datos.find("<workbook"),
                           "<!DOCTYPE workbook [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
    return zip_de(partes);
}

std::string con_parte_extra(const std::string& nombre) {
    auto partes = Xlsx{}.partes();
    partes.push_back({nombre, hoja_xml("")});
    return zip_de(partes);
}

std::string con_muchas_partes(int n) {
    auto partes = Xlsx{}.partes();
    for (int i = 0; i < n; ++i)
        partes.push_back({"relleno/" + std::to_string(i), ""});
    return zip_de(partes);
}

// Marca todas las entradas como cifradas: el bit 0 de las opciones de la cabecera local
// (desplazamiento 6) y de la del directorio central (desplazamiento 8).
std::string con_entradas_cifradas() {
    std::string z = Xlsx{}.zip();
    for (size_t i = z.find("PK\x03\x04"); i != std::string::npos; i = z.find("PK\x03\x04", i + 4))
        z[i + 6] |= 1;
    for (size_t i = z.find("PK\x01\x02"); i != std::string::npos; i = z.find("PK\x01\x02", i + 4))
        z[i + 8] |= 1;
    return z;
}

Xlsx con_datos(const std::string& datos) {
    Xlsx x;
    x.hojas[0].datos = datos;
    return x;
}

std::string hoja_con_dimension(const std::string& dimension, const std::string& datos) {
    auto partes = Xlsx{}.partes();
    for (auto& p : partes)
        if (p.nombre == "xl/worksheets/sheet1.xml")
            p.datos = hoja_xml(datos, "<dimension ref=\"" + dimension + "\"/>");
    return zip_de(partes);
}

// Letras sin orden (un generador congruencial), que no se comprimen más de 100 veces.
std::string texto_largo(std::size_t n) {
    std::string s(n, 'a');
    std::uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245 + 12345;
        c = char('a' + (x >> 16) % 26);
    }
    return s;
}

// Un .xls cuyo flujo Workbook (más de 4096 bytes) va en sectores propios.
std::string xls_grande() {
    return xls_de("", {{"Hoja1", registro(0x0203, le16(0) + le16(0) + le16(0) + le_double(1)) +
                                     registro(0x00EF, std::string(6000, '\0'))}});
}

// Posiciones en el archivo compuesto de compuesto_de(): cabecera de 512 bytes, FAT en el
// sector 0, y la entrada 1 del directorio (el primer flujo) en el sector que diga la
// cabecera (desplazamiento 48).
size_t entrada_1(const std::string& cfb) {
    return (size_t(u32_en(cfb, 48)) + 1) * 512 + 128;
}
size_t fat(std::uint32_t sector) {
    return 512 + 4 * size_t(sector);
}

std::string con_ciclo_en_la_fat() {
    std::string c = xls_grande();
    std::uint32_t primero = u32_en(c, entrada_1(c) + 116), s = primero;
    while (u32_en(c, fat(s)) != 0xFFFFFFFE)
        s = u32_en(c, fat(s));
    poner_u32(c, fat(s), primero);  // el último sector vuelve al primero
    return c;
}

std::string con_ciclo_en_el_directorio() {
    std::string c = xls_grande();
    poner_u32(c, entrada_1(c) + 72, 1);  // la entrada 1 es su propio hermano derecho
    return c;
}

std::string con_fat_fuera_del_archivo() {
    std::string c = xls_grande();
    poner_u32(c, 76, 0x00FFFFFF);  // el primer sector de la FAT, muy lejos
    return c;
}

std::string con_flujo_mas_largo_que_su_cadena() {
    std::string c = xls_grande();
    poner_u32(c, entrada_1(c) + 120, 100'000'000);
    return c;
}

struct CasoHostil {
    const char* descripcion;
    std::string (*bytes)();
    std::string nombre;
    std::string resultado;
    LimitesLectura limites{};
};

const std::string seguridad_xlsx = "El archivo «x.xlsx» se rechaza por seguridad: ";
const std::string danado_xlsx = "El archivo «x.xlsx» está dañado: ";
const std::string danado_xls = "El archivo «x.xls» está dañado: ";
const std::string doctype = "» trae una declaración DOCTYPE, que ninguna parte de un libro lleva.";
const std::string cifrado =
    "» está protegido con contraseña: guárdelo sin contraseña y vuelva a intentarlo.";

LimitesLectura con(std::uint64_t LimitesLectura::*campo, std::uint64_t valor) {
    LimitesLectura l;
    l.*campo = valor;
    return l;
}

const std::vector<CasoHostil> casos = {
    {"una bomba zip", bomba_zip, "x.xlsx",
     seguridad_xlsx + "la parte «xl/worksheets/sheet1.xml» se expande más de 100 veces al "
                      "descomprimirla (una bomba zip)."},
    {"una bomba de entidades en los textos compartidos", bomba_entidades, "x.xlsx",
     seguridad_xlsx + "la parte «xl/sharedStrings.xml" + doctype},
    {"un DOCTYPE con una entidad externa en el libro", entidad_externa_en_el_libro, "x.xlsx",
     seguridad_xlsx + "la parte «xl/workbook.xml" + doctype},
    {"una parte repetida con otras mayúsculas",
     [] { return con_parte_extra("XL/Worksheets/Sheet1.xml"); }, "x.xlsx",
     seguridad_xlsx + "repite la parte «XL/Worksheets/Sheet1.xml»."},
    {"una parte repetida con el mismo nombre",
     [] {
         return reemplazar_todo(con_parte_extra("xl/worksheets/sheet9.xml"), "sheet9.xml",
                                "sheet1.xml");
     },
     "x.xlsx", seguridad_xlsx + "repite la parte «xl/worksheets/sheet1.xml»."},
    {"más de 1000 partes", [] { return con_muchas_partes(1000); }, "x.xlsx",
     seguridad_xlsx + "tiene más de 1000 partes."},
    {"una hoja que declara un millón de filas y tiene dos celdas",
     [] {
         return hoja_con_dimension("A1:XFD1048576", R"(<row r="1"><c r="A1"><v>1</v></c></row>)"
                                                    R"(<row r="2"><c r="B2"><v>2</v></c></row>)");
     },
     "x.xlsx", "leída Hoja1 2 2"},
    // Recorrer el rango usado cuesta filas por columnas, aunque el archivo traiga dos celdas.
    {"dos celdas en XFD1 y XFD1048576",
     [] {
         return con_datos(R"(<row r="1"><c r="XFD1" t="inlineStr"><is><t>x</t></is></c></row>)"
                          R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)")
             .zip();
     },
     "x.xlsx",
     seguridad_xlsx + "su rango usado, A1:XFD1048576, tiene 17.179.869.184 celdas y el tope es "
                      "de 50.000.000."},
    {"un .xls con una celda en la última fila y la última columna",
     [] {
         return xls_de(
             "", {{"Hoja1", registro(0x0203, le16(65535) + le16(255) + le16(0) + le_double(1))}});
     },
     "x.xls",
     "El archivo «x.xls» se rechaza por seguridad: su rango usado, A1:IV65536, tiene "
     "16.777.216 celdas y el tope es de 1000.",
     con(&LimitesLectura::celdas_rango, 1000)},
    {"un rango justo en su tope",
     [] { return con_datos(R"(<row r="40"><c r="Y40"><v>1</v></c></row>)").zip(); }, "x.xlsx",
     "leída Hoja1 40 25", con(&LimitesLectura::celdas_rango, 1000)},
    {"un rango de una celda más que su tope",
     [] { return con_datos(R"(<row r="41"><c r="Y41"><v>1</v></c></row>)").zip(); }, "x.xlsx",
     seguridad_xlsx + "su rango usado, A1:Y41, tiene 1025 celdas y el tope es de 1000.",
     con(&LimitesLectura::celdas_rango, 1000)},
    {"entradas del zip cifradas", con_entradas_cifradas, "x.xlsx", "El archivo «x.xlsx" + cifrado},
    {"un .xlsx con contraseña (un archivo compuesto con el paquete cifrado)",
     [] {
         return compuesto_de({{"EncryptionInfo", std::string(200, '\x04')},
                              {"EncryptedPackage", std::string(5000, '\x55')}});
     },
     "x.xlsx", "El archivo «x.xlsx" + cifrado},
    {"un zip cortado por la mitad",
     [] {
         std::string z = Xlsx{}.zip();
         return z.substr(0, z.size() / 2);
     },
     "x.xlsx", danado_xlsx + "el zip está incompleto o cortado."},
    {"un texto compartido de 40.000 caracteres",
     [] {
         Xlsx x;
         x.hojas[0].datos = R"(<row><c t="s"><v>0</v></c></row>)";
         x.textos = "<si><t>" + texto_largo(40'000) + "</t></si>";
         return x.zip();
     },
     "x.xlsx", seguridad_xlsx + "el texto compartido número 1 tiene más de 32.767 caracteres."},
    {"un texto en línea de 300.000 bytes",
     [] {
         Xlsx x;
         x.hojas[0].datos = R"(<row r="2"><c r="B2" t="inlineStr"><is><t>)" + texto_largo(300'000) +
                            "</t></is></c></row>";
         return x.zip();
     },
     "x.xlsx", seguridad_xlsx + "la celda B2 tiene más de 32.767 caracteres."},
    {"un ciclo en la FAT", con_ciclo_en_la_fat, "x.xls",
     danado_xls + "la cadena de sectores del flujo Workbook tiene un ciclo."},
    {"un ciclo en el directorio", con_ciclo_en_el_directorio, "x.xls",
     danado_xls + "el directorio del archivo compuesto tiene un ciclo."},
    {"la FAT fuera del archivo", con_fat_fuera_del_archivo, "x.xls",
     danado_xls + "la tabla de sectores (FAT) del archivo compuesto apunta fuera del archivo."},
    {"un flujo que dice medir más que su cadena", con_flujo_mas_largo_que_su_cadena, "x.xls",
     danado_xls + "el flujo Workbook está incompleto."},
    {"un .xls cortado",
     [] {
         std::string c = xls_grande();
         return c.substr(0, c.size() - 3000);
     },
     "x.xls", danado_xls + "la cadena de sectores del flujo Workbook apunta fuera del archivo."},
    {"un archivo compuesto de menos de una cabecera", [] { return xls_grande().substr(0, 300); },
     "x.xls", danado_xls + "el archivo compuesto está cortado."},
    {"una hoja más grande que su tope",
     [] {
         std::string filas;
         for (int i = 1; i <= 5000; ++i)
             filas += "<row r=\"" + std::to_string(i) + "\"><c><v>" + std::to_string(i * 7) +
                      "</v></c></row>";
         return con_datos(filas).zip();
     },
     "x.xlsx", seguridad_xlsx + "la parte «xl/worksheets/sheet1.xml» pasa de 64 KiB descomprimida.",
     con(&LimitesLectura::parte_grande, 64 * KiB)},
    {"un libro más grande que su tope", [] { return Xlsx{}.zip(); }, "x.xlsx",
     seguridad_xlsx + "la parte «_rels/.rels» pasa de 100 bytes descomprimida.",
     con(&LimitesLectura::parte_pequena, 100)},
    {"más descomprimido que el tope total", [] { return Xlsx{}.zip(); }, "x.xlsx",
     seguridad_xlsx + "lo descomprimido pasa de 1 KiB en total.",
     con(&LimitesLectura::total_descomprimido, 1 * KiB)},
    {"un archivo más grande que su tope", [] { return Xlsx{}.zip(); }, "x.xlsx",
     seguridad_xlsx + "pasa de 1 KiB.", con(&LimitesLectura::tamano_archivo, 1 * KiB)},
};

TEST(LectorHostil, CadaArchivoSeRechazaConSuMensajeEnMemoriaAcotada) {
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        const std::string bytes = caso.bytes();
        EnHijo r = leer_en_hijo(bytes, caso.nombre, caso.limites);
        EXPECT_EQ(r.resultado, caso.resultado);
        EXPECT_LT(r.crecimiento_kib, tope_memoria_kib);
    }
}

// Los errores del sistema y lo que no es una hoja, leídos por su ruta. Una FIFO o un
// dispositivo se rechazan sin abrirlos para leer (una FIFO sin nadie que escriba dejaría la
// lectura esperando para siempre); cada caso va en un hijo con alarma por si se cuelga.
TEST(LectorHostil, ArchivosQueNoSonHojas) {
    CarpetaTemporal c;
    escribir_archivo(c / "nota.xlsx", "Esto es un texto con extensión de hoja.\n");
    escribir_archivo(c / "vacio.xls", "");
    escribir_archivo(c / "pagina.xls", "<html><table><tr><td>1</td></tr></table></html>");
    std::filesystem::create_directory(c / "carpeta.xlsx");
    ASSERT_EQ(::mkfifo((c / "tuberia.xlsx").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", c / "nulo.xls");
    std::filesystem::create_symlink(c / "tuberia.xlsx", c / "enlace.xlsx");
    struct Caso {
        std::string archivo, mensaje;
        CodigoError codigo;
    };
    const std::vector<Caso> casos_archivo = {
        {"nota.xlsx", "El archivo «nota.xlsx» no es una hoja de cálculo (xlsx, xls u ods).",
         CodigoError::lectura},
        {"vacio.xls", "El archivo «vacio.xls» no es una hoja de cálculo (xlsx, xls u ods).",
         CodigoError::lectura},
        {"pagina.xls", "El archivo «pagina.xls» no es una hoja de cálculo (xlsx, xls u ods).",
         CodigoError::lectura},
        {"carpeta.xlsx", "No se puede leer «carpeta.xlsx»: es una carpeta, no un archivo.",
         CodigoError::lectura},
        {"tuberia.xlsx",
         "No se puede leer «tuberia.xlsx»: es una tubería con nombre (FIFO), no un archivo.",
         CodigoError::lectura},
        {"enlace.xlsx",
         "No se puede leer «enlace.xlsx»: es una tubería con nombre (FIFO), no un archivo.",
         CodigoError::lectura},
        {"nulo.xls", "No se puede leer «nulo.xls»: es un dispositivo, no un archivo.",
         CodigoError::lectura},
        {"no_esta.xlsx", "No se encuentra el archivo «no_esta.xlsx».",
         CodigoError::archivo_inexistente},
    };
    for (const auto& caso : casos_archivo) {
        SCOPED_TRACE(caso.archivo);
        EnHijo r = en_hijo([&] {
            try {
                leer_hoja_activa(c / caso.archivo);
                return std::string("no se rechazó");
            } catch (const veldra::Error& e) {
                return std::string(e.what()) + " " + std::to_string(int(e.codigo()));
            }
        });
        EXPECT_EQ(r.resultado, caso.mensaje + " " + std::to_string(int(caso.codigo)));
    }
}

}  // namespace
}  // namespace veldra::hoja::pruebas_lector
