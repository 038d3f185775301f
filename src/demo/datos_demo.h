#pragma once

// Una carpeta de datos de VeldraNet de demostración, hecha con nuestro motor: el archivo de
// empresas con dos empresas, las tablas de cada una, vdcambio junto al archivo de empresas,
// una carpeta para las hojas de pedido y las imágenes de algunos productos. Los datos son
// siempre los mismos (semillas fijas); solo cambia la fecha de las cabeceras de las tablas.
//
//   DESTINO/vdcom.veldra  DESTINO/vdcambio.dbf  DESTINO/hojas/  DESTINO/imagenes/0000103.png
//   DESTINO/EMPRESA1/vdctainv.dbf ... vdrenped.dbf  DESTINO/EMPRESA2/...

#include <cstdint>
#include <string>
#include <vector>

namespace veldra::nucleo {

struct OpcionesDemo {
    uint32_t productos = 2000;  // de la primera empresa; la segunda tiene unos 3 de cada 5
    uint32_t clientes = 300;    // de cada empresa
    uint32_t imagenes = 150;    // como mucho, de los primeros productos
    // Reemplazar DESTINO si ya tiene archivos. Aun así, solo se reemplaza una carpeta que
    // tenga un archivo de empresas: nunca se borra una carpeta cualquiera.
    bool forzar = false;
};

struct EmpresaDemo {
    std::string empresa, rif, camino;
    uint32_t productos = 0, clientes = 0;
    std::string numero;  // el del próximo pedido
};

struct ResumenDemo {
    std::string carpeta;   // DESTINO absoluto, acabado en '/'
    std::string archifis;  // el archivo de empresas
    std::string hojas;     // carpeta para las hojas de pedido, acabada en '/'
    std::string imagenes;  // carpeta de las imágenes, acabada en '/'
    std::vector<EmpresaDemo> empresas;
    uint32_t imagenes_creadas = 0;
};

// La empresa que usa el programa en los datos de demostración (la primera de VeldraNet).
inline constexpr const char* empresa_demo = "Distribuidora La Montaña, C.A.";
inline constexpr const char* rif_demo = "J-30567891-2";

// Crea los datos en DESTINO. Se construyen al lado, en DESTINO.creando, y solo al terminar
// ocupan su sitio: un fallo a medias no deja DESTINO roto ni borra el anterior. Lanza Error
// si DESTINO no es una carpeta, si tiene archivos y no se pidió forzar, o si se pidió pero
// no parece una carpeta de VeldraNet.
ResumenDemo crear_datos_demo(const std::string& destino, const OpcionesDemo& op = {});

}  // namespace veldra::nucleo
