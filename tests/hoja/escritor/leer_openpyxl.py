#!/usr/bin/python3
"""Lo que python3-openpyxl, un lector independiente, ve en una hoja de pedido.

Uso: leer_openpyxl.py LIBRO [HOJA]   (sin HOJA, la hoja "pedido")

Una línea por dato, campos separados por tabuladores; los textos van en JSON:
  hojas       ["pedido", ...]
  dimension   A1:F3            (el <dimension ref> tal como está en la parte de la hoja)
  proteccion  1|0              (hoja protegida)
  contrasena  1|0              (la protección lleva contraseña)
  congelada   A2|-
  ancho       A  16.71
  validacion  tipo operador formula1 sqref permite_vacio muestra_error "titulo" "mensaje"
  celda       A1 tipo valor negrita bloqueada "formato" prefijo relleno
  fuentes     N M              (count de <fonts> y cuántas <font> hay en xl/styles.xml)
  formatos    N M              (lo mismo de <cellXfs> y sus <xf>)
  hijos       a b c            (los hijos de <worksheet> en su orden, sin prefijo)
  sin_espacio N                (elementos de la hoja y de los estilos fuera de todo espacio de
                                nombres: openpyxl los lee igual, Excel no)
"""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

from openpyxl import load_workbook
from openpyxl.reader.excel import ExcelReader


def texto(v):
    return json.dumps(v, ensure_ascii=False)


def valor(v):
    if v is None:
        return "-"
    if isinstance(v, bool):
        return "b:" + str(v)
    if isinstance(v, (int, float)):
        return "n:" + repr(v)
    if hasattr(v, "isoformat"):
        return "f:" + v.isoformat()
    return texto(v)


def parte_de_la_hoja(ruta, nombre):
    lector = ExcelReader(ruta)
    lector.read_manifest()
    lector.read_workbook()
    for hoja, rel in lector.parser.find_sheets():
        if hoja.name == nombre:
            return rel.target.lstrip("/")
    raise SystemExit("no está la hoja " + nombre)


def main():
    ruta = sys.argv[1]
    nombre = sys.argv[2] if len(sys.argv) > 2 else "pedido"
    libro = load_workbook(ruta)
    hoja = libro[nombre]
    print("hojas", texto(libro.sheetnames), sep="\t")
    with zipfile.ZipFile(ruta) as z:
        xml = z.read(parte_de_la_hoja(ruta, nombre)).decode("utf-8")
        estilos = z.read("xl/styles.xml").decode("utf-8")
    sueltos = sum(1 for parte in (xml, estilos) for e in ET.fromstring(parte.encode()).iter()
                  if not e.tag.startswith("{"))
    print("sin_espacio", sueltos, sep="\t")
    print("hijos", " ".join(e.tag.split("}")[-1] for e in ET.fromstring(xml.encode())), sep="\t")
    for etiqueta, grupo, elemento in (("fuentes", "fonts", "font"), ("formatos", "cellXfs", "xf")):
        m = re.search(r'<(?:\w+:)?%s count="(\d+)"[^>]*>(.*?)</(?:\w+:)?%s>' % (grupo, grupo),
                      estilos, re.S)
        reales = len(re.findall(r'<(?:\w+:)?%s[ />]' % elemento, m.group(2)))
        print(etiqueta, m.group(1), reales, sep="\t")
    m = re.search(r'<(?:\w+:)?dimension ref="([^"]*)"', xml)
    print("dimension", m.group(1) if m else "-", sep="\t")
    print("proteccion", int(bool(hoja.protection.sheet)), sep="\t")
    print("contrasena", int(bool(hoja.protection.password)), sep="\t")
    print("congelada", hoja.freeze_panes or "-", sep="\t")
    for letra, dim in sorted(hoja.column_dimensions.items()):
        if dim.customWidth:
            print("ancho", letra, "%.2f" % dim.width, sep="\t")
    for v in hoja.data_validations.dataValidation:
        print("validacion", v.type, v.operator, v.formula1, str(v.sqref), int(bool(v.allowBlank)),
              int(bool(v.showErrorMessage)), texto(v.errorTitle), texto(v.error), sep="\t")
    for fila in hoja.iter_rows():
        for c in fila:
            if c.value is None and not c.has_style:
                continue
            relleno = c.fill.fgColor.rgb if c.fill.fill_type == "solid" else "-"
            print("celda", c.coordinate, c.data_type, valor(c.value), int(bool(c.font.b)),
                  int(bool(c.protection.locked)), texto(c.number_format), int(bool(c.quotePrefix)),
                  relleno, sep="\t")


main()
