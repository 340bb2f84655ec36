/*
 * Works out a week's hours and pay from a store's shift grid, its member roster and the commission
 * options, and fills a PayResult that summarylines.cpp turns into lists. calculatePay first prices
 * each slot's sales through commission(). It then moves the roster's early and late-night bands
 * onto the day grid with gridBands, cuts each input with cutInput, splits its hours into those
 * bands, and pays the slot by the matched member's wage type. Day, week and member totals are
 * added from the slot results, non-finite money sums are reset to 0, and member money is capped to
 * its columns. Nothing is kept between calls.
 */
#include "pay/paycalc.h"

#include "core/money.h"
#include "core/widths.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// A week's hours times kWeeksPerMonth give a month's projection, and a month's fixed salary times
// kMonthsPerWeek gives its week share.
constexpr double kWeeksPerMonth = 4.285714285714286;    // 30 / 7
constexpr double kMonthsPerWeek = 0.23333333333333334;  // 7 / 30

float overlap(float start, float end, float from, float to) {
  const float v = std::min(end, to) - std::max(start, from);
  return v > 0.0f ? v : 0.0f;
}

// A money figure that a single cannot hold, or that is not finite at all,
// counts as 0 rather than spreading through every sum.
float money(double v) {
  return std::isfinite(v) && std::fabs(v) <= 3.0e38 ? static_cast<float>(v) : 0.0f;
}
void keepFinite(float& v) {
  if (!std::isfinite(v)) v = 0.0f;
}

// A whole figure within what its column shows: a value beyond it (a wage of
// 1e30 read from a damaged file) is the column's cap, never an integer
// conversion out of range.
constexpr double kSixDigits = 999999.0;
constexpr double kSevenDigits = 9999999.0;
// The value is clamped to ±cap before wholePart, so 1e30 with kSixDigits gives 999999, while NaN
// and infinities give 0.
long long whole(double v, double cap) {
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(wholePart(std::clamp(v, -cap, cap)));
}

void addHours(HourSums& sums, const SlotPay& p) {
  sums.total += p.total;
  sums.normal += p.normal;
  sums.overtime += p.overtime;
  sums.early += p.early;
  sums.late += p.late;
}

}  // namespace

// Raising the start to 0 and lowering the end to 24 can leave end below start, so callers take
// max(end - start, 0) or test end - start > 0 rather than trusting the order.
CutInput cutInput(const StoreWeek& week, SlotRef ref, int j) {
  CutInput c{week.start(ref, j), week.end(ref, j)};
  if (c.start < 0.0f) c.start = 0.0f;
  if (c.end > 24.0f) c.end = 24.0f;
  return c;
}

// Both bands are shifted by the day start hour, so grid hour 0 is s_time. The early band is
// floored at 0 and dropped when empty. Both late-night ends are wrapped into the day. With s_time
// 0 and a band of 22..5, l1 22 > l2 5 splits it into an evening piece 22..24 and a morning piece
// 0..5. With s_time 9 the same band is 13..20, a single evening piece since l1 > 12. Equal ends
// leave no late-night band.
GridBands gridBands(const MemberRoster& roster, float s_time) {
  GridBands g;
  g.e1 = std::max(roster.asa_st - s_time, 0.0f);
  g.e2 = std::max(roster.asa_ed - s_time, 0.0f);
  if (g.e1 >= g.e2) g.e1 = g.e2 = 0.0f;

  float l1 = roster.yoru_st - s_time;
  float l2 = roster.yoru_ed - s_time;
  if (l1 >= 24.0f)
    l1 -= 24.0f;
  else if (l1 < 0.0f)
    l1 += 24.0f;
  if (l2 > 24.0f)
    l2 -= 24.0f;
  else if (l2 < 0.0f)
    l2 += 24.0f;
  if (l1 != l2) {
    if (l1 > l2) {
      g.a1 = l1;
      g.a2 = 24.0f;
      g.b1 = 0.0f;
      g.b2 = l2;
    } else if (l1 > 12.0f) {
      g.a1 = l1;
      g.a2 = l2;
    } else {
      g.b1 = l1;
      g.b2 = l2;
    }
  }

  // Where the early band meets the morning piece, late-night time wins.
  if (g.e1 < g.e2 && g.b1 < g.b2) {
    // An early band of 5..8 against a morning piece of 0..6 takes the middle case and becomes
    // 6..8. An early band of 1..4 lies inside 0..6 and is dropped.
    if (g.e1 >= g.b1 && g.e2 <= g.b2)
      g.e1 = g.e2 = 0.0f;
    else if (g.e1 < g.b2 && g.b2 < g.e2)
      g.e1 = g.b2;
    else if (g.e1 < g.b1 && g.b1 < g.e2 && g.e2 < g.b2)
      g.e2 = g.b1;
  }
  return g;
}

PayResult calculatePay(const StoreWeek& week, const MemberRoster& roster,
                       const OptionSet& options) {
  PayResult r;

  // Once a formula divided by zero, every later commission is 0 as well.
  std::array<double, kSlots> commissions{};
  bool mark = false;
  const AmountArray sales = week.f_buai_set();
  for (int i = 0; i < kSlots; ++i) {
    const Commission c = commission(options, asWritten(sales[i]));
    // The slot whose own formula divided by zero gets 0 as well, not just the slots after it.
    if (c.divisionByZero) mark = true;
    commissions[i] = mark ? 0.0 : c.yen;
  }
  r.divisionByZero = mark;

  const GridBands bands = gridBands(roster, options.s_time);
  const float gai = roster.gai_time;
  // Each member's terms and name tail, read once for the whole week. A name
  // belongs to the last member whose last four characters it shares.
  const int members = std::clamp(roster.mem_count, 0, kMaxMembers);
  std::array<PayRecord, kMaxMembers> terms;
  std::array<QString, kMaxMembers> tails;
  for (int m = 0; m < members; ++m) {
    terms[m] = PayRecord::read(roster.jyoho[m]);
    tails[m] = rightChars(roster.mem[m], 4);
  }
  const auto memberOf = [&](const QString& name) {
    // An empty slot name is never matched, even against a member whose tail is empty.
    if (name.isEmpty()) return kNotAssigned;
    const QString tail = rightChars(name, 4);
    int found = kNotAssigned;
    for (int m = 0; m < members; ++m)
      if (tails[m] == tail) found = m;
    return found;
  };
  for (int d = 0; d < kDays; ++d) {
    DayPay& day = r.days[d];
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      SlotPay& p = r.slotPay[ref.index()];
      for (int j = 1; j <= kInputs; ++j) {
        const CutInput in = cutInput(week, ref, j);
        // An interval wholly outside the grid adds nothing rather than
        // taking hours away.
        p.total += std::max(in.end - in.start, 0.0f);
        p.early += overlap(in.start, in.end, bands.e1, bands.e2);
        p.late += overlap(in.start, in.end, bands.a1, bands.a2) +
                  overlap(in.start, in.end, bands.b1, bands.b2);
      }
      // Normal time is what is left after early and late-night time. Overtime is counted over all
      // of it beyond gai_time, so an overtime hour is also a normal, early or late hour.
      p.normal = p.total - p.early - p.late;
      p.overtime = p.total > gai ? p.total - gai : 0.0f;

      p.member = memberOf(week.name(ref));
      // Only a slot matched to a member earns wage, allowance or commission. An unmatched slot
      // keeps 0 money, but its hours still reach the day totals below.
      if (p.assigned()) {
        const PayRecord& t = terms[p.member];
        const double b = t.baseValue();
        const double o = t.overtimeValue();
        // Overtime hours are already paid at their band rate above, so only the extra o - b is
        // added: base 1000, overtime 1250 and 9 normal hours with gai 8 give 9000 + 250 = 9250.
        if (t.type == WageType::Hourly) {
          p.wage = money(b * p.normal + t.earlyValue() * p.early + t.lateValue() * p.late +
                         (o - b) * p.overtime);
        } else if (t.type == WageType::Daily) {
          if (p.normal != 0.0f || p.early != 0.0f || p.late != 0.0f) {
            const double perHour = b / asWritten(gai);
            p.wage = money(
                halvesUp(perHour * (p.normal + p.early + p.late) + (o - perHour) * p.overtime));
          }
        }
        p.allowance = money(week.teate(ref));
        p.commission = money(commissions[ref.index()]);
      }

      addHours(day.hours, p);
      day.wage += p.wage;
      day.allowance += p.allowance;
      day.commission += p.commission;
      day.extras += p.allowance + p.commission;
      day.sum += p.wage + p.allowance + p.commission;

      // Counted once a day, and only when the first slot of the name works.
      const QString& name = week.name(ref);
      bool earlier = false;
      for (int t = 0; t < s && !earlier; ++t) earlier = week.name(SlotRef{d, t}) == name;
      if (!name.isEmpty() && p.total > 0.0f && !earlier) ++day.headcount;
    }
    // A day's money sums that overflowed to infinity are reset to 0 before they are added to the
    // week.
    for (float* v : {&day.wage, &day.allowance, &day.commission, &day.extras, &day.sum})
      keepFinite(*v);
    r.week.hours.total += day.hours.total;
    r.week.hours.normal += day.hours.normal;
    r.week.hours.overtime += day.hours.overtime;
    r.week.hours.early += day.hours.early;
    r.week.hours.late += day.hours.late;
    r.week.wage += day.wage;
    r.week.allowance += day.allowance;
    r.week.commission += day.commission;
    r.week.extras += day.extras;
    r.week.sum += day.sum;
    r.week.headcount += day.headcount;
  }

  for (float* v :
       {&r.week.wage, &r.week.allowance, &r.week.commission, &r.week.extras, &r.week.sum})
    keepFinite(*v);

  float memberHours = 0.0f;
  const int n = std::clamp(roster.mem_count, 0, kMaxMembers);
  for (int m = 0; m < n; ++m) {
    // Money is capped after each day on the running total, so the 99999 and 999999 column limits
    // hold for the week figure. Hours are not capped. days counts the days on which any of the
    // member's slots has hours.
    MemberPay& mp = r.members[m];
    for (int d = 0; d < kDays; ++d) {
      bool worked = false;
      for (int s = 0; s < kSlotsPerDay; ++s) {
        const SlotPay& p = r.slotPay[SlotRef{d, s}.index()];
        if (p.member != m) continue;
        addHours(mp.hours, p);
        mp.allowance += p.allowance;
        mp.commission += p.commission;
        mp.wage += p.wage;
        mp.sum += p.wage + p.allowance + p.commission;
        if (p.total > 0.0f) worked = true;
      }
      for (float* v : {&mp.allowance, &mp.commission, &mp.wage, &mp.sum}) keepFinite(*v);
      mp.allowance = std::min(mp.allowance, 99999.0f);
      mp.commission = std::min(mp.commission, 99999.0f);
      mp.sum = std::min(mp.sum, 999999.0f);
      if (worked) ++mp.days;
    }
    memberHours += mp.hours.total;

    // The week's hours times 30/7 are split into whole hours and minutes. A fraction that rounds
    // to 60 minutes is carried, so 4 h 60 m becomes 5 h 0 m.
    const double hours = static_cast<double>(mp.hours.total) * kWeeksPerMonth;
    mp.projectedHours = whole(hours, kSixDigits);
    mp.projectedMinutes =
        static_cast<int>(halvesUp((hours - static_cast<double>(mp.projectedHours)) * 60.0));
    if (mp.projectedMinutes == 60) {
      ++mp.projectedHours;
      mp.projectedMinutes = 0;
    }
    mp.projectedAmount = whole(asWritten(mp.wage) * kWeeksPerMonth, kSixDigits);
  }
  // Hours of slots matched to no member, found as the week's total hours less the members' hours.
  r.unassigned = r.week.hours.total - memberHours;

  // T is the week sum held to six digits and P the week wages held to seven. F adds the monthly
  // base of each Fixed member, W is its week share at 7/30 (F 210000 gives W 49000), and M
  // projects P to a month at 30/7.
  r.T = whole(asWritten(std::min(r.week.sum, 999999.0f)), kSixDigits);
  r.P = whole(asWritten(r.week.wage), kSevenDigits);
  for (int m = 0; m < n; ++m) {
    if (terms[m].type == WageType::Fixed) r.F += terms[m].baseValue();
  }
  r.W = whole(r.F * kMonthsPerWeek, kSevenDigits);
  r.M = whole(static_cast<double>(r.P) * kWeeksPerMonth, kSevenDigits);
  return r;
}

QString divisionByZeroText() {
  return u"歩合の計算式の中に、ゼロでの割算がありました。歩合給は０となります。"_s;
}

}  // namespace narabe
