// Secuencias largas de altas, cambios, borrados y recuperaciones desde una semilla, contra un
// modelo simple (un vector de registros): tras cada paso el índice se comprueba entero y cada
// etiqueta lista exactamente las claves que el modelo calcula.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "apoyo_indice.h"
#include "comprobacion_cdx.h"
#include "tablas/archivo_cdx.h"
#include "tablas/clave_cdx.h"

namespace veldra::tablas {
namespace {

struct Fila {
    std::string codigo, nombre;
    double importe = 0;
    Fecha fecha;
};

std::string mayus(std::string s) {
    for (char& c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

// Las claves que debe tener cada etiqueta según el modelo, calculadas aparte del motor.
std::vector<EntradaCdx> esperadas(const std::vector<Fila>& filas, const std::string& etiqueta,
                                  size_t ancho) {
    std::vector<EntradaCdx> r;
    for (uint32_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        std::string k;
        if (etiqueta == "CODIGO") k = clave_texto(f.codigo, 6);
        if (etiqueta == "NOMBRE") k = clave_texto(mayus(f.nombre), ancho);
        if (etiqueta == "IMPORTE") k = clave_numero(f.importe);
        if (etiqueta == "FECHA") {
            if (!(f.importe > 0)) continue;
            char s[16] = "        ";
            if (!f.fecha.vacia())
                std::snprintf(s, sizeof s, "%04d%02d%02d", f.fecha.anio, f.fecha.mes, f.fecha.dia);
            k = std::string(s, 8) + clave_texto(f.codigo, 6);
        }
        r.push_back({k, i + 1, 0});
    }
    std::sort(r.begin(), r.end(), [](const EntradaCdx& a, const EntradaCdx& b) {
        return a.clave != b.clave ? a.clave < b.clave : a.registro < b.registro;
    });
    return r;
}

void comparar(Tabla& t, const std::vector<Fila>& filas, size_t ancho, uint32_t contador) {
    ArchivoCdx& cdx = *t.indice();
    std::set<uint32_t> usadas;
    for (const auto& e : cdx.etiquetas()) {
        auto hay = pruebas::comprobar_etiqueta(cdx, e, usadas);
        auto quiere = esperadas(filas, e.nombre, ancho);
        ASSERT_EQ(hay.size(), quiere.size()) << e.nombre;
        for (size_t i = 0; i < hay.size(); ++i) {
            ASSERT_EQ(hay[i].clave, quiere[i].clave) << e.nombre << " #" << i;
            ASSERT_EQ(hay[i].registro, quiere[i].registro) << e.nombre << " #" << i;
        }
        // Los hermanos dan lo mismo que bajar por el árbol.
        size_t n = 0;
        cdx.recorrer(e, false, [&](const EntradaCdx& x) {
            EXPECT_EQ(x.registro, hay[n].registro);
            return ++n, true;
        });
        EXPECT_EQ(n, hay.size());
    }
    pruebas::comprobar_cdx(cdx);
    EXPECT_EQ(cdx.contador(), contador);
}

struct Variante {
    size_t ancho;  // del nombre
    int lote;      // altas por lote, como mucho
    int pasos;
    uint32_t semilla;
};

TEST(IndiceAleatorio, SecuenciasContraElModelo) {
    // Un nombre ancho llena antes las hojas: más particiones, más niveles. Con 240 bytes caben
    // dos entradas por nodo interior, y los lotes grandes llegan al árbol en tiras ordenadas.
    const Variante variantes[] = {
        {120, 3, 700, 1}, {120, 3, 700, 2}, {120, 3, 700, 3}, {240, 40, 250, 4}};
    for (const Variante& v : variantes) {
        const size_t ancho = v.ancho;
        const uint32_t semilla = v.semilla;
        SCOPED_TRACE("ancho " + std::to_string(ancho) + ", semilla " + std::to_string(semilla));
        pruebas::CarpetaTemporal dir;
        auto t = pruebas::tabla_indexada(dir / "a.dbf", pruebas::etiquetas_prueba(), int(ancho));
        std::mt19937 azar(semilla);
        auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        auto texto = [&](int largo) {
            std::string s;
            for (int i = entre(0, largo); i > 0; --i)
                s += char('a' + entre(0, 3));  // pocas letras: muchos duplicados y prefijos
            return s;
        };
        auto fila = [&] {
            Fila f{mayus(texto(4)), texto(int(ancho)), entre(-50, 50) / 4.0, {}};
            if (entre(0, 4)) f.fecha = Fecha{2020 + entre(0, 4), entre(1, 12), entre(1, 28)};
            return f;
        };
        const int c = 0, n = 1, im = 2, fe = 3;
        auto asignar = [&](const Fila& f) {
            return Asignaciones{{c, f.codigo}, {n, f.nombre}, {im, f.importe}, {fe, f.fecha}};
        };
        std::vector<Fila> modelo;
        uint32_t contador = t->indice()->contador();
        for (int paso = 0; paso < v.pasos; ++paso) {
            int que = modelo.empty() ? 0 : entre(0, 9);
            if (que <= 3) {
                int cuantas = entre(1, v.lote);
                std::vector<Asignaciones> altas;
                for (int k = 0; k < cuantas; ++k) {
                    modelo.push_back(fila());
                    altas.push_back(asignar(modelo.back()));
                }
                t->agregar_varios(altas);
                ++contador;
            } else if (que <= 8) {
                uint32_t r = uint32_t(entre(1, int(modelo.size())));
                Fila nueva = fila();
                // A veces solo una parte: claves iguales en unas etiquetas y no en otras.
                if (entre(0, 1)) nueva.nombre = modelo[r - 1].nombre;
                if (entre(0, 1)) nueva.codigo = modelo[r - 1].codigo;
                auto antes = esperadas(modelo, "CODIGO", ancho);
                Fila vieja = modelo[r - 1];
                modelo[r - 1] = nueva;
                t->actualizar(r, asignar(nueva));
                bool igual =
                    vieja.codigo == nueva.codigo && mayus(vieja.nombre) == mayus(nueva.nombre) &&
                    vieja.importe == nueva.importe && (vieja.importe > 0) == (nueva.importe > 0) &&
                    (!(nueva.importe > 0) || vieja.fecha == nueva.fecha);
                if (!igual) ++contador;
            } else {
                // Borrar y recuperar no cambian claves sin DELETED() en ellas.
                uint32_t r = uint32_t(entre(1, int(modelo.size())));
                t->borrar(r);
                t->recuperar(r);
            }
            comparar(*t, modelo, ancho, contador);
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) {
                ADD_FAILURE() << "paso " << paso;
                return;
            }
        }
    }
}

}  // namespace
}  // namespace veldra::tablas
