#pragma once

// El calendario: un mes en seis semanas de lunes a domingo con su número de semana, hoy
// resaltado y los domingos en rojo. Se pasa por meses, años y décadas, se vuelve al mes de
// hoy, y un clic en un día lo devuelve. Esc o "Cerrar" devuelven la fecha vacía. El mes y sus
// semanas los calcula el núcleo (nucleo/herramientas/calendario.h).

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <memory>
#include <vector>

#include "nucleo/herramientas/calendario.h"
#include "ventanas/base/ventana.h"

namespace veldra::ventanas {

class titulo_ventana;

class calendario2 : public Ventana {
    Q_OBJECT
  public:
    explicit calendario2(QWidget* padre = nullptr);

    // Abre el calendario y espera: el día elegido, o la fecha nula. Deja también la fecha
    // (como texto del programa) en wfecha1.
    static QDate elegir();

    QDate fecha_dia() const { return fecha_dia_; }
    int mes_mostrado() const { return calendario_->mes(); }
    int ano_mostrado() const { return calendario_->anio(); }
    QDate retorno_fecha() const { return retorno().toDate(); }

    // Dibuja el mes (lo único que dibuja; cada paso lo llama).
    void muestra_mes(int mes, int anio);

    // Las casillas cas01 … cas42 y las semanas sem01 … sem06.
    QLabel* casilla(int n) const { return casillas_[n - 1]; }
    QLabel* semana(int fila) const { return semanas_[fila - 1]; }
    QLabel* s_mes() const { return s_mes_; }
    QLabel* s_anio() const { return s_anio_; }
    QLabel* flecha(const QString& nombre) const;  // c_mi, c_md, c_ai, c_ad, Image2, Image3
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    titulo_ventana* Titulo1() const { return Titulo1_; }

    // Los colores de los días.
    static QColor color_numero() { return QColor(0, 0, 0); }
    static QColor fondo_numero() { return QColor(242, 242, 242); }
    static QColor color_numero_activo() { return QColor(0, 0, 80); }
    static QColor fondo_numero_activo() { return QColor(192, 192, 192); }
    static QColor fondo_dia_inicial() { return QColor(155, 251, 155); }
    static QColor color_domingo() { return QColor(250, 0, 0); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QLabel* nueva_flecha(const QString& nombre, const QString& texto, const QString& ayuda,
                         void (nucleo::Calendario::*paso)());
    void pintar_casilla(int n, bool encima);
    void pintar_flecha(QLabel* l, bool encima);
    void t_click(int n);
    void redibujar();

    std::unique_ptr<nucleo::Calendario> calendario_;
    QDate fecha_dia_;
    titulo_ventana* Titulo1_ = nullptr;
    QVector<QLabel*> casillas_;
    QVector<QLabel*> semanas_;
    QVector<QLabel*> flechas_;
    std::vector<void (nucleo::Calendario::*)()> pasos_;  // el paso de cada flecha
    QLabel* s_mes_ = nullptr;
    QLabel* s_anio_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
};

}  // namespace veldra::ventanas
