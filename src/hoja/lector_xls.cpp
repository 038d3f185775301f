#include "lector_xls.h"

#include <unordered_map>
#include <vector>

#include "biff_celdas.h"
#include "biff_registros.h"
#include "lector_error.h"
#include "modelo_fecha.h"

namespace veldra::hoja::lectura {

namespace {

// BOUNDSHEET (0x0085): posición del BOF de la hoja en el flujo (4 bytes), visibilidad
// (1 byte: 0 visible, 1 oculta, 2 muy oculta), tipo (1 byte: 0 hoja o diálogo, 1 macros,
// 2 gráfico, 6 módulo de VBA) y el nombre como ShortXLUnicodeString (largo de 1 byte).
struct HojaBiff {
    std::string nombre;
    std::uint32_t posicion;
    std::uint8_t tipo;
};

// BOF (0x0809): versión (2 bytes, 0x0600 en BIFF8; 0x0500 en BIFF5, Excel 5.0/95) y tipo de
// subflujo (2 bytes: 0x0005 la parte global del libro, 0x0010 una hoja, 0x0020 un gráfico).
constexpr std::uint16_t version_biff8 = 0x0600;
constexpr std::uint16_t subflujo_libro = 0x0005;

class LectorLibroBiff {
  public:
    LectorLibroBiff(std::string_view flujo, const std::string& archivo,
                    const LimitesLectura& limites, ReceptorCeldas& hoja)
        : flujo_(flujo), archivo_(archivo), limites_(limites), hoja_(hoja) {}

    HojaLeida leer() {
        CursorBiff cursor(flujo_, 0, archivo_);
        Registro r;
        if (!cursor.siguiente(r)) rechazar_danado(archivo_, "el libro está vacío");
        if (r.tipo == biff::bof_biff2 || r.tipo == biff::bof_biff3 || r.tipo == biff::bof_biff4)
            rechazar_formato(archivo_, "un libro de Excel 4.0 o anterior");
        if (r.tipo != biff::bof || r.datos.size() < 4)
            rechazar_danado(archivo_, "el libro no empieza por su registro BOF");
        if (le16(r.datos, 0) != version_biff8)
            rechazar_formato(archivo_, "un libro de Excel 5.0/95 o anterior");
        if (le16(r.datos, 2) != subflujo_libro)
            rechazar_danado(archivo_, "el libro no empieza por su parte global");
        globales(cursor);
        return hoja_activa();
    }

  private:
    void globales(CursorBiff& cursor) {
        Registro r;
        while (cursor.siguiente(r)) {
            const std::string_view d = r.datos;
            switch (r.tipo) {
                case biff::eof:
                    return;
                case biff::filepass:  // el resto del libro está cifrado
                    rechazar_cifrado(archivo_);
                case biff::boundsheet: {
                    if (d.size() < 8) corto();
                    LectorContinuado l({d.substr(6)}, archivo_, limites_.caracteres_celda);
                    HojaBiff h{{}, le32(d, 0), std::uint8_t(d[5])};
                    l.texto(h.nombre, false, 1);
                    hojas_.push_back(std::move(h));
                    break;
                }
                case biff::window1:
                    // WINDOW1: posición y tamaño de la ventana (4 × 2 bytes), opciones (2) y
                    // la pestaña activa (2): el índice de la hoja entre los BOUNDSHEET.
                    if (!window1_visto_ && d.size() >= 12) activa_ = le16(d, 10);
                    window1_visto_ = true;
                    break;
                case biff::datemode:  // 1: sistema de fechas 1904
                    if (d.size() >= 2 && le16(d, 0) == 1) sistema_ = SistemaFechas::s1904;
                    break;
                case biff::format: {
                    // FORMAT: número del formato (2 bytes) y su código (XLUnicodeString).
                    if (d.size() < 5) corto();
                    std::vector<std::string_view> tramos{d.substr(2)};
                    cursor.continuaciones(tramos);
                    LectorContinuado l(std::move(tramos), archivo_, limites_.caracteres_celda);
                    l.texto(texto_, false);
                    formatos_[le16(d, 0)] = es_formato_fecha(texto_);
                    break;
                }
                case biff::xf:
                    // XF: fuente (2 bytes) y número de formato (2), y el resto del estilo.
                    if (d.size() < 4) corto();
                    xf_formato_.push_back(le16(d, 2));
                    break;
                case biff::sst:
                    textos_compartidos(r, cursor);
                    break;
                default:
                    break;
            }
        }
        rechazar_danado(archivo_, "el libro está cortado");
    }

    // SST: total de usos (4 bytes), textos distintos (4) y los textos, que siguen en
    // registros CONTINUE. No se reserva nada por el número que declara.
    void textos_compartidos(const Registro& r, CursorBiff& cursor) {
        if (r.datos.size() < 8) corto();
        std::uint32_t declarados = le32(r.datos, 4);
        std::vector<std::string_view> tramos{r.datos.substr(8)};
        cursor.continuaciones(tramos);
        LectorContinuado l(std::move(tramos), archivo_, limites_.caracteres_celda);
        for (std::uint32_t i = 0; i < declarados && !l.al_final(); ++i) {
            l.texto(texto_, true);
            compartidos_.guardar(texto_);
        }
    }

    HojaLeida hoja_activa() {
        if (hojas_.empty()) rechazar_danado(archivo_, "el libro no tiene hojas");
        const HojaBiff& h = hojas_[activa_ < hojas_.size() ? activa_ : 0];
        switch (h.tipo) {
            case 0:
                break;
            case 1:
                rechazar_hoja_activa(archivo_, h.nombre, "una hoja de macros");
            case 2:
                rechazar_hoja_activa(archivo_, h.nombre, "un gráfico");
            case 6:
                rechazar_hoja_activa(archivo_, h.nombre, "un módulo de Visual Basic");
            default:
                rechazar_danado(archivo_, "la hoja «" + h.nombre + "» es de un tipo desconocido");
        }
        if (h.posicion >= flujo_.size())
            rechazar_danado(archivo_, "la hoja «" + h.nombre + "» está fuera del libro");

        std::vector<bool> xf_fecha;
        xf_fecha.reserve(xf_formato_.size());
        for (std::uint16_t f : xf_formato_) {
            auto it = formatos_.find(f);
            xf_fecha.push_back(it != formatos_.end() ? it->second : es_formato_integrado_fecha(f));
        }
        ContextoBiff ctx{&archivo_, &limites_, &xf_fecha, sistema_, compartidos_.cuantos()};
        // El SST va en la parte global, antes de la hoja: ya está entero.
        hoja_.textos_compartidos([this]() -> const BloqueTextos& { return compartidos_; });
        leer_celdas_biff(flujo_, h.posicion, ctx, hoja_);
        return {h.nombre, std::move(compartidos_)};
    }

    [[noreturn]] void corto() { rechazar_danado(archivo_, "un registro del libro está cortado"); }

    std::string_view flujo_;
    const std::string& archivo_;
    const LimitesLectura& limites_;
    ReceptorCeldas& hoja_;
    std::vector<HojaBiff> hojas_;
    std::size_t activa_ = 0;
    bool window1_visto_ = false;
    SistemaFechas sistema_ = SistemaFechas::s1900;
    std::unordered_map<std::uint16_t, bool> formatos_;  // número de formato → es de fecha
    std::vector<std::uint16_t> xf_formato_;
    BloqueTextos compartidos_;
    std::string texto_;
};

}  // namespace

Hoja leer_xls(std::string_view workbook, const std::string& archivo,
              const LimitesLectura& limites) {
    ConstructorHoja hoja;
    HojaLeida l = LectorLibroBiff(workbook, archivo, limites, hoja).leer();
    return hoja.terminar(std::move(l.nombre), std::move(l.compartidos));
}

HojaLeida leer_xls(std::string_view workbook, const std::string& archivo,
                   const LimitesLectura& limites, ReceptorCeldas& receptor) {
    return LectorLibroBiff(workbook, archivo, limites, receptor).leer();
}

}  // namespace veldra::hoja::lectura
