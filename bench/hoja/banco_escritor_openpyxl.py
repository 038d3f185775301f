#!/usr/bin/python3
"""Las mismas 100.000 filas × 6 de banco_escritor.cpp escritas con python3-openpyxl en modo
de solo escritura (write_only), para compararlo con nuestro escritor.

Uso: hyperfine '/usr/bin/python3 bench/hoja/banco_escritor_openpyxl.py /tmp/openpyxl.xlsx'
"""
import sys

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font, Protection
from openpyxl.worksheet.datavalidation import DataValidation

PALABRAS = ["TORNILLO", "TUERCA", "ARANDELA", "CLAVO", "BISAGRA", "CANDADO", "TALADRO", "LIJA",
            "PINTURA", "BROCHA", "MANGUERA", "CODO"]
FILAS = 100_000

libro = Workbook(write_only=True)
hoja = libro.create_sheet("pedido")
for letra, ancho in zip("ABCDEF", (16.7, 50.7, 10.7, 14.7, 12.7, 12.7)):
    hoja.column_dimensions[letra].width = ancho
hoja.freeze_panes = "A2"
hoja.protection.sheet = True
validacion = DataValidation(type="decimal", operator="greaterThanOrEqual", formula1="0",
                            allow_blank=True, showErrorMessage=True,
                            errorTitle="Cantidad no válida",
                            error="En la columna PEDIDO solo se admiten números mayores o "
                                  "iguales que cero.")
validacion.add("F2:F%d" % (FILAS + 1))
hoja.data_validations.append(validacion)

negrita = Font(bold=True)
titulos = []
for t in ("CODIGO", "NOMBRE", "GRUPO", "PRECIO", "DISPONE", "PEDIDO"):
    c = WriteOnlyCell(hoja, value=t)
    c.font = negrita
    titulos.append(c)
hoja.append(titulos)


def texto(valor):
    c = WriteOnlyCell(hoja, value=valor)
    c.number_format = "@"
    c.quotePrefix = True
    return c


libre = Protection(locked=False)
for i in range(FILAS):
    nombre = "%s %s MEDIDA %d MM REF %d" % (PALABRAS[i % 12], PALABRAS[(i // 12) % 12], i % 997, i)
    pedido = WriteOnlyCell(hoja, value=0.0)
    pedido.protection = libre
    hoja.append([texto("%07d" % (i * 7 + 13)), nombre, texto("%02d" % (i % 40)),
                 1.5 + (i % 1000) * 0.37, float(i % 500), pedido])
libro.save(sys.argv[1])
