#pragma once

// Los estilos de celda del libro (styles.xml). El escritor no inventa estilos: a partir del
// que ya tiene la celda en la plantilla deriva otro con los cambios que necesita (negrita,
// formato de texto, celda desbloqueada), lo añade a <cellXfs> una sola vez y corrige los
// contadores. Así se respeta lo que la plantilla diga de bordes, rellenos o formatos.

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace veldra::hoja::escritura {

// Cambios que se piden sobre un estilo, combinables.
enum Cambio : uint8_t {
    sin_cambios = 0,
    negrita = 1,       // la fila de títulos
    marca_texto = 2,   // numFmtId 49 ("@") y quotePrefix: el valor llevaba el apóstrofo
    desbloqueada = 4,  // la columna pedido en la hoja protegida
};

class EstilosHoja {
  public:
    // Toma el documento ya analizado de styles.xml.
    explicit EstilosHoja(pugi::xml_document doc);

    // Índice en <cellXfs> del estilo `base` con `cambios`. Si el estilo ya cumple (p. ej. su
    // fuente ya es negrita) devuelve `base`; un `base` fuera de rango cuenta como 0.
    uint32_t derivar(uint32_t base, uint8_t cambios);

    bool cambiados() const { return cambiados_; }
    // styles.xml con los estilos añadidos.
    std::string texto();

  private:
    bool fuente_es_negrita(uint32_t fuente) const;
    uint32_t fuente_negrita(uint32_t fuente);

    pugi::xml_document doc_;
    std::string prefijo_;
    pugi::xml_node nodo_fuentes_;
    pugi::xml_node nodo_formatos_;
    std::vector<pugi::xml_node> fuentes_;
    std::vector<pugi::xml_node> formatos_;
    std::map<uint32_t, uint32_t> derivados_;         // (base << 3 | cambios) → índice
    std::map<uint32_t, uint32_t> fuentes_negritas_;  // fuente → su copia en negrita
    bool cambiados_ = false;
};

}  // namespace veldra::hoja::escritura
