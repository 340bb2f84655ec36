#pragma once

#include "core/notice.h"
#include "core/schedule.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>

namespace narabe {

inline constexpr int kQuarterSteps = 96;
inline constexpr int kCountCap = 5;
// No cap: for comparing counts with what is required.
inline constexpr int kUncapped = kSlotsPerDay * kInputs;

// People at work per quarter-hour step of each day: [day][hour][quarter],
// capped at 5. A step counts an interval only when it covers the whole
// quarter hour.
using Headcount = std::array<std::array<std::array<int, 4>, 24>, kDays>;
Headcount countWeek(const SlotArray& times, int cap = kCountCap);
// The count of step k (0..95) of day d.
int countAt(const Headcount& counts, int d, int k);

// A store's times as the three-store drawing reads them from its store file:
// the first item m, 2m + 122 items skipped, then the 896 values. A missing
// file is an empty week; a file that ends early or holds a value that is not
// a number counts as empty from that point on and is `damaged`.
struct StoreTimes {
  SlotArray times{};
  bool missing = false;
  bool damaged = false;
};
StoreTimes readStoreTimes(const QString& path);
// "ファイルエラーです。…" and the file on a second line.
Notice storeTimesDamaged(const QString& path);

// The heights of counts 0..5 on screen: the current store, and stores 1..3
// in the three-store mode.
using Heights = std::array<int, 6>;
const Heights& currentStoreHeights();
const Heights& storeHeights(int store);  // 1..3
// The printed page's heights above 300 + D, for stores 1..3.
const Heights& printHeights(int store);

// The 96 points of a day's chart on screen, at the centres of the quarter
// steps: (45 + 89k, Y[count]).
QList<QPointF> chartPoints(const Headcount& counts, int day, const Heights& heights);

// The colour of store 1..3: blue, red, black.
struct StoreColour {
  int r, g, b;
};
StoreColour storeColour(int store);

// The weekday of a row from its weekday box text ("日" 0 .. "土" 6, else 0).
int weekdayOfText(const QString& text);
// The rows' weekdays from the first: (first + r) mod 7, r = 0..3.
std::array<int, 4> rowWeekdays(int first);
// The first row's weekday after day button k (0 "翌日", 1 "前日", 2..8).
int n_scr_after(int n_scr_no, int k);

// The seven lines of narabe-cli headcount: the weekday character, a blank
// and the 96 capped counts as digits.
QStringList headcountLines(const Headcount& counts);

}  // namespace narabe
