// El par de `generar` en la comparativa: libxlsxwriter en modo de memoria constante escribe
// las filas de un TSV (código, nombre, grupo, precio, dispone, pedido; la primera fila son
// los títulos) con los títulos en negrita y el código como texto, como nuestra hoja.
//
//   escribir_xlsxwriter FILAS.tsv SALIDA.xlsx

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: escribir_xlsxwriter FILAS.tsv SALIDA.xlsx\n";
        return 2;
    }
    std::ifstream entrada(argv[1]);
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(argv[2], &opciones);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "pedido");
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format* texto = workbook_add_format(libro);
    format_set_num_format_index(texto, 49);
    std::string linea;
    std::vector<std::string> campos;
    lxw_row_t fila = 0;
    while (std::getline(entrada, linea)) {
        campos.clear();
        size_t inicio = 0;
        for (size_t p; (p = linea.find('\t', inicio)) != std::string::npos; inicio = p + 1)
            campos.push_back(linea.substr(inicio, p - inicio));
        campos.push_back(linea.substr(inicio));
        for (lxw_col_t c = 0; c < campos.size(); ++c) {
            if (fila == 0)
                worksheet_write_string(hoja, fila, c, campos[c].c_str(), negrita);
            else if (c < 3)
                worksheet_write_string(hoja, fila, c, campos[c].c_str(), c == 0 ? texto : nullptr);
            else
                worksheet_write_number(hoja, fila, c, std::strtod(campos[c].c_str(), nullptr),
                                       nullptr);
        }
        ++fila;
    }
    return workbook_close(libro) == LXW_NO_ERROR ? 0 : 1;
}
