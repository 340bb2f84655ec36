#pragma once

#include "planner/planner.h"
#include "staffing/availability.h"
#include "staffing/demand.h"
#include "store/store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// 自動作成 on the program's own data: the stores, the availability and the
// required headcount turned into the planner's input, and its plan turned
// back into the stores' weeks.
namespace narabe {

// The three stores as they are kept (nullopt: no readable file), the
// current one first among equals: the week planned is the current store's.
struct PlanData {
  std::array<std::optional<Store>, 3> stores;
  int current = 1;
  QList<Availability> availability;
  std::array<Demand, 3> demand{};
  int weekLimitHours = 40;
};

struct PlanSetup {
  planner::Input input;
  QList<int> planned;  // the stores planned, 1..3
  QStringList notes;   // stores left out, as the check says it
  // The names on the planned stores' rosters with a pattern, and those without.
  QStringList withAvailability;
  QStringList withoutAvailability;
  // People with a pattern who cannot be planned, with the reason.
  QStringList leftOut;
  std::array<int, 3> requiredMinutes{};  // person-minutes still needed per store
  // Why no plan can be made; nothing is done then.
  std::optional<QString> refusal;
};

// `ticked`: the stores the user asked for (1..3).
PlanSetup planSetup(const PlanData& data, const QList<int>& ticked);

// The stores' weeks with the plan's shifts in their free slots: each day's
// shifts in order of their start, blue rows first, then red. Only the
// planned stores are given.
std::array<std::optional<StoreWeek>, 3> plannedWeeks(const PlanData& data, const PlanSetup& setup,
                                                     const planner::Result& result);

// The week's labour cost of store k with the plan in place, as the summary
// computes it.
double weekCost(const Store& store);

// The planned shifts as TSV records: date, store, slot ("青3"), name,
// start, end, break ("12:00-12:45" or empty).
QStringList planRecords(const PlanData& data, const PlanSetup& setup,
                        const planner::Result& result);
// "最適な案です" or "時間内で最良の案です（下限との差 x.x%）".
QString planQuality(const planner::Result& result);
// The report: unmet hours per store and weekday with the worst hours, the
// cost per store, the people below their minimum and those left out.
QStringList planReport(const PlanData& data, const PlanSetup& setup, const planner::Result& result);

}  // namespace narabe
