// Escribe los libros de la matriz de tipos con SheetJS (el paquete npm xlsx 0.18.5).
// Uso: node generar_sheetjs.js CARPETA_DE_NODE_MODULES CARPETA
// Deja en CARPETA sheetjs_xlsx_1900.xlsx, sheetjs_xlsx_1904.xlsx, sheetjs_xls_1900.xls y
// sheetjs_xls_1904.xls. SheetJS solo escribe la pestaña activa en un .xlsx cuya primera hoja
// está oculta (y entonces es la primera visible) y en un .xls siempre dice la primera: los
// .xlsx llevan Oculta, Pedido y Portada; los .xls, Pedido y Portada.
'use strict';
process.env.TZ = 'UTC';
const fs = require('fs');
const path = require('path');
const XLSX = require(path.join(process.argv[2], 'xlsx'));
const carpeta = process.argv[3];

const codigosError = {'#NULL!': 0x00, '#DIV/0!': 0x07, '#VALUE!': 0x0F, '#REF!': 0x17,
                      '#NAME?': 0x1D, '#NUM!': 0x24, '#N/A': 0x2A};

function desescapar(s) {
    return s.replace(/\\(.)/g, (_, c) => ({n: '\n', s: ' ', '\\': '\\'})[c]);
}

function receta(s) {
    const i = s.indexOf(' ');
    const tipo = i < 0 ? s : s.slice(0, i);
    const resto = i < 0 ? '' : s.slice(i + 1);
    if (tipo === 'formula') {
        const [expresion, guardado] = resto.split(' => ');
        return {tipo, expresion, guardado: receta(guardado)};
    }
    return {tipo, valor: desescapar(resto)};
}

function leer(libro) {
    const celdas = [];
    for (let linea of fs.readFileSync(path.join(__dirname, 'matriz.txt'), 'utf8').split('\n')) {
        if (!linea.trim() || linea.startsWith('#')) continue;
        if (linea.endsWith(' |')) linea = linea.slice(0, -2);
        const campos = linea.split(' | ');
        if (campos[0] === 'rango' || campos[1] !== libro) continue;
        celdas.push({ref: campos[0], receta: receta(campos[2]),
                     formato: campos[3] === '-' ? null : campos[3]});
    }
    return celdas;
}

function fecha(texto) {
    const [d, t] = texto.split('T');
    const [a, m, dd] = d.split('-').map(Number);
    const [h, mi, s] = (t || '00:00:00').split(':').map(Number);
    return new Date(Date.UTC(a, m - 1, dd, h, mi, s));
}

function celda({tipo, valor}) {
    switch (tipo) {
        case 'texto': return {t: 's', v: valor};
        case 'rico': return {t: 's', v: valor.replace('~', '')};
        case 'numero': return {t: 'n', v: Number(valor)};
        case 'fecha': return {t: 'd', v: fecha(valor)};
        case 'logico': return {t: 'b', v: valor === '1'};
        case 'error': return {t: 'e', v: codigosError[valor]};
        case 'vacia': return {t: 'z'};
    }
    throw new Error('receta desconocida: ' + tipo);
}

function hoja(libro) {
    const ws = {};
    for (const {ref, receta, formato} of leer(libro)) {
        let c;
        if (receta.tipo === 'formula') {
            c = celda(receta.guardado);
            c.f = receta.expresion;
        } else {
            c = celda(receta);
        }
        if (formato) c.z = formato === 'id14' ? XLSX.SSF._table[14] : formato;
        ws[ref] = c;
    }
    ws['!ref'] = libro === '1900' ? 'A1:H8' : 'A1:D1';
    return ws;
}

for (const libro of ['1900', '1904']) {
    for (const tipo of ['xlsx', 'xls']) {
        const wb = XLSX.utils.book_new();
        const portada = XLSX.utils.aoa_to_sheet([['portada']]);
        if (tipo === 'xlsx') {
            XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet([['oculta']]), 'Oculta');
            XLSX.utils.book_append_sheet(wb, hoja(libro), 'Pedido');
            XLSX.utils.book_append_sheet(wb, portada, 'Portada');
            wb.Workbook = {Sheets: [{Hidden: 1}, {Hidden: 0}, {Hidden: 0}]};
        } else {
            XLSX.utils.book_append_sheet(wb, hoja(libro), 'Pedido');
            XLSX.utils.book_append_sheet(wb, portada, 'Portada');
            wb.Workbook = {};
        }
        wb.Workbook.WBProps = {date1904: libro === '1904'};
        const nombre = `sheetjs_${tipo}_${libro}.${tipo}`;
        XLSX.writeFile(wb, path.join(carpeta, nombre),
                       {bookType: tipo === 'xlsx' ? 'xlsx' : 'biff8', cellDates: true,
                        sheetStubs: true});
    }
}
