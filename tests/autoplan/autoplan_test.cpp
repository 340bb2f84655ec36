// 自動作成 on the program's data: refusals, the slots a plan takes, and an
// independent check of plans of the benchmark's instances against the rules.
#include "autoplan/autoplan.h"
#include "autoplan/planexchange.h"
#include "planinstances.h"
#include "rules/worktime.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Store 1 of one member, store 2 and 3 absent; week of 2026-12-13.
PlanData oneStore() {
  // One store with one hourly member and nothing else set; each test gets its own copy to change,
  // and stores 2 and 3 stay absent.
  PlanData data;
  Store s;
  s.week.sun_day = QDate(2026, 12, 13);
  s.options.s_time = 6.0f;
  s.roster.mem_count = 1;
  s.roster.mem[0] = u"山田"_s;
  s.roster.jyoho[0] =
      payRecordText(nameKey(s.roster.mem[0]), WageType::Hourly, 1000, 1250, 1100, 1250);
  data.stores[0] = s;
  return data;
}

// Day index 1 is Monday, counted from Sunday; the day is not off and is open 9:00 to 18:00, in
// minutes of the day.
Availability monday(const QString& name) {
  Availability a;
  a.name = name;
  a.days[1] = {false, {{9 * 60, 18 * 60}}};
  return a;
}

// Each case starts from a fresh oneStore and asks to plan all three stores; there must be a
// refusal, and it must begin with the case's text.
TEST(PlanSetup, EachReasonForNoPlanIsGiven) {
  struct Case {
    const char* what;
    std::function<void(PlanData&)> make;
    QString starts;
  };
  const QList<Case> cases{
      {"nobody has availability", [](PlanData&) {}, u"希望シフトが登録されていません。"_s},
      {"nobody on the roster has it", [](PlanData& d) { d.availability = {monday(u"他人"_s)}; },
       u"作成する店舗の名簿に、希望シフトを登録した人がいません。"_s},
      {"nothing is required", [](PlanData& d) { d.availability = {monday(u"山田"_s)}; },
       u"必要人数が設定されていないか"_s},
      {"every slot is taken",
       [](PlanData& d) {
         d.availability = {monday(u"山田"_s)};
         d.demand[0].need[1][4] = 1;
         // With a name in every slot of every day no slot is free, even though Monday needs a
         // person.
         for (int day = 0; day < kDays; ++day)
           for (int s = 0; s < kSlotsPerDay; ++s) d.stores[0]->week.setName({day, s}, u"誰か"_s);
       },
       u"空いている枠がありません。"_s},
  };
  for (const Case& c : cases) {
    PlanData data = oneStore();
    c.make(data);
    const PlanSetup setup = planSetup(data, {1, 2, 3});
    ASSERT_TRUE(setup.refusal) << c.what;
    EXPECT_TRUE(setup.refusal->startsWith(c.starts))
        << c.what << ": " << setup.refusal->toStdString();
  }
}

TEST(PlanSetup, TheSummaryNamesWhoIsInAndWhoIsLeftOut) {
  PlanData data = oneStore();
  Store& s = *data.stores[0];
  // 佐藤 is on the roster with no availability, 鈴木 has availability but no hours left, and 退職者 has
  // availability but is not on the roster.
  s.roster.mem_count = 3;
  s.roster.mem[1] = u"佐藤"_s;
  s.roster.mem[2] = u"鈴木"_s;
  // 鈴木 already works the four hours the week allows him.
  s.week.setName({2, 0}, u"鈴木"_s);
  // Interval 1 runs from 4.0 to 8.0, four hours, which equals his maxHours of 4.
  s.week.setInterval({2, 0}, 1, 4.0f, 8.0f);
  Availability full = monday(u"鈴木"_s);
  full.maxHours = 4;
  data.availability = {monday(u"山田"_s), full, monday(u"退職者"_s)};
  data.demand[0].need[1][4] = 2;
  const PlanSetup setup = planSetup(data, {1});
  EXPECT_FALSE(setup.refusal);
  EXPECT_EQ(setup.withAvailability, (QStringList{u"山田"_s, u"鈴木"_s}));
  EXPECT_EQ(setup.withoutAvailability, QStringList{u"佐藤"_s});
  EXPECT_EQ(setup.leftOut, (QStringList{u"退職者（作成する店舗の名簿にいません）"_s,
                                        u"鈴木（週の上限まで勤務が入っています）"_s}));
  // Two people for the one Monday hour give 2 × 60 = 120 required minutes for store 1.
  EXPECT_EQ(setup.requiredMinutes[0], 2 * 60);
}

// The worst hours past midnight read as the program writes such times.
TEST(PlanReport, UnmetHoursPerDayWithTheWorstStretch) {
  PlanData data = oneStore();
  PlanSetup setup;
  setup.planned = {1};
  planner::Result result;
  result.optimal = true;
  // Four quarters of two people plus one quarter of one person make 9 unmet quarter hours, 9 × 15
  // = 135 minutes: the 2:15 of store 1 and of Friday, day 5 counted from Sunday.
  for (int q = 76; q < 80; ++q) result.unmet[0][5][static_cast<size_t>(q)] = 2;  // 翌1:00-翌2:00
  result.unmet[0][5][10] = 1;
  const QStringList lines = planReport(data, setup, result);
  EXPECT_EQ(lines[0], u"最適な案です"_s);
  EXPECT_TRUE(lines.contains(u"店舗１　計 2:15"_s)) << lines.join(u'|').toStdString();
  EXPECT_TRUE(lines.contains(u"　金曜　2:15　最も不足 翌1:00～翌2:00（2人）"_s))
      << lines.join(u'|').toStdString();
}

TEST(PlannedWeeks, ShiftsTakeFreeSlotsBlueRowsFirstInOrderOfStart) {
  PlanData data = oneStore();
  data.stores[0]->week.setName({1, 0}, u"固定"_s);  // blue row 1 is taken
  planner::Result result;
  // Shift times are minutes from the start of the week, so Monday begins one day's minutes in.
  const int monday = planner::kDayMinutes;
  PlanSetup setup;
  setup.planned = {1};
  setup.input.people = {planner::Person{u"山田"_s, {}, 0, 0, {1}, {}}};
  // The nine shifts are added latest first, 18:00 down to 10:00, so the placing order has to come
  // from sorting by start; with blue row 1 taken, slots 1 to 7 take seven shifts and slots 8 and 9
  // the last two.
  for (int i = 0; i < 9; ++i)
    result.shifts.append(
        planner::Shift{0, 1, 1, {{monday + 600 + 60 * (8 - i), monday + 900 + 60 * (8 - i)}}});
  const auto weeks = plannedWeeks(data, setup, result);
  const StoreWeek& w = *weeks[0];
  EXPECT_EQ(w.name({1, 0}), u"固定"_s);
  // The earliest shift in blue row 2; the ninth in red row 2.
  EXPECT_EQ(w.start({1, 1}, 1), 4.0f);
  EXPECT_EQ(w.name({1, 9}), u"山田"_s);
  EXPECT_EQ(w.start({1, 9}, 1), 12.0f);
  EXPECT_TRUE(w.name({1, 10}).isEmpty());
}

// The solver's process gets the data as the program holds it, and its
// plan comes back whole; a cut or foreign line is no result.
TEST(PlanExchange, RequestAndResultArriveWhole) {
  const PlanData data = instances::planInstance(10, 2);
  const std::optional<PlanRequest> request =
      readRequest(requestBytes(PlanRequest{data, {1, 3}, 7.5}));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->ticked, (QList<int>{1, 3}));
  EXPECT_EQ(request->seconds, 7.5);
  EXPECT_EQ(request->data.availability, data.availability);
  EXPECT_EQ(request->data.demand, data.demand);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(request->data.stores[static_cast<size_t>(k)]->week,
              data.stores[static_cast<size_t>(k)]->week);
    EXPECT_EQ(request->data.stores[static_cast<size_t>(k)]->roster.mem,
              data.stores[static_cast<size_t>(k)]->roster.mem);
  }
  // Bytes that hold no whole request read as no request.
  EXPECT_FALSE(readRequest("narabe plan 0"));

  planner::Result r;
  r.status = planner::Result::Status::Planned;
  r.shifts = {planner::Shift{2, 3, 4, {{100, 200}, {245, 400}}}};
  r.unmet[1][2][3] = 5;
  r.unmetQuarters = 5;
  r.belowMinimum = {{1, 90}};
  r.cost = 1234.5;
  r.costByStore = {1.0, 2.0, 3.0};
  r.gapPercent = 1.5;
  r.columns = 77;
  // Every field gets its own distinct value, so a field that is dropped or swapped shows up when
  // the line is read back.
  const QByteArray line = resultLine(r);
  const PlannerLine back = readPlannerLine(line);
  ASSERT_TRUE(back.result);
  EXPECT_EQ(back.result->shifts, r.shifts);
  EXPECT_EQ(back.result->unmet, r.unmet);
  EXPECT_EQ(back.result->belowMinimum, r.belowMinimum);
  EXPECT_EQ(back.result->cost, r.cost);
  EXPECT_EQ(back.result->costByStore, r.costByStore);
  EXPECT_EQ(back.result->columns, 77);
  // The first half of the same line is no result.
  EXPECT_FALSE(readPlannerLine(line.left(line.size() / 2)).result);
  EXPECT_EQ(readPlannerLine(progressLine({2.5, 12})).progress->unmetQuarters, 12);
  // A progress line without an unmet count reads back with the count empty, not zero.
  EXPECT_FALSE(readPlannerLine(progressLine({2.5, std::nullopt})).progress->unmetQuarters);
  // Other text the solver's process prints, such as a library's warning, must not be taken for a
  // result.
  EXPECT_FALSE(readPlannerLine("QStandardPaths: XDG_RUNTIME_DIR not set").result);
}

// Minutes of the week each person may work, straight from the patterns.
std::map<QString, std::set<int>> availableMinutes(const QList<Availability>& people) {
  // Minute m of day d becomes d × 1440 + m, so Monday 9:00 is 1440 + 540 = 1980; a day marked off
  // adds nothing.
  std::map<QString, std::set<int>> out;
  for (const Availability& a : people)
    for (int d = 0; d < kDays; ++d)
      if (!a.days[static_cast<size_t>(d)].off)
        for (const TimeWindow& w : a.days[static_cast<size_t>(d)].windows)
          for (int m = w.start; m < w.end; ++m) out[personOf(a.name)].insert(d * 1440 + m);
  return out;
}

struct Planned {
  PlanSetup setup;
  planner::Result result;
  std::array<std::optional<StoreWeek>, 3> weeks;
};

// Plans all three stores under the node cap, then turns the result into each store's week through
// plannedWeeks, as the checks below read it.
Planned planOf(const PlanData& data,
               const std::function<void(const planner::Progress&)>& progress = {}) {
  Planned p;
  p.setup = planSetup(data, {1, 2, 3});
  p.setup.input.progress = progress;
  // A search ended by its nodes ends at the same place on any machine.
  p.setup.input.timeLimitSeconds = 600;
  p.setup.input.maxNodes = 50;
  p.result = planner::plan(p.setup.input);
  p.weeks = plannedWeeks(data, p.setup, p.result);
  return p;
}

// Each instance is planned twice: the same plan, and it keeps every rule.
TEST(PlanCheck, BenchInstancesArePlannedAlikeAndKeepEveryRule) {
  // Only seed 1 is run; each further seed in the list is planned and checked the same way.
  for (unsigned seed : {1u}) {
    SCOPED_TRACE(seed);
    const PlanData data = instances::planInstance(10, seed);
    QList<long long> reported;
    const Planned p = planOf(data, [&](const planner::Progress& progress) {
      if (progress.unmetQuarters) reported.append(*progress.unmetQuarters);
    });
    // A second run without the progress callback must give the same shifts, so the callback does
    // not change the search.
    EXPECT_EQ(planOf(data).result.shifts, p.result.shifts);
    // The progress dialog is told of the plans as they come.
    ASSERT_FALSE(reported.isEmpty());
    // The first reported plan can be no better than the final one, so its unmet quarters are at
    // least the result's.
    EXPECT_GE(reported.first(), p.result.unmetQuarters);
    ASSERT_EQ(p.result.status, planner::Result::Status::Planned) << p.result.failure.toStdString();
    ASSERT_FALSE(p.result.shifts.isEmpty());

    QList<StoreWeekOf> weeks;
    for (int k = 1; k <= 3; ++k)
      weeks.append(StoreWeekOf{k, *p.weeks[static_cast<size_t>(k - 1)], 6.0f});
    // Each working-time finding fails the test with its record text, so every broken hour rule is
    // listed, not just the first.
    for (const Finding& f : checkWorkingTime(weeks, data.weekLimitHours))
      ADD_FAILURE() << findingRecord(f).toStdString();

    const auto available = availableMinutes(data.availability);
    std::map<QString, int> weekWork;
    std::map<std::pair<QString, int>, int> perDay;
    for (const StoreWeekOf& w : weeks) {
      // The store's week as it was before planning tells fixed slots from planned ones.
      const Store& before = *data.stores[static_cast<size_t>(w.store - 1)];
      std::map<std::pair<int, int>, QList<ClockInterval>> planned;
      for (const ClockInterval& i : clockIntervals(w)) {
        weekWork[i.person] += i.end - i.start;
        // Slots named before planning are fixed work: they count toward the week's hours but are
        // not held to availability or to the shift shape checked below.
        if (!before.week.name({i.day, i.slot}).isEmpty()) continue;  // fixed
        planned[{i.day, i.slot}].append(i);
        for (int m = i.start; m < i.end; ++m)
          ASSERT_TRUE(available.at(i.person).count(m))
              << i.person.toStdString() << " works outside availability at minute " << m;
      }
      // The pieces of one planned slot, in the order clockIntervals gives them; their sum is that
      // shift's work.
      for (const auto& [slot, pieces] : planned) {
        int work = 0;
        for (const ClockInterval& i : pieces) work += i.end - i.start;
        // A planned shift holds 2 to 8 hours of work.
        EXPECT_GE(work, 120);
        EXPECT_LE(work, 480);
        const int span = pieces.last().end - pieces.first().start;
        // Over 6 hours the shift must be two pieces with at least 45 unworked minutes between its
        // start and end, e.g. 9:00-13:00 and 13:45-17:45 give a span of 525 and work of 480.
        if (work > 360) {
          ASSERT_EQ(pieces.size(), 2);
          EXPECT_GE(span - work, 45);
          EXPECT_GE(pieces[0].end - pieces[0].start, 120);  // after the second hour
          EXPECT_GE(pieces[1].end - pieces[1].start, 60);   // before the last hour
        }
        // Each planned shift is counted under its person and the day its first piece starts in.
        ++perDay[{pieces.first().person, pieces.first().start / 1440}];
      }
    }
    // No one gets two planned shifts on the same day.
    for (const auto& [key, count] : perDay) EXPECT_EQ(count, 1) << key.first.toStdString();
    // A maxHours of 0 or less sets no cap and is not checked; fixed work counts toward the cap
    // like planned work.
    for (const Availability& a : data.availability)
      if (a.maxHours > 0) {
        EXPECT_LE(weekWork[personOf(a.name)], a.maxHours * 60) << a.name.toStdString();
      }
  }
}

}  // namespace
}  // namespace narabe
