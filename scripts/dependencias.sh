#!/usr/bin/env bash
# Instala con apt-get los paquetes de Debian 12 que faltan para compilar y probar.
# Uso: scripts/dependencias.sh [pruebas]
set -euo pipefail
paquetes=(cmake g++ make pkg-config git)
if [ "${1:-}" = pruebas ]; then
  paquetes+=(googletest libgtest-dev libbenchmark-dev clang-format python3 python3-dbf python3-dbfread)
fi
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_="" ; [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq "${faltan[@]}"
fi
