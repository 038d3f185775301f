#!/usr/bin/env bash
# La comprobación de capas falla de verdad: sobre un árbol pequeño con una inclusión hacia
# arriba, con "..", o con Qt en el núcleo, debe fallar y nombrar el archivo; sobre uno
# correcto, pasar.
set -euo pipefail
comprobar=$1
raiz=$(mktemp -d); trap 'rm -rf "$raiz"' EXIT
arbol() {
  rm -rf "$raiz/src"
  for c in tablas expresion hoja nucleo demo ventanas app; do mkdir -p "$raiz/src/$c"; done
  echo '#include "tablas/tabla.h"' > "$raiz/src/nucleo/bien.cpp"
  echo '#include <QWidget>' > "$raiz/src/ventanas/bien.cpp"
}
espera() {  # espera CODIGO ARCHIVO_QUE_DEBE_NOMBRAR
  set +e; salida=$("$comprobar" "$raiz" 2>&1); rc=$?; set -e
  if [ "$rc" -ne "$1" ] || [[ "$salida" != *"$2"* ]]; then
    echo "Se esperaba estado $1 y '$2'; salió $rc:"; echo "$salida"; exit 1
  fi
}
arbol; espera 0 "hacia abajo"
arbol; echo '#include "nucleo/sesion/sesion.h"' > "$raiz/src/tablas/malo.cpp"; espera 1 "src/tablas/malo.cpp"
arbol; echo '#include "demo/datos_demo.h"' > "$raiz/src/ventanas/malo.h"; espera 1 "src/ventanas/malo.h"
arbol; echo '#include "../nucleo/x.h"' > "$raiz/src/hoja/malo.cpp"; espera 1 "src/hoja/malo.cpp"
arbol; echo '#include <QString>' > "$raiz/src/nucleo/malo.cpp"; espera 1 "src/nucleo/malo.cpp"
echo "La comprobación de capas detecta las cuatro faltas."
