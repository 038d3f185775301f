#!/usr/bin/python3
"""Escribe los libros de la matriz de tipos con un productor de Python.

Uso: generar.py PRODUCTOR CARPETA
PRODUCTOR: openpyxl, xlsxwriter o xlsxwriter_en_linea (textos en línea, modo de memoria
constante). Deja en CARPETA PRODUCTOR_1900.xlsx y PRODUCTOR_1904.xlsx, cada uno con las hojas
Portada, Oculta (oculta) y Pedido (la activa, con la matriz).
"""

import datetime
import os
import sys

import matriz


def fecha(texto):
    if "T" in texto:
        return datetime.datetime.fromisoformat(texto)
    return datetime.date.fromisoformat(texto)


def numero(texto):
    n = float(texto)
    return int(n) if n.is_integer() and "e" not in texto.lower() and "." not in texto else n


def valor_simple(tipo, v):
    if tipo in ("texto", "rico"):
        return v.replace("~", "")
    if tipo == "numero":
        return numero(v)
    if tipo == "fecha":
        return fecha(v)
    if tipo == "logico":
        return v == "1"
    if tipo == "error":
        return v
    return None


def con_openpyxl(ruta, libro):
    import openpyxl
    from openpyxl.utils.datetime import CALENDAR_MAC_1904

    wb = openpyxl.Workbook()
    if libro == "1904":
        wb.epoch = CALENDAR_MAC_1904
    wb.active.title = "Portada"
    wb.active["A1"] = "portada"
    oculta = wb.create_sheet("Oculta")
    oculta["A1"] = "oculta"
    oculta.sheet_state = "hidden"
    ws = wb.create_sheet("Pedido")
    for fila, col, (tipo, *resto), formato in matriz.leer(libro):
        c = ws.cell(row=fila + 1, column=col + 1)
        if tipo == "formula":
            c.value = "=" + resto[0]  # openpyxl no guarda el valor de las fórmulas
        elif tipo != "vacia":
            c.value = valor_simple(tipo, resto[0])
        if formato:
            c.number_format = "mm-dd-yy" if formato == "id14" else formato
    wb.active = 2
    wb.save(ruta)


def con_xlsxwriter(ruta, libro, en_linea):
    import xlsxwriter

    wb = xlsxwriter.Workbook(ruta, {"date_1904": libro == "1904", "constant_memory": en_linea,
                                    "strings_to_numbers": False, "strings_to_formulas": False,
                                    "strings_to_urls": False})
    wb.add_worksheet("Portada").write_string(0, 0, "portada")
    oculta = wb.add_worksheet("Oculta")
    oculta.write_string(0, 0, "oculta")
    oculta.hide()
    ws = wb.add_worksheet("Pedido")
    negrita = wb.add_format({"bold": True})
    formatos = {}

    def formato_de(codigo):
        if not codigo:
            return None
        if codigo not in formatos:
            formatos[codigo] = wb.add_format({"num_format": 14 if codigo == "id14" else codigo})
        return formatos[codigo]

    def escribir(fila, col, tipo, v, fmt):
        if tipo == "texto":
            ws.write_string(fila, col, v, fmt)
        elif tipo == "rico":
            a, b = v.split("~")
            ws.write_rich_string(fila, col, negrita, a, b, *([fmt] if fmt else []))
        elif tipo == "numero":
            ws.write_number(fila, col, numero(v), fmt)
        elif tipo == "fecha":
            ws.write_datetime(fila, col, fecha(v), fmt)
        elif tipo == "logico":
            ws.write_boolean(fila, col, v == "1", fmt)
        elif tipo == "error":  # sin constantes de error: una fórmula que lo da
            ws.write_formula(fila, col, "=NA()" if v == "#N/A" else "=1/0", fmt, v)
        elif tipo == "vacia":
            ws.write_blank(fila, col, None, fmt)

    for fila, col, (tipo, *resto), formato in matriz.leer(libro):
        fmt = formato_de(formato)
        if tipo == "formula":
            expresion, (tipo_guardado, guardado) = resto
            valor = valor_simple(tipo_guardado, guardado)
            ws.write_formula(fila, col, "=" + expresion, fmt, valor)
        else:
            escribir(fila, col, tipo, resto[0], fmt)
    ws.activate()
    wb.close()


def main():
    productor, carpeta = sys.argv[1], sys.argv[2]
    for libro in ("1900", "1904"):
        ruta = os.path.join(carpeta, f"{productor}_{libro}.xlsx")
        if productor == "openpyxl":
            con_openpyxl(ruta, libro)
        elif productor in ("xlsxwriter", "xlsxwriter_en_linea"):
            con_xlsxwriter(ruta, libro, productor == "xlsxwriter_en_linea")
        else:
            sys.exit(f"productor desconocido: {productor}")


if __name__ == "__main__":
    main()
