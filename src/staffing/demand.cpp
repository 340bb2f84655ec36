/*
 * Keeps each store's required headcount in a line-record file and a CSV, and sets it against the
 * counted staff. Values are written day by day, Sunday first, hour by hour, and reading fills them
 * in the same order. importDemandCsv returns either a whole Demand or, on any error, an empty one
 * with the errors. shortfallOf spreads each hour's requirement over its four quarter-hour steps
 * and subtracts the headcount; shortfallLine turns one day of that into person-hours and the first
 * run of short hours.
 */
#include "staffing/demand.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"
#include "core/workfiles.h"
#include "options/hours.h"
#include "rules/clocktime.h"
#include "staffing/csv.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

QString demandFileName(int store) {
  return QStringLiteral("hitsuyo%1.dat").arg(store);
}

QByteArray demandBytes(const Demand& demand) {
  LineWriter w;
  for (const auto& day : demand.need)
    for (int n : day) w.integer(n);
  return w.encoded();
}

DemandFile readDemand(const QByteArray& bytes) {
  DemandFile file;
  LineReader r(bytes);
  for (auto& day : file.demand.need) {
    for (int& n : day) {
      // When the data ends early, reading stops: the values not reached stay 0 and the file counts
      // as damaged.
      if (r.atEnd()) {
        file.damaged = true;
        return file;
      }
      bool ok = false;
      const int v = r.readString().toInt(&ok);
      // A value that does not read as a number in 0..16 leaves 0 in place and marks damage, but
      // reading goes on so that later values keep their positions.
      if (ok && v >= 0 && v <= kMaxRequired)
        n = v;
      else
        file.damaged = true;
    }
  }
  return file;
}

Demand loadDemand(const QString& dataDir, int store, const Notify& notify) {
  const QString path = QDir(dataDir).filePath(demandFileName(store));
  const std::optional<QByteArray> bytes = readSettingFile(path, notify);
  // A missing or unreadable file gives an all-zero Demand, so nothing is required.
  if (!bytes) return {};
  const DemandFile file = readDemand(*bytes);
  if (file.damaged) notify(damagedSettingFile(path));
  return file.demand;
}

std::optional<Notice> saveDemand(const QString& dataDir, int store, const Demand& demand) {
  return writeFileAtomically(QDir(dataDir).filePath(demandFileName(store)), demandBytes(demand));
}

QByteArray demandCsv(const Demand& demand, float dayStart) {
  QStringList header{u"曜日"_s};
  for (int i = 0; i < 24; ++i) header.append(QString::number(clockHour(i, dayStart)) + u"時"_s);
  QList<QStringList> rows{header};
  for (int d = 0; d < kDays; ++d) {
    QStringList row{weekdayChar(d)};
    for (int n : demand.need[static_cast<size_t>(d)]) row.append(QString::number(n));
    rows.append(row);
  }
  return csvText(rows);
}

DemandImport importDemandCsv(const QByteArray& bytes) {
  DemandImport result;
  const auto rows = csvBody(bytes, u"曜日"_s, result.errors);
  if (!rows) return result;
  std::array<bool, kDays> seen{};
  for (qsizetype i = 0; i < rows->size(); ++i) {
    const QStringList& row = rows->at(i);
    const int line = static_cast<int>(i) + 2;
    // A line holding nothing but blanks is skipped rather than reported.
    if (row.size() == 1 && row[0].trimmed().isEmpty()) continue;
    // 25 fields: the weekday and its 24 hours.
    if (row.size() != 25) {
      result.errors.append(lineError(line, u"項目の数が25ではありません。"_s));
      continue;
    }
    int d = -1;
    for (int k = 0; k < kDays; ++k)
      if (row[0].trimmed() == weekdayChar(k)) d = k;
    if (d < 0) {
      result.errors.append(lineError(line, u"曜日は「日」～「土」で入れて下さい。"_s));
      continue;
    }
    if (seen[static_cast<size_t>(d)]) {
      result.errors.append(lineError(line, row[0].trimmed() + u"曜日が２回あります。"_s));
      continue;
    }
    seen[static_cast<size_t>(d)] = true;
    for (int h = 0; h < 24; ++h) {
      bool ok = false;
      const int n = row[1 + h].trimmed().toInt(&ok);
      // Only the first bad hour of a line is reported. Its column is h + 2, because column 1 holds
      // the weekday, so hour 0 is column 2.
      if (!ok || n < 0 || n > kMaxRequired) {
        result.errors.append(
            lineError(line, QString::number(h + 2) + u"列目：0～16の数で入れて下さい。"_s));
        break;
      }
      result.demand.need[static_cast<size_t>(d)][static_cast<size_t>(h)] = n;
    }
  }
  // Any error discards every value read, so an import takes all or nothing; a clean file that
  // leaves out a weekday leaves that day at 0.
  if (!result.errors.isEmpty()) result.demand = Demand{};
  return result;
}

Shortfall shortfallOf(const Headcount& uncapped, const Demand& demand) {
  Shortfall s{};
  for (int d = 0; d < kDays; ++d)
    for (int k = 0; k < kQuarterSteps; ++k)
      s[static_cast<size_t>(d)][static_cast<size_t>(k)] =
          std::max(0, demand.need[static_cast<size_t>(d)][static_cast<size_t>(k / 4)] -
                          countAt(uncapped, d, k));
  return s;
}

QString shortfallLine(const Shortfall& shortfall, int d, float dayStart) {
  const auto& day = shortfall[static_cast<size_t>(d)];
  int missing = 0;
  for (int n : day) missing += n;
  if (missing == 0) return {};
  // The first stretch of hours with a shortfall, and whether there are more.
  int first = -1, last = -1;
  bool more = false;
  // An hour is short when any of its four steps is. The first run grows only while hours follow on
  // from it; any short hour after a gap sets more, and the run then stops growing. Short hours 5,
  // 6 and 9 give first 5, last 6 and more.
  for (int h = 0; h < 24; ++h) {
    const bool short_ =
        std::any_of(day.begin() + 4 * h, day.begin() + 4 * h + 4, [](int n) { return n > 0; });
    if (!short_) continue;
    if (first < 0) {
      first = last = h;
    } else if (h == last + 1 && !more) {
      last = h;
    } else {
      more = true;
    }
  }
  // missing counts person-quarter-hours, so 14 of them give 210 minutes. The end caption uses last
  // + 1 because the run ends at the close of its last hour.
  return u"不足 "_s + hoursMinutes(missing * 15) + u"（"_s +
         QString::number(clockHour(first, dayStart)) + u"時～"_s +
         QString::number(clockHour(last + 1, dayStart)) + u"時"_s +
         (more ? u" ほか"_s : QString()) + u"）"_s;
}

}  // namespace narabe
