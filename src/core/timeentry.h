#pragma once

#include "core/notice.h"
#include "core/schedule.h"

#include <QList>
#include <QString>

#include <optional>

namespace narabe {

// The four list indexes of an interval frame; -1 where nothing is selected.
// S: start hour 0..25 (0 "前日"), s: start quarter, E: end hour 0..25 (25
// "翌日"; frame 4 also 26..42, the next day's hours), e: end quarter.
struct FrameSelection {
  int S = -1;
  int s = -1;
  int E = -1;
  int e = -1;
  friend bool operator==(const FrameSelection&, const FrameSelection&) = default;
};

// The selection that shows a stored interval. An empty one (0, 0) selects
// start hour 1 and end hour 0 with both quarters 0; the dialog then leaves
// its hour lists unselected.
FrameSelection selectionOf(ShiftTime start, ShiftTime end);
bool isEmptySelection(const FrameSelection& sel);

// One interval stored by an update: input j of a slot.
struct StoredInterval {
  SlotRef slot;
  int input = 1;
  ShiftTime start = 0;
  ShiftTime end = 0;
  friend bool operator==(const StoredInterval&, const StoredInterval&) = default;
};

// What one click on a frame's "更新" does.
struct IntervalUpdate {
  QList<Notice> messages;                 // in the order they are shown
  bool blank = false;                     // a list had no selection: nothing else was done
  FrameSelection selection;               // the frame's lists after the unit and 翌日 corrections
  std::optional<StoredInterval> stored;   // the edited day's input
  bool carryTried = false;                // the carry pass ran (the next weekday's row was set)
  std::optional<StoredInterval> carried;  // the next weekday's input 4
};

// The update of frame k (1..4) of the edited slot, without changing anything:
// the blank test, the 30-minute correction, the next-day end, the four tests,
// the overlap test, and the carry into the next weekday's input 4.
IntervalUpdate updateInterval(const StoreWeek& week, SlotRef edited, int frame,
                              FrameSelection selection, float s_time, int tani);

// The overlap test of a new interval (s, e) as input k of a slot; the numbers
// of the stored inputs it overlaps.
QList<int> kasanari(const StoreWeek& week, SlotRef slot, int k, ShiftTime s, ShiftTime e);

// The frame selection read from a line-input interval such as "08:30～12:00",
// "前日～12:00" or "08:30～翌日"; nullopt when it holds no such interval.
std::optional<FrameSelection> selectionFromLineText(const QString& label10, float s_time);

// An allowance or sales figure typed by the user: rounded half up to whole
// yen, and 0 with refused set when it is below 0 or above the bound.
struct TypedAmount {
  long long value = 0;
  bool refused = false;
};
TypedAmount typedAmount(const QString& text, long long bound);

}  // namespace narabe
