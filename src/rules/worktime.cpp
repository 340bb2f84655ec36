/*
 * Checks the stores' weeks against working-time rules, person by person across every store. The
 * flow is: clock intervals from every store grouped by name, sorted by start, and checked pairwise
 * for overlaps; then merged into shifts that give each day's work, breaks and length, and the
 * week's total and rest day. The findings are then sorted. The rest formats findings as
 * tab-separated records, window lines and paged printouts, and keeps the weekly limit in rodo.dat.
 */
#include "rules/worktime.h"

#include "core/linerecord.h"
#include "core/workfiles.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

constexpr int kDay = 1440;
// The order here is the sort rank within one date and name; an unknown code ranks 6, after every
// listed one.
const char* const kCodes[] = {"overlap", "break45", "break60", "day8", "week40", "restday"};

int codeRank(const QString& code) {
  for (int i = 0; i < 6; ++i)
    if (code == QLatin1String(kCodes[i])) return i;
  return 6;
}

int dayOf(int minutes) {
  // Floor division, so minutes before the week's Sunday fall on day -1: -1 and -1440 give -1, and
  // -1441 gives -2.
  return minutes >= 0 ? minutes / kDay : (minutes - kDay + 1) / kDay;
}

// A stretch of one person's work without a gap, and where it was worked.
struct Shift {
  int start = 0;
  int end = 0;
  std::set<int> stores;
};

QList<int> sorted(const std::set<int>& stores) {
  return QList<int>(stores.begin(), stores.end());
}

QString intervalText(const ClockInterval& i) {
  return storeName(i.store) + u" "_s + clockTime(i.start) + u"～"_s + clockTime(i.end);
}

}  // namespace

QList<Finding> checkWorkingTime(const QList<StoreWeekOf>& stores, int weekLimitHours) {
  if (stores.isEmpty()) return {};
  const QDate sunday = stores.first().week.sun_day;
  // Keyed by name in a std::map, so persons are checked in QString order.
  std::map<QString, QList<ClockInterval>> byPerson;
  for (const StoreWeekOf& w : stores)
    for (const ClockInterval& i : clockIntervals(w)) byPerson[i.person].append(i);

  QList<Finding> findings;
  for (auto& [person, intervals] : byPerson) {
    // Stable, so intervals with equal starts keep their slot order.
    std::stable_sort(
        intervals.begin(), intervals.end(),
        [](const ClockInterval& a, const ClockInterval& b) { return a.start < b.start; });
    // One person cannot be in two places: each overlapping pair once.
    for (qsizetype a = 0; a < intervals.size(); ++a) {
      // With intervals sorted by start, the first b starting at or after a's end ends the search.
      // Touching intervals (one's end equal to the other's start) are not an overlap.
      for (qsizetype b = a + 1; b < intervals.size() && intervals[b].start < intervals[a].end;
           ++b) {
        const ClockInterval& x = intervals[a];
        const ClockInterval& y = intervals[b];
        // A set, so two intervals in one store list it once.
        std::set<int> where{x.store, y.store};
        findings.append(Finding{
            sunday.addDays(dayOf(std::max(x.start, y.start))), person, sorted(where), u"overlap"_s,
            intervalText(x) + u" と "_s + intervalText(y) + u" が重なっています"_s});
      }
    }
    // Shifts: intervals that overlap or touch join, whatever their store.
    QList<Shift> shifts;
    for (const ClockInterval& i : intervals) {
      // Touching intervals join: 9:00–12:00 and 12:00–15:00 make one shift of 9:00–15:00 with no
      // break.
      if (!shifts.isEmpty() && i.start <= shifts.last().end) {
        shifts.last().end = std::max(shifts.last().end, i.end);
        shifts.last().stores.insert(i.store);
      } else {
        shifts.append(Shift{i.start, i.end, {i.store}});
      }
    }
    // Each day's shifts are those that begin on it.
    std::map<int, QList<Shift>> byDay;
    // A shift that runs past midnight counts wholly on the day it begins.
    for (const Shift& s : shifts) byDay[dayOf(s.start)].append(s);
    for (const auto& [day, dayShifts] : byDay) {
      int work = 0;
      std::set<int> where;
      for (const Shift& s : dayShifts) {
        work += s.end - s.start;
        where.insert(s.stores.begin(), s.stores.end());
      }
      // Breaks are the span from the day's first start to its last end, less the work. 9:00–12:00
      // and 13:00–18:00 give work 480, span 540 and breaks 60.
      const int breaks = (dayShifts.last().end - dayShifts.first().start) - work;
      const QDate date = sunday.addDays(day);
      const auto breakFinding = [&](const char* code, int needed) {
        findings.append(Finding{date, person, sorted(where), QString::fromUtf8(code),
                                u"休憩が足りません（労働 "_s + durationText(work) + u"、休憩 "_s +
                                    durationText(breaks) + u"、必要 "_s + durationText(needed) +
                                    u"）"_s});
      };
      // Over 6 hours up to 8 needs 45 minutes of break, over 8 needs 60. Exactly 480 minutes can
      // only give break45, never day8.
      if (work > 6 * 60 && work <= 8 * 60 && breaks < 45) breakFinding("break45", 45);
      if (work > 8 * 60 && breaks < 60) breakFinding("break60", 60);
      if (work > 8 * 60)
        findings.append(Finding{date, person, sorted(where), u"day8"_s,
                                u"1日8時間を超えています（"_s + durationText(work) + u"）"_s});
    }
    // The week: the union of every interval, and a day without a minute of work.
    int weekWork = 0;
    std::set<int> weekStores;
    // The shifts do not overlap, so their sum is the union of the intervals.
    for (const Shift& s : shifts) {
      weekWork += s.end - s.start;
      weekStores.insert(s.stores.begin(), s.stores.end());
    }
    if (weekWork > weekLimitHours * 60)
      findings.append(Finding{sunday, person, sorted(weekStores), u"week40"_s,
                              u"週"_s + QString::number(weekLimitHours) +
                                  u"時間を超えています（"_s + durationText(weekWork) + u"）"_s});
    bool restDay = false;
    // A day counts as worked when any shift touches its midnight-to-midnight span; the loop stops
    // at the first day without work.
    for (int d = 0; d < kDays && !restDay; ++d) {
      const bool worked = std::any_of(shifts.begin(), shifts.end(), [&](const Shift& s) {
        return s.start < (d + 1) * kDay && s.end > d * kDay;
      });
      restDay = !worked;
    }
    if (!restDay)
      findings.append(
          Finding{sunday, person, sorted(weekStores), u"restday"_s, u"休日がありません"_s});
  }
  // Stable, so findings alike in date, name and code, such as several overlaps, keep the order
  // they were found in.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.name != b.name) return a.name < b.name;
    return codeRank(a.code) < codeRank(b.code);
  });
  return findings;
}

QString storeList(const QList<int>& stores) {
  QStringList parts;
  for (int k : stores) parts.append(QString::number(k));
  return parts.join(u',');
}

QString tsvField(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u' ';
  return text;
}

QString findingRecord(const Finding& f) {
  return f.date.toString(QStringLiteral("yyyy-MM-dd")) + u'\t' + tsvField(f.name) + u'\t' +
         storeList(f.stores) + u'\t' + f.code + u'\t' + tsvField(f.text);
}

QString findingLine(const Finding& f) {
  // dayOfWeek runs 1 (Monday) to 7 (Sunday), hence the index dayOfWeek - 1.
  static const char* const weekdays[7] = {"月", "火", "水", "木", "金", "土", "日"};
  QStringList where;
  for (int k : f.stores) where.append(storeName(k));
  const auto monthDay = [](const QDate& d) {
    return QStringLiteral("%1/%2").arg(d.month()).arg(d.day());
  };
  // A finding of the week is the week's, not its Sunday's.
  const bool ofTheWeek = f.code == u"week40"_s || f.code == u"restday"_s;
  // Week findings carry the Sunday and show as Sunday to Saturday, "12/13～12/19".
  const QString when = ofTheWeek ? monthDay(f.date) + u"～"_s + monthDay(f.date.addDays(6))
                                 : monthDay(f.date) + u'(' +
                                       QString::fromUtf8(weekdays[f.date.dayOfWeek() - 1]) + u')';
  return when + u' ' + f.name + u"　"_s + where.join(u"・"_s) + u"　"_s + f.text;
}

QList<QList<PrintLine>> findingPages(const QString& heading, const QStringList& lines,
                                     int perPage) {
  const QString font = u"ＭＳ ゴシック"_s;
  QList<QList<PrintLine>> pages;
  // Ceiling division with at least one page, so a heading prints even without lines. 61 lines at
  // 60 a page give two pages, each numbered "(1/2)", "(2/2)".
  const qsizetype count = std::max<qsizetype>(1, (lines.size() + perPage - 1) / perPage);
  for (qsizetype p = 0; p < count; ++p) {
    // A 12-point heading and a blank 10-point line open every page.
    QList<PrintLine> page{PrintLine{font, 12.0, heading}, PrintLine{font, 10.0, QString()}};
    for (const QString& line : lines.mid(p * perPage, perPage))
      page.append(PrintLine{font, 10.0, line});
    if (count > 1)
      page.append(PrintLine{font, 10.0, QStringLiteral("(%1/%2)").arg(p + 1).arg(count)});
    pages.append(page);
  }
  return pages;
}

int loadWeekLimit(const QString& dataDir) {
  const auto bytes = readFileBytes(QDir(dataDir).filePath(QStringLiteral("rodo.dat")));
  if (!bytes) return kWeekLimit;
  LineReader in(*bytes);
  if (in.atEnd()) return kWeekLimit;
  // A missing or empty file gives 40. Any value other than 44 (after rounding half to even) also
  // gives 40.
  return roundHalfEven(in.readNumber()) == kSmallShopWeekLimit ? kSmallShopWeekLimit : kWeekLimit;
}

std::optional<Notice> saveWeekLimit(const QString& dataDir, int hours) {
  LineWriter out;
  // Only 44 is written as 44; any other number is written as 40.
  out.integer(hours == kSmallShopWeekLimit ? kSmallShopWeekLimit : kWeekLimit);
  return saveLineFile(QDir(dataDir).filePath(QStringLiteral("rodo.dat")), out);
}

}  // namespace narabe
