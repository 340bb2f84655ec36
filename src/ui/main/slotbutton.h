#pragma once

#include "platform/canvas.h"

#include <QPushButton>

namespace narabe::ui {

// A slot button of a day panel: a filled square without caption that tells
// which mouse button went down and came up on it.
class SlotButton : public QPushButton {
  Q_OBJECT
 public:
  SlotButton(Rgb fill, QWidget* parent);

 signals:
  void mouseDown(Qt::MouseButton button);
  void mouseUp(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
};

}  // namespace narabe::ui
