// El main de las pruebas de ventanas: sin pantalla y con la aplicación de siempre (el
// castellano, los formatos y el punto único donde se atrapan los errores).

#include <gtest/gtest.h>

#include <cstdlib>

#include "ventanas/base/aplicacion.h"

namespace {
QtMessageHandler previo = nullptr;
// Sin pantalla no hay opacidad de ventana; el aviso de cada cambio solo ensucia la salida.
void filtrar_avisos(QtMsgType tipo, const QMessageLogContext& ctx, const QString& m) {
    if (m.contains("does not support setting window opacity")) return;
    if (previo) previo(tipo, ctx, m);
}
}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    previo = qInstallMessageHandler(filtrar_avisos);
    veldra::ventanas::Aplicacion app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
