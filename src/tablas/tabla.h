#pragma once

// Una tabla de la familia dBase abierta: lectura, altas, cambios, borrado y empaquetado,
// con el uso compartido que exige trabajar sobre las tablas vivas de otro sistema.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archivo.h"
#include "cabecera.h"
#include "campo.h"
#include "claves_indice.h"
#include "codec_campo.h"
#include "indice_tabla.h"
#include "memo.h"
#include "pagina_codigos.h"
#include "valor.h"

namespace veldra::tablas {

struct OpcionesApertura {
    bool exclusivo = false;
    bool solo_lectura = false;
    // Cuánto se espera un bloqueo que tiene otro proceso antes de rendirse.
    std::chrono::milliseconds espera_bloqueo{10000};
    // Un carácter que la página de códigos no tiene se cambia por '?' en vez de dar error.
    bool reemplazar_no_representables = false;
    // fsync tras cada escritura. Las tablas de trabajo pueden prescindir.
    bool sincronizar = true;
    // El lenguaje de las expresiones de clave del índice estructural (.cdx). Sin él, una
    // tabla con índice se lee en orden de registros pero no admite escrituras.
    std::shared_ptr<const CompiladorClaves> claves;
};

// Una etiqueta de un índice nuevo.
struct DefinicionEtiqueta {
    std::string nombre;     // hasta 10 letras, cifras o '_'
    std::string expresion;  // la clave
    std::string filtro;     // FOR; vacío: todos los registros
    bool unica = false;
    bool descendente = false;
};

// Resultado de una búsqueda por clave: sin encontrarla, el registro es el total + 1 (la
// tabla queda tras su último registro).
struct ResultadoBusqueda {
    bool encontrado = false;
    uint32_t registro = 0;
};

struct OpcionesCreacion {
    uint8_t version = 0;  // 0: la que piden los tipos (0x03, 0x30, 0x31 o 0x32)
    int pagina_codigos = 1252;
    uint16_t bloque_memo = 64;  // .fpt
};

// Valores de un alta o un cambio, por índice de campo visible.
using Asignaciones = std::vector<std::pair<int, Valor>>;

class Tabla;

// Vista de un registro leído; vale mientras no se lea otro con el mismo recorrido.
class Registro {
  public:
    uint32_t numero() const { return numero_; }
    bool borrado() const { return bytes_[0] == '*'; }
    Valor valor(int campo) const;
    const uint8_t* bytes() const { return bytes_; }

  private:
    friend class Tabla;
    Registro(const Tabla* t, const uint8_t* b, uint32_t n) : tabla_(t), bytes_(b), numero_(n) {}
    const Tabla* tabla_;
    const uint8_t* bytes_;
    uint32_t numero_;
};

class Tabla {
  public:
    // Abre por ruta; busca el archivo (y su memo) sin distinguir mayúsculas y acepta '\'.
    static std::unique_ptr<Tabla> abrir(const std::string& ruta, const OpcionesApertura& op = {});
    // Abre sobre archivos ya abiertos (memoria, pruebas). `memo` puede ser nulo.
    static std::unique_ptr<Tabla> abrir(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                        const OpcionesApertura& op = {});
    // Lo mismo con su índice estructural (`cdx` puede ser nulo).
    static std::unique_ptr<Tabla> abrir(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                        std::unique_ptr<Archivo> cdx, const OpcionesApertura& op);
    // Crea la tabla (falla si ya existe) y la deja abierta.
    static std::unique_ptr<Tabla> crear(const std::string& ruta,
                                        const std::vector<DefinicionCampo>& campos,
                                        const OpcionesCreacion& oc = {},
                                        const OpcionesApertura& op = {});
    static std::unique_ptr<Tabla> crear(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                        const std::vector<DefinicionCampo>& campos,
                                        const OpcionesCreacion& oc = {},
                                        const OpcionesApertura& op = {});
    // Versión que tomará una tabla nueva con esos campos.
    static uint8_t version_para(const std::vector<DefinicionCampo>& campos);

    ~Tabla();
    Tabla(const Tabla&) = delete;
    Tabla& operator=(const Tabla&) = delete;

    const std::string& nombre() const { return nombre_; }
    uint8_t version() const { return cab_.version; }
    uint8_t marca_idioma() const { return cab_.marca_idioma; }
    int pagina_codigos() const { return pagina_->numero(); }
    bool tiene_cdx() const { return cab_.banderas & tabla_con_cdx; }
    bool tiene_memo() const { return memo_ != nullptr; }
    bool solo_lectura() const { return solo_lectura_; }
    bool exclusiva() const { return op_.exclusivo; }
    uint16_t largo_registro() const { return cab_.largo_registro; }

    // Campos visibles (sin _NullFlags).
    const std::vector<Campo>& campos() const { return visibles_; }
    // Índice del campo por nombre, sin distinguir mayúsculas; -1 si no está.
    int indice(std::string_view nombre) const;
    // Como indice(), pero lanza Error si el campo no existe.
    int indice_obligatorio(std::string_view nombre) const;

    // Registros según la cabecera, releída del archivo (otro proceso pudo añadir).
    uint32_t total_registros();
    Registro leer(uint32_t numero);
    Valor valor(uint32_t numero, int campo) { return leer(numero).valor(campo); }
    // Recorre en orden los registros no borrados; `f` devuelve false para parar.
    void recorrer(const std::function<bool(const Registro&)>& f);

    // Alta de un registro; los campos no asignados quedan en blanco. Devuelve su número.
    uint32_t agregar(const Asignaciones& valores);
    // Varias altas bajo un único bloqueo y una única sincronización.
    uint32_t agregar_varios(const std::vector<Asignaciones>& filas);
    // Lo mismo con `n` altas que da `fila` (de 0 a n - 1, en orden, una vez cada una): se
    // codifican y escriben por tandas, sin tenerlas todas en memoria. Todas o ninguna.
    uint32_t agregar_varios(size_t n, const std::function<const Asignaciones&(size_t)>& fila);
    void actualizar(uint32_t numero, const Asignaciones& valores);
    void borrar(uint32_t numero);
    void recuperar(uint32_t numero);
    // Compacta la tabla y su memo sin los registros borrados. Exige apertura exclusiva.
    void empaquetar();
    // Deja la tabla sin registros. Exige apertura exclusiva.
    void vaciar();

    // Bloqueo de la cabecera mientras vive el objeto: nadie más añade ni lo toma, y las
    // altas de esta misma tabla lo respetan. Para leer y avanzar un contador sin que otro
    // puesto lea el mismo valor.
    class BloqueoCabecera {
      public:
        BloqueoCabecera(BloqueoCabecera&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
        BloqueoCabecera(const BloqueoCabecera&) = delete;
        BloqueoCabecera& operator=(const BloqueoCabecera&) = delete;
        ~BloqueoCabecera();

      private:
        friend class Tabla;
        explicit BloqueoCabecera(Tabla& t) : t_(&t) {}
        Tabla* t_;
    };
    BloqueoCabecera bloquear_cabecera();
    // Comprueba que los valores caben en sus campos sin escribir nada (los memos no se
    // escriben). Lanza el mismo Error que daría el alta.
    void validar(const Asignaciones& valores);

    // Quita lo que un alta interrumpida (un proceso muerto entre escribir los registros y la
    // cabecera) dejó más allá del total de la cabecera, bajo el bloqueo de altas: con el
    // bloqueo tomado no hay ningún alta en curso, así que esos bytes no son de nadie.
    // Devuelve cuántos bytes quitó. Solo lo llama quien sabe que hubo un alta interrumpida.
    uint64_t recortar_alta_interrumpida();

    // Suelta un byte que esta tabla bloqueó (cuenta los bloqueos anidados).
    void desbloquear(uint64_t byte);

    // Índice estructural (.cdx). Las etiquetas, en mayúsculas; vacío sin índice.
    std::vector<std::string> etiquetas() const;
    // Vacío si cada escritura puede mantener el índice; si no, por qué no.
    std::string motivo_sin_indice() const;
    // Recorre los registros no borrados en el orden de la etiqueta.
    void recorrer_orden(std::string_view etiqueta, const std::function<bool(const Registro&)>& f);
    // El primer registro (en el orden de la etiqueta, también si es descendente) cuya clave
    // empieza por el valor: un texto se compara en lo que mide (sin rellenar), un número, una
    // fecha o un lógico entero.
    ResultadoBusqueda buscar(std::string_view etiqueta, const Valor& clave);
    // Crea el índice estructural con esas etiquetas (reemplaza el que hubiera) y marca la
    // tabla. Exige apertura exclusiva y el compilador de claves. `destino` es para las tablas
    // en memoria; en disco el índice va junto a la tabla, con su nombre y extensión .cdx.
    void crear_indice(const std::vector<DefinicionEtiqueta>& etiquetas,
                      std::unique_ptr<Archivo> destino = nullptr);
    // Pone en el índice las claves de esos registros que falten (un proceso que murió entre
    // escribir el registro y su clave); las que están quedan una sola vez. Bajo el bloqueo
    // del índice; un fallo no escribe nada en él.
    void reparar_claves(const std::vector<uint32_t>& registros);
    // Una comprobación rápida del índice antes de escribir algo que no se puede deshacer (un
    // número de pedido): las páginas de los dos extremos de cada etiqueta se leen y sus
    // entradas son de registros que existen. Allí caen las altas, y allí deja sus restos un
    // alta que no terminó. Lanza Error si el índice está dañado.
    void comprobar_indice();
    // Rehace el índice estructural con sus mismas etiquetas desde los registros de la tabla.
    // Exige apertura exclusiva.
    void reindexar();
    // El índice abierto, para comprobarlo; nullptr sin índice.
    ArchivoCdx* indice();

    // Caracteres cambiados por '?' desde la apertura (con reemplazar_no_representables).
    size_t caracteres_reemplazados() const { return reemplazados_; }

  private:
    friend class Registro;
    Tabla() = default;
    void iniciar(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                 std::unique_ptr<Archivo> cdx, const OpcionesApertura& op);
    void comprobar_escritura(const char* operacion) const;
    // Índice (tabla_indice.cpp).
    void preparar_indice(std::unique_ptr<ArchivoCdx> cdx);
    std::vector<uint8_t> registro_en_blanco() const;
    using Claves = std::vector<std::optional<std::string>>;  // por etiqueta; nada si no entra
    Claves claves_de(const uint8_t* reg, uint32_t numero);
    bool con_indice() const { return indice_ != nullptr; }
    // La etiqueta, si existe y su índice se puede usar; si no, Error ("No se puede " + uso +
    // " " + tabla + ": motivo.").
    EtiquetaCdx& etiqueta_usable(std::string_view etiqueta, const std::string& uso);
    // Cambia las claves de los registros: (número, antes, después); un lado vacío es un
    // alta o una baja. Todo bajo el bloqueo del índice; un fallo no escribe nada en él.
    struct CambioClaves {
        uint32_t numero;
        Claves antes, despues;
    };
    void mantener_indice(const std::vector<CambioClaves>& cambios);
    // Las claves de un lote de altas seguidas, juntas por etiqueta en vez de un Claves por
    // registro: a un millón de altas, unos 25 bytes por clave en vez de unos 100.
    struct ClavesAltas {
        uint32_t primero = 0;                      // el número del primer registro del lote
        size_t esperadas = 0;                      // cuántas altas trae
        std::vector<std::string> claves;           // por etiqueta, una tras otra
        std::vector<std::vector<size_t>> inicios;  // por etiqueta: n + 1 posiciones
        std::vector<std::vector<bool>> presentes;  // por etiqueta: false si no entra
    };
    void anotar_altas(ClavesAltas& lote, const Claves& c);
    void mantener_altas(const ClavesAltas& lote);
    void reconstruir_indice();
    Valor valor_de(const uint8_t* reg, int campo, uint32_t numero) const;
    void leer_cabecera_fija();
    void aplicar_cabecera_fija(const uint8_t* b);
    uint64_t posicion(uint32_t numero) const {
        return cab_.largo_cabecera + uint64_t(numero - 1) * cab_.largo_registro;
    }
    void comprobar_tamano(uint64_t tamano, bool estricto) const;
    std::vector<uint8_t> registro_nuevo(const Asignaciones& valores, const ContextoCampo& ctx);
    void asignar(std::vector<uint8_t>& reg, const Asignaciones& valores, const ContextoCampo& ctx);
    ContextoCampo contexto_escritura();
    void marcar(uint32_t numero, char marca);
    // Lanza Error si el registro no está entre 1 y el total que dice la cabecera ahora.
    void exigir_registro(uint32_t numero);
    void bloquear(uint64_t byte, const std::string& que);
    void sincronizar();
    void releer_descriptores();
    void escribir_descriptores();

    std::unique_ptr<Archivo> dbf_;
    std::unique_ptr<ArchivoMemo> memo_;
    std::string nombre_;
    std::string ruta_;  // vacía si no está en disco
    std::string ruta_memo_;
    OpcionesApertura op_;
    Cabecera cab_;
    std::vector<Campo> visibles_;
    std::vector<int> real_;  // índice visible → índice en cab_.campos
    const PaginaCodigos* pagina_ = nullptr;
    bool solo_lectura_ = false;
    bool abierta_bloqueada_ = false;
    size_t reemplazados_ = 0;
    mutable std::vector<uint8_t> bufer_;
    std::map<uint64_t, int> bloqueos_;  // bytes bloqueados por esta tabla y cuántas veces
    std::string ruta_cdx_;
    std::unique_ptr<IndiceTabla> indice_;
};

}  // namespace veldra::tablas
