#!/usr/bin/env bash
# Los lectores de .xlsx y .ods frente a sus referencias, con hyperfine, sobre la hoja de
# pedido de 100.000 filas × 6 columnas de banco_lector (que la escribe la primera vez, y la
# guarda como .ods con LibreOffice):
#   - el suelo: descomprimir la hoja (content.xml en el .ods) y contar sus bytes, sin analizar;
#   - pedidos-veldra hoja, que lee la hoja activa y la escribe como CSV;
#   - python3-openpyxl en modo de solo lectura, recorriendo todas las celdas (unos 10 s por
#     vuelta: se mide con menos vueltas).
# Uso: bench/hoja/banco_lector.sh [CARPETA_DE_COMPILACION]   (por omisión build)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
archivo="$build/bench/hoja/banco_lector_100000.xlsx"
mkdir -p "$(dirname "$archivo")"
[ -f "$archivo" ] || /usr/bin/python3 "$raiz/bench/hoja/banco_lector_generar.py" "$archivo"
ods="${archivo%.xlsx}.ods"
[ -f "$ods" ] || soffice -env:UserInstallation="file://$(dirname "$archivo")/perfil_libreoffice" \
  --headless --convert-to ods --outdir "$(dirname "$archivo")" "$archivo" > /dev/null
hyperfine --warmup 2 --runs 15 \
  -n "suelo: unzip -p | wc -c" "unzip -p '$archivo' xl/worksheets/sheet1.xml | wc -c" \
  -n "pedidos-veldra hoja" "'$build/bin/pedidos-veldra' hoja '$archivo' > /dev/null" \
  -n "suelo .ods: unzip -p content.xml | wc -c" "unzip -p '$ods' content.xml | wc -c" \
  -n "pedidos-veldra hoja (.ods)" "'$build/bin/pedidos-veldra' hoja '$ods' > /dev/null"
hyperfine --warmup 1 --runs 3 \
  -n "openpyxl read_only" \
  "/usr/bin/python3 -c 'import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1], read_only=True); [c.value for r in wb.active.iter_rows() for c in r]' '$archivo'"
