// Las tablas de trabajo de días anteriores se borran al arrancar, salvo las que alguien usa.
// Los bloqueos OFD de dos descripciones de un mismo proceso chocan como los de dos procesos.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "carpeta_temporal.h"
#include "nucleo/sesion/tablas_trabajo_viejas.h"
#include "tablas/archivo_disco.h"
#include "tablas/bloqueos.h"

namespace veldra::nucleo {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaTemporal;

// Un archivo con algo dentro, modificado a las 12:00 del día dado (hora local).
void archivo_del_dia(const std::string& ruta, int anio, int mes, int dia) {
    std::ofstream(ruta) << "x";
    std::tm t{};
    t.tm_year = anio - 1900;
    t.tm_mon = mes - 1;
    t.tm_mday = dia;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    utimbuf u{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(::utime(ruta.c_str(), &u), 0);
}

std::set<std::string> archivos(const std::string& carpeta) {
    std::set<std::string> v;
    for (const auto& e : fs::directory_iterator(carpeta))
        v.insert(e.path().filename().string());
    return v;
}

TEST(TablasTrabajoViejas, SeBorranLasDeOtrosDiasQueNadieUsa) {
    CarpetaTemporal c;
    std::string d = c.ruta().string();
    archivo_del_dia(c / "tabla100.dbf", 2026, 12, 23);  // de ayer: se borra
    archivo_del_dia(c / "tabla7.dbf", 2025, 1, 2);      // de hace un año: se borra
    archivo_del_dia(c / "tabla200.dbf", 2026, 12, 24);  // de hoy: puede ser de alguien
    archivo_del_dia(c / "tabla300.dbf", 2026, 12, 20);  // vieja, pero en uso
    archivo_del_dia(c / "Tabla400.dbf", 2026, 12, 20);  // no la crea el programa
    archivo_del_dia(c / "tabla5a.dbf", 2026, 12, 20);
    archivo_del_dia(c / "tabla500.fpt", 2026, 12, 20);
    archivo_del_dia(c / "xsistema.dbf", 2026, 12, 20);
    tablas::ArchivoDisco en_uso(c / "tabla300.dbf", tablas::ArchivoDisco::Modo::lectura_escritura);
    ASSERT_TRUE(en_uso.bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0)));

    EXPECT_EQ(borrar_tablas_trabajo_viejas(d, {2026, 12, 24}), 2u);
    EXPECT_EQ(archivos(d), (std::set<std::string>{"tabla200.dbf", "tabla300.dbf", "Tabla400.dbf",
                                                  "tabla5a.dbf", "tabla500.fpt", "xsistema.dbf"}));
    // Suelta, la de uso se borra en el arranque siguiente.
    en_uso.desbloquear(tablas::byte_apertura, 1);
    EXPECT_EQ(borrar_tablas_trabajo_viejas(d, {2026, 12, 24}), 1u);
    EXPECT_FALSE(fs::exists(c / "tabla300.dbf"));
}

TEST(TablasTrabajoViejas, UnaCarpetaQueNoExisteNoEsUnError) {
    EXPECT_EQ(borrar_tablas_trabajo_viejas("/no/existe/esta/carpeta", {2026, 12, 24}), 0u);
}

}  // namespace
}  // namespace veldra::nucleo
