#!/usr/bin/env python3
"""Llena una hoja de pedido como lo haría un cliente que la devuelve: pide en cinco filas,
cambia a mano el precio de una de ellas, pone una cantidad negativa en otra y pide un código
que no está en el inventario. Las columnas se buscan por su título, así que vale con
cualquier orden de columnas.

llenar_como_cliente.py ENTRADA SALIDA: imprime una línea por fila tocada, separada por
tabuladores: fila, código, precio (el que queda en la hoja) y cantidad."""
import sys

import openpyxl

PEDIDAS = {2: 3, 3: 12, 4: 1, 5: 6, 6: 24}  # fila -> cantidad
FILA_PRECIO = 4  # su precio sube 1.25: el cliente lo negoció
FILA_NEGATIVA, CANTIDAD_NEGATIVA = 7, -4
FILA_DESCONOCIDA, CANTIDAD_DESCONOCIDA = 8, 2

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["pedido"]
titulos = [c.value for c in ws[1]]
col = {t: titulos.index(t) + 1 for t in ("CODIGO", "PRECIO", "PEDIDO")}
if ws.max_row < FILA_DESCONOCIDA:
    sys.exit(f"la hoja tiene {ws.max_row - 1} productos; hacen falta {FILA_DESCONOCIDA - 1}")
for fila, cantidad in PEDIDAS.items():
    ws.cell(fila, col["PEDIDO"]).value = cantidad
ws.cell(FILA_PRECIO, col["PRECIO"]).value = round(ws.cell(FILA_PRECIO, col["PRECIO"]).value + 1.25, 2)
ws.cell(FILA_NEGATIVA, col["PEDIDO"]).value = CANTIDAD_NEGATIVA
ws.cell(FILA_DESCONOCIDA, col["CODIGO"]).value = "NOEXISTE"
ws.cell(FILA_DESCONOCIDA, col["PEDIDO"]).value = CANTIDAD_DESCONOCIDA
wb.save(sys.argv[2])
for fila in range(2, FILA_DESCONOCIDA + 1):
    print(fila, ws.cell(fila, col["CODIGO"]).value, ws.cell(fila, col["PRECIO"]).value,
          ws.cell(fila, col["PEDIDO"]).value, sep="\t")
