#include "ui/common/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace narabe::ui {

PictureBox::PictureBox(int clientWidthPx, int clientHeightPx, double userWidth, double userHeight,
                       QWidget* parent)
    : QWidget(parent),
      clientWidth_(clientWidthPx),
      clientHeight_(clientHeightPx),
      userWidth_(userWidth),
      userHeight_(userHeight) {
  setFixedSize(clientWidthPx + 2 * kBorder, clientHeightPx + 2 * kBorder);
  setAttribute(Qt::WA_OpaquePaintEvent);
  layerFor();
}

ImageCanvas& PictureBox::layerFor() {
  // The layer follows the screen's pixel ratio so that bars stay sharp.
  const qreal ratio = devicePixelRatioF();
  if (!layer_ || layer_->image().devicePixelRatio() != ratio) {
    layer_ = std::make_unique<ImageCanvas>(clientWidth_, clientHeight_, ratio, userWidth_,
                                           userHeight_, background_);
  }
  return *layer_;
}

void PictureBox::setBackground(Rgb colour) {
  background_ = colour;
  layer_.reset();
  layerFor();
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(212, 208, 200));
  painter.translate(kBorder, kBorder);
  painter.drawImage(QPoint(0, 0), layer_->image());
  painter.setClipRect(0, 0, clientWidth_, clientHeight_);
  if (overlay_) overlay_(painter);
}

QPointF PictureBox::toUnits(QPointF p) const {
  return QPointF((p.x() - kBorder) * userWidth_ / clientWidth_,
                 (p.y() - kBorder) * userHeight_ / clientHeight_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->button(), toUnits(event->position()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  emit moved(event->buttons(), toUnits(event->position()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->button(), toUnits(event->position()));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(toUnits(event->position()));
}

void PictureBox::Surface::beginBatch() {
  box_.layerFor().beginBatch();
  if (box_.mirror_) box_.mirror_->beginBatch();
}

void PictureBox::Surface::endBatch() {
  box_.layerFor().endBatch();
  if (box_.mirror_) box_.mirror_->endBatch();
}

void PictureBox::Surface::clear() {
  box_.layerFor().clear();
  if (box_.mirror_) box_.mirror_->clear();
  box_.update();
}

void PictureBox::Surface::line(double x1, double y1, double x2, double y2, int widthPx,
                               Rgb colour) {
  box_.layerFor().line(x1, y1, x2, y2, widthPx, colour);
  if (box_.mirror_) box_.mirror_->line(x1, y1, x2, y2, widthPx, colour);
  box_.update();
}

void PictureBox::Surface::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  box_.layerFor().fillRect(x1, y1, x2, y2, colour);
  if (box_.mirror_) box_.mirror_->fillRect(x1, y1, x2, y2, colour);
  box_.update();
}

void PictureBox::Surface::text(double x, double y, const QString& text, const FontSpec& font,
                               Rgb colour) {
  box_.layerFor().text(x, y, text, font, colour);
  if (box_.mirror_) box_.mirror_->text(x, y, text, font, colour);
  box_.update();
}

void PictureBox::Surface::image(double x1, double y1, double x2, double y2, const QImage& picture) {
  box_.layerFor().image(x1, y1, x2, y2, picture);
  if (box_.mirror_) box_.mirror_->image(x1, y1, x2, y2, picture);
  box_.update();
}

}  // namespace narabe::ui
