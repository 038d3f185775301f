#!/usr/bin/env bash
# Falla si algún fuente C++ no sigue .clang-format.
set -euo pipefail
cf=${1:-clang-format}
cd "$(dirname "$0")/.."
mapfile -t fuentes < <(git ls-files '*.cpp' '*.h' 2>/dev/null | grep -v 'paginas_codigos_datos.cpp' || true)
if [ ${#fuentes[@]} -eq 0 ]; then
  mapfile -t fuentes < <(find src tests bench herramientas fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | grep -v 'paginas_codigos_datos.cpp')
fi
"$cf" --dry-run --Werror "${fuentes[@]}"
echo "Formato correcto en ${#fuentes[@]} archivos."
