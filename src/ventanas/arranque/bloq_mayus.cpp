#include "ventanas/arranque/bloq_mayus.h"

// Qt antes que Xlib: sus macros (Status, Bool, CursorShape...) romperían las cabeceras de Qt.
#include <qguiapplication_platform.h>
#include <QGuiApplication>
#include <cstdlib>

// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
// clang-format on

namespace veldra::ventanas {

namespace {

Display* pantalla_x11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool recordado = false;
bool pendiente = false;  // hay un estado que devolver

}  // namespace

bool BloqMayus::disponible() {
    return pantalla_x11() != nullptr;
}

bool BloqMayus::encendido() {
    Display* d = pantalla_x11();
    if (!d) return false;
    XkbStateRec estado{};
    if (XkbGetState(d, XkbUseCoreKbd, &estado) != Success) return false;
    return estado.locked_mods & LockMask;
}

void BloqMayus::poner(bool encendido) {
    Display* d = pantalla_x11();
    if (!d) return;
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, encendido ? LockMask : 0);
    XFlush(d);
}

BloqMayus::BloqMayus() {
    if (!disponible()) return;
    recordado = encendido();
    pendiente = true;
    poner(true);
    // exit() (una entrada sin usuario termina el proceso directamente) también lo devuelve.
    std::atexit([] { devolver(); });
}

BloqMayus::~BloqMayus() {
    devolver();
}

void BloqMayus::devolver() {
    if (!pendiente) return;
    pendiente = false;
    poner(recordado);
}

}  // namespace veldra::ventanas
