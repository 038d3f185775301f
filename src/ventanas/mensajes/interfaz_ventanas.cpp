/*
 * Turns the core's notices and questions into windows: a title equal to c_aviso1 gives a Qt
 * warning box, other titles go to mostrar_mensaje, and aviso_con_causa joins its texts and ends in
 * aviso.
 */
#include "interfaz_ventanas.h"

#include <QApplication>
#include <QMessageBox>

#include "mensajes.h"
#include "ventanas/base/contexto.h"

namespace veldra::ventanas {

void InterfazVentanas::aviso(const std::string& titulo, const std::string& texto) {
    if (titulo == contexto().g().c_aviso1) {
        QMessageBox::warning(QApplication::activeModalWidget(), QString::fromStdString(titulo),
                             QString::fromStdString(texto));
        return;
    }
    mostrar_mensaje(nucleo::aviso_del_nucleo(titulo, texto));
}

void InterfazVentanas::aviso_con_causa(const std::string& titulo, const std::string& texto,
                                       const std::string& causa) {
    // An empty cause adds nothing, so no blank lines trail the text.
    aviso(titulo, causa.empty() ? texto : texto + "\n\n" + causa);
}

bool InterfazVentanas::pregunta(const std::string& titulo, const std::string& texto) {
    // Only Yes gives true; closing the box with Escape counts as No.
    return QMessageBox::question(QApplication::activeModalWidget(), QString::fromStdString(titulo),
                                 QString::fromStdString(texto),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace veldra::ventanas
