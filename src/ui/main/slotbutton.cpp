#include "ui/main/slotbutton.h"

#include <QMouseEvent>

namespace narabe::ui {

SlotButton::SlotButton(Rgb fill, QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3);"
                               " border: 1px outset rgb(128,128,128); }"
                               "QPushButton:pressed { border-style: inset; }")
                    .arg(fill.r)
                    .arg(fill.g)
                    .arg(fill.b));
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
