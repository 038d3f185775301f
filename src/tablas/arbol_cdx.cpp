// Las operaciones del árbol B+ de una etiqueta: alta y baja de claves (con partición de
// páginas, separadores y páginas libres), recorrido en orden y búsqueda.

#include <algorithm>

#include "archivo_cdx.h"
#include "error.h"

namespace veldra::tablas {

namespace {

// Orden de las entradas: bytes de la clave (MACHINE) y, a igual clave, número de registro.
int comparar(const std::string& a, uint32_t ra, const std::string& b, uint32_t rb) {
    int c = a.compare(b);
    if (c != 0) return c < 0 ? -1 : 1;
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// Primera entrada que no es menor que (clave, registro); el tamaño si no hay ninguna.
size_t desde(const std::vector<EntradaCdx>& e, const std::string& clave, uint32_t registro) {
    auto it = std::lower_bound(e.begin(), e.end(), 0, [&](const EntradaCdx& x, int) {
        return comparar(x.clave, x.registro, clave, registro) < 0;
    });
    return size_t(it - e.begin());
}

// Cuántas entradas de un nodo que no cabe van a la página de la izquierda. `donde` es la
// entrada que entró en una hoja, o en un nodo interior el separador de la mitad izquierda del
// hijo que se partió (la derecha, que conserva su página, le sigue). Una hoja parte por la
// mitad, salvo la última del árbol cuando la clave va al final: se queda entera y la nueva
// empieza página. Un nodo interior parte justo tras el hijo que crece, que en una tira de
// altas seguidas (un lote, que llega en orden de clave, o códigos correlativos) es el de la
// derecha. Partir siempre por la mitad deja una sola entrada a un lado cuando solo caben dos
// (claves de más de 158 bytes): en una tira así cada alta vuelve a partir el mismo nodo de
// cada nivel y de la raíz, y el árbol crece un nivel por alta.
size_t corte(const NodoCdx& n, size_t donde) {
    size_t tamano = n.entradas.size();
    if (n.hoja()) return donde + 1 == tamano && n.derecha == sin_hermano ? tamano - 1 : tamano / 2;
    return std::clamp<size_t>(donde + 2, 1, tamano - 1);
}

}  // namespace

// Las primeras `hasta` entradas de una hoja, o menos, las que quepan en una página (una
// siempre cabe). Por mitades no basta: con claves de 240 bytes, dos sin nada en común no caben
// en cuanto un registro pasa de 65.535 (entradas de 5 bytes, 2 × 245 > 488), y la primera de
// la parte derecha pierde lo que compartía con la anterior.
size_t ArchivoCdx::caben_a_la_izquierda(const EtiquetaCdx& t, uint32_t desplazamiento,
                                        size_t hasta) {
    const Pagina& pg = pagina(t, desplazamiento);
    size_t restos = 0, caben = 1;
    uint32_t mayor = 0;
    for (size_t k = 0; k < hasta; ++k) {
        const CompresionClave& c = pg.ocupacion.claves[k];
        restos += t.largo - c.duplicados - c.recortados;
        mayor = std::max(mayor, pg.nodo.entradas[k].registro);
        if (long(espacio_hoja) - long((k + 1) * formato_hoja(t.largo, mayor).tamano) -
                long(restos) <
            0)
            break;
        caben = k + 1;
    }
    return caben;
}

uint64_t ArchivoCdx::paginas_en_archivo() const {
    return archivo_->tamano() / largo_pagina_cdx + 1;
}

uint32_t ArchivoCdx::bajar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro,
                           Camino& camino) {
    uint32_t d = t.raiz;
    for (size_t profundidad = 0;; ++profundidad) {
        NodoCdx& n = nodo(t, d);
        if (n.hoja()) return d;
        if (profundidad > profundidad_maxima_cdx)
            throw indice_danado(nombre(), "el árbol de " + t.nombre + " no termina");
        if (n.entradas.empty())
            throw indice_danado(nombre(), "un nodo interior de " + t.nombre + " está vacío");
        size_t i = std::min(desde(n.entradas, clave, registro), n.entradas.size() - 1);
        camino.emplace_back(d, i);
        d = n.entradas[i].hijo;
    }
}

void ArchivoCdx::insertar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro) {
    Camino camino;
    uint32_t d = bajar(t, clave, registro, camino);
    Pagina& hoja = pagina(t, d);
    size_t i = desde(hoja.nodo.entradas, clave, registro);
    insertar_en_hoja(hoja.nodo.entradas, hoja.ocupacion, i, EntradaCdx{clave, registro, 0}, t.largo,
                     t.relleno);
    camino.emplace_back(d, i);
    ajustar(t, camino, camino.size() - 1);
    // La parte derecha de una hoja partida que aún no cabe se parte otra vez, con el árbol ya
    // en orden: se baja de nuevo hasta ella por su primera entrada.
    while (hoja_pendiente_ != sin_hermano) {
        uint32_t p = hoja_pendiente_;
        hoja_pendiente_ = sin_hermano;
        EntradaCdx primera = nodo(t, p).entradas.front();
        camino.clear();
        if (bajar(t, primera.clave, primera.registro, camino) != p)
            throw indice_danado(nombre(), "una hoja de " + t.nombre + " no está en su árbol");
        camino.emplace_back(p, 0);
        ajustar(t, camino, camino.size() - 1);
    }
}

// El nodo del nivel cambió: se guarda si cabe y si no se parte en dos. El de la derecha
// conserva su página (su entrada en el padre no cambia de hijo) y el de la izquierda va a una
// nueva, que se engancha entre él y su hermano izquierdo.
void ArchivoCdx::ajustar(const EtiquetaCdx& t, Camino& camino, size_t nivel) {
    uint32_t d = camino[nivel].first;
    if (cabe(t, d)) {
        sucia(d);
        actualizar_separadores(t, camino, nivel);
        return;
    }
    if (nivel == 0) {
        partir_raiz(t, d, camino[0].second);
        return;
    }
    if (ceder(t, camino, nivel)) return;
    NodoCdx& n = nodo(t, d);
    NodoCdx izq;
    izq.atributos = uint16_t(n.atributos & ~atributo_raiz);
    size_t mitad = corte(n, camino[nivel].second);
    if (n.hoja()) mitad = caben_a_la_izquierda(t, d, mitad);
    izq.entradas.assign(n.entradas.begin(), n.entradas.begin() + long(mitad));
    n.entradas.erase(n.entradas.begin(), n.entradas.begin() + long(mitad));
    uint32_t nueva = nueva_pagina();
    izq.izquierda = n.izquierda;
    izq.derecha = d;
    if (n.izquierda != sin_hermano) {
        nodo(t, n.izquierda).derecha = nueva;
        sucia(n.izquierda);
    }
    n.izquierda = nueva;
    recontar(t, d);
    sucia(d);
    if (n.hoja() && !cabe(t, d)) hoja_pendiente_ = d;
    EntradaCdx separador = izq.entradas.back();
    separador.hijo = nueva;
    poner(t, nueva, std::move(izq));
    sucia(nueva);
    auto [dp, ip] = camino[nivel - 1];
    NodoCdx& padre = nodo(t, dp);
    padre.entradas[ip].clave = n.entradas.back().clave;
    padre.entradas[ip].registro = n.entradas.back().registro;
    padre.entradas.insert(padre.entradas.begin() + long(ip), std::move(separador));
    ajustar(t, camino, nivel - 1);
}

// Un nodo interior que no cabe pasa una entrada a un hermano del mismo padre con sitio, en
// vez de partirse. Sin esto, con dos entradas por nodo, una tira de altas hacia la izquierda
// (o al azar) deja nodos de un solo hijo a cada lado de cada partición y el árbol crece casi
// un nivel por cada hoja nueva; así un nodo solo se parte junto a otro lleno.
bool ArchivoCdx::ceder(const EtiquetaCdx& t, Camino& camino, size_t nivel) {
    uint32_t d = camino[nivel].first;
    auto [dp, ip] = camino[nivel - 1];
    NodoCdx& n = nodo(t, d);
    if (n.hoja()) return false;
    NodoCdx& padre = nodo(t, dp);
    size_t cabe = capacidad_interior(t.largo);
    if (ip > 0) {
        uint32_t di = padre.entradas[ip - 1].hijo;
        NodoCdx& izq = nodo(t, di);
        if (!izq.hoja() && izq.entradas.size() < cabe) {
            izq.entradas.push_back(std::move(n.entradas.front()));
            n.entradas.erase(n.entradas.begin());
            padre.entradas[ip - 1].clave = izq.entradas.back().clave;
            padre.entradas[ip - 1].registro = izq.entradas.back().registro;
            sucia(di);
            sucia(d);
            sucia(dp);
            actualizar_separadores(t, camino, nivel);
            return true;
        }
    }
    if (ip + 1 < padre.entradas.size()) {
        uint32_t dd = padre.entradas[ip + 1].hijo;
        NodoCdx& der = nodo(t, dd);
        if (!der.hoja() && der.entradas.size() < cabe) {
            der.entradas.insert(der.entradas.begin(), std::move(n.entradas.back()));
            n.entradas.pop_back();
            sucia(dd);
            sucia(d);
            sucia(dp);
            // El padre lleva ahora la nueva última de este nodo.
            actualizar_separadores(t, camino, nivel);
            return true;
        }
    }
    return false;
}

// La raíz no cambia de página (la cabecera de la etiqueta no se toca): su contenido pasa a dos
// páginas nuevas y ella queda como nodo interior con dos entradas.
void ArchivoCdx::partir_raiz(const EtiquetaCdx& t, uint32_t raiz, size_t donde) {
    NodoCdx& r = nodo(t, raiz);
    NodoCdx a, b;
    a.atributos = b.atributos = r.hoja() ? atributo_hoja : 0;
    size_t mitad = corte(r, donde);
    if (r.hoja()) mitad = caben_a_la_izquierda(t, raiz, mitad);
    a.entradas.assign(r.entradas.begin(), r.entradas.begin() + long(mitad));
    b.entradas.assign(r.entradas.begin() + long(mitad), r.entradas.end());
    uint32_t da = nueva_pagina(), db = nueva_pagina();
    a.derecha = db;
    b.izquierda = da;
    r.entradas = {a.entradas.back(), b.entradas.back()};
    r.entradas[0].hijo = da;
    r.entradas[1].hijo = db;
    r.atributos = atributo_raiz;
    r.izquierda = r.derecha = sin_hermano;
    recontar(t, raiz);
    poner(t, da, std::move(a));
    poner(t, db, std::move(b));
    if (!cabe(t, db)) hoja_pendiente_ = db;
    sucia(raiz);
    sucia(da);
    sucia(db);
}

// Cada padre lleva la última clave de su hijo: se sube mientras cambie.
void ArchivoCdx::actualizar_separadores(const EtiquetaCdx& t, const Camino& camino, size_t nivel) {
    for (size_t k = nivel; k > 0; --k) {
        const NodoCdx& hijo = nodo(t, camino[k].first);
        if (hijo.entradas.empty()) return;
        NodoCdx& padre = nodo(t, camino[k - 1].first);
        EntradaCdx& e = padre.entradas[camino[k - 1].second];
        const EntradaCdx& ultima = hijo.entradas.back();
        if (e.clave == ultima.clave && e.registro == ultima.registro) return;
        e.clave = ultima.clave;
        e.registro = ultima.registro;
        sucia(camino[k - 1].first);
    }
}

bool ArchivoCdx::quitar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro) {
    Camino camino;
    uint32_t d = t.raiz;
    for (size_t profundidad = 0;; ++profundidad) {
        NodoCdx& n = nodo(t, d);
        if (n.hoja()) break;
        if (profundidad > profundidad_maxima_cdx)
            throw indice_danado(nombre(), "el árbol de " + t.nombre + " no termina");
        size_t i = desde(n.entradas, clave, registro);
        if (i == n.entradas.size()) return false;
        camino.emplace_back(d, i);
        d = n.entradas[i].hijo;
    }
    Pagina& hoja = pagina(t, d);
    auto& entradas = hoja.nodo.entradas;
    size_t i = desde(entradas, clave, registro);
    if (i == entradas.size() || entradas[i].clave != clave || entradas[i].registro != registro)
        return false;
    quitar_de_hoja(entradas, hoja.ocupacion, i, t.largo, t.relleno);
    camino.emplace_back(d, i);
    reducir(t, camino, camino.size() - 1);
    return true;
}

// Una página que queda vacía se desengancha de sus hermanas, vuelve a la lista libre y sale
// de su padre; la raíz vacía queda como hoja vacía.
void ArchivoCdx::reducir(const EtiquetaCdx& t, Camino& camino, size_t nivel) {
    uint32_t d = camino[nivel].first;
    NodoCdx& n = nodo(t, d);
    if (nivel > 0 && !n.entradas.empty() && fusionar(t, camino, nivel)) {
        reducir(t, camino, nivel - 1);
        return;
    }
    if (!n.entradas.empty() || nivel == 0) {
        if (nivel == 0 && n.entradas.empty()) {
            n.atributos = atributo_raiz | atributo_hoja;
            recontar(t, d);
        }
        // Una raíz interior con un solo hijo toma lo que él tiene (la raíz no cambia de
        // página) y el hijo vuelve a la lista libre: sin esto el árbol guarda los niveles de
        // cuando tenía muchas más claves.
        while (nivel == 0 && !n.hoja() && n.entradas.size() == 1) {
            uint32_t h = n.entradas[0].hijo;
            NodoCdx hijo = nodo(t, h);
            if (hijo.izquierda != sin_hermano || hijo.derecha != sin_hermano) break;
            n.entradas = std::move(hijo.entradas);
            n.atributos = uint16_t(hijo.atributos | atributo_raiz);
            liberar(h);
            recontar(t, d);
        }
        sucia(d);
        actualizar_separadores(t, camino, nivel);
        return;
    }
    uint32_t izq = n.izquierda, der = n.derecha;
    if (izq != sin_hermano) {
        nodo(t, izq).derecha = der;
        sucia(izq);
    }
    if (der != sin_hermano) {
        nodo(t, der).izquierda = izq;
        sucia(der);
    }
    liberar(d);
    auto [dp, ip] = camino[nivel - 1];
    NodoCdx& padre = nodo(t, dp);
    padre.entradas.erase(padre.entradas.begin() + long(ip));
    reducir(t, camino, nivel - 1);
}

// Un nodo interior que perdió un hijo pasa los que le quedan a un hermano del mismo padre si
// caben juntos, y su página vuelve a la lista libre: con dos entradas por nodo, sin esto las
// bajas dejan ramas de nodos de un solo hijo.
bool ArchivoCdx::fusionar(const EtiquetaCdx& t, Camino& camino, size_t nivel) {
    uint32_t d = camino[nivel].first;
    auto [dp, ip] = camino[nivel - 1];
    NodoCdx& n = nodo(t, d);
    if (n.hoja()) return false;
    NodoCdx& padre = nodo(t, dp);
    size_t cabe = capacidad_interior(t.largo);
    if (ip > 0 && padre.entradas[ip - 1].hijo == n.izquierda) {
        NodoCdx& izq = nodo(t, n.izquierda);
        if (!izq.hoja() && izq.entradas.size() + n.entradas.size() <= cabe) {
            izq.entradas.insert(izq.entradas.end(), n.entradas.begin(), n.entradas.end());
            padre.entradas[ip - 1].clave = izq.entradas.back().clave;
            padre.entradas[ip - 1].registro = izq.entradas.back().registro;
            izq.derecha = n.derecha;
            sucia(n.izquierda);
            if (n.derecha != sin_hermano) {
                nodo(t, n.derecha).izquierda = n.izquierda;
                sucia(n.derecha);
            }
            liberar(d);
            padre.entradas.erase(padre.entradas.begin() + long(ip));
            return true;
        }
    }
    if (ip + 1 < padre.entradas.size() && padre.entradas[ip + 1].hijo == n.derecha) {
        NodoCdx& der = nodo(t, n.derecha);
        if (!der.hoja() && der.entradas.size() + n.entradas.size() <= cabe) {
            der.entradas.insert(der.entradas.begin(), n.entradas.begin(), n.entradas.end());
            der.izquierda = n.izquierda;
            sucia(n.derecha);
            if (n.izquierda != sin_hermano) {
                nodo(t, n.izquierda).derecha = n.derecha;
                sucia(n.izquierda);
            }
            liberar(d);
            padre.entradas.erase(padre.entradas.begin() + long(ip));
            return true;
        }
    }
    return false;
}

void ArchivoCdx::recorrer(const EtiquetaCdx& t, bool al_reves,
                          const std::function<bool(const EntradaCdx&)>& f) {
    refrescar();
    uint32_t d = t.raiz;
    for (size_t profundidad = 0;; ++profundidad) {
        const NodoCdx& n = nodo(t, d);
        if (n.hoja()) break;
        if (profundidad > profundidad_maxima_cdx)
            throw indice_danado(nombre(), "el árbol de " + t.nombre + " no termina");
        if (n.entradas.empty())
            throw indice_danado(nombre(), "un nodo interior de " + t.nombre + " está vacío");
        d = al_reves ? n.entradas.back().hijo : n.entradas.front().hijo;
    }
    // Una cadena de hermanos con un ciclo no cuelga el programa: da el error.
    uint64_t tope = paginas_en_archivo();
    while (d != sin_hermano) {
        if (tope-- == 0)
            throw indice_danado(nombre(), "los hermanos de " + t.nombre + " forman un ciclo");
        // Copia: f puede leer otras páginas y la caché puede vaciarse entre tanto.
        NodoCdx n = nodo(t, d);
        if (!n.hoja()) throw indice_danado(nombre(), "un hermano de una hoja no es hoja");
        if (al_reves) {
            for (auto it = n.entradas.rbegin(); it != n.entradas.rend(); ++it)
                if (!f(*it)) return;
            d = n.izquierda;
        } else {
            for (const auto& e : n.entradas)
                if (!f(e)) return;
            d = n.derecha;
        }
    }
}

std::optional<EntradaCdx> ArchivoCdx::primera_desde(const EtiquetaCdx& t,
                                                    const std::string& clave) {
    refrescar();
    uint32_t d = t.raiz;
    for (size_t profundidad = 0;; ++profundidad) {
        const NodoCdx& n = nodo(t, d);
        if (n.hoja()) break;
        if (profundidad > profundidad_maxima_cdx)
            throw indice_danado(nombre(), "el árbol de " + t.nombre + " no termina");
        size_t i = desde(n.entradas, clave, 0);
        if (i == n.entradas.size()) return std::nullopt;
        d = n.entradas[i].hijo;
    }
    uint64_t tope = paginas_en_archivo();
    while (d != sin_hermano && tope-- > 0) {
        const NodoCdx& n = nodo(t, d);
        size_t i = desde(n.entradas, clave, 0);
        if (i < n.entradas.size()) return n.entradas[i];
        d = n.derecha;
    }
    return std::nullopt;
}

std::optional<EntradaCdx> ArchivoCdx::ultima_hasta(const EtiquetaCdx& t, const std::string& clave) {
    refrescar();
    // Lo más alto que empieza por `clave`: las entradas que no lo superan son las buscadas.
    std::string tope = clave;
    tope.resize(std::max<size_t>(t.largo, clave.size()), '\xFF');
    const uint32_t registro_tope = 0xFFFFFFFF;
    uint32_t d = t.raiz;
    for (size_t profundidad = 0;; ++profundidad) {
        const NodoCdx& n = nodo(t, d);
        if (n.hoja()) break;
        if (profundidad > profundidad_maxima_cdx)
            throw indice_danado(nombre(), "el árbol de " + t.nombre + " no termina");
        if (n.entradas.empty())
            throw indice_danado(nombre(), "un nodo interior de " + t.nombre + " está vacío");
        size_t i = std::min(desde(n.entradas, tope, registro_tope), n.entradas.size() - 1);
        d = n.entradas[i].hijo;
    }
    // La buscada es la anterior a la primera que supera el tope: en esta hoja o a su izquierda.
    uint64_t cuantas = paginas_en_archivo();
    while (d != sin_hermano && cuantas-- > 0) {
        const NodoCdx& n = nodo(t, d);
        size_t i = desde(n.entradas, tope, registro_tope);
        if (i < n.entradas.size() && n.entradas[i].clave == tope &&
            n.entradas[i].registro == registro_tope)
            ++i;
        if (i > 0) return n.entradas[i - 1];
        d = n.izquierda;
    }
    return std::nullopt;
}

}  // namespace veldra::tablas
