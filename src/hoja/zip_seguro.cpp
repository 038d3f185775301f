/*
 * Opens a zip held in memory with libzip, indexes its entries by lowercase name and decompresses
 * parts in chunks, checking the limits after each one. Each thread reads through its own gemelo,
 * while the byte total, the first failure and the cancel flag live in one shared Compartido. A
 * thread that fails calls fallar, the next leer of the others throws LecturaCancelada, and
 * relanzar_fallo brings back the original error. A Lectura points to its ZipSeguro and must be
 * destroyed before it.
 */
#include "zip_seguro.h"

#include <zip.h>

#include <algorithm>

#include "lector_error.h"
#include "lector_texto.h"

namespace veldra::hoja::lectura {

namespace {

// Lo que libzip dice de un zip que no abre, en palabras del usuario.
std::string explicar(int codigo) {
    switch (codigo) {
        case ZIP_ER_NOZIP:
        case ZIP_ER_EOF:
            return "el zip está incompleto o cortado";
        case ZIP_ER_CRC:
            return "una parte no pasa la comprobación CRC";
        case ZIP_ER_COMPNOTSUPP:
            return "una parte usa un método de compresión desconocido";
        case ZIP_ER_MULTIDISK:
            return "es un zip partido en varios discos";
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_ZLIB:
            return "los datos comprimidos de una parte están rotos";
        default:
            return "el zip no es coherente (error " + std::to_string(codigo) + " de libzip)";
    }
}

}  // namespace

ZipSeguro::ZipSeguro(std::string_view datos, std::string archivo, const LimitesLectura& limites)
    : ZipSeguro(datos, std::move(archivo), limites, std::make_shared<Compartido>()) {}

ZipSeguro::ZipSeguro(std::string_view datos, std::string archivo, const LimitesLectura& limites,
                     std::shared_ptr<Compartido> compartido)
    : datos_(datos),
      archivo_(std::move(archivo)),
      limites_(limites),
      compartido_(std::move(compartido)) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it reads the caller's bytes in place.
    zip_source_t* fuente = zip_source_buffer_create(datos.data(), datos.size(), 0, &error);
    if (fuente) {
        zip_ = zip_open_from_source(fuente, ZIP_RDONLY, &error);
        // libzip takes over the source only when the open succeeds; after a failure it is still
        // ours to free.
        if (!zip_) zip_source_free(fuente);
    }
    // The code is taken out before zip_error_fini clears the error. It also covers the case where
    // the source could not be created.
    int codigo = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!zip_) rechazar_danado(archivo_, explicar(codigo));

    // Un rechazo desde aquí sale del constructor, y sin objeto no hay destructor que cierre el
    // zip: se cierra antes de dejar pasar la excepción.
    try {
        leer_indice();
    } catch (...) {
        // zip_discard closes without trying to write anything back.
        zip_discard(zip_);
        zip_ = nullptr;
        throw;
    }
}

void ZipSeguro::leer_indice() {
    zip_int64_t n = zip_get_num_entries(zip_, 0);
    if (n < 0 || std::uint64_t(n) > limites_.partes_zip)
        rechazar_inseguro(archivo_, "tiene más de " + cifra(limites_.partes_zip) + " partes");
    // The count has already passed the limit, so a huge number in the file cannot force a huge
    // reservation.
    indices_.reserve(std::size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            rechazar_danado(archivo_, "el índice del zip está roto");
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            rechazar_cifrado(archivo_);
        // emplace fails if the lowercase name is already there, so "A.xml" and "a.xml" count as
        // the same part.
        if (!indices_.emplace(minusculas_ascii(st.name), zip_uint64_t(i)).second)
            rechazar_inseguro(archivo_, std::string("repite la parte «") + st.name + "»");
    }
}

ZipSeguro::~ZipSeguro() {
    if (zip_) zip_discard(zip_);
}

std::unique_ptr<ZipSeguro> ZipSeguro::gemelo() const {
    // The private constructor is out of reach of std::make_unique, hence the plain new. The twin
    // opens the zip and builds its index again, but receives the same Compartido.
    return std::unique_ptr<ZipSeguro>(new ZipSeguro(datos_, archivo_, limites_, compartido_));
}

void ZipSeguro::fallar() {
    std::lock_guard<std::mutex> g(compartido_->cerrojo);
    // Only the first exception is kept, so the LecturaCancelada of the other threads does not hide
    // the real cause. It is stored before cancelado is set, so whoever sees the flag can already
    // find the error.
    if (!compartido_->primer_fallo) compartido_->primer_fallo = std::current_exception();
    compartido_->cancelado = true;
}

void ZipSeguro::relanzar_fallo() const {
    std::lock_guard<std::mutex> g(compartido_->cerrojo);
    if (compartido_->primer_fallo) std::rethrow_exception(compartido_->primer_fallo);
}

bool ZipSeguro::existe(std::string_view parte) const {
    return indices_.count(minusculas_ascii(parte)) != 0;
}

ZipSeguro::Lectura ZipSeguro::abrir(std::string_view parte, std::uint64_t tope) {
    auto it = indices_.find(minusculas_ascii(parte));
    if (it == indices_.end())
        rechazar_danado(archivo_, "falta la parte «" + std::string(parte) + "»");
    zip_stat_t st;
    zip_stat_index(zip_, it->second, 0, &st);
    // Lo que la cabecera dice no reserva nada, pero si ya pasa el tope no hace falta leer.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > tope)
        rechazar_inseguro(archivo_, "la parte «" + std::string(parte) + "» pasa de " +
                                        tamano(tope) + " descomprimida");
    zip_file_t* f = zip_fopen_index(zip_, it->second, 0);
    if (!f) rechazar_danado(archivo_, explicar(zip_error_code_zip(zip_get_error(zip_))));
    // El tamaño comprimido que dice el zip no puede pasar del archivo.
    std::uint64_t comprimido =
        (st.valid & ZIP_STAT_COMP_SIZE) ? std::min<std::uint64_t>(st.comp_size, datos_.size()) : 0;
    std::uint64_t declarado = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    return Lectura(*this, f, std::string(parte), comprimido, declarado, tope);
}

// Grows the string by 64 KiB, reads into the new space and cuts it back to what arrived, until a
// read gives 0. The string never exceeds the limit by more than one chunk, because leer throws
// first.
std::string ZipSeguro::leer_entera(std::string_view parte, std::uint64_t tope) {
    Lectura l = abrir(parte, tope);
    std::string s;
    std::size_t n;
    do {
        std::size_t antes = s.size();
        s.resize(antes + 64 * 1024);
        n = l.leer(s.data() + antes, 64 * 1024);
        s.resize(antes + n);
    } while (n > 0);
    return s;
}

ZipSeguro::Lectura::Lectura(ZipSeguro& zip, zip_file_t* f, std::string parte,
                            std::uint64_t comprimido, std::uint64_t declarado, std::uint64_t tope)
    : zip_(&zip),
      f_(f),
      parte_(std::move(parte)),
      comprimido_(comprimido),
      declarado_(declarado),
      tope_(tope) {}

ZipSeguro::Lectura::Lectura(Lectura&& o) noexcept
    : zip_(o.zip_),
      f_(o.f_),
      parte_(std::move(o.parte_)),
      comprimido_(o.comprimido_),
      declarado_(o.declarado_),
      tope_(o.tope_),
      leidos_(o.leidos_) {
    // Only one of the two objects may close the file.
    o.f_ = nullptr;
}

ZipSeguro::Lectura::~Lectura() {
    if (f_) zip_fclose(f_);
}

void ZipSeguro::Lectura::descontar() {
    zip_->compartido_->total -= leidos_;
    // Back to zero, so a second call subtracts nothing. The read position does not move: reading
    // again needs a new abrir.
    leidos_ = 0;
}

std::size_t ZipSeguro::Lectura::leer(char* destino, std::size_t n) {
    const LimitesLectura& lim = zip_->limites_;
    if (zip_->compartido_->cancelado) throw LecturaCancelada{};
    zip_int64_t r = zip_fread(f_, destino, n);
    // Errors can appear late: libzip compares the CRC on reaching the end of the part, when
    // earlier chunks have already been handed out.
    if (r < 0)
        rechazar_danado(zip_->archivo_, explicar(zip_error_code_zip(zip_file_get_error(f_))));
    leidos_ += std::uint64_t(r);
    // The atomic += returns the sum including this chunk, so threads adding at once each check a
    // total that counts their own bytes.
    const std::uint64_t total = zip_->compartido_->total += std::uint64_t(r);
    if (leidos_ > tope_)
        rechazar_inseguro(zip_->archivo_,
                          "la parte «" + parte_ + "» pasa de " + tamano(tope_) + " descomprimida");
    if (total > lim.total_descomprimido)
        rechazar_inseguro(zip_->archivo_, "lo descomprimido pasa de " +
                                              tamano(lim.total_descomprimido) + " en total");
    // Small parts may compress very well, so the ratio counts only beyond gracia_expansion. With a
    // maximum of 100, a part of 1,000 compressed bytes may give 100,000. If the zip does not state
    // the compressed size, comprimido_ is 0 and passing the grace is enough to be rejected.
    if (leidos_ > lim.gracia_expansion && comprimido_ * lim.expansion_maxima < leidos_)
        rechazar_inseguro(zip_->archivo_, "la parte «" + parte_ + "» se expande más de " +
                                              cifra(lim.expansion_maxima) +
                                              " veces al descomprimirla (una bomba zip)");
    return std::size_t(r);
}

}  // namespace veldra::hoja::lectura
