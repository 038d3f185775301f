#!/usr/bin/env bash
# Falla si un fuente de src/ incluye una capa que está por encima de la suya (las flechas solo
# van hacia abajo) o si una capa sin ventanas incluye Qt. Cada capa puede incluir las de su
# lista; un "../" en un #include también falla, porque saltaría la regla.
set -euo pipefail
# Uso: comprobar_capas.sh [RAIZ]   (por omisión, la del repositorio)
cd "${1:-$(dirname "$0")/..}"
declare -A permitidas=(
  [tablas]="tablas"
  [expresion]="tablas expresion"
  [hoja]="tablas hoja"
  [nucleo]="tablas expresion hoja nucleo"
  [demo]="tablas expresion hoja nucleo demo"
  [ventanas]="tablas expresion hoja nucleo ventanas"
  [app]="tablas expresion hoja nucleo demo ventanas app"
)
sin_qt="tablas expresion hoja nucleo demo"
capas=" ${!permitidas[*]} "
fallos=0
for capa in "${!permitidas[@]}"; do
  [ -d "src/$capa" ] || { echo "Falta la capa src/$capa."; fallos=1; continue; }
  while IFS=: read -r archivo linea texto; do
    incluida=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]*)\/.*/\1/' <<<"$texto")
    if [[ "$texto" == *'"../'* || "$texto" == *'/../'* ]]; then
      echo "$archivo:$linea: inclusión con \"..\": $texto"; fallos=1
    elif [[ "$capas" == *" $incluida "* && " ${permitidas[$capa]} " != *" $incluida "* ]]; then
      echo "$archivo:$linea: la capa $capa no puede incluir $incluida: $texto"; fallos=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "src/$capa" --include='*.h' --include='*.cpp' || true)
  if [[ " $sin_qt " == *" $capa "* ]]; then
    if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "src/$capa" --include='*.h' --include='*.cpp'; then
      echo "La capa $capa no puede incluir Qt (arriba)."; fallos=1
    fi
  fi
done
[ "$fallos" -eq 0 ] && echo "Las capas solo incluyen hacia abajo."
exit "$fallos"
