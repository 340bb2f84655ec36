// The working-time check across the three stores.
#include "rules/worktime.h"

#include "store/storefile.h"

#include "support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

constexpr float kBefore = -1.0f;  // "前日" as a start
constexpr float kNext = 25.0f;    // "翌日" as an end

// One interval of a slot of a store.
struct Bar {
  // store is 1 to 3; day and slot index into that store's week.
  int store;
  int day;
  int slot;
  const char* name;
  float start;
  float end;
};

// Builds three stores numbered 1 to 3, each with a week whose Sunday is 2026-12-13 and with the
// given day start, then writes each Bar as a name and an interval.
QList<StoreWeekOf> weeksOf(std::initializer_list<Bar> bars, float dayStart = 0.0f) {
  QList<StoreWeekOf> stores;
  for (int k = 1; k <= 3; ++k) {
    StoreWeekOf w;
    w.store = k;
    w.week.sun_day = QDate(2026, 12, 13);
    w.s_time = dayStart;
    stores.append(w);
  }
  for (const Bar& b : bars) {
    StoreWeek& week = stores[b.store - 1].week;
    const SlotRef ref{b.day, b.slot};
    week.setName(ref, QString::fromUtf8(b.name));
    int j = 1;
    while (j < kInputs && week.end(ref, j) > week.start(ref, j)) ++j;
    week.setInterval(ref, j, b.start, b.end);
  }
  return stores;
}

QStringList codes(const QList<Finding>& findings) {
  QStringList out;
  for (const Finding& f : findings) out.append(f.code);
  return out;
}

TEST(WorkingTime, TheCasesOfTheRules) {
  const struct {
    const char* what;
    QList<StoreWeekOf> stores;
    QStringList codes;
  } cases[] = {
      {"9:00-18:00 alone", weeksOf({{1, 1, 0, "山田", 9, 18}}), {u"break60"_s, u"day8"_s}},
      {"8 h of work with an hour's break",
       weeksOf({{1, 1, 0, "山田", 9, 13}, {1, 1, 1, "山田", 14, 18}}),
       {}},
      {"two stores that touch: no overlap, no break",
       weeksOf({{1, 1, 0, "山田", 9, 13}, {2, 1, 0, "山田", 13, 17}}),
       {u"break45"_s}},
      {"two stores that overlap",
       weeksOf({{1, 1, 0, "山田", 9, 13}, {2, 1, 0, "山田", 12, 17}}),
       {u"overlap"_s, u"break45"_s}},
      {"two slots of one store that overlap",
       weeksOf({{1, 1, 0, "山田", 9, 12}, {1, 1, 5, "山田", 11, 12}}),
       {u"overlap"_s}},
      {"blanks round a name are the same person",
       weeksOf({{1, 1, 0, "山田", 9, 13}, {2, 1, 0, "　山田 ", 12, 13}}),
       {u"overlap"_s}},
      {"a name in one store only, and an empty slot", weeksOf({{3, 2, 4, "佐藤", 10, 15}}), {}},
      {"6 h exactly needs no break", weeksOf({{1, 1, 0, "山田", 9, 15}}), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codes(checkWorkingTime(c.stores, kWeekLimit)), c.codes) << c.what;
}

TEST(WorkingTime, TextsAndFiguresOfTheFindings) {
  const QList<Finding> found =
      checkWorkingTime(weeksOf({{1, 1, 0, "山田", 9, 13}, {2, 1, 0, "山田", 12, 17}}), kWeekLimit);
  ASSERT_EQ(found.size(), 2);
  // Day 1 is Monday, 2026-12-14; stores lists both stores involved.
  EXPECT_EQ(found[0], (Finding{QDate(2026, 12, 14),
                               u"山田"_s,
                               {1, 2},
                               u"overlap"_s,
                               u"店舗１ 9:00～13:00 と 店舗２ 12:00～17:00 が重なっています"_s}));
  EXPECT_EQ(found[1].text, u"休憩が足りません（労働 8時間、休憩 0分、必要 45分）"_s);
  // A record is tab-separated: ISO date, name, comma-joined stores, code, text.
  EXPECT_EQ(findingRecord(found[0]),
            u"2026-12-14\t山田\t1,2\toverlap\t店舗１ 9:00～13:00 と 店舗２ 12:00～17:00 が重なって"
            "います"_s);
  // 9 hours gives the break finding first, asking for 1 hour, and then the day finding.
  const QList<Finding> long_ = checkWorkingTime(weeksOf({{1, 3, 2, "佐藤", 9, 18}}), kWeekLimit);
  EXPECT_EQ(long_[0].text, u"休憩が足りません（労働 9時間、休憩 0分、必要 1時間）"_s);
  EXPECT_EQ(long_[1].text, u"1日8時間を超えています（9時間）"_s);
  // Day 3 is Wednesday, 12/16; the line joins the date, the name, a full-width space and the store
  // label.
  EXPECT_EQ(findingLine(long_[1]), u"12/16(水) 佐藤　店舗１　1日8時間を超えています（9時間）"_s);
}

// Lengths of time read as lengths, never as clock times.
TEST(WorkingTime, DurationsInWords) {
  const struct {
    int minutes;
    const char16_t* text;
  } cases[] = {{540, u"9時間"}, {510, u"8時間30分"}, {45, u"45分"}, {0, u"0分"}, {2520, u"42時間"}};
  // Whole hours drop the minutes, and 2520 minutes stays 42時間 rather than becoming days.
  for (const auto& c : cases) EXPECT_EQ(durationText(c.minutes), QString::fromUtf16(c.text));
}

// A tab, a line break or another control character in a name stays inside
// its field of the tab-separated record.
TEST(WorkingTime, AControlCharacterInANameKeepsTheRecordWhole) {
  const QList<Finding> found =
      checkWorkingTime(weeksOf({{1, 3, 2, "佐\t藤\r\n", 9, 18}}), kWeekLimit);
  ASSERT_FALSE(found.isEmpty());
  const QString record = findingRecord(found[0]);
  // Five fields only: the tab inside the name becomes a space and the CR and LF are gone.
  EXPECT_EQ(record.split(u'\t').size(), 5);
  EXPECT_FALSE(record.contains(u'\n') || record.contains(u'\r'));
  EXPECT_TRUE(record.contains(u"\t佐 藤"_s));
}

// The time input's carry stores an overnight shift as 22:00-翌日 and 前日-3:00.
TEST(WorkingTime, AnOvernightShiftIsOneShiftOnTheDayItBegins) {
  // Friday 16:00 to Saturday 3:00 is one 11 h shift, on Friday.
  const QList<Finding> night = checkWorkingTime(
      weeksOf({{1, 5, 0, "山田", 16, kNext}, {1, 6, 0, "山田", kBefore, 3}}), kWeekLimit);
  ASSERT_EQ(codes(night), (QStringList{u"break60"_s, u"day8"_s}));
  EXPECT_EQ(night[1].date, QDate(2026, 12, 18));
  EXPECT_EQ(night[1].text, u"1日8時間を超えています（11時間）"_s);
  // Five days of 6 h and the night: Saturday's morning is not free.
  QList<StoreWeekOf> week = weeksOf({{1, 5, 0, "山田", 22, kNext}, {1, 6, 0, "山田", kBefore, 3}});
  for (int d = 0; d < 5; ++d) {
    week[0].week.setName(SlotRef{d, 1}, u"山田"_s);
    week[0].week.setInterval(SlotRef{d, 1}, 1, 9, 15);
  }
  EXPECT_EQ(codes(checkWorkingTime(week, kWeekLimit)), QStringList{u"restday"_s});
}

TEST(WorkingTime, AnIntervalAfterMidnightCountsOnTheNextDay) {
  // Day start 7: a Monday slot's 19 to 翌日 is 2:00 to 7:00 on Tuesday, and
  // store 2's Monday 20 to 22 is 3:00 to 5:00 on Tuesday.
  const QList<Finding> found = checkWorkingTime(
      weeksOf({{1, 1, 0, "山田", 19, kNext}, {2, 1, 0, "山田", 20, 22}}, 7.0f), kWeekLimit);
  // With a day start of 7, hours are offset by 7: 19 becomes 26 (2:00 Tuesday), 翌日 becomes 31
  // (7:00), and 20 to 22 becomes 3:00 to 5:00.
  ASSERT_EQ(codes(found), (QStringList{u"overlap"_s}));
  EXPECT_EQ(found[0].date, QDate(2026, 12, 15));
  EXPECT_EQ(found[0].text, u"店舗１ 2:00～7:00 と 店舗２ 3:00～5:00 が重なっています"_s);
  // 2:00 to 7:00 on Tuesday joins Tuesday's 7:00 to 10:00: 8 h on Tuesday.
  const QList<Finding> joined = checkWorkingTime(
      weeksOf({{1, 1, 0, "山田", 19, kNext}, {1, 2, 0, "山田", 0, 3}}, 7.0f), kWeekLimit);
  // 5 hours after midnight plus Tuesday's 3 hours make 8 hours, which needs 45 minutes of break.
  ASSERT_EQ(codes(joined), (QStringList{u"break45"_s}));
  EXPECT_EQ(joined[0].date, QDate(2026, 12, 15));
  // The shift of 22:00 Monday to 7:00 Tuesday begins on Monday.
  const QList<Finding> alone =
      checkWorkingTime(weeksOf({{1, 1, 0, "山田", 15, kNext}}, 7.0f), kWeekLimit);
  // 15 to 翌日 is 22:00 to 7:00, 9 hours, reported on Monday, 2026-12-14.
  ASSERT_EQ(codes(alone), (QStringList{u"break60"_s, u"day8"_s}));
  EXPECT_EQ(alone[0].date, QDate(2026, 12, 14));
}

TEST(WorkingTime, SevenDaysOfSixHours) {
  QList<StoreWeekOf> stores = weeksOf({});
  // Alternates the days between store 1 (index 0) and store 2 (index 1).
  for (int d = 0; d < 7; ++d) stores[d % 2].week.setName(SlotRef{d, 0}, u"山田"_s);
  for (int d = 0; d < 7; ++d) stores[d % 2].week.setInterval(SlotRef{d, 0}, 1, 9, 15);
  const QList<Finding> found = checkWorkingTime(stores, kWeekLimit);
  // 7 × 6 = 42 hours is over 40, so week40 is reported with both stores and the Sunday date, and
  // seven working days give restday.
  EXPECT_EQ(codes(found), (QStringList{u"week40"_s, u"restday"_s}));
  EXPECT_EQ(found[0].text, u"週40時間を超えています（42時間）"_s);
  EXPECT_EQ(found[0].stores, (QList<int>{1, 2}));
  EXPECT_EQ(found[0].date, QDate(2026, 12, 13));
  // The small-shop limit lets 42 hours pass, leaving only restday.
  EXPECT_EQ(codes(checkWorkingTime(stores, kSmallShopWeekLimit)), QStringList{u"restday"_s});
}

TEST(WorkingTime, OtherStoresComeFromTheirFilesForTheSameWeekOnly) {
  QTemporaryDir dir;
  Store current;
  current.week.sun_day = QDate(2026, 12, 13);
  Store same = current;
  same.week.setName(SlotRef{1, 0}, u"山田"_s);
  Store other = current;
  other.week.sun_day = QDate(2026, 12, 20);
  // A false result from saveStoreFile means the save succeeded.
  ASSERT_FALSE(saveStoreFile(storeFilePath(dir.path(), 2), same));
  ASSERT_FALSE(saveStoreFile(storeFilePath(dir.path(), 3), other));
  // Store 1 is the one in memory; the others are loaded from their files in the directory, and a
  // file for another week is left out with a note.
  const ThreeStores three = threeStores(dir.path(), 1, current);
  // The list holds the current store first and then store 2; store 3 is absent.
  ASSERT_EQ(three.stores.size(), 2);
  EXPECT_EQ(three.stores[1].store, 2);
  EXPECT_EQ(three.stores[1].week.name(SlotRef{1, 0}), u"山田"_s);
  EXPECT_EQ(three.notes, QStringList{u"店舗３は別の週のため含めていません。"_s});
}

TEST(WorkingTime, TheWeeklyLimitIsKeptInItsFile) {
  QTemporaryDir dir;
  // With no file, the limit defaults to 40.
  EXPECT_EQ(loadWeekLimit(dir.path()), 40);
  ASSERT_FALSE(saveWeekLimit(dir.path(), 44));
  EXPECT_EQ(loadWeekLimit(dir.path()), 44);
  // The saved file holds the number with a leading space and a CRLF ending.
  EXPECT_EQ(test::readAll(dir.path() + QStringLiteral("/rodo.dat")), QByteArray(" 44\r\n"));
  test::writeBytes(dir.path() + QStringLiteral("/rodo.dat"), " 45\r\n");
  // A file holding 45 is not accepted, and the default 40 comes back.
  EXPECT_EQ(loadWeekLimit(dir.path()), 40);
}

}  // namespace
}  // namespace narabe
