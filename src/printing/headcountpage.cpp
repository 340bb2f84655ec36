/*
 * Draws the headcount charts: a row of counts as lines between chart points, the requirement as a
 * step line per quarter hour with red marks where staff fall short, and the weekly page
 * n_linepain1p, which stacks seven day blocks of 1600 units. Heights map a count to a y inside a
 * block, and requirements above 5 are drawn at 5. The page draws the grid first, then each store's
 * count and requirement lines, then the shortfall lines under the title, then every label.
 */
#include "printing/headcountpage.h"

#include "core/linerecord.h"
#include "printing/shifttable.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// kFrame holds the offsets of the six grid lines of a block, from count 5 at the top down to 0.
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
  // Stops one short of the end, so an empty or one-point list draws nothing.
  for (qsizetype k = 0; k + 1 < points.size(); ++k)
    canvas.line(points[k].x(), points[k].y(), points[k + 1].x(), points[k + 1].y(), 2, colour);
}

Rgb requirementColour(int store) {
  static const Rgb colours[3] = {{0, 160, 0}, {255, 128, 0}, {160, 0, 160}};
  // Stores outside 1..3 take the nearest colour: store 0 is green, store 7 purple.
  return colours[std::clamp(store, 1, 3) - 1];
}

void drawRequirementRow(Canvas& canvas, const Demand& demand, const Shortfall& shortfall, int day,
                        Rgb colour, const Heights& heights) {
  const auto& need = demand.need[static_cast<size_t>(day)];
  // The requirement is kept per hour, so quarter step k reads hour k / 4 (step 9 reads hour 2);
  // the cap at 5 keeps the index inside the heights.
  const auto y = [&](int k) { return heights[std::min(need[static_cast<size_t>(k / 4)], 5)]; };
  for (int k = 0; k < kQuarterSteps; ++k) {
    // 89 units are a quarter of 356, the width of an hour: step 0 spans 45 to 134.
    const double x = 45 + 89 * k;
    canvas.line(x, y(k), x + 89, y(k), 1, colour);
    // A riser joins two steps only where the height changes, and none follows the last step.
    if (k + 1 < kQuarterSteps && y(k + 1) != y(k))
      canvas.line(x + 89, y(k), x + 89, y(k + 1), 1, colour);
    // A short quarter gets a red strip 15 to 55 units past the count-zero height.
    if (shortfall[static_cast<size_t>(day)][static_cast<size_t>(k)] > 0)
      canvas.fillRect(x, heights[0] + 15, x + 89, heights[0] + 55, Rgb{255, 0, 0});
  }
}

QString shortfallText(const QList<std::pair<int, Shortfall>>& stores, int day, float s_time) {
  QStringList parts;
  for (const auto& [store, shortfall] : stores) {
    const QString line = shortfallLine(shortfall, day, s_time);
    if (line.isEmpty()) continue;
    // With several stores each part is prefixed by its store number as a full-width digit, which
    // holds for single-digit numbers only.
    parts.append(stores.size() > 1 ? u"店舗"_s + QChar(char16_t(0xFF10 + store)) + u' ' + line
                                   : line);
  }
  return parts.join(u"　"_s);
}

void n_linepain1p(Canvas& c, const QList<PrintedStore>& stores, const QDate& sunDay, float s_time) {
  for (int d = 0; d < kDays; ++d) {
    const int D = kBlock * d;
    // Six grid lines per day, and a thick rule under each block at 1680.
    for (int g : kFrame) c.line(1400, 300 + D + g, 10144, 300 + D + g, 1, kBlack);
    c.line(100, 1680 + D, 11144, 1680 + D, 6, kBlack);
  }
  // 25 hour lines, 0 to 24, crossing all blocks.
  for (int h = 0; h <= 24; ++h) c.line(1500 + 356 * h, 150, 1500 + 356 * h, 11400, 1, kBlack);

  QList<std::pair<int, Shortfall>> short_;
  for (const PrintedStore& s : stores) {
    const Heights& y = printHeights(s.store);
    const Rgb colour = colourOf(s.store);
    const Rgb need = requirementColour(s.store);
    for (int d = 0; d < kDays; ++d) {
      const int base = 300 + kBlock * d;
      // Count lines start 45 units right of the hour line at 1500, on the same 89-unit quarters.
      for (int k = 0; k + 1 < kQuarterSteps; ++k)
        c.line(1545 + 89 * k, base + y[countAt(s.counts, d, k)], 1545 + 89 * (k + 1),
               base + y[countAt(s.counts, d, k + 1)], 6, colour);
      // A store with an empty demand gets no requirement line, no red marks and no place in the
      // shortfall list.
      if (s.demand == Demand{}) continue;
      for (int k = 0; k < kQuarterSteps; ++k) {
        const int n =
            std::min(s.demand.need[static_cast<size_t>(d)][static_cast<size_t>(k / 4)], 5);
        c.line(1545 + 89 * k, base + y[n], 1545 + 89 * (k + 1), base + y[n], 2, need);
        if (s.shortfall[static_cast<size_t>(d)][static_cast<size_t>(k)] > 0)
          c.fillRect(1545 + 89 * k, base + 1250, 1545 + 89 * (k + 1), base + 1290, Rgb{255, 0, 0});
      }
    }
    if (!(s.demand == Demand{})) short_.append({s.store, s.shortfall});
  }
  // The day blocks leave no room under the charts: the shortfall of each
  // day is listed under the page's title.
  int listed = 0;
  // Only days with text advance the row, so the list runs 260 units apart from 12400 without gaps.
  for (int d = 0; d < kDays; ++d) {
    const QString line = shortfallText(short_, d, s_time);
    if (line.isEmpty()) continue;
    c.text(1800, 12400 + 260 * listed++, dayHeader(sunDay.addDays(d)) + u"　"_s + line, mincho(9),
           Rgb{255, 0, 0});
  }

  c.text(200, 12000, u"人数割り当て表"_s, FontSpec{u"ＭＳ ゴシック"_s, 11, false, false}, kBlack);
  for (int d = 0; d < kDays; ++d) {
    const QString header = dayHeader(sunDay.addDays(d));
    c.text(100, kBlock * d + 700, header, mincho(9), kBlack);
    c.text(10500, kBlock * d + 700, header, mincho(9), kBlack);
  }
  c.text(1800, 12000, dayHeader(sunDay) + u"～"_s + dayHeader(sunDay.addDays(6)), mincho(9),
         kBlack);
  // Hour numbers sit over each block's top and once more below the last block, eight rows in all.
  for (int f = 0; f <= kDays; ++f)
    for (int h = 0; h <= 24; ++h)
      c.text(1450 + 356 * h, kBlock * f + 100, hourNumber(h, s_time), mincho(8), kBlack);
  for (int d = 0; d < kDays; ++d) {
    for (int w = 0; w <= 5; ++w) {
      const int y = 240 + kBlock * d + kFrame[w];
      // The top line stands for five or more; the others read 4 down to 0.
      const QString label = w == 0 ? u"5以上"_s : formatInteger(5 - w);
      // The wider top label starts further left.
      c.text(w == 0 ? 1030 : 1200, y, label, mincho(8), kBlack);
      c.text(10154, y, label, mincho(8), kBlack);
    }
  }
}

}  // namespace narabe
