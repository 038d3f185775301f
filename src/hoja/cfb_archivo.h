#pragma once

// Archivo compuesto de Microsoft ([MS-CFB], «structured storage»): el contenedor de los .xls
// de Excel 97-2003 y de los .xlsx cifrados. Es un pequeño sistema de archivos dentro del
// archivo, en sectores de 512 bytes (versión 3) o 4096 (versión 4).
//
// Cabecera (el sector -1, los primeros 512 bytes; en la versión 4 el resto de sus 4096 son
// ceros). Todos los enteros son little-endian:
//    0   8  firma D0 CF 11 E0 A1 B1 1A E1
//    8  16  CLSID (ceros)
//   24   2  versión menor (0x003E)
//   26   2  versión mayor: 3 o 4
//   28   2  orden de bytes: FE FF
//   30   2  desplazamiento del sector: 9 (2^9 = 512) o 12 (4096)
//   32   2  desplazamiento del minisector: 6 (64 bytes)
//   34   6  reservado
//   40   4  sectores del directorio (0 en la versión 3)
//   44   4  sectores de la FAT
//   48   4  primer sector del directorio
//   52   4  firma de transacción
//   56   4  tope de los miniflujos: 4096; un flujo más corto vive en el miniflujo
//   60   4  primer sector de la miniFAT
//   64   4  sectores de la miniFAT
//   68   4  primer sector de la DIFAT
//   72   4  sectores de la DIFAT
//   76 436  las primeras 109 entradas de la DIFAT (109 × 4 + 76 = 512)
//
// El sector n empieza en (n + 1) × tamaño de sector. La FAT da, para cada sector, el
// siguiente de su cadena; sus propios sectores los enumera la DIFAT (las 109 entradas de la
// cabecera y después una cadena de sectores DIFAT, cada uno con tamaño / 4 - 1 números y el
// del siguiente sector DIFAT al final). Valores especiales: 0xFFFFFFFE fin de cadena,
// 0xFFFFFFFF libre, 0xFFFFFFFD sector de FAT, 0xFFFFFFFC sector de DIFAT; un sector de datos
// está por debajo de 0xFFFFFFFA.
//
// El directorio es una cadena de entradas de 128 bytes:
//    0  64  nombre en UTF-16LE, acabado en cero
//   64   2  largo del nombre en bytes, con el cero final
//   66   1  tipo: 1 almacén, 2 flujo, 5 raíz
//   67   1  color del árbol rojinegro
//   68   4  hermano izquierdo, 72 4 hermano derecho, 76 4 hijo (0xFFFFFFFF: ninguno)
//   80  16  CLSID; 96 4 estado; 100 8 creación; 108 8 modificación
//  116   4  primer sector del flujo
//  120   8  tamaño del flujo (en la versión 3 valen solo los 32 bits bajos)
// La entrada 0 es la raíz; su flujo es el miniflujo, en el que los flujos de menos de 4096
// bytes ocupan minisectores de 64 bytes encadenados por la miniFAT. Los hijos de un almacén
// forman un árbol a partir de su «hijo» por los hermanos izquierdo y derecho.
//
// El archivo llega de fuera: cada número de sector se comprueba contra los que de verdad
// tiene el archivo, cada cadena contra sí misma (un ciclo no termina nunca) y cada tamaño
// contra su cadena, y nada se reserva por lo que diga la cabecera.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::hoja::lectura {

class ArchivoCompuesto {
  public:
    // `datos` es el archivo entero y debe vivir más que este objeto; `archivo` es el nombre
    // que dan los mensajes.
    ArchivoCompuesto(std::string_view datos, std::string archivo);

    // Los flujos de la raíz, por nombre sin distinguir mayúsculas ("Workbook").
    bool tiene_flujo(std::string_view nombre) const;
    std::string leer_flujo(std::string_view nombre) const;

  private:
    struct Entrada {
        std::string nombre;
        std::uint8_t tipo;
        std::uint32_t izquierda, derecha, hijo, inicio;
        std::uint64_t tamano;
    };

    std::uint32_t sectores_en_archivo() const;
    // Los sectores de una cadena de `tabla` desde `inicio`; `que` nombra en los mensajes la
    // parte que la cadena guarda, con su artículo ("el directorio", "la miniFAT", "el flujo
    // Workbook").
    std::vector<std::uint32_t> cadena(std::uint32_t inicio, const std::vector<std::uint32_t>& tabla,
                                      std::uint64_t sectores, std::string_view que) const;
    // Los bytes de los sectores de una cadena, hasta `tamano`.
    std::string juntar(const std::vector<std::uint32_t>& sectores, std::uint64_t tamano,
                       std::string_view que) const;
    std::string juntar_mini(const std::vector<std::uint32_t>& sectores, std::uint64_t tamano,
                            std::string_view que) const;
    void leer_fat();
    void leer_directorio();
    void leer_miniflujo();
    const Entrada* buscar(std::string_view nombre) const;
    [[noreturn]] void roto(std::string_view detalle) const;

    std::string_view datos_;
    std::string archivo_;
    std::uint32_t tam_sector_ = 512;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> minifat_;
    std::string miniflujo_;
    std::vector<Entrada> directorio_;
    std::vector<std::uint32_t> raiz_;  // índices de las entradas hijas de la raíz
};

}  // namespace veldra::hoja::lectura
