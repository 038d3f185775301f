#include "ventanas/busquedas/conectar_busquedas.h"

#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/busquedas/seleccionar.h"
#include "ventanas/busquedas/ventana_busqueda.h"

namespace veldra::ventanas {

namespace {

// Lo elegido se escribe siempre: cerrar sin elegir deja "" (quien llama vacía su campo).
template <class V>
void abrir_busqueda(const QString& cadena, QString* valor) {
    V v(cadena);
    const QString elegido = v.abrir().toString();
    if (valor) *valor = elegido;
}

}  // namespace

void conectar_busquedas(Contexto& c) {
    conectar(&c.puertas, &Puertas::busqueda, &c.puertas,
             [](const QString& cadena, QString* valor) { abrir_busqueda<busca>(cadena, valor); });
    conectar(&c.puertas, &Puertas::busqueda3, &c.puertas,
             [](const QString& cadena, QString* valor) { abrir_busqueda<buscar3>(cadena, valor); });
    conectar(&c.puertas, &Puertas::seleccion, &c.puertas,
             [](const QString& cadena, QString* valor) {
                 // Lo marcado antes llega en *valor; si la cadena no lo trae, va como TOCADOS.
                 QString completa = cadena;
                 if (valor && !valor->isEmpty() && !cadena.contains(QStringLiteral("TOCADOS ")))
                     completa += QStringLiteral("<TOCADOS ") + *valor + QStringLiteral(">");
                 seleccionar v(completa);
                 const QVariant guardado = v.abrir();
                 // Sin guardar, quien llama conserva su selección tal como la pasó.
                 if (valor && guardado.isValid()) *valor = guardado.toString();
             });
}

}  // namespace veldra::ventanas
