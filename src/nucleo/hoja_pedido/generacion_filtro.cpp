#include "nucleo/hoja_pedido/generacion_filtro.h"

#include "nucleo/comun/ayudantes.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

bool continuacion(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

// Los campos que se comparan como texto y los que se comparan como número.
bool es_de_texto(const tablas::Campo& c) {
    return c.tipo == 'C' || c.tipo == 'V' || c.tipo == 'M';
}
bool es_de_numero(const tablas::Campo& c) {
    return c.tipo == 'N' || c.tipo == 'F' || c.tipo == 'I' || c.tipo == 'B' || c.tipo == 'Y';
}

// Un campo nulo (los de las tablas con nulos) cuenta como vacío o como cero.
std::string_view texto_de(const tablas::Valor& v) {
    return v.es_texto() ? std::string_view(v.texto()) : std::string_view();
}
double numero_de(const tablas::Valor& v) {
    return v.es_numero() ? v.numero() : 0;
}

int campo(const tablas::Tabla& t, std::string_view nombre, bool texto) {
    int i = t.indice_obligatorio(nombre);
    const auto& c = t.campos()[size_t(i)];
    if (texto ? !es_de_texto(c) : !es_de_numero(c))
        throw Error(CodigoError::tipo_incorrecto, "El campo " + std::string(nombre) + " de " +
                                                      t.nombre() + " debe ser de " +
                                                      (texto ? "texto." : "números."));
    return i;
}

}  // namespace

Rango rango_ordenado(std::string_view desde, std::string_view hasta) {
    Rango r{std::string(recortar(desde)), std::string(recortar(hasta))};
    if (!r.desde.empty() && !r.hasta.empty() && comparar_rellenando(r.desde, r.hasta) > 0)
        std::swap(r.desde, r.hasta);
    return r;
}

int comparar_con_cota(std::string_view valor, std::string_view cota) {
    // Tantos caracteres de `valor` como tiene la cota; los que falten son blancos, que es
    // como los guarda el campo.
    size_t caracteres = contar_caracteres(cota);
    size_t fin = 0, tomados = 0;
    while (fin < valor.size()) {
        if (!continuacion(valor[fin])) {
            if (tomados == caracteres) break;
            ++tomados;
        }
        ++fin;
    }
    return comparar_rellenando(valor.substr(0, fin), cota);
}

bool dentro_del_rango(std::string_view valor, const Rango& r) {
    return (r.desde.empty() || comparar_con_cota(valor, r.desde) >= 0) &&
           (r.hasta.empty() || comparar_con_cota(valor, r.hasta) <= 0);
}

FiltroProductos::FiltroProductos(const tablas::Tabla& t, CriteriosProductos criterios)
    : c_(std::move(criterios)),
      codart_(campo(t, "codart", true)),
      nomart_(campo(t, "nomart", true)),
      grupo_(campo(t, "grupo", true)),
      existe_act_(campo(t, "existe_act", false)),
      ancho_grupo_(size_t(t.campos()[size_t(grupo_)].ancho)),
      con_palabras_(!recortar(c_.palabras).empty()),
      con_seleccion_(!recortar(c_.seleccion_grupos).empty()) {}

bool FiltroProductos::cumple(const tablas::Registro& r) const {
    // De lo que menos cuesta a lo que más: un número, dos comparaciones y la búsqueda de
    // palabras, que pasa a mayúsculas toda la descripción.
    if (!c_.incluir_existencia_cero && !(numero_de(r.valor(existe_act_)) > 0)) return false;
    if (!c_.codigos.desde.empty() || !c_.codigos.hasta.empty()) {
        tablas::Valor codart = r.valor(codart_);
        if (!dentro_del_rango(texto_de(codart), c_.codigos)) return false;
    }
    if (!c_.grupos.desde.empty() || !c_.grupos.hasta.empty() || con_seleccion_) {
        tablas::Valor grupo = r.valor(grupo_);
        if (!dentro_del_rango(texto_de(grupo), c_.grupos)) return false;
        // El motor entrega el texto sin los blancos finales; la selección lleva cada grupo
        // como está guardado, relleno hasta el ancho del campo, y así se busca.
        if (con_seleccion_ &&
            c_.seleccion_grupos.find(ajustar(texto_de(grupo), ancho_grupo_)) == std::string::npos)
            return false;
    }
    if (!con_palabras_) return true;
    tablas::Valor nomart = r.valor(nomart_);
    return f_compara(c_.palabras, texto_de(nomart));
}

}  // namespace veldra::nucleo
