// La hoja de pedido de 100.000 productos × 6 columnas: nuestro escritor (plantilla, estilos,
// protección, validación, deflate por trozos de zlib y zip propio) frente a libxlsxwriter en modo
// de memoria constante escribiendo las mismas filas con el mismo formato. El objetivo es
// tardar como mucho 0,6 veces lo que libxlsxwriter. BM_DeflateHoja y BM_DeflateContinuoHoja
// comparan los niveles de compresión sobre el XML real de la hoja.
//
//   build/bin/banco_escritor --benchmark_min_time=3
//   hyperfine '/usr/bin/python3 bench/hoja/banco_escritor_openpyxl.py /tmp/x.xlsx'

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hoja/escritor_deflate.h"
#include "hoja/escritor_hoja.h"
#include "hoja/plantilla_pedido.h"

#ifdef CON_LIBXLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

using veldra::hoja::ValorCelda;

constexpr int filas_banco = 100'000;

const std::vector<std::string> titulos = {"CODIGO", "NOMBRE",  "GRUPO",
                                          "PRECIO", "DISPONE", "PEDIDO"};

// Un inventario verosímil: códigos con ceros, nombres de 25 a 40 caracteres, pocos grupos.
const std::vector<std::vector<ValorCelda>>& filas() {
    static const std::vector<std::vector<ValorCelda>> f = [] {
        static const char* const palabras[] = {"TORNILLO", "TUERCA",  "ARANDELA", "CLAVO",
                                               "BISAGRA",  "CANDADO", "TALADRO",  "LIJA",
                                               "PINTURA",  "BROCHA",  "MANGUERA", "CODO"};
        std::vector<std::vector<ValorCelda>> r;
        r.reserve(filas_banco);
        char codigo[16], grupo[8];
        for (int i = 0; i < filas_banco; ++i) {
            std::snprintf(codigo, sizeof codigo, "'%07d", i * 7 + 13);
            std::snprintf(grupo, sizeof grupo, "'%02d", i % 40);
            std::string nombre = std::string(palabras[i % 12]) + " " + palabras[(i / 12) % 12] +
                                 " MEDIDA " + std::to_string(i % 997) + " MM REF " +
                                 std::to_string(i);
            r.push_back({codigo, nombre, grupo, 1.5 + (i % 1000) * 0.37, double(i % 500), 0.0});
        }
        return r;
    }();
    return f;
}

// Carpeta propia del banco, que se borra al salir.
struct CarpetaBanco {
    std::filesystem::path ruta;
    CarpetaBanco() {
        std::string p = (std::filesystem::temp_directory_path() / "banco-escritor-XXXXXX").string();
        if (!::mkdtemp(p.data())) std::abort();
        ruta = p;
    }
    ~CarpetaBanco() {
        std::error_code e;
        std::filesystem::remove_all(ruta, e);
    }
};

const std::filesystem::path& carpeta_banco() {
    static const CarpetaBanco c;
    return c.ruta;
}

void BM_EscritorVeldra(benchmark::State& estado) {
    const auto& f = filas();
    const std::string plantilla = (carpeta_banco() / "pedidox.xlsx").string();
    const std::string destino = (carpeta_banco() / "veldra.xlsx").string();
    veldra::hoja::generar_plantilla_pedido(plantilla);
    for (auto _ : estado)
        veldra::hoja::p_crear_excel(plantilla, destino, titulos, f);
    estado.counters["bytes_archivo"] = double(std::filesystem::file_size(destino));
    estado.counters["filas_s"] = benchmark::Counter(double(f.size()) * double(estado.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscritorVeldra)->Unit(benchmark::kMillisecond)->UseRealTime();

// El XML de la hoja que escribe nuestro escritor, sacado del libro con libzip.
std::string xml_de_la_hoja() {
    const std::string plantilla = (carpeta_banco() / "pedidox.xlsx").string();
    const std::string destino = (carpeta_banco() / "xml.xlsx").string();
    veldra::hoja::generar_plantilla_pedido(plantilla);
    veldra::hoja::p_crear_excel(plantilla, destino, titulos, filas());
    zip_t* z = zip_open(destino.c_str(), ZIP_RDONLY, nullptr);
    zip_stat_t st;
    zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st);
    std::string xml(st.size, '\0');
    zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
    zip_fread(f, xml.data(), xml.size());
    zip_fclose(f);
    zip_discard(z);
    return xml;
}

void BM_DeflateHoja(benchmark::State& estado) {
    static const std::string xml = xml_de_la_hoja();
    size_t comprimido = 0;
    for (auto _ : estado)
        comprimido = veldra::hoja::escritura::comprimir(xml, int(estado.range(0))).datos.size();
    estado.counters["bytes_xml"] = double(xml.size());
    estado.counters["bytes_deflate"] = double(comprimido);
    estado.SetBytesProcessed(int64_t(xml.size()) * estado.iterations());
}
BENCHMARK(BM_DeflateHoja)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// El compresor por trozos (zlib) con que el escritor comprime la hoja mientras llegan las
// filas, en entregas de 256 KiB como las suyas, frente al deflate de una vez de arriba. El
// segundo argumento son los hilos que comprimen (1: en el mismo hilo, sin otros).
void BM_DeflateContinuoHoja(benchmark::State& estado) {
    static const std::string xml = xml_de_la_hoja();
    size_t comprimido = 0;
    for (auto _ : estado) {
        comprimido = 0;
        veldra::hoja::escritura::DeflateContinuo z(
            int(estado.range(0)), [&](const char*, size_t n) { comprimido += n; },
            unsigned(estado.range(1)));
        for (size_t i = 0; i < xml.size(); i += 256 << 10)
            z.agregar(std::string_view(xml).substr(i, 256 << 10));
        z.terminar();
    }
    estado.counters["bytes_xml"] = double(xml.size());
    estado.counters["bytes_deflate"] = double(comprimido);
    estado.SetBytesProcessed(int64_t(xml.size()) * estado.iterations());
}
BENCHMARK(BM_DeflateContinuoHoja)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({2, 2})
    ->Args({2, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef CON_LIBXLSXWRITER
// Lo mismo con libxlsxwriter: títulos en negrita, códigos como texto con formato "@" (la
// 1.1.4 de Debian no sabe poner quotePrefix),
// anchos, primera fila fija, hoja protegida con la columna PEDIDO libre y validada.
void BM_LibxlsxwriterMemoriaConstante(benchmark::State& estado) {
    const auto& f = filas();
    const std::string destino = (carpeta_banco() / "libxlsxwriter.xlsx").string();
    const std::string tmp = carpeta_banco().string();
    for (auto _ : estado) {
        lxw_workbook_options opciones = {};
        opciones.constant_memory = LXW_TRUE;
        opciones.tmpdir = const_cast<char*>(tmp.c_str());
        lxw_workbook* libro = workbook_new_opt(destino.c_str(), &opciones);
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "pedido");
        lxw_format* negrita = workbook_add_format(libro);
        format_set_bold(negrita);
        lxw_format* texto = workbook_add_format(libro);
        format_set_num_format(texto, "@");
        lxw_format* libre = workbook_add_format(libro);
        format_set_unlocked(libre);
        const double anchos[] = {16.7, 50.7, 10.7, 14.7, 12.7, 12.7};
        for (lxw_col_t c = 0; c < 6; ++c)
            worksheet_set_column(hoja, c, c, anchos[c], nullptr);
        worksheet_freeze_panes(hoja, 1, 0);
        for (lxw_col_t c = 0; c < 6; ++c)
            worksheet_write_string(hoja, 0, c, titulos[c].c_str(), negrita);
        for (size_t i = 0; i < f.size(); ++i) {
            const lxw_row_t fila = lxw_row_t(i + 1);
            for (lxw_col_t c = 0; c < 6; ++c) {
                const ValorCelda& v = f[i][c];
                lxw_format* formato = c == 5 ? libre : nullptr;
                if (const double* n = std::get_if<double>(&v)) {
                    worksheet_write_number(hoja, fila, c, *n, formato);
                } else if (const std::string* s = std::get_if<std::string>(&v)) {
                    const bool marca = !s->empty() && (*s)[0] == '\'';
                    worksheet_write_string(hoja, fila, c, s->c_str() + (marca ? 1 : 0),
                                           marca ? texto : formato);
                }
            }
        }
        lxw_data_validation validacion = {};
        validacion.validate = LXW_VALIDATION_TYPE_DECIMAL;
        validacion.criteria = LXW_VALIDATION_CRITERIA_GREATER_THAN_OR_EQUAL_TO;
        validacion.value_number = 0;
        validacion.error_title = const_cast<char*>("Cantidad no válida");
        validacion.error_message = const_cast<char*>(
            "En la columna PEDIDO solo se admiten números mayores o iguales que cero.");
        worksheet_data_validation_range(hoja, 1, 5, lxw_row_t(f.size()), 5, &validacion);
        worksheet_protect(hoja, nullptr, nullptr);
        if (workbook_close(libro) != LXW_NO_ERROR) estado.SkipWithError("libxlsxwriter falló");
    }
    estado.counters["bytes_archivo"] = double(std::filesystem::file_size(destino));
    estado.counters["filas_s"] = benchmark::Counter(double(f.size()) * double(estado.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibxlsxwriterMemoriaConstante)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
