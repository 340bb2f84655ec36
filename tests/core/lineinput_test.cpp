/*
 * Tests the line-input helpers. They snap an hour value to a time and write it as elapsed hours
 * and as a clock time. They give the text shown at drag ends, the guide's x positions and the
 * hours read back from them, the band and row under a y position, and the popup text for the input
 * under a position.
 */
#include "core/lineinput.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

TEST(LineInput, SnappedTimes) {
  const struct {
    double b;
    float s_time;
    int tani;
    const char* hours;
    const char* clock;
  } cases[] = {
      {2.6, 7, 0, "02:30", "09:30"},  {2.7, 7, 0, "02:45", "09:45"}, {9.3, 0, 1, "09:00", "09:00"},
      {9.95, 0, 1, "10:00", "10:00"}, {9.4, 0, 1, "09:30", "09:30"}, {0.1, 6, 0, "00:00", "06:00"},
      {23.9, 1, 0, "24:00", "25:00"},  // the clock hour reads 25 at the wrap
      {20.0, 7, 0, "20:00", "03:00"},
  };
  for (const auto& c : cases) {
    // clockText adds s_time to the snapped hours, so 2:30 plus 7 reads 09:30 and 20:00 plus 7
    // reads 03:00.
    const SnappedTime t = snapTime(c.b, c.s_time, c.tani);
    EXPECT_EQ(t.hoursText(), QString::fromUtf8(c.hours)) << c.b;
    EXPECT_EQ(t.clockText(), QString::fromUtf8(c.clock)) << c.b;
  }
}

TEST(LineInput, DragEndsAndGuide) {
  // A position past the day's end or before its start reads as the next-day or previous-day text
  // instead of a time.
  EXPECT_EQ(dragEndText(24.5, 0, 0, false), u"翌日"_s);
  EXPECT_EQ(dragEndText(-0.2, 0, 0, false), u"前日"_s);
  EXPECT_EQ(label10Text(u"前日"_s, dragEndText(9.9, 0, 1, true)), u"前日～10:00"_s);
  EXPECT_EQ(dragEndText(9.3, 0, 1, true), u"09:15"_s);  // before the day: 15-minute steps
  EXPECT_EQ(guideStartX(u"02:30"_s), 2.5 * 356);
  EXPECT_EQ(guideStartX(u"前日"_s), 0.0);
  // 25 hours gives 8544, which is 24 × 356, so the end is held at 24 hours while 3 hours scales
  // plainly.
  EXPECT_EQ(guideEndX(25.0), 8544.0);
  EXPECT_EQ(guideEndX(3.0), 3 * 356.0);
  EXPECT_DOUBLE_EQ(panelHours(356 * 2.6), 2.6);
  // The input is 1455 + 356, scaled by 97/96. Undoing the scale and the 1455 offset leaves 356,
  // which reads as one hour.
  EXPECT_DOUBLE_EQ(windowHours((1455 + 356.0) * 97 / 96), 1.0);
}

TEST(LineInput, RowBands) {
  const struct {
    double y;
    bool inside;
    Lane lane;
    int row;
  } cases[] = {{0, false, Lane::Blue, 0},    {1, true, Lane::Blue, 1},  {121, true, Lane::Blue, 1},
               {122, true, Lane::Red, 1},    {400, true, Lane::Red, 2}, {1930, true, Lane::Red, 8},
               {1931, false, Lane::Blue, 0}, {1821, true, Lane::Red, 8}};
  for (const auto& c : cases) {
    // A y of 0 or 1931 falls outside every band, and the step from 121 to 122 is where Blue gives
    // way to Red within row 1.
    const auto band = bandAt(c.y);
    ASSERT_EQ(band.has_value(), c.inside) << c.y;
    if (band) {
      EXPECT_EQ(band->lane, c.lane) << c.y;
      EXPECT_EQ(band->row, c.row) << c.y;
    }
  }
}

TEST(LineInput, BarPopupText) {
  StoreWeek week;
  const SlotRef slot{0, 0};
  week.setInterval(slot, 1, -1.0f, 3.5f);
  week.setInterval(slot, 2, 3.0f, 8.0f);
  week.setInterval(slot, 3, 20.0f, 25.0f);
  const struct {
    double b;
    const char* text;  // "" for nothing
  } cases[] = {{1.0, "前日～9:30"},
               {3.2, "9:00～14:00"},  // the last input holding b
               {10.0, ""},
               {22.0, "2:00～翌日"}};
  for (const auto& c : cases)
    EXPECT_EQ(barText(week, slot, c.b, 6.0f).value_or(QString()), QString::fromUtf8(c.text)) << c.b;
  EXPECT_FALSE(barText(week, SlotRef{1, 1}, 0.0, 6.0f));  // empty inputs show nothing
}

}  // namespace
}  // namespace narabe
