#pragma once

// La vista previa del catálogo digital ("vistaprevia"): la barra de título de la biblioteca
// con " *** Vista Previa *** " y el título, una página a la vez, y los botones para pasar
// de página, ampliar, imprimir y guardar el PDF. Cerrar la vista no imprime nada. Imprimir
// pregunta la impresora cuando `swseleimpre` lo pide.
//
// Pinta solo la página que se ve: un catálogo de miles de productos no se dibuja entero para
// mirarlo.

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "rep_catalogo.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

// La hoja que se ve: la página actual a la escala de la vista.
class hoja_catalogo : public QWidget {
  public:
    hoja_catalogo(rep_catalogo& rep, QWidget* padre);
    void poner_pagina(int n);
    int pagina() const { return pagina_; }
    // Puntos de la página por píxel de la pantalla.
    void poner_escala(double e);
    double escala() const { return escala_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    rep_catalogo& rep_;
    int pagina_ = 0;
    double escala_ = 1.0;
};

class vistaprevia : public Ventana {
    Q_OBJECT
  public:
    using Impresora = std::function<std::unique_ptr<QPrinter>()>;
    static inline const QString prefijo_titulo = QStringLiteral(" *** Vista Previa *** ");

    vistaprevia(nucleo::Catalogo catalogo, const QString& fecha, QWidget* padre = nullptr);

    // La impresora con que imprime "Imprimir"; por omisión, la del sistema. Las pruebas ponen
    // una que escribe un PDF.
    static void poner_impresora(Impresora fabrica);

    // Lo que hacen los botones.
    void imprimir();
    void guardar_pdf();
    // Guarda en esa ruta (".pdf" se añade si falta) y lo avisa.
    void guardar_pdf_en(QString ruta);
    void ir_a(int pagina);
    void ampliar(double factor);

    int paginas() { return rep_.paginas(rep_catalogo::pagina_carta()); }
    rep_catalogo& informe() { return rep_; }
    hoja_catalogo* hoja() const { return hoja_; }
    titulo_ventana* barra() const { return barra_; }
    QPushButton* boton_imprimir() const { return imprimir_; }
    QPushButton* boton_pdf() const { return pdf_; }
    QLabel* etiqueta_pagina() const { return pagina_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPushButton* boton(const QString& texto, const QString& nombre, const QString& ayuda);
    void ajustar_a_la_ventana();
    void mostrar_pagina();

    rep_catalogo rep_;
    titulo_ventana* barra_ = nullptr;
    QScrollArea* desplazar_ = nullptr;
    hoja_catalogo* hoja_ = nullptr;
    QPushButton *anterior_ = nullptr, *siguiente_ = nullptr, *imprimir_ = nullptr, *pdf_ = nullptr,
                *mas_ = nullptr, *menos_ = nullptr, *ajustar_ = nullptr;
    QLabel* pagina_ = nullptr;
    bool ajustada_ = true;  // la escala sigue al tamaño de la ventana hasta que se amplía
};

}  // namespace veldra::ventanas
