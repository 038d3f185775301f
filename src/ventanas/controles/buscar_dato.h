#pragma once

// El mosaico que abre la búsqueda "busca" sobre un alias y escribe lo elegido en un
// control de la ventana. Se pone dentro de otro contenedor y toma todo su tamaño.

#include <QPushButton>
#include <QWidget>

#include "nucleo/busquedas/cadena_buscar_dato.h"

namespace veldra::ventanas {

class buscar_dato : public QWidget {
    Q_OBJECT
  public:
    explicit buscar_dato(QWidget* padre = nullptr);

    // Lo que pone el anfitrión.
    void elarchivo(const QString& v) { p_.elarchivo = v.toStdString(); }
    void loscampos(const QString& v) { p_.loscampos = v.toStdString(); }
    void lostitulos(const QString& v) { p_.lostitulos = v.toStdString(); }
    void elbuscando(const QString& v) { p_.elbuscando = v.toStdString(); }
    void elretorno(const QString& v) { p_.elretorno = v.toStdString(); }
    void laventana(const QString& v) { p_.laventana = v.toStdString(); }
    void elordenado(const QString& v) { p_.elordenado = v.toStdString(); }
    void eltitulo(const QString& v) { p_.eltitulo = v.toStdString(); }
    // El nombre del control de la ventana que recibe el valor elegido.
    void camporetorno(const QString& v) { camporetorno_ = v; }
    QString camporetorno() const { return camporetorno_; }
    const nucleo::ParametrosBuscarDato& parametros() const { return p_; }

    QPushButton* boton() const { return boton_; }

    // Lo que hace el clic.
    void buscar();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    nucleo::ParametrosBuscarDato p_;
    QString camporetorno_;
    QPushButton* boton_ = nullptr;
};

}  // namespace veldra::ventanas
