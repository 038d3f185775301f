#!/usr/bin/env python3
"""Lee con python3-dbfread las tablas de pedidos de una empresa e imprime, separados por
tabuladores, las cabeceras (C numped cliente codven tot_ped cambio), los renglones
(R numped item cantidad precio tot_ren) y el número siguiente (N numero)."""
import sys

import dbfread

carpeta = sys.argv[1]


def tabla(nombre):
    return [dict(r) for r in dbfread.DBF(f"{carpeta}/{nombre}.dbf", encoding="cp1252",
                                         char_decode_errors="strict")]


cab = tabla("vdencped")
ren = tabla("vdrenped")
num = tabla("vdnumped")
for c in cab:
    print("C", c["NUMPED"], c["CLIENTE"], c["CODVEN"], "%.2f" % c["TOT_PED"], "%.4f" % c["CAMBIO"],
          sep="\t")
for r in ren:
    print("R", r["NUMPED"], r["ITEM"].rstrip(), "%.2f" % r["CANTIDAD"], "%.2f" % r["PRECIO"],
          "%.2f" % r["TOT_REN"], sep="\t")
print("N", num[0]["NUMERO"], sep="\t")
