#include "demo/datos_demo_campos.h"

#include <map>
#include <string>

#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

// Anchos compartidos: un campo que recibe el valor de otro tiene su ancho.
constexpr int ancho_codart = 15;   // el código se compara con 15 caracteres
constexpr int ancho_nomart = 50;   // descrip del renglón lo copia
constexpr int ancho_grupo = 4;     // grupo del inventario y gruart de los grupos
constexpr int ancho_unidad = 6;    // unidad del renglón la copia
constexpr int ancho_codcli = 10;   // cliente de la cabecera lo copia
constexpr int ancho_vendedor = 2;  // codven de la cabecera lo copia
constexpr int ancho_numero = 8;    // numped de cabecera y renglones lo copia
const tablas::DefinicionCampo campo_iva{"iva", 'N', 6, 2};  // el mismo en los dos lados

const std::map<std::string, std::vector<tablas::DefinicionCampo>, std::less<>> estructuras = {
    {"vdcom", {{"empresa", 'C', 60}, {"rif", 'C', 15}, {"camino", 'C', 60}}},
    {"vdctainv",
     {{"codart", 'C', ancho_codart},
      {"nomart", 'C', ancho_nomart},
      {"grupo", 'C', ancho_grupo},
      {"precio_a", 'N', 12, 2},
      {"precio_b", 'N', 12, 2},
      {"precio_c", 'N', 12, 2},
      {"precio_d", 'N', 12, 2},
      {"existe_act", 'N', 10, 2},
      {"unidad", 'C', ancho_unidad},
      campo_iva}},
    {"vdgruinv", {{"gruart", 'C', ancho_grupo}, {"nomgruart", 'C', 40}}},
    {"vdctacli",
     {{"codcli", 'C', ancho_codcli},
      {"nomcli", 'C', 60},
      {"cif", 'C', 15},
      {"vendedor", 'C', ancho_vendedor},
      {"direccion", 'C', 80},
      {"ciudad", 'C', 30},
      {"telefono", 'C', 20},
      {"saldo", 'N', 14, 2}}},
    {"vdnumped", {{"numero", 'C', ancho_numero}}},
    {"vdencped",
     {{"numped", 'C', ancho_numero},
      {"emision", 'D'},
      {"cliente", 'C', ancho_codcli},
      {"estatus", 'C', 2},
      {"entrega", 'D'},
      {"codven", 'C', ancho_vendedor},
      {"tot_ped", 'N', 14, 2},
      {"cambio", 'N', 14, 4},
      {"moneda", 'C', 4}}},
    // Los renglones reciben también los valores de la cabecera cuyo nombre llevan: numped los
    // ata a su cabecera; emision y cliente sirven para consultarlos sin ella.
    {"vdrenped",
     {{"numped", 'C', ancho_numero},
      {"emision", 'D'},
      {"cliente", 'C', ancho_codcli},
      {"item", 'C', ancho_codart},
      {"descrip", 'C', ancho_nomart},
      {"unidad", 'C', ancho_unidad},
      {"bulto", 'N', 8, 2},
      {"cantidad", 'N', 12, 2},
      {"precio", 'N', 12, 2},
      {"tot_ren", 'N', 14, 2},
      campo_iva}},
    // hora con cinco caracteres "HH:MM" de 24 horas: ordenada como texto, ordena el tiempo.
    {"vdcambio", {{"fecha", 'D'}, {"hora", 'C', 5}, {"factor", 'N', 14, 4}}},
};

}  // namespace

const std::vector<tablas::DefinicionCampo>& campos_veldranet(std::string_view tabla) {
    auto e = estructuras.find(tabla);
    if (e == estructuras.end())
        throw Error(CodigoError::archivo_inexistente,
                    "La tabla " + std::string(tabla) + " no es de VeldraNet.", "campos_veldranet");
    return e->second;
}

}  // namespace veldra::nucleo
