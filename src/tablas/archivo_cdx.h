#pragma once

// Un índice compuesto .cdx: el directorio de etiquetas, la cabecera de cada etiqueta y sus
// árboles B+ de páginas de 512 bytes, con una caché de páginas que se tira cuando otro
// proceso cambió el archivo (el contador de cambios).
//
// Cabecera de etiqueta, 1024 bytes (la del directorio, en el desplazamiento 0, es una más):
//   0-3 raíz (u32 LE), 4-7 primera página libre (u32 LE, 0 si no hay), 8-11 contador de
//   cambios (u32 BE), 12-13 largo de clave (u16 LE), 14 opciones (0x01 única, 0x08 con FOR,
//   0x20 compacta, 0x40 compuesta, 0x80 estructural), 15 firma 0x01, 502-503 descendente
//   (u16 LE), 504-511 posición y largo del FOR y de la clave dentro de la reserva, 512-1023
//   la reserva: la expresión de clave, NUL, la de FOR, NUL.
// El directorio guarda los nombres como claves de 10 bytes cuyo "registro" es el
// desplazamiento de la cabecera de la etiqueta.
//
// El bloqueo del índice es uno por archivo (el byte 0x7FFFFFFE del .cdx), así que el contador
// y la lista de páginas libres que se leen y se avanzan bajo él son los de la cabecera del
// directorio: un cambio en cualquier etiqueta invalida la caché entera, que es lo prudente.
// Una página libre guarda en sus bytes 0-3 (u32 LE) la siguiente libre.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archivo.h"
#include "pagina_cdx.h"

namespace veldra::tablas {

inline constexpr size_t largo_cabecera_etiqueta = 1024;
inline constexpr size_t largo_nombre_etiqueta = 10;  // clave del directorio
inline constexpr uint64_t byte_bloqueo_cdx = 0x7FFFFFFE;
inline constexpr uint8_t opcion_unica = 0x01;
inline constexpr uint8_t opcion_filtro = 0x08;
inline constexpr uint8_t opcion_compacta = 0x20;
inline constexpr uint8_t opcion_compuesta = 0x40;
inline constexpr uint8_t opcion_estructural = 0x80;
inline constexpr uint8_t firma_etiqueta = 0x01;
// Tope de niveles al bajar por un árbol, solo contra un ciclo de hijos en un archivo dañado.
// Con claves de hasta 240 bytes un nodo interior tiene sitio para dos hijos,
// (512 − 12) / (240 + 8) = 2, y un millón de claves así caben en unos 25 niveles.
inline constexpr size_t profundidad_maxima_cdx = 64;

struct EtiquetaCdx {
    std::string nombre;  // en mayúsculas, sin relleno
    uint32_t cabecera = 0;
    uint32_t raiz = 0;
    uint16_t largo = 0;
    uint8_t opciones = 0;
    bool descendente = false;
    std::string expresion;
    std::string filtro;     // vacío: sin FOR
    std::string colacion;   // vacío o "MACHINE": orden de bytes
    uint8_t relleno = ' ';  // lo fija quien sabe el tipo de la clave
    bool unica() const { return opciones & opcion_unica; }
};

// Lo que hace falta para escribir una etiqueta nueva: las claves ya ordenadas.
struct EtiquetaNueva {
    std::string nombre;
    std::string expresion;
    std::string filtro;
    bool unica = false;
    bool descendente = false;
    uint16_t largo = 0;
    uint8_t relleno = ' ';
    std::vector<EntradaCdx> claves;
};

class ArchivoCdx {
  public:
    static std::unique_ptr<ArchivoCdx> abrir(std::unique_ptr<Archivo> archivo,
                                             std::chrono::milliseconds espera);
    // Escribe un .cdx entero (trunca el archivo) con esas etiquetas.
    static void escribir_nuevo(Archivo& destino, const std::vector<EtiquetaNueva>& etiquetas);

    std::vector<EtiquetaCdx>& etiquetas() { return etiquetas_; }
    const std::vector<EtiquetaCdx>& etiquetas() const { return etiquetas_; }
    // Sin distinguir mayúsculas; nullptr si no está.
    EtiquetaCdx* etiqueta(std::string_view nombre);
    Archivo& archivo() { return *archivo_; }
    // Entrega el archivo (para reescribirlo entero); el objeto deja de servir.
    std::unique_ptr<Archivo> soltar() { return std::move(archivo_); }
    const std::string& nombre() const { return archivo_->nombre(); }

    // Un cambio: bloqueo, relectura del contador y de la lista libre (tirando la caché si
    // otro cambió el archivo), operaciones, y confirmar() o descartar().
    void comenzar();
    // Escribe las páginas cambiadas, la lista libre y el contador + 1; sincroniza y suelta.
    void confirmar(bool sincronizar);
    // Suelta el bloqueo sin escribir nada y olvida lo cambiado.
    void descartar();
    bool en_cambio() const { return en_cambio_; }

    void insertar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro);
    // false si la entrada no estaba.
    bool quitar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro);

    // Recorre las entradas en orden de clave (o al revés); `f` devuelve false para parar.
    void recorrer(const EtiquetaCdx& t, bool al_reves,
                  const std::function<bool(const EntradaCdx&)>& f);
    // La primera entrada cuya clave es mayor o igual que `clave` (que puede ser más corta).
    std::optional<EntradaCdx> primera_desde(const EtiquetaCdx& t, const std::string& clave);
    // La última entrada cuya clave, cortada al largo de `clave`, no es mayor que `clave`: la
    // primera con ese principio en el orden descendente, si la hay.
    std::optional<EntradaCdx> ultima_hasta(const EtiquetaCdx& t, const std::string& clave);

    // Lo que leen las comprobaciones: una página tal como está y el estado de la cabecera.
    NodoCdx leer_nodo(const EtiquetaCdx& t, uint32_t desplazamiento);
    uint32_t contador();
    uint32_t primera_libre();

  private:
    ArchivoCdx() = default;
    struct Pagina {
        NodoCdx nodo;
        uint16_t largo;
        uint8_t relleno;
        OcupacionHoja ocupacion;  // solo en las hojas
    };
    Pagina& pagina(const EtiquetaCdx& t, uint32_t desplazamiento);
    NodoCdx& nodo(const EtiquetaCdx& t, uint32_t desplazamiento) {
        return pagina(t, desplazamiento).nodo;
    }
    // Pone en la caché una página con ese contenido, con su ocupación contada.
    void poner(const EtiquetaCdx& t, uint32_t desplazamiento, NodoCdx nodo);
    // Vuelve a contar la ocupación de una página cuyas entradas cambiaron en bloque.
    void recontar(const EtiquetaCdx& t, uint32_t desplazamiento);
    bool cabe(const EtiquetaCdx& t, uint32_t desplazamiento);
    void sucia(uint32_t desplazamiento) { sucias_.insert(desplazamiento); }
    void refrescar();
    // Las páginas de un árbol no pueden ser más que las del archivo: tope de los recorridos
    // por hermanos, para que un ciclo no los haga eternos.
    uint64_t paginas_en_archivo() const;
    void leer_cabecera_directorio(uint32_t& raiz, uint32_t& libre, uint32_t& contador);
    uint32_t nueva_pagina();
    void liberar(uint32_t desplazamiento);
    using Camino = std::vector<std::pair<uint32_t, size_t>>;
    // Baja desde la raíz hasta la hoja de esa entrada, apuntando en `camino` cada nodo interior
    // y la entrada por la que siguió; devuelve la hoja.
    uint32_t bajar(const EtiquetaCdx& t, const std::string& clave, uint32_t registro,
                   Camino& camino);
    size_t caben_a_la_izquierda(const EtiquetaCdx& t, uint32_t desplazamiento, size_t hasta);
    void ajustar(const EtiquetaCdx& t, Camino& camino, size_t nivel);
    // Pasa una entrada del nodo interior del nivel, que no cabe, a un hermano con sitio del
    // mismo padre; false si no hay ninguno.
    bool ceder(const EtiquetaCdx& t, Camino& camino, size_t nivel);
    // Tras una baja, pasa lo que le queda al nodo interior del nivel a un hermano del mismo
    // padre si caben juntos; false si no.
    bool fusionar(const EtiquetaCdx& t, Camino& camino, size_t nivel);
    void reducir(const EtiquetaCdx& t, Camino& camino, size_t nivel);
    void actualizar_separadores(const EtiquetaCdx& t, const Camino& camino, size_t nivel);
    // `donde`: la entrada que entró en la raíz, o el hijo suyo que se partió.
    void partir_raiz(const EtiquetaCdx& t, uint32_t raiz, size_t donde);
    // Escribe las páginas de un cambio y la cabecera del directorio, todo o nada.
    void escribir_entero(std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& paginas,
                         const uint8_t (&cabecera)[8]);

    std::unique_ptr<Archivo> archivo_;
    std::chrono::milliseconds espera_{10000};
    std::vector<EtiquetaCdx> etiquetas_;
    std::unordered_map<uint32_t, Pagina> cache_;
    std::set<uint32_t> sucias_;
    std::map<uint32_t, uint32_t> liberadas_;  // página → la siguiente libre
    uint32_t contador_ = 0;
    uint32_t libre_ = 0;
    uint64_t fin_ = 0;             // dónde empieza la próxima página nueva
    uint64_t tamano_inicial_ = 0;  // el largo del archivo al comenzar el cambio
    bool en_cambio_ = false;
    // La parte derecha de una hoja recién partida que todavía no cabe en su página.
    uint32_t hoja_pendiente_ = sin_hermano;
};

}  // namespace veldra::tablas
