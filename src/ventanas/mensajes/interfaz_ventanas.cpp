#include "interfaz_ventanas.h"

#include <QApplication>
#include <QMessageBox>

#include "mensajes.h"
#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

void InterfazVentanas::aviso(const std::string& titulo, const std::string& texto) {
    const QString t = QString::fromStdString(titulo);
    const QString m = QString::fromStdString(texto);
    // Un texto con '>' cortaría su etiqueta <MENSAJE >: va entero en un cuadro del sistema.
    if (titulo == contexto().g().c_aviso1 || m.contains('>')) {
        QMessageBox::warning(QApplication::activeModalWidget(), t, m);
        return;
    }
    f_mmm("<TITULO " + t + "><MENSAJE " + m + ">");
}

bool InterfazVentanas::pregunta(const std::string& titulo, const std::string& texto) {
    return QMessageBox::question(QApplication::activeModalWidget(), QString::fromStdString(titulo),
                                 QString::fromStdString(texto),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace veldra::ventanas
