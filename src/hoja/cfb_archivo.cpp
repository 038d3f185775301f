/*
 * Opens a compound file held in memory and returns the streams of its root as contiguous strings.
 * The constructor checks the header and then loads the FAT, the directory and the ministream in
 * that order, because the directory is found through the FAT and the ministream through both.
 * Reading a stream afterwards means finding its entry by name, following its chain in the FAT or
 * the miniFAT, and joining the sectors. Malformed structures end in roto, which does not return,
 * so an object exists only if its tables could be loaded.
 */
#include "cfb_archivo.h"

#include <algorithm>

#include "lector_bytes.h"
#include "lector_error.h"
#include "lector_texto.h"

namespace veldra::hoja::lectura {

namespace {

constexpr std::uint32_t fin_de_cadena = 0xFFFFFFFE;
constexpr std::uint32_t sin_entrada = 0xFFFFFFFF;  // hermano o hijo que no hay
constexpr std::uint32_t max_sector = 0xFFFFFFFA;   // de aquí arriba son valores especiales
constexpr std::size_t tam_cabecera = 512;
constexpr std::size_t entradas_difat_cabecera = 109;
constexpr std::size_t tam_entrada = 128;
constexpr std::uint32_t tam_minisector = 64;
constexpr std::uint64_t tope_miniflujos = 4096;

}  // namespace

ArchivoCompuesto::ArchivoCompuesto(std::string_view datos, std::string archivo)
    : datos_(datos), archivo_(std::move(archivo)) {
    // The fixed header offsets read from here on, up to the last DIFAT entry at 508, rely on this
    // check.
    if (datos_.size() < tam_cabecera) roto("está cortado");
    if (le16(datos_, 28) != 0xFFFE) roto("su cabecera no es válida");
    const std::uint16_t desplazamiento = le16(datos_, 30);
    if ((desplazamiento != 9 && desplazamiento != 12) || le16(datos_, 32) != 6)
        roto("su cabecera no es válida");
    tam_sector_ = 1u << desplazamiento;
    // With 4096-byte sectors the header takes a whole sector, so the 512-byte check is not enough.
    // sectores_en_archivo subtracts tam_sector_ from the size and would wrap around without this.
    if (datos_.size() < tam_sector_) roto("está cortado");
    leer_fat();
    leer_directorio();
    leer_miniflujo();
}

void ArchivoCompuesto::roto(std::string_view detalle) const {
    rechazar_danado(archivo_, "el archivo compuesto " + std::string(detalle));
}

// Counts the sectors after the header, rounding up: a 1300-byte file with 512-byte sectors gives
// 1299 / 512 = 2, the second one partial. The max_sector cap keeps special values from passing a
// check against this count, and keeps s + 1 from overflowing.
std::uint32_t ArchivoCompuesto::sectores_en_archivo() const {
    // El último puede estar incompleto: hay programas que no rellenan el final.
    return std::uint32_t(std::min<std::uint64_t>(
        (datos_.size() - tam_sector_ + tam_sector_ - 1) / tam_sector_, max_sector));
}

void ArchivoCompuesto::leer_fat() {
    const std::uint32_t sectores = sectores_en_archivo();
    const std::uint32_t por_sector = tam_sector_ / 4;
    // Basta con los sectores de FAT que cubren los sectores que el archivo tiene, aunque la
    // cabecera declare más: así la FAT no pasa nunca del tamaño del archivo.
    const std::uint64_t necesarios = std::min<std::uint64_t>(
        le32(datos_, 44), (std::uint64_t(sectores) + por_sector - 1) / por_sector);
    std::vector<std::uint32_t> sectores_fat;
    for (std::size_t i = 0; i < entradas_difat_cabecera && sectores_fat.size() < necesarios; ++i)
        sectores_fat.push_back(le32(datos_, 76 + 4 * i));
    std::vector<bool> visto(sectores, false);
    // Runs only when the header's 109 entries are not enough. It stops by count, not at an end
    // marker, so a DIFAT chain that ends too early is rejected by the range check.
    for (std::uint32_t s = le32(datos_, 68); sectores_fat.size() < necesarios;) {
        if (s >= sectores) roto("tiene la tabla DIFAT fuera del archivo");
        if (visto[s]) roto("tiene un ciclo en la tabla DIFAT");
        visto[s] = true;
        const std::size_t base = std::size_t(s + 1) * tam_sector_;
        // Unlike a stream's last sector, a table sector must be complete, because all its entries
        // are read.
        if (base + tam_sector_ > datos_.size()) roto("está cortado");
        for (std::uint32_t k = 0; k + 1 < por_sector && sectores_fat.size() < necesarios; ++k)
            sectores_fat.push_back(le32(datos_, base + 4 * k));
        s = le32(datos_, base + 4 * (por_sector - 1));
    }
    fat_.reserve(sectores_fat.size() * por_sector);
    // Sectors are appended in DIFAT order, so that fat_[n] is the link of sector n.
    for (std::uint32_t s : sectores_fat) {
        if (s >= sectores) roto("tiene la tabla de sectores fuera del archivo");
        const std::size_t base = std::size_t(s + 1) * tam_sector_;
        if (base + tam_sector_ > datos_.size()) roto("está cortado");
        for (std::uint32_t k = 0; k < por_sector; ++k)
            fat_.push_back(le32(datos_, base + 4 * k));
    }
}

std::vector<std::uint32_t> ArchivoCompuesto::cadena(std::uint32_t inicio,
                                                    const std::vector<std::uint32_t>& tabla,
                                                    std::uint64_t sectores,
                                                    std::string_view que) const {
    std::vector<std::uint32_t> r;
    std::vector<bool> visto(tabla.size(), false);
    // Starting at 4 with tabla[4] = 5, tabla[5] = 9 and tabla[9] = fin_de_cadena gives 4, 5, 9;
    // starting at fin_de_cadena gives an empty list. The range check must precede both lookups,
    // and it also rejects the other special values.
    for (std::uint32_t s = inicio; s != fin_de_cadena; s = tabla[s]) {
        if (s >= tabla.size() || s >= sectores)
            roto("tiene la cadena de " + std::string(que) + " fuera del archivo");
        if (visto[s]) roto("tiene un ciclo en la cadena de " + std::string(que));
        visto[s] = true;
        r.push_back(s);
    }
    return r;
}

std::string ArchivoCompuesto::juntar(const std::vector<std::uint32_t>& sectores,
                                     std::uint64_t tamano, std::string_view que) const {
    // Checked before reserve, so a declared size cannot ask for more memory than the chain
    // accounts for. A chain longer than needed is accepted and its surplus ignored.
    if (tamano > std::uint64_t(sectores.size()) * tam_sector_)
        roto("tiene incompleto el flujo " + std::string(que));
    std::string r;
    r.reserve(std::size_t(tamano));
    for (std::uint32_t s : sectores) {
        if (r.size() == tamano) break;
        const std::size_t base = std::size_t(s + 1) * tam_sector_;
        // The last piece may be shorter: 1300 bytes in 512-byte sectors are copied as 512, 512 and
        // 276. Only those bytes have to exist, which admits a partial final sector.
        const std::size_t n = std::size_t(std::min<std::uint64_t>(tam_sector_, tamano - r.size()));
        if (base + n > datos_.size()) roto("está cortado");
        r.append(datos_.substr(base, n));
    }
    return r;
}

std::string ArchivoCompuesto::juntar_mini(const std::vector<std::uint32_t>& sectores,
                                          std::uint64_t tamano, std::string_view que) const {
    if (tamano > std::uint64_t(sectores.size()) * tam_minisector)
        roto("tiene incompleto el flujo " + std::string(que));
    std::string r;
    r.reserve(std::size_t(tamano));
    for (std::uint32_t s : sectores) {
        if (r.size() == tamano) break;
        // No + 1 here: the ministream has no header, so minisector 0 starts at its byte 0.
        const std::size_t base = std::size_t(s) * tam_minisector;
        const std::size_t n =
            std::size_t(std::min<std::uint64_t>(tam_minisector, tamano - r.size()));
        if (base + n > miniflujo_.size()) roto("tiene incompleto el flujo " + std::string(que));
        r.append(miniflujo_, base, n);
    }
    return r;
}

void ArchivoCompuesto::leer_directorio() {
    const auto sectores = cadena(le32(datos_, 48), fat_, sectores_en_archivo(), "el directorio");
    // The directory is read with no size of its own, so the whole chain is taken.
    const std::string bytes =
        juntar(sectores, std::uint64_t(sectores.size()) * tam_sector_, "del directorio");
    const bool version3 = tam_sector_ == 512;
    for (std::size_t i = 0; i + tam_entrada <= bytes.size(); i += tam_entrada) {
        std::string_view e(bytes.data() + i, tam_entrada);
        Entrada d;
        // Limited to the 64 bytes of the name field. The length counts the terminator, so
        // "Workbook" has 18 and yields 18 / 2 - 1 = 8 characters; a length below 2 gives an empty
        // name.
        const std::uint16_t largo = std::min<std::uint16_t>(le16(e, 64), 64);
        utf16le_a_utf8(reinterpret_cast<const unsigned char*>(e.data()),
                       largo >= 2 ? largo / 2 - 1 : 0, d.nombre);
        d.tipo = std::uint8_t(e[66]);
        d.izquierda = le32(e, 68);
        d.derecha = le32(e, 72);
        d.hijo = le32(e, 76);
        d.inicio = le32(e, 116);
        d.tamano = version3 ? le32(e, 120) : le64(e, 120);
        // Entries of every type are kept, because sibling and child numbers are positions in this
        // vector.
        directorio_.push_back(std::move(d));
    }
    if (directorio_.empty() || directorio_[0].tipo != 5) roto("no tiene la entrada raíz");

    // Los hijos de la raíz: el árbol desde su «hijo», sin volver a una entrada ya vista.
    std::vector<bool> visto(directorio_.size(), false);
    // An explicit stack keeps a long, unbalanced tree from deepening the call stack. Only sibling
    // links are followed, so what nested storages contain does not reach raiz_.
    std::vector<std::uint32_t> pendientes{directorio_[0].hijo};
    while (!pendientes.empty()) {
        std::uint32_t i = pendientes.back();
        pendientes.pop_back();
        if (i == sin_entrada) continue;
        if (i >= directorio_.size() || i == 0) roto("tiene el directorio roto");
        if (visto[i]) roto("tiene un ciclo en el directorio");
        visto[i] = true;
        raiz_.push_back(i);
        pendientes.push_back(directorio_[i].izquierda);
        pendientes.push_back(directorio_[i].derecha);
    }
}

void ArchivoCompuesto::leer_miniflujo() {
    const Entrada& raiz = directorio_[0];
    if (raiz.tamano == 0) return;
    const auto sectores = cadena(raiz.inicio, fat_, sectores_en_archivo(), "el miniflujo");
    miniflujo_ = juntar(sectores, raiz.tamano, "de los miniflujos");
    const std::uint64_t minisectores = miniflujo_.size() / tam_minisector;
    // De la miniFAT basta lo que cubre el miniflujo.
    const std::uint64_t por_sector = tam_sector_ / 4;
    // A ministream of 10000 bytes has 156 whole minisectors, and (156 + 127) / 128 = 2 miniFAT
    // sectors cover them when sectors are 512 bytes.
    std::uint64_t quedan =
        std::min<std::uint64_t>(le32(datos_, 64), (minisectores + por_sector - 1) / por_sector);
    // With nothing to read, the chain is not followed, so its starting sector need not be valid.
    const auto sectores_minifat =
        quedan == 0 ? std::vector<std::uint32_t>()
                    : cadena(le32(datos_, 60), fat_, sectores_en_archivo(), "la miniFAT");
    for (std::uint32_t s : sectores_minifat) {
        if (quedan-- == 0) break;
        const std::size_t base = std::size_t(s + 1) * tam_sector_;
        if (base + tam_sector_ > datos_.size()) roto("está cortado");
        for (std::uint32_t k = 0; k < por_sector; ++k)
            minifat_.push_back(le32(datos_, base + 4 * k));
    }
}

const ArchivoCompuesto::Entrada* ArchivoCompuesto::buscar(std::string_view nombre) const {
    // Storages are passed over even if their name matches; only type 2 entries have a stream to
    // return.
    for (std::uint32_t i : raiz_)
        if (directorio_[i].tipo == 2 && iguales_sin_mayusculas(directorio_[i].nombre, nombre))
            return &directorio_[i];
    return nullptr;
}

bool ArchivoCompuesto::tiene_flujo(std::string_view nombre) const {
    return buscar(nombre) != nullptr;
}

std::string ArchivoCompuesto::leer_flujo(std::string_view nombre) const {
    const Entrada* e = buscar(nombre);
    if (!e) roto("no tiene el flujo " + std::string(nombre));
    const std::string que(nombre);
    // The limit is exclusive: 4095 bytes are looked up in the ministream, 4096 in ordinary
    // sectors.
    if (e->tamano < tope_miniflujos) {
        // The + 1 admits a partial last minisector: 130 bytes give 130 / 64 + 1 = 3. If the
        // ministream has no such remainder, juntar_mini still rejects any bytes beyond its end.
        const auto sectores =
            cadena(e->inicio, minifat_, miniflujo_.size() / tam_minisector + 1, que);
        return juntar_mini(sectores, e->tamano, que);
    }
    return juntar(cadena(e->inicio, fat_, sectores_en_archivo(), que), e->tamano, que);
}

}  // namespace veldra::hoja::lectura
