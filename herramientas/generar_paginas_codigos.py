#!/usr/bin/env python3
"""Genera src/tablas/paginas_codigos_datos.cpp: la mitad alta (0x80-0xFF) de cada
página de códigos como puntos de código Unicode. Los bytes que la página no define
(0x81, 0x8D, 0x8F, 0x90, 0x9D en 1252, por ejemplo) se toman como los controles C1
del mismo valor, igual que hace la conversión de Windows."""
import codecs
import sys

PAGINAS = [437, 850, 852, 866, 1250, 1251, 1252]

def fila(pagina):
    cod = codecs.lookup("cp%d" % pagina)
    puntos = []
    for b in range(0x80, 0x100):
        try:
            puntos.append(ord(cod.decode(bytes([b]))[0]))
        except UnicodeDecodeError:
            puntos.append(b)
    return puntos

def main(salida):
    with open(salida, "w", encoding="utf-8") as f:
        f.write("// Generado por herramientas/generar_paginas_codigos.py; no editar a mano.\n")
        f.write("#include \"paginas_codigos_datos.h\"\n\nnamespace veldra::tablas {\n\n")
        for p in PAGINAS:
            f.write("const char16_t mitad_alta_%d[128] = {\n" % p)
            pts = fila(p)
            for i in range(0, 128, 8):
                f.write("    " + ", ".join("0x%04X" % x for x in pts[i:i + 8]) + ",\n")
            f.write("};\n\n")
        f.write("}  // namespace veldra::tablas\n")

if __name__ == "__main__":
    main(sys.argv[1])
