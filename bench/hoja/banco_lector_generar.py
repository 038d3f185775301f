#!/usr/bin/python3
"""Escribe con python3-xlsxwriter la hoja de pedido de los bancos del lector.

Uso: banco_lector_generar.py ARCHIVO [FILAS]
Una cabecera y FILAS filas (100.000 por omisión) de seis columnas como las de una hoja de
pedido devuelta: código con ceros (texto), nombre y grupo (textos), precio, existencia y
pedido (números), con textos compartidos como los escribe Excel.
"""

import sys

import xlsxwriter

ruta = sys.argv[1]
filas = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
wb = xlsxwriter.Workbook(ruta, {"strings_to_numbers": False})
ws = wb.add_worksheet("pedido")
ws.write_row(0, 0, ["CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"])
for i in range(1, filas + 1):
    ws.write_string(i, 0, f"{i:07d}")
    ws.write_string(i, 1, f"Producto de prueba número {i} (caja de {i % 48 + 1})")
    ws.write_string(i, 2, f"G{i % 40:02d}")
    ws.write_number(i, 3, round(1.5 + (i * 37 % 10_000) / 7, 2))
    ws.write_number(i, 4, i * 13 % 500)
    ws.write_number(i, 5, i % 7 if i % 3 == 0 else 0)
wb.close()
