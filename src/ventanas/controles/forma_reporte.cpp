/*
 * Builds the preview window as a title bar with a scroll area filling the rest, and recomputes
 * that split on each resize.
 */
#include "forma_reporte.h"

#include <QIcon>

#include "titulo_ventana.h"
#include "ventanas/base/imagenes.h"

namespace veldra::ventanas {

forma_reporte::forma_reporte(QWidget* padre)
    : Ventana("forma_reporte", QStringLiteral("Vista preliminar del reporte"), padre) {
    setWindowIcon(QIcon(imagen("reporte1.ico", QSize(32, 32))));
    siempre_encima(true);
    // Se abre maximizada; el tamaño de partida solo cuenta si se restaura.
    resize(1000, 640);
    setWindowState(Qt::WindowMaximized);
    barra_ = new titulo_ventana(this);
    hoja_ = new QScrollArea(this);
    hoja_->setObjectName("hoja");
    hoja_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hoja_->setBackgroundRole(QPalette::Dark);
    hoja_->setGeometry(0, barra_->height(), width(), height() - barra_->height());
}

void forma_reporte::poner_vista(QWidget* vista) {
    // QScrollArea takes ownership and deletes the view it held before, so pointers to an earlier
    // view become invalid.
    hoja_->setWidget(vista);
}

void forma_reporte::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    // A resize can only be applied once the sheet exists; barra_ is created first, so testing
    // hoja_ covers both.
    if (hoja_) hoja_->setGeometry(0, barra_->height(), width(), height() - barra_->height());
}

}  // namespace veldra::ventanas
