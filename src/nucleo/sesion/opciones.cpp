/*
 * Holds the settings record of table xsistema open as a model whose edits go straight to the
 * table, then copies the settings into the session's globals on closing. The constructor opens the
 * table and fixes registro_, the record number that later reads and writes rely on. Apart from the
 * short swap in poner_filtro(), the globals keep their old values until cerrar() runs, and that
 * call also closes the table, so it must come last. cambiar_opciones() drives the same methods for
 * a batch of changes and returns the model still open.
 */
#include "nucleo/sesion/opciones.h"

#include "nucleo/comun/texto.h"
#include "nucleo/sesion/abridor.h"
#include "nucleo/sesion/condicion_clientes.h"
#include "nucleo/sesion/inicio.h"
#include "tablas/error.h"
#include "tablas/ruta.h"

namespace veldra::nucleo {

namespace {

const char* const campo_columna[] = {"campo1", "campo2", "campo3", "campo4", "campo5", "campo6"};

// An empty folder stays empty, because adding a '/' to it would turn it into the root; "datos"
// becomes "datos/".
std::string con_barra(std::string carpeta) {
    carpeta = tablas::normalizar_separadores(carpeta);
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

}  // namespace

int numero_columna(const std::string& nombre) {
    std::string n = mayusculas(recortar(nombre));
    // The list holds the accented spelling, so the plain one is mapped to it before comparing: "
    // codigo " ends up matching the first name and returns 1.
    if (n == "CODIGO") n = "CÓDIGO";
    for (size_t i = 0; i < nombres_columnas.size(); ++i)
        if (mayusculas(nombres_columnas[i]) == n) return int(i) + 1;
    return 0;
}

ModeloOpciones::ModeloOpciones(Sesion& s) : s_(s) {
    if (!abrir(s_, "xsistema"))
        throw Error(CodigoError::archivo_inexistente,
                    "No se pudo abrir la tabla de ajustes xsistema.");
    auto r = primer_registro(tabla());
    if (!r) {
        // Una tabla de ajustes sin registro recibe uno en blanco, como al editarla por primera vez.
        registro_ = tabla().agregar({});
    } else {
        registro_ = *r;
    }
    // Only columns that are not numeric or hold 0 receive their own position: an empty campo3
    // becomes 3 while a filled campo1 is left alone. The changes go out in a single update, and
    // none is made when there is nothing to fill.
    tablas::Asignaciones vacias;
    for (int k = 1; k <= 6; ++k) {
        int i = tabla().indice_obligatorio(campo_columna[k - 1]);
        tablas::Valor v = tabla().leer(registro_).valor(i);
        if (!v.es_numero() || v.numero() == 0) vacias.emplace_back(i, k);
    }
    if (!vacias.empty()) tabla().actualizar(registro_, vacias);
}

// The table is looked up by name in the session's areas on each call, so it can be used only
// between the constructor and cerrar().
tablas::Tabla& ModeloOpciones::tabla() const {
    return s_.areas.tabla("xsistema");
}

int ModeloOpciones::columna(int k) const {
    if (k < 1 || k > 6) throw Error(CodigoError::argumento_invalido, "Columna fuera de A a F.");
    tablas::Valor v =
        tabla().leer(registro_).valor(tabla().indice_obligatorio(campo_columna[k - 1]));
    // An empty column reads as 0, which is never a valid entry of the lists.
    return v.es_numero() ? int(v.numero()) : 0;
}

void ModeloOpciones::valores(int k, int j) {
    if (k < 1 || k > 6 || j < 1 || j > 6)
        throw Error(CodigoError::argumento_invalido, "Columna o entrada fuera de 1 a 6.");
    // The old value must be read before the update, since it is what the other column receives.
    // From 1 2 3 4 5 6, valores(2, 5) keeps 2 in elvalor_, sets column 2 to 5 and column 5 to 2,
    // giving 1 5 3 4 2 6.
    elvalor_ = columna(k);
    tablas::Asignaciones cambios{{tabla().indice_obligatorio(campo_columna[k - 1]), j}};
    for (int otra = 1; otra <= 6; ++otra)
        if (otra != k && columna(otra) == j)
            cambios.emplace_back(tabla().indice_obligatorio(campo_columna[otra - 1]), elvalor_);
    tabla().actualizar(registro_, cambios);
}

std::string ModeloOpciones::texto(const std::string& campo) const {
    tablas::Valor v = tabla().leer(registro_).valor(tabla().indice_obligatorio(campo));
    // Only the right side is trimmed, so leading blanks survive; a value that is not text gives an
    // empty string.
    return std::string(recortar_derecha(v.es_texto() ? v.texto() : ""));
}

void ModeloOpciones::poner_texto(const std::string& campo, const std::string& valor) {
    int i = tabla().indice_obligatorio(campo);
    size_t ancho = size_t(tabla().campos()[size_t(i)].ancho);
    // The limit counts characters, and it is checked before the update so that a rejected text
    // leaves the field as it was.
    if (contar_caracteres(valor) > ancho)
        throw Error(CodigoError::argumento_invalido, "El valor de " + campo +
                                                         " no puede pasar de " +
                                                         std::to_string(ancho) + " caracteres.");
    tabla().actualizar(registro_, {{i, valor}});
}

void ModeloOpciones::poner_filtro(const std::string& condicion) {
    {
        // La condición valdrá con el archivo de empresas de estos ajustes, que pudo cambiar
        // en esta misma ventana: se comprueba contra los clientes de ese, no del anterior.
        std::string& archifis = s_.g.c_archifis;
        // The destructor puts the previous archifis back on both ways out of the block, including
        // when the validation throws. The copy in antes is taken here, before the global is
        // overwritten below.
        struct Devolver {
            std::string& v;
            std::string antes;
            ~Devolver() { v = std::move(antes); }
        } devolver{archifis, archifis};
        archifis = std::string(recortar(texto("archifis")));
        validar_condicion_clientes(s_, condicion);
    }
    poner_texto("filtro", condicion);
}

void ModeloOpciones::busca_archifis(const std::optional<std::string>& carpeta) {
    // Cancelar deja el nombre del archivo de empresas sin carpeta.
    poner_texto("archifis", (carpeta ? con_barra(*carpeta) : "") + "vdcom.veldra");
}

void ModeloOpciones::busca_mensa(const std::optional<std::string>& carpeta) {
    // Cancelling empties the field; it does not keep the folder that was there.
    poner_texto("mensa", carpeta ? con_barra(*carpeta) : "");
}

void ModeloOpciones::busca_cimagen(const std::optional<std::string>& carpeta) {
    poner_texto("cimagen", carpeta ? con_barra(*carpeta) : "");
}

void ModeloOpciones::cerrar() {
    auto& t = tabla();
    // A field absent from the table gives an empty Valor here, so it does not stop the closing.
    auto v = [&](const char* n) {
        int i = t.indice(n);
        return i < 0 ? tablas::Valor() : t.leer(registro_).valor(i);
    };
    auto txt = [&](const char* n) {
        tablas::Valor x = v(n);
        return std::string(recortar(x.es_texto() ? x.texto() : ""));
    };
    Globales& g = s_.g;
    g.c_iva1 = v("iva1");
    g.c_iva2 = v("iva2");
    g.c_iva3 = v("iva3");
    g.c_iva4 = v("iva4");
    g.c_tiempo = v("tiempo");
    g.c_archifis = txt("archifis");
    // La carpeta de las hojas también se recorta: con blancos al final no sería una carpeta.
    g.c_mensa = txt("mensa");
    g.c_otro = v("otro");
    g.c_tf_lm = v("tf_lm");
    g.c_tf_lc = v("tf_lc");
    g.c_minimiza = v("minimiza");
    g.c_autosale = v("autosale");
    // The global receives the result of condicion_clientes(), not the text stored in the record.
    g.c_filtro = condicion_clientes(txt("filtro"));
    g.c_cimagen = txt("cimagen");
    // Closing comes last because v and txt read the record through t, which must not be used
    // afterwards.
    f_cerrar(s_, "xsistema");
}

std::unique_ptr<ModeloOpciones> cambiar_opciones(Sesion& s, const CambiosOpciones& c) {
    if (auto f = c.textos.find("filtro"); f != c.textos.end())
        validar_condicion_clientes(s, f->second);
    auto m = std::make_unique<ModeloOpciones>(s);
    tablas::Tabla& xsistema = s.areas.tabla("xsistema");
    // A full pass over the widths precedes the first write, so a text too long as given stops the
    // call before any of the requested texts is stored.
    for (const auto& [campo, valor] : c.textos) {
        size_t ancho = size_t(xsistema.campos()[size_t(xsistema.indice_obligatorio(campo))].ancho);
        if (contar_caracteres(valor) > ancho)
            throw Error(CodigoError::argumento_invalido,
                        "El valor de --" + campo + " no puede pasar de " + std::to_string(ancho) +
                            " caracteres.");
    }
    for (const auto& [campo, valor] : c.textos) {
        if (campo == "mensa")
            m->busca_mensa(valor);
        else if (campo == "cimagen")
            m->busca_cimagen(valor);
        else
            m->poner_texto(campo, valor);
    }
    // Order matters, since each swap works on the result of the one before. From 1 2 3, the pairs
    // (1,2) and (1,3) give 3 1 2; the other way round they give 2 3 1.
    for (auto [k, j] : c.columnas)
        m->valores(k, j);
    return m;
}

}  // namespace veldra::nucleo
