#pragma once

// Las capturas: un PNG de cada control en sus estados y de cada ventana de mensaje y de
// opción, para que cualquiera vea lo que ve el usuario (pedidos-veldra --capturas DIR).

#include <QDir>
#include <QString>
#include <QStringList>

class QWidget;

namespace veldra::ventanas {

class Capturador {
  public:
    explicit Capturador(const QString& carpeta);
    // Muestra el control (o ventana) fuera de pantalla, deja correr los eventos pendientes
    // y guarda su imagen como NOMBRE.png. Un fallo al guardar es un error (veldra::Error).
    void guardar(QWidget* w, const QString& nombre);
    // Atiende eventos durante ese tiempo (animaciones que avanzan antes de capturar).
    static void dejar_correr(int milisegundos);
    const QStringList& hechas() const { return hechas_; }

  private:
    QDir carpeta_;
    QStringList hechas_;
};

// Cada grupo de controles captura los suyos.
void capturar_titulos(Capturador& c);      // barras de título
void capturar_estado(Capturador& c);       // reloj, progreso y estado
void capturar_botones(Capturador& c);      // botones
void capturar_mensajes(Capturador& c);     // ventanas de mensaje y de opción
void capturar_formas(Capturador& c);       // ayudantes de formas y rejillas
void capturar_arranque(Capturador& c);     // pantallas de inicio
void capturar_menu(Capturador& c);         // menú principal, paso a paso y salida
void capturar_seguridad(Capturador& c);    // la ventana de entrada
void capturar_busquedas(Capturador& c);    // buscar3, busca y seleccionar
void capturar_opciones(Capturador& c);     // la ventana de ajustes
void capturar_pedido(Capturador& c);       // crear el pedido y su revisión
void capturar_hoja_pedido(Capturador& c);  // la hoja de pedido
void capturar_calculadora(Capturador& c);  // la calculadora y su historial
void capturar_ayuda(Capturador& c);        // calendario, contacto, manual y cambio de módulo
void capturar_catalogo(Capturador& c);     // la vista previa del catálogo digital

// Todas, en la carpeta (que se crea). Devuelve las rutas escritas.
QStringList capturar_todo(const QString& carpeta);

}  // namespace veldra::ventanas
