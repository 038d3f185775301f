/*
 * Writes a zip archive sequentially while keeping an index of entries in memory. An entry goes in
 * either complete, through agregar(), or in pieces, through abrir_entrada(), escribir_datos() and
 * cerrar_entrada(), in that order and one at a time. escritos_ is both the byte count and the
 * current offset, from which the entry positions are taken. terminar() comes last and turns the
 * index into the central directory that readers use to find the parts.
 */
#include "escritor_zip.h"

#include "escritor_deflate.h"
#include "tablas/binario.h"
#include "tablas/error.h"

namespace veldra::hoja::escritura {

namespace {

// Firmas y tamaños fijos del formato zip (APPNOTE de PKWARE, 4.3.7, 4.3.12 y 4.3.16).
constexpr uint32_t firma_local = 0x04034b50;    // 30 bytes fijos + nombre
constexpr uint32_t firma_central = 0x02014b50;  // 46 bytes fijos + nombre
constexpr uint32_t firma_final = 0x06054b50;    // 22 bytes fijos
constexpr uint16_t version_deflate = 20;        // 2.0: la primera que conoce deflate
constexpr uint16_t bandera_utf8 = 1u << 11;     // el nombre está en UTF-8
// Comparisons against it use >=, because in a zip the value 0xFFFFFFFF itself announces that the
// real figure is in a zip64 field.
constexpr uint64_t max_32 = 0xFFFFFFFFu;        // más allá haría falta zip64
constexpr size_t max_entradas = 0xFFFF;

// Enteros little-endian al final de un registro, con la codificación de tablas/binario.h.
void u16(std::string& s, uint16_t v) {
    uint8_t b[2];
    tablas::escribir_u16le(b, v);
    s.append(reinterpret_cast<const char*>(b), sizeof b);
}
void u32(std::string& s, uint32_t v) {
    uint8_t b[4];
    tablas::escribir_u32le(b, v);
    s.append(reinterpret_cast<const char*>(b), sizeof b);
}

// The flag is set only if some byte is outside ASCII; a plain ASCII name reads the same either
// way. Both headers of an entry call this function, so they agree.
uint16_t banderas(std::string_view nombre) {
    for (unsigned char c : nombre)
        if (c >= 0x80) return bandera_utf8;
    return 0;
}

}  // namespace

// Each write at the end must add to escritos_, or the offsets stored afterwards would point to the
// wrong place.
void EscritorZip::poner(const std::string& bytes) {
    salida_.escribir(bytes.data(), bytes.size());
    escritos_ += bytes.size();
}

// Called before an entry is recorded or written, while escritos_ is still the offset its header
// will have. The narrowing casts to 32 and 16 bits in the headers rely on these checks.
void EscritorZip::comprobar_limites(std::string_view nombre, uint64_t comprimido,
                                    uint64_t original) const {
    if (comprimido >= max_32 || original >= max_32 || escritos_ >= max_32 ||
        entradas_.size() >= max_entradas || nombre.size() > 0xFFFF)
        fallar_limites();
}

void EscritorZip::fallar_limites() const {
    throw Error(CodigoError::escritura,
                "No se puede escribir " + archivo_ +
                    ": el libro pasa de 4 GiB o de 65.535 partes, lo más que admite un zip "
                    "sin extensiones.");
}

// Its length depends on the name alone, 30 bytes plus the name: 45 for "xl/workbook.xml". That is
// what lets cerrar_entrada() overwrite it in place.
std::string EscritorZip::cabecera_local(std::string_view nombre, const DatosEntrada& datos) const {
    std::string cabecera;
    cabecera.reserve(30 + nombre.size());
    u32(cabecera, firma_local);
    u16(cabecera, version_deflate);
    u16(cabecera, banderas(nombre));
    u16(cabecera, datos.metodo);
    u16(cabecera, datos.hora_dos);
    u16(cabecera, datos.fecha_dos);
    u32(cabecera, datos.crc);
    u32(cabecera, uint32_t(datos.comprimido));
    u32(cabecera, uint32_t(datos.original));
    u16(cabecera, uint16_t(nombre.size()));
    u16(cabecera, 0);  // sin campos extra
    cabecera.append(nombre);
    return cabecera;
}

// For content already in the form datos describes: the bytes are written as they come, so the
// sizes, CRC and method must correspond to them.
void EscritorZip::agregar(std::string_view nombre, const DatosEntrada& datos,
                          std::string_view bytes) {
    if (entrada_abierta_)
        throw Error(CodigoError::escritura,
                    "No se puede escribir " + archivo_ + ": hay una parte a medio escribir.");
    comprobar_limites(nombre, datos.comprimido, datos.original);
    // Recorded before the header is written, as escritos_ is at this moment the position where the
    // header begins.
    entradas_.push_back({std::string(nombre), datos, escritos_});
    poner(cabecera_local(nombre, datos));
    salida_.escribir(bytes.data(), bytes.size());
    escritos_ += bytes.size();
}

// The CRC and sizes are not known yet, so a provisional header holds their place until
// cerrar_entrada() rewrites it.
void EscritorZip::abrir_entrada(std::string_view nombre, uint16_t metodo) {
    if (entrada_abierta_)
        throw Error(CodigoError::escritura,
                    "No se puede escribir " + archivo_ + ": hay una parte a medio escribir.");
    comprobar_limites(nombre, 0, 0);
    DatosEntrada datos;
    datos.metodo = metodo;
    entradas_.push_back({std::string(nombre), datos, escritos_});
    poner(cabecera_local(nombre, datos));
    entrada_abierta_ = true;
    // Taken after the header, so that the difference from escritos_ on closing is the length of
    // the data alone.
    inicio_datos_ = escritos_;
}

void EscritorZip::escribir_datos(const char* datos, size_t n) {
    // Se comprueba al escribir y no solo al cerrar: así un libro imposible falla antes de
    // llenar el disco.
    if (escritos_ + n >= max_32) fallar_limites();
    salida_.escribir(datos, n);
    escritos_ += n;
}

// Overwrites bytes of the open entry; posicion counts from the start of its data, not of the file.
// escritos_ does not change, so the range must have been written already. It suits content whose
// beginning is known last, and works on the bytes as stored.
void EscritorZip::corregir_datos(uint64_t posicion, std::string_view bytes) {
    salida_.corregir(inicio_datos_ + posicion, bytes.data(), bytes.size());
}

// crc and original refer to the uncompressed content and come from the caller; the compressed size
// is worked out here from the offsets. The open entry is the last of the list, because no other
// can be added meanwhile.
void EscritorZip::cerrar_entrada(uint32_t crc, uint64_t original) {
    Entrada& e = entradas_.back();
    e.datos.crc = crc;
    e.datos.comprimido = escritos_ - inicio_datos_;
    e.datos.original = original;
    if (e.datos.comprimido >= max_32 || original >= max_32) fallar_limites();
    const std::string cabecera = cabecera_local(e.nombre, e.datos);
    // Same name, same length: the final header covers the provisional one exactly and does not
    // reach the data.
    salida_.corregir(e.desplazamiento, cabecera.data(), cabecera.size());
    entrada_abierta_ = false;
}

void EscritorZip::agregar(std::string_view nombre, const ParteComprimida& parte) {
    DatosEntrada datos;
    datos.metodo = parte.metodo;
    datos.crc = parte.crc;
    datos.comprimido = parte.datos.size();
    datos.original = parte.original;
    agregar(nombre, datos, parte.datos);
}

// An entry still open would have a provisional header, so it is rejected before the directory is
// built.
void EscritorZip::terminar() {
    if (entrada_abierta_)
        throw Error(CodigoError::escritura,
                    "No se puede escribir " + archivo_ + ": hay una parte a medio escribir.");
    // The directory starts where the last entry ended; the final record needs this offset.
    const uint64_t inicio_central = escritos_;
    std::string central;
    for (const Entrada& e : entradas_) {
        const DatosEntrada& d = e.datos;
        u32(central, firma_central);
        // The high byte is the system of origin and the low byte the version: system 3 gives 3*256
        // + 20 = 788.
        u16(central, uint16_t((d.sistema << 8) | version_deflate));  // versión que lo creó
        u16(central, version_deflate);                               // versión necesaria
        u16(central, banderas(e.nombre));
        u16(central, d.metodo);
        u16(central, d.hora_dos);
        u16(central, d.fecha_dos);
        u32(central, d.crc);
        u32(central, uint32_t(d.comprimido));
        u32(central, uint32_t(d.original));
        u16(central, uint16_t(e.nombre.size()));
        u16(central, 0);  // campos extra
        u16(central, 0);  // comentario
        u16(central, 0);  // disco donde empieza
        u16(central, 0);  // atributos internos
        u32(central, d.atributos_externos);
        // Points to the local header of the entry and not to its data.
        u32(central, uint32_t(e.desplazamiento));
        central.append(e.nombre);
    }
    // Measured before the final record is appended to the same string, since that record is not
    // part of the directory's size.
    const uint64_t tam_central = central.size();
    if (inicio_central + tam_central >= max_32)
        throw Error(CodigoError::escritura,
                    "No se puede escribir " + archivo_ + ": el libro pasa de 4 GiB.");
    u32(central, firma_final);
    u16(central, 0);  // este disco
    u16(central, 0);  // disco del directorio central
    // The count goes twice, entries on this disk and entries in total, which match in a
    // single-volume archive.
    u16(central, uint16_t(entradas_.size()));
    u16(central, uint16_t(entradas_.size()));
    u32(central, uint32_t(tam_central));
    u32(central, uint32_t(inicio_central));
    u16(central, 0);  // sin comentario
    poner(central);
}

}  // namespace veldra::hoja::escritura
