// Small weeks worked out by hand: the exact plan, or what it must respect.
#include "planner/planner.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace narabe::planner {
namespace {

// Grid day numbers: day 1 is Monday and day 5 Friday; the midnight test below reads day 6 as
// Saturday.
constexpr int kMon = 1;
constexpr int kFri = 5;

int at(int day, int hour, int minute = 0) {
  // Minutes from the start of grid day 0; hours may pass 24, so at(kFri, 26) is 2:00 on the
  // following morning.
  return day * kDayMinutes + hour * 60 + minute;
}

// One store whose day begins at 6:00, every slot free.
StorePlan store(int number = 1) {
  StorePlan s;
  s.store = number;
  s.dayStart = 6 * 60;
  // Sixteen free slots a day is more than any test here needs, so only NoMoreShiftsThanFreeSlots
  // is limited by slots.
  s.freeSlots.fill(16);
  return s;
}

// `count` people needed on grid day `day` from `from` to `to` (clock
// hours; past 24 is the next morning).
void need(StorePlan& s, int day, int from, int to, int count = 1) {
  // The quarter index counts from dayStart, so with the day starting at 6:00 an hour of 25 (1:00)
  // still lands in the same grid day's row; 10 to 14 fills the sixteen quarters the tests later
  // count as unmet.
  for (int m = from * 60; m < to * 60; m += kQuarter)
    s.need[day][(m - s.dayStart) / kQuarter] = count;
}

Person person(const QString& name, QList<Span> available, int maxHours = 40,
              QList<int> stores = {1}) {
  Person p;
  p.name = name;
  p.available = std::move(available);
  p.maxMinutes = maxHours * 60;
  p.stores = std::move(stores);
  return p;
}

// Yen an hour of work, by person.
CostOf wages(QList<double> perHour) {
  // Cost is hourly pay times worked minutes over 60: 1000 an hour for 240 minutes is 4000.
  return [perHour](const Shift& s) { return perHour[s.person] * s.work() / 60.0; };
}

Input input(QList<Person> people, QList<StorePlan> stores, QList<double> perHour) {
  Input in;
  in.people = std::move(people);
  in.stores = std::move(stores);
  in.cost = wages(std::move(perHour));
  in.timeLimitSeconds = 60;
  return in;
}

int totalWork(const Result& r, int person) {
  int m = 0;
  for (const Shift& s : r.shifts)
    if (s.person == person) m += s.work();
  return m;
}

QList<Span> everyDay(int fromHour, int toHour) {
  QList<Span> spans;
  // One span per grid day, from fromHour to toHour of that day.
  for (int d = 0; d < kWeekDays; ++d) spans.append({at(d, fromHour), at(d, toHour)});
  return spans;
}

TEST(Planner, OnePersonFillsTheOneNeed) {
  StorePlan s = store();
  need(s, kMon, 10, 14);
  const Result r = plan(input({person(u"山田"_s, {{at(kMon, 9), at(kMon, 18)}})}, {s}, {1000}));
  ASSERT_EQ(r.status, Result::Status::Planned) << r.failure.toStdString();
  ASSERT_EQ(r.shifts.size(), 1);
  // Person 0 at store 1 on Monday, one piece matching the need exactly, though availability runs
  // from 9:00 to 18:00.
  EXPECT_EQ(r.shifts[0], (Shift{0, 1, kMon, {{at(kMon, 10), at(kMon, 14)}}}));
  EXPECT_EQ(r.unmetQuarters, 0);
  EXPECT_DOUBLE_EQ(r.cost, 4000);
  EXPECT_TRUE(r.optimal);
}

TEST(Planner, TheCheaperPersonGetsTheShift) {
  StorePlan s = store();
  need(s, kMon, 10, 14);
  const QList<Span> monday{{at(kMon, 9), at(kMon, 18)}};
  const Result r =
      plan(input({person(u"高い"_s, monday), person(u"安い"_s, monday)}, {s}, {1200, 1000}));
  ASSERT_EQ(r.shifts.size(), 1);
  EXPECT_EQ(r.shifts[0].person, 1);
  EXPECT_DOUBLE_EQ(r.cost, 4000);
}

TEST(Planner, APersonOnTwoRostersIsNeverInTwoPlaces) {
  StorePlan one = store(1);
  StorePlan two = store(2);
  need(one, kMon, 10, 14);
  need(two, kMon, 10, 14);
  const Result r = plan(
      input({person(u"二店"_s, {{at(kMon, 9), at(kMon, 18)}}, 40, {1, 2})}, {one, two}, {1000}));
  ASSERT_EQ(r.shifts.size(), 1);
  // Both stores need Monday 10:00 to 14:00; the one person can cover only one, so the other's
  // sixteen quarters stay unmet.
  EXPECT_EQ(r.unmetQuarters, 16);
}

TEST(Planner, TheWeeklyCapHoldsWhenMoreIsNeeded) {
  StorePlan s = store();
  for (int d = 0; d < kWeekDays; ++d) need(s, d, 10, 16);
  const Result r = plan(input({person(u"週24"_s, everyDay(8, 20), 24)}, {s}, {1000}));
  EXPECT_EQ(totalWork(r, 0), 24 * 60);
  // The need is 6 hours on each of 7 days, 42 hours; with a 24-hour cap exactly the cap is worked
  // and 18 hours, 72 quarters, remain.
  EXPECT_EQ(r.unmetQuarters, (7 * 6 - 24) * 4);
}

TEST(Planner, ADayStaysFreeWhenEveryDayIsNeeded) {
  StorePlan s = store();
  for (int d = 0; d < kWeekDays; ++d) need(s, d, 10, 14);
  const Result r = plan(input({person(u"毎日"_s, everyDay(8, 20))}, {s}, {1000}));
  std::set<int> days;
  for (const Shift& sh : r.shifts) days.insert(sh.day);
  // Six shifts on six different days: one day's four hours, 16 quarters, go uncovered although the
  // 28 needed hours are under the 40-hour cap.
  EXPECT_EQ(r.shifts.size(), 6);
  EXPECT_EQ(days.size(), 6u);
  EXPECT_EQ(r.unmetQuarters, 16);
}

TEST(Planner, ALongShiftHasItsBreakInTheMiddle) {
  StorePlan s = store();
  need(s, kMon, 9, 17);
  const Result r = plan(input({person(u"長い"_s, {{at(kMon, 9), at(kMon, 17)}})}, {s}, {1000}));
  ASSERT_EQ(r.shifts.size(), 1);
  const Shift& sh = r.shifts[0];
  // 8 hours of availability: 7:15 of work and the 45 minutes' break, which
  // is the most a shift can cover there.
  EXPECT_EQ(sh.pieces,
            (QList<Span>{{at(kMon, 9), at(kMon, 12, 30)}, {at(kMon, 13, 15), at(kMon, 17)}}));
  EXPECT_EQ(r.unmetQuarters, 3);
}

TEST(Planner, FixedShiftsAreCountedAndLeftAlone) {
  StorePlan s = store();
  need(s, kMon, 10, 14);
  need(s, 2, 10, 14);
  for (int m = 10 * 60; m < 14 * 60; m += kQuarter)
    s.present[kMon][(m - s.dayStart) / kQuarter] = 1;
  Person p = person(u"固定"_s, everyDay(8, 20), 4);
  p.fixed = {{at(kMon, 10), at(kMon, 14)}};
  const Result r = plan(input({p}, {s}, {1000}));
  // Monday is covered already; the fixed four hours fill the week's cap.
  EXPECT_TRUE(r.shifts.isEmpty());
  // The unmet 16 quarters are grid day 2's four hours, which no new shift may cover.
  EXPECT_EQ(r.unmetQuarters, 16);
}

TEST(Planner, NoMoreShiftsThanFreeSlots) {
  StorePlan s = store();
  need(s, kMon, 10, 14, 2);
  // Two people are needed each quarter but Monday allows one shift, so one person works and 16
  // person-quarters are left.
  s.freeSlots[kMon] = 1;
  const QList<Span> monday{{at(kMon, 9), at(kMon, 18)}};
  const Result r =
      plan(input({person(u"一"_s, monday), person(u"二"_s, monday)}, {s}, {1000, 1000}));
  EXPECT_EQ(r.shifts.size(), 1);
  EXPECT_EQ(r.unmetQuarters, 16);
}

TEST(Planner, AvailabilityAcrossMidnight) {
  StorePlan s = store();
  need(s, kFri, 22, 25);
  const Result r = plan(input({person(u"夜"_s, {{at(kFri, 20), at(kFri, 26)}})}, {s}, {1000}));
  ASSERT_EQ(r.shifts.size(), 1);
  // The shift keeps to the need, 22:00 to 1:00, and stays on Friday's grid day.
  EXPECT_EQ(r.shifts[0], (Shift{0, 1, kFri, {{at(kFri, 22), at(kFri, 25)}}}));
}

// Friday's grid runs to Saturday 6:00: a shift there after midnight is
// Saturday's one shift.
TEST(Planner, OneShiftACalendarDayAcrossTheDayStart) {
  StorePlan s = store();
  need(s, kFri, 25, 27);
  need(s, 6, 9, 11);
  const Result r = plan(input(
      {person(u"夜と朝"_s, {{at(kFri, 24), at(kFri, 28)}, {at(6, 8), at(6, 12)}})}, {s}, {1000}));
  EXPECT_EQ(r.shifts.size(), 1);
  // Only one of the two 2-hour needs is covered, so eight quarters remain.
  EXPECT_EQ(r.unmetQuarters, 8);
}

TEST(Planner, NoMinuteOutsideAvailabilityNorOnAFixedDay) {
  StorePlan s = store();
  // Two people are needed at every quarter of every day, so only availability and the fixed day
  // limit the candidates.
  for (int d = 0; d < kWeekDays; ++d) need(s, d, 6, 30, 2);
  Person p = person(u"限定"_s, {{at(kMon, 9), at(kMon, 13)}, {at(3, 17), at(3, 22)}});
  p.fixed = {{at(3, 10), at(3, 12)}};  // Wednesday has its own shift
  // Day 3's evening availability yields no candidate because day 3 already holds a fixed shift,
  // leaving only Monday's 9:00 to 13:00.
  const QList<Shift> shifts = candidateShifts(input({p}, {s}, {1000}));
  ASSERT_FALSE(shifts.isEmpty());
  for (const Shift& sh : shifts) {
    EXPECT_EQ(sh.day, kMon);
    EXPECT_GE(sh.pieces.first().start, at(kMon, 9));
    EXPECT_LE(sh.pieces.last().end, at(kMon, 13));
  }
}

TEST(Planner, TheSameDataGivesTheSamePlan) {
  StorePlan s = store();
  for (int d = 0; d < kWeekDays; ++d) need(s, d, 9, 21, 2);
  QList<Person> people;
  for (int i = 0; i < 5; ++i)
    people.append(person(QString::number(i), everyDay(8 + i, 16 + i), 30));
  const Input in = input(people, {s}, {1000, 1010, 1020, 1030, 1040});
  // Two separate runs on the same Input must give equal shift lists, in the same order.
  EXPECT_EQ(plan(in).shifts, plan(in).shifts);
}

TEST(Planner, ACancelledRunGivesNoPlan) {
  StorePlan s = store();
  need(s, kMon, 10, 14);
  Input in = input({person(u"山田"_s, {{at(kMon, 9), at(kMon, 18)}})}, {s}, {1000});
  // The flag is already set when plan starts, so the run must report Cancelled.
  const std::atomic<bool> cancel{true};
  in.cancel = &cancel;
  EXPECT_EQ(plan(in).status, Result::Status::Cancelled);
}

}  // namespace
}  // namespace narabe::planner
