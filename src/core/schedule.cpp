/*
 * Weekday names, StoreWeek's interval setter, and the yobi_iro texts that name a weekday and lane
 * and lead back to the slot being edited.
 */
#include "core/schedule.h"

using namespace Qt::StringLiterals;

namespace narabe {

QString weekdayChar(int d) {
  static const char16_t* const chars[kDays] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
  // Any d is wrapped into 0..6, negatives counting back: -1 gives 土 and 8 gives 月.
  return QString::fromUtf16(chars[((d % kDays) + kDays) % kDays]);
}

const char* weekdayPrefix(int d) {
  static const char* const prefixes[kDays] = {"sun", "mon", "tue", "wed", "thi", "fri", "sat"};
  return prefixes[((d % kDays) + kDays) % kDays];
}

StoreWeek::StoreWeek() = default;

void StoreWeek::setInterval(SlotRef ref, int j, ShiftTime start, ShiftTime end) {
  // Day 1, slot 2, input 3 puts the start at 64 + 8 + 2 = 74 and the end at 448 + 74 = 522.
  times_[startIndex(ref.day, ref.slot, j)] = start;
  times_[endIndex(ref.day, ref.slot, j)] = end;
}

QString yobiIro(int d, Lane lane) {
  return weekdayChar(d) + QString::fromUtf8(lane == Lane::Blue ? "曜の青" : "曜の赤");
}

int yobiIroDay(const QString& yobiIro) {
  for (int d = 0; d < kDays; ++d)
    if (yobiIro.startsWith(weekdayChar(d))) return d;
  // Text that names no weekday falls back to Sunday.
  return 0;
}

Lane yobiIroLane(const QString& yobiIro) {
  return yobiIro.endsWith(u"赤"_s) ? Lane::Red : Lane::Blue;
}

SlotRef editedSlot(const StoreWeek& week, const QString& yobiIro) {
  const int d = yobiIroDay(yobiIro);
  const Lane lane = yobiIroLane(yobiIro);
  // rowNo is 0-based while slotOf takes rows 1..8: Tuesday's red lane at rowNo 2 is row 3, slot
  // 10.
  return SlotRef{d, slotOf(lane, week.rowNo(d, lane) + 1)};
}

}  // namespace narabe
