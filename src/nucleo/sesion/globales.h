#pragma once

// Las variables de todo el programa, con sus nombres de siempre. Una instancia por
// ejecución (las pruebas crean la suya y la tiran).

#include <optional>
#include <string>
#include <string_view>

#include "tablas/valor.h"

namespace veldra::nucleo {

struct Color {
    int rojo = 0, verde = 0, azul = 0;
    bool operator==(const Color&) const = default;
};

struct Globales {
    // Identidad y carpetas.
    std::string mi_programa = "Pedidos VELDRA";
    std::string mi_version = "v1.6 - 22.Feb.2024";
    std::string miproyecto = "** PEDIDOS VELDRA **\rv1.6 - 22.Feb.2024";
    std::string mi_actualizado = "22.Feb.2024 - 03:49 a.m.";
    std::string c_carpeta;  // carpeta de la aplicación, acabada en '/'
    std::string zudat = "./";
    std::string zuayu = "./";

    // Constantes y presentación.
    bool verdad = true;
    bool falso = false;
    std::string nada;
    std::string c_aviso1 = "Aviso del Sistema";
    std::string c_lacoma = ",";
    std::string c_elpunto = ".";
    std::string xpic1 = "999,999,999,999.99";
    std::string mifondo_entra = "fondo_entra_degra.jpg";
    int xanchoven = 1000;
    int xaltoven = 640;

    // Estado de la ejecución.
    int la_etapa = 0;
    bool swsalida = false;
    bool swsalir = false;
    std::string alias_usuario = "usuario";
    std::string c_usuario;
    bool swexclusivo = true;
    bool swayuda = false;
    std::string wfecha1;
    bool swseleimpre = false;
    std::string xtitulo1, xformato1, xcondicion1;  // lo que imprime imp_reporte
    std::string c_ventanas;
    bool en__buscando = false;
    std::string c_titulo_sistema;
    std::string web_manual;  // de los ajustes de instalación

    // Derechos del usuario (se llenan al entrar).
    std::string c_negadas;
    bool c_limitado = false;
    bool c__nocrear = false, c__noeditar = false, c__noborrar = false, c__noreportes = false;

    // Ajustes de xsistema.
    std::string c_archifis, c_mensa, c_cimagen, c_img_compa, c_filtro;
    tablas::Valor c_iva1, c_iva2, c_iva3, c_iva4, c_tiempo, c_otro, c_tf_lm, c_tf_lc, c_horaz,
        c_minimiza, c_autosale, c_ffecha, c_dpuntos, c_sombra;
    // Registro de ximpresora.
    tablas::Valor c_tipo, c_modelo, c_puerto, c_pie1, c_pie2, c_pie3, c_ip, c_puerta, c_bits32;

    // Datos de la empresa (xcontrol).
    std::string zempresa, mi_empresa, zrif, mi_rif;

    // Colores compartidos (los llena f_colores).
    Color cc_blanco, cc_negro, cc_gris, cc_celeste, cc_azul, cc_turquesa, cc_crema, cc_foco,
        cc_cemento;

    // El valor de una variable por su nombre (sin distinguir mayúsculas), para las
    // condiciones que escribe el usuario. nullopt si no existe.
    std::optional<tablas::Valor> variable(std::string_view nombre) const;
};

// Llena los colores compartidos.
void f_colores(Globales& g);

}  // namespace veldra::nucleo
