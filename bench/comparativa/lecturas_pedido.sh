#!/usr/bin/env bash
# Cuántas lecturas del disco hace `pedido` por renglón: sobre un recurso compartido montado sin
# caché (cache=none) cada pread es un viaje por la red, así que esta cifra pesa más que el
# tiempo local. Una hoja de 20.000 productos con CANTIDAD en N filas (5000 por omisión).
#
#   bash bench/comparativa/lecturas_pedido.sh [N]
#
# Necesita strace y python3-openpyxl; correr.sh lo llama con su compilación. Variables:
# COMPILACION (/tmp/comparativa/compilacion-…, la de correr.sh), HILOS (4), TRABAJO
# (/tmp/lecturas-pedido).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
n="${1:-5000}"
[[ "$n" =~ ^[1-9][0-9]*$ ]] && [ "$n" -le 20000 ] || {
    echo "Renglones no válidos: $n (entre 1 y 20000)." >&2
    exit 2
}
compilacion="${COMPILACION:-/tmp/comparativa/compilacion-$(printf '%s' "$raiz" | cksum | cut -d' ' -f1)}"
d="${TRABAJO:-/tmp/lecturas-pedido}"
[ -f "$compilacion/CMakeCache.txt" ] ||
    cmake -S "$raiz" -B "$compilacion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELDRA_PRUEBAS=OFF -DVELDRA_BANCO=ON >/dev/null
cmake --build "$compilacion" -j "${HILOS:-4}" --target pedidos-veldra >/dev/null
pv="$compilacion/bin/pedidos-veldra"
rm -rf "$d" && mkdir -p "$d"
"$pv" --carpeta "$d/app" demo "$d/vn" --productos 20000 >/dev/null
"$pv" --carpeta "$d/app" generar --archivo "$d/hoja.xlsx" >/dev/null
/usr/bin/python3 - "$d/hoja.xlsx" "$d/devuelta.xlsx" "$n" <<'PY'
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["pedido"]
col = [c.value for c in ws[1]].index("PEDIDO") + 1
for fila in range(2, 2 + int(sys.argv[3])):
    ws.cell(fila, col).value = 1 + fila % 7
wb.save(sys.argv[2])
PY
cliente=$("$pv" --carpeta "$d/app" clientes | sed -n 2p | cut -d, -f1)
strace -f -c -e trace=pread64,read -o "$d/strace.txt" \
    "$pv" --carpeta "$d/app" pedido "$d/devuelta.xlsx" --cliente "$cliente" >/dev/null
lecturas=$(awk '$NF == "pread64" {print $4}' "$d/strace.txt")
awk -v l="$lecturas" -v n="$n" 'BEGIN{printf "pedido de %d renglones: %d pread64, %.2f por renglón\n", n, l, l / n}'
