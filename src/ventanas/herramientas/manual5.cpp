#include "manual5.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "manual5_conexion.h"
#include "nucleo/sesion/instalacion.h"
#include "ventanas/base/conexion.h"
#include "ventanas/base/contexto.h"
#include "ventanas/controles/titulo_ventana.h"
#include "ventanas/mensajes/mensajes.h"

namespace veldra::ventanas {

namespace {
constexpr int ancho_ventana = 900;
constexpr int alto_ventana = 640;
constexpr int margen = 6;

QString escapar_etiqueta(QString s) {
    // Los ángulos abrirían otra etiqueta en la cadena del mensaje.
    return s.replace('<', '(').replace('>', ')');
}
}  // namespace

manual5::manual5(const QString& nombre, const QString& descripcion, QWidget* padre)
    : Ventana("manual5", QString::fromStdString(nucleo::titulo_manual), padre) {
    siempre_encima(true);
    resize(ancho_ventana, alto_ventana);
    poner_comentario("El manual del programa");

    auto& c = contexto();
    const std::string web = c.ajustes.valor(nucleo::clave_instalacion::web_manual).empty()
                                ? c.g().web_manual
                                : c.ajustes.valor(nucleo::clave_instalacion::web_manual);
    pagina_ =
        nucleo::pagina_manual(web, c.sesion.recurso(nucleo::archivo_manual), nombre.toStdString());
    setWindowTitle(
        QString::fromStdString(nucleo::titulo_ventana_manual(descripcion.toStdString())));

    Titulo1_ = new titulo_ventana(this);
    Titulo1_->setObjectName("Titulo1");
    seguir_foco(Titulo1_);

    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName("navegador");
    navegador_->setOpenExternalLinks(true);
    navegador_->setGeometry(margen, alto_barra + margen, width() - 2 * margen,
                            height() - alto_barra - 2 * margen);
    if (pagina_.local) navegar();

    conectar(this, &Ventana::activada, this, [this] { al_activarse(); });
}

void manual5::navegar() {
    if (pagina_.base.empty()) return;
    // Una ruta, o ya una dirección file:// (la que puede traer web_manual).
    const QString base = QString::fromStdString(pagina_.base);
    QUrl url =
        base.startsWith("file:", Qt::CaseInsensitive) ? QUrl(base) : QUrl::fromLocalFile(base);
    if (!pagina_.ancla.empty()) url.setFragment(QString::fromStdString(pagina_.ancla));
    navegador_->setSource(url);
}

void manual5::showEvent(QShowEvent* e) {
    Ventana::showEvent(e);
    // Por si el sistema de ventanas no la activa al mostrarse (sin pantalla, o con otro
    // programa delante): la comprobación se hace una vez de todos modos.
    // El navegador lleva al ancla otra vez, ya con su tamaño: oculto no sabía cuánto bajar.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        if (pagina_.local && !mostrado_) navegar();
        if (!mostrado_) al_activarse();
    });
}

void manual5::al_activarse() {
    if (salida_) {
        if (isVisible()) cerrar();
        return;
    }
    if (mostrado_) return;
    mostrado_ = true;
    if (pagina_.local) {
        // El manual propio no necesita red; sí tiene que estar instalado.
        if (navegador_->source().isEmpty() ||
            !QFileInfo::exists(navegador_->source().toLocalFile())) {
            salida_ = f_mmm(
                "<MENSAJE No se encontró el manual del programa en esta instalación."
                "><TITULO Manual del Sistema>");
            QTimer::singleShot(0, this, [this] { cerrar(); });
        }
        return;
    }
    if (!f_checa_internet(pagina())) {
        salida_ = f_mmm(mensaje_sin_conexion);
        // Se cierra en cuanto vuelve a activarse tras el aviso; si el sistema de ventanas no
        // la activa de nuevo, se cierra igual: el manual no se puede mostrar.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) cerrar();
        });
        return;
    }
    // El manual en línea se abre en el navegador del usuario; esta ventana no tiene más
    // que mostrar.
    int codigo = 0;
    emit contexto().puertas.pagina_web(pagina(), &codigo);
    if (codigo <= 32)
        f_mmm("<MENSAJE No se pudo abrir el navegador con el manual: " +
              escapar_etiqueta(pagina()) + "><TITULO Manual del Sistema>");
    QTimer::singleShot(0, this, [this] { cerrar(); });
}

}  // namespace veldra::ventanas
