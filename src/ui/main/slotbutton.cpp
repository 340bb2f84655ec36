#include "ui/main/slotbutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace narabe::ui {

SlotButton::SlotButton(Rgb fill, QWidget* parent)
    : QPushButton(parent), fill_(fill.r, fill.g, fill.b) {
  setFocusPolicy(Qt::NoFocus);
}

// A filled square with a one-pixel grey edge, raised, and sunken while held
// down. Painted here: a style sheet on each of the 48 buttons cost each its
// own style.
void SlotButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  painter.fillRect(r, fill_);
  const QColor light(192, 192, 192);
  const QColor dark(64, 64, 64);
  const bool down = isDown();
  painter.setPen(down ? dark : light);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(down ? light : dark);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

void SlotButton::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button());
  // Only the left button clicks; the right one shows the pay popup instead.
  if (event->button() == Qt::LeftButton) QPushButton::mousePressEvent(event);
}

void SlotButton::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button());
  if (event->button() == Qt::LeftButton) QPushButton::mouseReleaseEvent(event);
}

}  // namespace narabe::ui
