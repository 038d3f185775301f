// Las capturas de la ventana de ajustes: sus páginas "Sistema", "Datos" y "Usuarios", con
// ajustes y usuarios de ejemplo en la carpeta de las capturas.

#include "nucleo/ingreso/usuarios.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/opciones.h"
#include "ventanas/base/contexto.h"
#include "ventanas/capturas/capturas.h"
#include "ventanas/controles/contacto_opciones.h"
#include "ventanas/opciones/pagina_usuarios.h"
#include "ventanas/opciones/para_pedido.h"

namespace veldra::ventanas {

namespace {

// Lo que la captura cambia en las variables, devuelto como estaba al terminar.
struct EmpresaGuardada {
    explicit EmpresaGuardada(nucleo::Globales& g) : g_(g), empresa_(g.zempresa), rif_(g.zrif) {}
    ~EmpresaGuardada() {
        g_.zempresa = empresa_;
        g_.zrif = rif_;
    }
    nucleo::Globales& g_;
    std::string empresa_, rif_;
};

void poner_ejemplo(nucleo::Sesion& s) {
    {
        nucleo::ModeloOpciones m(s);
        m.poner_texto("archifis", "/srv/veldranet/datos/vdcom.veldra");
        m.poner_texto("mensa", "/home/pedidos/hojas/");
        m.poner_texto("cimagen", "/home/pedidos/imagenes/");
        m.poner_texto("filtro", "vendedor = \"V01\"");
        m.valores(1, 4);  // Precio en la columna A: Código pasa a la D
    }
    // Sin copiar a las variables: las capturas no cambian los ajustes del programa.
    nucleo::f_cerrar(s, "xsistema");
    nucleo::Usuarios u(s);
    // Los que ya estén (de otras capturas) se rechazan y quedan como estaban.
    for (const char* n : {"USUARIO INICIAL", "ANA PEREZ", "LUIS TORRES"})
        u.agregar(n, "VELDRA", "VELDRA");
    nucleo::f_cerrar(s, s.g.alias_usuario);
}

}  // namespace

void capturar_opciones(Capturador& c) {
    Contexto& cx = contexto();
    EmpresaGuardada guardada(cx.g());
    if (cx.g().zempresa.empty()) cx.g().zempresa = "DISTRIBUIDORA EJEMPLO, C.A.";
    if (cx.g().zrif.empty()) cx.g().zrif = "J-12345678-9";
    poner_ejemplo(cx.sesion);

    para_pedido v;
    v.contacto()->animacion()->stop();
    const char* nombres[] = {"para_pedido_sistema", "para_pedido_datos", "para_pedido_usuarios"};
    for (int i = 0; i < 3; ++i) {
        v.paginas()->setCurrentIndex(i);
        c.guardar(&v, nombres[i]);
    }
}

}  // namespace veldra::ventanas
