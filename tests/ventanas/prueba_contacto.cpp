// El Centro de Soporte: lo abre la barra de estado del menú (un clic) y muestra los datos del
// proveedor de la instalación; un dato que falta se dice, no queda una línea en blanco.

#include <gtest/gtest.h>

#include "contexto_prueba.h"
#include "ventanas/controles/barra.h"
#include "ventanas/herramientas/conectar_ayuda.h"
#include "ventanas/herramientas/contacto.h"

using namespace veldra;
using namespace veldra::ventanas;

namespace {

TEST(Contacto, LaBarraDeEstadoLoAbreConLosDatosDeLaInstalacion) {
    pruebas::ContextoPrueba cp;
    nucleo::f_colores(cp.g());
    cp.contexto.ajustes.valores = {{"telefonos", "0212-555-0100"},
                                   {"horario", "Lunes a viernes"},
                                   {"web", "https://www.ejemplo.com"},
                                   {"correo", "soporte@ejemplo.com"},
                                   {"rif_fabricante", "J-12345678-9"}};
    conectar_ayuda(cp.contexto);
    Ventana host("inicio");
    auto* b = new barra(&host);
    QStringList lineas;
    QString titulo;
    pruebas::con_la_proxima_modal([&](QWidget* m) {
        auto* v = qobject_cast<contacto*>(m);
        ASSERT_NE(v, nullptr);
        titulo = v->windowTitle();
        for (QLabel* l : v->lineas())
            lineas << l->text();
        QTest::keyClick(v, Qt::Key_Escape);
    });
    QTest::mouseClick(b->Label1(), Qt::LeftButton);
    EXPECT_EQ(titulo, "Centro de Soporte");
    EXPECT_EQ(lineas,
              (QStringList{"Teléfonos: 0212-555-0100", "Horario de atención: Lunes a viernes",
                           "Telegram: (sin configurar)",  // la instalación no lo trae
                           "Recuerde visitar: https://www.ejemplo.com",
                           "Verifique las actualizaciones de sus sistemas",
                           "e-mail: soporte@ejemplo.com", "Talvoria // R.I.F.: J-12345678-9"}));
}

}  // namespace
