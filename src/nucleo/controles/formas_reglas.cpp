#include "nucleo/controles/formas_reglas.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "nucleo/busquedas/busqueda_parametros.h"
#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"

namespace veldra::nucleo {

PiezasBorde piezas_borde(int ancho, int alto, int elancho, int elalto) {
    PiezasBorde p;
    p.margen_derecho = ancho - elancho + 1;
    p.margen_inferior = alto - elalto + 1;
    p.tope_sup = {0, 0, ancho, elalto};
    p.tope_inf = {0, p.margen_inferior, ancho, elalto};
    p.tope_izq = {0, 0, elancho, alto};
    p.tope_der = {p.margen_derecho, 0, elancho, alto};
    p.esq_sup_der = {p.margen_derecho, 0, elancho, elalto};
    p.esq_inf_izq = {0, p.margen_inferior, elancho, elalto};
    p.esq_inf_der = {p.margen_derecho, p.margen_inferior, elancho, elalto};
    return p;
}

AjusteVentana ajuste_ventana(int ancho, int alto, int c_anchoventana, int c_altoventana) {
    if (ancho <= c_anchoventana && alto <= c_altoventana) return {false, ancho, alto};
    return {true, c_anchoventana - 20, c_altoventana - 20};
}

ParametrosGrilla leer_parametros_grilla(std::string_view texto) {
    ParametrosGrilla p;
    p.mascaras = f_saca("<MASCARAS ", texto);
    p.anchos = f_saca("<ANCHOS ", texto);
    p.titulos = f_saca("<TITULOS ", texto);
    p.columnas = f_saca("<COLUMNAS ", texto);
    p.origen = f_saca("<ORIGEN ", texto);
    return p;
}

namespace {

// El entero inicial de un ancho (tras blancos); -1 si no hay un número positivo.
int leer_ancho(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    int n = 0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || fin == s.data() || n <= 0) return -1;
    return n;
}

}  // namespace

std::vector<ColumnaGrilla> columnas_grilla(const ParametrosGrilla& p) {
    const auto nombres = partes_por_comas(p.columnas);
    const auto titulos = partes_por_comas(p.titulos);
    const auto anchos = partes_por_comas(p.anchos);
    const auto mascaras = partes_por_comas(p.mascaras);
    std::vector<ColumnaGrilla> r;
    for (size_t i = 0; i < nombres.size(); ++i) {
        ColumnaGrilla c;
        c.campo = nombres[i];
        c.fuente = p.origen + "." + nombres[i];
        if (i < titulos.size()) c.titulo = titulos[i];
        if (i < mascaras.size()) c.mascara = mascaras[i];
        if (i < anchos.size()) {
            int a = leer_ancho(anchos[i]);
            if (a > 0) c.ancho = a;
        }
        r.push_back(std::move(c));
    }
    return r;
}

namespace {

bool es_cifra_de_mascara(char c) {
    return c == '9' || c == '#';
}

bool mascara_numerica(std::string_view m) {
    bool cifras = false;
    for (char c : m) {
        if (es_cifra_de_mascara(c))
            cifras = true;
        else if (c != ',' && c != '.' && c != '-')
            return false;
    }
    return cifras;
}

std::string agrupar_miles(const std::string& entero) {
    std::string r;
    const size_t n = entero.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += ',';
        r += entero[i];
    }
    return r;
}

std::string fijo(double v, int decimales) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    return b;
}

std::string numero_con_mascara(double v, std::string_view m) {
    const size_t punto = m.find('.');
    const std::string_view ent = m.substr(0, punto);
    const std::string_view dec = punto == std::string_view::npos ? "" : m.substr(punto + 1);
    int cifras_ent = 0, cifras_dec = 0;
    for (char c : ent)
        cifras_ent += es_cifra_de_mascara(c);
    for (char c : dec)
        cifras_dec += es_cifra_de_mascara(c);
    const bool miles = ent.find(',') != std::string_view::npos;
    // Más allá de 1e15 el texto fijo ya no tiene sentido: no cabe en ninguna máscara usada.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) return std::string(m.size(), '*');
    std::string s = fijo(std::fabs(v), cifras_dec);
    const size_t p = s.find('.');
    std::string entero = s.substr(0, p);
    std::string fraccion = p == std::string::npos ? "" : s.substr(p + 1);
    if (int(entero.size()) > cifras_ent && !(cifras_ent == 0 && entero == "0"))
        return std::string(m.size(), '*');
    if (cifras_ent == 0) entero.clear();
    std::string r = miles ? agrupar_miles(entero) : entero;
    if (!fraccion.empty()) r += "." + fraccion;
    const bool cero = s.find_first_not_of("0.") == std::string::npos;
    if (v < 0 && !cero) r = "-" + r;
    return r;
}

std::string texto_con_mascara(std::string_view t, std::string_view m) {
    std::string r = cortar_caracteres(t, contar_caracteres(m));
    // Cada "!" pone en mayúsculas el carácter de su posición (contando caracteres).
    std::string salida;
    size_t k = 0, i = 0;
    while (i < r.size()) {
        size_t largo = 1;
        while (i + largo < r.size() && (uint8_t(r[i + largo]) & 0xC0) == 0x80)
            ++largo;
        std::string c = r.substr(i, largo);
        salida += k < m.size() && m[k] == '!' ? mayusculas(c) : c;
        i += largo;
        ++k;
    }
    return std::string(recortar_derecha(salida));
}

std::string dos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

std::string fecha_texto(const tablas::Fecha& f) {
    if (f.vacia()) return {};
    return dos(f.dia) + "/" + dos(f.mes) + "/" + std::to_string(f.anio);
}

}  // namespace

std::string texto_celda(const tablas::Valor& v, std::string_view mascara, int decimales) {
    if (v.es_texto()) {
        if (mascara.empty()) return std::string(recortar_derecha(v.texto()));
        return texto_con_mascara(v.texto(), mascara);
    }
    if (v.es_numero()) {
        if (v.en_blanco()) return {};
        if (mascara_numerica(mascara)) return numero_con_mascara(v.numero(), mascara);
        return fijo(v.numero(), decimales < 0 ? 0 : decimales);
    }
    if (v.es_fecha()) return fecha_texto(v.fecha());
    if (v.es_fecha_hora()) {
        const auto& t = v.fecha_hora();
        if (t.vacia()) return {};
        const int s = t.milisegundos / 1000;
        const int h = s / 3600;
        const int h12 = h % 12 == 0 ? 12 : h % 12;
        return fecha_texto(t.fecha) + " " + dos(h12) + ":" + dos(s / 60 % 60) + ":" + dos(s % 60) +
               (h < 12 ? " AM" : " PM");
    }
    return {};
}

std::vector<std::string> lineas_contacto(const AjustesInstalacion& a) {
    return {"Contacto por los teléfonos:",
            a.valor(clave_instalacion::telefonos),
            "Horario de atención: " + a.valor(clave_instalacion::horario),
            "Telegram: " + a.valor(clave_instalacion::telegram),
            "Recuerde visitar: " + a.valor(clave_instalacion::web),
            "Verifique las actualizaciones de sus sistemas"};
}

}  // namespace veldra::nucleo
