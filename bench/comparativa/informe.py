#!/usr/bin/env python3
"""De resultados.tsv de correr.sh a la tabla en markdown (razones frente a lo nuestro) y a los
datos del gráfico (segundos de cada herramienta por tamaño).

    informe.py resultados.tsv docs/comparativa.md grafico.dat
"""
import collections
import csv
import sys

filas = list(csv.DictReader(open(sys.argv[1]), delimiter="\t"))
nuestro = {}
for f in filas:
    if f["herramienta"].startswith("pedidos-veldra"):
        nuestro[(f["tamano"], f["prueba"])] = float(f["segundos"])

lineas = [
    "| tamaño | prueba | herramienta | segundos | × lo nuestro | MiB máx. |",
    "|---:|---|---|---:|---:|---:|",
]
for f in filas:
    base = nuestro.get((f["tamano"], f["prueba"]))
    seg = float(f["segundos"])
    razon = "1" if f["herramienta"].startswith("pedidos-veldra") else (
        f"{seg / base:.2f}" if base else "—")
    lineas.append(f"| {int(f['tamano']):,} | {f['prueba']} | {f['herramienta']} | {seg:.2f} "
                  f"| {razon} | {f['mib']} |".replace(",", "."))
open(sys.argv[2], "w").write(
    "<!-- Escrito por bench/comparativa/correr.sh; no editar a mano. -->\n"
    "Razón: tiempo de la herramienta entre el nuestro en la misma prueba y tamaño "
    "(más de 1: la otra es más lenta).\n\n" + "\n".join(lineas) + "\n")

# grafico.dat: un bloque por prueba (escribir, leer), columnas por herramienta.
por = collections.defaultdict(dict)
herr = collections.defaultdict(list)
for f in filas:
    if f["prueba"] in ("escribir", "leer"):
        por[(f["prueba"], int(f["tamano"]))][f["herramienta"]] = max(float(f["segundos"]), 0.005)
        if f["herramienta"] not in herr[f["prueba"]]:
            herr[f["prueba"]].append(f["herramienta"])
with open(sys.argv[3], "w") as s:
    for prueba in ("escribir", "leer"):
        s.write("tamano\t" + "\t".join(f'"{h}"' for h in herr[prueba]) + "\n")
        for (p, n), v in sorted(por.items()):
            if p == prueba:
                s.write(f"{n}\t" + "\t".join(str(v.get(h, "NaN")) for h in herr[prueba]) + "\n")
        s.write("\n\n")
