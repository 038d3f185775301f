"""Pone en settings.xml de un .ods la hoja activa, como la guarda LibreOffice con ventana.

LibreOffice sin ventana (--headless --convert-to ods) no guarda vistas, y sin ellas el
lector toma la primera hoja. Uso: vista_activa_ods.py ARCHIVO.ods HOJA
"""

import os
import sys
import zipfile
from xml.sax.saxutils import escape

VISTA = (
    '<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>'
    '<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>'
    '<config:config-item config:name="ActiveTable" config:type="string">{}</config:config-item>'
    "</config:config-item-map-entry></config:config-item-map-indexed>"
)
CONJUNTO = '<config:config-item-set config:name="ooo:view-settings">'


def main(ruta, hoja):
    temporal = ruta + ".tmp"
    with zipfile.ZipFile(ruta) as entrada, zipfile.ZipFile(temporal, "w") as salida:
        for info in entrada.infolist():
            datos = entrada.read(info.filename)
            if info.filename == "settings.xml":
                texto = datos.decode("utf-8")
                i = texto.index(CONJUNTO) + len(CONJUNTO)
                datos = (texto[:i] + VISTA.format(escape(hoja)) + texto[i:]).encode("utf-8")
            # El mismo orden, con mimetype primero y sin comprimir, como lo dejó LibreOffice.
            salida.writestr(info, datos)
    os.replace(temporal, ruta)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
