/*
 * Draws the weekly shift table onto a Canvas in two layouts, the printed A4 page and the reduced
 * picture of the image window. Both go through one routine, draw, which takes a Style of scales,
 * line widths, font sizes and the blue rows' y table. shiftTableOf copies a week's times, names,
 * Sunday and day start into the ShiftTable that draw reads. Placed is a Canvas that scales and
 * moves every primitive before handing it to another canvas; simpleOnPage uses it to lay the
 * reduced picture on a page. dayHeader and hourNumber format the labels.
 */
#include "printing/shifttable.h"

#include "core/linerecord.h"
#include "core/widths.h"
#include "platform/printer.h"

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// Each day block is 2200 units high. Day d's rows are the tables below moved down by 2200 * d: day
// 2's first blue page row lies at 360 + 4400 = 4760.
constexpr int kBlock = 2200;
// Y of each of the kRows rows within a day block: the name, the blue bar on the page, the blue bar
// in the image (20 lower), and the red bar.
constexpr int kNameY[kRows] = {330, 573, 816, 1060, 1302, 1546, 1789, 2032};
constexpr int kBluePageY[kRows] = {360, 603, 846, 1089, 1332, 1576, 1819, 2062};
constexpr int kBlueImageY[kRows] = {380, 623, 866, 1109, 1352, 1596, 1839, 2082};
constexpr int kRedY[kRows] = {475, 718, 961, 1204, 1447, 1691, 1934, 2177};
// Nine horizontal grid lines in each block: the top line and one under each of the eight rows.
constexpr int kGridY[9] = {300, 543, 786, 1030, 1272, 1516, 1759, 2002, 2250};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

QString gothic() {
  return u"ＭＳ ゴシック"_s;
}
QString mincho() {
  return u"ＭＳ 明朝"_s;
}

// What tells the two layouts apart.
struct Style {
  // The line and text helpers multiply every coordinate by sx and sy, including the y values taken
  // from the tables.
  double sx;  // every x is multiplied by these
  double sy;
  // draw passes rangeX to the canvas as it stands, without sx, while rangeY is still multiplied by
  // sy.
  double rangeX;  // the week range's x, as it is multiplied
  double titleY;
  double rangeY;
  int separatorWidth;
  int barWidth;
  int markerWidth;
  // Points to one of the two y tables of kRows entries (page or image).
  const int* blueY;
  double titlePoints;
  double headerPoints;
  double namePoints;
  double hourPoints;
};

// CInt of a single-precision product, as the bar positions take it.
int cint(float v) {
  return static_cast<int>(roundHalfEven(static_cast<double>(v)));
}

// The grid is drawn first, then the bars, then all text, so text lies over the lines.
void draw(Canvas& c, const ShiftTable& t, const Style& s) {
  const auto line = [&](double x1, double y1, double x2, double y2, int width, Rgb colour) {
    c.line(x1 * s.sx, y1 * s.sy, x2 * s.sx, y2 * s.sy, width, colour);
  };
  const auto text = [&](double x, double y, const QString& what, const QString& family,
                        double points) {
    c.text(x * s.sx, y * s.sy, what, FontSpec{family, points, false, false}, kBlack);
  };

  for (int d = 0; d < kDays; ++d) {
    const int v = kBlock * d;
    for (int y : kGridY) line(100, y + v, 11444, y + v, 1, kBlack);
    // The day separator, 2280 below the block's top, in the layout's separator width.
    line(100, 2280 + v, 11444, 2280 + v, s.separatorWidth, kBlack);
  }
  // 25 hour lines, 356 units to the hour from x 1500, through every block: hour 24 lies at 1500 +
  // 8544 = 10044.
  for (int h = 0; h <= 24; ++h) line(1500 + 356 * h, 150, 1500 + 356 * h, 15630, 1, kBlack);

  for (int d = 0; d < kDays; ++d) {
    const int v = kBlock * d;
    // Blue rows take slots 0..7 and red rows slots 8..15 of the day.
    for (Lane lane : {Lane::Blue, Lane::Red}) {
      const bool blue = lane == Lane::Blue;
      const Rgb colour = blue ? kBlue : kRed;
      for (int r = 1; r <= kRows; ++r) {
        const int slot = blue ? r - 1 : r + 7;
        const int y = (blue ? s.blueY[r - 1] : kRedY[r - 1]) + v;
        for (int j = 0; j < kInputs; ++j) {
          // Each day holds 64 starts, 16 slots of 4 inputs, and each end sits kStarts after its
          // start. Day 1, red row 1, input 0 gives slot 8 and k = 64 + 32 = 96.
          const int k = d * 64 + slot * 4 + j;
          const int a = cint(t.times[k] * 356.0f);
          const int b = cint(t.times[k + kStarts] * 356.0f);
          // Hours become units at 356 to the hour; an input whose start is not before its end
          // draws no bar.
          if (a < b) line(1500 + a, y, 1500 + b, y, s.barWidth, colour);
        }
        // A short marker beside each row: left of the hour grid for blue, right of the 24-hour
        // line for red.
        if (blue)
          line(1400, y, 1480, y, s.markerWidth, colour);
        else
          line(10064, y, 10144, y, s.markerWidth, colour);
      }
    }
  }

  text(200, s.titleY, u"シフト勤務表"_s, gothic(), s.titlePoints);
  for (int d = 0; d < kDays; ++d) {
    const QString header = dayHeader(t.sunDay.addDays(d));
    text(100, kBlock * d + 100, header, mincho(), s.headerPoints);
    text(10500, kBlock * d + 100, header, mincho(), s.headerPoints);
  }
  const QString range = dayHeader(t.sunDay) + u"～"_s + dayHeader(t.sunDay.addDays(6));
  // Drawn straight on the canvas, so x is used as Style holds it and only y is scaled.
  c.text(s.rangeX, s.rangeY * s.sy, range, FontSpec{mincho(), s.headerPoints, false, false},
         kBlack);

  for (int d = 0; d < kDays; ++d) {
    const int v = kBlock * d;
    for (int r = 1; r <= kRows; ++r) {
      const int i = d * kSlotsPerDay + r - 1;
      // Names are cut to six characters. The left column holds the blue slot of the row and the
      // right column the red slot kRows further on.
      text(120, kNameY[r - 1] + v, leftChars(t.names[i], 6), gothic(), s.namePoints);
      text(10350, kNameY[r - 1] + v, leftChars(t.names[i + kRows], 6), gothic(), s.namePoints);
    }
  }
  // f runs to kDays inclusive, so there are eight rows of hour numbers: one at each block's top
  // and one below the last block.
  for (int f = 0; f <= kDays; ++f)
    for (int h = 0; h <= 24; ++h)
      text(1450 + 356 * h, kBlock * f + 100, hourNumber(h, t.s_time), mincho(), s.hourPoints);
}

// Hands every primitive on, scaled and moved.
class Placed : public Canvas {
 public:
  // Maps x to ox + x * kx and y to oy + y * ky.
  Placed(Canvas& target, double kx, double ky, double ox, double oy)
      : t_(target), kx_(kx), ky_(ky), ox_(ox), oy_(oy) {}
  // Does nothing, so a picture drawn through it never erases the target page.
  void clear() override {}
  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override {
    t_.line(X(x1), Y(y1), X(x2), Y(y2), widthPx, colour);
  }
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    t_.fillRect(X(x1), Y(y1), X(x2), Y(y2), colour);
  }
  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override {
    FontSpec scaled = font;
    // Font sizes follow the horizontal factor only.
    scaled.pointSize = font.pointSize * kx_;
    t_.text(X(x), Y(y), text, scaled, colour);
  }
  void image(double x1, double y1, double x2, double y2, const QImage& picture) override {
    t_.image(X(x1), Y(y1), X(x2), Y(y2), picture);
  }

 private:
  double X(double x) const { return ox_ + x * kx_; }
  double Y(double y) const { return oy_ + y * ky_; }
  Canvas& t_;
  double kx_, ky_, ox_, oy_;
};

}  // namespace

ShiftTable shiftTableOf(const StoreWeek& week, float s_time) {
  ShiftTable t;
  t.times = week.f_hairetsu();
  t.names = week.f_mem_set();
  t.sunDay = week.sun_day;
  t.s_time = s_time;
  return t;
}

// dayOfWeek runs 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0, so it takes "(日)".
QString dayHeader(const QDate& date) {
  static const char* const marks[7] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
  return QString::number(date.month()) + u'/' + QString::number(date.day()) +
         QString::fromUtf8(marks[date.dayOfWeek() % 7]);
}

QString hourNumber(int h, float s_time) {
  // The day start is added before rounding. From 25 on, 24 is taken off: with s_time 9, h 16 gives
  // 25 and prints 1, while h 15 prints 24.
  long long n = roundHalfEven(static_cast<double>(static_cast<float>(h) + s_time));
  if (n >= 25) n -= 24;
  return formatInteger(n);
}

void f_linepain1p(Canvas& canvas, const ShiftTable& table, double print_scale) {
  // Header and name fonts are 9 point only at a scale of exactly 1.0, and 8 point otherwise.
  const bool full = print_scale == 1.0;
  // The page keeps the heavy lines: separator 6, bars 8, markers 25, and the page's blue row
  // table.
  const Style style{print_scale, print_scale, 1600.0, 15700.0,          15700.0,          6,  8,
                    25,          kBluePageY,  11.0,   full ? 9.0 : 8.0, full ? 9.0 : 8.0, 8.0};
  draw(canvas, table, style);
}

void f_linepain1c(Canvas& canvas, const ShiftTable& table) {
  // The image shrinks x by 0.78 and y by 0.715, with rangeX already multiplied, and thin lines of
  // 2, 2 and 6.
  const Style style{0.78, 0.715,       1620.0 * 0.78, 15800.0, 15800.0, 2,  2,
                    6,    kBlueImageY, 9.0,           8.0,     8.0,     7.0};
  draw(canvas, table, style);
}

void simpleOnPage(Canvas& page, const ShiftTable& table) {
  constexpr double kMargin = 300.0;
  // k makes the 9300-twip-wide picture fill the page's width less both margins. Down the page, k
  // is also multiplied by the window's 0.6718084 twips per unit, since its units are shorter down
  // than across.
  const double k = (kA4WidthTwips - 2 * kMargin) / kImageWidthTwips;
  Placed placed(page, k, k * kImageTwipsPerUnitY, kMargin, kMargin);
  f_linepain1c(placed, table);
}

}  // namespace narabe
