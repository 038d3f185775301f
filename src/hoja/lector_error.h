#pragma once

// Los rechazos de los lectores: un veldra::Error con un mensaje en castellano que nombra el
// archivo y dice qué le pasa, para mostrarlo tal cual al usuario.

#include <cstdint>
#include <string>
#include <string_view>

namespace veldra::hoja::lectura {

// Cómo llaman los mensajes al archivo: su nombre, sin la carpeta.
std::string nombre_visible(const std::string& ruta);

// «El archivo «X» está dañado: DETALLE.»
[[noreturn]] void rechazar_danado(const std::string& archivo, std::string_view detalle);
// «El archivo «X» se rechaza por seguridad: DETALLE.» (pasa un tope de LimitesLectura)
[[noreturn]] void rechazar_inseguro(const std::string& archivo, std::string_view detalle);
[[noreturn]] void rechazar_cifrado(const std::string& archivo);
[[noreturn]] void rechazar_no_es_hoja(const std::string& archivo);
// Una ruta que no es un archivo normal: «No se puede leer «X»: es QUE, no un archivo.»
[[noreturn]] void rechazar_no_es_archivo(const std::string& archivo, std::string_view que);
// Un libro de un formato que no se lee: «El archivo «X» es QUE, que no se puede leer:
// guárdelo como xlsx.»
[[noreturn]] void rechazar_formato(const std::string& archivo, std::string_view que);
// La hoja activa no tiene celdas (un gráfico, una hoja de macros).
[[noreturn]] void rechazar_hoja_activa(const std::string& archivo, std::string_view hoja,
                                       std::string_view que_es);

// "B7": la referencia de una celda para los mensajes.
std::string referencia(std::uint32_t fila, std::uint32_t columna);

// Cifras para los mensajes: "32.767", "512 MiB".
std::string cifra(std::uint64_t n);
std::string tamano(std::uint64_t bytes);

}  // namespace veldra::hoja::lectura
