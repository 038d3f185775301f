/*
 * Walks the records of one worksheet in a BIFF stream and hands each cell value it finds to a
 * ReceptorCeldas, with rows and columns counted from 1. The loop in leer skips embedded substreams
 * and passes the sheet's own records to registro, which decodes them by type. A formula with a
 * text result spans two records, so its position is remembered until the text arrives or another
 * cell record shows that it will not. Damaged input is reported through rechazar_danado.
 */
#include "biff_celdas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "biff_registros.h"
#include "lector_error.h"

namespace veldra::hoja::lectura {

namespace {

// Un RK: los 30 bits altos son un entero con signo (bit 1 a 1) o los 30 bits altos de un
// double cuyos otros 34 bits son cero; con el bit 0 a 1 el valor está multiplicado por 100.
double desde_rk(std::uint32_t rk) {
    double d;
    if (rk & 0x02) {
        // The shift drops the two flag bits and keeps the sign. 0x134B is 4939, with both flags
        // set: 4939 >> 2 is 1234, and the division below gives 12.34.
        d = double(std::int32_t(rk) >> 2);
    } else {
        // The flags are cleared first so that they do not end up as mantissa bits. 0x3FF00000
        // becomes 0x3FF0000000000000, which is 1.0.
        std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 0x01) ? d / 100 : d;
}

// DIMENSIONS (0x0200), el rango usado que declara la hoja.
constexpr std::uint16_t biff_dimensions = 0x0200;

class LectorCeldasBiff {
  public:
    // Keeps references only, so the context and the receiver must outlive the reader.
    LectorCeldasBiff(const ContextoBiff& ctx, ReceptorCeldas& hoja) : ctx_(ctx), hoja_(hoja) {}

    void leer(std::string_view flujo, std::size_t posicion) {
        CursorBiff cursor(flujo, posicion, *ctx_.archivo);
        Registro r;
        if (!cursor.siguiente(r) || r.tipo != biff::bof)
            rechazar_danado(*ctx_.archivo, "la hoja activa no empieza donde dice el libro");
        // Counts open BOF records inside the sheet, as an embedded chart has. Their contents are
        // skipped, because cell records in there do not belong to this sheet.
        int anidados = 0;
        while (cursor.siguiente(r)) {
            if (r.tipo == biff::bof) {
                ++anidados;
                continue;
            }
            if (r.tipo == biff::eof) {
                // The value before the decrement is tested: at 0 this EOF closes the sheet itself,
                // otherwise it closes an inner substream.
                if (anidados-- == 0) {
                    // A text formula may be the last cell of the sheet, with no later record to
                    // close it.
                    cerrar_pendiente();
                    return;
                }
                continue;
            }
            if (anidados == 0) registro(r, cursor);
        }
        rechazar_danado(*ctx_.archivo, "la hoja activa está cortada");
    }

  private:
    void corto() { rechazar_danado(*ctx_.archivo, "un registro de celda está cortado"); }

    // Fila y columna de un registro de celda, desde 1.
    void posicion(const Registro& r, std::size_t largo_minimo) {
        // The length is checked before any field is read. Each caller passes the size of the fixed
        // part it will use, so its later reads stay inside the record.
        if (r.datos.size() < largo_minimo) corto();
        fila_ = std::uint32_t(le16(r.datos, 0)) + 1;
        columna_ = std::uint32_t(le16(r.datos, 2)) + 1;
        if (columna_ > max_columnas)
            rechazar_danado(*ctx_.archivo, "una celda está fuera de los límites de una hoja");
    }

    bool es_fecha(std::uint16_t ixfe) const {
        // An XF index outside the table is not an error; the cell is simply treated as a number.
        return ixfe < ctx_.xf_fecha->size() && (*ctx_.xf_fecha)[ixfe];
    }

    void numero(std::uint32_t f, std::uint32_t c, std::uint16_t ixfe, double n) {
        if (!std::isfinite(n))
            rechazar_danado(*ctx_.archivo,
                            "la celda " + referencia(f, c) + " tiene un número que no es finito");
        if (es_fecha(ixfe))
            if (auto fh = fecha_de_serie(n, ctx_.sistema)) return hoja_.poner_fecha(f, c, *fh);
        // Also reached when the format is a date but fecha_de_serie finds no date for the serial,
        // so the value is kept as a number.
        hoja_.poner_numero(f, c, n);
    }

    void error(std::uint32_t f, std::uint32_t c, std::uint8_t codigo) {
        // Each error code stores its text once; later cells with the same code reuse the
        // identifier. That is why it goes through guardar_texto_duradero and not guardar_texto,
        // which cell texts use.
        auto it = errores_.find(codigo);
        if (it == errores_.end()) {
            std::string_view t = texto_error_biff(codigo);
            if (t.empty())
                rechazar_danado(*ctx_.archivo,
                                "la celda " + referencia(f, c) + " tiene un error desconocido");
            it = errores_.emplace(codigo, hoja_.guardar_texto_duradero(t)).first;
        }
        hoja_.poner_error(f, c, it->second);
    }

    void texto_continuado(const Registro& r, std::size_t desde, CursorBiff& cursor, std::uint32_t f,
                          std::uint32_t c) {
        std::vector<std::string_view> tramos{r.datos.substr(desde)};
        // The text may run on into the records that follow, so their pieces are gathered before
        // decoding. This moves on the same cursor that leer is using, and must happen before leer
        // asks for the next record.
        cursor.continuaciones(tramos);
        LectorContinuado l(std::move(tramos), *ctx_.archivo, ctx_.limites->caracteres_celda);
        l.texto(texto_, false);
        hoja_.poner_texto(f, c, hoja_.guardar_texto(texto_));
    }

    // Un FORMULA de texto espera su STRING; si llega otra cosa, la celda queda vacía.
    void cerrar_pendiente() {
        if (pendiente_) hoja_.poner_vacia(pendiente_fila_, pendiente_columna_);
        pendiente_ = false;
    }

    void registro(const Registro& r, CursorBiff& cursor) {
        const std::string_view d = r.datos;
        if (r.tipo == biff::string) {
            // A STRING without a formula waiting for it has no cell to go to and is ignored.
            if (!pendiente_) return;
            // Cleared here so that the next cell record does not overwrite the text with an empty
            // cell.
            pendiente_ = false;
            return texto_continuado(r, 0, cursor, pendiente_fila_, pendiente_columna_);
        }
        switch (r.tipo) {
            case biff_dimensions:
                // DIMENSIONS: primera fila (4 bytes) y la siguiente a la última (4), desde 0;
                // solo orienta el progreso de quien recibe las celdas.
                if (d.size() >= 8) hoja_.filas_declaradas(std::min(le32(d, 4), max_filas));
                return;
            case biff::number:
                cerrar_pendiente();
                posicion(r, 14);
                return numero(fila_, columna_, le16(d, 4), le_double(d, 6));
            case biff::rk:
                cerrar_pendiente();
                posicion(r, 10);
                return numero(fila_, columna_, le16(d, 4), desde_rk(le32(d, 6)));
            case biff::mulrk: {
                cerrar_pendiente();
                posicion(r, 6);
                // fila 2, primera columna 2, n × (XF 2 + RK 4), última columna 2
                std::size_t n = (d.size() - 6) / 6;
                // posicion checked only the first column; this checks the last one before any cell
                // is delivered.
                if (columna_ + n - 1 > max_columnas) corto();
                for (std::size_t k = 0; k < n; ++k)
                    numero(fila_, columna_ + std::uint32_t(k), le16(d, 4 + 6 * k),
                           desde_rk(le32(d, 6 + 6 * k)));
                return;
            }
            case biff::labelsst: {
                cerrar_pendiente();
                posicion(r, 10);
                std::uint32_t i = le32(d, 6);
                // Only the index is passed on, so it has to be checked against the number of
                // shared texts here.
                if (i >= ctx_.compartidos)
                    rechazar_danado(*ctx_.archivo, "la celda " + referencia(fila_, columna_) +
                                                       " usa un texto compartido que no existe");
                return hoja_.poner_texto_compartido(fila_, columna_, i);
            }
            case biff::label:
            case biff::rstring:
                cerrar_pendiente();
                // 6 bytes of position and XF, plus at least 3 for the text header: a two-byte
                // length and its flags.
                posicion(r, 9);
                return texto_continuado(r, 6, cursor, fila_, columna_);
            case biff::boolerr:
                cerrar_pendiente();
                posicion(r, 8);
                // Byte 7 tells whether byte 6 is an error code or a logical value.
                if (d[7]) return error(fila_, columna_, std::uint8_t(d[6]));
                return hoja_.poner_logico(fila_, columna_, d[6] != 0);
            case biff::formula: {
                cerrar_pendiente();
                posicion(r, 20);
                // The result occupies bytes 6 to 13. With 0xFFFF in its two high bytes it would be
                // a NaN as a double, so no finite number is confused with the special results
                // below, whose kind is in byte 6.
                if (le16(d, 12) != 0xFFFF)
                    return numero(fila_, columna_, le16(d, 4), le_double(d, 6));
                switch (std::uint8_t(d[6])) {
                    case 0:
                        // The text comes in a later STRING record. fila_ and columna_ are copied
                        // because posicion overwrites them with each cell.
                        pendiente_ = true;
                        pendiente_fila_ = fila_;
                        pendiente_columna_ = columna_;
                        return;
                    case 1:
                        return hoja_.poner_logico(fila_, columna_, d[8] != 0);
                    case 2:
                        return error(fila_, columna_, std::uint8_t(d[8]));
                    case 3:
                        // An empty text is marked in the formula itself, so no STRING is awaited.
                        return hoja_.poner_texto(fila_, columna_, hoja_.guardar_texto(""));
                    default:
                        return hoja_.poner_vacia(fila_, columna_);
                }
            }
            case biff::blank:
                cerrar_pendiente();
                posicion(r, 6);
                return hoja_.poner_vacia(fila_, columna_);
            case biff::mulblank: {
                cerrar_pendiente();
                posicion(r, 6);
                // fila 2, primera columna 2, n × XF 2, última columna 2: basta la última
                std::size_t n = (d.size() - 6) / 2;
                // Without this, n - 1 would wrap around for a record with no cells.
                if (n == 0) return;
                if (columna_ + n - 1 > max_columnas) corto();
                // Four blanks starting at column 3 are reported as a single empty cell in column
                // 6.
                return hoja_.poner_vacia(fila_, columna_ + std::uint32_t(n - 1));
            }
            default:
                // A waiting formula is left open here on purpose of the format: a shared formula
                // or array record may sit between FORMULA and its STRING.
                return;  // formato, filas, columnas, dibujos: nada que leer
        }
    }

    const ContextoBiff& ctx_;
    ReceptorCeldas& hoja_;
    std::uint32_t fila_ = 0, columna_ = 0;
    bool pendiente_ = false;
    std::uint32_t pendiente_fila_ = 0, pendiente_columna_ = 0;
    // Working buffer shared by all text cells; its content matters only until guardar_texto is
    // called.
    std::string texto_;
    std::unordered_map<std::uint8_t, std::uint32_t> errores_;  // código → texto guardado
};

}  // namespace

// An empty result means the code is unknown, and error turns that into a rejection of the file.
std::string_view texto_error_biff(std::uint8_t codigo) {
    switch (codigo) {
        case 0x00:
            return "#NULL!";
        case 0x07:
            return "#DIV/0!";
        case 0x0F:
            return "#VALUE!";
        case 0x17:
            return "#REF!";
        case 0x1D:
            return "#NAME?";
        case 0x24:
            return "#NUM!";
        case 0x2A:
            return "#N/A";
        case 0x2B:
            return "#GETTING_DATA";
        default:
            return {};
    }
}

void leer_celdas_biff(std::string_view flujo, std::size_t posicion, const ContextoBiff& contexto,
                      ReceptorCeldas& hoja) {
    // The reader lives for this one call, so a pending formula or cached error text never carries
    // over to another sheet.
    LectorCeldasBiff(contexto, hoja).leer(flujo, posicion);
}

}  // namespace veldra::hoja::lectura
