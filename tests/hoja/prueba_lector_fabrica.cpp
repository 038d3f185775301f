// La fábrica de archivos de las pruebas de los lectores (lector/fabrica.h).

#include <zip.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "en_hijo.h"
#include "lector/fabrica.h"

namespace veldra::hoja::pruebas_lector {

namespace {

// Builds the test files for the readers in memory, as strings of bytes, and runs a test function
// in a child process to measure its memory. For .xlsx, `Xlsx::partes` produces the XML parts and
// `zip_de` packs them with libzip; a `ParteGrande` is generated while it is compressed, so its
// full size is never held in memory. For .xls, `registro` and the text helpers build BIFF records,
// `flujo_biff` joins them into a workbook stream, and `compuesto_de` wraps streams in a compound
// file. The sizes and offsets in both formats are computed before the bytes are laid down, so the
// calculation and the writing must change together.
constexpr std::uint32_t fin_cadena = 0xFFFFFFFE;
// Used both for sectors nobody occupies in the FAT and for missing links between directory
// entries.
constexpr std::uint32_t libre = 0xFFFFFFFF;
constexpr std::uint32_t sector_fat = 0xFFFFFFFD;

// La fuente de libzip que da una ParteGrande por trozos.
struct Generador {
    // Borrowed, not owned: the part must outlive `zip_close`, which is when libzip reads it.
    const ParteGrande* p;
    std::uint64_t pos = 0;
    zip_error_t error;
};

// libzip calls this with one command at a time, and `yo` is the `Generador` given to
// `zip_source_function`. The content has three zones: `cabeza`, then `relleno` repeated, then
// `cola` ending exactly at `tamano`.
zip_int64_t generar(void* yo, void* datos, zip_uint64_t n, zip_source_cmd_t orden) {
    auto* g = static_cast<Generador*>(yo);
    switch (orden) {
        case ZIP_SOURCE_OPEN:
            // Rewinding here lets libzip open the source again and get the same bytes from the
            // start.
            g->pos = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* d = static_cast<char*>(datos);
            const ParteGrande& p = *g->p;
            // Unsigned subtraction, so `tamano` must be at least `cola.size()`, and must also hold
            // `cabeza` for both to come out whole. With a 10-byte head, a 5-byte tail and `tamano`
            // 100, the tail starts at 95 and the filler covers 10 to 94.
            const std::uint64_t inicio_cola = p.tamano - p.cola.size();
            zip_uint64_t k = 0;
            while (k < n && g->pos < p.tamano) {
                if (g->pos < p.cabeza.size()) {
                    d[k++] = p.cabeza[g->pos++];
                } else if (g->pos >= inicio_cola) {
                    d[k++] = p.cola[g->pos++ - inicio_cola];
                } else {  // el relleno, de una vez
                    // The run stops at whichever comes first, the end of libzip's buffer or the
                    // start of the tail, so a later call can resume in the middle of the filler.
                    zip_uint64_t m = std::min<zip_uint64_t>(n - k, inicio_cola - g->pos);
                    std::memset(d + k, p.relleno, m);
                    k += m;
                    g->pos += m;
                }
            }
            // Once `pos` reaches `tamano` the loop does not run and 0 is returned, which libzip
            // takes as end of data.
            return zip_int64_t(k);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(datos);
            zip_stat_init(st);
            st->size = g->p->tamano;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&g->error, datos, n);
        case ZIP_SOURCE_FREE:
            // libzip sends this when it drops the source, so the `Generador` made in `zip_con` is
            // released here and nowhere else.
            delete g;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

// `grande` may be null, in which case the archive holds just `partes`. The entries keep the order
// in which they are added, with the big one last.
std::string zip_con(const std::vector<Parte>& partes, const ParteGrande* grande) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* z = zip_open_from_source(destino, ZIP_TRUNCATE, &error);
    if (!z) throw std::runtime_error("zip_open_from_source");
    // `zip_close` gives up the archive's reference to `destino`. This extra one keeps the buffer
    // alive so the finished bytes can be read below; the later `zip_source_free` releases it.
    zip_source_keep(destino);
    for (const auto& p : partes) {
        // The 0 tells libzip not to free the data. It still belongs to `partes`, which has to stay
        // alive until `zip_close` reads it.
        zip_source_t* s = zip_source_buffer(z, p.datos.data(), p.datos.size(), 0);
        zip_int64_t i = zip_file_add(z, p.nombre.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) throw std::runtime_error("zip_file_add " + p.nombre);
    }
    if (grande) {
        auto* g = new Generador{grande, 0, {}};
        zip_error_init(&g->error);
        zip_source_t* s = zip_source_function(z, generar, g);
        zip_int64_t i = zip_file_add(z, grande->nombre.c_str(), s, 0);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    }
    // Compression and writing happen here, so the size of `destino` is not meaningful before this
    // call.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    std::string r;
    zip_stat_t st;
    zip_source_stat(destino, &st);
    r.resize(st.size);
    zip_source_open(destino);
    zip_source_read(destino, r.data(), r.size());
    zip_source_close(destino);
    zip_source_free(destino);
    return r;
}

}  // namespace

std::string zip_de(const std::vector<Parte>& partes) {
    return zip_con(partes, nullptr);
}

std::string zip_de(const std::vector<Parte>& partes, const ParteGrande& grande) {
    return zip_con(partes, &grande);
}

// `antes` and `datos` are inserted as raw XML: the caller escapes the text and chooses `antes` so
// that it can stand before `<sheetData>`.
std::string hoja_xml(const std::string& datos, const std::string& antes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
           antes + "<sheetData>" + datos + "</sheetData></worksheet>";
}

// The workbook and its relationships grow in parallel, because each `rIdH` number in one must
// match the other and the sheet's file name: the first sheet is `rIdH1` and sheet1.xml. Names,
// states and the other fields go in unescaped, so a test can also pass odd XML.
std::vector<Parte> Xlsx::partes() const {
    const std::string rel_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string tipo = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::vector<Parte> r;
    r.push_back({"[Content_Types].xml",
                 "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
                 "2006/content-types\"/>"});
    r.push_back({"_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"" + rel_ns +
                                    "\"><Relationship Id=\"rId1\" Type=\"" + tipo +
                                    "officeDocument\" Target=\"xl/workbook.xml\"/>"
                                    "</Relationships>"});
    std::string libro =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
        "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships\"><workbookPr " +
        propiedades + "/>";
    if (!vista.empty()) libro += "<bookViews><workbookView " + vista + "/></bookViews>";
    libro += "<sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"" + rel_ns + "\">";
    for (size_t i = 0; i < hojas.size(); ++i) {
        std::string n = std::to_string(i + 1);
        libro += "<sheet name=\"" + hojas[i].nombre + "\" sheetId=\"" + n + "\" r:id=\"rIdH" + n +
                 "\"" + (hojas[i].estado.empty() ? "" : " state=\"" + hojas[i].estado + "\"") +
                 "/>";
        rels += "<Relationship Id=\"rIdH" + n + "\" Type=\"" + tipo +
                "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        r.push_back({"xl/worksheets/sheet" + n + ".xml", hoja_xml(hojas[i].datos)});
    }
    libro += "</sheets></workbook>";
    // With `textos` empty, both the part and its relationship are left out, giving a book with no
    // shared strings; `estilos` works the same way.
    if (!textos.empty()) {
        rels += "<Relationship Id=\"rIdT\" Type=\"" + tipo +
                "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        r.push_back({"xl/sharedStrings.xml",
                     "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                     "spreadsheetml/2006/main\">" +
                         textos + "</sst>"});
    }
    if (!estilos.empty()) {
        rels += "<Relationship Id=\"rIdE\" Type=\"" + tipo + "styles\" Target=\"styles.xml\"/>";
        r.push_back({"xl/styles.xml",
                     "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
                     "spreadsheetml/2006/main\">" +
                         estilos + "</styleSheet>"});
    }
    rels += "</Relationships>";
    r.push_back({"xl/workbook.xml", libro});
    r.push_back({"xl/_rels/workbook.xml.rels", rels});
    return r;
}

// The braces build a two-character string, so zero bytes are kept: 0x0600 gives 00 06.
std::string le16(std::uint16_t v) {
    return {char(v & 0xFF), char(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(std::uint16_t(v)) + le16(std::uint16_t(v >> 16));
}

// Copies the bit pattern, low half first: 1.0 gives six zero bytes, then F0 3F.
std::string le_double(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return le32(std::uint32_t(b)) + le32(std::uint32_t(b >> 32));
}

// The length counts the data without the 4-byte header and has 16 bits, so `datos` must stay below
// 65536 bytes. An empty record takes 4 bytes.
std::string registro(std::uint16_t tipo, const std::string& datos) {
    return le16(tipo) + le16(std::uint16_t(datos.size())) + datos;
}

// Expects well-formed UTF-8: the first byte decides how many continuation bytes are read, with no
// check. For "ñ", C3 B1, it takes 3 from the first byte and 0x31 from the second, giving 0xF1 and
// the output F1 00.
std::string utf16le(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t u;
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k)
            u = (u << 6) | (s[i + k] & 0x3F);
        i += n;
        if (u >= 0x10000) {
            // Beyond 16 bits a character becomes a surrogate pair. U+1F600 leaves 0xF600, whose
            // high ten bits are 0x3D and low ten 0x200, so D83D and DE00 come out.
            u -= 0x10000;
            r += le16(std::uint16_t(0xD800 + (u >> 10)));
            r += le16(std::uint16_t(0xDC00 + (u & 0x3FF)));
        } else {
            r += le16(std::uint16_t(u));
        }
    }
    return r;
}

// The input is one byte per character, not UTF-8, and the zero byte after the length says so to
// the reader.
std::string texto_estrecho(const std::string& latin1) {
    return le16(std::uint16_t(latin1.size())) + '\0' + latin1;
}

// The length counts UTF-16 units, not bytes or characters, so a character outside the 16-bit range
// counts as two.
std::string texto_ancho(const std::string& utf8) {
    std::string u = utf16le(utf8);
    return le16(std::uint16_t(u.size() / 2)) + '\x01' + u;
}

std::string flujo_biff(const std::string& globales, const std::vector<HojaBiff>& hojas) {
    // BOF: versión 0x0600, tipo de subflujo, build, año, y dos campos de 4 bytes de historia.
    auto bof = [](std::uint16_t tipo) {
        return registro(0x0809, le16(0x0600) + le16(tipo) + le16(0) + le16(0) + le32(0) + le32(0));
    };
    const std::string eof = registro(0x000A, "");
    std::string libro = bof(0x0005) + globales;
    // BOUNDSHEET: posición (4), visibilidad (1), tipo (1) y el nombre en UTF-16 (largo de 1
    // byte, opciones 1).
    std::size_t tam_hojas = 0;
    for (const auto& h : hojas)
        tam_hojas += 4 + 8 + utf16le(h.nombre).size();
    // Where the first sheet's BOF will fall, known before any BOUNDSHEET is written. With empty
    // `globales` and one sheet "A": 20 bytes of BOF, 14 of BOUNDSHEET (4 of header, 8 fixed, 2 of
    // name) and 4 of EOF put it at 38.
    std::size_t pos = libro.size() + tam_hojas + eof.size();
    std::string subflujos;
    for (const auto& h : hojas) {
        const std::string nombre = utf16le(h.nombre);
        // `subflujos` still holds just the earlier sheets here, so its size is this sheet's offset
        // from `pos`; appending before this record would shift it. The name length is one byte, so
        // at most 255 units.
        libro +=
            registro(0x0085, le32(std::uint32_t(pos + subflujos.size())) + char(h.visibilidad) +
                                 char(h.tipo) + char(nombre.size() / 2) + '\x01' + nombre);
        subflujos += bof(h.tipo == 2 ? 0x0020 : 0x0010) + h.registros + eof;
    }
    return libro + eof + subflujos;
}

// Streams under 4096 bytes share the ministream in 64-byte pieces, and the others get 512-byte
// sectors of their own. Sector numbers are assigned first and the bytes are appended afterwards in
// the same order: FAT, directory, miniFAT, ministream, large streams.
std::string compuesto_de(const std::vector<Flujo>& flujos) {
    constexpr std::uint32_t S = 512, por_sector = S / 4;
    // El miniflujo y su miniFAT.
    std::string mini;
    std::vector<std::uint32_t> minifat;
    // An empty stream keeps this end marker as its start and takes no space.
    std::vector<std::uint32_t> inicio(flujos.size(), fin_cadena);
    std::vector<std::uint32_t> sectores_flujo(flujos.size(), 0);
    for (size_t i = 0; i < flujos.size(); ++i) {
        const auto& d = flujos[i].datos;
        if (d.empty()) continue;
        if (d.size() < 4096) {
            // A 100-byte stream takes 2 mini sectors and 28 bytes of padding. If it is the first,
            // its miniFAT entries are 1 and the end marker, and the next small stream starts at
            // mini sector 2.
            std::uint32_t n = std::uint32_t((d.size() + 63) / 64),
                          primero = std::uint32_t(mini.size() / 64);
            inicio[i] = primero;
            for (std::uint32_t k = 0; k < n; ++k)
                minifat.push_back(k + 1 < n ? primero + k + 1 : fin_cadena);
            mini += d;
            mini.resize(mini.size() + (n * 64 - d.size()), '\0');
        } else {
            sectores_flujo[i] = std::uint32_t((d.size() + S - 1) / S);
        }
    }
    const std::uint32_t entradas = std::uint32_t(1 + flujos.size());
    const std::uint32_t s_dir = (entradas * 128 + S - 1) / S;
    const std::uint32_t s_minifat = std::uint32_t((minifat.size() * 4 + S - 1) / S);
    const std::uint32_t s_mini = std::uint32_t((mini.size() + S - 1) / S);
    std::uint32_t datos = s_dir + s_minifat + s_mini;
    for (auto n : sectores_flujo)
        datos += n;
    std::uint32_t s_fat = 1;
    // The FAT also has to describe its own sectors, hence `s_fat` on both sides. With 127 data
    // sectors one FAT sector is enough (128 entries); with 128 a second is needed.
    while (s_fat * por_sector < datos + s_fat)
        ++s_fat;
    // The header has room for 109 FAT sector numbers, and no further list of them is written.
    if (s_fat > 109) throw std::runtime_error("compuesto_de: demasiado grande para la prueba");

    std::vector<std::uint32_t> fat(s_fat * por_sector, libre);
    std::uint32_t siguiente = 0;
    // Takes `n` consecutive sectors and chains them: 3 from sector 5 leave 6, 7 and the end
    // marker, and return 5. With `n` 0 it returns the end marker, so an absent miniFAT or
    // ministream needs no special case.
    auto reservar = [&](std::uint32_t n) {
        std::uint32_t primero = siguiente;
        for (std::uint32_t k = 0; k < n; ++k)
            fat[primero + k] = k + 1 < n ? primero + k + 1 : fin_cadena;
        siguiente += n;
        return n ? primero : fin_cadena;
    };
    for (std::uint32_t k = 0; k < s_fat; ++k)
        fat[k] = sector_fat;
    // The FAT occupies the first sectors, so the chains start right after it.
    siguiente = s_fat;
    const std::uint32_t p_dir = reservar(s_dir);
    const std::uint32_t p_minifat = reservar(s_minifat);
    const std::uint32_t p_mini = reservar(s_mini);
    std::vector<std::uint32_t> p_flujo(flujos.size(), fin_cadena);
    for (size_t i = 0; i < flujos.size(); ++i)
        if (sectores_flujo[i]) p_flujo[i] = reservar(sectores_flujo[i]);

    std::string h(S, '\0');
    // Overwrites in place without changing the length, as long as `b` fits entirely after `at`.
    auto poner = [&](std::string& s, size_t at, const std::string& b) {
        s.replace(at, b.size(), b);
    };
    poner(h, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    // The 9 and the 6 are the powers of two of the sector sizes used here, 512 and 64; they go
    // together with `S` and the 64s above.
    poner(h, 24, le16(0x003E) + le16(3) + le16(0xFFFE) + le16(9) + le16(6));
    poner(h, 44,
          le32(s_fat) + le32(p_dir) + le32(0) + le32(4096) + le32(p_minifat) + le32(s_minifat) +
              le32(fin_cadena) + le32(0));
    for (std::uint32_t k = 0; k < 109; ++k)
        poner(h, 76 + 4 * k, le32(k < s_fat ? k : libre));

    std::string cuerpo;
    for (auto v : fat)
        cuerpo += le32(v);
    std::string dir;
    auto entrada = [&](const std::string& nombre, std::uint8_t tipo, std::uint32_t derecha,
                       std::uint32_t hijo, std::uint32_t inicio_e, std::uint64_t tam) {
        std::string e(128, '\0');
        std::string n = utf16le(nombre);
        poner(e, 0, n);
        // The name length is in bytes and includes the two-byte terminator: "Root Entry" gives 22.
        poner(e, 64, le16(std::uint16_t(nombre.empty() ? 0 : n.size() + 2)));
        e[66] = char(tipo);
        e[67] = 1;  // negro
        poner(e, 68, le32(libre) + le32(derecha) + le32(hijo));
        poner(e, 116, le32(inicio_e) + le32(std::uint32_t(tam)) + le32(std::uint32_t(tam >> 32)));
        dir += e;
    };
    // The root entry holds the start and size of the ministream, and its child is entry 1, the
    // first stream.
    entrada("Root Entry", 5, libre, flujos.empty() ? libre : 1, mini.empty() ? fin_cadena : p_mini,
            mini.size());
    // The streams hang from one another by their right-hand link, in the order of `flujos`. Entry
    // 0 is the root, so stream `i` is entry `i + 1` and points to `i + 2`.
    for (size_t i = 0; i < flujos.size(); ++i)
        entrada(flujos[i].nombre, 2, i + 1 < flujos.size() ? std::uint32_t(i + 2) : libre, libre,
                flujos[i].datos.size() < 4096 ? inicio[i] : p_flujo[i], flujos[i].datos.size());
    // Empty entries complete the last sector: two streams and the root use 384 bytes, so one more
    // is added.
    while (dir.size() % S)
        entrada("", 0, libre, libre, 0, 0);
    cuerpo += dir;
    std::string mf;
    for (auto v : minifat)
        mf += le32(v);
    // Filling with FF bytes marks the unused entries as `libre`.
    mf.resize(s_minifat * S, '\xFF');
    cuerpo += mf;
    std::string m = mini;
    m.resize(s_mini * S, '\0');
    cuerpo += m;
    for (size_t i = 0; i < flujos.size(); ++i) {
        if (!sectores_flujo[i]) continue;
        std::string d = flujos[i].datos;
        d.resize(sectores_flujo[i] * S, '\0');
        cuerpo += d;
    }
    return h + cuerpo;
}

namespace {

// The second figure in statm is resident pages, converted to KiB with the page size; if it cannot
// be read, the result is 0.
long residente_kib() {
    long total = 0, residentes = 0;
    if (FILE* s = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(s, "%ld %ld", &total, &residentes) != 2) residentes = 0;
        std::fclose(s);
    }
    return residentes * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// The child sends back a single string, with the growth on the first line and the result of `f`
// after it.
EnHijo en_hijo(const std::function<std::string()>& f) {
    veldra::pruebas::Hijo h = veldra::pruebas::en_hijo(
        [&] {
            // El máximo que da getrusage puede venir de antes (lo heredado del padre): la
            // cuenta puede pasarse, nunca quedarse corta.
            const long al_empezar = residente_kib();
            std::string r;
            try {
                r = f();
            } catch (const std::exception& e) {
                // An exception's message takes the place of the result, so the caller compares it
                // like any other text.
                r = e.what();
            }
            struct rusage uso {};
            ::getrusage(RUSAGE_SELF, &uso);
            return std::to_string(uso.ru_maxrss - al_empezar) + "\n" + r;
        },
        60);
    EnHijo r;
    // A child killed by a signal has no figure to split, so `crecimiento_kib` is not assigned and
    // the result names the signal.
    if (h.senal) {
        r.resultado = "el hijo murió por la señal " + std::to_string(h.senal);
        return r;
    }
    // Cuts at the first newline, so the result of `f` may itself contain more.
    size_t salto = h.texto.find('\n');
    r.crecimiento_kib = std::stol(h.texto.substr(0, salto));
    r.resultado = h.texto.substr(salto + 1);
    return r;
}

}  // namespace veldra::hoja::pruebas_lector
