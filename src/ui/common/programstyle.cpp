#include "ui/common/programstyle.h"

#include "frame_image.inc"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QVariant>

namespace narabe::ui {

namespace {

// An icon of the base style, asked for when it is first drawn or measured.
class DeferredIcon : public QIconEngine {
 public:
  DeferredIcon(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return icon().isNull(); }
  QString key() const override { return QStringLiteral("narabe-deferred"); }
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

 private:
  const QIcon& icon() {
    if (!loaded_) {
      loaded_ = true;
      if (style_) icon_ = style_->standardIcon(which_);
    }
    return icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  bool loaded_ = false;
  QIcon icon_;
};

// A property rather than a style of the box's own: a style per box cost each
// box a polish of its own, and the program a second instance of its base.
constexpr char kFlatBox[] = "narabeFlatBox";

const QPixmap& frameImage() {
  static const QPixmap image =
      QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(kFrameImagePixels), kFrameImageWidth,
                                kFrameImageHeight, kFrameImageWidth * 4, QImage::Format_ARGB32));
  return image;
}

}  // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

void ProgramStyle::setFlatBox(QWidget* box) {
  if (flatBox(box)) return;
  box->setProperty(kFlatBox, true);
  box->update();
}

bool ProgramStyle::flatBox(const QWidget* widget) {
  return widget && widget->property(kFlatBox).toBool();
}

bool ProgramStyle::fusion() const {
  return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Only when no option decides the icon: the deferred one is asked for
  // without it.
  if ((icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) &&
      !option)
    return QIcon(new DeferredIcon(baseStyle(), icon));
  return QProxyStyle::standardIcon(icon, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && flatBox(widget)) {
    if (element == PE_PanelLineEdit)
      painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return;
  }
  if (element == PE_FrameGroupBox && fusion()) {
    // Fusion's own geometry: below the title, or only a little way down on
    // a box with neither title nor check box.
    constexpr int kTopMargin = 3;
    int top = kTopMargin;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
      top +=
          qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      frameImage());
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  if (metric == PM_DefaultFrameWidth && flatBox(widget)) return 1;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace narabe::ui
