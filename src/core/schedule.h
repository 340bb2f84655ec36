#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace narabe {

// A time in hours counted from the store's day start hour. -1 as a start means
// "from the previous day", 25 as an end "into the next day"; (0, 0) is empty.
using ShiftTime = float;

inline constexpr ShiftTime kFromPreviousDay = -1.0f;
inline constexpr ShiftTime kIntoNextDay = 25.0f;

inline constexpr int kDays = 7;
inline constexpr int kRows = 8;
inline constexpr int kSlotsPerDay = 16;
inline constexpr int kInputs = 4;
inline constexpr int kSlots = kDays * kSlotsPerDay;  // 112
inline constexpr int kStarts = kSlots * kInputs;     // 448
inline constexpr int kTimes = 2 * kStarts;           // 896

enum class Lane { Blue = 0, Red = 1 };

// Slot within a day: blue rows 1..8 are 0..7, red rows 1..8 are 8..15.
constexpr int slotOf(Lane lane, int row) {
  return (lane == Lane::Blue ? 0 : kRows) + row - 1;
}
constexpr Lane laneOf(int slot) {
  return slot < kRows ? Lane::Blue : Lane::Red;
}
constexpr int rowOf(int slot) {
  return slot % kRows + 1;
}

struct SlotRef {
  int day = 0;   // 0 Sunday .. 6 Saturday
  int slot = 0;  // 0..15
  constexpr int index() const { return day * kSlotsPerDay + slot; }
  friend constexpr bool operator==(SlotRef, SlotRef) = default;
};

// Places of input j (1..4) of slot s on weekday d in a SlotArray.
constexpr int startIndex(int d, int s, int j) {
  return d * 64 + s * 4 + (j - 1);
}
constexpr int endIndex(int d, int s, int j) {
  return kStarts + startIndex(d, s, j);
}

using SlotArray = std::array<float, kTimes>;
using NameArray = std::array<QString, kSlots>;
using AmountArray = std::array<float, kSlots>;

// "日" .. "土", and the name prefixes "sun" .. "sat" (Thursday is "thi").
QString weekdayChar(int d);
const char* weekdayPrefix(int d);

// The current store's week. One set of arrays in SlotArray/NameArray order is
// the authoritative copy; the flat views are copies taken from it, so every
// reader sees the current contents and the file orders are the array orders.
class StoreWeek {
 public:
  StoreWeek();

  QDate sun_day;
  // Weekday d's date is always sun_day + d days (mon_day .. sat_day).
  QDate dayDate(int d) const { return sun_day.addDays(d); }

  const QString& name(SlotRef ref) const { return names_[ref.index()]; }
  void setName(SlotRef ref, const QString& name) { names_[ref.index()] = name; }

  ShiftTime start(SlotRef ref, int j) const { return times_[startIndex(ref.day, ref.slot, j)]; }
  ShiftTime end(SlotRef ref, int j) const { return times_[endIndex(ref.day, ref.slot, j)]; }
  void setInterval(SlotRef ref, int j, ShiftTime start, ShiftTime end);

  float teate(SlotRef ref) const { return teate_[ref.index()]; }
  float buai(SlotRef ref) const { return buai_[ref.index()]; }
  void setTeate(SlotRef ref, float v) { teate_[ref.index()] = v; }
  void setBuai(SlotRef ref, float v) { buai_[ref.index()] = v; }

  // Row number 0..7 of the row last opened for editing ({day}_{lane}_no);
  // editing context, not week data.
  int rowNo(int d, Lane lane) const { return row_no_[d][static_cast<int>(lane)]; }
  void setRowNo(int d, Lane lane, int n) { row_no_[d][static_cast<int>(lane)] = n; }

  // The flat views and their way back.
  SlotArray f_hairetsu() const { return times_; }          // 配列: every time as one array
  void gyaku_hairetsu(const SlotArray& a) { times_ = a; }  // 逆配列: the array put back
  NameArray f_mem_set() const { return names_; }
  void gyaku_mem_set(const NameArray& a) { names_ = a; }
  AmountArray f_teate_set() const { return teate_; }
  void f_teate_g_set(const AmountArray& a) { teate_ = a; }
  AmountArray f_buai_set() const { return buai_; }
  void f_buai_g_set(const AmountArray& a) { buai_ = a; }

  friend bool operator==(const StoreWeek&, const StoreWeek&) = default;

 private:
  NameArray names_;
  SlotArray times_{};
  AmountArray teate_{};
  AmountArray buai_{};
  std::array<std::array<int, 2>, kDays> row_no_{};
};

// The slot being edited, set when a slot is opened for editing.
struct EditContext {
  int dim_yobi_no = 0;  // weekday 0..6
  int dim_hito_no = 0;  // slot 0..15
  QString yobi_iro;     // "日曜の青" .. "土曜の赤": weekday and lane
};

// "日曜の青" for Sunday's blue lane, "土曜の赤" for Saturday's red lane.
QString yobiIro(int d, Lane lane);
// Weekday and lane of a yobi_iro text: its first and its last character.
int yobiIroDay(const QString& yobiIro);
Lane yobiIroLane(const QString& yobiIro);
// The edited slot: yobi_iro's weekday and lane, at that weekday's row number.
SlotRef editedSlot(const StoreWeek& week, const QString& yobiIro);

}  // namespace narabe
