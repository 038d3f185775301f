// Estructura de un .cdx: apertura, cabeceras, caché de páginas, cambios bajo bloqueo y
// escritura de un índice nuevo. Las operaciones del árbol están en arbol_cdx.cpp.

#include "archivo_cdx.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "binario.h"
#include "error.h"

namespace veldra::tablas {

namespace {

// Desplazamientos dentro de una cabecera de etiqueta (ver archivo_cdx.h).
constexpr size_t pos_raiz = 0, pos_libre = 4, pos_contador = 8, pos_largo = 12, pos_opciones = 14,
                 pos_firma = 15, pos_descendente = 502, pos_filtro = 504, pos_clave = 508,
                 pos_reserva = 512;
// La reserva de expresiones: 1024 − 512 bytes para la clave, el FOR y sus dos NUL.
constexpr size_t largo_reserva = largo_cabecera_etiqueta - pos_reserva;
// Valor de la primera página libre cuando no hay ninguna (la 0 es la cabecera del directorio,
// nunca una página libre).
constexpr uint32_t pagina_nula = 0;
// Tope de la caché de páginas: 8192 páginas de 512 bytes son 4 MiB del archivo (ya
// decodificadas ocupan varias veces eso). Sin tope, un recorrido entero de un índice grande
// lo tendría todo en memoria mientras nadie cambie el archivo. Pasado el tope la caché se
// vacía entera en refrescar(), al empezar una lectura, y no al añadir una página: dentro de
// una operación hay referencias a páginas de la caché que no pueden invalidarse, y dentro de
// un cambio (que no refresca) la caché guarda las páginas sucias que confirmar() escribirá.
constexpr size_t maximo_paginas_cache = 8192;

// El nombre de la colación, donde lo ponen los escritores que la guardan: el primer texto de
// tres o más letras mayúsculas entre los bytes 16 y 501, que los demás dejan a cero. Se busca
// en vez de leer una posición fija porque las descripciones públicas no coinciden en ella;
// basta para distinguir MACHINE (o nada) de cualquier otra.
std::string colacion_de(const uint8_t* c) {
    // A run of fewer than three capitals is skipped whole. With "AB" at bytes 20 and 21, i jumps
    // to 22 and ++i resumes at 23; nothing is lost, because byte 22 is what ended the run.
    for (size_t i = 16; i < pos_descendente; ++i) {
        size_t j = i;
        while (j < pos_descendente && std::isupper(c[j]))
            ++j;
        if (j - i >= 3) return std::string(reinterpret_cast<const char*>(c + i), j - i);
        i = j;
    }
    return {};
}

std::vector<uint8_t> cabecera_bytes(uint32_t raiz, uint16_t largo, uint8_t opciones,
                                    bool descendente, const std::string& clave,
                                    const std::string& filtro) {
    std::vector<uint8_t> c(largo_cabecera_etiqueta, 0);
    escribir_u32le(c.data() + pos_raiz, raiz);
    escribir_u32le(c.data() + pos_libre, 0);
    escribir_u32be(c.data() + pos_contador, 0);
    escribir_u16le(c.data() + pos_largo, largo);
    c[pos_opciones] = opciones;
    c[pos_firma] = firma_etiqueta;
    escribir_u16le(c.data() + pos_descendente, descendente ? 1 : 0);
    // Must come before the two memcpy calls, which would otherwise write past the end of c. The 2
    // counts the NULs: of the 512 bytes of reserve, 510 are left for both texts.
    if (clave.size() + filtro.size() + 2 > largo_reserva)
        throw Error(CodigoError::argumento_invalido,
                    "Las expresiones de la etiqueta no caben en su cabecera (" +
                        std::to_string(largo_reserva - 2) + " caracteres entre las dos).");
    // Clave y FOR, cada una con su NUL; las posiciones cuentan desde el byte 512.
    escribir_u16le(c.data() + pos_filtro, uint16_t(clave.size() + 1));
    // With the key "NOMBRE" and no FOR, the four fields hold 7 (FOR start), 1 (FOR length), 0 (key
    // start) and 7 (key length), since each length includes its NUL.
    escribir_u16le(c.data() + pos_filtro + 2, uint16_t(filtro.size() + 1));
    escribir_u16le(c.data() + pos_clave, 0);
    escribir_u16le(c.data() + pos_clave + 2, uint16_t(clave.size() + 1));
    // The NULs are not copied: c was created full of zeros, so the byte after each text is already
    // 0.
    std::memcpy(c.data() + pos_reserva, clave.data(), clave.size());
    std::memcpy(c.data() + pos_reserva + clave.size() + 1, filtro.data(), filtro.size());
    return c;
}

// Construye de abajo arriba el árbol de unas claves ordenadas desde `pos` y devuelve la raíz.
// Las hojas se llenan cuanto caben: el primer alta en una hoja llena la parte.
uint32_t construir_arbol(Archivo& a, uint64_t& pos, const std::vector<EntradaCdx>& claves,
                         uint16_t largo, uint8_t relleno) {
    std::vector<NodoCdx> nivel;
    NodoCdx actual;
    OcupacionHoja ocupacion;
    for (const auto& e : claves) {
        auto& v = actual.entradas;
        // The entry goes in first and the room is measured afterwards, because the space it takes
        // depends on how the leaf packs with it. A negative result takes it back out and makes it
        // the first entry of the next leaf.
        insertar_en_hoja(v, ocupacion, v.size(), e, largo, relleno);
        if (libres_hoja(ocupacion, v.size(), largo) < 0) {
            quitar_de_hoja(v, ocupacion, v.size() - 1, largo, relleno);
            nivel.push_back(std::move(actual));
            actual = NodoCdx();
            ocupacion = {};
            insertar_en_hoja(actual.entradas, ocupacion, 0, e, largo, relleno);
        }
    }
    // The last leaf is still open when the keys run out. With no keys at all it is the only one,
    // and becomes an empty root.
    nivel.push_back(std::move(actual));
    uint8_t pagina[largo_pagina_cdx];
    while (true) {
        // The whole level gets its offsets before any page is written, because each node stores
        // that of its right sibling. Three leaves starting at 2048 go to 2048, 2560 and 3072.
        std::vector<uint32_t> donde(nivel.size());
        for (auto& d : donde) {
            d = uint32_t(pos);
            pos += largo_pagina_cdx;
        }
        for (size_t i = 0; i < nivel.size(); ++i) {
            NodoCdx& n = nivel[i];
            // A level of one node is the root. The bit is added, not assigned, so that a root that
            // is also a leaf keeps its leaf attribute.
            if (nivel.size() == 1) n.atributos |= atributo_raiz;
            n.izquierda = i > 0 ? donde[i - 1] : sin_hermano;
            n.derecha = i + 1 < nivel.size() ? donde[i + 1] : sin_hermano;
            if (!codificar_nodo(n, largo, relleno, pagina))
                throw Error(CodigoError::escritura, "Una página del índice no cabe en 512 bytes.");
            a.escribir(donde[i], pagina, sizeof pagina);
        }
        if (nivel.size() == 1) return donde[0];
        std::vector<NodoCdx> padres;
        size_t cabe = capacidad_interior(largo);
        for (size_t i = 0; i < nivel.size(); ++i) {
            // If 12 entries fit, 30 nodes give three parents with 12, 12 and 6, and those three
            // then share one root.
            if (i % cabe == 0) {
                padres.emplace_back();
                padres.back().atributos = 0;
            }
            // The parent entry repeats the child's last key and record, the same rule
            // actualizar_separadores keeps; the descent with desde needs it to choose the right
            // child.
            EntradaCdx e = nivel[i].entradas.back();
            e.hijo = donde[i];
            padres.back().entradas.push_back(std::move(e));
        }
        nivel = std::move(padres);
    }
}

}  // namespace

std::unique_ptr<ArchivoCdx> ArchivoCdx::abrir(std::unique_ptr<Archivo> archivo,
                                              std::chrono::milliseconds espera) {
    auto x = std::unique_ptr<ArchivoCdx>(new ArchivoCdx());
    x->archivo_ = std::move(archivo);
    x->espera_ = espera;
    const std::string& nombre = x->archivo_->nombre();
    uint8_t c[largo_cabecera_etiqueta];
    if (x->archivo_->leer(0, c, sizeof c) != sizeof c)
        throw indice_danado(nombre, "la cabecera está truncada");
    if (leer_u16le(c + pos_largo) != largo_nombre_etiqueta)
        throw indice_danado(nombre, "el directorio de etiquetas no tiene claves de 10 bytes");
    x->contador_ = leer_u32be(c + pos_contador);
    EtiquetaCdx dir;
    dir.nombre = "(directorio)";
    dir.raiz = leer_u32le(c + pos_raiz);
    dir.largo = largo_nombre_etiqueta;
    std::vector<std::pair<std::string, uint32_t>> nombres;
    x->recorrer(dir, false, [&](const EntradaCdx& e) {
        std::string n = e.clave;
        while (!n.empty() && (n.back() == ' ' || n.back() == '\0'))
            n.pop_back();
        nombres.emplace_back(n, e.registro);
        return true;
    });
    for (const auto& [n, donde] : nombres) {
        uint8_t t[largo_cabecera_etiqueta];
        if (x->archivo_->leer(donde, t, sizeof t) != sizeof t)
            throw indice_danado(nombre, "la cabecera de la etiqueta " + n + " está truncada");
        EtiquetaCdx e;
        e.nombre = n;
        for (char& ch : e.nombre)
            ch = char(std::toupper(uint8_t(ch)));
        e.cabecera = donde;
        e.raiz = leer_u32le(t + pos_raiz);
        e.largo = leer_u16le(t + pos_largo);
        e.opciones = t[pos_opciones];
        e.descendente = t[pos_descendente] || t[pos_descendente + 1];
        e.colacion = colacion_de(t);
        if (e.largo == 0 || e.largo > largo_pagina_cdx - largo_cabecera_nodo - 8)
            throw indice_danado(nombre, "la etiqueta " + n + " tiene un largo de clave imposible");
        // La reserva: clave, NUL, FOR, NUL.
        const char* r = reinterpret_cast<const char*>(t + pos_reserva);
        size_t fin_clave = std::find(r, r + largo_reserva, '\0') - r;
        e.expresion.assign(r, fin_clave);
        if (fin_clave < largo_reserva) {
            const char* f = r + fin_clave + 1;
            e.filtro.assign(f, std::find(f, r + largo_reserva, '\0') - f);
        }
        x->etiquetas_.push_back(std::move(e));
    }
    return x;
}

// Ignores case but not length, so a name with trailing blanks is not found. The pointer leads into
// etiquetas_ and is null if no tag matches.
EtiquetaCdx* ArchivoCdx::etiqueta(std::string_view nombre) {
    for (auto& e : etiquetas_) {
        if (e.nombre.size() != nombre.size()) continue;
        bool igual = true;
        for (size_t i = 0; i < nombre.size() && igual; ++i)
            igual = std::toupper(uint8_t(e.nombre[i])) == std::toupper(uint8_t(nombre[i]));
        if (igual) return &e;
    }
    return nullptr;
}

void ArchivoCdx::leer_cabecera_directorio(uint32_t& raiz, uint32_t& libre, uint32_t& contador) {
    uint8_t c[12];
    archivo_->leer_exacto(0, c, sizeof c);
    raiz = leer_u32le(c + pos_raiz);
    libre = leer_u32le(c + pos_libre);
    contador = leer_u32be(c + pos_contador);
}

void ArchivoCdx::refrescar() {
    if (en_cambio_) return;  // bajo el bloqueo nadie más cambia el archivo
    uint32_t raiz, libre, contador;
    leer_cabecera_directorio(raiz, libre, contador);
    // Otro proceso cambió el índice: lo que hay en la caché puede ser viejo. O la caché pasó
    // de su tope.
    if (contador != contador_ || cache_.size() > maximo_paginas_cache) cache_.clear();
    contador_ = contador;
}

uint32_t ArchivoCdx::contador() {
    refrescar();
    return contador_;
}

// Reads the header on disk: pages taken or freed by a change in progress do not show until
// confirmar.
uint32_t ArchivoCdx::primera_libre() {
    uint32_t raiz, libre, contador;
    leer_cabecera_directorio(raiz, libre, contador);
    return libre;
}

ArchivoCdx::Pagina& ArchivoCdx::pagina(const EtiquetaCdx& t, uint32_t desplazamiento) {
    auto it = cache_.find(desplazamiento);
    if (it != cache_.end()) return it->second;
    if (desplazamiento % largo_pagina_cdx != 0 || desplazamiento < largo_cabecera_etiqueta)
        throw indice_danado(nombre(), "un puntero de página no apunta a una página");
    uint8_t p[largo_pagina_cdx];
    if (archivo_->leer(desplazamiento, p, sizeof p) != sizeof p)
        throw indice_danado(nombre(), "una página está fuera del archivo");
    Pagina pg{decodificar_nodo(p, t.largo, t.relleno, nombre()), t.largo, t.relleno, {}};
    if (pg.nodo.hoja()) pg.ocupacion = ocupacion_hoja(pg.nodo.entradas, t.largo, t.relleno);
    return cache_.emplace(desplazamiento, std::move(pg)).first->second;
}

// Puts a node in the cache without reading the file. A page from nueva_pagina needs this before
// any call to pagina, since the file may not reach that far yet or may still hold old bytes there.
void ArchivoCdx::poner(const EtiquetaCdx& t, uint32_t desplazamiento, NodoCdx n) {
    cache_[desplazamiento] = Pagina{std::move(n), t.largo, t.relleno, {}};
    recontar(t, desplazamiento);
}

// Needed after moving entries by hand, as the splits do; insertar_en_hoja and quitar_de_hoja
// receive the occupancy themselves.
void ArchivoCdx::recontar(const EtiquetaCdx& t, uint32_t desplazamiento) {
    Pagina& pg = pagina(t, desplazamiento);
    pg.ocupacion =
        pg.nodo.hoja() ? ocupacion_hoja(pg.nodo.entradas, t.largo, t.relleno) : OcupacionHoja{};
}

// A node may be overfull in memory for a moment; ajustar asks here whether to split it. Leaves are
// measured by free space, interior nodes by number of entries.
bool ArchivoCdx::cabe(const EtiquetaCdx& t, uint32_t desplazamiento) {
    const Pagina& pg = pagina(t, desplazamiento);
    const NodoCdx& n = pg.nodo;
    return n.hoja() ? libres_hoja(pg.ocupacion, n.entradas.size(), t.largo) >= 0
                    : n.entradas.size() <= capacidad_interior(t.largo);
}

NodoCdx ArchivoCdx::leer_nodo(const EtiquetaCdx& t, uint32_t desplazamiento) {
    refrescar();
    return nodo(t, desplazamiento);
}

void ArchivoCdx::comenzar() {
    if (!archivo_->bloquear(byte_bloqueo_cdx, 1, true, espera_))
        throw Error(CodigoError::registro_bloqueado,
                    "No se pudo bloquear el índice " + nombre() +
                        ": otro proceso lo tiene bloqueado desde hace más de " +
                        std::to_string(espera_.count() / 1000) + " segundos.");
    try {
        uint32_t raiz, libre, contador;
        leer_cabecera_directorio(raiz, libre, contador);
        if (contador != contador_) cache_.clear();
        contador_ = contador;
        libre_ = libre;
        uint64_t t = archivo_->tamano();
        tamano_inicial_ = t;
        fin_ = (t + largo_pagina_cdx - 1) / largo_pagina_cdx * largo_pagina_cdx;
    } catch (...) {
        archivo_->desbloquear(byte_bloqueo_cdx, 1);
        throw;
    }
    sucias_.clear();
    liberadas_.clear();
    hoja_pendiente_ = sin_hermano;
    en_cambio_ = true;
}

// Does nothing outside a change, so it can be called twice. libre_ and fin_ keep their values
// because comenzar reads them again.
void ArchivoCdx::descartar() {
    if (!en_cambio_) return;
    cache_.clear();  // pudo quedar a medias
    sucias_.clear();
    liberadas_.clear();
    en_cambio_ = false;
    archivo_->desbloquear(byte_bloqueo_cdx, 1);
}

// Un cambio queda entero o no queda: un disco lleno a mitad de un alta no puede dejar
// entradas de registros que la tabla ya deshizo ni páginas señaladas que no se escribieron.
// Las páginas nuevas (más allá del final) van primero: nadie las señala todavía, y sin sitio
// en el disco el fallo llega aquí sin haber tocado nada. Después las que ya existían,
// guardando antes lo que tenían (reescribirlas no pide sitio nuevo), y la cabecera del
// directorio, la última. Si algo falla, lo escrito vuelve a como estaba y el archivo a su
// largo de antes.
void ArchivoCdx::escribir_entero(std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& paginas,
                                 const uint8_t (&cabecera)[8]) {
    std::sort(paginas.begin(), paginas.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> antes;
    auto deshacer = [&] {
        for (auto it = antes.rbegin(); it != antes.rend(); ++it) {
            try {
                archivo_->escribir(it->first, it->second.data(), it->second.size());
            } catch (...) {
            }
        }
        try {
            archivo_->truncar(tamano_inicial_);
        } catch (...) {
        }
    };
    auto guardar = [&](uint64_t posicion, size_t largo) {
        std::vector<uint8_t> b(largo, 0);
        archivo_->leer(posicion, b.data(), largo);  // lo que falte del final queda en cero
        antes.emplace_back(posicion, std::move(b));
    };
    try {
        for (const auto& [d, b] : paginas)
            if (d >= tamano_inicial_) archivo_->escribir(d, b.data(), b.size());
        for (const auto& [d, b] : paginas) {
            if (d >= tamano_inicial_) continue;
            guardar(d, b.size());
            archivo_->escribir(d, b.data(), b.size());
        }
        guardar(pos_libre, sizeof cabecera);
        archivo_->escribir(pos_libre, cabecera, sizeof cabecera);
    } catch (...) {
        deshacer();
        throw;
    }
}

void ArchivoCdx::confirmar(bool sincronizar) {
    try {
        // Todo se codifica antes de escribir nada: una página que no cabe no deja el índice
        // a medias.
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> salida;
        for (uint32_t d : sucias_) {
            const Pagina& pg = cache_.at(d);
            std::vector<uint8_t> b(largo_pagina_cdx);
            if (!codificar_nodo(pg.nodo, pg.ocupacion, pg.largo, b.data()))
                throw Error(CodigoError::escritura,
                            "Una página del índice " + nombre() + " no cabe en 512 bytes.");
            salida.emplace_back(d, std::move(b));
        }
        for (const auto& [d, siguiente] : liberadas_) {
            std::vector<uint8_t> b(largo_pagina_cdx, 0);
            escribir_u32le(b.data(), siguiente);
            salida.emplace_back(d, std::move(b));
        }
        uint8_t c[8];
        escribir_u32le(c, libre_);
        escribir_u32be(c + 4, contador_ + 1);
        escribir_entero(salida, c);
        if (sincronizar) archivo_->sincronizar();
        ++contador_;
    } catch (...) {
        descartar();
        throw;
    }
    sucias_.clear();
    liberadas_.clear();
    en_cambio_ = false;
    archivo_->desbloquear(byte_bloqueo_cdx, 1);
}

uint32_t ArchivoCdx::nueva_pagina() {
    if (libre_ != pagina_nula) {
        uint32_t d = libre_;
        auto it = liberadas_.find(d);
        if (it != liberadas_.end()) {
            libre_ = it->second;
            liberadas_.erase(it);
        } else {
            uint8_t b[4];
            archivo_->leer_exacto(d, b, sizeof b);
            libre_ = leer_u32le(b);
            if (libre_ != pagina_nula &&
                (libre_ % largo_pagina_cdx || libre_ < largo_cabecera_etiqueta || libre_ >= fin_))
                throw indice_danado(nombre(),
                                    "la lista de páginas libres apunta fuera del archivo");
        }
        return d;
    }
    uint32_t d = uint32_t(fin_);
    fin_ += largo_pagina_cdx;
    return d;
}

// The page becomes the head of the list. Starting from an empty list, freeing 2048 and then 3072
// leaves 3072 pointing to 2048, and nueva_pagina returns 3072 first. References to the node die
// here, so reducir copies its siblings beforehand.
void ArchivoCdx::liberar(uint32_t d) {
    cache_.erase(d);
    sucias_.erase(d);
    liberadas_[d] = libre_;
    libre_ = d;
}

// Replaces the whole content of the file. Each tag's keys must already be sorted, because
// construir_arbol packs them in the order given. The first tag has its header at 1024 and its
// pages from 2048.
void ArchivoCdx::escribir_nuevo(Archivo& a, const std::vector<EtiquetaNueva>& etiquetas) {
    a.truncar(0);
    uint64_t pos = largo_cabecera_etiqueta;  // la cabecera del directorio se escribe al final
    std::vector<EntradaCdx> directorio;
    for (const auto& e : etiquetas) {
        uint32_t cabecera = uint32_t(pos);
        pos += largo_cabecera_etiqueta;
        uint32_t raiz = construir_arbol(a, pos, e.claves, e.largo, e.relleno);
        uint8_t op = opcion_compacta | opcion_compuesta;
        if (e.unica) op |= opcion_unica;
        if (!e.filtro.empty()) op |= opcion_filtro;
        auto c = cabecera_bytes(raiz, e.largo, op, e.descendente, e.expresion, e.filtro);
        a.escribir(cabecera, c.data(), c.size());
        std::string n = e.nombre;
        for (char& ch : n)
            ch = char(std::toupper(uint8_t(ch)));
        n.resize(largo_nombre_etiqueta, ' ');
        directorio.push_back({n, cabecera, 0});
    }
    // Tags come in the caller's order, but the directory is a tree like the others and needs its
    // keys ascending.
    std::sort(directorio.begin(), directorio.end(),
              [](const EntradaCdx& x, const EntradaCdx& y) { return x.clave < y.clave; });
    uint32_t raiz = construir_arbol(a, pos, directorio, largo_nombre_etiqueta, ' ');
    auto c = cabecera_bytes(raiz, largo_nombre_etiqueta,
                            opcion_compacta | opcion_compuesta | opcion_estructural, false, {}, {});
    // Only now is the root of the directory known, as its tree is placed after those of the tags.
    a.escribir(0, c.data(), c.size());
}

}  // namespace veldra::tablas
