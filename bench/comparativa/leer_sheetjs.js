// SheetJS (npm xlsx) lee la hoja activa y recorre sus celdas: par de `pedidos-veldra leer`.
//   NODE_PATH=CARPETA/node_modules node leer_sheetjs.js HOJA.xlsx
const XLSX = require("xlsx");
const libro = XLSX.readFile(process.argv[2], { cellDates: true });
const hoja = libro.Sheets[libro.SheetNames[0]];
console.log(XLSX.utils.sheet_to_json(hoja, { header: 1 }).length);
