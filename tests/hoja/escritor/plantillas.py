#!/usr/bin/python3
"""Plantillas de prueba que no salen de nuestro generador, cada una con lo que la hace difícil.

Uso: plantillas.py CARPETA NOMBRE...   escribe CARPETA/NOMBRE.xlsx

  openpyxl    hecha por openpyxl: "pedido" es la segunda hoja, la fila 1 ya está en negrita
              con relleno, la columna D tiene formato #,##0.00, E2 tiene una fecha, hay celdas
              fuera del rectángulo del pedido (H1, H3, A6) y partes que el escritor no toca
  rara        a mano: el libro en libro/principal.xml (destino absoluto), elementos con
              prefijo x:, la hoja "PEDIDO" en hojas/hoja_pedido.xml (destino relativo con ..),
              sin <dimension>, una protección con contraseña, una fórmula en A2 y su
              cadena de cálculo (los estilos sí en xl/styles.xml: openpyxl solo los busca ahí)
  sin_pedido  un libro correcto sin hoja "pedido"
  grafico     "pedido" es una hoja de gráfico
  hoja_rota   el XML de la hoja "pedido" está cortado
  no_zip      un archivo de texto con extensión .xlsx
"""
import datetime
import os
import sys
import zipfile

from openpyxl import Workbook
from openpyxl.styles import Font, PatternFill

TIPOS = "http://schemas.openxmlformats.org/package/2006/content-types"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
R_OFFICE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
CT = "application/vnd.openxmlformats-officedocument.spreadsheetml."
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def openpyxl_(ruta):
    libro = Workbook()
    portada = libro.active
    portada.title = "Portada"
    portada["A1"] = "Lista de precios"
    hoja = libro.create_sheet("pedido")
    for i, letra in enumerate("ABCDEF"):
        c = hoja[letra + "1"]
        c.value = "titulo%d" % i
        c.font = Font(bold=True)
        c.fill = PatternFill("solid", fgColor="FFFFCC00")
    hoja.column_dimensions["D"].width = 14
    hoja.column_dimensions["D"].number_format = "#,##0.00"
    hoja["E2"] = datetime.datetime(2024, 1, 15)
    hoja["H1"] = "nota"
    hoja["H3"] = "fuera"
    hoja["A6"] = "pie de página"
    libro.save(ruta)


def zip_a_mano(ruta, partes):
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, texto in partes:
            z.writestr(nombre, texto)


def rara(ruta):
    tipos = (DECL + '<Types xmlns="%s">' % TIPOS +
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/>'
             '<Override PartName="/libro/principal.xml" ContentType="%ssheet.main+xml"/>' % CT +
             '<Override PartName="/hojas/hoja_pedido.xml" ContentType="%sworksheet+xml"/>' % CT +
             '<Override PartName="/hojas/notas.xml" ContentType="%sworksheet+xml"/>' % CT +
             '<Override PartName="/xl/styles.xml" ContentType="%sstyles+xml"/>' % CT +
             '<Override PartName="/libro/cadena.xml" ContentType="%scalcChain+xml"/>' % CT +
             '</Types>')
    rels = (DECL + '<Relationships xmlns="%s">' % RELS +
            '<Relationship Id="r1" Type="%s/officeDocument" Target="/libro/principal.xml"/>' % R_OFFICE +
            '</Relationships>')
    libro = (DECL + '<x:workbook xmlns:x="%s" xmlns:rel="%s">' % (MAIN, R_OFFICE) +
             '<x:sheets><x:sheet name="Notas" sheetId="2" rel:id="rId7"/>'
             '<x:sheet name="PEDIDO" sheetId="5" rel:id="rId3"/></x:sheets></x:workbook>')
    rels_libro = (DECL + '<Relationships xmlns="%s">' % RELS +
                  '<Relationship Id="rId1" Type="%s/styles" Target="../xl/styles.xml"/>' % R_OFFICE +
                  '<Relationship Id="rId3" Type="%s/worksheet" Target="../hojas/hoja_pedido.xml"/>' % R_OFFICE +
                  '<Relationship Id="rId7" Type="%s/worksheet" Target="/hojas/notas.xml"/>' % R_OFFICE +
                  '<Relationship Id="rId9" Type="%s/calcChain" Target="cadena.xml"/>' % R_OFFICE +
                  '</Relationships>')
    estilos = (DECL + '<x:styleSheet xmlns:x="%s">' % MAIN +
               '<x:fonts count="1"><x:font><x:sz val="10"/><x:name val="Arial"/></x:font></x:fonts>'
               '<x:fills count="2"><x:fill><x:patternFill patternType="none"/></x:fill>'
               '<x:fill><x:patternFill patternType="gray125"/></x:fill></x:fills>'
               '<x:borders count="1"><x:border/></x:borders>'
               '<x:cellStyleXfs count="1"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></x:cellStyleXfs>'
               '<x:cellXfs count="1"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></x:cellXfs>'
               '</x:styleSheet>')
    hoja = (DECL + '<x:worksheet xmlns:x="%s">' % MAIN +
            '<x:sheetData><x:row r="2"><x:c r="A2"><x:f>1+1</x:f><x:v>2</x:v></x:c></x:row></x:sheetData>'
            '<x:sheetProtection password="CC1A" sheet="1"/>'
            '<x:pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
            '</x:worksheet>')
    notas = (DECL + '<worksheet xmlns="%s"><sheetData><row r="1"><c r="A1" t="inlineStr">'
             '<is><t>notas</t></is></c></row></sheetData></worksheet>' % MAIN)
    cadena = DECL + '<calcChain xmlns="%s"><c r="A2" i="5"/></calcChain>' % MAIN
    zip_a_mano(ruta, [("[Content_Types].xml", tipos), ("_rels/.rels", rels),
                      ("libro/principal.xml", libro), ("libro/_rels/principal.xml.rels", rels_libro),
                      ("xl/styles.xml", estilos), ("hojas/hoja_pedido.xml", hoja),
                      ("hojas/notas.xml", notas), ("libro/cadena.xml", cadena)])


def desordenada(ruta):
    """Los hijos de <worksheet> fuera del orden del esquema: lo que el escritor añade (la
    protección, la validación, la dimensión) cae delante de <sheetData>."""
    tipos = (DECL + '<Types xmlns="%s">' % TIPOS +
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/>'
             '<Override PartName="/xl/workbook.xml" ContentType="%ssheet.main+xml"/>' % CT +
             '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="%sworksheet+xml"/>' % CT +
             '<Override PartName="/xl/styles.xml" ContentType="%sstyles+xml"/>' % CT +
             '</Types>')
    rels = (DECL + '<Relationships xmlns="%s">' % RELS +
            '<Relationship Id="r1" Type="%s/officeDocument" Target="xl/workbook.xml"/>' % R_OFFICE +
            '</Relationships>')
    libro = (DECL + '<workbook xmlns="%s" xmlns:r="%s">' % (MAIN, R_OFFICE) +
             '<sheets><sheet name="pedido" sheetId="1" r:id="rId1"/></sheets></workbook>')
    rels_libro = (DECL + '<Relationships xmlns="%s">' % RELS +
                  '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % R_OFFICE +
                  '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>' % R_OFFICE +
                  '</Relationships>')
    estilos = (DECL + '<styleSheet xmlns="%s">' % MAIN +
               '<fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>'
               '<fills count="2"><fill><patternFill patternType="none"/></fill>'
               '<fill><patternFill patternType="gray125"/></fill></fills>'
               '<borders count="1"><border/></borders>'
               '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
               '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>'
               '</styleSheet>')
    hoja = (DECL + '<worksheet xmlns="%s">' % MAIN +
            '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
            '<sheetData/></worksheet>')
    zip_a_mano(ruta, [("[Content_Types].xml", tipos), ("_rels/.rels", rels),
                      ("xl/workbook.xml", libro), ("xl/_rels/workbook.xml.rels", rels_libro),
                      ("xl/styles.xml", estilos), ("xl/worksheets/sheet1.xml", hoja)])


def sin_pedido(ruta):
    libro = Workbook()
    libro.active.title = "Hoja1"
    libro.save(ruta)


def grafico(ruta):
    rels = (DECL + '<Relationships xmlns="%s">' % RELS +
            '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>' % R_OFFICE +
            '</Relationships>')
    libro = (DECL + '<workbook xmlns="%s" xmlns:r="%s">' % (MAIN, R_OFFICE) +
             '<sheets><sheet name="pedido" sheetId="1" r:id="rId1"/></sheets></workbook>')
    rels_libro = (DECL + '<Relationships xmlns="%s">' % RELS +
                  '<Relationship Id="rId1" Type="%s/chartsheet" Target="chartsheets/sheet1.xml"/>' % R_OFFICE +
                  '</Relationships>')
    zip_a_mano(ruta, [("_rels/.rels", rels), ("xl/workbook.xml", libro),
                      ("xl/_rels/workbook.xml.rels", rels_libro),
                      ("xl/chartsheets/sheet1.xml", DECL + '<chartsheet xmlns="%s"/>' % MAIN)])


def hoja_rota(ruta):
    libro = Workbook()
    libro.active.title = "pedido"
    libro.save(ruta)
    with zipfile.ZipFile(ruta) as z:
        partes = [(n, z.read(n)) for n in z.namelist()]
    partes = [(n, d[: len(d) // 2] if n == "xl/worksheets/sheet1.xml" else d) for n, d in partes]
    zip_a_mano(ruta, partes)


def no_zip(ruta):
    with open(ruta, "w") as f:
        f.write("CODIGO,NOMBRE\n0001,Tornillo\n")


HACEDORES = {"openpyxl": openpyxl_, "rara": rara, "desordenada": desordenada, "sin_pedido": sin_pedido, "grafico": grafico,
             "hoja_rota": hoja_rota, "no_zip": no_zip}

for nombre in sys.argv[2:]:
    HACEDORES[nombre](os.path.join(sys.argv[1], nombre + ".xlsx"))
