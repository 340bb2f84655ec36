/*
 * Implements the picture box. Drawing calls reach the Surface canvas, which appends each primitive
 * to the DrawingList, hands it to the mirror when one is set, and asks for a repaint through
 * drawn(). The paint event draws the border, then the base image and the list clipped to the
 * client area, then the overlay. Mouse positions are converted to user units before they are
 * emitted.
 */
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
  // The border of kBorder pixels on each side adds 4 to each dimension: a 300 x 200 client gives a
  // 304 x 204 widget.
  setFixedSize(clientWidthPx + 2 * kBorder, clientHeightPx + 2 * kBorder);
  // paintEvent fills every pixel of the widget, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// Past this many primitives since the last clear, the layer becomes an image:
// a guide line dragged across a picture adds one at every mouse move.
constexpr qsizetype kMaxDrawing = 2000;

}  // namespace

void PictureBox::drawn() {
  // layer() renders base_ and the list into one image, which becomes the new base. Paint time
  // stays bounded however long drawing goes on without a clear.
  if (drawing_.size() > kMaxDrawing) {
    base_ = layer();
    drawing_.clear();
  }
  update();
}

DrawingArea PictureBox::area() const {
  return DrawingArea{QSize(clientWidth_, clientHeight_), devicePixelRatioF(), userWidth_,
                     userHeight_, background_};
}

QImage PictureBox::layer() const {
  return drawing_.toImage(area(), base_);
}

void PictureBox::setBackground(Rgb colour) {
  background_ = colour;
  base_ = QImage();
  drawing_.clear();
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An outer ring of mid grey and a second of light grey make up the two-pixel border; the layer
  // then paints from the client origin.
  painter.fillRect(rect(), QColor(128, 128, 128));
  painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(212, 208, 200));
  painter.translate(kBorder, kBorder);
  painter.setClipRect(0, 0, clientWidth_, clientHeight_);
  drawing_.paint(painter, area(), base_);
  if (overlay_) overlay_(painter);
}

QPointF PictureBox::toUnits(QPointF p) const {
  // Removes the border, then scales: with a 300-pixel-wide client spanning 600 units, widget x 52
  // gives (52 − 2) × 600 / 300 = 100.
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
  // Batches reach only the mirror; the box itself repaints after each primitive.
  if (box_.mirror_) box_.mirror_->beginBatch();
}

void PictureBox::Surface::endBatch() {
  if (box_.mirror_) box_.mirror_->endBatch();
}

void PictureBox::Surface::clear() {
  box_.base_ = QImage();
  box_.drawing_.clear();
  if (box_.mirror_) box_.mirror_->clear();
  box_.update();
}

void PictureBox::Surface::line(double x1, double y1, double x2, double y2, int widthPx,
                               Rgb colour) {
  box_.drawing_.line(x1, y1, x2, y2, widthPx, colour);
  if (box_.mirror_) box_.mirror_->line(x1, y1, x2, y2, widthPx, colour);
  box_.drawn();
}

void PictureBox::Surface::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  box_.drawing_.fillRect(x1, y1, x2, y2, colour);
  if (box_.mirror_) box_.mirror_->fillRect(x1, y1, x2, y2, colour);
  box_.drawn();
}

void PictureBox::Surface::text(double x, double y, const QString& text, const FontSpec& font,
                               Rgb colour) {
  box_.drawing_.text(x, y, text, font, colour);
  if (box_.mirror_) box_.mirror_->text(x, y, text, font, colour);
  box_.drawn();
}

void PictureBox::Surface::image(double x1, double y1, double x2, double y2, const QImage& picture) {
  box_.drawing_.image(x1, y1, x2, y2, picture);
  if (box_.mirror_) box_.mirror_->image(x1, y1, x2, y2, picture);
  box_.drawn();
}

}  // namespace narabe::ui
