/*
 * Turns the form's values into a finished order sheet. The filter criteria and column layout are
 * settled first; then the company's inventory is opened, filtered into salida01 and copied from
 * there into a workbook. Both tables live in the session's alias areas, so a guard object closes
 * them and restores the earlier selection on every exit. The other functions prepare input for
 * that run: starting values, the dated file name and the group selection text that the filter
 * searches.
 */
#include "nucleo/hoja_pedido/generacion.h"

#include <filesystem>

#include "nucleo/comun/etiquetas.h"
#include "nucleo/comun/texto.h"
#include "nucleo/hoja_pedido/generacion_columnas.h"
#include "nucleo/hoja_pedido/generacion_filtro.h"
#include "nucleo/hoja_pedido/generacion_hoja.h"
#include "nucleo/hoja_pedido/generacion_salida.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

constexpr const char* alias_inventario = "archi0";
constexpr const char* alias_salida = "salida01";

// Cierra los alias de la generación al salir, también por un error, y deja seleccionado el
// alias que lo estaba antes, si sigue abierto.
class CierreAlias {
  public:
    explicit CierreAlias(Sesion& s) : s_(s), seleccionado_(s.areas.seleccionado()) {}
    ~CierreAlias() {
        f_cerrar(s_, std::string(alias_salida) + "," + alias_inventario);
        // The alias selected earlier may be one of the two just closed, so it is checked before
        // being selected again.
        if (!seleccionado_.empty() && s_.areas.abierta(seleccionado_))
            s_.areas.seleccionar(seleccionado_);
    }
    // A copy would close the aliases a second time, possibly while the generation still uses them.
    CierreAlias(const CierreAlias&) = delete;
    CierreAlias& operator=(const CierreAlias&) = delete;

  private:
    Sesion& s_;
    std::string seleccionado_;
};

// salida01 se rehace en cada generación: la anterior se borra con su memo y su índice.
void borrar_salida_anterior(const std::string& ruta) {
    auto existente = tablas::resolver_ruta(ruta);
    if (!existente) return;
    std::vector<std::string> archivos{*existente};
    for (const char* ext : {".fpt", ".cdx"})
        if (auto h = tablas::buscar_hermano(*existente, ext)) archivos.push_back(*h);
    for (const auto& a : archivos) {
        std::error_code ec;
        // remove also returns false, without an error code, when the file is already gone; only a
        // real error stops the generation, before a new table is created.
        if (!fs::remove(a, ec) && ec)
            throw Error(
                CodigoError::acceso_denegado,
                "No se puede reemplazar la tabla de trabajo " + a + ": " + texto_error_sistema(ec),
                "generar_hoja_pedido");
    }
}

std::string dos_cifras(int n) {
    // Keeps the leading zero, so month 3 gives "03" and 12 gives "12", and day and month take a
    // fixed width in the name.
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

}  // namespace

tablas::Fecha fecha_de_hoy(const Sesion& s) {
    return s.ahora().fecha;
}

std::string nombre_lista(const tablas::Fecha& f) {
    return "Lista-" + std::to_string(f.anio) + dos_cifras(f.mes) + dos_cifras(f.dia);
}

ParametrosGeneracion parametros_iniciales(const Sesion& s, const tablas::Fecha& hoy) {
    ParametrosGeneracion p;
    // The date is stored already resolved, so a default name built later from these parameters
    // uses the same day as the one suggested here.
    p.hoy = hoy.vacia() ? fecha_de_hoy(s) : hoy;
    std::string carpeta(recortar(s.g.c_mensa));
    // Los ajustes guardan la carpeta con su separador final; uno escrito a mano puede no
    // tenerlo, y "hojasLista-..." no sería un archivo dentro de la carpeta.
    if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
    p.archivo = carpeta + nombre_lista(p.hoy);
    return p;
}

std::string texto_grupos(const std::string& carpeta_empresa,
                         const std::vector<std::string>& codigos) {
    tablas::OpcionesApertura op;
    op.solo_lectura = true;  // compartida y solo para leer el ancho
    auto t = tablas::Tabla::abrir(ruta_tabla(carpeta_empresa, "vdgruinv"), op);
    size_t ancho = size_t(t->campos()[size_t(t->indice_obligatorio("gruart"))].ancho);
    std::string texto;
    for (const auto& c : codigos) {
        std::string_view codigo = recortar(c);
        if (codigo.empty()) continue;
        // Counted in characters, not bytes, so an accented letter takes one place of the field
        // width.
        if (contar_caracteres(codigo) > ancho)
            throw Error(CodigoError::argumento_invalido,
                        "El grupo «" + std::string(codigo) + "» no cabe en los " +
                            std::to_string(ancho) + " caracteres de gruart.");
        // With a width of 4, codes 01 and 02 give "01  , 02  , ". FiltroProductos pads each
        // record's group before searching this text, and that padding keeps group 0 from matching
        // inside 01.
        texto += ajustar(codigo, ancho) + ", ";
    }
    return texto;
}

ResultadoGeneracion generar_hoja_pedido(Sesion& s, const ParametrosGeneracion& p) {
    return generar_hoja_pedido(s, p, s.interfaz);
}

ResultadoGeneracion generar_hoja_pedido(Sesion& s, const ParametrosGeneracion& p,
                                        Interfaz& interfaz) {
    CriteriosProductos criterios;
    criterios.palabras = recortar(p.descripcion);
    criterios.codigos = rango_ordenado(p.desde, p.hasta);
    criterios.grupos = rango_ordenado(p.grupo1, p.grupo2);
    criterios.seleccion_grupos = p.grupos;
    criterios.incluir_existencia_cero = p.incluir_existencia_cero;

    std::string archivo(recortar(p.archivo));
    // This default carries no folder; p_crear_excel places it in the work folder.
    if (archivo.empty()) archivo = nombre_lista(p.hoy.vacia() ? fecha_de_hoy(s) : p.hoy);

    DisenoSalida diseno;
    // Done before any table is replaced: bad column settings or an unknown sort column throw while
    // the previous salida01 is still on disk.
    diseno.columnas = orden_columnas(leer_campos_columnas(s), p.mostrar_existencia);
    diseno.precio = p.precio;
    diseno.orden = claves_de_orden(p.orden, diseno.columnas);

    EmpresaVeldra empresa = empresa_pedida(s, p.empresa);
    // Must be built before f_selecciona, so that it remembers the caller's alias and not archi0.
    CierreAlias cierre(s);
    f_selecciona(s, ruta_tabla(empresa.carpeta, "vdctainv"), alias_inventario);
    auto& inventario = s.areas.tabla(alias_inventario);
    // The constructor looks up and type-checks the inventory fields, so an unsuitable table also
    // fails before the old salida01 is deleted.
    FiltroProductos filtro(inventario, std::move(criterios));

    ResultadoGeneracion r;
    r.salida01 = s.en_trabajo(std::string(alias_salida) + ".dbf");
    // An alias left open from earlier would still hold the file that is about to be deleted.
    f_cerrar(s, alias_salida);
    borrar_salida_anterior(r.salida01);
    s.areas.poner(alias_salida, crear_salida01(inventario, filtro, diseno, r.salida01, interfaz));
    auto& salida = s.areas.tabla(alias_salida);
    for (const auto& c : salida.campos())
        r.columnas.push_back(c.nombre);

    // With no products the function returns before the workbook is written: registros stays 0 and
    // archivo empty, but salida01 and columnas are already filled in.
    long productos = long(salida.total_registros());
    if (productos == 0) {
        interfaz.aviso("Aviso", "No existe información...");
        return r;
    }
    r.archivo = p_crear_excel(s, archivo, alias_salida, interfaz);
    r.registros = productos;
    std::string cadena = cadenas::hoja_creada(productos);
    interfaz.aviso(f_saca("<TITULO ", cadena), f_saca("<MENSAJE ", cadena));
    return r;
}

}  // namespace veldra::nucleo
