#include "nucleo/ingreso/ingreso.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "nucleo/comun/texto.h"
#include "nucleo/ingreso/clave.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/instalacion.h"
#include "tablas/error.h"

namespace veldra::nucleo {

namespace {

std::string texto_campo(tablas::Tabla& t, const tablas::Registro& r, const char* campo) {
    int i = t.indice(campo);
    if (i < 0) return {};
    tablas::Valor v = r.valor(i);
    return v.es_texto() ? v.texto() : std::string();
}

void tomar_usuario(Sesion& s, tablas::Tabla& t, const tablas::Registro& r) {
    s.g.c_usuario = std::string(recortar_derecha(texto_campo(t, r, "nombre")));
    s.g.c_negadas = texto_campo(t, r, "negadas");
    int i = t.indice("limitado");
    tablas::Valor l = i < 0 ? tablas::Valor() : r.valor(i);
    s.g.c_limitado = l.es_logico() && l.logico();
    s.g.swsalida = false;
}

// El archivo es de quien ejecuta el programa y nadie más puede escribirlo (ni su carpeta):
// así nadie más puede dejar entrar a otro sin clave.
bool propio_y_protegido(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return false;
    return st.st_uid == ::geteuid() && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

}  // namespace

std::vector<std::string> nombres_usuarios(Sesion& s) {
    std::vector<std::string> nombres;
    if (!abrir(s, "usuario", "", s.g.alias_usuario)) return nombres;
    auto& t = s.areas.tabla(s.g.alias_usuario);
    auto llenar = [&] {
        nombres.clear();
        t.recorrer([&](const tablas::Registro& r) {
            nombres.push_back(std::string(recortar_derecha(texto_campo(t, r, "nombre"))));
            return true;
        });
        std::sort(nombres.begin(), nombres.end());
    };
    llenar();
    if (nombres.empty()) {
        std::string resumen = leer_instalacion(unir_ruta(s.g.c_carpeta, "instalacion.ini"))
                                  .valor(clave_instalacion::clave_inicial);
        if (resumen.empty())
            s.interfaz.aviso(
                s.g.c_aviso1,
                "Falta la clave inicial de la instalación: póngala con "
                "pedidos-veldra instalar --empresa NOMBRE --rif RIF --clave-inicial CLAVE");
        t.agregar({{t.indice_obligatorio("nombre"), nombre_usuario_inicial},
                   {t.indice_obligatorio("clave"), resumen}});
        llenar();
    }
    return nombres;
}

bool entrada_automatica(Sesion& s) {
    std::string marcador = s.en_trabajo(archivo_entrada_automatica);
    if (!propio_y_protegido(marcador) || !propio_y_protegido(s.g.c_carpeta)) return false;
    if (!abrir(s, "usuario", "", s.g.alias_usuario)) return false;
    auto& t = s.areas.tabla(s.g.alias_usuario);
    bool entro = false;
    t.recorrer([&](const tablas::Registro& r) {
        tomar_usuario(s, t, r);
        entro = true;
        return false;
    });
    return entro;
}

Ingreso::Resultado Ingreso::confirmar(const std::string& nombre_elegido,
                                      const std::string& tecleada) {
    std::string clave = normalizar_clave(tecleada);
    if (clave.empty()) {
        s_.interfaz.aviso(s_.g.c_aviso1, "LA CLAVE NO PUEDE ESTAR EN BLANCO");
        return Resultado::clave_vacia;
    }
    if (!abrir(s_, "usuario", "", s_.g.alias_usuario)) {
        s_.interfaz.aviso("Aviso", "Reinstale el Sistema por favor...");
        s_.g.swsalida = true;
        return Resultado::sin_tabla;
    }
    std::string nombre = ajustar(mayusculas(recortar(nombre_elegido)), 30);
    auto& t = s_.areas.tabla(s_.g.alias_usuario);
    bool hallado = false;
    t.recorrer([&](const tablas::Registro& r) {
        if (ajustar(texto_campo(t, r, "nombre"), 30) != nombre) return true;
        if (!verificar_clave(clave, texto_campo(t, r, "clave"))) return true;
        tomar_usuario(s_, t, r);
        hallado = true;
        return false;
    });
    if (hallado) return Resultado::aceptado;
    ++xcuenta_;
    s_.interfaz.aviso(s_.g.c_aviso1,
                      "CLAVE INVALIDA, Intento " + std::to_string(xcuenta_) + " de 3");
    if (xcuenta_ >= intentos_de_clave) {
        s_.g.swsalida = true;
        return Resultado::sin_intentos;
    }
    return Resultado::clave_invalida;
}

void cerrar_ingreso(Sesion& s) {
    s.areas.cerrar_todas();
    s.g.la_etapa = s.g.swsalida ? 5 : 4;
}

}  // namespace veldra::nucleo
