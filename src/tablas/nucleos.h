#pragma once

// Cuántos núcleos puede usar el programa para repartir un trabajo en hilos: los que le deja
// el sistema (taskset, cgroups), no los de la máquina; al menos uno.

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace veldra::tablas {

inline unsigned nucleos_disponibles() {
    unsigned n = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t permitidos;
    if (sched_getaffinity(0, sizeof permitidos, &permitidos) == 0)
        n = unsigned(CPU_COUNT(&permitidos));
#endif
    return std::max(n, 1u);
}

}  // namespace veldra::tablas
