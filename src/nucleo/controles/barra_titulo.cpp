#include "nucleo/controles/barra_titulo.h"

#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

bool tiene_marca(std::string_view etiqueta, std::string_view marca) {
    return !marca.empty() && etiqueta.find(marca) != std::string_view::npos;
}

EstadoBarra estado_inicial_barra(const EntradaBarra& e) {
    EstadoBarra r;
    // La ayuda se ofrece desde el principio, sin mirar swayuda: hasta que la ventana asigna
    // `muestra` por primera vez basta con la tabla de ayuda y la falta de "sin-ayuda".
    r.imagen_ayuda = !tiene_marca(e.etiqueta, "sin-ayuda") && e.hay_ayuda;
    r.ayuda_habilitada = r.imagen_ayuda;
    r.cambio = tiene_marca(e.etiqueta, "cambio") && !e.en__buscando;
    return r;
}

EstadoBarra estado_muestra_barra(bool v, const EntradaBarra& e) {
    EstadoBarra r;
    r.mostrar_ayuda = v && !tiene_marca(e.etiqueta, "sin-ayuda") && e.hay_ayuda && e.swayuda;
    r.imagen_ayuda = r.mostrar_ayuda;
    r.ayuda_habilitada = r.mostrar_ayuda;
    r.salida = v;
    r.cambio = v && tiene_marca(e.etiqueta, "cambio") && !e.en__buscando;
    r.fondo_disenado = v;
    return r;
}

bool titulo_de_dos_lineas(std::string_view etiqueta) {
    return tiene_marca(etiqueta, "titulo_sistema");
}

std::string texto_titulo_barra(std::string_view etiqueta, std::string_view c_titulo_sistema,
                               std::string_view titulo) {
    if (!titulo_de_dos_lineas(etiqueta)) return std::string(titulo);
    std::string r(c_titulo_sistema);
    r += '\r';
    r += titulo;
    return r;
}

bool anotar_ventana_dejada(std::string& c_ventanas, std::string_view nombre) {
    const std::string n = mayusculas(nombre);
    // Contención sobre todo el texto, no por elementos: "PEDIDO" ya cuenta si está
    // "PEDIDOS"; así lo lee también el menú de cambio.
    if (c_ventanas.find(n) != std::string::npos) return false;
    if (!c_ventanas.empty()) c_ventanas += ',';
    c_ventanas += n;
    return true;
}

}  // namespace veldra::nucleo
