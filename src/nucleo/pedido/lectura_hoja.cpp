#include "nucleo/pedido/lectura_hoja.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "hoja/lector_error.h"
#include "hoja/lector_hoja.h"
#include "nucleo/pedido/lectura_hoja_columnas.h"
#include "tablas/archivo_disco.h"
#include "tablas/bloqueos.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {

// Filas por cada alta en bloque: un bloqueo y una escritura por cada mil.
constexpr size_t filas_por_bloque = 1000;

bool acaba_en(std::string_view s, std::string_view fin) {
    return s.size() >= fin.size() &&
           tablas::iguales_sin_mayusculas(s.substr(s.size() - fin.size()), fin);
}

// Cuántos nombres se prueban, desde el de los segundos, antes de rendirse: más lecturas en
// el mismo segundo de las que caben en una carpeta de trabajo.
constexpr long nombres_a_probar = 1000;

// Un archivo que ya lleva el nombre, si es la tabla que dejó un proceso que ya no la usa: la
// deja vacía y bloqueada, lista para crear encima. nullptr si la usa otro, si está recién
// creada por otro que todavía no la bloqueó (vacía) o si no se puede abrir para escribir.
std::unique_ptr<tablas::Archivo> tomar_abandonada(const std::string& ruta) {
    std::unique_ptr<tablas::Archivo> a;
    try {
        a = std::make_unique<tablas::ArchivoDisco>(ruta,
                                                   tablas::ArchivoDisco::Modo::lectura_escritura);
    } catch (const Error&) {
        return nullptr;
    }
    // Quien crea una tabla de trabajo la bloquea antes de escribir en ella su primer byte:
    // con algo dentro y sin bloquear, nadie la tiene abierta.
    if (a->tamano() == 0) return nullptr;
    if (!a->bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0))) return nullptr;
    a->truncar(0);
    return a;
}

// Crea la tabla de trabajo con el primer nombre libre desde "tabla" + segundos y la deja
// abierta (y con ella el bloqueo exclusivo de apertura): mientras viva nadie la reemplaza.
// Un nombre es libre si no existe o si es de un proceso que ya no la usa; un nombre que
// existe con otras mayúsculas no es nuestro y se salta. `ruta` queda con el nombre elegido.
std::unique_ptr<tablas::Tabla> crear_tabla_trabajo(
    Sesion& s, long segundos, const std::vector<tablas::DefinicionCampo>& campos,
    std::string& ruta) {
    tablas::OpcionesApertura op;
    // Es nuestra mientras se llena y después: nadie más la usa. Un carácter que la página
    // de códigos no tiene no merece perder la hoja entera.
    op.exclusivo = true;
    op.sincronizar = false;
    op.reemplazar_no_representables = true;
    for (long n = segundos; n < segundos + nombres_a_probar; ++n) {
        ruta = s.en_trabajo("tabla" + std::to_string(n));
        const std::string dbf = ruta + ".dbf";
        if (auto hallada = tablas::resolver_ruta(dbf); hallada && *hallada != dbf) continue;
        std::unique_ptr<tablas::Archivo> a;
        try {
            a = std::make_unique<tablas::ArchivoDisco>(dbf, tablas::ArchivoDisco::Modo::crear);
        } catch (const Error&) {
            // Sin el archivo, el fallo es de la carpeta (no existe, no se puede escribir).
            if (std::filesystem::symlink_status(dbf).type() ==
                std::filesystem::file_type::not_found)
                throw;
        }
        if (a) {
            if (!a->bloquear(tablas::byte_apertura, 1, true, std::chrono::milliseconds(0)))
                continue;
        } else if (!(a = tomar_abandonada(dbf))) {
            continue;
        }
        try {
            return tablas::Tabla::crear(std::move(a), nullptr, campos, {}, op);
        } catch (...) {
            // Con el bloqueo aún tomado: nadie más puede estar usando este archivo.
            ::unlink(dbf.c_str());
            throw;
        }
    }
    ruta.clear();
    throw Error(CodigoError::archivo_en_uso,
                "No queda un nombre libre para la tabla de trabajo: las tablas de la " +
                    std::to_string(segundos) + " a la " +
                    std::to_string(segundos + nombres_a_probar - 1) + " están en uso.");
}

// Lo que medirá la tabla de trabajo: cabecera (32 bytes, 32 por campo y el terminador) y un
// registro por fila desde la 2 (la marca de borrado y los campos).
std::uint64_t tamano_tabla(const std::vector<tablas::DefinicionCampo>& campos, std::uint32_t filas,
                           std::uint64_t& largo) {
    largo = 1;
    for (const auto& c : campos)
        largo += std::uint64_t(c.ancho);
    return 32 + 32 * campos.size() + 1 + (filas > 1 ? filas - 1 : 0) * largo;
}

// Copia las filas 2 a la última de la hoja a la tabla, por bloques.
void copiar_filas(Interfaz& avance, const hoja::Hoja& h, const std::vector<ColumnaHoja>& columnas,
                  tablas::Tabla& t, const std::string& archivo) {
    const std::uint32_t ultima = h.filas();
    std::vector<hoja::Celda> celdas;
    std::vector<tablas::Asignaciones> bloque;
    bloque.reserve(filas_por_bloque);
    long hecho = 0;
    for (std::uint32_t r = 2; r <= ultima; ++r) {
        h.leer_fila(r, celdas);
        tablas::Asignaciones& fila = bloque.emplace_back();
        fila.reserve(columnas.size() + 1);
        fila.emplace_back(0, double(r));
        for (size_t i = 0; i < columnas.size(); ++i) {
            const hoja::Celda& c = celdas[columnas[i].columna - 1];
            // Lo que no se asigna queda en blanco: una celda vacía no necesita más.
            if (c.tipo != hoja::TipoCelda::vacia)
                fila.emplace_back(int(i + 1), valor_de_celda(c, columnas[i], r, archivo));
        }
        if (bloque.size() == filas_por_bloque) {
            t.agregar_varios(bloque);
            bloque.clear();
        }
        long ahora = long(std::uint64_t(r) * 100 / ultima);
        if (ahora != hecho) avance.progreso(std::string(progreso_lectura), hecho = ahora, 100);
    }
    if (!bloque.empty()) t.agregar_varios(bloque);
}

std::string nombre_corto(const std::string& archivo) {
    return std::filesystem::path(archivo).filename().string();
}

std::string causa_sin_columnas(const std::string& archivo) {
    return "«" + nombre_corto(archivo) +
           "» no tiene columnas que leer: ninguna tiene su nombre en la fila 1 y un texto, un "
           "número o una fecha en la fila 2.";
}

std::vector<tablas::DefinicionCampo> campos_de(const std::vector<ColumnaHoja>& columnas) {
    std::vector<tablas::DefinicionCampo> campos{{"registro", 'N', ancho_registro, 0}};
    for (const auto& col : columnas)
        campos.push_back(col.campo);
    return campos;
}

// La tabla crece con las filas del rango por el ancho de las columnas que se leen, no con lo
// que trae el archivo: se rechaza la que pasaría del tope de lo descomprimido.
void comprobar_tamano(const std::vector<tablas::DefinicionCampo>& campos, std::uint32_t filas,
                      const std::string& archivo) {
    std::uint64_t largo = 0;
    const std::uint64_t bytes = tamano_tabla(campos, filas, largo);
    const std::uint64_t tope = hoja::LimitesLectura{}.total_descomprimido;
    if (bytes > tope)
        throw Error(CodigoError::argumento_invalido,
                    "«" + nombre_corto(archivo) + "» daría una tabla de trabajo de " +
                        hoja::lectura::cifra(bytes) + " bytes (" + hoja::lectura::cifra(filas - 1) +
                        " filas de " + hoja::lectura::cifra(largo) + " bytes) y el tope es de " +
                        hoja::lectura::tamano(tope) +
                        ": deje en la hoja solo las filas y las columnas del pedido.");
}

// Una tabla a medio llenar no debe quedar: se borra su archivo todavía bloqueado, y se cierra.
void quitar(std::unique_ptr<tablas::Tabla>& t, const std::string& ruta) {
    if (!t) return;
    ::unlink((ruta + ".dbf").c_str());
    t.reset();
}

// Lo que hacía cargaexcel con la hoja entera en memoria; queda para las hojas con las celdas
// desordenadas, que el lector ordena.
void cargar_hoja_entera(Sesion& s, const std::string& archivo, long segundos, Interfaz& avance,
                        CargaHoja& c) {
    const hoja::Hoja h = hoja::leer_hoja_activa(archivo);
    const std::vector<ColumnaHoja> columnas = columnas_de_hoja(h, archivo);
    if (columnas.empty()) {
        c.causa = causa_sin_columnas(archivo);
        return;
    }
    const auto campos = campos_de(columnas);
    comprobar_tamano(campos, h.filas(), archivo);
    auto t = crear_tabla_trabajo(s, segundos, campos, c.resultado);
    try {
        copiar_filas(avance, h, columnas, *t, archivo);
    } catch (...) {
        quitar(t, c.resultado);
        throw;
    }
    c.resultado += ".dbf";
    c.tabla = std::move(t);
}

// Las filas que entrega el lector, a la tabla de trabajo a medida que llegan: la hoja no se
// guarda entera. Las columnas salen de las filas 1 y 2, y la tabla se crea en cuanto se
// conocen. Un fallo de aquí (una celda que no cabe, el tope de la tabla) no corta la lectura:
// se guarda, la tabla se borra y la lectura sigue sin escribir hasta el final, para que un
// fallo del archivo, que antes se veía primero, se siga viendo primero.
class CopiaFilas : public hoja::DestinoFilas {
  public:
    CopiaFilas(Sesion& s, long segundos, Interfaz& avance, const std::string& archivo)
        : s_(s), segundos_(segundos), avance_(avance), archivo_(archivo) {}
    ~CopiaFilas() override { quitar(t_, ruta_); }

    void fila(std::uint32_t r, const std::vector<hoja::CeldaEnFila>& celdas) override {
        if (parada_) return;
        try {
            if (r == 1) return poner_cabecera(r, celdas);
            // La fila 2 da los tipos y es también el primer registro.
            if (!decidido_) {
                if (r == 2) poner_cabecera(r, celdas);
                decidir();
            }
            if (parada_) return;
            agregar_hasta(r, &celdas);
        } catch (...) {
            fallar();
        }
    }
    void reiniciar() override {
        quitar(t_, ruta_);
        cabecera_.reiniciar();
        decidido_ = parada_ = descartada_ = false;
        columnas_.clear();
        campos_.clear();
        ruta_.clear();
        escrita_ = 1;
        bloque_.clear();
        error_columnas_ = error_ = nullptr;
    }
    void descartar() override {
        parada_ = descartada_ = true;
        quitar(t_, ruta_);
    }
    void filas_declaradas(std::uint32_t n) override { declaradas_ = n; }
    void avance_lectura(std::uint64_t hecho, std::uint64_t total) override {
        if (declaradas_ == 0 && total > 0 && !parada_)
            poner_avance(long(std::min<std::uint64_t>(hecho * 100 / total, 99)));
    }

    // El lector terminó sin fallo con `filas` filas en el rango usado: la tabla se completa
    // con las filas en blanco del final, o sale el primer fallo, en el orden de siempre (las
    // columnas, el tope de la tabla, crearla, las celdas).
    void acabar(std::uint32_t filas, CargaHoja& c) {
        if (!decidido_) {
            try {
                decidir();
            } catch (...) {
                fallar();
            }
        }
        // El lector rechaza al terminar la hoja que nombra un texto compartido que no existe.
        if (descartada_)
            throw Error(CodigoError::lectura, "«" + nombre_corto(archivo_) +
                                                  "» tiene un texto compartido que no existe.");
        if (error_columnas_) std::rethrow_exception(error_columnas_);
        if (columnas_.empty()) {
            c.causa = causa_sin_columnas(archivo_);
            return;
        }
        try {
            comprobar_tamano(campos_, filas, archivo_);
        } catch (...) {
            quitar(t_, ruta_);
            throw;
        }
        c.resultado = ruta_;
        if (error_) std::rethrow_exception(error_);
        try {
            agregar_hasta(filas + 1, nullptr);
            if (!bloque_.empty()) t_->agregar_varios(bloque_);
            bloque_.clear();
        } catch (...) {
            quitar(t_, ruta_);
            throw;
        }
        poner_avance(100);
        c.resultado += ".dbf";
        c.tabla = std::move(t_);
    }

  private:
    void fallar() {
        if (!error_) error_ = std::current_exception();
        parada_ = true;
        quitar(t_, ruta_);
    }

    // Las filas 1 y 2 se guardan como una hoja pequeña para decidir las columnas igual que
    // con la hoja entera.
    void poner_cabecera(std::uint32_t r, const std::vector<hoja::CeldaEnFila>& celdas) {
        for (const hoja::CeldaEnFila& e : celdas) {
            const hoja::Celda& x = e.celda;
            const std::uint32_t i = e.columna - 1;
            switch (x.tipo) {
                case hoja::TipoCelda::texto:
                    cabecera_.poner_texto(r, i + 1, cabecera_.guardar_texto(x.texto));
                    break;
                case hoja::TipoCelda::error:
                    cabecera_.poner_error(r, i + 1, cabecera_.guardar_texto(x.texto));
                    break;
                case hoja::TipoCelda::numero:
                    cabecera_.poner_numero(r, i + 1, x.numero);
                    break;
                case hoja::TipoCelda::fecha:
                    cabecera_.poner_fecha(r, i + 1, x.fecha);
                    break;
                case hoja::TipoCelda::logico:
                    cabecera_.poner_logico(r, i + 1, x.logico);
                    break;
                case hoja::TipoCelda::vacia:
                    break;
            }
        }
    }

    void decidir() {
        decidido_ = true;
        const hoja::Hoja h = cabecera_.terminar("");
        try {
            columnas_ = columnas_de_hoja(h, archivo_);
        } catch (...) {
            error_columnas_ = std::current_exception();
            parada_ = true;
            return;
        }
        if (columnas_.empty()) {
            parada_ = true;
            return;
        }
        campos_ = campos_de(columnas_);
        bloque_.reserve(filas_por_bloque);
        t_ = crear_tabla_trabajo(s_, segundos_, campos_, ruta_);
    }

    // Los registros de las filas desde la siguiente a la última escrita hasta `r`, sin
    // incluirla si no trae `celdas` (las del medio, y las del final, van en blanco).
    void agregar_hasta(std::uint32_t r, const std::vector<hoja::CeldaEnFila>* celdas) {
        const std::uint32_t ultima = celdas ? r : r - 1;
        if (ultima <= escrita_) return;
        comprobar_tamano(campos_, ultima, archivo_);
        for (std::uint32_t f = escrita_ + 1; f <= ultima; ++f) {
            tablas::Asignaciones& fila = bloque_.emplace_back();
            fila.reserve(columnas_.size() + 1);
            fila.emplace_back(0, double(f));
            // Las celdas y las columnas que se leen van las dos por columna creciente; lo que
            // no se asigna queda en blanco.
            if (celdas && f == r) {
                auto c = celdas->begin();
                for (size_t i = 0; i < columnas_.size() && c != celdas->end(); ++i) {
                    while (c != celdas->end() && c->columna < columnas_[i].columna)
                        ++c;
                    if (c != celdas->end() && c->columna == columnas_[i].columna)
                        fila.emplace_back(int(i + 1),
                                          valor_de_celda(c->celda, columnas_[i], f, archivo_));
                }
            }
            escrita_ = f;
            if (bloque_.size() == filas_por_bloque) {
                t_->agregar_varios(bloque_);
                bloque_.clear();
            }
            avanzar(f);
        }
    }

    // Del 0 al 100 por las filas que declara el archivo (o por lo leído, si no las declara);
    // el 100 espera al final.
    void avanzar(std::uint32_t f) {
        if (declaradas_ == 0) return;
        long ahora = long(std::min<std::uint64_t>(std::uint64_t(f) * 100 / declaradas_, 100));
        if (ahora == 100 && f != declaradas_) ahora = 99;
        poner_avance(ahora);
    }
    void poner_avance(long ahora) {
        if (ahora > hecho_) avance_.progreso(std::string(progreso_lectura), hecho_ = ahora, 100);
    }

    Sesion& s_;
    long segundos_;
    Interfaz& avance_;
    std::string archivo_;

    hoja::ConstructorHoja cabecera_;
    bool decidido_ = false;
    std::vector<ColumnaHoja> columnas_;
    std::vector<tablas::DefinicionCampo> campos_;
    std::unique_ptr<tablas::Tabla> t_;
    std::string ruta_;
    std::uint32_t escrita_ = 1;  // la última fila con su registro (la 1 son los nombres)
    std::vector<tablas::Asignaciones> bloque_;
    std::exception_ptr error_columnas_, error_;
    bool parada_ = false;
    bool descartada_ = false;
    std::uint32_t declaradas_ = 0;
    long hecho_ = 0;
};

}  // namespace

bool extension_de_hoja(std::string_view nombre) {
    return acaba_en(nombre, "XLS") || acaba_en(nombre, "XLSX") || acaba_en(nombre, "ODS");
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo) {
    return cargaexcel(s, archivo, long(s.ahora().milisegundos / 1000));
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos) {
    return cargaexcel(s, archivo, segundos, s.interfaz);
}

CargaHoja cargaexcel(Sesion& s, const std::string& archivo, long segundos, Interfaz& avance) {
    CargaHoja c;
    if (!extension_de_hoja(archivo)) {
        c.causa = "«" + archivo + "» no tiene la extensión XLS, XLSX u ODS.";
        return c;
    }
    avance.progreso(std::string(progreso_lectura), 0, 100);
    try {
        {
            CopiaFilas copia(s, segundos, avance, archivo);
            hoja::ReceptorFilas receptor(copia);
            try {
                hoja::leer_hoja_activa(archivo, receptor);
                copia.acabar(receptor.filas(), c);
                return c;
            } catch (const hoja::CeldasDesordenadas&) {
            }
        }
        // Las celdas no venían en orden: la copia se deshizo (y con ella su tabla) y se lee
        // la hoja entera, que las ordena.
        c.resultado.clear();
        cargar_hoja_entera(s, archivo, segundos, avance, c);
        return c;
    } catch (const std::exception& e) {
        c.causa = e.what();
    }
    s.interfaz.aviso_con_causa(s.g.c_aviso1, std::string(aviso_fallo_lectura), c.causa);
    return c;
}

}  // namespace veldra::nucleo
