#pragma once

// Las reglas de los botones de la biblioteca que no necesitan ventana: las cadenas de
// etiquetas que arman la bombilla de ayuda y el botón de buscar cliente, la geometría y
// el deslizamiento del interruptor sí/no, el parpadeo de la bombilla, los derechos y la
// colocación del dibujo del botón de imagen.

#include <string>

#include "nucleo/controles/disposicion.h"

namespace veldra::nucleo {

// --- Bombilla de ayuda (boton_duda) ---

struct DatosDuda {
    std::string comentario;   // la explicación de cada bombilla
    std::string mensaje;      // explicación larga; vale cuando el comentario está vacío
    std::string titulo;       // el texto de etiqueta
    std::string audio_barra;  // el texto de la barra de estado: otro audio, antes de `audio`
    std::string audio;
    bool izquierda = false;
    int tama_letra = 16;  // 0: no se pasa tamaño
};

// La cadena que la bombilla le pasa a f_mmm.
std::string cadena_duda(const DatosDuda& d);

// El parpadeo: lejos del puntero las dos bombillas se turnan cada 2 s; bajo el puntero la
// encendida dura 600 ms y la apagada 200 ms, un destello más vivo.
class ParpadeoDuda {
  public:
    static constexpr int intervalo_lejos = 2000;
    static constexpr int intervalo_entrada = 50;
    static constexpr int intervalo_encendida = 600;
    static constexpr int intervalo_apagada = 200;

    void latido();
    void entra();
    void sale();

    bool enelboton() const { return enelboton_; }
    // duda1 es la bombilla encendida; duda2 la otra. Siempre se ve una sola.
    bool duda2_visible() const { return duda2_; }
    int intervalo() const { return intervalo_; }

  private:
    bool enelboton_ = false;
    bool duda2_ = false;
    int intervalo_ = intervalo_lejos;
};

// --- Buscar cliente (boton_busca_cliente) ---

// La cadena de la búsqueda "busca" sobre el alias "clientes".
std::string cadena_busca_cliente();

// --- Interruptor sí/no (boton_si_no) ---

struct GeometriaSiNo {
    Rectangulo fondo;  // la pista, 2 píxeles dentro del marco
    Rectangulo elno;   // la perilla del falso, en el extremo izquierdo
    Rectangulo elsi;   // la del verdadero, pegada al extremo derecho
};

// Las perillas son tan altas como la pista y 1/2,54 de su ancho.
GeometriaSiNo geometria_si_no(int ancho, int alto);

// Lo que avanza la perilla en un latido: un sexto de lo que le falta, y al menos un
// píxel, así que se frena al acercarse al otro extremo sin quedarse nunca parada.
int paso_si_no(int distancia);

struct LatidoSiNo {
    int x_no = 0;          // borde izquierdo de elno
    int x_si = 0;          // borde izquierdo de elsi
    bool termina = false;  // se para el temporizador y se oculta la perilla que corría
};

// Un latido del deslizamiento. Corre la perilla que se ve (elno hacia la derecha si el
// valor era falso, elsi hacia la izquierda si era verdadero); cuando ya alcanzó a la otra,
// el latido siguiente termina sin moverla.
LatidoSiNo latido_si_no(bool elno_visible, int x_no, int x_si);

// --- Botón de imagen (boton_cmd_img) ---

struct DerechosUsuario {
    bool c__nocrear = false;
    bool c__noeditar = false;
    bool c__noborrar = false;
    bool c__noreportes = false;
};

struct NecesidadesCmdImg {
    bool habilitado = true;  // el valor de diseño
    bool crear = false;
    bool editar = false;
    bool borrar = false;
    bool reportes = false;
};

// Habilitado según los derechos: cada derecho pedido manda sobre el valor de diseño y
// sobre los anteriores (crear, editar, borrar, reportes, en ese orden).
bool habilitado_cmd_img(const NecesidadesCmdImg& n, const DerechosUsuario& d);

struct OpcionesCmdImg {
    bool con_etiqueta = true;
    bool ancho_imagen = false;
    bool imagenderecha = false;
    bool imagenizquierda = false;
    bool imagen_cuadrada = false;
    int imagen_reduce = 0;
};

struct DisposicionCmdImg {
    Rectangulo imagen;
    Rectangulo etiqueta;  // ancho 0 si la etiqueta no se muestra
};

// Dónde van el dibujo y la etiqueta en un control de ancho × alto, con una etiqueta de
// `alto_etiqueta` píxeles.
DisposicionCmdImg disposicion_cmd_img(int ancho, int alto, int alto_etiqueta,
                                      const OpcionesCmdImg& o);

}  // namespace veldra::nucleo
