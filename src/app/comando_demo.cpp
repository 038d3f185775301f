#include "comando_demo.h"

#include <charconv>
#include <filesystem>

#include "arranque_cli.h"
#include "demo/datos_demo.h"
#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/inicio.h"
#include "nucleo/sesion/instalacion.h"
#include "nucleo/sesion/opciones.h"
#include "nucleo/veldranet/veldranet.h"
#include "tablas/error.h"

namespace veldra::app {

namespace fs = std::filesystem;

namespace {

const char* const uso_demo = "Uso: pedidos-veldra demo [DESTINO] [--forzar] [--productos N]\n";
// Con códigos de siete cifras caben unos tres millones; un millón ya es un banco de sobra.
constexpr uint32_t maximo_productos = 1000000;

bool ocupada(const std::string& carpeta) {
    std::error_code ec;
    return fs::is_directory(carpeta, ec) && !fs::is_empty(carpeta, ec);
}

// Los ajustes, la empresa del programa y la clave inicial, como los deja `instalar`.
void apuntar_a_demo(nucleo::Sesion& s, nucleo::ModeloOpciones& m, const nucleo::ResumenDemo& r) {
    m.poner_texto("archifis", r.archifis);
    m.busca_mensa(r.hojas);
    m.busca_cimagen(r.imagenes);
    m.cerrar();
    if (!nucleo::abrir(s, "xcontrol"))
        throw Error(CodigoError::archivo_inexistente, "No se pudo abrir la tabla xcontrol.");
    auto& t = s.areas.tabla("xcontrol");
    tablas::Asignaciones datos{{t.indice_obligatorio("nombre"), std::string(nucleo::empresa_demo)},
                               {t.indice_obligatorio("rif"), std::string(nucleo::rif_demo)}};
    if (auto reg = nucleo::primer_registro(t))
        t.actualizar(*reg, datos);
    else
        t.agregar(datos);
    nucleo::f_cerrar(s, "xcontrol");
    nucleo::guardar_instalacion(nucleo::unir_ruta(s.g.c_carpeta, "instalacion.ini"),
                                {{nucleo::clave_instalacion::clave_inicial,
                                  nucleo::resumir_clave(nucleo::normalizar_clave(clave_demo))}});
}

// La clave inicial solo la usa el usuario inicial, que se crea con la tabla de usuarios vacía.
bool hay_usuarios(nucleo::Sesion& s) {
    if (!nucleo::abrir(s, "usuario")) return false;
    bool hay = nucleo::primer_registro(s.areas.tabla("usuario")).has_value();
    nucleo::f_cerrar(s, "usuario");
    return hay;
}

}  // namespace

int comando_demo(const std::vector<std::string>& args, const std::string& carpeta,
                 std::ostream& out, std::ostream& err) {
    std::string pedido;
    nucleo::OpcionesDemo op;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--forzar") {
            op.forzar = true;
        } else if (a == "--productos") {
            const std::string v = i + 1 < args.size() ? args[++i] : "";
            uint32_t n = 0;
            auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || ec != std::errc() || fin != v.data() + v.size() || n == 0 ||
                n > maximo_productos) {
                err << "--productos espera un número entre 1 y " << maximo_productos << ".\n"
                    << uso_demo;
                return 2;
            }
            op.productos = n;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "Opción desconocida: " << a << "\n" << uso_demo;
            return 2;
        } else if (pedido.empty()) {
            pedido = a;
        } else {
            err << "Sobra el argumento " << a << ": solo se admite un DESTINO.\n" << uso_demo;
            return 2;
        }
    }
    InterfazConsola interfaz(err);
    try {
        auto s = abrir_sesion(interfaz, carpeta);
        std::string destino = pedido.empty() ? nucleo::unir_ruta(s->g.c_carpeta, "veldranet-demo")
                                             : fs::absolute(pedido).lexically_normal().string();
        if (destino.size() > 1 && destino.back() == '/') destino.pop_back();
        if (!op.forzar && ocupada(destino)) {
            err << "La carpeta " << destino
                << " ya existe y tiene archivos. Use --forzar para reemplazarla.\n";
            return 1;
        }
        nucleo::ModeloOpciones m(*s);
        const std::string anterior = m.texto("archifis");
        // Se comprueba antes de crear nada: la ruta más larga que se guarda es la del archivo
        // de empresas.
        std::string archifis = destino + "/" + nucleo::nombre_archivo_empresas;
        auto& xsistema = s->areas.tabla("xsistema");
        size_t ancho =
            size_t(xsistema.campos()[size_t(xsistema.indice_obligatorio("archifis"))].ancho);
        if (nucleo::contar_caracteres(archifis) > ancho)
            throw Error(CodigoError::argumento_invalido,
                        "La ruta " + archifis + " pasa de los " + std::to_string(ancho) +
                            " caracteres que admiten los ajustes: elija un destino más corto.");

        nucleo::ResumenDemo r = nucleo::crear_datos_demo(destino, op);
        apuntar_a_demo(*s, m, r);

        out << "Datos de demostración creados en " << r.carpeta << "\n"
            << "Archivo de empresas: " << r.archifis << "\n";
        for (size_t i = 0; i < r.empresas.size(); ++i) {
            const auto& e = r.empresas[i];
            out << "  " << i + 1 << ". " << e.empresa << " (" << e.camino << "): " << e.productos
                << " productos, " << e.clientes << " clientes, próximo pedido " << e.numero << "\n";
        }
        out << "Hojas de pedido: " << r.hojas << "\n"
            << "Imágenes: " << r.imagenes << " (" << r.imagenes_creadas << ")\n";
        if (!anterior.empty() && anterior != r.archifis)
            out << "Los ajustes apuntaban antes a " << anterior << ".\n";
        out << "Empresa del programa: " << nucleo::empresa_demo << " (" << nucleo::rif_demo << ")\n"
            << "Clave inicial: " << clave_demo << "\n";
        if (hay_usuarios(*s))
            out << "La tabla de usuarios ya tiene usuarios: la clave inicial solo vale para el "
                   "usuario inicial, que se crea cuando la tabla está vacía.\n";
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veldra::app
