#!/usr/bin/python3
"""Las entradas de un zip con sus bytes comprimidos, leídos de la cabecera local con
zipfile (un lector independiente del nuestro).

Uso: entradas_zip.py ZIP
Una línea por entrada: nombre (JSON), método, CRC, tamaño comprimido, tamaño, SHA-256 de los
bytes comprimidos tal como están en el archivo.
"""
import hashlib
import json
import struct
import sys
import zipfile

ruta = sys.argv[1]
with zipfile.ZipFile(ruta) as z, open(ruta, "rb") as f:
    if z.testzip() is not None:
        raise SystemExit("CRC incorrecto en " + z.testzip())
    for info in z.infolist():
        f.seek(info.header_offset)
        cabecera = f.read(30)
        firma, = struct.unpack("<I", cabecera[:4])
        if firma != 0x04034B50:
            raise SystemExit("cabecera local dañada: " + info.filename)
        largo_nombre, largo_extra = struct.unpack("<HH", cabecera[26:30])
        f.seek(info.header_offset + 30 + largo_nombre + largo_extra)
        crudo = f.read(info.compress_size)
        print(json.dumps(info.filename, ensure_ascii=False), info.compress_type, info.CRC,
              info.compress_size, info.file_size, hashlib.sha256(crudo).hexdigest(), sep="\t")
