/*
 * Checks the per-quarter headcount of a week and what is drawn from it. Shifts are entered through
 * StoreWeek::setInterval, flattened into a SlotArray by f_hairetsu and counted by countWeek.
 * countAt reads one day and quarter, and chartPoints maps the counts to chart coordinates for a
 * store's heights. n_linepain1p prints the week onto a fake canvas whose recorded line and text
 * operations are inspected. The file also covers the weekday row arithmetic and readStoreTimes on
 * sound, missing, short and damaged store files.
 */
#include "headcount/headcount.h"
#include "printing/headcountpage.h"

#include "platform/fake/fake_platform.h"
#include "store/storefile.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

using Kind = fake::RecordingCanvas::Kind;

// Each tuple holds day, slot, interval number, start hour and end hour.
SlotArray weekWith(std::initializer_list<std::tuple<int, int, int, float, float>> inputs) {
  StoreWeek week;
  for (const auto& [d, s, j, start, end] : inputs) week.setInterval(SlotRef{d, s}, j, start, end);
  return week.f_hairetsu();
}

// The steps of day 0 that count at least one.
QList<int> countedSteps(const SlotArray& times, int day = 0) {
  // Quarter k covers hours k/4 to (k+1)/4, so 9.0 to 9.25 is quarter 36.
  const Headcount counts = countWeek(times);
  QList<int> steps;
  for (int k = 0; k < kQuarterSteps; ++k)
    if (countAt(counts, day, k) > 0) steps.append(k);
  return steps;
}

QList<int> range(int from, int to) {
  QList<int> out;
  for (int k = from; k <= to; ++k) out.append(k);
  return out;
}

// A quarter counts only when one interval covers all of it. So -1 to 3.5 reaches quarters 0 to 13
// (13 is 3.25 to 3.5), and an end past 24 stops at the day's last quarter, 95. 9.1 to 9.3 covers
// no whole quarter, since 36 starts before 9.1 and 37 ends after 9.3.
TEST(Headcount, AnIntervalCountsWhereItCoversTheWholeQuarter) {
  const struct {
    const char* what;
    SlotArray times;
    QList<int> steps;
  } cases[] = {
      {"from the day before to 3.5", weekWith({{0, 0, 1, -1.0f, 3.5f}}), range(0, 13)},
      {"from 20 into the next day", weekWith({{0, 0, 1, 20.0f, 25.0f}}), range(80, 95)},
      {"9.0 to 9.25", weekWith({{0, 3, 2, 9.0f, 9.25f}}), {36}},
      {"9.1 to 9.3", weekWith({{0, 3, 2, 9.1f, 9.3f}}), {}},
      {"touching intervals", weekWith({{0, 5, 1, 9.0f, 12.0f}, {0, 5, 2, 12.0f, 15.0f}}),
       range(36, 59)},
      {"an empty input", weekWith({}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(countedSteps(c.times), c.steps) << c.what;
  // Where two intervals touch at 12.0, quarter 48 (12.0 to 12.25) lies only in the second one, so
  // it counts 1, not 2.
  const Headcount touching = countWeek(weekWith({{0, 5, 1, 9.0f, 12.0f}, {0, 5, 2, 12.0f, 15.0f}}));
  EXPECT_EQ(countAt(touching, 0, 48), 1);
}

// With no shifts every point lies on the baseline of its heights: 1200 for the current store and
// store 1, 1195 for store 2 and 1190 for store 3. The 96 points span x from 45 to 8500.
TEST(Headcount, ChartsAreFlatWhenEmptyAndCappedAtFive) {
  const Headcount empty = countWeek(SlotArray{});
  for (const auto& [heights, flat] : {std::pair{&currentStoreHeights(), 1200.0},
                                      {&storeHeights(1), 1200.0},
                                      {&storeHeights(2), 1195.0},
                                      {&storeHeights(3), 1190.0}}) {
    const QList<QPointF> points = chartPoints(empty, 2, *heights);
    ASSERT_EQ(points.size(), 96);
    for (const QPointF& p : points) EXPECT_EQ(p.y(), flat);
    EXPECT_EQ(points.first().x(), 45);
    EXPECT_EQ(points.last().x(), 8500);
  }
  StoreWeek week;
  // Six slots on day 1 all cover 2.0 to 2.25, which is quarter 8 (2.0 × 4).
  for (int s = 0; s < 6; ++s) week.setInterval(SlotRef{1, s}, 1, 2.0f, 2.25f);
  const Headcount six = countWeek(week.f_hairetsu());
  // Six people on one quarter count as five, the cap the chart tops are drawn at.
  EXPECT_EQ(countAt(six, 1, 8), 5);
  const struct {
    const Heights* heights;
    double top;
  } tops[] = {{&currentStoreHeights(), 10},
              {&storeHeights(1), 20},
              {&storeHeights(2), 15},
              {&storeHeights(3), 10}};
  // At a count of five each heights set gives its own top y: 10, 20, 15 and 10.
  for (const auto& t : tops) EXPECT_EQ(chartPoints(six, 1, *t.heights)[8].y(), t.top);
}

TEST(Headcount, RowsWrapInsideTheWeek) {
  EXPECT_EQ(n_scr_after(5, 0), 6);
  // Four consecutive weekdays starting at 6 wrap to 0 after 6.
  EXPECT_EQ(rowWeekdays(6), (std::array<int, 4>{6, 0, 1, 2}));
  EXPECT_EQ(n_scr_after(0, 1), 6);
  EXPECT_EQ(n_scr_after(3, 8), 6);
  EXPECT_EQ(weekdayOfText(u"土"_s), 6);
  // Text that names no weekday falls back to 0.
  EXPECT_EQ(weekdayOfText(QStringLiteral("?")), 0);
}

TEST(StoreTimes, MissingShortAndDamagedFiles) {
  QTemporaryDir dir;
  Store store;
  store.roster.mem_count = 2;
  store.week.setInterval(SlotRef{0, 0}, 1, 1.0f, 9.0f);
  store.week.setInterval(SlotRef{6, 15}, 4, 2.0f, 3.0f);
  // The sound file is written from a two-member store, and its CRLF lines are the base from which
  // the short and damaged copies are cut.
  const QString sound = storeFilePath(dir.path(), 1);
  ASSERT_FALSE(saveStoreFile(sound, store));
  const QStringList lines = QString::fromLatin1(test::readAll(sound)).split(QStringLiteral("\r\n"));
  const auto writeLines = [&](const QString& name, QStringList l) {
    const QString path = QDir(dir.path()).filePath(name);
    test::writeBytes(path, l.join(QStringLiteral("\r\n")).toLatin1());
    return path;
  };
  QStringList badValue = lines;
  badValue[2 * 2 + 123 + 1] = QStringLiteral("abc");  // the second start
  const struct {
    const char* what;
    QString path;
    bool missing;
    bool damaged;
    float firstEnd;
  } cases[] = {
      {"sound", sound, false, false, 9.0f},
      {"missing", QDir(dir.path()).filePath(QStringLiteral("ten3.dat")), true, false, 0.0f},
      {"ends before the times", writeLines(QStringLiteral("short.dat"), lines.mid(0, 100)), false,
       true, 0.0f},
      {"a value that is no number", writeLines(QStringLiteral("bad.dat"), badValue), false, true,
       0.0f},
  };
  for (const auto& c : cases) {
    const StoreTimes t = readStoreTimes(c.path);
    EXPECT_EQ(t.missing, c.missing) << c.what;
    EXPECT_EQ(t.damaged, c.damaged) << c.what;
    // times[kStarts] is the first end, 9.0 from the interval 1.0 to 9.0; missing and damaged files
    // read as 0 there.
    EXPECT_EQ(t.times[kStarts], c.firstEnd) << c.what;
  }
  // Read up to the bad value, empty from there.
  EXPECT_EQ(readStoreTimes(QDir(dir.path()).filePath(QStringLiteral("bad.dat"))).times[0], 1.0f);
}

// Three stores of empty counts print flat lines six pixels wide. The black ones at x 1545 mark
// each of seven days, 1600 apart starting at y 1536. The coloured ones follow each store's
// baseline: 1496 for the blue first store and 1516 for the next.
TEST(HeadcountPage, EmptyDaysPrintFlatAtTheirStoresHeights) {
  fake::RecordingCanvas page;
  const Headcount empty = countWeek(SlotArray{});
  n_linepain1p(page, {{1, empty}, {2, empty}, {3, empty}}, QDate(2009, 4, 5), 0.0f);
  QList<double> ys[3];
  for (const auto& op : page.of(Kind::Line)) {
    if (op.widthPx != 6 || op.colour == Rgb{0, 0, 0}) continue;
    // Every colour other than black and blue lands in ys[1], so stores 2 and 3 are pooled and only
    // the first of their values is checked.
    const int store = op.colour == Rgb{0, 0, 255} ? 0 : 1;
    ys[store].append(op.y1);
  }
  int black = 0;
  for (const auto& op : page.of(Kind::Line))
    if (op.widthPx == 6 && op.colour == Rgb{0, 0, 0} && op.x1 == 1545) {
      EXPECT_EQ(op.y1, 1536 + 1600 * (black / 1)) << black;
      ++black;
    }
  EXPECT_EQ(black, 7);
  // Each day's 96 points make 95 segments, so seven days give 665 for the first store, and the
  // second day's first y is 1600 more.
  ASSERT_EQ(ys[0].size(), 7 * 95);
  EXPECT_EQ(ys[0][0], 1496);
  EXPECT_EQ(ys[0][95], 1496 + 1600);
  EXPECT_EQ(ys[1][0], 1516);
  // The title text must be drawn at x 200, y 12000.
  bool title = false;
  for (const auto& op : page.of(Kind::Text))
    if (op.text == u"人数割り当て表"_s) title = op.x1 == 200 && op.y1 == 12000;
  EXPECT_TRUE(title);
}

}  // namespace
}  // namespace narabe
