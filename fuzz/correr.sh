#!/usr/bin/env bash
# Compila los arneses de libFuzzer con clang (ASan + UBSan) y corre cada uno SEGUNDOS
# (60 por omisión) sobre una copia de su corpus de semillas, uno tras otro.
#
#   bash fuzz/correr.sh [SEGUNDOS] [ARNÉS...]
#
# Variables: COMPILACION (carpeta de compilación, build-fuzz/ del clon), TRABAJO (corpus que
# crece y fallos encontrados, build-fuzz/trabajo), PARALELO=1 para correrlos a la vez.
# Un fallo deja su entrada en TRABAJO/fallos/ARNÉS/ y hace que el guion termine con error.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-60}"
shift || true
arneses=("$@")
[ ${#arneses[@]} -gt 0 ] || arneses=(dbf xlsx xls expresion f_saca)
compilacion="${COMPILACION:-$raiz/build-fuzz}"
trabajo="${TRABAJO:-$raiz/build-fuzz/trabajo}"

cmake -S "$raiz/fuzz" -B "$compilacion" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$compilacion" -j "${HILOS:-4}" >/dev/null

correr_uno() {
    local a="$1"
    local corpus="$trabajo/corpus/$a" fallos="$trabajo/fallos/$a"
    mkdir -p "$corpus" "$fallos"
    cp -n "$raiz/fuzz/corpus/$a/"* "$corpus/"
    # Topes por entrada: 10 s y 2 GiB (los lectores rechazan antes lo que pase de sus topes).
    "$compilacion/fuzz_$a" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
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
[ $estado = 0 ] || echo "Algún arnés encontró un fallo: mire $trabajo/fallos y $trabajo/*.log" >&2
exit $estado
