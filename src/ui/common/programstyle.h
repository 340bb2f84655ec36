#pragma once

#include <QProxyStyle>

namespace narabe::ui {

// The program's application style: the desktop's own style, which it draws
// through, except for two images Fusion would decode from PNG at start-up:
// - the menu bar's extension arrow, decoded only when first shown (it never
//   is while the menu bar fits);
// - the group-box frame, drawn from the pixels of Qt's own image, which the
//   build reads once.
// Decoding them at start-up had Qt load every image format plugin to ask
// whether it reads PNG, and kept them all resident.
// It also draws the design's coloured text boxes: a thin grey frame round
// the box's own background.
class ProgramStyle : public QProxyStyle {
 public:
  // Over the given style, or the desktop's when none is given; takes it.
  explicit ProgramStyle(QStyle* base = nullptr);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // Marks a text box to be drawn with the design's thin frame.
  static void setFlatBox(QWidget* box);

 private:
  bool fusion() const;
  static bool flatBox(const QWidget* widget);
};

}  // namespace narabe::ui
