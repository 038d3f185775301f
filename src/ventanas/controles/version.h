#pragma once

// La franja vertical con la versión del programa: un marco y el texto girado, a toda la
// altura del anfitrión.

#include <QFrame>
#include <QWidget>

namespace veldra::ventanas {

// Un texto que se lee de abajo arriba (girado 90 grados).
class etiqueta_girada : public QWidget {
    Q_OBJECT
  public:
    explicit etiqueta_girada(QWidget* padre = nullptr) : QWidget(padre) {}
    void setText(const QString& t);
    QString text() const { return texto_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString texto_;
};

class version : public QWidget {
    Q_OBJECT
  public:
    explicit version(QWidget* padre = nullptr);

    QFrame* Shape1() const { return Shape1_; }
    etiqueta_girada* Label1() const { return Label1_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    QFrame* Shape1_ = nullptr;
    etiqueta_girada* Label1_ = nullptr;
};

}  // namespace veldra::ventanas
