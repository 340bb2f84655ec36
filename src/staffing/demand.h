#pragma once

#include "core/notice.h"
#include "core/schedule.h"
#include "headcount/headcount.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace narabe {

inline constexpr int kMaxRequired = 16;

// How many people a store needs (必要人数): for each weekday, each of the 24
// hours counted from the store's day start, 0..16. A template for every
// week, not part of a saved set.
struct Demand {
  std::array<std::array<int, 24>, kDays> need{};
  friend bool operator==(const Demand&, const Demand&) = default;
};

QString demandFileName(int store);  // "hitsuyo1.dat" .. "hitsuyo3.dat"

// The line-record file: 168 values, Sunday's 24 hours first. Reading keeps
// every value that reads; `damaged` says some did not (they count as 0).
struct DemandFile {
  Demand demand;
  bool damaged = false;
};
QByteArray demandBytes(const Demand& demand);
DemandFile readDemand(const QByteArray& bytes);
// A missing file: nothing is required. A damaged one: "ファイルエラーです。…"
// with the path.
Demand loadDemand(const QString& dataDir, int store, const Notify& notify);
std::optional<Notice> saveDemand(const QString& dataDir, int store, const Demand& demand);

// The CSV: 曜日 and the 24 hours captioned with their clock hours from the
// day start ("6時" .. "5時"), a line per weekday.
QByteArray demandCsv(const Demand& demand, float dayStart);
struct DemandImport {
  Demand demand;
  QStringList errors;  // "N行目: …"; nothing is taken when there is one
};
DemandImport importDemandCsv(const QByteArray& bytes);

// The people missing in each quarter hour: the requirement of its hour less
// the count (not capped), never below 0.
using Shortfall = std::array<std::array<int, kQuarterSteps>, kDays>;
Shortfall shortfallOf(const Headcount& uncapped, const Demand& demand);
// "不足 3:30（11時～12時 ほか）": the person-hours missing on day d, and
// the first stretch of hours with a shortfall (clock hours from the day
// start); empty when nothing is missing.
QString shortfallLine(const Shortfall& shortfall, int d, float dayStart);

}  // namespace narabe
