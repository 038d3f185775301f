#pragma once

// Lo que una ventana de mensaje lee de su cadena de etiquetas (o de su texto llano), cuál
// de las dos ventanas la muestra, sus intervalos y los pasos de su animación de entrada.

#include <string>
#include <string_view>

namespace veldra::nucleo {

// mensaje02 para los textos de siempre; mensaje_amplio cuando el valor de <MENSAJE >
// pasa de 150 caracteres.
enum class VentanaMensaje { mensaje02, mensaje_amplio };

inline constexpr size_t largo_mensaje_normal = 150;

struct ParametrosMensaje {
    std::string texto;       // el valor de <MENSAJE >, o todo el texto si no lo lleva
    std::string titulo;      // el valor de <TITULO >, o "Aviso"
    bool conboton = false;   // lleva <TITULO >: la forma con título y botón de continuar
    bool conaudio = false;   // lleva <AUDIO >
    std::string audio;       // el audio que ofrece el botón de audio
    int tama_letra = 0;      // de <TAMA_LETRA >; 0: el tamaño de diseño
    bool izquierda = false;  // <IZQUIERDA>: el texto alineado a la izquierda
    VentanaMensaje ventana = VentanaMensaje::mensaje02;
    int salida_ms = 0;  // cierre automático; 0: no se cierra sola
};

// La ventana que elige f_mmm: la amplia solo por un valor de <MENSAJE > de más de 150
// caracteres; un texto llano, por largo que sea, va a mensaje02.
VentanaMensaje elegir_ventana(std::string_view cadena);

// Todo lo que lee la ventana. `segundos` puede tener fracciones; 0 o menos, sin cierre.
ParametrosMensaje leer_mensaje(std::string_view cadena, double segundos = 0);

// Un aviso con título armado sin cadena de etiquetas: el texto llega entero aunque lleve
// '>' (que cortaría el valor de <MENSAJE >). Se elige la ventana por su largo, como siempre.
ParametrosMensaje aviso_con_titulo(std::string titulo, std::string texto);

// Un aviso del núcleo (Interfaz::aviso) como lo muestra f_mmm. "Aviso" es el título de los
// textos llanos ("No existe información...", "Indique el nombre de un archivo existente..."):
// la forma sin título, siempre en mensaje02; con otro título, aviso_con_titulo.
ParametrosMensaje aviso_del_nucleo(std::string titulo, std::string texto);

// El tamaño de letra de <TAMA_LETRA >: su número entero inicial (tras blancos), como lo
// escribe quien arma la cadena; 0 si falta, no es un número o no es positivo.
int leer_tama_letra(std::string_view valor);

// El texto como se ve: los retornos de carro (solos o con salto de línea) de los mensajes
// pasan a saltos de línea.
std::string texto_visible(std::string_view texto);

// El intervalo de la repetición de la entrada: 20 s (30 s en la amplia) cuando la ventana
// no se cierra sola; 0 (parado) cuando sí.
int intervalo_repite(VentanaMensaje v, int salida_ms);

// Un paso de la animación de entrada: la nueva posición superior del texto y si el
// temporizador se para.
struct PasoEntrada {
    double arriba = 0;
    bool parar = false;
};

// mensaje02: el texto sube hacia el centro vertical del área (meta = (alto del área − alto
// del texto) / 2) a un sexto fijo de la meta por paso (2 píxeles como mínimo), y al
// llegar o pasarse queda justo en la meta.
PasoEntrada paso_entrada_mensaje(int arriba, int alto_area, int alto_texto);

// mensaje_amplio: la meta es fija a 25 píxeles y el paso 25 / 6; al llegar a 25 o más
// arriba se para sin ajustarse, así que puede quedar hasta un paso por encima.
PasoEntrada paso_entrada_amplio(double arriba);

}  // namespace veldra::nucleo
