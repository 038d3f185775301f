#include "lector_xlsx.h"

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

}  // namespace

Hoja leer_xlsx(std::string_view datos, const std::string& archivo, const LimitesLectura& limites) {
    ZipSeguro zip(datos, archivo, limites);
    return leer_xlsx(zip);
}

Hoja leer_xlsx(ZipSeguro& zip) {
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

    // Los textos compartidos en otro hilo, a la vez que la hoja: son las dos partes grandes.
    ConstructorHoja hoja;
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
    return hoja.terminar(activa.nombre, std::move(compartidos));
}

}  // namespace veldra::hoja::lectura
