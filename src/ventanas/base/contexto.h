#pragma once

// Lo que todas las ventanas y controles comparten durante una ejecución: la sesión del
// núcleo (las variables globales, las tablas abiertas), los ajustes de la instalación y
// las puertas hacia ventanas que aún no existen. Lo pone el arranque (o cada prueba).

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/sesion.h"

class QWidget;

namespace veldra::ventanas {

// Las ventanas que abren algunos controles y que llegan en otras entregas (calendario,
// búsquedas, contacto, manual, cambio de módulo, página web). Hasta entonces el control
// emite la señal; quien la conecte (una prueba, la ventana cuando exista) responde por
// el puntero, porque las conexiones directas son síncronas.
class Puertas : public QObject {
    Q_OBJECT
  signals:
    // El calendario: *fecha queda nula si se salió sin elegir.
    void calendario(QDate* fecha);
    // La búsqueda "busca" con su cadena de etiquetas; *valor recibe lo elegido ("" si nada).
    void busqueda(const QString& cadena, QString* valor);
    // La búsqueda de tres columnas "buscar3" (artículos, clientes), igual que la anterior.
    void busqueda3(const QString& cadena, QString* valor);
    // La selección múltiple "seleccionar": *valor llega con lo marcado antes (el texto de
    // <TOCADOS >) y recibe lo marcado al guardar, o queda como llegó si se salió sin guardar.
    void seleccion(const QString& cadena, QString* valor);
    void contacto();
    void manual(const QString& nombre_ventana, const QString& comentario);
    void menu_cambio(const QString& nombre_ventana);
    // Abrir una dirección en el navegador; *codigo recibe la respuesta (> 32 si se abrió).
    void pagina_web(const QString& direccion, int* codigo);
    // F3 en cualquier ventana: la calculadora.
    void calculadora();
    // Los tres botones del menú principal: la hoja de pedido, el pedido y las opciones.
    // Cada ventana es modal: quien responda la abre y espera a que se cierre.
    void hoja_pedido();
    void pedido();
    void opciones();
};

struct Contexto {
    explicit Contexto(nucleo::Sesion& s, nucleo::AjustesInstalacion a = {})
        : sesion(s), ajustes(std::move(a)) {}
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    nucleo::Sesion& sesion;
    nucleo::AjustesInstalacion ajustes;
    Puertas puertas;
    // Lo que hace `salida` (la ventana de salida llega con el arranque): por omisión,
    // terminar el programa.
    std::function<void()> salida;
    // La hora del reloj de los controles; las pruebas la fijan.
    std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };

    nucleo::Globales& g() { return sesion.g; }
};

// El contexto de la ejecución. Lanza veldra::Error si nadie lo puso.
Contexto& contexto();
// El contexto, o nullptr si nadie lo puso (para el manejador de errores, que no debe
// fallar a su vez).
Contexto* contexto_si_hay();
// Pone (o quita, con nullptr) el contexto de la ejecución.
void poner_contexto(Contexto* c);

// El salir del programa: llama a contexto().salida.
void salida();

}  // namespace veldra::ventanas
