// Altas, cambios y marcas de borrado en uso compartido.

#include <algorithm>
#include <cstring>

#include "binario.h"
#include "bloqueos.h"
#include "error.h"
#include "tabla.h"

namespace veldra::tablas {

namespace {

// Guarda un bloqueo tomado y lo suelta al salir del ámbito, también ante una excepción.
class Soltar {
  public:
    Soltar(Tabla& t, uint64_t byte) : t_(t), byte_(byte) {}
    ~Soltar() { t_.desbloquear(byte_); }
    Soltar(const Soltar&) = delete;
    Soltar& operator=(const Soltar&) = delete;

  private:
    Tabla& t_;
    uint64_t byte_;
};

}  // namespace

void Tabla::comprobar_escritura(const char* operacion) const {
    if (solo_lectura_)
        throw Error(CodigoError::solo_lectura,
                    std::string("No se puede ") + operacion + " en la tabla " + nombre_ +
                        ": está abierta solo para lectura o no se puede escribir en ella.");
    // Nunca un índice desfasado en silencio: si no se puede mantener, no se escribe.
    if (indice_ && !indice_->motivo.empty())
        throw Error(CodigoError::solo_lectura, std::string("No se puede ") + operacion +
                                                   " en la tabla " + nombre_ + ": " +
                                                   indice_->motivo + ".");
    // Un .cdx que no se puede escribir haría fallar la escritura a medias, con el registro
    // ya en la tabla: se rechaza antes de tocar nada.
    if (indice_ && indice_->archivo && indice_->archivo->archivo().solo_lectura())
        throw Error(CodigoError::solo_lectura,
                    std::string("No se puede ") + operacion + " en la tabla " + nombre_ +
                        ": su índice " + indice_->archivo->nombre() + " es de solo lectura.");
}

void Tabla::bloquear(uint64_t byte, const std::string& que) {
    // Un byte ya bloqueado por esta tabla (un alta dentro de un bloqueo de cabecera) solo
    // suma uno: el bloqueo de fuera no se suelta con el de dentro.
    if (bloqueos_[byte]++ > 0) return;
    if (!dbf_->bloquear(byte, 1, true, op_.espera_bloqueo)) {
        bloqueos_.erase(byte);
        throw Error(CodigoError::registro_bloqueado,
                    "No se pudo bloquear " + que + " de la tabla " + nombre_ +
                        ": otro proceso la tiene bloqueada desde hace más de " +
                        std::to_string(op_.espera_bloqueo.count() / 1000.0).substr(0, 4) +
                        " segundos.");
    }
}

void Tabla::desbloquear(uint64_t byte) {
    auto it = bloqueos_.find(byte);
    if (it == bloqueos_.end()) return;
    if (--it->second > 0) return;
    bloqueos_.erase(it);
    dbf_->desbloquear(byte, 1);
}

Tabla::BloqueoCabecera Tabla::bloquear_cabecera() {
    comprobar_escritura("bloquear");
    bloquear(byte_cabecera, "la cabecera");
    return BloqueoCabecera(*this);
}

Tabla::BloqueoCabecera::~BloqueoCabecera() {
    if (t_) t_->desbloquear(byte_cabecera);
}

void Tabla::sincronizar() {
    if (!op_.sincronizar) return;
    if (memo_) memo_->archivo().sincronizar();
    dbf_->sincronizar();
}

ContextoCampo Tabla::contexto_escritura() {
    ContextoCampo ctx;
    ctx.pagina = pagina_;
    ctx.punteros_binarios = familia_visual(cab_.version);
    ctx.tabla = &nombre_;
    ctx.reemplazados = op_.reemplazar_no_representables ? &reemplazados_ : nullptr;
    if (memo_)
        ctx.escribir_memo = [this](std::string_view d, uint32_t tipo) {
            return memo_->escribir(d, tipo);
        };
    return ctx;
}

void Tabla::asignar(std::vector<uint8_t>& reg, const Asignaciones& valores,
                    const ContextoCampo& ctx) {
    uint8_t* nulos = cab_.campo_nulos >= 0
                         ? reg.data() + cab_.campos[size_t(cab_.campo_nulos)].desplazamiento
                         : nullptr;
    for (const auto& [i, v] : valores) {
        if (i < 0 || size_t(i) >= visibles_.size())
            throw Error(CodigoError::campo_inexistente,
                        "Campo fuera de rango en la tabla " + nombre_ + ".");
        const Campo& c = cab_.campos[size_t(real_[size_t(i)])];
        if (c.autoincremento())
            throw Error(CodigoError::tipo_incorrecto,
                        "El campo " + c.nombre + " de " + nombre_ +
                            " es autoincremental: la tabla le da su valor.");
        codificar_campo(c, v, reg.data(), nulos, ctx);
    }
}

std::vector<uint8_t> Tabla::registro_nuevo(const Asignaciones& valores, const ContextoCampo& ctx) {
    std::vector<uint8_t> reg(cab_.largo_registro, ' ');
    bool binarios = familia_visual(cab_.version);
    for (auto& c : cab_.campos) {
        campo_en_blanco(c, reg.data(), binarios);
        if (c.autoincremento()) {
            escribir_u32le(reg.data() + c.desplazamiento, c.autoinc_siguiente);
            c.autoinc_siguiente += c.autoinc_paso ? c.autoinc_paso : 1;
        }
    }
    // Un campo nulable que nadie asigna queda nulo, como en un alta en blanco.
    if (cab_.campo_nulos >= 0) {
        uint8_t* nulos = reg.data() + cab_.campos[size_t(cab_.campo_nulos)].desplazamiento;
        for (const auto& c : cab_.campos)
            for (int k : {c.bit_nulo, c.bit_largo})  // el bit de largo: V y Q vacíos
                if (k >= 0) nulos[k >> 3] = uint8_t(nulos[k >> 3] | (1 << (k & 7)));
    }
    asignar(reg, valores, ctx);
    return reg;
}

void Tabla::releer_descriptores() {
    std::vector<uint8_t> b(posicion_descriptor(cab_.campos.size()));
    dbf_->leer_exacto(0, b.data(), b.size());
    for (size_t i = 0; i < cab_.campos.size(); ++i)
        cab_.campos[i].autoinc_siguiente =
            leer_u32le(b.data() + posicion_descriptor(i) + pos_campo_autoinc_siguiente);
}

void Tabla::escribir_descriptores() {
    for (size_t i = 0; i < cab_.campos.size(); ++i) {
        if (!cab_.campos[i].autoincremento()) continue;
        uint8_t v[4];
        escribir_u32le(v, cab_.campos[i].autoinc_siguiente);
        dbf_->escribir(posicion_descriptor(i) + pos_campo_autoinc_siguiente, v, sizeof v);
    }
}

uint64_t Tabla::recortar_alta_interrumpida() {
    comprobar_escritura("reparar");
    bloquear(byte_cabecera, "la cabecera");
    Soltar soltar(*this, byte_cabecera);
    leer_cabecera_fija();
    uint64_t fin = posicion(cab_.total_registros + 1);
    uint64_t tamano = dbf_->tamano();
    if (tamano <= fin + 1) return 0;
    dbf_->truncar(fin);
    uint8_t marca = fin_de_archivo;
    dbf_->escribir(fin, &marca, 1);
    sincronizar();
    return tamano - fin - 1;
}

void Tabla::validar(const Asignaciones& valores) {
    ContextoCampo ctx = contexto_escritura();
    size_t reemplazados = 0;
    if (ctx.reemplazados) ctx.reemplazados = &reemplazados;  // validar no cuenta
    ctx.escribir_memo = [](std::string_view, uint32_t) { return uint32_t(1); };
    std::vector<uint8_t> reg(cab_.largo_registro, ' ');
    asignar(reg, valores, ctx);
}

uint32_t Tabla::agregar(const Asignaciones& valores) {
    return agregar_varios({valores});
}

uint32_t Tabla::agregar_varios(const std::vector<Asignaciones>& filas) {
    return agregar_varios(filas.size(), [&](size_t i) -> const Asignaciones& { return filas[i]; });
}

namespace {

// Lo que se codifica antes de cada escritura: unos 1 MiB de registros.
constexpr size_t bytes_por_tanda = 1 << 20;

}  // namespace

uint32_t Tabla::agregar_varios(size_t n, const std::function<const Asignaciones&(size_t)>& fila) {
    comprobar_escritura("agregar registros");
    if (n == 0) return total_registros();
    ContextoCampo ctx = contexto_escritura();
    bool autoinc = std::any_of(cab_.campos.begin(), cab_.campos.end(),
                               [](const Campo& c) { return c.autoincremento(); });

    // 1. Bloqueo de la cabecera: nadie más añade mientras tanto.
    bloquear(byte_cabecera, "la cabecera");
    Soltar soltar_cabecera(*this, byte_cabecera);

    // 2. Releer la cabecera y exigir que el tamaño concuerde con ella.
    uint8_t original[largo_cabecera_fija];
    dbf_->leer_exacto(0, original, sizeof original);
    aplicar_cabecera_fija(original);
    if (autoinc) releer_descriptores();
    auto campos_antes = cab_.campos;
    uint64_t tamano = dbf_->tamano();
    comprobar_tamano(tamano, true);
    uint32_t antes = cab_.total_registros;
    // Los bytes de bloqueo están por encima de los datos: la tabla no puede llegar a ellos.
    if (posicion(antes + 1) + uint64_t(n) * cab_.largo_registro + 1 >= byte_apertura)
        throw Error(
            CodigoError::escritura,
            "La tabla " + nombre_ + " llegó a su tamaño máximo (2 GB): no admite más registros.");

    // 3. Bloqueo del primer registro nuevo.
    bloquear(byte_registro(antes + 1), "el registro nuevo");
    Soltar soltar_registro(*this, byte_registro(antes + 1));

    uint32_t memo_libre = memo_ ? memo_->siguiente_libre() : 0;
    uint64_t fin_datos = posicion(antes + 1);
    try {
        // 4. Por tandas: los memos se escriben al codificar cada registro, antes que el
        // registro; las claves se calculan antes de escribir la tanda (una que no se puede
        // evaluar no deja nada a la vista). Cada tanda va tras la anterior con la marca de
        // fin detrás, que la siguiente pisa: más allá del total de la cabecera nadie mira.
        const size_t por_tanda = std::max<size_t>(1, bytes_por_tanda / cab_.largo_registro);
        std::vector<uint8_t> bloque;
        bloque.reserve(std::min(n, por_tanda) * cab_.largo_registro + 1);
        ClavesAltas claves;
        claves.primero = antes + 1;
        claves.esperadas = n;
        uint64_t donde = fin_datos;
        for (size_t desde = 0; desde < n; desde += por_tanda) {
            bloque.clear();
            for (size_t i = desde; i < std::min(n, desde + por_tanda); ++i) {
                auto reg = registro_nuevo(fila(i), ctx);
                if (con_indice())
                    anotar_altas(claves, claves_de(reg.data(), antes + uint32_t(i) + 1));
                bloque.insert(bloque.end(), reg.begin(), reg.end());
            }
            bloque.push_back(fin_de_archivo);
            // 5. Los registros de la tanda y la marca de fin en una sola escritura.
            dbf_->escribir(donde, bloque.data(), bloque.size());
            donde += bloque.size() - 1;
        }
        bloque = {};
        // 6. Después, la cabecera: ningún lector ve un total mayor que los datos.
        if (autoinc) escribir_descriptores();
        cab_.total_registros = antes + uint32_t(n);
        cab_.sellar_fecha();
        uint8_t fija[largo_cabecera_fija];
        std::memcpy(fija, original, sizeof fija);
        cab_.escribir_total_y_fecha(fija);
        dbf_->escribir(0, fija, sizeof fija);
        // Las claves nuevas, bajo el bloqueo del índice (dentro del de cabecera: un alta de
        // otro puesto no se cuela entre la tabla y su índice).
        if (con_indice()) mantener_altas(claves);
        sincronizar();
    } catch (...) {
        // Deshacer lo posible: la cabecera como estaba y el archivo sin los registros a medias.
        // Los bloques de memo ya escritos quedan sin referencia (los recupera el empaquetado).
        try {
            dbf_->escribir(0, original, sizeof original);
        } catch (...) {
        }
        try {
            dbf_->truncar(fin_datos);
        } catch (...) {
        }
        try {
            if (memo_) memo_->restaurar_siguiente_libre(memo_libre);
        } catch (...) {
        }
        cab_.campos = campos_antes;
        cab_.total_registros = antes;
        throw;
    }
    return antes + 1;
}

void Tabla::exigir_registro(uint32_t numero) {
    uint32_t total = total_registros();
    if (numero < 1 || numero > total)
        throw Error(
            CodigoError::registro_fuera_de_rango,
            "El registro " + std::to_string(numero) + " no existe en la tabla " + nombre_ + ".");
}

void Tabla::actualizar(uint32_t numero, const Asignaciones& valores) {
    comprobar_escritura("modificar registros");
    exigir_registro(numero);
    bloquear(byte_registro(numero), "el registro " + std::to_string(numero));
    Soltar soltar_registro(*this, byte_registro(numero));
    // Un memo nuevo toma bloques del final del memo: eso se hace bajo el bloqueo de cabecera.
    bool toca_memo = memo_ && std::any_of(valores.begin(), valores.end(), [&](const auto& a) {
                         return a.first >= 0 && size_t(a.first) < visibles_.size() &&
                                visibles_[size_t(a.first)].es_memo();
                     });
    std::optional<Soltar> soltar_cabecera;
    if (toca_memo) {
        bloquear(byte_cabecera, "la cabecera");
        soltar_cabecera.emplace(*this, byte_cabecera);
    }
    std::vector<uint8_t> reg(cab_.largo_registro);
    dbf_->leer_exacto(posicion(numero), reg.data(), reg.size());
    ContextoCampo ctx = contexto_escritura();
    uint32_t memo_libre = memo_ ? memo_->siguiente_libre() : 0;
    const std::vector<uint8_t> original = reg;
    bool escrito = false;
    try {
        Claves antes_claves = con_indice() ? claves_de(reg.data(), numero) : Claves{};
        asignar(reg, valores, ctx);
        Claves despues = con_indice() ? claves_de(reg.data(), numero) : Claves{};
        dbf_->escribir(posicion(numero), reg.data(), reg.size());
        escrito = true;
        if (con_indice() && antes_claves != despues)
            mantener_indice({{numero, std::move(antes_claves), std::move(despues)}});
        sincronizar();
    } catch (...) {
        // Si el índice no se pudo cambiar, el registro vuelve a lo que su índice dice.
        try {
            if (escrito) dbf_->escribir(posicion(numero), original.data(), original.size());
        } catch (...) {
        }
        try {
            if (memo_ && toca_memo) memo_->restaurar_siguiente_libre(memo_libre);
        } catch (...) {
        }
        throw;
    }
}

void Tabla::marcar(uint32_t numero, char marca) {
    comprobar_escritura(marca == registro_borrado ? "borrar registros" : "recuperar registros");
    exigir_registro(numero);
    bloquear(byte_registro(numero), "el registro " + std::to_string(numero));
    Soltar soltar(*this, byte_registro(numero));
    uint8_t b = uint8_t(marca);
    // Una clave o un FOR con DELETED() cambia con la marca; las demás, no.
    Claves antes_claves, despues;
    std::vector<uint8_t> reg;
    if (con_indice()) {
        reg.resize(cab_.largo_registro);
        dbf_->leer_exacto(posicion(numero), reg.data(), reg.size());
        antes_claves = claves_de(reg.data(), numero);
        uint8_t viejo = reg[0];
        reg[0] = b;
        despues = claves_de(reg.data(), numero);
        reg[0] = viejo;
    }
    dbf_->escribir(posicion(numero), &b, 1);
    if (antes_claves != despues) {
        try {
            mantener_indice({{numero, std::move(antes_claves), std::move(despues)}});
        } catch (...) {
            try {
                dbf_->escribir(posicion(numero), reg.data(), 1);
            } catch (...) {
            }
            throw;
        }
    }
    sincronizar();
}

void Tabla::borrar(uint32_t numero) {
    marcar(numero, registro_borrado);
}
void Tabla::recuperar(uint32_t numero) {
    marcar(numero, registro_vivo);
}

}  // namespace veldra::tablas
