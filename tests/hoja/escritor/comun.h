#pragma once

// Lo que comparten las pruebas del escritor: una carpeta temporal con la plantilla de
// fábrica, los lectores independientes (python3-openpyxl, zipfile de Python) y su salida
// ya partida en campos.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "hoja/escritor_hoja.h"
#include "hoja/plantilla_pedido.h"

namespace veldra::hoja::pruebas {

// El python del sistema, que es el que tiene python3-openpyxl.
inline const std::string python = "/usr/bin/python3";
inline const std::string guiones = std::string(CARPETA_PRUEBAS_HOJA) + "/escritor/";

// Ejecuta una orden y devuelve lo que escribe; falla la prueba si la orden falla.
inline std::string ejecutar(const std::string& orden) {
    std::string salida;
    FILE* p = ::popen((orden + " 2>&1").c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "no se puede lanzar: " << orden;
        return salida;
    }
    char bufer[4096];
    size_t n;
    while ((n = std::fread(bufer, 1, sizeof bufer, p)) > 0)
        salida.append(bufer, n);
    int estado = ::pclose(p);
    EXPECT_EQ(estado, 0) << orden << "\n" << salida;
    return salida;
}

// Entre comillas simples para la shell.
inline std::string entre_comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

inline std::vector<std::string> partir(const std::string& linea, char separador) {
    std::vector<std::string> campos;
    std::string campo;
    std::istringstream in(linea);
    while (std::getline(in, campo, separador))
        campos.push_back(campo);
    return campos;
}

// Una celda tal como la ve openpyxl. `valor` va en la forma de leer_openpyxl.py: un texto en
// JSON ("0000123"), un número como n:repr de Python (n:2.24), "-" si no tiene valor.
struct CeldaLeida {
    std::string tipo, valor;
    bool negrita = false, bloqueada = true;
    std::string formato;  // en JSON
    bool prefijo = false;
    std::string relleno;
};

struct LibroLeido {
    std::string hojas, dimension, congelada;
    std::string fuentes, formatos;  // "count real" de xl/styles.xml
    std::string sin_espacio;        // elementos sin espacio de nombres
    std::string hijos;              // los hijos de <worksheet>, en orden
    bool protegida = false, con_contrasena = false;
    std::map<std::string, std::string> anchos;
    std::vector<std::vector<std::string>> validaciones;  // los campos tras "validacion"
    std::map<std::string, CeldaLeida> celdas;
};

inline LibroLeido leer_con_openpyxl(const std::string& libro, const std::string& hoja = "pedido") {
    LibroLeido r;
    std::string salida = ejecutar(python + " " + guiones + "leer_openpyxl.py " +
                                  entre_comillas(libro) + " " + entre_comillas(hoja));
    std::istringstream in(salida);
    std::string linea;
    while (std::getline(in, linea)) {
        auto c = partir(linea, '\t');
        if (c.empty()) continue;
        if (c[0] == "hojas") r.hojas = c.at(1);
        if (c[0] == "dimension") r.dimension = c.at(1);
        if (c[0] == "congelada") r.congelada = c.at(1);
        if (c[0] == "sin_espacio") r.sin_espacio = c.at(1);
        if (c[0] == "hijos") r.hijos = c.at(1);
        if (c[0] == "fuentes") r.fuentes = c.at(1) + " " + c.at(2);
        if (c[0] == "formatos") r.formatos = c.at(1) + " " + c.at(2);
        if (c[0] == "proteccion") r.protegida = c.at(1) == "1";
        if (c[0] == "contrasena") r.con_contrasena = c.at(1) == "1";
        if (c[0] == "ancho") r.anchos[c.at(1)] = c.at(2);
        if (c[0] == "validacion") r.validaciones.emplace_back(c.begin() + 1, c.end());
        if (c[0] == "celda" && c.size() == 9)
            r.celdas[c[1]] = {c[2], c[3], c[4] == "1", c[5] == "1", c[6], c[7] == "1", c[8]};
    }
    return r;
}

// Las entradas de un zip leídas por zipfile: nombre → método, CRC, tamaños y SHA-256 de los
// bytes comprimidos.
inline std::map<std::string, std::string> entradas_zip(const std::string& zip) {
    std::map<std::string, std::string> r;
    std::istringstream in(
        ejecutar(python + " " + guiones + "entradas_zip.py " + entre_comillas(zip)));
    std::string linea;
    while (std::getline(in, linea)) {
        size_t tab = linea.find('\t');
        if (tab != std::string::npos) r[linea.substr(0, tab)] = linea.substr(tab + 1);
    }
    return r;
}

inline std::string leer_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline std::set<std::string> archivos_de(const std::filesystem::path& carpeta) {
    std::set<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        r.insert(e.path().filename().string());
    return r;
}

// Cada prueba en su carpeta (mkdtemp), con la plantilla de fábrica recién generada.
class ConPlantilla : public ::testing::Test {
  protected:
    void SetUp() override { generar_plantilla_pedido(plantilla_); }

    // Una plantilla de plantillas.py (openpyxl, rara, sin_pedido...) en la carpeta.
    std::string plantilla_de_prueba(const std::string& nombre) {
        ejecutar(python + " " + guiones + "plantillas.py " +
                 entre_comillas(carpeta_.ruta().string()) + " " + nombre);
        return carpeta_ / (nombre + ".xlsx");
    }

    veldra::pruebas::CarpetaTemporal carpeta_;
    const std::string plantilla_ = carpeta_ / "pedidox.xlsx";
};

}  // namespace veldra::hoja::pruebas
