#!/usr/bin/env bash
# Compila los arneses de libFuzzer con clang (ASan + UBSan) y, para cada uno:
#   1. pasa una vez cada entrada de su corpus de semillas (fuzz/corpus/ARNÉS, -runs=0);
#   2. busca SEGUNDOS (60 por omisión) al azar sobre una copia de ese corpus, que crece.
#
#   bash fuzz/correr.sh [SEGUNDOS] [ARNÉS...]
#
# Variables: COMPILACION (carpeta de compilación, build-fuzz/ del clon), TRABAJO (corpus que
# crece y fallos encontrados, build-fuzz/trabajo), PARALELO=1 para buscar con todos a la vez.
#
# Termina con:
#   0  sin fallos;
#   10 solo hallazgos nuevos de la búsqueda al azar: cada entrada queda en
#      TRABAJO/fallos/ARNÉS/ y la lista sale junta al final;
#   otro código, un error: una semilla que falla (2, sin buscar al azar: es un fallo con una
#      entrada conocida, que no debe entrar en la rama principal) o los arneses que no se
#      compilan.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-60}"
shift || true
arneses=("$@")
[ ${#arneses[@]} -gt 0 ] || arneses=(dbf xlsx xls ods expresion f_saca)
compilacion="${COMPILACION:-$raiz/build-fuzz}"
trabajo="${TRABAJO:-$raiz/build-fuzz/trabajo}"

cmake -S "$raiz/fuzz" -B "$compilacion" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$compilacion" -j "${HILOS:-4}" >/dev/null
mkdir -p "$trabajo"

# Topes por entrada: 10 s y 2 GiB (los lectores rechazan antes lo que pase de sus topes).
topes=(-timeout=10 -rss_limit_mb=2048)

# Cada semilla una vez, sin mutar nada: -runs=0 ejecuta el corpus que se le da y termina.
probar_semillas() {
    local a="$1"
    local semillas="$raiz/fuzz/corpus/$a" fallos="$trabajo/semillas/$a"
    local log="$trabajo/$a.semillas.log"
    rm -rf "$fallos"
    mkdir -p "$fallos"
    if [ -z "$(ls -A "$semillas" 2>/dev/null)" ]; then
        echo "no hay semillas en $semillas" >"$log"
        return 1
    fi
    "$compilacion/fuzz_$a" -runs=0 "${topes[@]}" -print_final_stats=1 \
        -artifact_prefix="$fallos/" "$semillas" >"$log" 2>&1
}

semillas_mal=()
for a in "${arneses[@]}"; do probar_semillas "$a" || semillas_mal+=("$a"); done
if [ ${#semillas_mal[@]} -gt 0 ]; then
    for a in "${semillas_mal[@]}"; do
        echo "ERROR: fuzz_$a falla con una entrada de su corpus de semillas (fuzz/corpus/$a)." >&2
        # La entrada que libFuzzer guardó se llama como su SHA-1: se busca la semilla igual.
        for f in "$trabajo/semillas/$a"/*; do
            [ -f "$f" ] || continue
            sha=$(sha1sum "$f" | cut -d' ' -f1)
            semilla=$(sha1sum "$raiz/fuzz/corpus/$a"/* | awk -v s="$sha" '$1 == s {print $2}')
            echo "  la semilla: ${semilla:-(no encontrada; entrada guardada en $f)}" >&2
        done
        echo "  --- final de $trabajo/$a.semillas.log:" >&2
        tail -n 30 "$trabajo/$a.semillas.log" | sed 's/^/  /' >&2
    done
    exit 2
fi

correr_uno() {
    local a="$1"
    local corpus="$trabajo/corpus/$a" fallos="$trabajo/fallos/$a"
    mkdir -p "$corpus" "$fallos"
    cp -n "$raiz/fuzz/corpus/$a/"* "$corpus/"
    "$compilacion/fuzz_$a" -max_total_time="$segundos" "${topes[@]}" \
        -print_final_stats=1 -artifact_prefix="$fallos/" "$corpus" \
        >"$trabajo/$a.log" 2>&1
}

estado=0
if [ "${PARALELO:-0}" = 1 ]; then
    for a in "${arneses[@]}"; do correr_uno "$a" & done
    for a in "${arneses[@]}"; do wait -n || estado=1; done
else
    for a in "${arneses[@]}"; do correr_uno "$a" || estado=1; done
fi

for a in "${arneses[@]}"; do
    ejec=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$trabajo/$a.log" | grep -o '[0-9]*$' || true)
    ultima=$(grep -E '^#[0-9]+' "$trabajo/$a.log" | tail -1 || true)
    fallos=$(find "$trabajo/fallos/$a" -type f | wc -l)
    printf '%-10s ejecuciones %-10s fallos %s  %s\n' "$a" "${ejec:-?}" "$fallos" \
        "$(grep -o 'cov: [0-9]* ft: [0-9]*' <<<"$ultima" || true)"
done
# Los hallazgos nuevos, juntos al final: dónde quedan sus entradas y el resumen del sanitizador.
total=$(find "$trabajo/fallos" -type f | wc -l)
if [ $estado != 0 ] || [ "$total" != 0 ]; then
    echo "Hallazgos nuevos de la búsqueda al azar (las semillas pasan todas):"
    for a in "${arneses[@]}"; do
        n=$(find "$trabajo/fallos/$a" -type f | wc -l)
        resumen=$(grep -m1 -E '^SUMMARY:|^==[0-9]+== ?ERROR:' "$trabajo/$a.log" || true)
        [ "$n" = 0 ] && [ -z "$resumen" ] && continue
        echo "  $a: $n entrada(s) en $trabajo/fallos/$a/  ${resumen:-(ver $trabajo/$a.log)}"
        find "$trabajo/fallos/$a" -type f | sort | sed 's/^/    /'
    done
    exit 10
fi
exit 0
