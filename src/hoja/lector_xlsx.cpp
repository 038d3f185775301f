#include "lector_xlsx.h"

#include <algorithm>
#include <thread>

#include "lector_error.h"
#include "lector_texto.h"
#include "lector_xlsx_celdas.h"
#include "lector_xlsx_estilos.h"
#include "lector_xlsx_libro.h"
#include "lector_xlsx_paquete.h"
#include "lector_xlsx_textos.h"
#include "zip_seguro.h"

namespace veldra::hoja::lectura {

namespace {

bool acaba_en(std::string_view s, std::string_view fin) {
    return s.size() >= fin.size() && iguales_sin_mayusculas(s.substr(s.size() - fin.size()), fin);
}

// Las filas que declara <dimension ref="A1:K1000"/>, que va antes de las celdas: se mira solo
// el principio de la parte. 0 si no está o no se entiende; solo orienta el progreso.
std::uint32_t filas_declaradas(ZipSeguro& zip, const std::string& parte) {
    constexpr std::size_t principio = 4096;
    std::string s(principio, '\0');
    auto entrada = zip.abrir(parte, zip.limites().parte_grande);
    std::size_t n = 0;
    while (n < s.size()) {
        std::size_t k = entrada.leer(s.data() + n, s.size() - n);
        if (k == 0) break;
        n += k;
    }
    std::string_view v(s.data(), n);
    std::size_t d = v.find("dimension");
    if (d == std::string_view::npos) return 0;
    std::size_t r = v.find("ref=", d);
    if (r == std::string_view::npos || r + 5 >= v.size()) return 0;
    std::size_t fin = v.find(v[r + 4], r + 5);
    if (fin == std::string_view::npos) return 0;
    std::string_view ref = v.substr(r + 5, fin - r - 5);
    // La fila de la última esquina: las cifras del final.
    std::size_t i = ref.size();
    while (i > 0 && ref[i - 1] >= '0' && ref[i - 1] <= '9')
        --i;
    std::uint64_t filas = 0;
    for (; i < ref.size() && filas <= max_filas; ++i)
        filas = filas * 10 + std::uint64_t(ref[i] - '0');
    return std::uint32_t(std::min<std::uint64_t>(filas, max_filas));
}

}  // namespace

Hoja leer_xlsx(std::string_view datos, const std::string& archivo, const LimitesLectura& limites) {
    ZipSeguro zip(datos, archivo, limites);
    return leer_xlsx(zip);
}

Hoja leer_xlsx(ZipSeguro& zip) {
    ConstructorHoja hoja;
    HojaLeida l = leer_xlsx(zip, hoja);
    return hoja.terminar(std::move(l.nombre), std::move(l.compartidos));
}

HojaLeida leer_xlsx(ZipSeguro& zip, ReceptorCeldas& hoja) {
    const std::string& archivo = zip.archivo();
    // _rels/.rels dice cuál es la parte principal; sin él no es un paquete OOXML.
    const std::vector<Relacion> paquete = leer_relaciones(zip, "");
    const Relacion* principal = buscar_clase(paquete, "officeDocument");
    if (!principal) rechazar_no_es_hoja(archivo);
    if (acaba_en(principal->destino, ".bin"))
        rechazar_formato(archivo, "un libro binario de Excel (xlsb)");
    if (!zip.existe(principal->destino)) rechazar_no_es_hoja(archivo);

    const std::string parte_libro = principal->destino;
    const Libro libro = leer_libro(zip, parte_libro);
    const std::vector<Relacion> rels = leer_relaciones(zip, parte_libro);

    const HojaDelLibro& activa = libro.hojas[libro.activa];
    const Relacion* rel = buscar_id(rels, activa.id_relacion);
    if (!rel || rel->externa || !zip.existe(rel->destino))
        rechazar_danado(archivo, "falta la parte de la hoja «" + activa.nombre + "»");
    if (rel->clase == "chartsheet") rechazar_hoja_activa(archivo, activa.nombre, "un gráfico");
    if (rel->clase == "dialogsheet")
        rechazar_hoja_activa(archivo, activa.nombre, "una hoja de diálogo");
    if (rel->clase == "xlMacrosheet" || rel->clase == "xlIntlMacrosheet")
        rechazar_hoja_activa(archivo, activa.nombre, "una hoja de macros");
    if (rel->clase != "worksheet")
        rechazar_danado(archivo, "la hoja «" + activa.nombre + "» no lleva a una hoja de celdas");

    std::vector<bool> estilo_fecha;
    if (const Relacion* e = buscar_clase(rels, "styles"); e && zip.existe(e->destino))
        estilo_fecha = leer_estilos_fecha(zip, e->destino);

    if (hoja.quiere_filas_declaradas()) hoja.filas_declaradas(filas_declaradas(zip, rel->destino));
    // Los textos compartidos en otro hilo, a la vez que la hoja: son las dos partes grandes.
    BloqueTextos compartidos;
    std::thread hilo_textos;
    const Relacion* t = buscar_clase(rels, "sharedStrings");
    if (t && zip.existe(t->destino)) {
        hilo_textos = std::thread([gemelo = zip.gemelo(), parte = t->destino, &compartidos] {
            try {
                compartidos = leer_textos_compartidos(*gemelo, parte);
            } catch (const LecturaCancelada&) {
            } catch (...) {
                gemelo->fallar();
            }
        });
    }
    // Quien necesita los textos mientras llegan las celdas espera al hilo; si el hilo falló,
    // los textos quedan vacíos y el fallo sale al final, como sin esperar.
    hoja.textos_compartidos([&]() -> const BloqueTextos& {
        if (hilo_textos.joinable()) hilo_textos.join();
        return compartidos;
    });
    UsoDeCompartidos uso;
    try {
        ContextoCeldas ctx{&estilo_fecha, libro.sistema, activa.nombre};
        uso = leer_celdas(zip, rel->destino, ctx, hoja);
    } catch (const LecturaCancelada&) {
    } catch (...) {
        zip.fallar();
    }
    if (hilo_textos.joinable()) hilo_textos.join();
    zip.relanzar_fallo();

    if (uso.alguno && uso.mayor >= compartidos.cuantos())
        rechazar_danado(archivo, "la celda " + referencia(uso.fila, uso.columna) +
                                     " tiene un texto compartido que no existe: «" +
                                     std::to_string(uso.mayor) + "»");
    return {activa.nombre, std::move(compartidos)};
}

}  // namespace veldra::hoja::lectura
