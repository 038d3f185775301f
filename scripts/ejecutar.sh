#!/usr/bin/env bash
# Compila el programa y lo ejecuta sobre los datos de demostración. Instala antes lo que
# falte (apt-get). Mientras no existan las ventanas, muestra lo que ya hace la línea de
# órdenes: crea una tabla de inventario de ejemplo y la lista con `pedidos-veldra tabla`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_PRUEBAS=OFF -DVELDRA_BANCO=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pedidos-veldra generar-inventario
demo=veldranet-demo
mkdir -p "$demo"
[ -f "$demo/vdctainv.dbf" ] || build/herramientas/generar-inventario "$demo/vdctainv.dbf" 20
echo "== Estructura de $demo/vdctainv.dbf =="
build/src/app/pedidos-veldra tabla "$demo/vdctainv.dbf" --estructura
echo "== Contenido =="
build/src/app/pedidos-veldra tabla "$demo/vdctainv.dbf"
