#include "printing/headcountpage.h"

#include "core/linerecord.h"
#include "printing/shifttable.h"

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

constexpr int kBlock = 1600;
constexpr int kFrame[6] = {0, 243, 486, 730, 972, 1216};
constexpr Rgb kBlack{0, 0, 0};

Rgb colourOf(int store) {
  const StoreColour c = storeColour(store);
  return Rgb{c.r, c.g, c.b};
}

FontSpec mincho(double points) {
  return FontSpec{u"ＭＳ 明朝"_s, points, false, false};
}

}  // namespace

void drawHeadcountRow(Canvas& canvas, const Headcount& counts, int day, Rgb colour,
                      const Heights& heights, bool clear) {
  if (clear) canvas.clear();
  const QList<QPointF> points = chartPoints(counts, day, heights);
  for (qsizetype k = 0; k + 1 < points.size(); ++k)
    canvas.line(points[k].x(), points[k].y(), points[k + 1].x(), points[k + 1].y(), 2, colour);
}

void n_linepain1p(Canvas& c, const QList<PrintedStore>& stores, const QDate& sunDay, float s_time) {
  for (int d = 0; d < kDays; ++d) {
    const int D = kBlock * d;
    for (int g : kFrame) c.line(1400, 300 + D + g, 10144, 300 + D + g, 1, kBlack);
    c.line(100, 1680 + D, 11144, 1680 + D, 6, kBlack);
  }
  for (int h = 0; h <= 24; ++h) c.line(1500 + 356 * h, 150, 1500 + 356 * h, 11400, 1, kBlack);

  for (const PrintedStore& s : stores) {
    const Heights& y = printHeights(s.store);
    const Rgb colour = colourOf(s.store);
    for (int d = 0; d < kDays; ++d) {
      const int base = 300 + kBlock * d;
      for (int k = 0; k + 1 < kQuarterSteps; ++k)
        c.line(1545 + 89 * k, base + y[countAt(s.counts, d, k)], 1545 + 89 * (k + 1),
               base + y[countAt(s.counts, d, k + 1)], 6, colour);
    }
  }

  c.text(200, 12000, u"人数割り当て表"_s, FontSpec{u"ＭＳ ゴシック"_s, 11, false, false}, kBlack);
  for (int d = 0; d < kDays; ++d) {
    const QString header = dayHeader(sunDay.addDays(d));
    c.text(100, kBlock * d + 700, header, mincho(9), kBlack);
    c.text(10500, kBlock * d + 700, header, mincho(9), kBlack);
  }
  c.text(1800, 12000, dayHeader(sunDay) + u"～"_s + dayHeader(sunDay.addDays(6)), mincho(9),
         kBlack);
  for (int f = 0; f <= kDays; ++f)
    for (int h = 0; h <= 24; ++h)
      c.text(1450 + 356 * h, kBlock * f + 100, hourNumber(h, s_time), mincho(8), kBlack);
  for (int d = 0; d < kDays; ++d) {
    for (int w = 0; w <= 5; ++w) {
      const int y = 240 + kBlock * d + kFrame[w];
      const QString label = w == 0 ? u"5以上"_s : formatInteger(5 - w);
      c.text(w == 0 ? 1030 : 1200, y, label, mincho(8), kBlack);
      c.text(10154, y, label, mincho(8), kBlack);
    }
  }
}

}  // namespace narabe
