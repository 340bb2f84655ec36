/*
 * Checks the date rules behind the week setting and the calendar as plain functions, with no
 * window. thisWeek, nextWeek, previousWeek and weekAfterNext map dates to a week's Sunday;
 * chosenWeek turns the year, month and day list indexes into a Sunday; yearItems builds the year
 * list; monthCells lays a month out as 42 cells with their captions and font flags.
 */
#include "week/weekset.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace narabe {
namespace {

TEST(WeekSetting, SettingsStepFromTheEditedWeek) {
  const QDate sunday(2026, 12, 13);
  const struct {
    const char* what;
    QDate got;
    QDate expected;
  } cases[] = {
      {"this week on a Sunday", thisWeek(QDate(2026, 12, 13)), QDate(2026, 12, 13)},
      {"this week on a Saturday", thisWeek(QDate(2026, 12, 19)), QDate(2026, 12, 13)},
      {"this week on a Wednesday", thisWeek(QDate(2027, 1, 6)), QDate(2027, 1, 3)},
      {"next then previous", previousWeek(nextWeek(sunday)), sunday},
      {"the week after next", weekAfterNext(QDate(2009, 4, 5)), QDate(2009, 4, 19)},
      {"previous over a year end", previousWeek(QDate(2027, 1, 3)), QDate(2026, 12, 27)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(WeekSetting, ChosenDate) {
  const struct {
    const char* what;
    // Year index 0 is 1998, so index 11 is 2009, 14 is 2012 and 28 is 2026; month and day indexes
    // count from 0, so a day index of 30 is the 31st.
    int year;  // list indexes
    int month;
    int day;
    QDate sunday;
  } cases[] = {
      {"2012/2/31 is February 28", 14, 1, 30, QDate(2012, 2, 26)},
      {"2012/2/29 is February 28 too", 14, 1, 28, QDate(2012, 2, 26)},
      {"April 31 is April 30", 11, 3, 30, QDate(2009, 4, 26)},
      {"November 31 is November 30", 11, 10, 30, QDate(2009, 11, 29)},
      {"the untouched row", -1, -1, -1, QDate(1996, 11, 24)},
      {"no month chosen is December before", 11, -1, 4, QDate(2008, 11, 30)},
      {"a year after 2012", 28, 11, 24, QDate(2026, 12, 20)},
      {"a Sunday stays", 11, 3, 4, QDate(2009, 4, 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(chosenWeek(c.year, c.month, c.day), c.sunday) << c.what;
}

TEST(WeekSetting, YearListRunsTenYearsAhead) {
  const QStringList years = yearItems(2026);
  // 1998 to 2036 inclusive is 39 entries, ten years past the 2026 passed in.
  ASSERT_EQ(years.size(), 2036 - 1998 + 1);
  EXPECT_EQ(years.first(), QStringLiteral("1998"));
  EXPECT_EQ(years[14], QStringLiteral("2012"));
  EXPECT_EQ(years.last(), QStringLiteral("2036"));
}

TEST(Calendar, MayTwoThousandNine) {
  // The edited week is April 26 .. May 2; today is far away.
  const auto cells = monthCells(2009, 5, QDate(2026, 12, 13), QDate(2009, 4, 26));
  const char* const firstRow[7] = {"26", "27", "28", "29", "30", "1", "2"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(cells[i].caption, QString::fromLatin1(firstRow[i])) << i;
    EXPECT_TRUE(cells[i].marked) << i;
    EXPECT_TRUE(cells[i].underline) << i;
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(cells[i].pointSize, 9);
    EXPECT_TRUE(cells[i].italic);
    EXPECT_FALSE(cells[i].bold);
    EXPECT_FALSE(cells[i].inMonth);
  }
  for (int i = 5; i < 7; ++i) {
    EXPECT_EQ(cells[i].pointSize, 12);
    EXPECT_FALSE(cells[i].italic);
    EXPECT_TRUE(cells[i].bold);
  }
  EXPECT_EQ(cells[7].caption, QStringLiteral("3"));
  EXPECT_FALSE(cells[7].marked);
  EXPECT_FALSE(cells[7].bold);
  // Cell 41 is the last of 6 rows of 7; it lies outside May but, unlike the edited week's April
  // days, it is not italic.
  EXPECT_EQ(cells[41].date, QDate(2009, 6, 6));
  EXPECT_EQ(cells[41].pointSize, 9);
  EXPECT_FALSE(cells[41].italic);
}

TEST(Calendar, MonthStartingOnSundayAndTodayMarked) {
  // February 2009 starts on a Sunday and has 28 days, so March 1 falls in cell 28 and today, the
  // 14th, in cell 13.
  const auto cells = monthCells(2009, 2, QDate(2009, 2, 14), QDate(2009, 3, 1));
  EXPECT_EQ(cells[0].date, QDate(2009, 2, 1));
  EXPECT_TRUE(cells[0].inMonth);
  EXPECT_TRUE(cells[13].marked);  // today, the 14th
  EXPECT_TRUE(cells[13].bold);
  // The edited week starts on March 1, in the next month's cells.
  EXPECT_EQ(cells[28].date, QDate(2009, 3, 1));
  EXPECT_TRUE(cells[28].italic);
  EXPECT_TRUE(cells[28].underline);
  EXPECT_FALSE(cells[28].bold);
  EXPECT_FALSE(cells[35].marked);  // March 8
}

TEST(Calendar, ThirtyOneDaysFromASaturdayFit) {
  // August 2009 begins on a Saturday.
  const auto cells = monthCells(2009, 8, QDate(2026, 1, 1), QDate(2026, 1, 4));
  EXPECT_EQ(cells[6].date, QDate(2009, 8, 1));
  // August 31 falls at 6 + 30 = 36, in the sixth row, still inside the 42 cells.
  EXPECT_EQ(cells[36].date, QDate(2009, 8, 31));
  EXPECT_TRUE(cells[36].inMonth);
  EXPECT_FALSE(cells[37].inMonth);
}

}  // namespace
}  // namespace narabe
