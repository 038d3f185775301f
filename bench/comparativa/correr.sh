#!/usr/bin/env bash
# La comparativa con las herramientas que un usuario elegiría en vez de las nuestras, y los
# objetivos de rendimiento, en una sola corrida y en la misma máquina: escribir la hoja de
# pedido, leerla, recorrer vdctainv, buscar entre 100.000 clientes, las lecturas del disco de
# un pedido de 5.000 renglones y el pedido de la hoja más larga que cabe en un .xlsx. Cada
# medida con su tiempo y su memoria máxima (/usr/bin/time).
#
#   bash bench/comparativa/correr.sh [TAMAÑOS...]     (por omisión 10000 100000 1000000)
#
# Escribe docs/comparativa.md (la tabla de objetivos y la completa), docs/comparativa.svg (el
# gráfico) y la tabla de objetivos de docs/rendimiento.md (entre sus marcas). Instala con
# apt-get lo que falte (python3-openpyxl, libxlsxwriter-dev, libbenchmark-dev, npm, strace,
# unzip, gnuplot-nox); SheetJS va por npm a la carpeta de trabajo.
#
# Variables: TRABAJO (/tmp/comparativa), COMPILACION (la del programa, con los bancos; por
# omisión una carpeta de TRABAJO propia de este árbol de fuentes), HERRAMIENTAS
# (TRABAJO/herramientas-…), HILOS (4, para compilar), REPETICIONES (3: se da la mediana del
# tiempo; de openpyxl y SheetJS a 1.000.000 y del pedido largo, una vuelta),
# RENGLONES_LECTURAS (5000), FILAS_PEDIDO (1048575; 0 lo salta). Los datos del pedido largo
# se arman una vez y quedan en TRABAJO/pedido-FILAS (bórrela para rehacerlos).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
aqui="$raiz/bench/comparativa"
tamanos=("$@")
[ ${#tamanos[@]} -gt 0 ] || tamanos=(10000 100000 1000000)
for n in "${tamanos[@]}"; do
    [[ "$n" =~ ^[1-9][0-9]*$ ]] && [ "$n" -le 1000000 ] || {
        echo "Tamaño no válido: $n (un número de productos entre 1 y 1000000)." >&2
        exit 2
    }
done
trabajo="${TRABAJO:-/tmp/comparativa}"
# Una compilación por árbol de fuentes: la de otro árbol no se puede reconfigurar desde este.
arbol=$(printf '%s' "$raiz" | cksum | cut -d' ' -f1)
compilacion="${COMPILACION:-$trabajo/compilacion-$arbol}"
herramientas="${HERRAMIENTAS:-$trabajo/herramientas-$arbol}"
hilos="${HILOS:-4}"
repeticiones="${REPETICIONES:-3}"
renglones_lecturas="${RENGLONES_LECTURAS:-5000}"
filas_pedido="${FILAS_PEDIDO:-1048575}"
PY=/usr/bin/python3
mkdir -p "$trabajo"

# Lo que hace falta, de Debian: las órdenes por su nombre (node y npm pueden venir de otro
# sitio) y las bibliotecas por su paquete.
faltan=()
for par in node:nodejs npm:npm strace:strace unzip:unzip gnuplot:gnuplot-nox cmake:cmake \
    ninja:ninja-build pkg-config:pkg-config /usr/bin/time:time; do
    command -v "${par%%:*}" >/dev/null || faltan+=("${par#*:}")
done
for p in python3-openpyxl libxlsxwriter-dev libbenchmark-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
    echo "Instalando: ${faltan[*]}"
    sudo_=""
    [ "$(id -u)" -ne 0 ] && sudo_="sudo"
    $sudo_ apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

echo "Compilando en $compilacion y $herramientas..."
[ -f "$compilacion/CMakeCache.txt" ] ||
    cmake -S "$raiz" -B "$compilacion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELDRA_PRUEBAS=OFF -DVELDRA_BANCO=ON >/dev/null
cmake --build "$compilacion" -j "$hilos" --target pedidos-veldra banco_busqueda >/dev/null || {
    echo "No se pudo compilar pedidos-veldra y banco_busqueda en $compilacion" \
        "(los bancos necesitan VELDRA_BANCO=ON)." >&2
    exit 1
}
[ -f "$herramientas/CMakeCache.txt" ] || cmake -S "$aqui" -B "$herramientas" -G Ninja >/dev/null
cmake --build "$herramientas" -j "$hilos" >/dev/null
pv="$compilacion/bin/pedidos-veldra"
banco_busqueda=$(find "$compilacion" -type f -name banco_busqueda -perm -u+x | head -1)
[ -d "$trabajo/npm/node_modules/xlsx" ] ||
    npm install --silent --prefix "$trabajo/npm" xlsx@0.18.5 >/dev/null

resultados="$trabajo/resultados.tsv"
otras="$trabajo/otras.tsv"
contexto="$trabajo/contexto.tsv"
printf 'tamano\tprueba\tclave\therramienta\tsegundos\tmib\tvueltas\n' >"$resultados"
printf 'medida\tvalor\n' >"$otras"
{
    printf 'fecha\t%s\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
    printf 'commit\t%s\n' "$(git -C "$raiz" rev-parse --short HEAD)$(git -C "$raiz" diff --quiet HEAD -- src || echo ' (con cambios en src)')"
    printf 'nproc\t%s\n' "$(nproc)"
    printf 'carga_inicio\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf 'repeticiones\t%s\n' "$repeticiones"
} >"$contexto"

# medir TAMAÑO PRUEBA CLAVE HERRAMIENTA ORDEN...: VUELTAS veces (REPETICIONES por omisión);
# anota la mediana del tiempo transcurrido y la memoria residente máxima más alta. Una orden
# que termina con otro estado que ESTADO (0 por omisión) para la corrida.
medir() {
    local n="$1" prueba="$2" clave="$3" herramienta="$4"
    shift 4
    local vueltas="${VUELTAS:-$repeticiones}" esperado="${ESTADO:-0}" i estado t0 t1 ms kib
    : >"$trabajo/vueltas"
    for ((i = 0; i < vueltas; i++)); do
        estado=0
        # El reloj por fuera: %e de time solo da centésimas, poco para los tamaños chicos.
        t0=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$trabajo/tiempo" "$@" >/dev/null 2>"$trabajo/error" || estado=$?
        t1=$(date +%s%N)
        if [ "$estado" != "$esperado" ]; then
            echo "$herramienta ($n) terminó con $estado en vez de $esperado:" >&2
            cat "$trabajo/error" >&2
            exit 1
        fi
        echo "$(((t1 - t0) / 1000000)) $(tail -n 1 "$trabajo/tiempo")" >>"$trabajo/vueltas"
    done
    read -r ms kib < <(sort -n "$trabajo/vueltas" | awk '{t[NR] = $1; if ($2 > m) m = $2}
        END {print (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2), m}')
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$n" "$prueba" "$clave" "$herramienta" \
        "$(awk -v t="$ms" 'BEGIN{printf "%.3f", t/1000}')" \
        "$(awk -v k="$kib" 'BEGIN{printf "%.1f", k/1024}')" "$vueltas" | tee -a "$resultados"
}

for n in "${tamanos[@]}"; do
    d="$trabajo/n$n"
    # openpyxl y SheetJS tardan diez veces lo nuestro: a 1.000.000, una vuelta.
    lentas=$repeticiones
    [ "$n" -le 100000 ] || lentas=1
    rm -rf "$d" && mkdir -p "$d"
    "$pv" --carpeta "$d" demo "$d/vn" --productos "$n" >/dev/null
    medir "$n" escribir generar "pedidos-veldra generar" \
        "$pv" --carpeta "$d" generar --archivo "$d/hoja.xlsx"
    "$pv" --carpeta "$d" hoja "$d/hoja.xlsx" | tail -n +2 >"$d/hoja.csv"
    $PY "$aqui/pares.py" a_tsv "$d/hoja.csv" "$d/filas.tsv"
    medir "$n" escribir libxlsxwriter "libxlsxwriter (memoria constante)" \
        "$herramientas/escribir_xlsxwriter" "$d/filas.tsv" "$d/xlsxwriter.xlsx"
    VUELTAS=$lentas medir "$n" escribir openpyxl_escribir "openpyxl (solo escritura)" \
        $PY "$aqui/pares.py" escribir "$d/filas.tsv" "$d/openpyxl.xlsx"

    # `leer` termina con 1 y un aviso si la hoja no trae pedidos (la recién generada no los trae).
    ESTADO=1 medir "$n" leer leer "pedidos-veldra leer" "$pv" --carpeta "$d" leer "$d/hoja.xlsx"
    medir "$n" leer hoja "pedidos-veldra hoja" "$pv" --carpeta "$d" hoja "$d/hoja.xlsx"
    VUELTAS=$lentas medir "$n" leer openpyxl_leer "openpyxl (solo lectura)" \
        $PY "$aqui/pares.py" leer "$d/hoja.xlsx"
    VUELTAS=$lentas medir "$n" leer sheetjs "SheetJS" \
        env NODE_PATH="$trabajo/npm/node_modules" node "$aqui/leer_sheetjs.js" "$d/hoja.xlsx"
    medir "$n" leer suelo "suelo: unzip -p, wc -c" \
        sh -c "unzip -p '$d/hoja.xlsx' xl/worksheets/sheet1.xml | wc -c"

    inv=$(find "$d/vn" -maxdepth 2 -iname vdctainv.dbf | head -1)
    medir "$n" recorrer tabla "pedidos-veldra tabla vdctainv" "$pv" --carpeta "$d" tabla "$inv"
    medir "$n" recorrer cat "cat vdctainv.dbf" cat "$inv"
    rm -f "$d/hoja.csv" "$d/filas.tsv" "$d/xlsxwriter.xlsx" "$d/openpyxl.xlsx"
done

# La búsqueda de clientes entre 100.000, por la orden (abre la lista y busca una vez) con dos
# palabras sin tildes, como se teclean; debe hallar clientes.
d="$trabajo/n${tamanos[0]}"
cli=$(find "$d/vn" -maxdepth 2 -iname vdctacli.dbf | head -1)
"$herramientas/ampliar_tabla" "$cli" 100000 codcli B >/dev/null
palabras="panaderia camoruco"
hallados=$("$pv" --carpeta "$d" clientes --buscar "$palabras" | tail -n +2 | wc -l)
if [ "$hallados" -eq 0 ]; then
    echo "La búsqueda «$palabras» no halló clientes: la medida no serviría." >&2
    exit 1
fi
printf 'clientes_hallados\t%s\n' "$hallados" >>"$otras"
medir 100000 buscar buscar_cli "pedidos-veldra clientes --buscar \"$palabras\"" \
    "$pv" --carpeta "$d" clientes --buscar "$palabras"

# Y con la lista ya abierta, como en la ventana (banco_busqueda, Google Benchmark).
echo "banco_busqueda..."
"$banco_busqueda" --benchmark_repetitions="$repeticiones" \
    --benchmark_report_aggregates_only=true --benchmark_out="$trabajo/busqueda.json" \
    --benchmark_out_format=json >/dev/null 2>"$trabajo/error" || {
    cat "$trabajo/error" >&2
    exit 1
}

# Lecturas del disco por renglón de un pedido (strace).
echo "lecturas_pedido.sh $renglones_lecturas..."
lecturas=$(COMPILACION="$compilacion" HILOS="$hilos" TRABAJO="$trabajo/lecturas-pedido" \
    bash "$aqui/lecturas_pedido.sh" "$renglones_lecturas")
echo "$lecturas"
printf 'lecturas_renglones\t%s\nlecturas_pread64\t%s\n' \
    "$(awk '{print $3}' <<<"$lecturas")" "$(awk '{print $5}' <<<"$lecturas")" >>"$otras"

# El pedido de una hoja con PEDIDO lleno en FILAS_PEDIDO filas, sobre un inventario con un
# producto por fila. Armar los datos lleva unos minutos: se hace una vez y se guarda una
# copia limpia, que se restaura antes de cada pedido (el pedido escribe en las tablas).
if [ "$filas_pedido" -gt 0 ]; then
    g="$trabajo/pedido-$filas_pedido"
    if [ ! -f "$g/listo" ]; then
        echo "Armando la hoja de $filas_pedido renglones en $g (una vez)..."
        rm -rf "$g" && mkdir -p "$g/datos"
        "$pv" --carpeta "$g/datos/app" demo "$g/datos/vn" \
            --productos "$((filas_pedido < 1000000 ? filas_pedido : 1000000))" >/dev/null
        inv=$(find "$g/datos/vn" -maxdepth 2 -iname vdctainv.dbf | head -1)
        "$herramientas/ampliar_tabla" "$inv" "$filas_pedido" codart Z >/dev/null
        "$pv" --carpeta "$g/datos/app" generar --archivo "$g/hoja.xlsx" >/dev/null
        "$pv" --carpeta "$g/datos/app" hoja "$g/hoja.xlsx" | tail -n +2 >"$g/hoja.csv"
        $PY "$aqui/pares.py" a_tsv --con-pedido "$g/hoja.csv" "$g/filas.tsv"
        lineas=$(($(wc -l <"$g/filas.tsv") - 1))
        if [ "$lineas" -ne "$filas_pedido" ]; then
            echo "La hoja generada tiene $lineas filas y no $filas_pedido." >&2
            exit 1
        fi
        "$herramientas/escribir_xlsxwriter" "$g/filas.tsv" "$g/devuelta.xlsx"
        rm -f "$g/hoja.xlsx" "$g/hoja.csv" "$g/filas.tsv"
        cp -a "$g/datos" "$g/limpio"
        touch "$g/listo"
    fi
    rm -rf "$g/datos" && cp -a "$g/limpio" "$g/datos"
    cliente=$("$pv" --carpeta "$g/datos/app" clientes | sed -n 2p | cut -d, -f1)
    VUELTAS=1 medir "$filas_pedido" pedido pedido "pedidos-veldra pedido" \
        "$pv" --carpeta "$g/datos/app" pedido "$g/devuelta.xlsx" --cliente "$cliente"
fi

printf 'carga_fin\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$contexto"
$PY "$aqui/informe.py" "$trabajo" "$raiz/docs"
gnuplot -e "datos='$trabajo/grafico.dat'; salida='$raiz/docs/comparativa.svg'" "$aqui/grafico.gp"
echo "Tabla: docs/comparativa.md; gráfico: docs/comparativa.svg; objetivos también en docs/rendimiento.md"
