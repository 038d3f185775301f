// Empaquetado (quitar los borrados y compactar el memo) y vaciado de una tabla abierta
// en exclusiva.

#include <unistd.h>

#include "archivo_disco.h"
#include "archivo_memoria.h"
#include "binario.h"
#include "bloqueos.h"
#include "codec_campo.h"
#include "error.h"
#include "tabla.h"

namespace veldra::tablas {

namespace {

// Replaces the content and not the object: in-memory tables keep their Archivo while its bytes
// change. The whole source is held in memory before the destination is cut to zero.
void copiar_contenido(Archivo& origen, Archivo& destino) {
    std::vector<uint8_t> b(origen.tamano());
    origen.leer_exacto(0, b.data(), b.size());
    destino.truncar(0);
    destino.escribir(0, b.data(), b.size());
}

void exigir_exclusiva(bool exclusiva, const std::string& nombre, const char* que) {
    if (!exclusiva)
        throw Error(CodigoError::archivo_en_uso, std::string("Para ") + que + " la tabla " +
                                                     nombre +
                                                     " hay que abrirla en modo exclusivo.");
}

// La copia se escribe por tramos de 1 MiB: pocas escrituras sin tener la tabla entera en
// memoria.
constexpr size_t largo_volcado = 1 << 20;

}  // namespace

void Tabla::empaquetar() {
    comprobar_escritura("empaquetar");
    exigir_exclusiva(op_.exclusivo, nombre_, "empaquetar");
    leer_cabecera_fija();

    // La tabla nueva se arma aparte; la original no se toca hasta que la copia está entera.
    std::unique_ptr<Archivo> nuevo_dbf, nuevo_memo;
    std::string tmp_dbf, tmp_memo;
    if (!ruta_.empty()) {
        tmp_dbf = ruta_ + ".empaquetando";
        ::unlink(tmp_dbf.c_str());
        nuevo_dbf = std::make_unique<ArchivoDisco>(tmp_dbf, ArchivoDisco::Modo::crear);
        if (memo_) {
            tmp_memo = ruta_memo_ + ".empaquetando";
            ::unlink(tmp_memo.c_str());
            nuevo_memo = std::make_unique<ArchivoDisco>(tmp_memo, ArchivoDisco::Modo::crear);
        }
    } else {
        nuevo_dbf = std::make_unique<ArchivoMemoria>(nombre_);
        if (memo_) nuevo_memo = std::make_unique<ArchivoMemoria>(nombre_ + " (memo)");
    }
    auto limpiar = [&] {
        nuevo_dbf.reset();
        nuevo_memo.reset();
        if (!tmp_dbf.empty()) ::unlink(tmp_dbf.c_str());
        if (!tmp_memo.empty()) ::unlink(tmp_memo.c_str());
    };

    try {
        std::unique_ptr<ArchivoMemo> memo_nuevo;
        if (memo_) {
            ArchivoMemo::inicializar(*nuevo_memo, memo_->tipo(), uint16_t(memo_->tamano_bloque()));
            memo_nuevo = std::make_unique<ArchivoMemo>(std::move(nuevo_memo), memo_->tipo());
        }
        Cabecera nueva = cab_;
        nueva.total_registros = 0;
        auto cab_bytes = nueva.bytes();
        uint64_t pos = cab_bytes.size();
        bool binarios = familia_visual(cab_.version);
        std::vector<uint8_t> salida;
        salida.reserve(largo_volcado);
        auto volcar = [&] {
            nuevo_dbf->escribir(pos, salida.data(), salida.size());
            pos += salida.size();
            salida.clear();
        };
        recorrer([&](const Registro& r) {
            std::vector<uint8_t> reg(r.bytes(), r.bytes() + cab_.largo_registro);
            for (const auto& c : cab_.campos) {
                if (!c.es_memo() || !memo_) continue;
                uint32_t b = puntero_memo(c, reg.data(), binarios, nombre_, r.numero());
                if (b == 0) continue;
                // El tipo de bloque se conserva: texto o binario, tal como estaba.
                // Solo el .fpt lo guarda, en los 4 primeros bytes del bloque (u32 BE).
                uint8_t tipo[4];
                escribir_u32be(tipo, memo_tipo_texto);
                if (memo_->tipo() == TipoMemo::fpt)
                    memo_->archivo().leer_exacto(uint64_t(b) * memo_->tamano_bloque(), tipo,
                                                 sizeof tipo);
                uint32_t nuevo = memo_nuevo->escribir(memo_->leer(b), leer_u32be(tipo));
                escribir_puntero_memo(c, reg.data(), binarios, nuevo);
            }
            salida.insert(salida.end(), reg.begin(), reg.end());
            ++nueva.total_registros;
            if (salida.size() >= largo_volcado) volcar();
            return true;
        });
        salida.push_back(fin_de_archivo);
        volcar();
        // Lo último, la cabecera con el total: una copia a medias nunca dice tener más.
        nueva.sellar_fecha();
        cab_bytes = nueva.bytes();
        nuevo_dbf->escribir(0, cab_bytes.data(), cab_bytes.size());
        nuevo_dbf->sincronizar();
        if (memo_nuevo) memo_nuevo->archivo().sincronizar();

        if (!ruta_.empty()) {
            // El archivo nuevo ya lleva el bloqueo de exclusividad antes de tomar el nombre.
            if (!nuevo_dbf->bloquear(byte_apertura, 1, true, std::chrono::milliseconds(0)))
                throw Error(CodigoError::archivo_en_uso, "El archivo " + tmp_dbf + " está en uso.");
            if (memo_nuevo && ::rename(tmp_memo.c_str(), ruta_memo_.c_str()) != 0)
                throw Error(CodigoError::escritura, "No se pudo reemplazar " + ruta_memo_ + ".");
            if (::rename(tmp_dbf.c_str(), ruta_.c_str()) != 0)
                throw Error(CodigoError::escritura, "No se pudo reemplazar " + ruta_ + ".");
            tmp_dbf.clear();
            tmp_memo.clear();
            dbf_ = std::move(nuevo_dbf);
            if (memo_nuevo) memo_ = std::move(memo_nuevo);
        } else {
            copiar_contenido(*nuevo_dbf, *dbf_);
            if (memo_nuevo) copiar_contenido(memo_nuevo->archivo(), memo_->archivo());
        }
        cab_.total_registros = nueva.total_registros;
    } catch (...) {
        limpiar();
        throw;
    }
    // Los números de registro cambiaron: el índice se rehace entero.
    if (con_indice()) reconstruir_indice();
}

void Tabla::vaciar() {
    comprobar_escritura("vaciar");
    exigir_exclusiva(op_.exclusivo, nombre_, "vaciar");
    leer_cabecera_fija();
    // Primero el total a cero, luego se recorta: nunca un total mayor que los datos.
    cab_.total_registros = 0;
    cab_.sellar_fecha();
    uint8_t fija[largo_cabecera_fija];
    dbf_->leer_exacto(0, fija, sizeof fija);
    cab_.escribir_total_y_fecha(fija);
    dbf_->escribir(0, fija, sizeof fija);
    dbf_->truncar(cab_.largo_cabecera);
    uint8_t fin = fin_de_archivo;
    dbf_->escribir(cab_.largo_cabecera, &fin, 1);
    if (memo_) {
        memo_->archivo().truncar(largo_cabecera_memo);
        memo_->restaurar_siguiente_libre(uint32_t(
            memo_->tipo() == TipoMemo::fpt
                ? (largo_cabecera_memo + memo_->tamano_bloque() - 1) / memo_->tamano_bloque()
                : 1));
    }
    if (con_indice()) reconstruir_indice();
    sincronizar();
}

}  // namespace veldra::tablas
