#!/usr/bin/env python3
"""Comprueba con index_dump (libdbd-xbase-perl) las etiquetas NUMPED de vdencped (numped) y
de vdrenped (numped+item) de una empresa: cada registro de la tabla, borrados incluidos
(python3-dbf los da en su orden), tiene en el índice su clave y ninguna otra entrada sobra.

comprobar_indices.py CARPETA_EMPRESA: imprime "bien" o las diferencias y sale con 1."""
import subprocess
import sys

import dbf

carpeta = sys.argv[1]
etiquetas = {"vdencped": ["numped"], "vdrenped": ["numped", "item"]}
mal = False
for nombre, campos in etiquetas.items():
    t = dbf.Table(f"{carpeta}/{nombre}.dbf", codepage="cp1252")
    t.open(dbf.READ_ONLY)
    esperadas = sorted(("".join(str(r[c]).ljust(t.field_info(c).length) for c in campos)
                        .rstrip(), dbf.recno(r) + 1) for r in t)
    t.close()
    salida = subprocess.run(["index_dump", "-type=char", f"{carpeta}/{nombre}.cdx", "NUMPED"],
                            capture_output=True, text=True, encoding="cp1252", check=True).stdout
    leidas = []
    for linea in salida.splitlines():
        clave, _, registro = linea.rpartition(" ")
        leidas.append((clave.rstrip(), int(registro)))
    leidas.sort()
    if leidas != esperadas:
        mal = True
        print(f"{nombre}: el índice tiene {len(leidas)} entradas y la tabla {len(esperadas)}"
              f" registros; sobran {sorted(set(leidas) - set(esperadas))[:5]}, faltan"
              f" {sorted(set(esperadas) - set(leidas))[:5]}")
print("mal" if mal else "bien")
sys.exit(1 if mal else 0)
