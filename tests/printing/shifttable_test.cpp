/*
 * Tests the printed weekly shift table (f_linepain1p), its reduced on-screen image (f_linepain1c)
 * and the single-page fit (simpleOnPage), drawing each into fake::RecordingCanvas and picking out
 * ops by kind, width, colour or text. On the page each day is a block 2200 units tall, and bars
 * start at x = 1500 plus 356 units per hour. The scale argument multiplies the coordinates, and
 * the reduced image uses its own x and y factors, line widths and font sizes.
 */
#include "printing/shifttable.h"

#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

using Kind = fake::RecordingCanvas::Kind;
using Op = fake::RecordingCanvas::Op;

// Each tuple is (day, slot, start, end), set on input 1 of a week whose Sunday is 2009-04-05; the
// table is built with a day start of 0.
ShiftTable weekWith(std::initializer_list<std::tuple<int, int, float, float>> intervals) {
  StoreWeek week;
  week.sun_day = QDate(2009, 4, 5);
  for (const auto& [d, slot, start, end] : intervals)
    week.setInterval(SlotRef{d, slot}, 1, start, end);
  return shiftTableOf(week, 0.0f);
}

// The lines of a given width and colour, in drawing order.
QList<Op> linesOf(const fake::RecordingCanvas& c, int width, Rgb colour) {
  QList<Op> out;
  for (const Op& op : c.of(Kind::Line))
    if (op.widthPx == width && op.colour == colour) out.append(op);
  return out;
}

// Returns the first text op with exactly this text, or nullptr if there is none.
const Op* textAt(const fake::RecordingCanvas& c, const QString& text) {
  for (const Op& op : c.ops)
    if (op.kind == Kind::Text && op.text == text) return &op;
  return nullptr;
}

TEST(ShiftPage, BarsFromTheMarksAndEqualPositionsDrawNothing) {
  // Sunday blue 1: 前日 to 4; Sunday red 1: 20 to 翌日; Monday blue 2: a
  // sliver whose two positions round alike.
  const ShiftTable t = weekWith({{0, 0, -1.0f, 4.0f}, {0, 8, 20.0f, 25.0f}, {1, 1, 3.0f, 3.001f}});
  fake::RecordingCanvas c;
  f_linepain1p(c, t, 1.0);
  const QList<Op> blue = linesOf(c, 8, Rgb{0, 0, 255});
  ASSERT_EQ(blue.size(), 1);
  // A start of -1 lands one hour left of the axis: 1500 − 356 = 1144.
  EXPECT_EQ(blue[0].x1, 1144);
  EXPECT_EQ(blue[0].x2, 1500 + 1424);
  EXPECT_EQ(blue[0].y1, 360);
  const QList<Op> red = linesOf(c, 8, Rgb{255, 0, 0});
  ASSERT_EQ(red.size(), 1);
  EXPECT_EQ(red[0].x1, 1500 + 7120);
  // An end of 25 lands at 1500 + 25 × 356 = 10400.
  EXPECT_EQ(red[0].x2, 10400);
  EXPECT_EQ(red[0].y1, 475);
  // Every row of every day has its marker, bars or not.
  const QList<Op> blueMarkers = linesOf(c, 25, Rgb{0, 0, 255});
  const QList<Op> redMarkers = linesOf(c, 25, Rgb{255, 0, 0});
  // Seven days of 8 rows give 56 markers per lane; index 9 is Monday's second row, and index 55 is
  // Saturday's eighth.
  ASSERT_EQ(blueMarkers.size(), 56);
  ASSERT_EQ(redMarkers.size(), 56);
  EXPECT_EQ(blueMarkers[9].x1, 1400);
  EXPECT_EQ(blueMarkers[9].x2, 1480);
  EXPECT_EQ(blueMarkers[9].y1, 2200 + 603);  // Monday, row 2
  EXPECT_EQ(redMarkers[55].x1, 10064);
  EXPECT_EQ(redMarkers[55].y1, 6 * 2200 + 2177);
}

TEST(ShiftPage, GridTitleHeadersAndRange) {
  fake::RecordingCanvas c;
  f_linepain1p(c, weekWith({}), 1.0);
  const QList<Op> thin = linesOf(c, 1, Rgb{0, 0, 0});
  // Each day contributes 9 thin horizontal lines, 63 in all, followed by 25 hour lines for hours 0
  // to 24.
  ASSERT_EQ(thin.size(), 7 * 9 + 25);
  EXPECT_EQ(thin[0].x1, 100);
  EXPECT_EQ(thin[0].x2, 11444);
  EXPECT_EQ(thin[0].y1, 300);
  EXPECT_EQ(thin[7 * 9].x1, 1500);  // the first hour line
  EXPECT_EQ(thin[7 * 9].y1, 150);
  EXPECT_EQ(thin[7 * 9].y2, 15630);
  const QList<Op> separators = linesOf(c, 6, Rgb{0, 0, 0});
  // The last of the seven day separators lies 80 units below the top of Saturday's block plus
  // 2200.
  ASSERT_EQ(separators.size(), 7);
  EXPECT_EQ(separators[6].y1, 2280 + 6 * 2200);

  const struct {
    const char* text;
    double x;
    double y;
    double points;
    const char* family;
  } texts[] = {{"シフト勤務表", 200, 15700, 11, "ＭＳ ゴシック"},
               {"4/5(日)", 100, 100, 9, "ＭＳ 明朝"},
               {"4/11(土)", 100, 6 * 2200 + 100, 9, "ＭＳ 明朝"},
               {"4/5(日)～4/11(土)", 1600, 15700, 9, "ＭＳ 明朝"}};
  for (const auto& e : texts) {
    const Op* op = textAt(c, QString::fromUtf8(e.text));
    ASSERT_NE(op, nullptr) << e.text;
    EXPECT_EQ(op->x1, e.x) << e.text;
    EXPECT_EQ(op->y1, e.y) << e.text;
    EXPECT_EQ(op->font.pointSize, e.points) << e.text;
    EXPECT_EQ(op->font.family, QString::fromUtf8(e.family)) << e.text;
  }
}

TEST(ShiftPage, SmallPrintScalesAllButTheRangesX) {
  fake::RecordingCanvas normal;
  fake::RecordingCanvas small;
  const ShiftTable t = weekWith({{2, 3, 1.0f, 2.0f}});
  f_linepain1p(normal, t, 1.0);
  // At a scale of 0.9 every x and y is multiplied by 0.9, except the range text's x, which stays
  // at 1600; line widths do not scale.
  f_linepain1p(small, t, 0.9);
  ASSERT_EQ(normal.ops.size(), small.ops.size());
  const QString range = u"4/5(日)～4/11(土)"_s;
  for (qsizetype i = 0; i < normal.ops.size(); ++i) {
    const Op& n = normal.ops[i];
    const Op& s = small.ops[i];
    const bool isRange = n.kind == Kind::Text && n.text == range;
    EXPECT_DOUBLE_EQ(s.x1, isRange ? 1600.0 : n.x1 * 0.9) << i;
    EXPECT_DOUBLE_EQ(s.y1, n.y1 * 0.9) << i;
    EXPECT_DOUBLE_EQ(s.x2, n.x2 * 0.9) << i;
    EXPECT_EQ(s.widthPx, n.widthPx) << i;
  }
  // The date heading drops from 9 points to 8, while the title keeps 11.
  EXPECT_EQ(textAt(small, u"4/5(日)"_s)->font.pointSize, 8);
  EXPECT_EQ(textAt(small, u"シフト勤務表"_s)->font.pointSize, 11);
}

TEST(ShiftPage, HourNumbersFollowTheDayStart) {
  QStringList expected;
  for (int h = 0; h <= 24; ++h)
    expected.append(QString(u' ') + QString::number((h + 7 - 1) % 24 + 1));
  QStringList got;
  for (int h = 0; h <= 24; ++h) got.append(hourNumber(h, 7.0f));
  EXPECT_EQ(got, expected);  // 7 .. 24, 1 .. 7
  EXPECT_EQ(hourNumber(0, 0.0f), QStringLiteral(" 0"));
  EXPECT_EQ(hourNumber(24, 0.0f), QStringLiteral(" 24"));

  StoreWeek week;
  week.sun_day = QDate(2009, 4, 5);
  fake::RecordingCanvas c;
  f_linepain1p(c, shiftTableOf(week, 7.0f), 1.0);
  int hours = 0;
  for (const Op& op : c.of(Kind::Text))
    if (op.font.pointSize == 8 && op.font.family == u"ＭＳ 明朝"_s) ++hours;
  // 200 texts in 8-point Mincho appear: eight sets of the 25 hour labels.
  EXPECT_EQ(hours, 8 * 25);
}

TEST(ShiftPage, NamesAreCutToSixCharacters) {
  StoreWeek week;
  week.sun_day = QDate(2009, 4, 5);
  week.setName(SlotRef{0, 0}, u"長い名前の店員さん"_s);
  // Day 6, slot 15 is Saturday's red row 8. Its name begins with a character outside the BMP,
  // which must count as one character, not two UTF-16 units.
  week.setName(SlotRef{6, 15}, u"𠮷田花子様です"_s);
  fake::RecordingCanvas c;
  f_linepain1p(c, shiftTableOf(week, 0.0f), 1.0);
  const Op* blue = textAt(c, u"長い名前の店"_s);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->x1, 120);
  EXPECT_EQ(blue->y1, 330);
  const Op* red = textAt(c, u"𠮷田花子様で"_s);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->x1, 10350);
  EXPECT_EQ(red->y1, 6 * 2200 + 2032);
}

// The reduced image multiplies x by 0.78 and y by 0.715. It draws blue bars 20 units lower than
// the page does, 380 rather than 360, and uses its own widths (2 for bars and separators, 6 for
// markers) and smaller fonts.
TEST(ShiftImage, ReducedWithItsOwnWidthsAndFonts) {
  fake::RecordingCanvas c;
  f_linepain1c(c, weekWith({{0, 0, 1.0f, 2.0f}, {0, 8, 1.0f, 2.0f}}));
  const QList<Op> blue = linesOf(c, 2, Rgb{0, 0, 255});
  ASSERT_EQ(blue.size(), 1);
  EXPECT_DOUBLE_EQ(blue[0].x1, (1500 + 356) * 0.78);
  EXPECT_DOUBLE_EQ(blue[0].y1, 380 * 0.715);  // 20 lower than on the page
  const QList<Op> red = linesOf(c, 2, Rgb{255, 0, 0});
  ASSERT_EQ(red.size(), 1);
  EXPECT_DOUBLE_EQ(red[0].y1, 475 * 0.715);
  EXPECT_EQ(linesOf(c, 6, Rgb{0, 0, 255}).size(), 56);  // markers
  EXPECT_EQ(linesOf(c, 2, Rgb{0, 0, 0}).size(), 7);     // day separators
  const Op* title = textAt(c, u"シフト勤務表"_s);
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->x1, 200 * 0.78);
  EXPECT_DOUBLE_EQ(title->y1, 15800 * 0.715);
  EXPECT_EQ(title->font.pointSize, 9);
  const Op* range = textAt(c, u"4/5(日)～4/11(土)"_s);
  ASSERT_NE(range, nullptr);
  EXPECT_DOUBLE_EQ(range->x1, 1620 * 0.78);
  EXPECT_EQ(range->font.pointSize, 8);
  EXPECT_EQ(textAt(c, QStringLiteral(" 0"))->font.pointSize, 7);
}

TEST(ShiftImage, OnOnePageKeepsItsProportions) {
  fake::RecordingCanvas window;
  fake::RecordingCanvas page;
  const ShiftTable t = weekWith({{0, 0, 1.0f, 2.0f}});
  f_linepain1c(window, t);
  // Drawing the same table on one page must produce the same ops as the window image, all kept
  // inside the A4 height and 300 units short of the A4 width.
  simpleOnPage(page, t);
  ASSERT_EQ(window.ops.size(), page.ops.size());
  double right = 0;
  double bottom = 0;
  for (const Op& op : page.ops) {
    right = std::max({right, op.x1, op.x2});
    bottom = std::max({bottom, op.y1, op.y2});
  }
  EXPECT_LE(right, kA4WidthTwips - 300);
  EXPECT_LE(bottom, kA4HeightTwips);
}

}  // namespace
}  // namespace narabe
