#!/usr/bin/env bash
# Arma el paquete de Debian del programa (cpack -G DEB) en una compilación Release sin
# pruebas, y lo deja en paquete/. Instala antes lo que falte para compilar y empaquetar.
#
#   scripts/paquete.sh          después: sudo apt install ./paquete/pedidos-veldra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh paquete
cmake -S . -B build-paquete -DCMAKE_BUILD_TYPE=Release -DVELDRA_PRUEBAS=OFF -DVELDRA_BANCO=OFF \
  -DVELDRA_AVISOS_SON_ERRORES=OFF >/dev/null
cmake --build build-paquete -j"$(nproc)"
mkdir -p paquete
cpack -G DEB --config build-paquete/CPackConfig.cmake -B build-paquete/cpack >/dev/null
cp build-paquete/cpack/pedidos-veldra_*.deb paquete/
ls -1 paquete/pedidos-veldra_*.deb
