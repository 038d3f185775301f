// Varios procesos sobre una carpeta de la aplicación, dentro de un proceso: los bloqueos
// OFD de dos descripciones distintas chocan igual que los de dos procesos.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>

#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/arranque.h"
#include "nucleo/sesion/inicio.h"
#include "nucleo/sesion/uso_carpeta.h"
#include "sesion_prueba.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {
namespace {

using namespace std::chrono_literals;

// Stands for a second process: same application folder, its own areas and its own hold on the
// folder. It shares p's interface, so notices from both sessions land in one list, and p must
// outlive it.
std::unique_ptr<Sesion> otra_sesion(pruebas::SesionPrueba& p) {
    return std::make_unique<Sesion>(p.interfaz, p.carpeta / "app",
                                    std::vector<std::string>{p.carpeta / "instalado"});
}

// fiscal con un registro, como la deja una ejecución anterior.
void fiscal_usada(pruebas::SesionPrueba& p) {
    std::filesystem::remove(p.app("fiscal.dbf"));
    // The record is a marker: if it survives inicio, fiscal was not rebuilt. The handle is a
    // temporary, closed at the end of the statement.
    tablas::Tabla::crear(p.app("fiscal.dbf"), {{"linea", 'C', 200}})->agregar({{0, "en uso"}});
}

uint32_t registros_fiscal(pruebas::SesionPrueba& p) {
    return tablas::Tabla::abrir(p.app("fiscal.dbf"))->total_registros();
}

// entrar returns true to whoever finds the folder unused, and that one blocks the rest until it
// calls compartir. Later arrivals get false and share the folder, and once everybody has gone the
// next one is alone again.
TEST(UsoCarpeta, SoloElPrimeroEstaSoloYQuienArrancaSoloHaceEsperar) {
    pruebas::CarpetaTemporal c;
    {
        UsoCarpeta primero, segundo;
        ASSERT_TRUE(primero.entrar(c.ruta(), 0ms));
        // Mientras el primero arranca solo, los demás esperan y, agotada la espera, lo dicen.
        try {
            // primero has not shared yet, so the 20 ms run out and entrar throws rather than
            // returning false, which would mean that start-up had finished.
            segundo.entrar(c.ruta(), 20ms);
            ADD_FAILURE() << "entró mientras otro arrancaba solo";
        } catch (const Error& e) {
            EXPECT_EQ(e.codigo(), CodigoError::archivo_en_uso);
            EXPECT_EQ(std::string(e.what()),
                      "La carpeta de la aplicación " + c.ruta().string() +
                          " sigue ocupada por el arranque de otro proceso del programa; vuelva a "
                          "intentarlo cuando termine.");
        }
        primero.compartir();
        // A zero wait is enough now, because sharing the folder does not block.
        EXPECT_FALSE(segundo.entrar(c.ruta(), 0ms));
        UsoCarpeta tercero;
        EXPECT_FALSE(tercero.entrar(c.ruta(), 0ms));
    }
    // Los que se fueron (o murieron) no cuentan: el siguiente vuelve a estar solo.
    UsoCarpeta ultimo;
    // The three objects above were destroyed with the block; their destructors gave up the folder,
    // with no explicit call to leave.
    EXPECT_TRUE(ultimo.entrar(c.ruta(), 0ms));
}

TEST(UsoCarpeta, FiscalSoloSeRehaceSinOtroProcesoVivo) {
    pruebas::SesionPrueba p;
    // The session object must stay alive during the next steps: its hold on the folder is what
    // tells the second start that it is not alone.
    inicio(*p.sesion);  // vive en la carpeta
    fiscal_usada(p);
    auto segunda = otra_sesion(p);
    inicio(*segunda);
    // The marker record is still there, so the second inicio left fiscal as it was, and did so
    // without a notice.
    EXPECT_EQ(registros_fiscal(p), 1u) << "rehízo la fiscal de otro proceso vivo";
    EXPECT_TRUE(p.interfaz.avisos.empty());

    // Both sessions have to go; with either one alive the third would not be alone and fiscal
    // would keep its record.
    p.sesion.reset();
    segunda.reset();
    auto tercera = otra_sesion(p);
    inicio(*tercera);
    EXPECT_EQ(registros_fiscal(p), 0u);
}

TEST(AbrirTablaPropia, EsperaAQueOtroProcesoLaSuelte) {
    pruebas::SesionPrueba p;
    // Opened and closed once so that xsistema exists in the application folder and the exclusive
    // handle below has a file to hold.
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    f_cerrar(*p.sesion, "xsistema");
    tablas::OpcionesApertura exclusiva;
    exclusiva.exclusivo = true;
    auto otro = tablas::Tabla::abrir(p.app("xsistema.dbf"), exclusiva);
    // The handle is released from another thread because abrir blocks this one while it waits. The
    // 50 ms must stay below the session's default wait, or abrir would give up first.
    std::thread suelta([&] {
        std::this_thread::sleep_for(50ms);
        otro.reset();
    });
    // The result is kept and checked after join: leaving the test with a joinable thread would end
    // the whole program.
    bool abierta = abrir(*p.sesion, "xsistema");
    suelta.join();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(p.interfaz.avisos.empty());
}

TEST(AbrirTablaPropia, OcupadaMasAllaDeLaEsperaUnSoloMensajeConLaTabla) {
    pruebas::SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    f_cerrar(*p.sesion, "xsistema");
    // Shortens the wait for the test; the same figure appears in the expected message.
    p.sesion->espera_tablas_propias = 30ms;
    // Compartida por otro basta para impedir la exclusiva que pide el arranque.
    auto otro = tablas::Tabla::abrir(p.app("xsistema.dbf"));
    try {
        // A busy table stops start-up with an exception that names it, unlike a missing origin,
        // which gives notices and lets inicio go on.
        inicio(*p.sesion);
        ADD_FAILURE() << "el arranque siguió sin xsistema";
    } catch (const Error& e) {
        EXPECT_EQ(e.codigo(), CodigoError::archivo_en_uso);
        EXPECT_EQ(std::string(e.what()), "La tabla " + p.app("xsistema.dbf") +
                                             " sigue en uso por otro proceso tras esperar 30 "
                                             "milisegundos; vuelva a intentarlo cuando termine.");
    }
    EXPECT_TRUE(p.interfaz.avisos.empty());  // ni "Error abriendo" ni lo que viene detrás
    // Y lo que arrancó solo no deja a los demás esperando.
    UsoCarpeta otro_proceso;
    // false means somebody is still in the folder, the live p.sesion, but no longer as the one
    // starting alone. Had inicio kept that state when it threw, a zero wait would end in an
    // exception.
    EXPECT_FALSE(otro_proceso.entrar(p.carpeta / "app", 0ms));
}

TEST(AbrirTablaPropia, EnCarpetaDeSoloLecturaSoloParaLeer) {
    pruebas::SesionPrueba p;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    f_cerrar(*p.sesion, "xsistema");
    // Set after the table has been copied, since a read-only folder could not receive the copy.
    // The flag simulates the condition; the real permissions do not change.
    p.sesion->carpeta_solo_lectura = true;
    ASSERT_TRUE(abrir(*p.sesion, "xsistema"));
    auto& t = p.sesion->areas.tabla("xsistema");
    EXPECT_TRUE(t.solo_lectura());
    // No exclusive access is requested here, unlike in a writable folder, where abrir opens
    // xsistema exclusively.
    EXPECT_FALSE(t.exclusiva());
    f_cerrar(*p.sesion, "xsistema");
    // El arranque ni rehace fiscal ni entra en el archivo de uso.
    fiscal_usada(p);
    inicio(*p.sesion);
    EXPECT_EQ(registros_fiscal(p), 1u);
    // The earlier calls only opened tables, so a usage file found here could only come from this
    // inicio.
    EXPECT_FALSE(std::filesystem::exists(p.app(archivo_uso_carpeta)));
}

TEST(MensajeDeExcepcion, CadaClaseEnCastellanoYSinEsconderLasInternas) {
    namespace fs = std::filesystem;
    // exception_ptr lets unrelated exception types share one array and keeps their dynamic type.
    struct Caso {
        std::exception_ptr excepcion;
        std::string mensaje;
    };
    // filesystem_error derives from system_error, so its cases show that the more specific class
    // is recognised first: they name one or two paths, while the plain system_error names none.
    // The English text passed to the constructors is dropped, except for out_of_range, whose text
    // is kept after a prefix.
    const Caso casos[] = {
        {std::make_exception_ptr(Error(CodigoError::lectura, "Ya en castellano.")),
         "Ya en castellano."},
        {std::make_exception_ptr(
             fs::filesystem_error("cannot remove", "/app/fiscal.dbf",
                                  std::make_error_code(std::errc::permission_denied))),
         "Error del sistema de archivos con /app/fiscal.dbf: acceso denegado."},
        {std::make_exception_ptr(fs::filesystem_error(
             "cannot rename", "/a", "/b", std::make_error_code(std::errc::read_only_file_system))),
         "Error del sistema de archivos con /a y /b: el sistema de archivos es de solo lectura."},
        {std::make_exception_ptr(
             std::system_error(std::make_error_code(std::errc::file_exists), "open")),
         "Error del sistema: ya existe."},
        {std::make_exception_ptr(std::bad_alloc()), "No queda memoria para terminar la orden."},
        {std::make_exception_ptr(std::out_of_range("vector::_M_range_check")),
         "Error interno del programa: vector::_M_range_check"},
    };
    for (const auto& c : casos) {
        try {
            // Rethrowing is the way to get a reference to the stored object; catching by reference
            // avoids slicing it to std::exception.
            std::rethrow_exception(c.excepcion);
        } catch (const std::exception& e) {
            EXPECT_EQ(mensaje_de_excepcion(e), c.mensaje);
        }
    }
}

TEST(TextoErrorSistema, NingunNumeroDelSistemaLlegaEnIngles) {
    // Equality with strerror would mean that the number has no translation of its own; the failing
    // number is printed.
    for (int n = 1; n < 134; ++n)
        EXPECT_NE(texto_error_sistema(n), std::strerror(n)) << n;
    EXPECT_EQ(texto_error_sistema(EEXIST), "ya existe");
    // A number without a known text still gives a message, one that carries the number.
    EXPECT_EQ(texto_error_sistema(4095), "error del sistema número 4095");
}

}  // namespace
}  // namespace veldra::nucleo
