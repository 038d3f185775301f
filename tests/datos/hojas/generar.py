#!/usr/bin/env python3
"""Escribe los libros rotos y hostiles de esta carpeta, cada uno con el nombre de su defecto.
Los lee tests/hoja/prueba_corpus_hostil.cpp. Solo usa la biblioteca estándar de Python:

    python3 tests/datos/hojas/generar.py
"""
import io
import os
import zipfile

AQUI = os.path.dirname(os.path.abspath(__file__))
NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def libro(hoja, vista="", hojas=1, textos=None):
    """Las partes de un .xlsx mínimo; `hoja` es el XML entero de sheet1."""
    sheets = "".join(
        f'<sheet name="Hoja{i}" sheetId="{i}" r:id="rId{i}"/>' for i in range(1, hojas + 1))
    rels = "".join(
        f'<Relationship Id="rId{i}" Type="{REL}/worksheet" Target="worksheets/sheet{i}.xml"/>'
        for i in range(1, hojas + 1))
    partes = {
        "[Content_Types].xml":
            '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
            'content-types"><Default Extension="xml" ContentType="application/xml"/></Types>',
        "_rels/.rels":
            f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
            f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            f'<workbook xmlns="{NS}" xmlns:r="{REL}">{vista}<sheets>{sheets}</sheets></workbook>',
        "xl/_rels/workbook.xml.rels": f'<Relationships xmlns="{PKG}">{rels}</Relationships>',
    }
    for i in range(1, hojas + 1):
        partes[f"xl/worksheets/sheet{i}.xml"] = hoja
    if textos is not None:
        partes["xl/sharedStrings.xml"] = textos
        partes["xl/_rels/workbook.xml.rels"] = partes["xl/_rels/workbook.xml.rels"].replace(
            "</Relationships>", f'<Relationship Id="rIdS" Type="{REL}/sharedStrings" '
            'Target="sharedStrings.xml"/></Relationships>')
    return partes


def zip_de(partes):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for nombre, datos in partes.items():
            z.writestr(nombre, datos)
    return b.getvalue()


def hoja(datos, antes=""):
    return f'<worksheet xmlns="{NS}">{antes}<sheetData>{datos}</sheetData></worksheet>'


def escribir(nombre, datos):
    with open(os.path.join(AQUI, nombre), "wb") as f:
        f.write(datos)


UNA_FILA = '<row r="1"><c r="A1"><v>1</v></c></row>'

# 32 MiB de blancos en la hoja: unos 32 KiB comprimidos, mil veces más al descomprimir.
escribir("bomba_zip_expansion_mil_veces.xlsx",
         zip_de(libro(hoja(UNA_FILA + " " * (32 << 20)))))

# Mil millones de "a" desde diez entidades anidadas en los textos compartidos.
dtd = '<!ENTITY a "aaaaaaaaaa">' + "".join(
    f'<!ENTITY {chr(c)} "{("&" + chr(c - 1) + ";") * 10}">' for c in range(ord("b"), ord("j") + 1))
escribir("entidades_anidadas_mil_millones.xlsx",
         zip_de(libro(hoja('<row><c t="s"><v>0</v></c></row>'),
                      textos=f'<!DOCTYPE sst [{dtd}]><sst xmlns="{NS}"><si><t>&j;</t></si></sst>')))

# Declara A1:ZZZZ1 (más de un millón de columnas) y pone una celda en la columna 1.048.576.
escribir("un_millon_de_columnas_declaradas.xlsx",
         zip_de(libro(hoja('<row r="1"><c r="A1"><v>1</v></c><c r="BGQCV1"><v>2</v></c></row>',
                           antes='<dimension ref="A1:BGQCV1"/>'))))

# El zip cortado por la mitad: sin directorio central.
entero = zip_de(libro(hoja(UNA_FILA * 1)))
escribir("zip_cortado_sin_directorio.xlsx", entero[: len(entero) // 2])

# La vista activa apunta a la pestaña 5 de un libro de dos hojas.
escribir("hoja_activa_inexistente.xlsx",
         zip_de(libro(hoja(UNA_FILA), vista='<bookViews><workbookView activeTab="5"/></bookViews>',
                      hojas=2)))

# La relación de la hoja activa apunta a una parte que no está en el zip.
partes = libro(hoja(UNA_FILA))
del partes["xl/worksheets/sheet1.xml"]
escribir("hoja_activa_sin_su_parte.xlsx", zip_de(partes))
