#include "nucleo/pedido/diario_pedido.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "expresion/claves_indice.h"
#include "nucleo/comun/texto.h"
#include "tablas/error.h"
#include "tablas/tabla.h"

namespace veldra::nucleo {

namespace fs = std::filesystem;

namespace {

constexpr const char* version_diario = "2";
constexpr const char* extension = ".diario";
constexpr const char* extension_temporal = ".tmp";

std::string escapar(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\\')
            r += "\\\\";
        else if (c == '\t')
            r += "\\t";
        else if (c == '\n')
            r += "\\n";
        else
            r += c;
    }
    return r;
}

std::string desescapar(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        char c = s[++i];
        r += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return r;
}

std::string crc_hex(const std::string& s) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size()));
    char b[16];
    std::snprintf(b, sizeof b, "%08lx", crc & 0xffffffffUL);
    return b;
}

// Una línea del diario: los campos, el CRC de lo anterior y el salto.
std::string linea(const std::vector<std::string>& campos) {
    std::string l;
    for (const auto& c : campos)
        l += escapar(c) + '\t';
    return l + crc_hex(l) + '\n';
}

std::string cantidad_texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

Error error_diario(const std::string& ruta, const std::string& que) {
    return Error(CodigoError::escritura, "No se puede " + que + " el diario del pedido " + ruta +
                                             ": " + texto_error_sistema(errno) +
                                             ". No se creó el pedido.");
}

void escribir_sin_sincronizar(int fd, const std::string& datos, const std::string& ruta) {
    size_t hecho = 0;
    while (hecho < datos.size()) {
        ssize_t n = ::write(fd, datos.data() + hecho, datos.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw error_diario(ruta, "escribir");
        hecho += size_t(n);
    }
}

void escribir_todo(int fd, const std::string& datos, const std::string& ruta) {
    escribir_sin_sincronizar(fd, datos, ruta);
    if (::fsync(fd) != 0) throw error_diario(ruta, "sincronizar");
}

// Lo que se junta del diario antes de escribirlo.
constexpr size_t trozo_diario = 1 << 20;

// Una entrada nueva o borrada de una carpeta está en el disco cuando lo está la carpeta.
void sincronizar_carpeta(const std::string& carpeta) {
    int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Bloqueo OFD de escritura sobre todo el archivo, sin esperar. Es de la descripción abierta,
// no del proceso: otro open() del mismo proceso tampoco lo toma.
bool bloquear(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Si la ruta nombra aún el archivo abierto en fd (nadie lo borró ni lo cambió).
bool mismo_archivo(int fd, const std::string& ruta) {
    struct stat abierto {
    }, actual{};
    return ::fstat(fd, &abierto) == 0 && ::stat(ruta.c_str(), &actual) == 0 &&
           abierto.st_ino == actual.st_ino && abierto.st_dev == actual.st_dev;
}

bool termina_en(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace

std::string carpeta_diarios(const std::string& carpeta_aplicacion) {
    return (fs::path(carpeta_aplicacion) / "pedidos-en-curso").string();
}

DiarioLeido leer_diario(const std::string& contenido) {
    DiarioLeido d;
    size_t i = 0;
    bool cabecera = false;
    while (i < contenido.size()) {
        size_t fin = contenido.find('\n', i);
        if (fin == std::string::npos) break;  // la última, cortada
        std::string l = contenido.substr(i, fin - i);
        i = fin + 1;
        size_t tab = l.rfind('\t');
        if (tab == std::string::npos || crc_hex(l.substr(0, tab + 1)) != l.substr(tab + 1)) break;
        std::vector<std::string> c;
        size_t p = 0;
        while (p < tab) {
            size_t q = l.find('\t', p);
            c.push_back(desescapar(l.substr(p, q - p)));
            p = q + 1;
        }
        if (c.empty()) break;
        const std::string& clave = c[0];
        auto uno = [&]() -> const std::string& {
            static const std::string vacio;
            return c.size() > 1 ? c[1] : vacio;
        };
        if (!cabecera) {
            if (clave != "diario-pedido" || (uno() != "1" && uno() != version_diario)) break;
            d.version = std::atoi(uno().c_str());
            cabecera = true;
        } else if (d.intencion_entera) {
            if (clave == "numero" && !d.numero && !d.escrito) {
                d.numero = uno();
            } else if (clave == "posiciones" && d.numero && !d.posiciones && c.size() == 3) {
                d.posiciones =
                    DiarioLeido::Posiciones{uint32_t(std::strtoul(c[1].c_str(), nullptr, 10)),
                                            uint32_t(std::strtoul(c[2].c_str(), nullptr, 10))};
            } else if (clave == "escrito" && d.numero) {
                d.escrito = true;
            } else {
                break;
            }
        } else if (clave == "empresa") {
            d.intencion.empresa = uno();
        } else if (clave == "carpeta") {
            d.intencion.carpeta_empresa = uno();
        } else if (clave == "cliente") {
            d.intencion.cliente = uno();
        } else if (clave == "numeros") {
            d.intencion.numeros = uno();
        } else if (clave == "cabeceras") {
            d.intencion.cabeceras = uno();
        } else if (clave == "renglones") {
            d.intencion.renglones = uno();
        } else if (clave == "renglon" && c.size() == 3) {
            d.intencion.lineas.push_back({c[1], std::strtod(c[2].c_str(), nullptr)});
        } else if (clave == "intencion") {
            if (uno() != std::to_string(d.intencion.lineas.size())) break;
            d.intencion_entera = true;
        } else {
            break;
        }
    }
    return d;
}

DiarioPedido::DiarioPedido(const std::string& carpeta_aplicacion, const IntencionPedido& in)
    : DiarioPedido(carpeta_aplicacion, in, in.lineas.size(),
                   [&](size_t i) { return in.lineas[i]; }) {}

DiarioPedido::DiarioPedido(const std::string& carpeta_aplicacion, const IntencionPedido& in,
                           size_t n, const std::function<IntencionPedido::Renglon(size_t)>& renglon)
    : carpeta_(carpeta_diarios(carpeta_aplicacion)) {
    std::error_code ec;
    fs::create_directories(carpeta_, ec);
    // Entre crear el temporal y bloquearlo, otro proceso que arranca puede tomarlo por el
    // de un muerto y borrarlo: si el nombre ya no es el de lo abierto, se crea otro.
    std::string temporal;
    for (int intento = 0;; ++intento) {
        auto sello = std::chrono::steady_clock::now().time_since_epoch().count();
        std::string base =
            carpeta_ + "/pedido-" + std::to_string(::getpid()) + "-" + std::to_string(sello);
        temporal = base + extension_temporal;
        ruta_ = base + extension;
        fd_ = ::open(temporal.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0) throw error_diario(temporal, "crear");
        if (!bloquear(fd_)) {
            ::close(fd_);
            ::unlink(temporal.c_str());
            throw error_diario(temporal, "bloquear");
        }
        if (mismo_archivo(fd_, temporal)) break;
        ::close(fd_);
        fd_ = -1;
        if (intento == 9) throw error_diario(temporal, "crear");
    }
    std::string texto = linea({"diario-pedido", version_diario}) + linea({"empresa", in.empresa}) +
                        linea({"carpeta", in.carpeta_empresa}) + linea({"cliente", in.cliente}) +
                        linea({"numeros", in.numeros}) + linea({"cabeceras", in.cabeceras}) +
                        linea({"renglones", in.renglones});
    try {
        // El temporal no es el diario hasta el rename, y el rename va tras el fsync: los trozos
        // pueden escribirse sin sincronizar cada uno.
        for (size_t i = 0; i < n; ++i) {
            auto r = renglon(i);
            texto += linea({"renglon", r.item, cantidad_texto(r.cantidad)});
            if (texto.size() >= trozo_diario) {
                escribir_sin_sincronizar(fd_, texto, temporal);
                texto.clear();
            }
        }
        texto += linea({"intencion", std::to_string(n)});
        escribir_todo(fd_, texto, temporal);
        if (::rename(temporal.c_str(), ruta_.c_str()) != 0) throw error_diario(ruta_, "guardar");
    } catch (...) {
        ::unlink(temporal.c_str());
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    sincronizar_carpeta(carpeta_);
}

DiarioPedido::~DiarioPedido() {
    if (fd_ >= 0) ::close(fd_);
}

void DiarioPedido::anotar(const std::vector<std::string>& campos) {
    std::string l = linea(campos);
    if (::lseek(fd_, 0, SEEK_END) < 0) throw error_diario(ruta_, "escribir");
    escribir_todo(fd_, l, ruta_);
}

void DiarioPedido::anotar_numero(const std::string& numped) {
    anotar({"numero", numped});
}

void DiarioPedido::anotar_posiciones(uint32_t cabecera, uint32_t primer_renglon) {
    anotar({"posiciones", std::to_string(cabecera), std::to_string(primer_renglon)});
}

void DiarioPedido::anotar_escrito() {
    anotar({"escrito"});
}

void DiarioPedido::terminar() {
    // Se borra con el bloqueo tomado: quien lo abra entre tanto no puede recuperarlo.
    ::unlink(ruta_.c_str());
    sincronizar_carpeta(carpeta_);
    ::close(fd_);
    fd_ = -1;
}

namespace {

using Resultado = PedidoRecuperado::Resultado;

tablas::Valor valor(const tablas::Registro& r, const tablas::Tabla& t, const char* campo) {
    int i = t.indice(campo);
    return i < 0 ? tablas::Valor() : r.valor(i);
}

std::string texto(const tablas::Registro& r, const tablas::Tabla& t, const char* campo) {
    tablas::Valor v = valor(r, t, campo);
    return v.es_texto() ? std::string(recortar(v.texto())) : std::string();
}

std::unique_ptr<tablas::Tabla> abrir_del_pedido(const std::string& ruta) {
    tablas::OpcionesApertura op;
    op.claves = expresion::compilador_claves();  // mantiene el índice .cdx de VeldraNet
    return tablas::Tabla::abrir(ruta, op);
}

// Lo que se sabe de un registro anotado: si es del pedido (tiene su número) y si sigue
// teniendo lo que escribió el programa.
struct EstadoRegistro {
    bool del_pedido = false;
    bool intacto = false;
};

EstadoRegistro estado_cabecera(tablas::Tabla& t, uint32_t n, const DiarioLeido& d) {
    if (n < 1 || n > t.total_registros()) return {};
    auto r = t.leer(n);
    if (r.borrado() || texto(r, t, "numped") != *d.numero) return {};
    bool intacto = texto(r, t, "cliente") == recortar(d.intencion.cliente) &&
                   (t.indice("estatus") < 0 || texto(r, t, "estatus") == "PE");
    return {true, intacto};
}

EstadoRegistro estado_renglon(tablas::Tabla& t, uint32_t n, const DiarioLeido& d,
                              const IntencionPedido::Renglon& l) {
    if (n < 1 || n > t.total_registros()) return {};
    auto r = t.leer(n);
    if (r.borrado() || texto(r, t, "numped") != *d.numero ||
        texto(r, t, "item") != recortar(l.item))
        return {};
    tablas::Valor c = valor(r, t, "cantidad");
    return {true, c.es_numero() && c.numero() == l.cantidad};
}

void recortar_alta(const std::string& ruta) {
    abrir_del_pedido(ruta)->recortar_alta_interrumpida();
}

std::string de_la_empresa(const IntencionPedido& in) {
    return in.empresa.empty() ? std::string() : " de la empresa " + in.empresa;
}

// Un pedido con número y las posiciones de sus registros: entero se queda; a medias, se
// borra de él solo lo que sigue como lo escribió el programa.
PedidoRecuperado recuperar_con_posiciones(const DiarioLeido& d, PedidoRecuperado r) {
    const std::string empresa = de_la_empresa(d.intencion);
    // Un alta cortada entre los registros y la cabecera deja datos de más, y con ellos la
    // tabla no admite más altas (ni las de VeldraNet): se quitan antes de nada.
    recortar_alta(d.intencion.renglones);
    recortar_alta(d.intencion.cabeceras);
    auto cabeceras = abrir_del_pedido(d.intencion.cabeceras);
    auto renglones = abrir_del_pedido(d.intencion.renglones);
    const uint32_t n_cabecera = d.posiciones->cabecera;
    EstadoRegistro cab = estado_cabecera(*cabeceras, n_cabecera, d);
    std::vector<std::pair<uint32_t, EstadoRegistro>> lineas;
    bool enteros = cab.del_pedido;
    for (size_t i = 0; i < d.intencion.lineas.size(); ++i) {
        uint32_t n = d.posiciones->primer_renglon + uint32_t(i);
        lineas.emplace_back(n, estado_renglon(*renglones, n, d, d.intencion.lineas[i]));
        enteros = enteros && lineas.back().second.del_pedido;
    }
    if (enteros || d.escrito) {
        // Un proceso muerto tras el último renglón pudo no llegar a poner sus claves.
        std::vector<uint32_t> suyos;
        for (const auto& [n, e] : lineas)
            if (e.del_pedido) suyos.push_back(n);
        renglones->reparar_claves(suyos);
        if (cab.del_pedido) cabeceras->reparar_claves({n_cabecera});
        r.resultado = Resultado::completo;
        r.mensaje = "El pedido " + r.numped + empresa +
                    " quedó escrito entero antes de interrumpirse el programa: queda como está.";
        return r;
    }
    for (const auto& [n, e] : lineas) {
        if (!e.del_pedido) continue;
        if (!e.intacto) {
            ++r.registros_dejados;
            continue;
        }
        renglones->borrar(n);
        ++r.renglones_borrados;
    }
    if (cab.del_pedido && cab.intacto) {
        cabeceras->borrar(n_cabecera);
        ++r.cabeceras_borradas;
    } else if (cab.del_pedido) {
        ++r.registros_dejados;
    }
    r.resultado = Resultado::deshecho;
    r.mensaje = "El pedido " + r.numped + empresa +
                " quedó a medias al interrumpirse el programa y se anuló: se borraron " +
                std::to_string(r.cabeceras_borradas) + " cabecera(s) y " +
                std::to_string(r.renglones_borrados) + " renglón(es) que llegaron a escribirse. " +
                "El número " + r.numped + " queda usado.";
    if (r.registros_dejados)
        r.mensaje += " " + std::to_string(r.registros_dejados) +
                     " registro(s) del pedido ya no tienen lo que escribió el programa y se "
                     "dejaron como están: revíselos en VeldraNet.";
    return r;
}

PedidoRecuperado recuperar(const DiarioLeido& d) {
    PedidoRecuperado r;
    r.empresa = d.intencion.empresa;
    std::string empresa = de_la_empresa(d.intencion);
    if (!d.numero) {
        // El número se anota cuando el contador ya avanzó, y nada se añade antes: si el
        // proceso murió aquí, las tablas del pedido no tienen nada suyo.
        r.resultado = Resultado::sin_numero;
        r.mensaje = "Un pedido" + empresa +
                    " se interrumpió antes de escribirse: no quedó nada de él en las tablas.";
        return r;
    }
    r.numped = *d.numero;
    if (d.posiciones) return recuperar_con_posiciones(d, std::move(r));
    if (d.escrito) {
        r.resultado = Resultado::completo;
        r.mensaje = "El pedido " + r.numped + empresa +
                    " quedó escrito entero antes de interrumpirse el programa: queda como está.";
        return r;
    }
    r.resultado = Resultado::deshecho;
    if (d.version >= 2) {
        // Las posiciones se anotan antes de añadir el primer registro: sin ellas no se añadió
        // nada.
        r.mensaje = "El pedido " + r.numped + empresa +
                    " se interrumpió antes de escribirse: no quedó nada de él en las tablas. El "
                    "número " +
                    r.numped + " queda usado.";
        return r;
    }
    // Un diario de la versión anterior no dice qué registros añadió: borrar por número
    // podría llevarse otro pedido con el mismo número. Se avisa y no se toca nada.
    r.registros_dejados = 1;
    r.mensaje = "El pedido " + r.numped + empresa +
                " pudo quedar a medias al interrumpirse el programa. No se borró nada: "
                "revise en VeldraNet la cabecera y los renglones del pedido " +
                r.numped + ".";
    return r;
}

}  // namespace

std::vector<PedidoRecuperado> recuperar_pedidos_interrumpidos(Sesion& s) {
    std::vector<PedidoRecuperado> hechos;
    std::string carpeta = carpeta_diarios(s.g.c_carpeta);
    std::error_code ec;
    std::vector<std::string> rutas;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
        rutas.push_back(it->path().string());
    std::sort(rutas.begin(), rutas.end());
    for (const auto& ruta : rutas) {
        bool temporal = termina_en(ruta, extension_temporal);
        if (!temporal && !termina_en(ruta, extension)) continue;
        int fd = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        struct Cerrar {
            int fd;
            ~Cerrar() { ::close(fd); }
        } cerrar{fd};
        if (!bloquear(fd)) continue;  // su proceso sigue escribiendo
        // Otro que recuperaba pudo borrarlo entre el open() y el bloqueo.
        if (!mismo_archivo(fd, ruta)) continue;
        std::string contenido;
        char b[65536];
        for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;)
            contenido.append(b, size_t(n));
        DiarioLeido d = leer_diario(contenido);
        PedidoRecuperado r;
        if (temporal || !d.intencion_entera) {
            // Murió antes de guardar la intención: no llegó a tomar número. Nada que decir.
            ::unlink(ruta.c_str());
            continue;
        }
        try {
            r = recuperar(d);
            ::unlink(ruta.c_str());
            sincronizar_carpeta(carpeta);
        } catch (const std::exception& e) {
            r.resultado = Resultado::fallido;
            r.numped = d.numero.value_or("");
            r.empresa = d.intencion.empresa;
            r.mensaje = "No se pudo anular el pedido " + r.numped + de_la_empresa(d.intencion) +
                        ", que quedó a medias al interrumpirse el programa: " + e.what() +
                        " Se intentará de nuevo en el próximo arranque.";
        }
        s.interfaz.aviso(s.g.c_aviso1, r.mensaje);
        hechos.push_back(std::move(r));
    }
    return hechos;
}

}  // namespace veldra::nucleo
