#!/usr/bin/python3
"""Puente entre las pruebas de interoperabilidad y dos lectores/escritores independientes
de tablas dBase: python3-dbf (módulo dbf) y python3-dbfread (módulo dbfread).

Órdenes:
  crear <tipo> <marca> <memo|sin_memo> <ruta>
                                python3-dbf escribe una tabla de muestra (tipo db3, fp o vfp;
                                marca de página de códigos en hexadecimal) e imprime los
                                registros que escribió, borrados incluidos, en orden.
  dbfread <ruta> [codificación] python3-dbfread lee la tabla: primero los registros vivos
                                (el recorrido normal, que salta los borrados), luego los
                                borrados (DBF.deleted).
  dbf <ruta>                    python3-dbf lee la tabla: todos los registros en orden, con su
                                marca de borrado.

Salida, en UTF-8, una línea por dato y campos separados por tabuladores:
  #pagina  <codificación que el lector dedujo de la marca de la cabecera>
  #campos  <nombres de los campos visibles, en mayúsculas>
  <marca>  <valor> <valor> ...     marca '-' vivo, '*' borrado
Cada valor va en forma canónica: texto con \\ \t \n \r escapados; números con '%.17g';
fechas AAAA-MM-DD; fecha y hora AAAA-MM-DDTHH:MM:SS.mmm; lógicos T o F; vacío para un
campo en blanco; NULL para un nulo; binario como 0x y sus bytes en hexadecimal.
"""

import datetime
import decimal
import math
import sys

import dbf
import dbfread
from dbfread.codepages import guess_encoding


def escapar(s):
    return (s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
            .replace('\r', '\\r'))


def canonico(v):
    if v is None:
        return ''
    if v is dbf.Null:
        return 'NULL'
    if isinstance(v, bool):
        return 'T' if v else 'F'
    if isinstance(v, (int, float, decimal.Decimal)):
        return '%.17g' % float(v)
    if isinstance(v, datetime.datetime):
        return v.strftime('%Y-%m-%dT%H:%M:%S') + '.%03d' % round(v.microsecond / 1000)
    if isinstance(v, datetime.date):
        return v.isoformat()
    if isinstance(v, bytes):
        return '0x' + v.hex()
    if isinstance(v, str):
        return escapar(v)
    raise TypeError('valor sin forma canónica: %r' % (v, ))


def escribir(lineas):
    sys.stdout.buffer.write(('\n'.join('\t'.join(l) for l in lineas) + '\n').encode('utf-8'))


# ---------------------------------------------------------------------------------------------
# Tabla de muestra que escribe python3-dbf.

# Textos por página: cada página lleva lo que puede representar.
TEXTOS = {
    'cp850': ['Señor Muñoz', 'CAÑÓN ÜBER', 'Borrado: ñandú', '¿Qué? ¡Sí! áéíóú'],
    'cp437': ['Señor Muñoz', 'CAÑA ÜBER É', 'Borrado: ñandú', '¿Qué? ¡Sí! áéíóú'],
    'cp1252': ['Señor Muñoz 5€', 'CAÑÓN ÜBER', 'Borrado: ñandú', '¿Qué? ¡Sí! áéíóú'],
    'cp1251': ['Ёлка и ёж', 'ПРИВЕТ МИР', 'Удалено: щука', 'Съешь же ещё'],
    'cp852': ['Příliš žluťoučký', 'KŮŇ ÚPĚL', 'Smazáno: ďábel', 'Łódź óśćń'],
}

MEMOS = {
    'cp850': ['Línea uno\r\nLínea dos con ñ y Ñ\n\t¿Qué tal? ¡Bien!',
              'Memo largo: ' + 'áéíóú ñÑ ü ÁÉÍÓÚ ' * 60 + 'fin.'],
    'cp437': ['Línea uno\r\nLínea dos con ñ y Ñ\n\t¿Qué tal? ¡Bien!',
              'Memo largo: ' + 'áéíóú ñÑ ü ' * 80 + 'fin.'],
    'cp1252': ['Línea uno\r\nLínea dos con ñ y Ñ\n\t¿Qué tal? ¡Bien! 10 €',
               'Memo largo: ' + 'áéíóú ñÑ ü € ' * 80 + 'fin.'],
    'cp1251': ['Первая строка\r\nвторая: Ёё\n\tконец', 'Длинный: ' + 'съешь ещё ' * 80 + 'конец.'],
    'cp852': ['První řádek\r\ndruhý: ŽŠČ\n\tkonec', 'Dlouhý: ' + 'žluťoučký kůň ' * 60 + 'konec.'],
}


def crear(tipo, marca, con_memo, ruta):
    pagina = dbf.ver_33.code_pages[marca][0]
    textos, memos = TEXTOS[pagina], MEMOS[pagina]
    campos = [('NOMBRE', 'C(30)'), ('PRECIO', 'N(12,3)'), ('CANTIDAD', 'N(5,0)'), ('FECHA', 'D'),
              ('ACTIVO', 'L')]
    if con_memo:
        campos.append(('NOTAS', 'M'))
    if tipo == 'vfp':
        campos += [('ENTERO', 'I'), ('DOBLE', 'B'), ('IMPORTE', 'Y'), ('MOMENTO', 'T')]
    nombres = [n for n, _ in campos]
    tipos = {n: t[0] for n, t in campos}

    filas = [
        (False, {'NOMBRE': textos[0], 'PRECIO': 1234.567, 'CANTIDAD': 42,
                 'FECHA': datetime.date(2024, 2, 29), 'ACTIVO': True, 'NOTAS': memos[0],
                 'ENTERO': -123456, 'DOBLE': math.pi, 'IMPORTE': decimal.Decimal('-1234.5678'),
                 'MOMENTO': datetime.datetime(2024, 3, 1, 13, 45, 30, 123000)}),
        (False, {}),  # en blanco
        (True, {'NOMBRE': textos[2], 'PRECIO': 9.5, 'CANTIDAD': 1,
                'FECHA': datetime.date(2000, 1, 1), 'ACTIVO': True, 'NOTAS': 'memo de un borrado',
                'ENTERO': 7, 'DOBLE': 0.25, 'IMPORTE': decimal.Decimal('1'),
                'MOMENTO': datetime.datetime(2000, 1, 1)}),
        (False, {'NOMBRE': textos[1], 'PRECIO': -0.5, 'CANTIDAD': -7,
                 'FECHA': datetime.date(1999, 12, 31), 'ACTIVO': False, 'NOTAS': memos[1],
                 'ENTERO': 2000000000, 'DOBLE': -1e-300,
                 'IMPORTE': decimal.Decimal('900719925474.0991'),
                 'MOMENTO': datetime.datetime(1999, 12, 31, 23, 59, 59, 999000)}),
        (False, {'NOMBRE': textos[3], 'PRECIO': 0, 'CANTIDAD': 0,
                 'FECHA': datetime.date(1900, 3, 1), 'ACTIVO': False, 'NOTAS': 'x',
                 'ENTERO': 0, 'DOBLE': 1.5, 'IMPORTE': decimal.Decimal('0.0001'),
                 'MOMENTO': datetime.datetime(1900, 3, 1, 0, 0, 0)}),
    ]

    definicion = '; '.join('%s %s' % (n.lower(), t) for n, t in campos)
    t = dbf.Table(ruta, definicion, dbf_type=tipo, codepage=marca)
    t.open(dbf.READ_WRITE)
    for borrado, valores in filas:
        t.append({n.lower(): v for n, v in valores.items() if n in tipos})
        if borrado:
            dbf.delete(t[-1])
    t.close()

    # En blanco: I, B e Y valen 0 (no tienen forma de blanco en disco); el resto, vacío.
    def esperado(n, valores):
        if n in valores:
            return canonico(valores[n])
        return canonico(0) if tipos[n] in 'IBY' else ''

    lineas = [['#pagina', pagina], ['#campos'] + nombres]
    for borrado, valores in filas:
        lineas.append(['*' if borrado else '-'] + [esperado(n, valores) for n in nombres])
    escribir(lineas)


# ---------------------------------------------------------------------------------------------
# Lectores.

def leer_dbfread(ruta, codificacion=None):
    # dbfread busca memo también para los campos B, que en la familia 0x30 son dobles: sin
    # memo de verdad, un memo que faltara se vería igualmente como valores vacíos.
    tabla = dbfread.DBF(ruta, encoding=codificacion, ignore_missing_memofile=True)
    deducida = guess_encoding(tabla.header.language_driver)
    campos = [f for f in tabla.fields if f.type != '0']
    nulos = next((f.name for f in tabla.fields if f.type == '0'), None)
    # dbfread no interpreta _NullFlags: los bits se reparten en orden de campos, primero el
    # de largo de cada V o Q y luego el de nulo de cada campo nulable (bandera 0x02).
    bit_nulo, siguiente = {}, 0
    for f in tabla.fields:
        if f.type == '0':
            continue
        if nulos and f.type in 'VQ':
            siguiente += 1
        if nulos and (f.reserved1 & 0xFF) & 0x02:
            bit_nulo[f.name] = siguiente
            siguiente += 1

    def valor(registro, f):
        if f.name in bit_nulo:
            k = bit_nulo[f.name]
            if registro[nulos][k >> 3] >> (k & 7) & 1:
                return 'NULL'
        return canonico(registro[f.name])

    lineas = [['#pagina', deducida], ['#campos'] + [f.name.upper() for f in campos]]
    for marca, registros in (('-', tabla), ('*', tabla.deleted)):
        for r in registros:
            lineas.append([marca] + [valor(r, f) for f in campos])
    escribir(lineas)


def leer_dbf(ruta):
    t = dbf.Table(ruta)
    t.open(dbf.READ_ONLY)
    try:
        nombres = list(t.field_names)
        lineas = [['#pagina', t.codepage.name], ['#campos'] + [n.upper() for n in nombres]]
        for r in t:
            fila = ['*' if dbf.is_deleted(r) else '-']
            for n in nombres:
                v = r[n]
                if isinstance(v, str) and t.field_info(n).field_type == dbf.ver_33.FieldType.CHAR:
                    v = v.rstrip(' \0')
                fila.append(canonico(v))
            lineas.append(fila)
    finally:
        t.close()
    escribir(lineas)


def main(args):
    if args[0] == 'crear':
        crear(args[1], int(args[2], 16), args[3] == 'memo', args[4])
    elif args[0] == 'dbfread':
        leer_dbfread(args[1], args[2] if len(args) > 2 else None)
    elif args[0] == 'dbf':
        leer_dbf(args[1])
    else:
        raise SystemExit('orden desconocida: ' + args[0])


if __name__ == '__main__':
    main(sys.argv[1:])
