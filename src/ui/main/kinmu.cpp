/*
 * Builds the bar popup, a frameless tool window that shows without taking focus, with two centred
 * labels for the member's name and the interval. showBar fills both labels, colours the name by
 * lane, then moves and raises the window. paintEvent draws its border.
 */
#include "ui/main/kinmu.h"

#include "ui/common/controls.h"
#include "ui/common/look.h"

#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace narabe::ui {

Kinmu::Kinmu(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("kinmu"));
  setWindowTitle(u"勤務データ"_s);
  setFixedSize(px(1365), px(855));
  setWindowBackground(this, Rgb{255, 255, 255});
  name_ = label(this, "Label1_0", "", twipsRect(60, 60, 1245, 330));
  interval_ = label(this, "Label1_1", "", twipsRect(60, 450, 1245, 330));
  for (QLabel* l : {name_, interval_}) l->setAlignment(Qt::AlignCenter);
}

void Kinmu::showBar(const QString& name, bool blue, const QString& interval, QPoint where) {
  name_->setText(name);
  // Centred while it fits; a longer name shows from its first character.
  const bool fits = name_->fontMetrics().horizontalAdvance(name) <= name_->contentsRect().width();
  name_->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  // Blue-lane bars get a light cyan name background and red-lane bars a pink one.
  setColours(name_, blue ? Rgb{128, 255, 255} : Rgb{255, 128, 128});
  interval_->setText(interval);
  placeWindow(this, where);
  raise();
}

void Kinmu::paintEvent(QPaintEvent*) {
  // The thin black edge round the popup.
  QPainter painter(this);
  painter.setPen(Qt::black);
  // The rectangle is shrunk by one pixel so the right and bottom edges of the outline fall inside
  // the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QString Kinmu::name() const {
  return name_->text();
}

QString Kinmu::interval() const {
  return interval_->text();
}

}  // namespace narabe::ui
