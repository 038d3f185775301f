// Un disco que se llena en cualquier punto de una escritura: el error llega a quien
// escribe y la tabla queda legible, con el registro entero o sin él.

#include <gtest/gtest.h>

#include "archivo_fallido.h"
#include "tablas/archivo_memoria.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::tablas {
namespace {

struct Archivos {
    std::vector<uint8_t> dbf, memo;
};

Archivos tabla_con_un_registro() {
    auto dbf = std::make_unique<ArchivoMemoria>("t.dbf");
    auto memo = std::make_unique<ArchivoMemoria>("t.fpt");
    ArchivoMemoria* d = dbf.get();
    ArchivoMemoria* m = memo.get();
    auto t = Tabla::crear(std::move(dbf), std::move(memo), {{"codigo", 'C', 10}, {"notas", 'M'}});
    t->agregar({{0, "viejo"}, {1, "nota vieja"}});
    return {d->datos(), m->datos()};
}

// Lo que un lector ve después: los códigos y notas de los registros vivos.
std::vector<std::pair<std::string, std::string>> lo_que_queda(const Archivos& a) {
    auto t = Tabla::abrir(std::make_unique<ArchivoMemoria>("t.dbf", a.dbf),
                          std::make_unique<ArchivoMemoria>("t.fpt", a.memo));
    std::vector<std::pair<std::string, std::string>> v;
    t->recorrer([&](const Registro& r) {
        v.emplace_back(r.valor(0).texto(), r.valor(1).texto());
        return true;
    });
    return v;
}

// Cada operación se repite con un presupuesto de bytes creciente en los dos archivos, hasta
// que sale bien: ningún corte deja la tabla ilegible ni con un registro a medias.
TEST(FallosDeEscritura, CualquierCorteDejaLaTablaLegibleYEntera) {
    using Lectura = std::vector<std::pair<std::string, std::string>>;
    const Lectura antes = {{"viejo", "nota vieja"}};
    struct Caso {
        const char* nombre;
        std::function<void(Tabla&)> operar;
        Lectura despues;
    };
    const Caso casos[] = {
        {"alta con memo",
         [](Tabla& t) {
             t.agregar({{0, "nuevo"}, {1, "nota nueva"}});
         },
         {{"viejo", "nota vieja"}, {"nuevo", "nota nueva"}}},
        {"varias altas",
         [](Tabla& t) {
             t.agregar_varios({{{0, "a"}, {1, "x"}}, {{0, "b"}, {1, "y"}}});
         },
         {{"viejo", "nota vieja"}, {"a", "x"}, {"b", "y"}}},
        {"cambio de memo",
         [](Tabla& t) {
             t.actualizar(1, {{0, "cambiado"}, {1, "otra nota"}});
         },
         {{"cambiado", "otra nota"}}},
        {"borrado", [](Tabla& t) { t.borrar(1); }, {}},
    };
    const Archivos inicial = tabla_con_un_registro();
    for (const auto& c : casos) {
        bool completo = false;
        for (size_t limite = 0; !completo && limite < 4096; ++limite) {
            auto dbf = std::make_unique<ArchivoFallido>(inicial.dbf, limite);
            auto memo = std::make_unique<ArchivoFallido>(inicial.memo, limite);
            ArchivoFallido* d = dbf.get();
            ArchivoFallido* m = memo.get();
            auto t = Tabla::abrir(std::move(dbf), std::move(memo));
            try {
                c.operar(*t);
                completo = true;
            } catch (const Error& e) {
                EXPECT_EQ(e.codigo(), CodigoError::escritura) << c.nombre << " " << limite;
                EXPECT_TRUE(d->fallo() || m->fallo());
            }
            Archivos resultado{d->datos(), m->datos()};
            t.reset();
            Lectura visto;
            ASSERT_NO_THROW(visto = lo_que_queda(resultado)) << c.nombre << " " << limite;
            EXPECT_EQ(visto, completo ? c.despues : antes) << c.nombre << " " << limite;
            // Tras un fallo la tabla sigue admitiendo altas (el tamaño quedó exacto) salvo que
            // el propio deshacer no pudiera escribir; en ese caso un lector la sigue leyendo.
        }
        EXPECT_TRUE(completo) << c.nombre;
    }
}

}  // namespace
}  // namespace veldra::tablas
