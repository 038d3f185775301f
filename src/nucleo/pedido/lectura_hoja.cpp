#include "nucleo/pedido/lectura_hoja.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "hoja/lector_hoja.h"
#include "nucleo/pedido/lectura_hoja_columnas.h"
#include "tablas/ruta.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

namespace {

// Filas por cada alta en bloque: un bloqueo y una escritura por cada mil.
constexpr size_t filas_por_bloque = 1000;

bool acaba_en(std::string_view s, std::string_view fin) {
    return s.size() >= fin.size() &&
           tablas::iguales_sin_mayusculas(s.substr(s.size() - fin.size()), fin);
}

// Borra la tabla de trabajo que lleve ya ese nombre (en cualquier combinación de mayúsculas).
void quitar_anterior(const std::string& ruta_dbf) {
    if (auto r = tablas::resolver_ruta(ruta_dbf)) std::filesystem::remove(*r);
}

// Copia las filas 2 a la última de la hoja a la tabla, por bloques.
void copiar_filas(Sesion& s, const hoja::Hoja& h, const std::vector<ColumnaHoja>& columnas,
                  tablas::Tabla& t, const std::string& archivo) {
    const std::uint32_t ultima = h.filas();
    std::vector<hoja::Celda> celdas;
    std::vector<tablas::Asignaciones> bloque;
    bloque.reserve(filas_por_bloque);
    long avance = 0;
    for (std::uint32_t r = 2; r <= ultima; ++r) {
        h.leer_fila(r, celdas);
        tablas::Asignaciones& fila = bloque.emplace_back();
        fila.reserve(columnas.size() + 1);
        fila.emplace_back(0, double(r));
        for (size_t i = 0; i < columnas.size(); ++i) {
            const hoja::Celda& c = celdas[columnas[i].columna - 1];
            // Lo que no se asigna queda en blanco: una celda vacía no necesita más.
            if (c.tipo != hoja::TipoCelda::vacia)
                fila.emplace_back(int(i + 1), valor_de_celda(c, columnas[i], r, archivo));
        }
        if (bloque.size() == filas_por_bloque) {
            t.agregar_varios(bloque);
            bloque.clear();
        }
        long ahora = long(std::uint64_t(r) * 100 / ultima);
        if (ahora != avance)
            s.interfaz.progreso(std::string(progreso_lectura), avance = ahora, 100);
    }
    if (!bloque.empty()) t.agregar_varios(bloque);
}

}  // namespace

bool extension_de_hoja(std::string_view nombre) {
    return acaba_en(nombre, "XLS") || acaba_en(nombre, "XLSX");
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo) {
    return cargaexcel(s, archivo, long(s.ahora().milisegundos / 1000));
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos) {
    CargaHoja c;
    if (!extension_de_hoja(archivo)) {
        c.causa = "«" + archivo + "» no tiene la extensión XLS o XLSX.";
        return c;
    }
    s.interfaz.progreso(std::string(progreso_lectura), 0, 100);
    try {
        const hoja::Hoja h = hoja::leer_hoja_activa(archivo);
        const std::vector<ColumnaHoja> columnas = columnas_de_hoja(h, archivo);
        if (columnas.empty()) {
            c.causa = "«" + std::filesystem::path(archivo).filename().string() +
                      "» no tiene columnas que leer: ninguna tiene su nombre en la fila 1 y un "
                      "texto, un número o una fecha en la fila 2.";
            return c;
        }
        c.resultado = s.en_trabajo("tabla" + std::to_string(segundos));
        std::vector<tablas::DefinicionCampo> campos{{"registro", 'N', ancho_registro, 0}};
        for (const auto& col : columnas)
            campos.push_back(col.campo);
        quitar_anterior(c.resultado + ".dbf");
        tablas::OpcionesApertura op;
        // Es nuestra mientras se llena y nadie más la usa; un carácter que la página de
        // códigos no tiene no merece perder la hoja entera.
        op.exclusivo = true;
        op.sincronizar = false;
        op.reemplazar_no_representables = true;
        auto t = tablas::Tabla::crear(c.resultado + ".dbf", campos, {}, op);
        copiar_filas(s, h, columnas, *t, archivo);
        t.reset();
        c.resultado += ".dbf";
        return c;
    } catch (const std::exception& e) {
        c.causa = e.what();
    }
    s.interfaz.aviso(s.g.c_aviso1, std::string(aviso_fallo_lectura));
    return c;
}

}  // namespace veldra::nucleo
