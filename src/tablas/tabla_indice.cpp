// El índice estructural de una tabla: preparar sus etiquetas al abrir, calcular las claves
// de un registro, mantenerlas en cada escritura, recorrer y buscar en orden, y crear o
// rehacer el .cdx.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "archivo_disco.h"
#include "binario.h"
#include "error.h"
#include "tabla.h"

namespace veldra::tablas {

namespace {

std::string mayusculas(std::string s) {
    for (char& c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

// El tipo y el largo de una clave: los de su valor sobre un registro en blanco.
struct Forma {
    TipoClave tipo;
    size_t largo;
};

// The length of a text key is counted after encoding it in the table's code page, because keys are
// compared and stored as those bytes. A value of another kind, null included, gives no shape and
// cannot be a key.
std::optional<Forma> forma_de(const Valor& v, const PaginaCodigos& pagina) {
    if (v.es_texto()) {
        std::string b;
        size_t cambiados = 0;
        pagina.codificar(v.texto(), b, &cambiados);
        return Forma{TipoClave::texto, b.size()};
    }
    if (v.es_numero()) return Forma{TipoClave::numero, 8};
    if (v.es_fecha()) return Forma{TipoClave::fecha, 8};
    if (v.es_logico()) return Forma{TipoClave::logico, 1};
    return std::nullopt;
}

bool filtro_cumple(const Valor& v) {
    return v.es_logico() && v.logico();
}

}  // namespace

// Spaces alone would not do for every type, so each field then gets its own blank form. Evaluating
// a key on this record gives its type and length even when the table is empty.
std::vector<uint8_t> Tabla::registro_en_blanco() const {
    std::vector<uint8_t> reg(cab_.largo_registro, ' ');
    for (const auto& c : cab_.campos)
        campo_en_blanco(c, reg.data(), familia_visual(cab_.version));
    return reg;
}

// Leaves the index either fully usable or with a motivo that says why not. Problems found here do
// not stop the table from opening: comprobar_escritura later refuses writes while motivo is set,
// and etiqueta_usable refuses ordered reads and searches. The compiled tags are collected in a
// local list and handed over only at the end, so a failure halfway leaves none.
void Tabla::preparar_indice(std::unique_ptr<ArchivoCdx> cdx) {
    indice_ = std::make_unique<IndiceTabla>();
    IndiceTabla& ix = *indice_;
    ix.archivo = std::move(cdx);
    if (!ix.archivo) {
        ix.motivo = "su cabecera dice tener índice estructural (.cdx) y el archivo no está";
        return;
    }
    if (!op_.claves) {
        ix.motivo = "tiene índice estructural y se abrió sin el lenguaje de sus claves";
        return;
    }
    auto blanco = registro_en_blanco();
    Registro r(this, blanco.data(), 1);
    std::vector<EtiquetaTabla> etiquetas;
    auto& lista = ix.archivo->etiquetas();
    for (size_t i = 0; i < lista.size(); ++i) {
        EtiquetaCdx& e = lista[i];
        std::string que = "la etiqueta " + e.nombre + " de su índice";
        if (!e.colacion.empty() && e.colacion != "MACHINE") {
            ix.motivo = que + " ordena con la colación " + e.colacion +
                        ", que este programa no sabe mantener (solo MACHINE)";
            return;
        }
        EtiquetaTabla et;
        et.posicion = i;
        try {
            et.clave = op_.claves->compilar(e.expresion, *this);
            if (!e.filtro.empty()) et.filtro = op_.claves->compilar(e.filtro, *this);
            Valor v = et.clave->evaluar(r);
            auto forma = forma_de(v, *pagina_);
            if (!forma) {
                ix.motivo = que + " tiene una clave de tipo " + v.nombre_tipo() +
                            ", que no se puede indexar";
                return;
            }
            // The keys built here must have the length that the file declares. If a tag says 10
            // bytes and its expression now gives 12, new keys could not be matched with the stored
            // ones, so the index is not maintained.
            if (forma->largo != e.largo) {
                ix.motivo = que + " declara claves de " + std::to_string(e.largo) +
                            " bytes y su expresión «" + e.expresion + "» da " +
                            std::to_string(forma->largo);
                return;
            }
            et.tipo = forma->tipo;
            // The padding depends on the key type, which is known only after evaluating the
            // expression. It is set on the open file's own tag, since e is a reference into its
            // list.
            e.relleno = relleno_de(et.tipo);
            if (et.filtro) {
                Valor f = et.filtro->evaluar(r);
                // A FOR may give null on a blank record without being wrong; filtro_cumple later
                // treats null as not met, so such a record gets no key.
                if (!f.es_logico() && !f.es_nulo()) {
                    ix.motivo = que + " tiene un FOR que no da un valor lógico";
                    return;
                }
            }
        } catch (const std::exception& x) {
            ix.motivo = que + " tiene la expresión «" + e.expresion +
                        (e.filtro.empty() ? "" : "» FOR «" + e.filtro) +
                        "», que no se puede evaluar (" + x.what() + ")";
            return;
        }
        etiquetas.push_back(std::move(et));
    }
    ix.etiquetas = std::move(etiquetas);
}

// Gives one entry per tag, in the order of indice_->etiquetas, and an empty one where the FOR
// leaves the record out. That fixed order is what lets the maintenance methods pair entry k with
// tag k. The bytes need not be in the table yet: agregar_varios calls this before writing, and
// actualizar calls it on the old and the new contents to compare them.
Tabla::Claves Tabla::claves_de(const uint8_t* reg, uint32_t numero) {
    Claves c;
    Registro r(this, reg, numero);
    auto& lista = indice_->archivo->etiquetas();
    for (auto& et : indice_->etiquetas) {
        const EtiquetaCdx& e = lista[et.posicion];
        if (et.filtro && !filtro_cumple(et.filtro->evaluar(r))) {
            c.emplace_back();
            continue;
        }
        c.push_back(clave_de_valor(et.clave->evaluar(r), et.tipo, e.largo, *pagina_, e.nombre));
    }
    return c;
}

// Applies the changes of all tags as one unit: confirmar ends it, and any exception, even one from
// confirmar, discards it and goes on to the caller, which then puts the record back. The record
// must already be written in the table, because the search for orphaned keys reads it from there.
void Tabla::mantener_indice(const std::vector<CambioClaves>& cambios) {
    ArchivoCdx& cdx = *indice_->archivo;
    auto& lista = cdx.etiquetas();
    // Claves únicas que quedan sin registro: otro registro con la misma clave toma su sitio.
    std::vector<std::pair<size_t, std::string>> huerfanas;
    // Por etiqueta: primero las bajas y después las altas en orden de clave, que caen en las
    // hojas una tras otra (un lote de altas recorre cada etiqueta una sola vez).
    std::vector<std::pair<const std::string*, uint32_t>> altas;
    cdx.comenzar();
    try {
        for (size_t k = 0; k < indice_->etiquetas.size(); ++k) {
            const EtiquetaCdx& e = lista[indice_->etiquetas[k].posicion];
            altas.clear();
            for (const auto& c : cambios) {
                // A list shorter than the tags counts as having no key.
                const auto& antes = k < c.antes.size() ? c.antes[k] : std::nullopt;
                const auto& despues = k < c.despues.size() ? c.despues[k] : std::nullopt;
                if (antes == despues) continue;
                // If records 3 and 7 share a key in a unique tag, only one has an entry. Suppose
                // it is 3: changing 7 removes nothing and leaves no orphan, while changing 3
                // removes the entry and the key must pass to 7.
                if (antes && cdx.quitar(e, *antes, c.numero) && e.unica())
                    huerfanas.emplace_back(k, *antes);
                // `despues` es una copia: se apunta a la clave del cambio, que sigue viva.
                if (despues) altas.emplace_back(&*c.despues[k], c.numero);
            }
            // The comparison goes byte by byte with unsigned values, so byte 0xE1 sorts after «z».
            // Equal keys are ordered by record number.
            std::sort(altas.begin(), altas.end(), [](const auto& a, const auto& b) {
                int c = a.first->compare(*b.first);
                return c != 0 ? c < 0 : a.second < b.second;
            });
            for (const auto& [clave, numero] : altas) {
                if (e.unica()) {
                    // La única ya tiene registro: se queda con el menor.
                    auto p = cdx.primera_desde(e, *clave);
                    if (p && p->clave == *clave) continue;
                }
                cdx.insertar(e, *clave, numero);
            }
        }
        if (!huerfanas.empty()) {
            // La clave única vuelve con el primer registro que la tenga (borrados incluidos,
            // como todo el índice). Se lee la tabla entera: las etiquetas únicas son raras.
            uint32_t total = cab_.total_registros;
            std::vector<uint8_t> reg(cab_.largo_registro);
            // Going up from record 1 gives the key to the lowest record that holds it. The record
            // that lost it no longer matches, as its new contents are already on disk, and the
            // loop stops once no orphan is left.
            for (uint32_t n = 1; n <= total && !huerfanas.empty(); ++n) {
                dbf_->leer_exacto(posicion(n), reg.data(), reg.size());
                Claves c = claves_de(reg.data(), n);
                for (auto it = huerfanas.begin(); it != huerfanas.end();) {
                    if (c[it->first] == it->second) {
                        cdx.insertar(lista[indice_->etiquetas[it->first].posicion], it->second, n);
                        it = huerfanas.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
        cdx.confirmar(op_.sincronizar);
    } catch (...) {
        cdx.descartar();
        throw;
    }
}

// Must be called once per new record, in record order, since position i stands for record primero
// + i. Each tag keeps its keys joined in one string, with the offsets where they start and end.
// Keys «AB», none and «CD» give «ABCD», offsets 0, 2, 2, 4 and presence yes, no, yes.
void Tabla::anotar_altas(ClavesAltas& lote, const Claves& c) {
    if (lote.inicios.empty()) {
        lote.claves.resize(c.size());
        lote.inicios.assign(c.size(), {0});
        lote.presentes.resize(c.size());
        for (size_t k = 0; k < c.size(); ++k) {
            // Sin el doble que pide una cadena al crecer: las claves de una etiqueta suelen
            // ser todas del mismo largo.
            if (c[k]) lote.claves[k].reserve(lote.esperadas * c[k]->size());
            lote.inicios[k].reserve(lote.esperadas + 1);
            lote.presentes[k].reserve(lote.esperadas);
        }
    }
    for (size_t k = 0; k < c.size(); ++k) {
        if (c[k]) lote.claves[k] += *c[k];
        // The offset is added even without a key, to keep positions aligned with records. Presence
        // is noted apart because an absent key and an empty one would give equal offsets.
        lote.inicios[k].push_back(lote.claves[k].size());
        lote.presentes[k].push_back(c[k].has_value());
    }
}

// Las altas de mantener_indice, con las claves juntas: en cada etiqueta, en orden de clave
// (y de registro a igual clave), y una única ya presente se queda con su registro.
void Tabla::mantener_altas(const ClavesAltas& lote) {
    ArchivoCdx& cdx = *indice_->archivo;
    auto& lista = cdx.etiquetas();
    std::vector<uint32_t> orden;
    std::string clave;
    cdx.comenzar();
    try {
        for (size_t k = 0; k < lote.inicios.size() && k < indice_->etiquetas.size(); ++k) {
            const EtiquetaCdx& e = lista[indice_->etiquetas[k].posicion];
            const std::string& claves = lote.claves[k];
            const auto& inicios = lote.inicios[k];
            auto de = [&](uint32_t i) {
                return std::string_view(claves).substr(inicios[i], inicios[i + 1] - inicios[i]);
            };
            orden.clear();
            // Offsets are one more than records, hence i + 1. Only positions are sorted, so the
            // joined keys stay where they are.
            for (uint32_t i = 0; i + 1 < inicios.size(); ++i)
                if (lote.presentes[k][i]) orden.push_back(i);
            // A igual clave, el orden de i es el de los registros.
            std::stable_sort(orden.begin(), orden.end(),
                             [&](uint32_t a, uint32_t b) { return de(a) < de(b); });
            // The unique check also covers repeats within the batch. With primero = 101 and the
            // same new key at positions 0 and 2, record 101 is inserted first and 103 then finds
            // the key and is skipped.
            for (uint32_t i : orden) {
                clave.assign(de(i));
                if (e.unica()) {
                    auto p = cdx.primera_desde(e, clave);
                    if (p && p->clave == clave) continue;
                }
                cdx.insertar(e, clave, lote.primero + i);
            }
        }
        cdx.confirmar(op_.sincronizar);
    } catch (...) {
        cdx.descartar();
        throw;
    }
}

std::vector<std::string> Tabla::etiquetas() const {
    std::vector<std::string> r;
    if (indice_ && indice_->archivo)
        for (const auto& e : indice_->archivo->etiquetas())
            r.push_back(e.nombre);
    return r;
}

// An empty text means either that there is no index or that it is usable; it does not tell the two
// apart.
std::string Tabla::motivo_sin_indice() const {
    return indice_ ? indice_->motivo : std::string();
}

// The pointer is not owned by the caller and stops being valid when crear_indice or
// reconstruir_indice replaces the index.
ArchivoCdx* Tabla::indice() {
    return indice_ ? indice_->archivo.get() : nullptr;
}

namespace {

Error sin_etiqueta(const std::string& tabla, std::string_view etiqueta) {
    return Error(
        CodigoError::argumento_invalido,
        "La tabla " + tabla + " no tiene la etiqueta de índice " + std::string(etiqueta) + ".");
}

}  // namespace

// Existence is tested before usability, so an absent .cdx is reported as a missing tag. The
// reference returned points into the open index and must not outlive it.
EtiquetaCdx& Tabla::etiqueta_usable(std::string_view etiqueta, const std::string& uso) {
    if (!indice_ || !indice_->archivo || !indice_->archivo->etiqueta(etiqueta))
        throw sin_etiqueta(nombre_, etiqueta);
    if (!indice_->motivo.empty())
        throw Error(CodigoError::argumento_invalido,
                    "No se puede " + uso + " " + nombre_ + ": " + indice_->motivo + ".");
    return *indice_->archivo->etiqueta(etiqueta);
}

void Tabla::recorrer_orden(std::string_view etiqueta,
                           const std::function<bool(const Registro&)>& f) {
    EtiquetaCdx& e =
        etiqueta_usable(etiqueta, "usar el orden " + std::string(etiqueta) + " de la tabla");
    uint32_t total = total_registros();
    std::vector<uint8_t> reg(cab_.largo_registro);
    // One buffer serves the whole walk and is overwritten by the next record, so f must take what
    // it needs before returning. Deleted records have entries too and are skipped here.
    indice_->archivo->recorrer(e, e.descendente, [&](const EntradaCdx& x) {
        // Una entrada más allá del total es un alta de otro puesto que aún no terminó.
        if (x.registro < 1 || x.registro > total) return true;
        dbf_->leer_exacto(posicion(x.registro), reg.data(), reg.size());
        if (reg[0] == registro_borrado) return true;
        return f(Registro(this, reg.data(), x.registro));
    });
}

ResultadoBusqueda Tabla::buscar(std::string_view etiqueta, const Valor& valor) {
    EtiquetaCdx& e =
        etiqueta_usable(etiqueta, "buscar por " + std::string(etiqueta) + " en la tabla");
    ArchivoCdx& cdx = *indice_->archivo;
    const EtiquetaTabla* et = nullptr;
    // The compiled tag is found by address, as e lies in that same list. There is a match because
    // etiqueta_usable demands an empty motivo, and then preparar_indice has filled an entry for
    // each tag.
    for (const auto& x : indice_->etiquetas)
        if (&cdx.etiquetas()[x.posicion] == &e) et = &x;
    std::string clave;
    // Text is cut to the key length but not padded, which makes the search one by prefix: «GAR»
    // finds «GARCIA». Other values become full keys and must match whole.
    if (et->tipo == TipoClave::texto && valor.es_texto()) {
        size_t cambiados = 0;
        pagina_->codificar(valor.texto(), clave, &cambiados);
        clave = clave.substr(0, e.largo);
    } else {
        clave = clave_de_valor(valor, et->tipo, e.largo, *pagina_, e.nombre);
    }
    uint32_t total = total_registros();
    // En una etiqueta descendente, la primera en su orden es la última con ese principio.
    auto x = e.descendente ? cdx.ultima_hasta(e, clave) : cdx.primera_desde(e, clave);
    if (x && x->clave.compare(0, clave.size(), clave) == 0 && x->registro <= total)
        return {true, x->registro};
    return {false, total + 1};
}

// All definitions are checked and all keys computed in memory before any file changes, so a bad
// expression leaves the present index as it was. The motivo of that index is not consulted, which
// allows an unusable one to be replaced.
void Tabla::crear_indice(const std::vector<DefinicionEtiqueta>& defs,
                         std::unique_ptr<Archivo> destino) {
    if (solo_lectura_)
        throw Error(CodigoError::solo_lectura,
                    "No se puede crear el índice de la tabla " + nombre_ + ": es de solo lectura.");
    if (!op_.exclusivo)
        throw Error(CodigoError::archivo_en_uso, "Para crear el índice de la tabla " + nombre_ +
                                                     " hay que abrirla en modo exclusivo.");
    if (!op_.claves)
        throw Error(CodigoError::argumento_invalido, "Para crear el índice de la tabla " + nombre_ +
                                                         " hace falta el lenguaje de sus claves.");
    if (destino == nullptr && ruta_.empty())
        throw Error(CodigoError::argumento_invalido,
                    "La tabla " + nombre_ + " está en memoria: su índice necesita un destino.");
    auto mala = [&](const std::string& detalle) {
        return Error(CodigoError::argumento_invalido,
                     "No se puede crear el índice de la tabla " + nombre_ + ": " + detalle + ".");
    };
    // Claves de todos los registros, borrados incluidos (el índice los lleva).
    uint32_t total = total_registros();
    std::vector<EtiquetaNueva> nuevas;
    std::set<std::string> nombres;
    auto blanco = registro_en_blanco();
    for (const auto& d : defs) {
        std::string n = mayusculas(d.nombre);
        bool valido =
            !n.empty() && n.size() <= largo_nombre_etiqueta && std::isalpha(uint8_t(n[0]));
        for (char c : n)
            valido = valido && (std::isalnum(uint8_t(c)) || c == '_');
        if (!valido) throw mala("el nombre de etiqueta «" + d.nombre + "» no es válido");
        if (!nombres.insert(n).second) throw mala("la etiqueta " + n + " está repetida");
        auto clave = op_.claves->compilar(d.expresion, *this);
        auto filtro = d.filtro.empty() ? nullptr : op_.claves->compilar(d.filtro, *this);
        // The shape comes from a blank record, so it exists even for an empty table and is the
        // same for all keys of the tag.
        auto forma = forma_de(clave->evaluar(Registro(this, blanco.data(), 1)), *pagina_);
        if (!forma) throw mala("la clave de " + n + " no es texto, número, fecha ni lógico");
        if (forma->largo == 0 || forma->largo > largo_clave_maximo)
            throw mala("la clave de " + n + " debe medir de 1 a " +
                       std::to_string(largo_clave_maximo) + " bytes");
        EtiquetaNueva e{n,
                        d.expresion,
                        d.filtro,
                        d.unica,
                        d.descendente,
                        uint16_t(forma->largo),
                        relleno_de(forma->tipo),
                        {}};
        std::vector<uint8_t> reg(cab_.largo_registro);
        for (uint32_t k = 1; k <= total; ++k) {
            dbf_->leer_exacto(posicion(k), reg.data(), reg.size());
            Registro r(this, reg.data(), k);
            if (filtro && !filtro_cumple(filtro->evaluar(r))) continue;
            e.claves.push_back(
                {clave_de_valor(clave->evaluar(r), forma->tipo, forma->largo, *pagina_, n), k, 0});
        }
        // Records were read in ascending order and the stable sort keeps that order among equal
        // keys. When unica then drops repeats, the lowest record stays: of 2, 5 and 9 with the
        // same key, only 2.
        std::stable_sort(
            e.claves.begin(), e.claves.end(),
            [](const EntradaCdx& a, const EntradaCdx& b) { return a.clave < b.clave; });
        if (d.unica)
            e.claves.erase(std::unique(e.claves.begin(), e.claves.end(),
                                       [](const EntradaCdx& a, const EntradaCdx& b) {
                                           return a.clave == b.clave;
                                       }),
                           e.claves.end());
        nuevas.push_back(std::move(e));
    }

    std::unique_ptr<Archivo> cdx;
    if (destino) {
        ArchivoCdx::escribir_nuevo(*destino, nuevas);
        cdx = std::move(destino);
    } else {
        // Al lado de la tabla, con su nombre: se escribe aparte y se renombra entero.
        std::string base = ruta_.substr(0, ruta_.find_last_of('.'));
        std::string ruta = ruta_cdx_.empty() ? base + ".cdx" : ruta_cdx_;
        std::string tmp = ruta + ".creando";
        ::unlink(tmp.c_str());
        {
            // The inner block closes the temporary file before the rename, and syncing it first
            // means that the final name is taken by contents already sent to disk.
            ArchivoDisco a(tmp, ArchivoDisco::Modo::crear);
            try {
                ArchivoCdx::escribir_nuevo(a, nuevas);
                a.sincronizar();
            } catch (...) {
                ::unlink(tmp.c_str());
                throw;
            }
        }
        indice_.reset();  // suelta el .cdx anterior antes de ocupar su nombre
        if (::rename(tmp.c_str(), ruta.c_str()) != 0) {
            ::unlink(tmp.c_str());
            throw Error(CodigoError::escritura, "No se pudo escribir el índice " + ruta + ".");
        }
        ruta_cdx_ = ruta;
        cdx = std::make_unique<ArchivoDisco>(ruta, ArchivoDisco::Modo::lectura_escritura);
    }
    // La marca de índice estructural, byte 28 de la cabecera.
    uint8_t banderas = uint8_t(cab_.banderas | tabla_con_cdx);
    dbf_->escribir(28, &banderas, 1);
    cab_.banderas = banderas;
    sincronizar();
    // The new file goes through the same preparation as when a table is opened, which compiles its
    // tags and fills indice_ again.
    preparar_indice(ArchivoCdx::abrir(std::move(cdx), op_.espera_bloqueo));
}

// Copies the definitions out first, because crear_indice releases the index they come from. It is
// needed whenever record numbers change, as after empaquetar or vaciar, and does nothing if there
// is no open .cdx.
void Tabla::reconstruir_indice() {
    if (!indice_ || !indice_->archivo) return;
    std::vector<DefinicionEtiqueta> defs;
    for (const auto& e : indice_->archivo->etiquetas())
        defs.push_back({e.nombre, e.expresion, e.filtro, e.unica(), e.descendente});
    // Without a path, crear_indice needs a destination, so the index gives up its file before
    // being destroyed and the same file is written again.
    if (ruta_cdx_.empty()) {
        // En memoria: se reescribe sobre el mismo archivo.
        auto a = indice_->archivo->soltar();
        indice_.reset();
        crear_indice(defs, std::move(a));
        return;
    }
    crear_indice(defs);
}

}  // namespace veldra::tablas
