#!/usr/bin/env bash
# Compila y pasa todas las pruebas: la compilación normal y otra con AddressSanitizer y
# UndefinedBehaviorSanitizer. Instala antes lo que falte (apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh pruebas
nucleos=$(nproc)
# Una prueba colgada no debe parar la integración sin decir cuál: a los 600 s se corta, se
# repite una vez (solo si se colgó; un fallo no se repite) y, si vuelve a colgarse, falla.
topes=(--timeout 600 --repeat after-timeout:2)
# Las pruebas y los bancos, explícitos: scripts/ejecutar.sh deja la misma carpeta sin ellos.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_PRUEBAS=ON -DVELDRA_BANCO=ON >/dev/null
cmake --build build -j"$nucleos"
(cd build && ctest --output-on-failure --no-tests=error -j"$nucleos" "${topes[@]}")
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDRA_SANITIZAR=ON -DVELDRA_PRUEBAS=ON >/dev/null
cmake --build build-asan -j"$nucleos"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j"$nucleos" "${topes[@]}" -E formato_del_codigo)
