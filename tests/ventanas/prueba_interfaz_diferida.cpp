// Lo que la recuperación de pedidos cuenta antes de que haya ventanas espera al menú: nada
// se muestra hasta soltar(), y entonces cada aviso guardado sale una vez, en su orden.

#include <gtest/gtest.h>

#include <QMessageBox>

#include "contexto_prueba.h"
#include "ventanas/arranque/interfaz_diferida.h"

namespace veldra::ventanas {
namespace {

TEST(InterfazDiferida, LosAvisosDelArranqueEsperanAlMenu) {
    pruebas::ContextoPrueba p;
    const std::string titulo = p.g().c_aviso1;
    InterfazDiferida interfaz;
    interfaz.aviso(titulo, "El pedido 00000007 quedó a medias y se anuló.");
    interfaz.aviso(titulo, "El pedido 00000008 quedó escrito entero.");
    ASSERT_EQ(interfaz.retenidos().size(), 2u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Cada cuadro que aparezca se lee y se acepta; el vigía sigue hasta el final.
    QStringList vistos;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible() || caja->property("visto").toBool()) return;
        caja->setProperty("visto", true);
        vistos << caja->text();
        caja->button(QMessageBox::Ok)->click();
    });
    vigia.start();
    interfaz.soltar();
    vigia.stop();
    EXPECT_EQ(vistos, (QStringList{"El pedido 00000007 quedó a medias y se anuló.",
                                   "El pedido 00000008 quedó escrito entero."}));
    EXPECT_TRUE(interfaz.retenidos().empty());
    // Soltados una vez, no vuelven a salir.
    interfaz.soltar();
    EXPECT_EQ(vistos.size(), 2);
}

}  // namespace
}  // namespace veldra::ventanas
