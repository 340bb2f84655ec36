#pragma once

#include "core/schedule.h"
#include "members/roster.h"
#include "options/optionset.h"

#include <array>

namespace narabe {

// The member index of a slot whose name matches no member.
inline constexpr int kNotAssigned = 255;

// One slot's hours and money.
struct SlotPay {
  int member = kNotAssigned;
  float total = 0;
  float early = 0;
  float late = 0;
  float normal = 0;
  float overtime = 0;
  float wage = 0;
  float allowance = 0;
  float commission = 0;
  bool assigned() const { return member != kNotAssigned; }
};

// One input of a slot cut to its day's grid, 0 to 24.
struct CutInput {
  float start = 0;
  float end = 0;
};
CutInput cutInput(const StoreWeek& week, SlotRef ref, int j);

struct HourSums {
  float total = 0;
  float normal = 0;
  float overtime = 0;
  float early = 0;
  float late = 0;
};

struct DayPay {
  HourSums hours;
  float wage = 0;
  float allowance = 0;
  float commission = 0;
  float extras = 0;  // allowance + commission
  float sum = 0;     // wage + allowance + commission
  int headcount = 0;
};

struct MemberPay {
  HourSums hours;
  float allowance = 0;   // at most 99999
  float commission = 0;  // at most 99999
  float wage = 0;
  float sum = 0;  // wage + allowance + commission, at most 999999
  int days = 0;
  // The monthly projection: whole hours, minutes and yen.
  long long projectedHours = 0;
  int projectedMinutes = 0;
  long long projectedAmount = 0;
};

// The bands of the roster moved onto the day's grid.
struct GridBands {
  float e1 = 0, e2 = 0;  // early; empty when e1 == e2
  float a1 = 0, a2 = 0;  // late-night evening piece
  float b1 = 0, b2 = 0;  // late-night morning piece
};
GridBands gridBands(const MemberRoster& roster, float s_time);

struct PayResult {
  std::array<SlotPay, kSlots> slotPay{};
  std::array<DayPay, kDays> days{};
  std::array<MemberPay, kMaxMembers> members{};
  DayPay week;           // the seven days added up; headcount is their sum
  float unassigned = 0;  // hours of slots that belong to no member
  long long T = 0;       // week total, at most 999999
  long long P = 0;       // week wages
  double F = 0;          // fixed salaries a month
  long long W = 0;       // fixed salaries a week
  long long M = 0;       // hourly pay a month
  bool divisionByZero = false;
};

// Hours and money of the week, from scratch; changes nothing.
PayResult calculatePay(const StoreWeek& week, const MemberRoster& roster, const OptionSet& options);

// Shown when a commission divided by zero.
QString divisionByZeroText();

}  // namespace narabe
