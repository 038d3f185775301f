#!/usr/bin/env python3
"""Llena la columna PEDIDO de una hoja de pedido como lo haría un cliente y la guarda.

llenar_hoja.py ENTRADA SALIDA [DESDE]: pide 1, 2, 3... en las diez primeras filas de
productos, una cantidad negativa en la fila 12 y un código que no existe en la fila 13.
Con DESDE, las diez filas empiezan DESDE filas más abajo (otra hoja, otros productos) y las
dos siguientes llevan la cantidad negativa y el código que no existe. Imprime lo pedido,
una línea por fila con cantidad: fila, código, precio y cantidad separados por
tabuladores."""
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["pedido"]
encabezado = [c.value for c in ws[1]]
col_pedido = encabezado.index("PEDIDO") + 1
col_codigo = encabezado.index("CODIGO") + 1
col_precio = encabezado.index("PRECIO") + 1
desde = int(sys.argv[3]) if len(sys.argv) > 3 else 0
ws.protection.sheet = False
for fila in range(2 + desde, 12 + desde):
    ws.cell(fila, col_pedido).value = fila - 1 - desde
ws.cell(12 + desde, col_pedido).value = -3
ws.cell(13 + desde, col_codigo).value = "NOEXISTE"
ws.cell(13 + desde, col_pedido).value = 4
wb.save(sys.argv[2])
for fila in range(2 + desde, 14 + desde):
    print(fila, ws.cell(fila, col_codigo).value, ws.cell(fila, col_precio).value,
          ws.cell(fila, col_pedido).value, sep="\t")
