#pragma once

// "Cambiar a:": salta desde una ventana a un módulo de la familia (ventas, almacén,
// compras, retenciones, bancos, la tabla de cambio), si el usuario tiene permiso. Al cerrarse
// trae la ventana del módulo si ya estaba abierta, la abre si no, o devuelve al frente la
// ventana de origen si no se eligió ninguno. Las reglas están en nucleo/herramientas.

#include <QLineEdit>
#include <QPushButton>
#include <QVector>

#include "nucleo/herramientas/negadas_modulos.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

inline const QString texto_no_autorizado = QStringLiteral("No autorizado...");
inline const QString texto_no_instalado = QStringLiteral("Módulo no instalado en este equipo");

class menu_cambio : public Ventana {
    Q_OBJECT
  public:
    explicit menu_cambio(const QString& origen, QWidget* padre = nullptr);

    // Abre el menú, espera a que se cierre y hace lo que pide su cierre.
    static void cambiar(const QString& origen);

    QString xorigen() const { return xorigen_; }
    QString xmodulo() const { return xmodulo_; }

    titulo_ventana* Titulo1() const { return Titulo1_; }
    QLineEdit* ventanas_dejadas() const { return dejadas_; }
    // Los botones de los módulos en su orden, y "0. Cerrar Todo".
    const QVector<QPushButton*>& botones() const { return botones_; }
    QPushButton* boton(const QString& ventana) const;
    QPushButton* cerrar_todo() const { return cerrar_todo_; }
    // ¿Lleva el botón la marca de módulo activo (su ventana está en c_ventanas)?
    static bool marcado(const QPushButton* b);

    // Lo que se hace tras cerrar: traer o abrir el módulo, o volver a la ventana de origen.
    void al_cerrar();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void elegir(const nucleo::ModuloCambio& m);

    QString xorigen_;
    QString xmodulo_;
    titulo_ventana* Titulo1_ = nullptr;
    QLineEdit* dejadas_ = nullptr;
    QVector<QPushButton*> botones_;
    QPushButton* cerrar_todo_ = nullptr;
};

}  // namespace veldra::ventanas
