// Cómo se evalúa: con varias tablas a la vez, con variables que cambian entre una
// evaluación y otra, y sin pedir memoria registro tras registro.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "expresion/expresion.h"
#include "tablas/archivo_memoria.h"
#include "tablas/areas_trabajo.h"

// Cuenta las peticiones de memoria mientras `contando` está activo. GCC cree ver un free()
// de lo que dio un new ya sustituido: el par es malloc/free en los dos lados.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<bool> contando{false};
std::atomic<long> peticiones{0};
}  // namespace

// Se sustituyen todas las formas de new y delete, para que ninguna memoria pedida por una
// forma se devuelva por otra (AddressSanitizer lo vigila).
namespace {
void* pedir(std::size_t n, std::size_t alineacion = 0) {
    if (contando) ++peticiones;
    if (n == 0) n = 1;
    void* p = alineacion
                  ? std::aligned_alloc(alineacion, (n + alineacion - 1) / alineacion * alineacion)
                  : std::malloc(n);
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = pedir(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return pedir(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return pedir(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = pedir(n, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return pedir(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return pedir(n, std::size_t(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace veldra::expresion {
namespace {

using tablas::Valor;

std::unique_ptr<tablas::Tabla> tabla(const std::string& nombre,
                                     const std::vector<tablas::DefinicionCampo>& campos,
                                     const std::vector<tablas::Asignaciones>& filas) {
    auto t =
        tablas::Tabla::crear(std::make_unique<tablas::ArchivoMemoria>(nombre), nullptr, campos);
    t->agregar_varios(filas);
    return t;
}

TEST(Evaluacion, CadaAliasLeeSuRegistroActual) {
    tablas::AreasTrabajo areas;
    areas.poner("vendedor", tabla("vdvende.dbf", {{"codven", 'C', 2}, {"nombre", 'C', 20}},
                                  {{{0, "01"}, {1, "Ana"}}, {{0, "02"}, {1, "Luis"}}}));
    areas.poner("cliente", tabla("vdctacli.dbf", {{"codcli", 'C', 5}, {"vendedor", 'C', 2}},
                                 {{{0, "C1"}, {1, "02"}}}));
    auto e = Expresion::compilar("TRIM(codcli) + '/' + TRIM(vendedor.nombre)", Ambito(areas));
    EXPECT_EQ(e.alias(), (std::vector<std::string>{"cliente", "vendedor"}));
    auto& clientes = areas.tabla("cliente");
    auto& vendedores = areas.tabla("vendedor");
    auto cli = clientes.leer(1);
    auto ven = vendedores.leer(2);
    const tablas::Registro* registros[] = {&cli, &ven};
    EXPECT_EQ(e.evaluar(registros), Valor("C1/Luis"));
    // Sin registro del segundo alias, el campo no se puede leer.
    const tablas::Registro* solo_cliente[] = {&cli};
    EXPECT_THROW(e.evaluar(solo_cliente), ErrorExpresion);
    // El campo de la condición se compara con el del otro alias.
    auto c = Expresion::compilar_condicion("vendedor = vendedor->codven", Ambito(areas));
    EXPECT_TRUE(c.cumple(registros));
    ven = vendedores.leer(1);
    EXPECT_FALSE(c.cumple(registros));
}

TEST(Evaluacion, LasVariablesSeLeenEnCadaEvaluacion) {
    VariablesFijas v;
    v.poner("c_filtro", "01");
    auto e = Expresion::compilar("c_filtro + '!'", Ambito().con_variables(&v));
    EXPECT_EQ(e.evaluar(), Valor("01!"));
    v.poner("c_filtro", "02");
    EXPECT_EQ(e.evaluar(), Valor("02!"));
    EXPECT_EQ(e.tipo(), Tipo::desconocido);
}

TEST(Evaluacion, UnRegistroTrasOtroNoPideMemoria) {
    // Los nombres de más de 15 letras no caben en el búfer corto de std::string: si el
    // evaluador copiara textos a memoria nueva, se notaría en cada registro.
    auto t = tabla(
        "clientes.dbf",
        {{"codcli", 'C', 10}, {"nomcli", 'C', 40}, {"vendedor", 'C', 2}, {"saldo", 'N', 12, 2}},
        {{{0, "1"}, {1, "Cafe molido de altura"}, {2, "01"}, {3, 1.5}},
         {{0, "2"}, {1, "Azúcar morena en bolsas"}, {2, "01"}, {3, 2}},
         {{0, "3"}, {1, "CAFETERA ITALIANA DE ACERO"}, {2, "02"}, {3, 3}}});
    auto c = Expresion::compilar_condicion(
        "vendedor = '01' .AND. 'CAFE' $ UPPER(nomcli) .OR. saldo * 2 > 5 .AND. "
        "LEFT(nomcli, 3) + TRIM(codcli) <> 'x'",
        Ambito(*t), {Comparacion::consulta, {}});
    // En la primera vuelta las celdas toman su tamaño; en la segunda ya no piden nada.
    for (uint32_t n = 1; n <= 3; ++n)
        c.cumple(t->leer(n));
    std::vector<bool> cumple;
    for (uint32_t n = 1; n <= 3; ++n) {
        auto r = t->leer(n);
        peticiones = 0;
        contando = true;
        bool si = c.cumple(r);
        contando = false;
        EXPECT_EQ(peticiones, 0) << "registro " << n;
        cumple.push_back(si);
    }
    EXPECT_EQ(cumple, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace veldra::expresion
