#!/usr/bin/env bash
# Compila y pasa todas las pruebas: la compilación normal y otra con AddressSanitizer y
# UndefinedBehaviorSanitizer. Instala antes lo que falte (apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh pruebas
nucleos=$(nproc)
# Las pruebas y los bancos, explícitos: scripts/ejecutar.sh deja la misma carpeta sin ellos.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_PRUEBAS=ON -DVELDRA_BANCO=ON >/dev/null
cmake --build build -j"$nucleos"
(cd build && ctest --output-on-failure --no-tests=error -j"$nucleos")
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRA_SANITIZAR=ON -DVELDRA_PRUEBAS=ON >/dev/null
cmake --build build-asan -j"$nucleos"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j"$nucleos" -E formato_del_codigo)
