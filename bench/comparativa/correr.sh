#!/usr/bin/env bash
# La comparativa con las herramientas que un usuario elegiría en vez de las nuestras, en una
# sola corrida y en la misma máquina: escribir la hoja de pedido, leerla, recorrer vdctainv y
# buscar entre 100.000 clientes, cada uno con su tiempo y su memoria máxima (/usr/bin/time).
#
#   bash bench/comparativa/correr.sh [TAMAÑOS...]     (por omisión 10000 100000 1000000)
#
# Necesita: python3-openpyxl, libxlsxwriter-dev, node y npm (SheetJS se instala en una carpeta
# temporal), unzip y, para el gráfico, gnuplot (gnuplot-nox). Escribe docs/comparativa.md
# (la tabla) y docs/comparativa.svg (el gráfico). Variables: COMPILACION (/tmp/build-comp,
# la del programa), HERRAMIENTAS (/tmp/build-comp-herr), TRABAJO (/tmp/comparativa).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
aqui="$raiz/bench/comparativa"
tamanos=("$@")
[ ${#tamanos[@]} -gt 0 ] || tamanos=(10000 100000 1000000)
compilacion="${COMPILACION:-/tmp/build-comp}"
herramientas="${HERRAMIENTAS:-/tmp/build-comp-herr}"
trabajo="${TRABAJO:-/tmp/comparativa}"
PY=/usr/bin/python3

cmake -S "$raiz" -B "$compilacion" -G Ninja >/dev/null
cmake --build "$compilacion" --target pedidos-veldra >/dev/null
cmake -S "$aqui" -B "$herramientas" -G Ninja >/dev/null
cmake --build "$herramientas" >/dev/null
pv="$compilacion/bin/pedidos-veldra"
[ -d "$trabajo/npm/node_modules/xlsx" ] ||
    npm install --silent --prefix "$trabajo/npm" xlsx@0.18.5 >/dev/null

resultados="$trabajo/resultados.tsv"
mkdir -p "$trabajo"
printf 'tamano\tprueba\therramienta\tsegundos\tmib\n' >"$resultados"

# medir TAMAÑO PRUEBA HERRAMIENTA ORDEN...: tiempo transcurrido y memoria residente máxima.
medir() {
    local n="$1" prueba="$2" herramienta="$3"
    shift 3
    # `leer` termina con 1 y un aviso si la hoja no trae pedidos (la de prueba no los trae).
    /usr/bin/time -f "%e %M" -o "$trabajo/tiempo" "$@" >/dev/null 2>&1 || true
    read -r seg kib < <(tail -n 1 "$trabajo/tiempo")
    printf '%s\t%s\t%s\t%s\t%s\n' "$n" "$prueba" "$herramienta" "$seg" \
        "$(awk -v k="$kib" 'BEGIN{printf "%.1f", k/1024}')" | tee -a "$resultados"
}

for n in "${tamanos[@]}"; do
    d="$trabajo/n$n"
    rm -rf "$d" && mkdir -p "$d"
    "$pv" --carpeta "$d" demo "$d/vn" --productos "$n" >/dev/null
    medir "$n" escribir "pedidos-veldra generar" "$pv" --carpeta "$d" generar --archivo "$d/hoja.xlsx"
    "$pv" --carpeta "$d" hoja "$d/hoja.xlsx" | tail -n +2 >"$d/hoja.csv"
    $PY "$aqui/pares.py" a_tsv "$d/hoja.csv" "$d/filas.tsv"
    medir "$n" escribir "libxlsxwriter (memoria constante)" \
        "$herramientas/escribir_xlsxwriter" "$d/filas.tsv" "$d/xlsxwriter.xlsx"
    medir "$n" escribir "openpyxl (solo escritura)" $PY "$aqui/pares.py" escribir "$d/filas.tsv" "$d/openpyxl.xlsx"

    medir "$n" leer "pedidos-veldra leer" "$pv" --carpeta "$d" leer "$d/hoja.xlsx"
    medir "$n" leer "openpyxl (solo lectura)" $PY "$aqui/pares.py" leer "$d/hoja.xlsx"
    medir "$n" leer "SheetJS" env NODE_PATH="$trabajo/npm/node_modules" node "$aqui/leer_sheetjs.js" "$d/hoja.xlsx"
    medir "$n" leer "suelo: unzip -p, wc -c" sh -c "unzip -p '$d/hoja.xlsx' xl/worksheets/sheet1.xml | wc -c"

    inv=$(find "$d/vn" -maxdepth 2 -iname vdctainv.dbf | head -1)
    medir "$n" recorrer "pedidos-veldra tabla vdctainv" "$pv" --carpeta "$d" tabla "$inv"
    medir "$n" recorrer "cat vdctainv.dbf" cat "$inv"
done

# La búsqueda de clientes: 100.000 clientes, dos palabras que hallan clientes (sin tildes,
# como se teclean).
d="$trabajo/n${tamanos[0]}"
cli=$(find "$d/vn" -maxdepth 2 -iname vdctacli.dbf | head -1)
"$herramientas/ampliar_clientes" "$cli" 100000 >/dev/null
medir 100000 buscar "pedidos-veldra clientes --buscar \"panaderia camoruco\"" \
    "$pv" --carpeta "$d" clientes --buscar "panaderia camoruco"

$PY "$aqui/informe.py" "$resultados" "$raiz/docs/comparativa.md" "$trabajo/grafico.dat"
if command -v gnuplot >/dev/null; then
    gnuplot -e "datos='$trabajo/grafico.dat'; salida='$raiz/docs/comparativa.svg'" "$aqui/grafico.gp"
fi
echo "Tabla: docs/comparativa.md; gráfico: docs/comparativa.svg"
