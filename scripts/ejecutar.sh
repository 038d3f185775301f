#!/usr/bin/env bash
# Compila el programa y lo ejecuta sobre los datos de demostración. Instala antes lo que
# falte (apt-get). Recorre con la línea de órdenes el ciclo entero de un pedido (datos de
# VeldraNet de demostración, la hoja de pedido generada, la hoja llenada como la llenaría un
# cliente, su lectura y el pedido escrito en VeldraNet), deja las capturas de las ventanas y,
# si hay pantalla, abre el programa de escritorio sobre esos datos.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh ejecutar
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_PRUEBAS=OFF -DVELDRA_BANCO=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pedidos-veldra
programa=build/bin/pedidos-veldra
app="$PWD/ejecucion/app"   # la carpeta de la aplicación de esta demostración
vn="$PWD/ejecucion/veldranet-demo"
pv() { echo "+ pedidos-veldra $*"; "$programa" --carpeta "$app" "$@"; }

pv demo "$vn" --forzar
pv empresas
pv opciones
pv generar --archivo "$vn/hojas/Lista-demo" --precio B --orden "GRUPO + NOMBRE"
echo "+ un cliente llena la columna PEDIDO (python3-openpyxl)"
/usr/bin/python3 tests/app/ciclo/llenar_hoja.py "$vn/hojas/Lista-demo.xlsx" "$vn/hojas/devuelta.xlsx" >/dev/null
pv leer "$vn/hojas/devuelta.xlsx"
cliente=$("$programa" --carpeta "$app" clientes --buscar "SUPERMERCADO" | sed -n 2p | cut -d, -f1)
cliente=${cliente:-$("$programa" --carpeta "$app" clientes | sed -n 2p | cut -d, -f1)}
pv pedido "$vn/hojas/devuelta.xlsx" --cliente "$cliente" --validar
pv pedido "$vn/hojas/devuelta.xlsx" --cliente "$cliente"
pv tabla "$vn/EMPRESA1/vdencped.dbf"
pv tabla "$vn/EMPRESA1/vdrenped.dbf"
pv tabla "$vn/EMPRESA1/vdnumped.dbf"
echo "+ pedidos-veldra --capturas ejecucion/capturas   (lo que ve el usuario, en PNG)"
"$programa" --carpeta "$app" --capturas "$PWD/ejecucion/capturas" | sed -n '1,5p;$p'
# Con una pantalla, el programa de escritorio sobre la misma demostración (la clave inicial
# es DEMO); sin pantalla (la integración, una sesión remota) se queda aquí.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "+ pedidos-veldra   (el programa de escritorio; clave DEMO)"
    "$programa" --carpeta "$app"
fi
