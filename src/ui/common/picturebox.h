#pragma once

#include "platform/qt_platform.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace narabe::ui {

// A picture box: a clearable drawing layer in a user scale, with an optional
// fixed overlay (a grid) painted over it and never cleared. The layer is kept
// as its primitives and drawn at paint time; only a layer drawn over and over
// without a clear is flattened into an image, so that painting stays quick.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  // clientWidthPx x clientHeightPx inside a border; the layer spans
  // userWidth x userHeight units.
  PictureBox(int clientWidthPx, int clientHeightPx, double userWidth, double userHeight,
             QWidget* parent = nullptr);

  Canvas& canvas() { return canvas_; }
  // The layer as an image at the screen's pixel ratio.
  QImage layer() const;
  // The colour a clear leaves; white unless set. Clears the layer.
  void setBackground(Rgb colour);
  // Painted over the layer in client pixels.
  void setOverlay(std::function<void(QPainter&)> overlay) { overlay_ = std::move(overlay); }
  // Also hands every primitive to another canvas (tests read them back).
  void setMirror(Canvas* mirror) { mirror_ = mirror; }

  static constexpr int kBorder = 2;

  // A widget position in the picture's units.
  QPointF toUnits(QPointF widgetPos) const;

 signals:
  // Mouse events in the picture's units.
  void pressed(Qt::MouseButton button, QPointF at);
  void moved(Qt::MouseButtons buttons, QPointF at);
  void released(Qt::MouseButton button, QPointF at);
  void doubleClicked(QPointF at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Forwards drawing to the layer and repaints.
  class Surface : public Canvas {
   public:
    explicit Surface(PictureBox& box) : box_(box) {}
    void clear() override;
    void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override;
    void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
    void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override;
    void image(double x1, double y1, double x2, double y2, const QImage& picture) override;
    void beginBatch() override;
    void endBatch() override;

   private:
    PictureBox& box_;
  };

  void drawn();
  DrawingArea area() const;

  int clientWidth_;
  int clientHeight_;
  double userWidth_;
  double userHeight_;
  Rgb background_{255, 255, 255};
  // What was drawn before the list last grew too long, or null.
  QImage base_;
  DrawingList drawing_;
  Surface canvas_{*this};
  std::function<void(QPainter&)> overlay_;
  Canvas* mirror_ = nullptr;
};

}  // namespace narabe::ui
