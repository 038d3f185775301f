#include "nucleo/controles/botones_reglas.h"

#include <algorithm>

namespace veldra::nucleo {

std::string cadena_duda(const DatosDuda& d) {
    std::string c = "<MENSAJE " + (d.comentario.empty() ? d.mensaje : d.comentario) + ">";
    c += "<TITULO " + d.titulo + ">";
    if (!d.audio_barra.empty()) c += "<AUDIO " + d.audio_barra + ">";
    if (!d.audio.empty()) c += "<AUDIO " + d.audio + ">";
    if (d.izquierda) c += "<IZQUIERDA>";
    if (d.tama_letra != 0) c += "<TAMA_LETRA " + std::to_string(d.tama_letra) + ">";
    return c;
}

void ParpadeoDuda::latido() {
    if (!enelboton_) {
        duda2_ = !duda2_;
        return;
    }
    intervalo_ = intervalo_apagada;
    if (duda2_) {
        intervalo_ = intervalo_encendida;
        duda2_ = false;
    } else {
        duda2_ = true;
    }
}

void ParpadeoDuda::entra() {
    enelboton_ = true;
    intervalo_ = intervalo_entrada;
}

void ParpadeoDuda::sale() {
    enelboton_ = false;
    intervalo_ = intervalo_lejos;
    duda2_ = false;
}

std::string cadena_busca_cliente() {
    return "<ALIAS clientes>"
           "<CAMPOS rif,nombre>"
           "<TITULOS CEDULA/RIF,NOMBRE DEL CLIENTE>"
           "<BUSCANDO clientes.rif+clientes.nombre>"
           "<RETORNO rif>"
           "<VENTANA Busqueda de Clientes>"
           "<FILTRO verdad>"
           "<ORDENADO nombre>"
           "<TITULO BUSCAR Nombre del Cliente>";
}

GeometriaSiNo geometria_si_no(int ancho, int alto) {
    GeometriaSiNo g;
    g.fondo = {2, 2, std::max(0, ancho - 4), std::max(0, alto - 4)};
    // 2,54: la perilla ocupa algo menos de dos quintos de la pista.
    const int ancho_perilla = static_cast<int>(g.fondo.ancho / 2.54 + 0.5);
    g.elno = {g.fondo.izquierda, g.fondo.arriba, ancho_perilla, g.fondo.alto};
    g.elsi = {g.fondo.izquierda + g.fondo.ancho - ancho_perilla, g.fondo.arriba, ancho_perilla,
              g.fondo.alto};
    return g;
}

int paso_si_no(int distancia) {
    return std::max(distancia / 6, 1);
}

LatidoSiNo latido_si_no(bool elno_visible, int x_no, int x_si) {
    LatidoSiNo r{x_no, x_si, false};
    if (elno_visible) {
        if (x_no < x_si)
            r.x_no = x_no + paso_si_no(x_si - x_no);
        else
            r.termina = true;
    } else {
        if (x_si > x_no)
            r.x_si = x_si - paso_si_no(x_si - x_no);
        else
            r.termina = true;
    }
    return r;
}

bool habilitado_cmd_img(const NecesidadesCmdImg& n, const DerechosUsuario& d) {
    bool h = n.habilitado;
    if (n.crear) h = !d.c__nocrear;
    if (n.editar) h = !d.c__noeditar;
    if (n.borrar) h = !d.c__noborrar;
    if (n.reportes) h = !d.c__noreportes;
    return h;
}

namespace {

Rectangulo cuadrar(Rectangulo r) {
    const int lado = std::min(r.ancho, r.alto);
    r.izquierda += (r.ancho - lado) / 2;
    r.arriba += (r.alto - lado) / 2;
    r.ancho = r.alto = lado;
    return r;
}

Rectangulo reducir(Rectangulo r, int pixeles) {
    r.izquierda += pixeles / 2;
    r.arriba += pixeles / 2;
    r.ancho = std::max(0, r.ancho - pixeles);
    r.alto = std::max(0, r.alto - pixeles);
    return r;
}

}  // namespace

DisposicionCmdImg disposicion_cmd_img(int ancho, int alto, int alto_etiqueta,
                                      const OpcionesCmdImg& o) {
    DisposicionCmdImg d;
    Rectangulo& im = d.imagen;
    im.arriba = 4;
    if (o.imagenderecha || o.imagenizquierda) {
        const int mitad = ancho / 2;
        im.alto = std::max(0, alto - 8);
        im.ancho = std::max(0, mitad - 4);
        const int inicio_dibujo = o.imagenderecha ? mitad : 0;
        im.izquierda = inicio_dibujo + (mitad - im.ancho) / 2;
        if (o.con_etiqueta)
            d.etiqueta = {o.imagenderecha ? 0 : mitad, (alto - alto_etiqueta) / 2, ancho - mitad,
                          alto_etiqueta};
    } else {
        im.alto = std::max(0, o.con_etiqueta ? alto - 10 - alto_etiqueta : alto - 8);
        im.ancho = std::max(0, o.ancho_imagen ? ancho - 4 : im.alto);
        im.izquierda = (ancho - im.ancho) / 2;
        if (o.con_etiqueta) d.etiqueta = {2, alto - alto_etiqueta - 2, ancho - 4, alto_etiqueta};
    }
    if (o.imagen_cuadrada) im = cuadrar(im);
    if (o.imagen_reduce > 0) im = reducir(im, o.imagen_reduce);
    return d;
}

}  // namespace veldra::nucleo
