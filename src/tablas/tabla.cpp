#include "tabla.h"

#include <algorithm>

#include "archivo_disco.h"
#include "binario.h"
#include "bloqueos.h"
#include "error.h"
#include "ruta.h"

namespace veldra::tablas {

namespace {

// Looks at the field list rather than the version byte, so a 0x03 table that carries an M field
// still counts as having a memo.
bool tiene_campos_memo(const Cabecera& c) {
    return std::any_of(c.campos.begin(), c.campos.end(),
                       [](const Campo& f) { return f.es_memo(); });
}

// Abre para leer y escribir si `escribir`; si el sistema lo niega y `o_solo_leer`, abre solo
// para leer (una carpeta de solo lectura aún deja leer). Sin `escribir`, solo para leer.
std::unique_ptr<Archivo> abrir_en_disco(const std::string& ruta, bool escribir, bool o_solo_leer) {
    if (!escribir) return std::make_unique<ArchivoDisco>(ruta, ArchivoDisco::Modo::lectura);
    try {
        return std::make_unique<ArchivoDisco>(ruta, ArchivoDisco::Modo::lectura_escritura);
    } catch (const Error& e) {
        if (!o_solo_leer || e.codigo() != CodigoError::acceso_denegado) throw;
        return std::make_unique<ArchivoDisco>(ruta, ArchivoDisco::Modo::lectura);
    }
}

// Lo que recorrer() lee de una vez: bastantes registros para pocas llamadas al sistema, sin
// tener la tabla entera en memoria.
constexpr size_t largo_trozo_lectura = 256 * 1024;

}  // namespace

// Decoding is deferred to this call: the bytes must not have been overwritten by a later read, and
// the table must still exist.
Valor Registro::valor(int campo) const {
    return tabla_->valor_de(bytes_, campo, numero_);
}

std::unique_ptr<Tabla> Tabla::abrir(const std::string& ruta_pedida, const OpcionesApertura& op) {
    auto ruta = resolver_ruta(ruta_pedida);
    if (!ruta)
        throw Error(CodigoError::archivo_inexistente, "El archivo " + ruta_pedida + " no existe.");
    // Una carpeta de solo lectura aún deja leer, salvo a quien pide exclusividad.
    std::unique_ptr<Archivo> dbf = abrir_en_disco(*ruta, !op.solo_lectura, !op.exclusivo);
    // El memo y el índice, para escribir si la tabla lo está.
    const bool escribir = !dbf->solo_lectura();
    // El memo se busca según la versión; sin campos memo no se abre.
    uint8_t version = 0;
    dbf->leer_exacto(pos_version, &version, 1);
    TipoMemo tm = tipo_memo_de_version(version);
    std::unique_ptr<Archivo> memo;
    std::string ruta_memo;
    auto abrir_memo = [&](TipoMemo t) {
        auto r = buscar_hermano(*ruta, extension_memo(t));
        if (!r) return false;
        ruta_memo = *r;
        memo = abrir_en_disco(*r, escribir, true);
        return true;
    };
    if (tm != TipoMemo::ninguno)
        abrir_memo(tm);
    else
        abrir_memo(TipoMemo::dbt3);  // una 0x03 con campos M es rara, pero existe
    // El índice estructural se abre si la cabecera lo declara (iniciar() lo decide).
    std::unique_ptr<Archivo> cdx;
    std::string ruta_cdx;
    if (auto r = buscar_hermano(*ruta, ".cdx")) {
        ruta_cdx = *r;
        cdx = abrir_en_disco(*r, escribir, true);
    }
    auto t = std::unique_ptr<Tabla>(new Tabla());
    t->ruta_ = *ruta;
    t->ruta_memo_ = ruta_memo;
    t->ruta_cdx_ = ruta_cdx;
    t->iniciar(std::move(dbf), std::move(memo), std::move(cdx), op);
    return t;
}

std::unique_ptr<Tabla> Tabla::abrir(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                    const OpcionesApertura& op) {
    return abrir(std::move(dbf), std::move(memo), nullptr, op);
}

std::unique_ptr<Tabla> Tabla::abrir(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                                    std::unique_ptr<Archivo> cdx, const OpcionesApertura& op) {
    auto t = std::unique_ptr<Tabla>(new Tabla());
    t->iniciar(std::move(dbf), std::move(memo), std::move(cdx), op);
    return t;
}

void Tabla::iniciar(std::unique_ptr<Archivo> dbf, std::unique_ptr<Archivo> memo,
                    std::unique_ptr<Archivo> cdx, const OpcionesApertura& op) {
    op_ = op;
    nombre_ = dbf->nombre();
    dbf_ = std::move(dbf);
    std::vector<uint8_t> b(largo_cabecera_fija);
    if (dbf_->leer(0, b.data(), b.size()) != b.size())
        throw tabla_danada(nombre_, "la cabecera está truncada");
    uint16_t largo = leer_u16le(b.data() + pos_largo_cabecera);
    if (largo > b.size()) {
        b.resize(largo);
        size_t n = dbf_->leer(0, b.data(), largo);
        b.resize(std::max<size_t>(n, largo_cabecera_fija));
    }
    cab_ = Cabecera::leer(b, nombre_);

    int numero = PaginaCodigos::numero_de_marca(cab_.marca_idioma);
    if (numero < 0)
        throw tabla_danada(nombre_, "declara una página de códigos desconocida (marca " +
                                        std::to_string(cab_.marca_idioma) + ")");
    pagina_ = PaginaCodigos::por_numero(numero == 0 ? 1252 : numero);

    for (size_t i = 0; i < cab_.campos.size(); ++i) {
        if (int(i) == cab_.campo_nulos) continue;
        visibles_.push_back(cab_.campos[i]);
        real_.push_back(int(i));
    }

    solo_lectura_ = op.solo_lectura || dbf_->solo_lectura() || cab_.version == version_temprana;
    if (tiene_campos_memo(cab_)) {
        if (!memo)
            throw Error(CodigoError::memo_invalido,
                        "Falta el archivo memo de la tabla " + nombre_ + ".");
        TipoMemo tm = tipo_memo_de_version(cab_.version);
        memo_ = std::make_unique<ArchivoMemo>(std::move(memo),
                                              tm == TipoMemo::ninguno ? TipoMemo::dbt3 : tm);
        if (memo_->archivo().solo_lectura()) solo_lectura_ = true;
    }

    comprobar_tamano(dbf_->tamano(), false);

    if (op_.exclusivo && solo_lectura_)
        throw Error(CodigoError::acceso_denegado, "No se puede abrir en modo exclusivo la tabla " +
                                                      nombre_ + ": no se puede escribir en ella.");
    if (!dbf_->bloquear(byte_apertura, 1, op_.exclusivo, std::chrono::milliseconds(0)))
        throw Error(
            CodigoError::archivo_en_uso,
            "El archivo " + nombre_ + " está en uso" +
                (op_.exclusivo ? " por otro proceso." : " en modo exclusivo por otro proceso."));
    abierta_bloqueada_ = true;

    if (tiene_cdx()) {
        std::unique_ptr<ArchivoCdx> x;
        std::string danado;
        try {
            if (cdx) x = ArchivoCdx::abrir(std::move(cdx), op_.espera_bloqueo);
        } catch (const Error& e) {
            // Un índice que no se entiende no se toca: la tabla se lee, no se escribe.
            danado = e.what();
        }
        preparar_indice(std::move(x));
        if (!danado.empty()) {
            while (!danado.empty() && danado.back() == '.')
                danado.pop_back();
            indice_->motivo = danado;
        }
    }
}

Tabla::~Tabla() {
    // Runs before the members are destroyed, so the file is still open when its lock is released.
    if (abierta_bloqueada_ && dbf_) dbf_->desbloquear(byte_apertura, 1);
}

void Tabla::comprobar_tamano(uint64_t tamano, bool estricto) const {
    uint64_t datos = cab_.largo_cabecera + uint64_t(cab_.total_registros) * cab_.largo_registro;
    if (tamano < datos)
        throw tabla_danada(nombre_, "la cabecera dice " + std::to_string(cab_.total_registros) +
                                        " registros y el archivo no los contiene");
    // Antes de escribir, el tamaño debe ser exacto: datos y, a lo sumo, la marca 0x1A.
    if (estricto && tamano > datos + 1)
        throw tabla_danada(nombre_, "el archivo tiene más datos de los que dice su cabecera");
}

// Returns a position among the visible fields, the numbering valor_de expects, so the hidden null
// field cannot be found by name. If names repeat, the first wins.
int Tabla::indice(std::string_view nombre) const {
    for (size_t i = 0; i < visibles_.size(); ++i)
        if (iguales_sin_mayusculas(visibles_[i].nombre, nombre)) return int(i);
    return -1;
}

int Tabla::indice_obligatorio(std::string_view nombre) const {
    int i = indice(nombre);
    if (i < 0)
        throw Error(CodigoError::campo_inexistente,
                    "El campo " + std::string(nombre) + " no existe en la tabla " + nombre_ + ".");
    return i;
}

void Tabla::leer_cabecera_fija() {
    uint8_t b[largo_cabecera_fija];
    dbf_->leer_exacto(0, b, sizeof b);
    aplicar_cabecera_fija(b);
}

void Tabla::aplicar_cabecera_fija(const uint8_t* b) {
    Cabecera nueva;
    nueva.leer_fija(b);
    if (nueva.largo_cabecera != cab_.largo_cabecera ||
        nueva.largo_registro != cab_.largo_registro || nueva.version != cab_.version)
        throw tabla_danada(nombre_, "otro programa cambió su estructura mientras estaba abierta");
    cab_.total_registros = nueva.total_registros;
    cab_.anio = nueva.anio;
    cab_.mes = nueva.mes;
    cab_.dia = nueva.dia;
    cab_.banderas = nueva.banderas;
}

// Reads the file on every call, so loops should keep the result.
uint32_t Tabla::total_registros() {
    leer_cabecera_fija();
    return cab_.total_registros;
}

Valor Tabla::valor_de(const uint8_t* reg, int campo, uint32_t numero) const {
    if (campo < 0 || size_t(campo) >= visibles_.size())
        throw Error(CodigoError::campo_inexistente,
                    "Campo fuera de rango en la tabla " + nombre_ + ".");
    // The null bits live inside the record itself, in the hidden field, so they are located from
    // the same base pointer as the data.
    const uint8_t* nulos = cab_.campo_nulos >= 0
                               ? reg + cab_.campos[size_t(cab_.campo_nulos)].desplazamiento
                               : nullptr;
    ContextoCampo ctx;
    ctx.pagina = pagina_;
    ctx.punteros_binarios = familia_visual(cab_.version);
    ctx.tabla = &nombre_;
    // The memo is reached through a callback, so its file is read only if decoding a memo field
    // asks for it.
    if (memo_ && visibles_[size_t(campo)].es_memo())
        ctx.leer_memo = [this](uint32_t b) { return memo_->leer(b); };
    return decodificar_campo(visibles_[size_t(campo)], reg, nulos, ctx, numero);
}

Registro Tabla::leer(uint32_t numero) {
    // Una tabla compartida solo crece mientras está abierta (quitar registros pide tenerla en
    // exclusiva): un registro que la última cabecera leída ya contaba existe, sin volver a
    // leer la cabecera; solo uno más allá obliga a leerla, por si otro añadió.
    uint32_t total = cab_.total_registros;
    if (numero < 1 || numero > total) total = total_registros();
    if (numero < 1 || numero > total)
        throw Error(CodigoError::registro_fuera_de_rango,
                    "El registro " + std::to_string(numero) + " no existe en la tabla " + nombre_ +
                        " (tiene " + std::to_string(total) + ").");
    bufer_.resize(cab_.largo_registro);
    if (dbf_->leer(posicion(numero), bufer_.data(), bufer_.size()) != bufer_.size())
        throw tabla_danada(nombre_, "el registro " + std::to_string(numero) + " está truncado");
    return Registro(this, bufer_.data(), numero);
}

void Tabla::recorrer(const std::function<bool(const Registro&)>& f) {
    uint32_t total = total_registros();
    const size_t largo = cab_.largo_registro;
    const uint32_t por_trozo = uint32_t(std::max<size_t>(1, largo_trozo_lectura / largo));
    std::vector<uint8_t> trozo;
    for (uint32_t primero = 1; primero <= total; primero += por_trozo) {
        uint32_t n = std::min(por_trozo, total - primero + 1);
        trozo.resize(size_t(n) * largo);
        if (dbf_->leer(posicion(primero), trozo.data(), trozo.size()) != trozo.size())
            throw tabla_danada(nombre_, "los registros están truncados");
        for (uint32_t k = 0; k < n; ++k) {
            const uint8_t* reg = trozo.data() + size_t(k) * largo;
            if (reg[0] == registro_borrado) continue;  // los borrados no se ven al recorrer
            if (!f(Registro(this, reg, primero + k))) return;
        }
    }
}

}  // namespace veldra::tablas
