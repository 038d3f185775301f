/*
 * Reads single values out of strings of tags such as <ALIAS archi0>, and builds those strings.
 * f_saca cuts out the value that follows a tag, while componer flattens an indented template into
 * one line and then fills its marked places. The functions in cadenas return finished strings, the
 * search and selection ones through componer and the message ones by plain concatenation. No state
 * is kept between calls.
 */
#include "nucleo/comun/etiquetas.h"

namespace veldra::nucleo {

// With the default limit, "<ALIAS " in "<ALIAS archi0><CAMPOS codart>" gives "archi0". Only the
// first character of limite counts; if limite is empty or that character does not follow, the
// value runs to the end of cadena.
std::string f_saca(std::string_view etiqueta, std::string_view cadena, std::string_view limite) {
    size_t p = cadena.find(etiqueta);
    // Searching for an empty tag succeeds at position 0, so it needs its own test to give "".
    if (etiqueta.empty() || p == std::string_view::npos) return {};
    p += etiqueta.size();
    char fin = limite.empty() ? '\0' : limite[0];
    size_t q = limite.empty() ? std::string_view::npos : cadena.find(fin, p);
    return std::string(
        cadena.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
}

std::string componer(std::string_view plantilla,
                     const std::map<std::string, std::string>& valores) {
    std::string unida;
    size_t i = 0;
    while (i < plantilla.size()) {
        size_t fin = plantilla.find('\n', i);
        std::string_view linea =
            plantilla.substr(i, fin == std::string_view::npos ? std::string_view::npos : fin - i);
        while (!linea.empty() && (linea.front() == ' ' || linea.front() == '\t'))
            linea.remove_prefix(1);
        // Only carriage returns are dropped here: blanks at the end of a line stay, and the lines
        // are joined with nothing between them.
        while (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);
        unida += linea;
        if (fin == std::string_view::npos) break;
        i = fin + 1;
    }
    // Los valores se ponen después de unir, para que los suyos (blancos incluidos) queden tal cual.
    std::string r;
    for (size_t k = 0; k < unida.size();) {
        if (unida[k] == '{') {
            size_t cierre = unida.find('}', k);
            if (cierre != std::string::npos) {
                // Inserted text is not scanned again, so braces inside a value stay literal. With
                // TOCADOS as "01  , ", "<TOCADOS {TOCADOS}>" becomes "<TOCADOS 01  , >".
                auto it = valores.find(unida.substr(k + 1, cierre - k - 1));
                if (it != valores.end()) {
                    r += it->second;
                    k = cierre + 1;
                    continue;
                }
            }
        }
        // A brace that is never closed, or whose name is not in valores, is copied as it stands.
        r += unida[k++];
    }
    return r;
}

namespace cadenas {

std::string busqueda_articulos() {
    return componer(R"(<ALIAS archi0>
        <CAMPOS codart,nomart,precio_a>
        <TITULOS Código,Nombre del Artículo,Precio A>
        <BUSCANDO UPPER(codart+nomart)>
        <RETORNO codart>
        <VENTANA Artículos de Almacén>
        <FILTRO verdad>
        <ORDENADO nomart>
        <TITULO BUSCAR Código/Nombre Artículo>
        <TIPOS DE CAMPO CCN>)");
}

std::string busqueda_grupos() {
    return componer(R"(<ALIAS archi0>
        <CAMPOS gruart,nomgruart>
        <TITULOS Código,Grupo de Artículo>
        <BUSCANDO UPPER(gruart+nomgruart)>
        <RETORNO gruart>
        <VENTANA Grupos de Almacén>
        <FILTRO verdad>
        <ORDENADO nomgruart>
        <TITULO BUSCAR Grupo de Artículo>
        <TIPOS DE CAMPO CC>)");
}

// No blank separates {TOCADOS} from the closing ">", so f_saca gives back the marks exactly as
// passed, trailing ", " included.
std::string seleccion_grupos(const std::string& tocados) {
    return componer(R"(<ALIAS archi0>
        <CAMPOS gruart,nomgruart,tocado>
        <TITULOS Código,Nombre del Grupo,Sel.>
        <BUSCANDO UPPER(gruart+nomgruart)>
        <RETORNO gruart>
        <VENTANA Selección de Grupos>
        <FILTRO verdad>
        <ORDENADO nomgruart>
        <TITULO BUSCAR Código/Nombre Grupo>
        <TIPOS DE CAMPO CCL>
        <TOCADOS {TOCADOS}>)",
                    {{"TOCADOS", tocados}});
}

std::string busqueda_clientes(const std::string& c_filtro) {
    // El filtro de los ajustes va seguido de un blanco, tal como lo recibe la búsqueda.
    return componer(R"(<ALIAS archi0>
        <CAMPOS codcli,nomcli,cif>
        <TITULOS Código,Nombre del Cliente,R.I.F.>
        <BUSCANDO UPPER(codcli+nomcli)>
        <RETORNO codcli>
        <VENTANA Clientes>
        <FILTRO {FILTRO} >
        <ORDENADO nomcli>
        <TITULO BUSCAR Código/Nombre Cliente>
        <TIPOS DE CAMPO CCC>)",
                    {{"FILTRO", c_filtro}});
}

std::string pedido_generado(long renglones) {
    return "<MENSAJE Pedido Generado Exitosamente\rRegistros Creados: " +
           std::to_string(renglones) + "><TITULO Información>";
}

std::string hoja_creada(long productos) {
    return "<MENSAJE Archivo creado exitosamente\r\rRegistros creados: " +
           std::to_string(productos) + "><TITULO Resultado>";
}

std::string sin_conexion() {
    return "<MENSAJE Por favor verifique su conexión a Internet y reintente nuevamente...>"
           "<TITULO Error de Conexión>";
}

}  // namespace cadenas

}  // namespace veldra::nucleo
