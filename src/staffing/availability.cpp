/*
 * Checks, stores and exchanges each person's weekly availability: for each weekday, either a day
 * off or one or two time windows in minutes from midnight (past 24:00 means the next morning),
 * plus a weekly maximum and minimum of hours. availabilityRefusal holds the rules, and both
 * readAvailability and importAvailabilityCsv run every record through it and through the duplicate
 * check of availabilityOf, so the file and the CSV import keep the same rules as the window's
 * input. The file is a LineWriter record list, tied to the data folder by loadAvailability and
 * saveAvailability. personEntries merges the three rosters with the patterns into the list of
 * people shown.
 */
#include "staffing/availability.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"
#include "core/workfiles.h"
#include "rules/clocktime.h"
#include "staffing/csv.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

const char16_t* const kWeekdayNames[kDays] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                              u"木曜日", u"金曜日", u"土曜日"};

// Names the window in a refusal: the weekday, then window index i as the (i+1)th full-width digit.
QString windowField(int d, qsizetype i) {
  return QString::fromUtf16(kWeekdayNames[d]) + u"の時間帯"_s + QChar(char16_t(0xFF11 + i));
}

std::optional<QString> hoursRefusal(int hours, const QString& field) {
  // The field name leads the message, so the user sees which of the two weekly numbers is out of
  // range.
  if (hours < 0 || hours > kMaxWeekHours) return field + u"：0～60の数で入れて下さい。"_s;
  return std::nullopt;
}

QString dayText(const DayAvailability& day) {
  if (day.off) return u"休み"_s;
  QStringList parts;
  for (const TimeWindow& w : day.windows)
    parts.append(windowTimeText(w.start) + u'-' + windowTimeText(w.end));
  return parts.join(u'/');
}

// Inverse of dayText. Any text but "休み" sets off false and must be start-end pairs joined by '/'.
// One bad part rejects the whole day, and empty text fails too, since its single part has no '-'.
std::optional<DayAvailability> dayFrom(const QString& text) {
  DayAvailability day;
  const QString t = text.trimmed();
  if (t == u"休み"_s) return day;
  day.off = false;
  for (const QString& part : t.split(u'/')) {
    const QStringList ends = part.split(u'-');
    if (ends.size() != 2) return std::nullopt;
    const auto start = windowTime(ends[0].trimmed());
    const auto end = windowTime(ends[1].trimmed());
    if (!start || !end) return std::nullopt;
    day.windows.append(TimeWindow{*start, *end});
  }
  return day;
}

std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  // Empty or non-numeric text gives nullopt, not 0, so a blank hours cell is an error.
  return ok ? std::optional(v) : std::nullopt;
}

}  // namespace

// Checks run in order and the first failure is the only message. An off day skips every window
// check.
std::optional<QString> availabilityRefusal(const Availability& a) {
  if (personOf(a.name).isEmpty()) return u"名前がありません。"_s;
  for (int d = 0; d < kDays; ++d) {
    const DayAvailability& day = a.days[static_cast<size_t>(d)];
    if (day.off) continue;
    if (day.windows.isEmpty() || day.windows.size() > 2)
      return QString::fromUtf16(kWeekdayNames[d]) + u"：時間帯を１つか２つ入れて下さい。"_s;
    for (qsizetype i = 0; i < day.windows.size(); ++i) {
      const TimeWindow& w = day.windows[i];
      const QString field = windowField(d, i);
      // A negative end needs no check of its own: it is caught below by end <= start.
      if (w.start % 15 != 0 || w.end % 15 != 0 || w.start < 0)
        return field + u"：15分単位で入れて下さい。"_s;
      if (w.start >= 24 * 60) return field + u"：始まりはその日のうちにして下さい。"_s;
      // Example: 22:00 to 翌2:00 is start 1320, end 1560. The start is before 1440 and the end is
      // past it, which is allowed up to kLatestWindowEnd.
      if (w.end > kLatestWindowEnd) return field + u"：終わりは翌6:00までにして下さい。"_s;
      if (w.end <= w.start) return field + u"：終わりが始まりより後ではありません。"_s;
    }
    if (day.windows.size() == 2) {
      const TimeWindow& x = day.windows[0];
      const TimeWindow& y = day.windows[1];
      // A half-open overlap test. Windows that only touch pass: 9:00-13:00 and 13:00-17:00 are
      // 540-780 and 780-1020, and 780 < 780 is false.
      if (x.start < y.end && y.start < x.end)
        return QString::fromUtf16(kWeekdayNames[d]) + u"：２つの時間帯が重なっています。"_s;
    }
  }
  if (auto r = hoursRefusal(a.maxHours, u"週の最大時間"_s)) return r;
  if (auto r = hoursRefusal(a.minHours, u"週の最小時間"_s)) return r;
  // A minimum above the maximum is refused only when the maximum is positive. With a maximum of 0,
  // any minimum in range passes.
  if (a.maxHours > 0 && a.minHours > a.maxHours)
    return u"週の最小時間：最大時間より多くできません。"_s;
  return std::nullopt;
}

QString windowTimeText(int minutes) {
  // Example: 1560 minutes prints as 翌 followed by hoursMinutes(120).
  const bool next = minutes >= 24 * 60;
  const int m = next ? minutes - 24 * 60 : minutes;
  return (next ? u"翌"_s : QString()) + hoursMinutes(m);
}

std::optional<int> windowTime(const QString& text) {
  // Hours above 23 and minutes off the quarter hour are refused. Midnight at the end of a day must
  // be written 翌0:00, and "翌1:30" gives 60 + 30 + 1440 = 1530 before the kLatestWindowEnd check.
  static const QRegularExpression pattern(u"^(翌)?(\\d{1,2}):(\\d{2})$"_s);
  const auto m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const int h = m.captured(2).toInt();
  const int min = m.captured(3).toInt();
  if (h > 23 || min > 59 || min % 15 != 0) return std::nullopt;
  const int minutes = h * 60 + min + (m.captured(1).isEmpty() ? 0 : 24 * 60);
  if (minutes > kLatestWindowEnd) return std::nullopt;
  return minutes;
}

const Availability* availabilityOf(const QList<Availability>& people, const QString& name) {
  // Both sides are compared through personOf, so two names that personOf maps to the same person
  // count as one. The pointer is valid only while the list is unchanged.
  const QString person = personOf(name);
  for (const Availability& a : people)
    if (personOf(a.name) == person) return &a;
  return nullptr;
}

QByteArray availabilityBytes(const QList<Availability>& people) {
  LineWriter w;
  w.integer(people.size());
  for (const Availability& a : people) {
    w.string(a.name);
    w.integer(a.maxHours);
    w.integer(a.minHours);
    for (const DayAvailability& day : a.days) {
      w.integer(day.off ? 0 : day.windows.size());
      // Every day always writes two start/end pairs, -1 for an unused one, so each day has the
      // same number of fields whatever its window count.
      for (qsizetype i = 0; i < 2; ++i) {
        const bool has = !day.off && i < day.windows.size();
        w.integer(has ? day.windows[i].start : -1);
        w.integer(has ? day.windows[i].end : -1);
      }
    }
  }
  return w.encoded();
}

// Empty bytes give no people and no damage. A truncated or non-numeric record stops reading,
// because later fields can no longer be aligned. A readable record that is refused or repeated is
// skipped, and reading goes on. Both cases mark the file damaged, and the people read so far are
// kept.
AvailabilityFile readAvailability(const QByteArray& bytes) {
  AvailabilityFile file;
  LineReader r(bytes);
  const auto number = [&](int& out) {
    // Whole numbers only: a word is damage, not a 0.
    if (r.atEnd()) return false;
    bool ok = false;
    out = r.readString().toInt(&ok);
    return ok;
  };
  int count = 0;
  if (!number(count) || count < 0) {
    file.damaged = !bytes.isEmpty();
    return file;
  }
  for (int p = 0; p < count; ++p) {
    if (r.atEnd()) {
      file.damaged = true;
      break;
    }
    Availability a;
    a.name = r.readString();
    bool whole = number(a.maxHours) && number(a.minHours);
    for (DayAvailability& day : a.days) {
      int n = 0;
      whole = whole && number(n);
      // A count of 0 makes the day off. A count above 2 still takes only the two stored pairs. A
      // negative count leaves no windows on a working day, which the refusal rejects.
      day.off = n == 0;
      for (int i = 0; i < 2; ++i) {
        TimeWindow t;
        whole = whole && number(t.start) && number(t.end);
        if (i < n) day.windows.append(t);
      }
    }
    if (!whole) {
      file.damaged = true;
      break;
    }
    // A record that does not pass the window's checks, or a second pattern
    // of one person, is not taken.
    if (availabilityRefusal(a) || availabilityOf(file.people, a.name)) {
      file.damaged = true;
      continue;
    }
    file.people.append(a);
  }
  return file;
}

QList<Availability> loadAvailability(const QString& dataDir, const Notify& notify) {
  const QString path = dataFilePath(dataDir, kAvailabilityFile);
  const std::optional<QByteArray> bytes = readSettingFile(path, notify);
  // When readSettingFile gives nothing, the list is empty. A damaged file raises one notice and
  // still yields the records that passed.
  if (!bytes) return {};
  const AvailabilityFile file = readAvailability(*bytes);
  if (file.damaged) notify(damagedSettingFile(path));
  return file.people;
}

std::optional<Notice> saveAvailability(const QString& dataDir, const QList<Availability>& people) {
  // The whole file is replaced from the full list, and only a failed write comes back as a notice.
  return writeFileAtomically(dataFilePath(dataDir, kAvailabilityFile), availabilityBytes(people));
}

QByteArray availabilityCsv(const QList<Availability>& people) {
  QStringList header{u"名前"_s, u"最大時間"_s, u"最小時間"_s};
  // Three named columns, then one column per weekday holding dayText. This is the 3 + kDays width
  // the import requires.
  for (int d = 0; d < kDays; ++d) header.append(weekdayChar(d));
  QList<QStringList> rows{header};
  for (const Availability& a : people) {
    QStringList row{a.name, QString::number(a.maxHours), QString::number(a.minHours)};
    for (const DayAvailability& day : a.days) row.append(dayText(day));
    rows.append(row);
  }
  return csvText(rows);
}

AvailabilityImport importAvailabilityCsv(const QByteArray& bytes) {
  AvailabilityImport result;
  const auto rows = csvBody(bytes, u"名前"_s, result.errors);
  if (!rows) return result;
  for (qsizetype i = 0; i < rows->size(); ++i) {
    const QStringList& row = rows->at(i);
    const int line = static_cast<int>(i) + 2;
    // A blank line parses as a single empty field and is skipped, not counted as an error.
    if (row.size() == 1 && row[0].trimmed().isEmpty()) continue;
    if (row.size() != 3 + kDays) {
      result.errors.append(lineError(line, u"項目の数が10ではありません。"_s));
      continue;
    }
    Availability a;
    a.name = row[0];
    const auto max = wholeNumber(row[1]);
    const auto min = wholeNumber(row[2]);
    if (!max || !min) {
      result.errors.append(lineError(line, u"週の時間は整数で入れて下さい。"_s));
      continue;
    }
    a.maxHours = *max;
    a.minHours = *min;
    bool read = true;
    for (int d = 0; d < kDays && read; ++d) {
      const auto day = dayFrom(row[3 + d]);
      if (!day) {
        result.errors.append(
            lineError(line, QString::fromUtf16(kWeekdayNames[d]) +
                                u"：「休み」か「9:00-13:00」の形で入れて下さい。"_s));
        read = false;
      } else {
        a.days[static_cast<size_t>(d)] = *day;
      }
    }
    if (!read) continue;
    if (const auto refusal = availabilityRefusal(a)) {
      result.errors.append(lineError(line, *refusal));
      continue;
    }
    if (availabilityOf(result.people, a.name)) {
      result.errors.append(lineError(line, personOf(a.name) + u"が２回あります。"_s));
      continue;
    }
    result.people.append(a);
  }
  // The import is all or nothing. Every bad line is reported, but any error drops all the people
  // read.
  if (!result.errors.isEmpty()) result.people.clear();
  return result;
}

// Shows ● when the person has a pattern, then the name, then the store numbers as full-width
// digits joined by ・, or a note when the person is in no roster.
QString PersonEntry::text() const {
  QStringList where;
  for (int k : stores) where.append(QString(QChar(char16_t(0xFF10 + k))));
  return (hasPattern ? u"● "_s : u"　 "_s) + name +
         (stores.isEmpty() ? u"（名簿にありません）"_s : u"　"_s + where.join(u"・"_s));
}

// Each person appears once. Store 1's roster comes first in its order, then people new in stores 2
// and 3, then people with a pattern but no roster. Store numbers are added in ascending order, and
// names that personOf leaves empty are skipped.
QList<PersonEntry> personEntries(const std::array<QStringList, 3>& rosters,
                                 const QList<Availability>& people) {
  QList<PersonEntry> entries;
  const auto find = [&](const QString& person) -> PersonEntry* {
    for (PersonEntry& e : entries)
      if (e.name == person) return &e;
    return nullptr;
  };
  for (int k = 1; k <= 3; ++k) {
    for (const QString& name : rosters[static_cast<size_t>(k - 1)]) {
      const QString person = personOf(name);
      if (person.isEmpty()) continue;
      PersonEntry* e = find(person);
      if (!e) {
        entries.append(PersonEntry{person, {}, availabilityOf(people, person) != nullptr});
        e = &entries.last();
      }
      if (!e->stores.contains(k)) e->stores.append(k);
    }
  }
  for (const Availability& a : people)
    if (!find(personOf(a.name))) entries.append(PersonEntry{personOf(a.name), {}, true});
  return entries;
}

}  // namespace narabe
