/*
 * Turns a tagged string, or a title and text already apart, into ParametrosMensaje, and computes
 * the timings and entrance steps of the window that shows it. leer_mensaje gathers the tagged
 * values and leaves the choice of window to elegir_ventana; the aviso functions skip tag parsing
 * altogether. The step functions hold no state: the caller passes back the last arriba until parar
 * is true.
 */
#include "nucleo/controles/parametros_mensaje.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

namespace {

bool contiene(std::string_view cadena, std::string_view marca) {
    return cadena.find(marca) != std::string_view::npos;
}

// Segundos a milisegundos, redondeados; un tiempo positivo nunca queda en 0 (que sería "no
// se cierra"), y uno enorme no desborda el entero del temporizador.
int milisegundos(double segundos) {
    // Written as a negation so that NaN also gives 0.
    if (!(segundos > 0)) return 0;
    const double ms = std::round(segundos * 1000.0);
    // Compared as double before the cast, because converting an out-of-range double to int is
    // undefined; infinity ends here too.
    if (ms >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return ms < 1 ? 1 : int(ms);
}

VentanaMensaje ventana_por_largo(std::string_view texto) {
    return contar_caracteres(texto) > largo_mensaje_normal ? VentanaMensaje::mensaje_amplio
                                                           : VentanaMensaje::mensaje02;
}

}  // namespace

VentanaMensaje elegir_ventana(std::string_view cadena) {
    if (!contiene(cadena, "<MENSAJE ")) return VentanaMensaje::mensaje02;
    return ventana_por_largo(f_saca("<MENSAJE ", cadena));
}

ParametrosMensaje aviso_con_titulo(std::string titulo, std::string texto) {
    ParametrosMensaje p;
    // The length must be measured before texto is moved from on the next line.
    p.ventana = ventana_por_largo(texto);
    p.texto = std::move(texto);
    p.titulo = std::move(titulo);
    p.conboton = true;
    return p;
}

ParametrosMensaje aviso_del_nucleo(std::string titulo, std::string texto) {
    if (titulo != "Aviso") return aviso_con_titulo(std::move(titulo), std::move(texto));
    ParametrosMensaje p;
    p.texto = std::move(texto);
    p.titulo = std::move(titulo);
    return p;
}

int leer_tama_letra(std::string_view valor) {
    while (!valor.empty() && (valor.front() == ' ' || valor.front() == '\t'))
        valor.remove_prefix(1);
    int n = 0;
    // from_chars skips no blanks, hence the loop above, and stops at the first non-digit: "12pt"
    // gives 12. A leading "+" or a number too big for int gives 0.
    auto [fin, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    if (ec != std::errc() || fin == valor.data() || n <= 0) return 0;
    return n;
}

ParametrosMensaje leer_mensaje(std::string_view cadena, double segundos) {
    ParametrosMensaje p;
    // La prueba es "<MENSAJE" sin el blanco: un "<MENSAJE>" vacío también deja el texto
    // en blanco en vez de mostrar la cadena entera.
    p.texto = contiene(cadena, "<MENSAJE") ? f_saca("<MENSAJE ", cadena) : std::string(cadena);
    p.conboton = contiene(cadena, "<TITULO ");
    p.titulo = p.conboton ? f_saca("<TITULO ", cadena) : "Aviso";
    p.conaudio = contiene(cadena, "<AUDIO ");
    p.audio = f_saca("<AUDIO ", cadena);
    p.tama_letra = leer_tama_letra(f_saca("<TAMA_LETRA ", cadena));
    p.izquierda = contiene(cadena, "<IZQUIERDA>");
    p.ventana = elegir_ventana(cadena);
    p.salida_ms = milisegundos(segundos);
    return p;
}

std::string texto_visible(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            r += '\n';
            // Consumes the "\n" of a "\r\n" pair, which would otherwise come out as two line
            // breaks.
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

int intervalo_repite(VentanaMensaje v, int salida_ms) {
    if (salida_ms > 0) return 0;
    return v == VentanaMensaje::mensaje_amplio ? 30000 : 20000;
}

PasoEntrada paso_entrada_mensaje(int arriba, int alto_area, int alto_texto) {
    const int meta = (alto_area - alto_texto) / 2;
    if (arriba > meta) {
        // With an area of 300 and a text of 60, meta is 120 and the step 20: 130 goes to 110, and
        // the next call settles on 120 and stops. A text taller than the area makes meta negative,
        // and the minimum of 2 keeps it moving up.
        int paso = meta / 6;
        if (paso < 2) paso = 2;
        return {double(arriba - paso), false};
    }
    return {double(meta), true};
}

PasoEntrada paso_entrada_amplio(double arriba) {
    constexpr double meta = 25;
    // The step that crosses 25 still returns false; from 26 it gives about 21.83, and the
    // following call stops there.
    if (arriba > meta) return {arriba - meta / 6, false};
    return {arriba, true};
}

}  // namespace veldra::nucleo
