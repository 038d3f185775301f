#include "nucleo/sesion/inicio.h"

#include <filesystem>

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "nucleo/sesion/tablas_propias.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

std::string texto_de(const tablas::Valor& v) {
    return v.es_texto() ? v.texto() : std::string();
}

// Valor de un campo del registro, o nulo si la tabla no tiene ese campo.
tablas::Valor campo(tablas::Tabla& t, uint32_t r, const char* nombre) {
    int i = t.indice(nombre);
    return i < 0 ? tablas::Valor() : t.leer(r).valor(i);
}

std::string texto_recortado(tablas::Tabla& t, uint32_t r, const char* nombre) {
    return std::string(recortar(texto_de(campo(t, r, nombre))));
}

// Lee la tabla propia `nombre`, si abre y tiene registro, y la cierra.
template <typename F>
void con_registro(Sesion& s, const char* nombre, F&& leer) {
    if (!abrir(s, nombre)) return;
    auto& t = s.areas.tabla(nombre);
    if (auto r = primer_registro(t)) leer(t, *r);
    f_cerrar(s, nombre);
}

}  // namespace

std::optional<uint32_t> primer_registro(tablas::Tabla& t) {
    std::optional<uint32_t> primero;
    t.recorrer([&](const tablas::Registro& r) {
        primero = r.numero();
        return false;
    });
    return primero;
}

void los_sets(Sesion& s) {
    s.entorno.separador_miles = s.g.c_lacoma;
    s.entorno.punto_decimal = s.g.c_elpunto;
    s.entorno.fechas_dia_mes_anio = true;
    s.entorno.reloj_12_horas = true;
    s.entorno.borrados_ocultos = true;
    s.entorno.comparacion_exacta = true;
}

bool datos_empresa(Sesion& s) {
    auto& t = s.areas.actual();
    if (auto r = primer_registro(t)) {
        s.g.zempresa = s.g.mi_empresa = texto_recortado(t, *r, "nombre");
        s.g.zrif = s.g.mi_rif = texto_de(campo(t, *r, "rif"));
    }
    return true;
}

void inicio(Sesion& s) {
    // Solo en la carpeta, este proceso rehace lo de cada arranque; con otros vivos, no toca
    // lo que ellos usan. Los que llegan mientras tanto esperan a que termine.
    bool solo =
        !s.carpeta_solo_lectura && s.uso_carpeta.entrar(s.g.c_carpeta, s.espera_tablas_propias);
    // Pase lo que pase, al salir deja de estar solo: los demás ya pueden arrancar.
    struct Compartir {
        UsoCarpeta& uso;
        ~Compartir() { uso.compartir(); }
    } compartir{s.uso_carpeta};
    // Por movimiento: asignar el literal directamente hace que GCC 12 dé en Release un falso
    // aviso -Wrestrict.
    s.g.c_lacoma = std::string(",");
    s.g.c_elpunto = std::string(".");
    los_sets(s);
    s.areas.cerrar_todas();

    con_registro(s, "xsistema",
                 [&](tablas::Tabla& t, uint32_t r) { s.g.c_sombra = campo(t, r, "sombra"); });
    if (abrir(s, "xcontrol")) {
        datos_empresa(s);
        f_cerrar(s, "xcontrol");
    }
    con_registro(s, "ximpresora", [&](tablas::Tabla& t, uint32_t r) {
        s.g.c_tipo = campo(t, r, "tipo");
        s.g.c_modelo = campo(t, r, "modelo");
        s.g.c_puerto = campo(t, r, "puerto");
        s.g.c_pie1 = campo(t, r, "pie1");
        s.g.c_pie2 = campo(t, r, "pie2");
        s.g.c_pie3 = campo(t, r, "pie3");
        s.g.c_ip = campo(t, r, "ip");
        s.g.c_puerta = campo(t, r, "puerta");
        s.g.c_bits32 = campo(t, r, "bits32");
    });
    con_registro(s, "xsistema", [&](tablas::Tabla& t, uint32_t r) {
        s.g.c_archifis = texto_recortado(t, r, "archifis");
        s.g.c_mensa = texto_recortado(t, r, "mensa");
        s.g.c_cimagen = texto_recortado(t, r, "cimagen");
        s.g.c_img_compa = texto_recortado(t, r, "img_compa");
        s.g.c_filtro = condicion_clientes(texto_recortado(t, r, "filtro"));
        s.g.c_iva1 = campo(t, r, "iva1");
        s.g.c_iva2 = campo(t, r, "iva2");
        s.g.c_iva3 = campo(t, r, "iva3");
        s.g.c_iva4 = campo(t, r, "iva4");
        s.g.c_tiempo = campo(t, r, "tiempo");
        s.g.c_otro = campo(t, r, "otro");
        s.g.c_tf_lm = campo(t, r, "tf_lm");
        s.g.c_tf_lc = campo(t, r, "tf_lc");
        s.g.c_horaz = campo(t, r, "horaz");
        s.g.c_minimiza = campo(t, r, "minimiza");
        s.g.c_autosale = campo(t, r, "autosale");
        s.g.c_ffecha = campo(t, r, "ffecha");
        s.g.c_dpuntos = campo(t, r, "dpuntos");
        s.g.c_sombra = campo(t, r, "sombra");
        // Un 0 en estaciones, tipo o colaimpre pasa a 1; cada campo por su cuenta.
        tablas::Asignaciones unos;
        for (const char* n : {"estaciones", "tipo", "colaimpre"}) {
            int i = t.indice(n);
            if (i < 0) continue;
            tablas::Valor v = t.leer(r).valor(i);
            if (v.es_numero() && v.numero() == 0) unos.emplace_back(i, 1);
        }
        if (!unos.empty() && !t.solo_lectura()) t.actualizar(r, unos);
    });

    // fiscal se crea vacía en cada arranque, si no hay otro proceso que la esté usando.
    if (solo) {
        std::string fiscal = s.en_trabajo("fiscal.dbf");
        std::error_code ec;
        std::filesystem::remove(fiscal, ec);
        if (ec)
            throw Error(CodigoError::escritura, "No se puede rehacer la tabla " + fiscal + ": " +
                                                    texto_error_sistema(ec) + ".");
        crear_tabla_propia(tabla_propia("fiscal"), fiscal, false);
    }
    s.areas.cerrar_todas();

    f_colores(s.g);
}

}  // namespace veldra::nucleo
