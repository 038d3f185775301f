#!/usr/bin/env python3
"""Los pares en Python de la comparativa (python3-openpyxl de Debian).

    pares.py a_tsv [--con-pedido] HOJA.csv FILAS.tsv
                                            el CSV de `pedidos-veldra hoja` a TSV (sin medir);
                                            --con-pedido pone una cantidad en PEDIDO en cada fila
    pares.py escribir FILAS.tsv SALIDA.xlsx openpyxl en modo de solo escritura
    pares.py leer HOJA.xlsx                 openpyxl en modo de solo lectura, cada celda
"""
import csv
import sys

orden = sys.argv[1]
if orden == "a_tsv":
    con_pedido = sys.argv[2] == "--con-pedido"
    entrada, salida = sys.argv[3:5] if con_pedido else sys.argv[2:4]
    with open(entrada, newline="", encoding="utf-8") as e, \
            open(salida, "w", encoding="utf-8") as s:
        columna = None
        for n, fila in enumerate(csv.reader(e)):
            if con_pedido:
                if n == 0:
                    columna = fila.index("PEDIDO")
                else:
                    # De 1 a 7, como las cantidades de lecturas_pedido.sh.
                    fila[columna] = str(1 + n % 7)
            s.write("\t".join(fila) + "\n")
elif orden == "escribir":
    from openpyxl import Workbook
    from openpyxl.cell import WriteOnlyCell
    from openpyxl.styles import Font
    libro = Workbook(write_only=True)
    hoja = libro.create_sheet("pedido")
    with open(sys.argv[2], encoding="utf-8") as e:
        for n, linea in enumerate(e):
            campos = linea.rstrip("\n").split("\t")
            if n == 0:
                fila = []
                for c in campos:
                    celda = WriteOnlyCell(hoja, value=c)
                    celda.font = Font(bold=True)
                    fila.append(celda)
                hoja.append(fila)
            else:
                hoja.append(campos[:3] + [float(x) for x in campos[3:]])
    libro.save(sys.argv[3])
elif orden == "leer":
    from openpyxl import load_workbook
    libro = load_workbook(sys.argv[2], read_only=True)
    n = 0
    for fila in libro.active.iter_rows(values_only=True):
        n += len(fila)
    print(n)
