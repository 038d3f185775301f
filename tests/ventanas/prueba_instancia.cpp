// Una sola copia por usuario y pantalla: la segunda ve a la primera, otra pantalla no, y un
// bloqueo que dejó una copia muerta no impide arrancar.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ventanas/arranque/instancia_unica.h"

namespace veldra::ventanas {
namespace {

TEST(InstanciaUnica, LaSegundaCopiaVeALaPrimeraYUnBloqueoMuertoNoCuenta) {
    QTemporaryDir dir;
    qputenv("DISPLAY", ":7");
    {
        InstanciaUnica primera("PEDIDOS VELDRA", dir.path());
        EXPECT_FALSE(primera.ya_abierta());
        EXPECT_TRUE(primera.archivo().endsWith("PEDIDOSVELDRA-_7.lock"))
            << primera.archivo().toStdString();
        InstanciaUnica segunda("PEDIDOS VELDRA", dir.path());
        EXPECT_TRUE(segunda.ya_abierta());
        // Otra pantalla es otro escritorio: allí no hay copia.
        qputenv("DISPLAY", ":8");
        InstanciaUnica otra("PEDIDOS VELDRA", dir.path());
        EXPECT_FALSE(otra.ya_abierta());
        qputenv("DISPLAY", ":7");
    }
    // Cerrada la primera, se puede volver a arrancar.
    EXPECT_FALSE(InstanciaUnica("PEDIDOS VELDRA", dir.path()).ya_abierta());
    // El bloqueo de una copia matada: su proceso ya no existe.
    {
        QFile f(dir.filePath("PEDIDOSVELDRA-_7.lock"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("999999\npedidos-veldra\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    EXPECT_FALSE(InstanciaUnica("PEDIDOS VELDRA", dir.path()).ya_abierta());
}

}  // namespace
}  // namespace veldra::ventanas
