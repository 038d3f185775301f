#!/usr/bin/env bash
# El paquete de Debian de esta compilación: cpack lo arma, lintian no le encuentra errores,
# la entrada del escritorio y el metainfo pasan sus validadores y, desempaquetado en una
# raíz temporal, su pedidos-veldra encuentra sus recursos desde el prefijo instalado (crea la
# demostración y sus tablas propias desde las de origen) y, en un servidor X de verdad, va
# de la entrada con la clave de la demostración al menú principal.
#
#   prueba_paquete.sh COMPILACION PRUEBA_X11
set -euo pipefail
compilacion=$(cd "$1" && pwd)
prueba_x11=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
for o in cpack lintian dpkg-deb desktop-file-validate appstreamcli; do
  command -v "$o" >/dev/null || { echo "falta $o (scripts/dependencias.sh pruebas lo instala)"; exit 1; }
done
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

cpack -G DEB --config "$compilacion/CPackConfig.cmake" -B "$trabajo/cpack" >"$trabajo/cpack.log" 2>&1 ||
  { cat "$trabajo/cpack.log"; exit 1; }
deb=$(ls "$trabajo"/cpack/pedidos-veldra_*.deb)
echo "paquete: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# lintian: ningún error; los avisos se muestran.
lintian --tag-display-limit 0 "$deb" >"$trabajo/lintian.txt" 2>/dev/null || true
grep -v '^running with root' "$trabajo/lintian.txt" || true
if grep -q '^E:' "$trabajo/lintian.txt"; then echo "lintian encontró errores"; exit 1; fi

# Lo que pide un programa de escritorio, en su sitio.
raiz=$trabajo/raiz
dpkg-deb -x "$deb" "$raiz"
for f in usr/bin/pedidos-veldra usr/libexec/pedidos-veldra/pedidos-veldra-ventanas \
         usr/share/applications/pedidos-veldra.desktop \
         usr/share/icons/hicolor/scalable/apps/pedidos-veldra.svg \
         usr/share/metainfo/ve.veldra.PedidosVeldra.metainfo.xml \
         usr/share/pedidos-veldra/plantilla/pedidox.xlsx \
         usr/share/pedidos-veldra/origen/xsistema.dbf usr/share/pedidos-veldra/origen/xidioma.txt \
         usr/share/pedidos-veldra/instalacion.ini.ejemplo \
         usr/share/doc/pedidos-veldra/copyright usr/share/man/man1/pedidos-veldra.1.gz; do
  [ -e "$raiz/$f" ] || { echo "falta en el paquete: /$f"; exit 1; }
done
desktop-file-validate "$raiz/usr/share/applications/pedidos-veldra.desktop"
appstreamcli validate --no-net --pedantic \
  "$raiz/usr/share/metainfo/ve.veldra.PedidosVeldra.metainfo.xml" >"$trabajo/appstream.txt" 2>&1 ||
  { cat "$trabajo/appstream.txt"; exit 1; }

# El programa instalado, lejos de las fuentes y de la compilación: sus recursos salen del
# prefijo instalado.
programa=$raiz/usr/bin/pedidos-veldra
cd "$trabajo"
"$programa" --carpeta "$trabajo/app" demo "$trabajo/vn" >/dev/null
[ -e "$trabajo/app/xsistema.dbf" ] || { echo "las tablas propias no salieron del origen instalado"; exit 1; }
"$programa" --carpeta "$trabajo/app" generar --archivo "$trabajo/hoja.xlsx" >/dev/null
bash "$prueba_x11" "$programa"
echo "El paquete se instala y su programa arranca con los recursos instalados."
