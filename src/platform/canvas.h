#pragma once

#include <QString>

class QImage;

namespace narabe {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct FontSpec {
  QString family;  // "ＭＳ ゴシック" and its kin; mapped to installed fonts
  double pointSize = 9.0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A drawing surface in its own units (a day picture's user scale, a printed
// page's twips). Drawings stay until cleared.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void clear() = 0;
  // A straight line widthPx device pixels wide.
  virtual void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) = 0;
  virtual void fillRect(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  // Text with its top-left corner at (x, y).
  virtual void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) = 0;
  // A picture stretched over the rectangle (x1, y1) .. (x2, y2).
  virtual void image(double x1, double y1, double x2, double y2, const QImage& picture) = 0;
  // A run of drawings between these may share one painter; they nest.
  virtual void beginBatch() {}
  virtual void endBatch() {}
};

// Draws a redraw's primitives through one painter for as long as it lives.
class CanvasBatch {
 public:
  explicit CanvasBatch(Canvas& canvas) : canvas_(canvas) { canvas_.beginBatch(); }
  ~CanvasBatch() { canvas_.endBatch(); }
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  Canvas& canvas_;
};

}  // namespace narabe
