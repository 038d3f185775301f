#!/usr/bin/python3
"""Descomprime un flujo deflate crudo con zlib de Python (independiente del nuestro) y lo
compara con lo original.

Uso: inflar.py COMPRIMIDO ORIGINAL
Escribe el CRC-32 de lo descomprimido; falla si el flujo no acaba en su bloque final, si le
sobran bytes o si lo descomprimido no es lo original.
"""
import sys
import zlib

comprimido = open(sys.argv[1], "rb").read()
original = open(sys.argv[2], "rb").read()
d = zlib.decompressobj(-15)
datos = d.decompress(comprimido) + d.flush()
if not d.eof:
    raise SystemExit("el flujo no acaba en su bloque final")
if d.unused_data:
    raise SystemExit("sobran %d bytes tras el bloque final" % len(d.unused_data))
if datos != original:
    raise SystemExit("lo descomprimido (%d bytes) no es lo original (%d bytes)"
                     % (len(datos), len(original)))
print(zlib.crc32(datos))
