/*
 * Turns a signal into an ordinary event-loop read: al_recibir writes its number as one byte to the
 * file-wide pipe, the notifier wakes on the read end, and leer ends the program.
 */
#include "ventanas/arranque/senales.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "ventanas/arranque/bloq_mayus.h"

namespace veldra::ventanas {

namespace {

int tubo[2] = {-1, -1};

void al_recibir(int senal) {
    const unsigned char n = static_cast<unsigned char>(senal);
    [[maybe_unused]] ssize_t r = ::write(tubo[1], &n, 1);
}

}  // namespace

SalidaPorSenal::SalidaPorSenal(QObject* dueno) : QObject(dueno) {
    // A pipe that is already open is reused. If pipe2 fails, no handler is installed and aviso_
    // stays null. O_NONBLOCK keeps a full pipe from blocking the handler.
    if (tubo[0] < 0 && ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    aviso_ = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] { leer(); });
    struct sigaction sa {};
    sa.sa_handler = al_recibir;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

SalidaPorSenal::~SalidaPorSenal() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// SIGTERM (15) ends with code 143, SIGINT (2) with 130.
void SalidaPorSenal::leer() {
    unsigned char n = 0;
    if (::read(tubo[0], &n, 1) != 1) return;
    BloqMayus::devolver();
    // exit() sale de todos los bucles de eventos, también de los de las ventanas modales.
    QCoreApplication::exit(128 + n);
}

}  // namespace veldra::ventanas
