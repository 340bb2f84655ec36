#pragma once

#include "core/notice.h"
#include "store/store.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace narabe {

// One store's week as the checks and the calendar export take it.
struct StoreWeekOf {
  int store = 1;  // 1..3
  StoreWeek week;
  float s_time = 0.0f;  // its day start
};

// The weeks of the three stores: the current one from memory, the others
// from their store files as a switch reads them. A store whose file holds
// another week is left out, with a note ("店舗２は別の週のため含めていません。");
// a store without a file, or whose file cannot be read, is left out too.
struct ThreeStores {
  QList<StoreWeekOf> stores;
  QStringList notes;
};
ThreeStores threeStores(const QString& dataDir, int current, const Store& currentStore);
// What the check covers: "３店舗の勤務", or with a store left out the stores
// checked, "店舗１・店舗３の勤務".
QString checkedStoresCaption(const QList<StoreWeekOf>& stores);

// A name as the same person: without surrounding blanks, half- or
// full-width. Empty for nobody.
QString personOf(const QString& name);

// One interval of a named slot as clock time, in minutes from 0:00 of the
// week's Sunday. A ShiftTime counts hours from the store's day start on
// its weekday's date; "前日" as a start is the day start and "翌日" as an end
// the next day's start.
struct ClockInterval {
  QString person;
  int store = 1;
  int day = 0;    // the slot's weekday 0..6
  int slot = 0;   // 0..15
  int input = 1;  // 1..4
  int start = 0;
  int end = 0;
  bool fromDayBefore = false;  // starts "前日"
  bool intoNextDay = false;    // ends "翌日"
};
// Every non-empty interval of the named slots of a week, in slot order.
QList<ClockInterval> clockIntervals(const StoreWeekOf& week);

// Minutes as "9:00" (hours unbounded, as for a duration) and as the clock
// time of the day they fall on.
QString hoursMinutes(int minutes);
// A length of time as words, never like a clock: "9時間", "8時間30分", "45分".
QString durationText(int minutes);
QString clockTime(int minutes);
// "店舗１", "店舗２", "店舗３".
QString storeName(int store);

}  // namespace narabe
