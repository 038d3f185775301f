#!/usr/bin/env bash
# El programa de verdad en un servidor X de verdad (Xvfb): arranca sobre la demostración con
# qqauto.qqq y llega al menú principal; una segunda copia termina enseguida con 0 y la
# primera sigue; Bloq Mayús está encendido mientras corre y apagado otra vez tras SIGTERM.
# Después, sin qqauto.qqq, se escribe la clave de la demostración en la entrada con xdotool,
# se llega al menú y se sale por la ventana de salida.
#
#   prueba_x11.sh PROGRAMA
set -euo pipefail
programa=$1
for o in Xvfb xdotool xset; do
  command -v "$o" >/dev/null || { echo "falta $o (scripts/dependencias.sh pruebas lo instala)"; exit 1; }
done
trabajo=$(mktemp -d)
cleanup() {
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$trabajo"
}
trap cleanup EXIT
# -noreset: sin él, Xvfb se reinicia (y con él el estado del teclado) cuando se va su último
# cliente, y no se podría ver que Bloq Mayús se apagó.
# -displayfd: Xvfb elige un número de pantalla libre y lo escribe (dos pruebas en X a la vez
# no chocan).
Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp 3>"$trabajo/pantalla" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$trabajo/pantalla" ] && break; sleep 0.1; done
pantalla=:$(head -1 "$trabajo/pantalla")
[ "$pantalla" != : ] || { echo "Xvfb no arrancó"; exit 1; }
export DISPLAY=$pantalla XDG_RUNTIME_DIR=$trabajo/run QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do xset q >/dev/null 2>&1 && break; sleep 0.1; done
mayus() { xset q | grep -o 'Caps Lock: *\(on\|off\)' | awk '{print $3}'; }
espera_ventana() {  # espera_ventana TITULO: el id de la ventana visible con ese título
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
app=$trabajo/app
"$programa" --carpeta "$app" demo "$trabajo/vn" >/dev/null
touch "$app/qqauto.qqq"
[ "$(mayus)" = off ] || { echo "Bloq Mayús ya estaba encendido"; exit 1; }

"$programa" --carpeta "$app" >"$trabajo/salida1.txt" 2>&1 &
pid=$!
espera_ventana "Pedidos VELDRA v1.6" >/dev/null || { echo "no apareció el menú principal"; cat "$trabajo/salida1.txt"; exit 1; }
[ "$(mayus)" = on ] || { echo "Bloq Mayús no se encendió"; exit 1; }
set +e
timeout 20 "$programa" --carpeta "$app" >"$trabajo/salida2.txt" 2>&1
estado=$?
set -e
[ "$estado" -eq 0 ] || { echo "la segunda copia terminó con $estado"; cat "$trabajo/salida2.txt"; exit 1; }
[ ! -s "$trabajo/salida2.txt" ] || { echo "la segunda copia dijo algo:"; cat "$trabajo/salida2.txt"; exit 1; }
kill -0 "$pid" || { echo "la primera copia no siguió"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "SIGTERM no terminó el programa"; exit 1; fi
pid=
[ "$(mayus)" = off ] || { echo "Bloq Mayús quedó encendido tras SIGTERM"; exit 1; }

# Sin qqauto.qqq: la entrada pide la clave.
rm "$app/qqauto.qqq"
"$programa" --carpeta "$app" >"$trabajo/salida3.txt" 2>&1 &
pid=$!
espera_ventana "Seguridad - Pedidos VELDRA" >/dev/null || { echo "no apareció la entrada"; cat "$trabajo/salida3.txt"; exit 1; }
sleep 0.5
xdotool type --delay 50 "demo"
xdotool key Return
menu=$(espera_ventana "Pedidos VELDRA v1.6") || { echo "la clave no llevó al menú"; cat "$trabajo/salida3.txt"; exit 1; }
# Y se sale como sale un usuario: Esc en el menú abre la salida, la S la confirma y el botón
# que aparece (460 × 262; el botón, de 320 de ancho, crece desde y = 162) termina el programa.
sleep 0.5
xdotool key Escape
salida=$(espera_ventana "Salida del Sistema") || { echo "Esc no abrió la salida"; cat "$trabajo/salida3.txt"; exit 1; }
sleep 0.5
xdotool key s
sleep 1
xdotool mousemove --window "$salida" 230 200 click 1
# El menú se cierra al volverse activo con la salida confirmada; sin gestor de ventanas nadie
# lo activa al cerrarse la salida: un clic sobre él hace lo que haría el gestor.
sleep 0.5
xdotool mousemove --window "$menu" 3 400 click 1
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "la salida no terminó el programa"; cat "$trabajo/salida3.txt"; exit 1; fi
set +e
wait "$pid"
estado=$?
set -e
pid=
[ "$estado" -eq 0 ] || { echo "la salida terminó con $estado"; cat "$trabajo/salida3.txt"; exit 1; }
[ "$(mayus)" = off ] || { echo "Bloq Mayús quedó encendido tras salir"; exit 1; }
# Una entrada que se cierra sin usuario termina el programa al momento: también devuelve
# Bloq Mayús.
"$programa" --carpeta "$app" >"$trabajo/salida4.txt" 2>&1 &
pid=$!
id=$(espera_ventana "Seguridad - Pedidos VELDRA") || { echo "no apareció la entrada"; exit 1; }
sleep 0.5
[ "$(mayus)" = on ] || { echo "Bloq Mayús no se encendió en la entrada"; exit 1; }
xdotool windowactivate --sync "$id" key Escape 2>/dev/null || xdotool key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "cerrar la entrada no terminó el programa"; exit 1; fi
pid=
[ "$(mayus)" = off ] || { echo "Bloq Mayús quedó encendido tras una entrada sin usuario"; exit 1; }
echo "El programa arranca en X, una sola copia, con Bloq Mayús encendido y devuelto."
