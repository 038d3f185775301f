/*
 * Makes up products, prices, stock and clients from fixed word lists and a hash, so a single
 * record can be produced alone and comes out the same each time. Each choice is a draw by elegir,
 * keyed by a seed, an index and a salt. producto_demo picks a family with a fixed seed, then a
 * name and a presentation inside it; precios_demo takes that product and the same index, with the
 * caller's seed, to price and stock it. cliente_demo depends on neither. The lists are constant
 * once built, but their order and length decide the results.
 */
#include "demo/datos_demo_catalogo.h"

#include <cmath>
#include <cstdio>

#include "nucleo/comun/texto.h"

namespace veldra::nucleo::demo {

namespace {

// Un grupo del catálogo: sus productos base, sus presentaciones y lo que comparten.
struct Familia {
    const char* codigo;
    const char* nombre;
    // Draws are taken modulo the length of this list, so adding or removing an entry can rename
    // products that already existed in the family.
    std::vector<const char*> bases;
    // The position here is the exponent of the price in precios_demo: each entry costs 1.8 times
    // the one before it, before the random factor. Reordering the list changes prices as well as
    // names.
    std::vector<const char*> presentaciones;
    const char* unidad;
    double iva;
    double precio;   // precio de la presentación más pequeña, en dólares
    bool con_marca;  // las frutas y hortalizas no llevan marca
    bool por_kilo;   // la existencia lleva decimales
};

// Built on the first call and kept until the program ends, so references into it stay valid.
// ProductoDemo::grupo is a position in this list: 0 is code "01" and 19 is "20". Adding or
// removing a family changes the modulus of the group draw, which can move existing products to
// another group.
const std::vector<Familia>& familias() {
    static const std::vector<Familia> f = {
        {"01",
         "Granos y cereales",
         {"Arroz blanco tipo I", "Caraotas negras", "Lentejas", "Arvejas partidas",
          "Frijoles rojos", "Avena en hojuelas", "Maíz para cotufas", "Quinoa"},
         {"500 g", "1 kg", "2 kg"},
         "PAQ",
         0,
         1.1,
         true,
         false},
        {"02",
         "Harinas y pastas",
         {"Harina de maíz precocida", "Harina de trigo todo uso", "Pasta corta plumas",
          "Espaguetis", "Fideos finos", "Sémola de trigo", "Harina de arroz"},
         {"500 g", "1 kg"},
         "PAQ",
         0,
         0.9,
         true,
         false},
        {"03",
         "Café, té y cacao",
         {"Café molido", "Café en grano", "Café instantáneo", "Té negro", "Manzanilla",
          "Cacao en polvo", "Chocolate de taza"},
         {"100 g", "250 g", "500 g"},
         "UND",
         16,
         2.4,
         true,
         false},
        {"04",
         "Aceites y vinagres",
         {"Aceite de girasol", "Aceite de maíz", "Aceite de soya", "Aceite de oliva extra virgen",
          "Aceite vegetal mezcla", "Vinagre blanco", "Vinagre de manzana"},
         {"500 ml", "1 L", "1,5 L"},
         "UND",
         16,
         1.8,
         true,
         false},
        {"05",
         "Lácteos",
         {"Leche en polvo completa", "Leche en polvo descremada", "Queso blanco duro",
          "Queso amarillo madurado", "Queso parmesano rallado", "Mantequilla con sal", "Requesón"},
         {"250 g", "400 g", "900 g"},
         "UND",
         0,
         2.9,
         true,
         false},
        {"06",
         "Charcutería",
         {"Jamón cocido", "Jamón de pierna ahumado", "Mortadela", "Salchichón", "Chorizo español",
          "Tocineta ahumada", "Pechuga de pavo"},
         {"rebanado", "en pieza"},
         "KG",
         16,
         7.5,
         true,
         true},
        {"07",
         "Enlatados",
         {"Atún en aceite", "Atún en agua", "Sardinas en salsa de tomate", "Maíz dulce",
          "Guisantes", "Duraznos en almíbar", "Piña en almíbar", "Champiñones laminados"},
         {"140 g", "170 g", "425 g", "820 g"},
         "UND",
         16,
         1.3,
         true,
         false},
        {"08",
         "Salsas y condimentos",
         {"Salsa de tomate", "Mayonesa", "Mostaza", "Salsa inglesa", "Salsa de soya",
          "Comino molido", "Orégano entero", "Adobo completo", "Pimienta negra molida"},
         {"100 g", "200 g", "400 g"},
         "UND",
         16,
         1.0,
         true,
         false},
        {"09",
         "Galletas y confitería",
         {"Galletas de soda", "Galletas María", "Galletas rellenas de chocolate", "Chupetas",
          "Caramelos surtidos", "Chocolate con leche", "Turrón de maní", "Gomitas de frutas"},
         {"paquete x 6", "paquete x 12", "caja x 24"},
         "PAQ",
         16,
         1.5,
         true,
         false},
        {"10",
         "Bebidas",
         {"Refresco de cola", "Refresco de naranja", "Agua mineral", "Jugo de durazno",
          "Jugo de piña", "Malta", "Té frío de limón", "Bebida achocolatada"},
         {"355 ml", "1 L", "1,5 L", "2 L"},
         "UND",
         16,
         0.8,
         true,
         false},
        {"11",
         "Licores",
         {"Ron añejo", "Cerveza tipo pilsen", "Vino tinto", "Vino blanco", "Sangría", "Anís dulce",
          "Whisky 12 años"},
         {"355 ml", "750 ml", "1 L"},
         "UND",
         16,
         3.5,
         true,
         false},
        {"12",
         "Limpieza del hogar",
         {"Detergente en polvo", "Lavaplatos en crema", "Cloro", "Desinfectante lavanda",
          "Suavizante de ropa", "Limpiavidrios", "Jabón azul en panela", "Esponjas de fibra"},
         {"x 1", "x 3", "x 6"},
         "UND",
         16,
         1.6,
         true,
         false},
        {"13",
         "Cuidado personal",
         {"Champú", "Acondicionador", "Jabón de tocador", "Crema dental", "Desodorante en barra",
          "Cepillo dental", "Crema humectante", "Toallas sanitarias"},
         {"x 1", "x 3", "x 6"},
         "UND",
         16,
         2.2,
         true,
         false},
        {"14",
         "Bebés",
         {"Pañales etapa 1", "Pañales etapa 3", "Toallitas húmedas", "Compota de manzana",
          "Fórmula infantil", "Champú para bebé", "Talco para bebé"},
         {"x 1", "x 12", "x 40"},
         "PAQ",
         8,
         2.8,
         true,
         false},
        {"15",
         "Papelería",
         {"Cuaderno de una línea", "Lápiz de grafito", "Bolígrafo azul",
          "Hojas blancas tamaño carta", "Carpeta marrón", "Cinta adhesiva", "Pega blanca",
          "Sacapuntas metálico"},
         {"x 1", "x 12", "x 24"},
         "UND",
         16,
         0.6,
         true,
         false},
        {"16",
         "Ferretería",
         {"Tornillos para madera", "Clavos de acero", "Bombillo LED", "Cinta aislante",
          "Candado de bronce", "Destornillador plano", "Llave ajustable", "Brocha de cerda"},
         {"x 1", "x 10", "x 100"},
         "UND",
         16,
         1.9,
         true,
         false},
        {"17",
         "Mascotas",
         {"Alimento para perros adultos", "Alimento para cachorros", "Alimento para gatos",
          "Arena sanitaria", "Galletas para perros", "Alimento para peces"},
         {"500 g", "1 kg", "4 kg"},
         "UND",
         16,
         2.6,
         true,
         false},
        {"18",
         "Panadería",
         {"Pan de sándwich", "Pan campesino", "Tostadas integrales", "Golfeados", "Pan dulce",
          "Canillas", "Pan de guayaba"},
         {"x 1", "x 6", "x 12"},
         "UND",
         0,
         1.2,
         true,
         false},
        {"19",
         "Frutas y hortalizas",
         {"Papa", "Cebolla", "Tomate perita", "Plátano", "Cambur", "Aguacate", "Zanahoria",
          "Pimentón rojo", "Ñame", "Ocumo", "Yuca", "Limón"},
         {"de primera", "de segunda", "extra"},
         "KG",
         0,
         0.7,
         false,
         true},
        {"20",
         "Congelados",
         {"Pollo entero", "Muslos de pollo", "Carne molida de res", "Filete de merluza",
          "Camarones pelados", "Tequeños de queso", "Hamburguesas de res", "Vegetales mixtos"},
         {"500 g", "1 kg", "2 kg"},
         "UND",
         16,
         3.9,
         true,
         false},
    };
    return f;
}

// uno_de draws modulo the number of brands, 16 here, so even one more at the end can rename
// existing products.
const char* const marcas[] = {"Doña Inés",  "El Señor",  "La Española", "Montaña Azul",
                              "Niño Feliz", "Cañaveral", "Olé",         "Mañanero",
                              "Güiria",     "El Peñón",  "San Andrés",  "Los Andes",
                              "El Tunal",   "Campiña",   "Aragüeña",    "Caribeña"};

const char* const comercios[] = {"Abastos",     "Bodega",        "Supermercado", "Comercial",
                                 "Inversiones", "Distribuidora", "Panadería",    "Charcutería",
                                 "Licorería",   "Farmacia",      "Ferretería",   "Víveres",
                                 "Frigorífico", "Mercado"};
const char* const nombres_comercio[] = {
    "Doña Carmen",   "El Güero",     "La Montaña",    "San José",      "Los Ángeles",
    "Peñalver",      "El Ñandú",     "La Candelaria", "Santa Bárbara", "El Rosal",
    "Núñez e Hijos", "La Fe",        "Mi Niño",       "Los Próceres",  "El Caimán",
    "Camoruco",      "La Esperanza", "Ibáñez",        "La Cañada",     "El Tucán"};
// Appended with no space in between, so each suffix brings its own punctuation. The empty one
// gives a business with no suffix.
const char* const sociedades[] = {", C.A.", ", S.R.L.", " 2021, C.A.", "", ", F.P."};
const char* const nombres_persona[] = {
    "María José", "José Gregorio", "Ana Lucía", "Luis Alberto", "Carmen Elena", "Jesús",  "Yolanda",
    "Ramón",      "Begoña",        "Íñigo",     "Rosalía",      "Andrés",       "Mónica", "Héctor"};
// Used twice for each person, once per surname.
const char* const apellidos[] = {"Núñez",     "Peña",    "Muñoz",    "Ibáñez",
                                 "Rodríguez", "Pérez",   "González", "Hernández",
                                 "Martínez",  "Briceño", "Zambrano", "Gutiérrez",
                                 "Quintero",  "Sánchez", "Ordóñez",  "Castañeda"};
const char* const ciudades[] = {"Caracas",  "Maracaibo",      "Valencia",       "Barquisimeto",
                                "Mérida",   "San Cristóbal",  "Maturín",        "Barcelona",
                                "Cumaná",   "Puerto La Cruz", "Ciudad Bolívar", "Coro",
                                "Acarigua", "Valera"};
const char* const calles[] = {"Av. Bolívar", "Calle Miranda",    "Av. Las Delicias",
                              "Calle Páez",  "Av. Andrés Bello", "Carrera 19",
                              "Calle Sucre", "Av. Universidad",  "Calle Doña Ana"};
const char* const operadoras[] = {"0412", "0414", "0416", "0424", "0212", "0241", "0261"};

// Takes the array by reference so that the compiler deduces N and the draw cannot pass the end of
// the list. The result refers to the element in the list, not to a copy.
template <typename T, size_t N>
const T& uno_de(const T (&lista)[N], uint64_t semilla, uint64_t indice, uint64_t sal) {
    return lista[elegir(semilla, indice, sal, uint32_t(N))];
}

// std::round takes halves away from zero, so credits round like debts: 123.456 gives 123.46 and
// -123.456 gives -123.46.
double centimos(double x) {
    return std::round(x * 100) / 100;
}

// The width is a minimum: cifras(42, 5) gives "00042", while a longer number is written whole. The
// 24 bytes hold the 20 digits of the largest uint64_t and the final null; a width above 23 would
// be cut.
std::string cifras(uint64_t n, int ancho) {
    char b[24];
    std::snprintf(b, sizeof b, "%0*llu", ancho, static_cast<unsigned long long>(n));
    return b;
}

// Las sales separan las decisiones sobre un mismo índice, para que no vayan a la par.
enum Sal : uint64_t {
    // Values must stay distinct, and changing one redraws whatever uses it, so new ones belong at
    // the end. cliente_demo also adds 100 to some of them for a second draw, which stays clear of
    // the enum as long as its values, now 1 to 18, remain below 100.
    sal_grupo = 1,
    sal_base,
    sal_marca,
    sal_presentacion,
    sal_hueco,
    sal_precio,
    sal_existencia,
    sal_cantidad,
    sal_tipo_cliente,
    sal_nombre,
    sal_apellido,
    sal_sociedad,
    sal_cif,
    sal_vendedor,
    sal_calle,
    sal_ciudad,
    sal_telefono,
    sal_saldo,
};

}  // namespace

// Holds no state, so calls may come in any order. Overflow in the products and sums is intended:
// unsigned arithmetic wraps, and the wrapping is part of the mixing.
uint32_t elegir(uint64_t semilla, uint64_t indice, uint64_t sal, uint32_t n) {
    uint64_t z = semilla * 0x9E3779B97F4A7C15ull + indice * 0xBF58476D1CE4E5B9ull + sal;
    z += 0x9E3779B97F4A7C15ull;
    // The shifts and multiplications spread every input bit over the whole number. Without them,
    // consecutive indices would differ by a constant step and the choices would follow a visible
    // pattern. Changing a constant or a shift replaces all the demo data.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The remainder brings z into [0, n): with n = 3, z = 11 gives 2. Zero is caught first because
    // a remainder by zero is undefined; the 0 returned then is not a usable index into an empty
    // list.
    return n == 0 ? 0 : uint32_t(z % n);
}

const std::vector<GrupoDemo>& grupos_demo() {
    // The lambda runs once and copies the families in their own order, which is what lets the same
    // group index serve in both lists.
    static const std::vector<GrupoDemo> g = [] {
        std::vector<GrupoDemo> v;
        for (const auto& f : familias())
            v.push_back({f.codigo, f.nombre});
        return v;
    }();
    return g;
}

// El catálogo no depende de la empresa: su semilla es fija.
constexpr uint64_t semilla_catalogo = 20240222;

// Takes no seed, so the index alone decides the product. Codes start at 100 and the base moves by
// 3 while the gap adds at most 2, so they cannot repeat or go backwards: product 0 falls in
// 0000100 to 0000102 and product 1 in 0000103 to 0000105.
ProductoDemo producto_demo(uint32_t i) {
    const auto& fs = familias();
    ProductoDemo p;
    // Códigos con huecos, pero crecientes: el producto i cae entre 3i y 3i + 2.
    p.codigo = cifras(100 + 3 * uint64_t(i) + elegir(semilla_catalogo, i, sal_hueco, 3), 7);
    // The group has to be drawn first: the names, presentations, unit and tax below all come from
    // its family.
    p.grupo = elegir(semilla_catalogo, i, sal_grupo, uint32_t(fs.size()));
    const Familia& f = fs[p.grupo];
    std::string nombre = f.bases[elegir(semilla_catalogo, i, sal_base, uint32_t(f.bases.size()))];
    // Skipping this draw for unbranded families does not disturb the others, since draws are not
    // taken from a running sequence.
    if (f.con_marca) nombre += std::string(" ") + uno_de(marcas, semilla_catalogo, i, sal_marca);
    // The position is kept besides the text because precios_demo needs it to work out the price.
    p.presentacion =
        elegir(semilla_catalogo, i, sal_presentacion, uint32_t(f.presentaciones.size()));
    nombre += std::string(" ") + f.presentaciones[p.presentacion];
    // The cut comes last, so a long name loses the end of its presentation. "Galletas rellenas de
    // chocolate Montaña Azul paquete x 12" has 56 characters and would lose the last six.
    p.nombre = cortar_caracteres(nombre, 50);
    p.unidad = f.unidad;
    p.iva = f.iva;
    return p;
}

// p must carry a group that is a valid position in familias(), as producto_demo leaves it.
// Example: group "01" at 1.1 with presentation 2 gives 1.1 × 3.24 = 3.564; a draw of 30 makes the
// factor 1.00, and the four prices are 4.99, 4.63, 4.28 and 3.92.
PreciosDemo precios_demo(const ProductoDemo& p, uint32_t i, uint64_t semilla) {
    const Familia& f = familias()[p.grupo];
    // Cada presentación cuesta algo menos del doble que la anterior.
    double costo = f.precio * std::pow(1.8, double(p.presentacion)) *
                   (0.7 + elegir(semilla, i, sal_precio, 60) / 100.0);
    PreciosDemo r;
    // The margins must go down, because the prices are promised from highest to lowest.
    const double margen[4] = {1.40, 1.30, 1.20, 1.10};
    for (size_t k = 0; k < 4; ++k)
        r.precio[k] = centimos(costo * margen[k]);
    // The case and the quantity use separate salts, so being sold out says nothing about the
    // amount. Of the 100 cases, 10 give zero, 3 give -1 to -20 and the other 87 give 1 to 480.
    uint32_t caso = elegir(semilla, i, sal_existencia, 100);
    uint32_t n = elegir(semilla, i, sal_cantidad, 480);
    if (caso < 10)
        r.existencia = 0;  // agotados
    else if (caso < 13)
        r.existencia = -double(n % 20 + 1);  // vendidos sin existencia cargada
    else
        r.existencia = double(n + 1);
    // Adds up to three quarters of a kilo, away from zero so that the sign holds: n = 7 turns 8
    // into 8.75 and -8 into -8.75. Zero is left alone, or sold-out products would gain stock.
    if (f.por_kilo && r.existencia != 0)
        r.existencia += (r.existencia < 0 ? -0.25 : 0.25) * double(n % 4);
    return r;
}

// Only the code is unique, as it comes straight from the index: client 0 is "C00001". Names and
// tax numbers are drawn and may repeat.
ClienteDemo cliente_demo(uint32_t i, uint64_t semilla) {
    ClienteDemo c;
    c.codcli = "C" + cifras(i + 1, 5);
    // Three clients in ten are people; the rest are businesses.
    bool persona = elegir(semilla, i, sal_tipo_cliente, 10) < 3;
    if (persona) {
        c.nomcli = std::string(uno_de(nombres_persona, semilla, i, sal_nombre)) + " " +
                   uno_de(apellidos, semilla, i, sal_apellido) + " " +
                   uno_de(apellidos, semilla, i + 7, sal_apellido);
        // People get numbers from 5000000 to 29999999 and businesses from 30000000 to 49999999, so
        // the two ranges do not overlap.
        c.cif = "V-" + std::to_string(5000000 + elegir(semilla, i, sal_cif, 25000000));
    } else {
        c.nomcli = std::string(uno_de(comercios, semilla, i, sal_nombre)) + " " +
                   uno_de(nombres_comercio, semilla, i, sal_apellido) +
                   uno_de(sociedades, semilla, i, sal_sociedad);
        // The digit after the second hyphen is derived from the number: 30000000 % 7 is 2, which
        // gives "J-30000000-2".
        uint32_t n = 30000000 + elegir(semilla, i, sal_cif, 20000000);
        c.cif = "J-" + std::to_string(n) + "-" + std::to_string(n % 7);
    }
    c.vendedor = cifras(elegir(semilla, i, sal_vendedor, 5) + 1, 2);
    // The offset of 100 gives the premises number its own draw; with the plain salt it would be
    // tied to the street.
    c.direccion = std::string(uno_de(calles, semilla, i, sal_calle)) + ", local " +
                  std::to_string(elegir(semilla, i, sal_calle + 100, 60) + 1);
    c.ciudad = uno_de(ciudades, semilla, i, sal_ciudad);
    // The padding keeps seven digits after the hyphen even for small draws: 42 becomes "0000042".
    c.telefono = std::string(uno_de(operadoras, semilla, i, sal_telefono)) + "-" +
                 cifras(elegir(semilla, i, sal_telefono + 100, 10000000), 7);
    // Four clients in ten owe nothing, five owe up to 4999.99 and one has a credit of up to
    // 500.00. A draw of 123456 means 1234.56 as a debt but -123.46 as a credit.
    uint32_t caso = elegir(semilla, i, sal_saldo, 10);
    uint32_t monto = elegir(semilla, i, sal_saldo + 100, 500000);
    if (caso < 4)
        c.saldo = 0;
    else if (caso == 9)
        c.saldo = -centimos(monto / 1000.0);  // anticipos a favor del cliente
    else
        c.saldo = centimos(monto / 100.0);
    return c;
}

}  // namespace veldra::nucleo::demo
