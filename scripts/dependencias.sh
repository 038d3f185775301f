#!/usr/bin/env bash
# Instala con apt-get los paquetes de Debian 12 que faltan para compilar y, con el
# argumento "pruebas", también los de las pruebas y los bancos.
# Uso: scripts/dependencias.sh [ejecutar|pruebas|paquete]
set -euo pipefail
paquetes=(cmake g++ make pkg-config git
  libzip-dev libexpat1-dev libpugixml-dev libdeflate-dev zlib1g-dev libssl-dev
  # Qt 6 y, para el botón de audio, los complementos de GStreamer (sin ellos el reproductor
  # de Qt 6.4 cae al crearse).
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n qt6-qpa-plugins
  libqt6svg6 fonts-dejavu-core gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # Bloq Mayús en X11, por XKB.
  libx11-dev)
if [ "${1:-}" = ejecutar ]; then
  paquetes+=(python3 python3-openpyxl)
fi
if [ "${1:-}" = paquete ]; then
  paquetes+=(dpkg-dev file)
fi
if [ "${1:-}" = pruebas ]; then
  paquetes+=(googletest libgtest-dev libbenchmark-dev clang-format
    python3 python3-dbf python3-dbfread python3-openpyxl python3-xlsxwriter python3-xlrd
    libreoffice-calc-nogui libxlsxwriter-dev locales hyperfine nodejs libdbd-xbase-perl clang
    # El PDF del catálogo, leído por pdftotext, pdfimages y pdfinfo.
    poppler-utils
    # La prueba con un servidor X de verdad: Xvfb, xdotool y xset.
    xvfb xdotool x11-xserver-utils
    # El paquete de Debian (cpack con dpkg-shlibdeps) y sus validadores.
    dpkg-dev file lintian desktop-file-utils appstream)
fi
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_="sudo"
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
# Las pruebas pasan también con la configuración regional española.
if [ "${1:-}" = pruebas ] && ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  $sudo_ sed -i 's/^# *es_ES.UTF-8 UTF-8/es_ES.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $sudo_ tee -a /etc/locale.gen >/dev/null
  $sudo_ locale-gen >/dev/null
fi
