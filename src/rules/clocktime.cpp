/*
 * Gathers the stores' weeks and turns their named slots into clock-time intervals for the checks.
 * threeStores takes the current store from memory and reads the others from their files, keeping
 * only those with the same Sunday. clockIntervals turns each input's hours, counted from the day
 * start, into minutes from the week's Sunday. The remaining functions format minutes and store
 * names.
 */
#include "rules/clocktime.h"

#include "core/atomicfile.h"
#include "store/storefile.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// Half-width space, full-width space U+3000 and tab.
bool isBlank(QChar c) {
  return c == u' ' || c == QChar(0x3000) || c == u'\t';
}

int minutesOf(double hours) {
  // lround rounds halves away from zero: 8.25 hours gives 495.
  return static_cast<int>(std::lround(hours * 60.0));
}

}  // namespace

QString storeName(int store) {
  // 0xFF10 is the full-width digit zero, so store 2 gives "店舗２".
  return u"店舗"_s + QChar(char16_t(0xFF10 + store));
}

ThreeStores threeStores(const QString& dataDir, int current, const Store& currentStore) {
  ThreeStores three;
  for (int k = 1; k <= kStoreCount; ++k) {
    if (k == current) {
      three.stores.append(StoreWeekOf{k, currentStore.week, currentStore.options.s_time});
      continue;
    }
    const FileRead file = readDataFile(storeFilePath(dataDir, k));
    // A missing or unreadable file leaves the store out with no note.
    if (file.state != FileRead::State::Ok) continue;
    Store other;
    storeFromItems(readStoreItems(file.bytes), other);
    // Only the Sunday date decides whether the weeks match.
    if (other.week.sun_day != currentStore.week.sun_day) {
      three.notes.append(storeName(k) + u"は別の週のため含めていません。"_s);
      continue;
    }
    three.stores.append(StoreWeekOf{k, other.week, other.options.s_time});
  }
  return three;
}

QString personOf(const QString& name) {
  qsizetype from = 0;
  qsizetype to = name.size();
  while (from < to && isBlank(name[from])) ++from;
  while (to > from && isBlank(name[to - 1])) --to;
  return name.mid(from, to - from);
}

QList<ClockInterval> clockIntervals(const StoreWeekOf& w) {
  QList<ClockInterval> out;
  // Minute 0 of day d's hours is d * 1440 + dayStart. With s_time 9, day 1 and a start of 3.5, the
  // start is 1440 + 540 + 210 = 2190.
  const int dayStart = minutesOf(w.s_time);
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      const QString person = personOf(w.week.name(ref));
      if (person.isEmpty()) continue;
      for (int j = 1; j <= kInputs; ++j) {
        const double st = w.week.start(ref, j);
        const double en = w.week.end(ref, j);
        // A negative start ("前日") is held at the day start, and an end past 24 ("翌日") at the next
        // day's start.
        const bool before = st < 0.0;
        const bool next = en > 24.0;
        const int base = d * 1440 + dayStart;
        const int start = base + (before ? 0 : minutesOf(st));
        const int end = base + (next ? 1440 : minutesOf(en));
        if (end <= start) continue;  // an empty input
        out.append(ClockInterval{person, w.store, d, s, j, start, end, before, next});
      }
    }
  }
  return out;
}

QString hoursMinutes(int minutes) {
  // Hours are not wrapped: 1530 gives "25:30".
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString checkedStoresCaption(const QList<StoreWeekOf>& stores) {
  // Exactly three stores get the short caption; any other count lists its stores.
  if (stores.size() == 3) return u"３店舗の勤務"_s;
  QStringList names;
  for (const StoreWeekOf& s : stores) names.append(storeName(s.store));
  return names.join(u"・"_s) + u"の勤務"_s;
}

QString durationText(int minutes) {
  // 510 gives "8時間30分" and 60 gives "1時間".
  const int h = minutes / 60, m = minutes % 60;
  if (h == 0) return QString::number(m) + u"分"_s;
  return QString::number(h) + u"時間"_s + (m == 0 ? QString() : QString::number(m) + u"分"_s);
}

QString clockTime(int minutes) {
  // Wraps into 0..1439, negatives included: -30 gives 1410, "23:30".
  return hoursMinutes(((minutes % 1440) + 1440) % 1440);
}

}  // namespace narabe
