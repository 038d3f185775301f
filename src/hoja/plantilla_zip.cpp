/*
 * Opens the template with libzip, copies its directory into entradas_ and hands out parts either
 * decompressed or exactly as stored. The constructor stops at the first bad entry, so a finished
 * object has an open zip and a list where position i is entry i of the zip. That shared numbering
 * lets an index from buscar go straight to leer or leer_crudo, which both end in leer_con. Damage
 * found in the template is reported through fallar.
 */
#include "plantilla_zip.h"

#include <zip.h>

#include <ctime>

#include "escritor_xml.h"
#include "tablas/error.h"

namespace veldra::hoja::escritura {

namespace {

// Each phrase completes the sentence that fallar builds after the path, so it starts in lower case
// and has no full stop.
std::string motivo_apertura(int codigo) {
    switch (codigo) {
        case ZIP_ER_NOENT:
            return "no existe";
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
            return "no se puede leer";
        case ZIP_ER_NOZIP:
            return "no es un libro .xlsx (no es un archivo zip)";
        case ZIP_ER_INCONS:
            return "está dañada (el zip es incoherente)";
        case ZIP_ER_MEMORY:
            return "no hay memoria para abrirla";
        default: {
            zip_error_t e;
            zip_error_init_with_code(&e, codigo);
            // The text belongs to the error object, so it is copied into a string before
            // zip_error_fini releases it.
            std::string texto = zip_error_strerror(&e);
            zip_error_fini(&e);
            return "no se puede abrir (" + texto + ")";
        }
    }
}

// libzip entrega la fecha de la entrada como time_t local; se vuelve a la forma de MS-DOS
// (segundos de dos en dos) para conservarla en la copia.
void fecha_dos(time_t t, DatosEntrada& d) {
    std::tm tm{};
    if (t <= 0 || !localtime_r(&t, &tm) || tm.tm_year < 80) return;  // se queda en 1-1-1980
    // Hours take the top 5 bits, minutes the next 6 and halved seconds the last 5: 13:45:30 gives
    // 26624 + 1440 + 15 = 28079.
    d.hora_dos = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    d.fecha_dos = uint16_t(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

}  // namespace

PlantillaZip::PlantillaZip(std::string ruta) : ruta_(std::move(ruta)) {
    int codigo = 0;
    zip_ = zip_open(ruta_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!zip_) fallar(motivo_apertura(codigo));

    zip_int64_t n = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_RAW returns the name bytes unconverted, so the list holds them as the zip
        // does.
        if (zip_stat_index(zip_, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0)
            fallar("tiene dañada la entrada " + std::to_string(i) + " del zip");
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            fallar(std::string("tiene cifrada la parte ") + st.name);
        EntradaPlantilla e;
        e.nombre = st.name;
        e.datos.metodo = uint16_t(st.comp_method);
        e.datos.crc = st.crc;
        e.datos.comprimido = st.comp_size;
        e.datos.original = st.size;
        fecha_dos(st.mtime, e.datos);
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        if (zip_file_get_external_attributes(zip_, zip_uint64_t(i), 0, &sistema, &atributos) == 0) {
            e.datos.sistema = sistema;
            e.datos.atributos_externos = atributos;
        }
        entradas_.push_back(std::move(e));
    }
}

PlantillaZip::~PlantillaZip() {
    if (zip_) zip_discard(zip_);
}

// The exact pass runs first so that an identical name wins over an earlier one differing only in
// case: with "A.xml" and "a.xml", "a.xml" gives index 1.
std::optional<size_t> PlantillaZip::buscar(std::string_view nombre) const {
    for (size_t i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].nombre == nombre) return i;
    for (size_t i = 0; i < entradas_.size(); ++i)
        if (iguales_sin_mayusculas(entradas_[i].nombre, nombre)) return i;
    return std::nullopt;
}

// Reads exactly tam bytes or fails; tam must be the size that matches banderas, decompressed or
// compressed.
std::string PlantillaZip::leer_con(size_t indice, uint32_t banderas, uint64_t tam) const {
    const std::string& nombre = entradas_.at(indice).nombre;
    zip_file_t* f = zip_fopen_index(zip_, indice, banderas);
    if (!f) fallar("tiene ilegible la parte " + nombre);
    std::string datos(tam, '\0');
    zip_int64_t leidos = tam == 0 ? 0 : zip_fread(f, datos.data(), tam);
    char sobra;
    // Trying one byte more shows whether the entry is longer than declared. It also takes libzip
    // to the end of the data, where it checks the CRC of decompressed content; an error there
    // yields no byte but is reported by zip_fclose.
    bool hay_mas = zip_fread(f, &sobra, 1) > 0;
    bool error_cierre = zip_fclose(f) != 0;
    if (leidos != zip_int64_t(tam) || hay_mas || error_cierre)
        fallar("tiene dañada la parte " + nombre);
    return datos;
}

std::string PlantillaZip::leer(size_t indice, uint64_t tope) const {
    const EntradaPlantilla& e = entradas_.at(indice);
    // Checked before leer_con reserves a buffer of the declared size.
    if (e.datos.original > tope)
        fallar("tiene una parte demasiado grande: " + e.nombre + ", de " +
               std::to_string(e.datos.original) + " bytes");
    return leer_con(indice, 0, e.datos.original);
}

std::string PlantillaZip::leer_crudo(size_t indice) const {
    const EntradaPlantilla& e = entradas_.at(indice);
    return leer_con(indice, ZIP_FL_COMPRESSED, e.datos.comprimido);
}

void PlantillaZip::fallar(const std::string& motivo) const {
    throw Error(CodigoError::lectura, "La plantilla " + ruta_ + " " + motivo + ".");
}

}  // namespace veldra::hoja::escritura
