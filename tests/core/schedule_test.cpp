/*
 * Pins the slot-array layout, the StoreWeek views over it, weekday dates and labels, day-button
 * navigation and dateSerial's rollover with worked values. Each test builds its own StoreWeek, so
 * the tests share no state.
 */
#include "core/schedule.h"
#include "core/dates.h"
#include "core/view.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// The rows fit start = d·64 + s·4 + (j − 1), with the end 448 cells further on. For example, day
// 4, slot 15, frame 4 gives 256 + 60 + 3 = 319 and 767.
TEST(SlotArrayIndex, FollowsTheFileOrder) {
  struct Case {
    int d, s, j, start, end;
  } cases[] = {
      {0, 0, 1, 0, 448},    {0, 0, 4, 3, 451},    {0, 8, 1, 32, 480},
      {4, 15, 4, 319, 767}, {6, 15, 4, 447, 895}, {1, 0, 1, 64, 512},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startIndex(c.d, c.s, c.j), c.start);
    EXPECT_EQ(endIndex(c.d, c.s, c.j), c.end);
  }
  // SlotRef{4, 15} indexes to 4·16 + 15 = 79.
  EXPECT_EQ((SlotRef{4, 15}.index()), 79);
  EXPECT_EQ(slotOf(Lane::Red, 8), 15);
  EXPECT_EQ(slotOf(Lane::Blue, 1), 0);
}

TEST(StoreWeek, StartsEmpty) {
  const StoreWeek week;
  for (const QString& name : week.f_mem_set()) EXPECT_TRUE(name.isEmpty());
  for (float t : week.f_hairetsu()) EXPECT_EQ(t, 0.0f);
  for (float v : week.f_teate_set()) EXPECT_EQ(v, 0.0f);
  for (float v : week.f_buai_set()) EXPECT_EQ(v, 0.0f);
}

TEST(StoreWeek, ViewsGoBackAndForthExactly) {
  StoreWeek week;
  SlotArray times{};
  // The raw cells hold the markers; start() and end() read them as -1 and 25, while f_hairetsu()
  // returns them unchanged.
  times[startIndex(4, 15, 4)] = kFromPreviousDay;
  times[endIndex(4, 15, 4)] = 4.0f;
  times[startIndex(6, 15, 4)] = 20.0f;
  times[endIndex(6, 15, 4)] = kIntoNextDay;
  week.gyaku_hairetsu(times);
  EXPECT_EQ(week.f_hairetsu(), times);
  EXPECT_EQ(week.start(SlotRef{4, 15}, 4), -1.0f);
  EXPECT_EQ(week.end(SlotRef{6, 15}, 4), 25.0f);

  week.setInterval(SlotRef{2, 3}, 2, 0.0f, 5.0f);
  EXPECT_EQ(week.f_hairetsu()[startIndex(2, 3, 2)], 0.0f);
  EXPECT_EQ(week.f_hairetsu()[endIndex(2, 3, 2)], 5.0f);
}

TEST(StoreWeek, WeekdayDatesFollowSunday) {
  StoreWeek week;
  // With December 30, 2001 as Sunday, dayDate(2) crosses into the new year, and the labels carry
  // no leading zeros.
  week.sun_day = QDate(2001, 12, 30);
  EXPECT_EQ(week.dayDate(2), QDate(2002, 1, 1));
  EXPECT_EQ(monthDayLabel(week.dayDate(0)), QStringLiteral("12/30"));
  EXPECT_EQ(monthDayLabel(week.dayDate(2)), QStringLiteral("1/1"));
}

TEST(EditContext, YobiIroNamesWeekdayAndLane) {
  EXPECT_EQ(yobiIro(0, Lane::Blue), u"日曜の青"_s);
  EXPECT_EQ(yobiIro(6, Lane::Red), u"土曜の赤"_s);
  StoreWeek week;
  // editedSlot uses the row held for that weekday and lane: Thursday red row 7 lands on slot 15,
  // blue row 2 on slot 2, and an unset weekday on slot 0.
  week.setRowNo(4, Lane::Red, 7);
  week.setRowNo(4, Lane::Blue, 2);
  EXPECT_EQ(editedSlot(week, u"木曜の赤"_s), (SlotRef{4, 15}));
  EXPECT_EQ(editedSlot(week, u"木曜の青"_s), (SlotRef{4, 2}));
  EXPECT_EQ(editedSlot(week, u"日曜の青"_s), (SlotRef{0, 0}));
}

TEST(View, DayButtonsWrapWithinTheWeek) {
  const struct {
    int scr_no, k, next;
  } cases[] = {{6, 0, 0}, {0, 1, 6}, {3, 0, 4}, {3, 1, 2}, {5, 2, 0}, {0, 8, 6}, {2, 5, 3}};
  // k 0 steps forward and k 1 back, both wrapping between Saturday (6) and Sunday (0).
  for (const auto& c : cases) EXPECT_EQ(navigate(c.scr_no, c.k), c.next) << c.scr_no << "/" << c.k;
  EXPECT_EQ(panelWeekday(5, 2), 0);  // Friday first: the bottom panel is the week's Sunday
  EXPECT_EQ(panelWeekday(6, 1), 0);
  EXPECT_EQ(weekdayOfBox(u"土"_s), 6);
  EXPECT_EQ(weekdayOfBox(u"日"_s), 0);
  EXPECT_EQ(weekdayOfBox(QString()), 0);
}

TEST(Dates, DateSerialRollsOver) {
  struct Case {
    long long y, m, d;
    QDate expected;
  } cases[] = {
      {2001, 12, 30, QDate(2001, 12, 30)}, {2001, 13, 1, QDate(2002, 1, 1)},
      {2001, 0, 1, QDate(2000, 12, 1)},    {2002, 3, 0, QDate(2002, 2, 28)},
      {2002, 2, 31, QDate(2002, 3, 3)},
  };
  // Month 13 rolls into January of the next year, day 0 is the last day of the month before, and
  // February 31, 2002 runs three days past the 28th.
  for (const Case& c : cases) EXPECT_EQ(dateSerial(c.y, c.m, c.d), c.expected);
  // Years out of range give no date rather than a rolled one.
  EXPECT_FALSE(dateSerial(0, 1, 1).has_value());
  EXPECT_FALSE(dateSerial(99999, 1, 1).has_value());
}

}  // namespace
}  // namespace narabe
