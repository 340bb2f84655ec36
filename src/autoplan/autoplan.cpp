/*
 * Turns the program's stores, availability and headcount needs into the planner's input, and the
 * planner's result back into store weeks, TSV records and a text report. planSetup builds, for
 * each ticked store of the current store's week, a quarter-hour grid of need and of presence, plus
 * the people with their windows, limits and fixed work, and a cost callback priced by
 * calculatePay. plannedWeeks writes each planned shift into the next free slot of a copy of the
 * store's week. planRecords and planReport each call plannedWeeks, so both see the same placement.
 * Both need the PlanSetup made from the same PlanData.
 */
#include "autoplan/autoplan.h"

#include "pay/paycalc.h"
#include "rules/clocktime.h"
#include "rules/worktime.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

using planner::kDayMinutes;
using planner::kGridQuarters;
using planner::kQuarter;
using planner::kWeekDays;

// k is 1-based. The optional is dereferenced unchecked, so k must name a store that was read, as
// every planned store is.
const Store& storeOf(const PlanData& data, int k) {
  return *data.stores[static_cast<size_t>(k - 1)];
}

// s_time is a start hour as a float, rounded to minutes: 9.5 gives 570.
int dayStartOf(const Store& store) {
  return static_cast<int>(std::lround(store.options.s_time * 60.0f));
}

// Keeps the roster's full spelling, skipping entries whose person part is empty. It reads at most
// mem_count entries, and never more than kMaxMembers.
QStringList rosterOf(const Store& store) {
  QStringList names;
  for (int i = 0; i < store.roster.mem_count && i < kMaxMembers; ++i)
    if (!personOf(store.roster.mem[static_cast<size_t>(i)]).isEmpty())
      names.append(store.roster.mem[static_cast<size_t>(i)]);
  return names;
}

// The roster's own spelling of a person, for the slot.
QString rosterName(const Store& store, const QString& person) {
  // Falls back to the bare person when no roster entry matches.
  for (const QString& name : rosterOf(store))
    if (personOf(name) == person) return name;
  return person;
}

// A slot is free only when it has no person and every one of its kInputs intervals is zero at both
// ends.
bool slotIsFree(const StoreWeek& week, SlotRef ref) {
  if (!personOf(week.name(ref)).isEmpty()) return false;
  for (int j = 1; j <= kInputs; ++j)
    if (week.start(ref, j) != 0.0f || week.end(ref, j) != 0.0f) return false;
  return true;
}

}  // namespace

// The returned setup is complete even when a refusal is set, so the report lists can still be
// shown.
PlanSetup planSetup(const PlanData& data, const QList<int>& ticked) {
  PlanSetup setup;
  // data.current is 1-based, like every store number here.
  const std::optional<Store>& current = data.stores[static_cast<size_t>(data.current - 1)];
  if (!current) {
    setup.refusal = u"現在の店舗を読み込めません。"_s;
    return setup;
  }
  const QDate sunday = current->week.sun_day;
  // The stores of the same week: their shifts are work of the week,
  // planned or not.
  QList<StoreWeekOf> weeks;
  // Only stores whose Sunday matches the current store's take part. A ticked store of another week
  // is named in notes.
  for (int k = 1; k <= 3; ++k) {
    const std::optional<Store>& s = data.stores[static_cast<size_t>(k - 1)];
    if (!s) continue;
    if (s->week.sun_day != sunday) {
      if (ticked.contains(k))
        setup.notes.append(storeName(k) + u"は別の週のため含めていません。"_s);
      continue;
    }
    // Every store of the week goes into weeks, ticked or not, so its shifts count as fixed work
    // below.
    weeks.append(StoreWeekOf{k, s->week, s->options.s_time});
    if (ticked.contains(k)) setup.planned.append(k);
  }
  if (setup.planned.isEmpty()) {
    setup.refusal = u"作成する店舗がありません。"_s;
    return setup;
  }

  // Keyed by the bare person, so work at any store of the week becomes that person's fixed spans
  // in the planner's frame.
  std::map<QString, QList<planner::Span>> fixed;
  for (const StoreWeekOf& w : weeks)
    for (const ClockInterval& i : clockIntervals(w)) fixed[i.person].append({i.start, i.end});

  int freeSlots = 0;
  int openMinutes = 0;
  for (int k : setup.planned) {
    const Store& store = storeOf(data, k);
    planner::StorePlan plan;
    plan.store = k;
    plan.dayStart = dayStartOf(store);
    const Demand& demand = data.demand[static_cast<size_t>(k - 1)];
    for (int d = 0; d < kWeekDays; ++d) {
      // Demand is hourly and the grid is quarterly: q / 4 maps quarters 4 to 7 onto hour 1.
      for (int q = 0; q < kGridQuarters; ++q) plan.need[d][q] = demand.need[d][q / 4];
      for (int s = 0; s < kSlotsPerDay; ++s)
        if (slotIsFree(store.week, SlotRef{d, s})) ++plan.freeSlots[d];
      freeSlots += plan.freeSlots[d];
    }
    // Counts the people already on shift in each quarter. from is measured from the store's day
    // start. With a day start of 540, t = 540 + kDayMinutes + 30 gives d = 1 and quarter 30 /
    // kQuarter. Intervals before day 0 or past the week are dropped.
    for (const ClockInterval& i : clockIntervals(StoreWeekOf{k, store.week, store.options.s_time}))
      for (int t = i.start; t < i.end; t += kQuarter) {
        const int from = t - plan.dayStart;
        const int d = from >= 0 ? from / kDayMinutes : -1;
        if (d < 0 || d >= kWeekDays) continue;
        ++plan.present[d][(from - d * kDayMinutes) / kQuarter];
      }
    // Open person-minutes: only shortfalls count, so a quarter that is over-covered does not
    // offset a short one.
    int open = 0;
    for (int d = 0; d < kWeekDays; ++d)
      for (int q = 0; q < kGridQuarters; ++q)
        open += std::max(0, plan.need[d][q] - plan.present[d][q]) * kQuarter;
    setup.requiredMinutes[static_cast<size_t>(k - 1)] = open;
    openMinutes += open;
    setup.input.stores.append(plan);
  }

  // The people of the planned rosters, each once, in store and roster order.
  QStringList people;
  // Keyed by bare person, so one person on two planned rosters becomes a single entry. The list
  // keeps the first spelling met.
  std::map<QString, QList<int>> storesOf;
  for (int k : setup.planned)
    for (const QString& name : rosterOf(storeOf(data, k))) {
      const QString person = personOf(name);
      if (!storesOf.count(person)) people.append(name);
      if (!storesOf[person].contains(k)) storesOf[person].append(k);
    }
  for (const QString& name : people) {
    const Availability* a = availabilityOf(data.availability, name);
    (a ? setup.withAvailability : setup.withoutAvailability).append(name);
  }
  // Availability of anyone on no planned roster is reported, not planned.
  for (const Availability& a : data.availability)
    if (!storesOf.count(personOf(a.name)))
      setup.leftOut.append(a.name + u"（作成する店舗の名簿にいません）"_s);

  for (const QString& name : setup.withAvailability) {
    // Dereferenced unchecked, because these names were sorted into withAvailability by that same
    // lookup.
    const Availability& a = *availabilityOf(data.availability, name);
    const QString person = personOf(name);
    planner::Person p;
    p.name = person;
    // Days marked off give no windows. Windows become minutes from the week's first midnight, the
    // frame the shift pieces use.
    for (int d = 0; d < kWeekDays; ++d) {
      const DayAvailability& day = a.days[static_cast<size_t>(d)];
      if (day.off) continue;
      for (const TimeWindow& w : day.windows)
        p.available.append({d * kDayMinutes + w.start, d * kDayMinutes + w.end});
    }
    // A personal maximum of 0 or less means the week limit; a higher one is capped by it. For
    // example, maxHours 50 with a limit of 40 gives 2400. The minimum never exceeds the maximum.
    const int limit = data.weekLimitHours * 60;
    p.maxMinutes = a.maxHours > 0 ? std::min(a.maxHours * 60, limit) : limit;
    p.minMinutes = std::min(a.minHours * 60, p.maxMinutes);
    p.stores = storesOf[person];
    p.fixed = fixed[person];
    int fixedWork = 0;
    for (const planner::Span& f : p.fixed) fixedWork += f.end - f.start;
    // Such a person is still passed to the planner. They are only listed as left out.
    if (p.maxMinutes - fixedWork < planner::kMinWork)
      setup.leftOut.append(name + u"（週の上限まで勤務が入っています）"_s);
    setup.input.people.append(p);
  }

  // The first matching reason wins. They are checked after the input is built, so the lists above
  // are filled either way.
  if (data.availability.isEmpty())
    setup.refusal = u"希望シフトが登録されていません。操作＞希望シフトの登録で登録して下さい。"_s;
  else if (setup.withAvailability.isEmpty())
    setup.refusal = u"作成する店舗の名簿に、希望シフトを登録した人がいません。"_s;
  else if (openMinutes == 0)
    setup.refusal =
        u"必要人数が設定されていないか、すでに満たされています。"
        "操作＞必要人数の設定で設定して下さい。"_s;
  else if (freeSlots == 0)
    setup.refusal = u"空いている枠がありません。作成する日の枠はすべて使われています。"_s;

  // The yen of a shift by the store's pay terms, as the summary computes
  // it; the same shift on another weekday costs the same.
  auto cache = std::make_shared<std::map<std::tuple<int, int, int, int, int, int>, double>>();
  // The callback holds the PlanData by address, so that data must outlive any use of input.cost.
  // The people are copied.
  const PlanData* source = &data;
  const QList<planner::Person> persons = setup.input.people;
  // The key uses piece times relative to the day start. A one-piece shift gets an empty second
  // span at base, which gives offsets (0, 0). On a miss, the shift is priced in slot 0 of day 0 of
  // a scratch week with the store's Sunday. The wage of that slot is cached.
  setup.input.cost = [cache, source, persons](const planner::Shift& s) {
    const Store& store = storeOf(*source, s.store);
    const int base = s.day * kDayMinutes + dayStartOf(store);
    const planner::Span second = s.pieces.size() > 1 ? s.pieces[1] : planner::Span{base, base};
    const auto key =
        std::make_tuple(s.person, s.store, s.pieces[0].start - base, s.pieces[0].end - base,
                        second.start - base, second.end - base);
    const auto found = cache->find(key);
    if (found != cache->end()) return found->second;
    StoreWeek week;
    week.sun_day = store.week.sun_day;
    const SlotRef ref{0, 0};
    week.setName(ref, rosterName(store, persons[s.person].name));
    for (qsizetype j = 0; j < s.pieces.size(); ++j)
      week.setInterval(ref, static_cast<int>(j) + 1, (s.pieces[j].start - base) / 60.0f,
                       (s.pieces[j].end - base) / 60.0f);
    const double yen = calculatePay(week, store.roster, store.options).slotPay[0].wage;
    cache->emplace(key, yen);
    return yen;
  };
  return setup;
}

// Each day's shifts for store k are stably sorted by the start of their first piece, then put into
// free slots in that order. Pieces are stored as hours from the day start: a piece starting at
// base + 90 becomes 1.5.
std::array<std::optional<StoreWeek>, 3> plannedWeeks(const PlanData& data, const PlanSetup& setup,
                                                     const planner::Result& result) {
  std::array<std::optional<StoreWeek>, 3> weeks;
  for (int k : setup.planned) {
    const Store& store = storeOf(data, k);
    StoreWeek week = store.week;
    const int dayStart = dayStartOf(store);
    for (int d = 0; d < kWeekDays; ++d) {
      QList<planner::Shift> today;
      for (const planner::Shift& s : result.shifts)
        if (s.store == k && s.day == d) today.append(s);
      std::stable_sort(today.begin(), today.end(),
                       [](const planner::Shift& a, const planner::Shift& b) {
                         return a.pieces.first().start < b.pieces.first().start;
                       });
      int slot = 0;
      for (const planner::Shift& s : today) {
        // Slots run blue rows 1..8, then red rows 1..8.
        while (slot < kSlotsPerDay && !slotIsFree(week, SlotRef{d, slot})) ++slot;
        if (slot >= kSlotsPerDay) break;  // the model never plans more than there are
        const SlotRef ref{d, slot};
        const int base = d * kDayMinutes + dayStart;
        week.setName(ref, rosterName(store, setup.input.people[s.person].name));
        for (qsizetype j = 0; j < s.pieces.size(); ++j)
          week.setInterval(ref, static_cast<int>(j) + 1, (s.pieces[j].start - base) / 60.0f,
                           (s.pieces[j].end - base) / 60.0f);
        ++slot;
      }
    }
    // Stores that are not planned stay nullopt.
    weeks[static_cast<size_t>(k - 1)] = week;
  }
  return weeks;
}

// The week total that calculatePay gives for the store's current week.
double weekCost(const Store& store) {
  return calculatePay(store.week, store.roster, store.options).week.sum;
}

// A record is made only for slots free before and filled after, which are exactly the plan's new
// shifts, since plannedWeeks fills nothing else.
QStringList planRecords(const PlanData& data, const PlanSetup& setup,
                        const planner::Result& result) {
  const std::array<std::optional<StoreWeek>, 3> weeks = plannedWeeks(data, setup, result);
  QStringList records;
  for (int k : setup.planned) {
    const Store& store = storeOf(data, k);
    const StoreWeek& before = store.week;
    const StoreWeek& after = *weeks[static_cast<size_t>(k - 1)];
    const int dayStart = dayStartOf(store);
    for (int d = 0; d < kWeekDays; ++d)
      for (int s = 0; s < kSlotsPerDay; ++s) {
        const SlotRef ref{d, s};
        if (!slotIsFree(before, ref) || slotIsFree(after, ref)) continue;
        // Turns hours from the day start back into clock minutes: with a day start of 540, 1.5
        // hours gives 630.
        const auto at = [&](float hours) {
          return hoursMinutes(dayStart + static_cast<int>(std::lround(hours * 60)));
        };
        // A second piece of positive length means a break. The shift then ends at the second
        // piece's end, and the break runs from the first piece's end to the second's start.
        const bool twoPieces = after.end(ref, 2) > after.start(ref, 2);
        const float end = twoPieces ? after.end(ref, 2) : after.end(ref, 1);
        records.append(
            after.dayDate(d).toString(u"yyyy-MM-dd"_s) + u'\t' + QString::number(k) + u'\t' +
            (laneOf(s) == Lane::Blue ? u"青"_s : u"赤"_s) + QString::number(rowOf(s)) + u'\t' +
            tsvField(after.name(ref)) + u'\t' + at(after.start(ref, 1)) + u'\t' + at(end) + u'\t' +
            (twoPieces ? at(after.end(ref, 1)) + u'-' + at(after.start(ref, 2)) : QString()));
      }
  }
  return records;
}

QString planQuality(const planner::Result& result) {
  if (result.optimal) return u"最適な案です"_s;
  // The gap is shown with one decimal.
  return u"時間内で最良の案です（下限との差 "_s + QString::number(result.gapPercent, 'f', 1) +
         u"%）"_s;
}

QStringList planReport(const PlanData& data, const PlanSetup& setup,
                       const planner::Result& result) {
  QStringList lines;
  lines.append(planQuality(result));
  lines.append(QString());
  lines.append(u"■ 足りない時間（人・時間）"_s);
  const std::array<std::optional<StoreWeek>, 3> weeks = plannedWeeks(data, setup, result);
  for (int k : setup.planned) {
    const Store& store = storeOf(data, k);
    const int dayStart = dayStartOf(store);
    // One row per weekday of the people still short in each quarter, indexed by store minus 1.
    const auto& unmet = result.unmet[static_cast<size_t>(k - 1)];
    int storeTotal = 0;
    QStringList days;
    for (int d = 0; d < kWeekDays; ++d) {
      int total = 0;
      int worst = 0;
      for (int q = 0; q < kGridQuarters; ++q) {
        total += unmet[d][q];
        worst = std::max(worst, unmet[d][q]);
      }
      storeTotal += total;
      // Days with no shortage add nothing and get no line. The store's total line is still
      // written.
      if (total == 0) continue;
      // The worst stretch: the first run of quarters at the day's worst.
      int from = 0;
      while (unmet[d][from] != worst) ++from;
      // For the row [0,2,3,3,1], worst is 3, from is 2 and to is 4. The stretch then runs from
      // dayStart + 2·kQuarter to dayStart + 4·kQuarter.
      int to = from;
      while (to < kGridQuarters && unmet[d][to] == worst) ++to;
      days.append(u"　"_s + weekdayChar(d) + u"曜　"_s + hoursMinutes(total * kQuarter) +
                  u"　最も不足 "_s + windowTimeText(dayStart + from * kQuarter) + u"～"_s +
                  windowTimeText(dayStart + to * kQuarter) + u"（"_s + QString::number(worst) +
                  u"人）"_s);
    }
    lines.append(storeName(k) + u"　計 "_s + hoursMinutes(storeTotal * kQuarter));
    lines.append(days);
  }
  lines.append(QString());
  lines.append(u"■ 人件費（週）"_s);
  for (int k : setup.planned) {
    // A copy whose week is swapped for the planned one, so weekCost prices the plan.
    Store store = storeOf(data, k);
    store.week = *weeks[static_cast<size_t>(k - 1)];
    lines.append(storeName(k) + u"　"_s + QString::number(std::llround(weekCost(store))) + u"円"_s);
  }
  lines.append(QString());
  lines.append(u"■ 最小時間に届かない人"_s);
  if (result.belowMinimum.isEmpty()) lines.append(u"　なし"_s);
  // person indexes input.people, so the bare person name is shown.
  for (const auto& [person, minutes] : result.belowMinimum)
    lines.append(u"　"_s + setup.input.people[person].name + u"　あと "_s + hoursMinutes(minutes));
  lines.append(QString());
  lines.append(u"■ 作成に入らなかった人"_s);
  // People dropped with a reason come first, then the roster names with no pattern.
  QStringList out = setup.leftOut;
  for (const QString& name : setup.withoutAvailability)
    out.append(name + u"（希望シフトがありません）"_s);
  if (out.isEmpty()) lines.append(u"　なし"_s);
  for (const QString& line : out) lines.append(u"　"_s + line);
  return lines;
}

}  // namespace narabe
