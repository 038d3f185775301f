"""Lectura de matriz.txt, compartida por los generadores de Python."""

import os
import re

RUTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "matriz.txt")


def desescapar(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "s": " ", "\\": "\\"}[m.group(1)], s)


def receta(s):
    tipo, _, resto = s.partition(" ")
    if tipo == "formula":
        expresion, _, guardado = resto.partition(" => ")
        return ("formula", expresion, receta(guardado))
    return (tipo, desescapar(resto))


def celda(ref):
    """'B7' -> (fila 0-based, columna 0-based)."""
    m = re.fullmatch(r"([A-Z]+)([0-9]+)", ref)
    col = 0
    for letra in m.group(1):
        col = col * 26 + ord(letra) - 64
    return int(m.group(2)) - 1, col - 1


def leer(libro):
    """Las celdas de un libro ("1900" o "1904"): (fila, columna, receta, formato)."""
    filas = []
    with open(RUTA, encoding="utf-8") as f:
        for linea in f:
            linea = linea.rstrip("\n")
            if not linea.strip() or linea.startswith("#"):
                continue
            if linea.endswith(" |"):
                linea = linea[:-2]
            campos = linea.split(" | ")
            if campos[0] == "rango" or campos[1] != libro:
                continue
            fila, col = celda(campos[0])
            formato = None if campos[3] == "-" else campos[3]
            filas.append((fila, col, receta(campos[2]), formato))
    filas.sort(key=lambda x: (x[0], x[1]))
    return filas
