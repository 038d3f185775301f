#!/usr/bin/env bash
# Tiempo y memoria máxima de `pedido` con una hoja de FILAS filas llenas (1.048.575 por
# omisión: la hoja más larga que admite Excel), todas con cantidad y todas en el inventario.
#
#   bash bench/nucleo/pedido_grande.sh [FILAS] [VUELTAS]
#
# Los datos de demostración tienen a lo sumo 1.000.000 de productos: pasadas esas filas, la
# hoja repite los primeros códigos (cada fila es un renglón más). Cada vuelta parte de las
# mismas tablas de la empresa, copiadas de nuevo; al final, pedido_fases mide por separado la
# lectura de la hoja y la escritura del pedido. Variables: COMPILACION (build), PROGRAMA (otro
# ejecutable que medir, sin las fases), TRABAJO (/tmp/pedido-grande), HEAPTRACK=1 para pasar
# además una vuelta por heaptrack.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
filas="${1:-1048575}"
vueltas="${2:-1}"
compilacion="${COMPILACION:-$raiz/build}"
d="${TRABAJO:-/tmp/pedido-grande}"
pv="${PROGRAMA:-$compilacion/bin/pedidos-veldra}"
[ -x "$pv" ] || { echo "Falta $pv: compile antes." >&2; exit 1; }
productos=$((filas < 1000000 ? filas : 1000000))
hoja="$d/devuelta-$filas.xlsx"

if [ ! -f "$hoja" ] || [ ! -d "$d/origen" ]; then
    rm -rf "$d" && mkdir -p "$d/origen"
    "$pv" --carpeta "$d/origen/app" demo "$d/origen/vn" --productos "$productos" >/dev/null
    "$pv" --carpeta "$d/origen/app" generar --archivo "$d/hoja.xlsx" >/dev/null
    # La hoja generada, con cantidad en cada fila y alargada hasta FILAS repitiendo filas.
    /usr/bin/python3 - "$d/hoja.xlsx" "$hoja.tmp" "$filas" <<'PY'
import re, sys, zipfile
origen, destino, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
entrada = zipfile.ZipFile(origen)
parte = "xl/worksheets/sheet1.xml"
xml = entrada.read(parte).decode()
i, j = xml.index('<row r="2"'), xml.index("</sheetData>")
cabeza, cola = xml[:i], xml[j:]
columna = re.search(r'<c r="([A-Z]+)1"[^>]*><is><t>PEDIDO</t>', cabeza).group(1)
filas = re.findall(r'<row r="\d+".*?</row>', xml[i:j])
numero = re.compile(r' r="([A-Z]*)\d+"')
pedido = re.compile(r'(<c r="' + columna + r'\d+"[^>]*>)<v>[^<]*</v>')
partes = []
for k in range(n):
    f = k + 2
    fila = numero.sub(lambda m: ' r="%s%d"' % (m.group(1), f), filas[k % len(filas)])
    partes.append(pedido.sub(lambda m: m.group(1) + "<v>%d</v>" % (1 + k % 7), fila, count=1))
cabeza = re.sub(r'<dimension ref="A1:([A-Z]+)\d+"/>',
                lambda m: '<dimension ref="A1:%s%d"/>' % (m.group(1), n + 1), cabeza)
with zipfile.ZipFile(destino, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as salida:
    for e in entrada.infolist():
        if e.filename == parte:
            salida.writestr(e, cabeza + "".join(partes) + cola)
        else:
            salida.writestr(e, entrada.read(e.filename))
PY
    mv "$hoja.tmp" "$hoja"
fi

cliente=$("$pv" --carpeta "$d/origen/app" clientes | sed -n 2p | cut -d, -f1)
echo "pedido de $filas filas ($productos productos), cliente $cliente"
# La carpeta de la aplicación apunta a los datos de origen: se cambia por la copia (los dos
# nombres tienen el mismo largo, así que los campos de las tablas no se mueven).
copia() {
    rm -rf "$d/vuelta" && cp -a "$d/origen" "$d/vuelta"
    grep -rl "$d/origen" "$d/vuelta/app" | xargs -r sed -i "s#$d/origen#$d/vuelta#g"
}
for ((v = 1; v <= vueltas; v++)); do
    copia
    /usr/bin/time -f '%e %M' -o "$d/tiempo.txt" \
        "$pv" --carpeta "$d/vuelta/app" pedido "$hoja" --cliente "$cliente" >"$d/salida.txt"
    read -r segundos kib <"$d/tiempo.txt"
    awk -v s="$segundos" -v k="$kib" 'BEGIN{printf "  %.2f s, %.1f MiB máx.\n", s, k / 1024}'
    head -4 "$d/salida.txt" | sed 's/^/    /'
done
# Las dos fases por separado: la lectura de la hoja y la escritura del pedido (con el
# programa de COMPILACION, no con otro PROGRAMA).
fases="$compilacion/bin/pedido_fases"
if [ -z "${PROGRAMA:-}" ] && [ -x "$fases" ]; then
    copia
    "$fases" "$d/vuelta/app" "$hoja" "$cliente"
fi
if [ "${HEAPTRACK:-0}" = 1 ]; then
    copia
    rm -f "$d"/heaptrack*.zst
    heaptrack -o "$d/heaptrack" "$pv" --carpeta "$d/vuelta/app" pedido "$hoja" \
        --cliente "$cliente" >/dev/null
    heaptrack_print "$d"/heaptrack*.zst 2>/dev/null | sed -n '/^PEAK MEMORY CONSUMERS/,/^MOST TEMPORARY/p' \
        | head -60
fi
