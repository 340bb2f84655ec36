/*
 * Turns the shift intervals of one or more store weeks into iCalendar events and writes them to a
 * file. calendarEvents takes clockIntervals from each StoreWeekOf, joins an overnight interval
 * with the "前日" intervals that carry it on, filters by person and sorts. calendarText builds the
 * VCALENDAR through function pointers resolved from libical with dlopen on first use, and yields
 * nothing when that fails. writeCalendar calls the two in that order and hands the bytes to
 * writeFileAtomically; an empty event list ends it before libical is touched.
 */
#include "ics/ics.h"

#include "core/atomicfile.h"

#include <libical/ical.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// Used both as the VTIMEZONE's TZID and as the TZID parameter of every DTSTART and DTEND, so all
// of them name the same zone.
const char kZone[] = "Asia/Tokyo";

// libical is opened when the first calendar is written, not at every start:
// most sessions write none, and a library loaded at start costs its mapped
// and relocated pages all the same.
#define NARABE_ICAL_FUNCTIONS(X)    \
  X(icaltime_null_time)             \
  X(icaltimezone_get_utc_timezone)  \
  X(icalcomponent_new_vcalendar)    \
  X(icalcomponent_new_vtimezone)    \
  X(icalcomponent_new_xstandard)    \
  X(icalcomponent_new_vevent)       \
  X(icalcomponent_add_property)     \
  X(icalcomponent_add_component)    \
  X(icalcomponent_as_ical_string_r) \
  X(icalcomponent_free)             \
  X(icalparameter_new_tzid)         \
  X(icalproperty_set_parameter)     \
  X(icalproperty_new_version)       \
  X(icalproperty_new_prodid)        \
  X(icalproperty_new_tzid)          \
  X(icalproperty_new_tzname)        \
  X(icalproperty_new_tzoffsetfrom)  \
  X(icalproperty_new_tzoffsetto)    \
  X(icalproperty_new_uid)           \
  X(icalproperty_new_dtstamp)       \
  X(icalproperty_new_dtstart)       \
  X(icalproperty_new_dtend)         \
  X(icalproperty_new_summary)       \
  X(icalproperty_new_description)

// One pointer per name in NARABE_ICAL_FUNCTIONS, typed with decltype from the libical header, so
// each call through it keeps the header's signature.
struct Ical {
#define NARABE_ICAL_POINTER(name) decltype(&::name) name = nullptr;
  NARABE_ICAL_FUNCTIONS(NARABE_ICAL_POINTER)
#undef NARABE_ICAL_POINTER
};

// The library's functions, or null when it cannot be opened.
const Ical* ical() {
  // A function-local static is initialised once, so the open and the lookups run at most once per
  // process. A failed open is cached as null as well and is not retried.
  static const Ical* const opened = []() -> const Ical* {
    // RTLD_NOW resolves the library's symbols at open time; RTLD_LOCAL keeps them out of the
    // global symbol namespace.
    void* library = ::dlopen(NARABE_LIBICAL_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    // Static so that the returned pointer stays valid after the lambda returns.
    static Ical functions;
    bool found = true;
#define NARABE_ICAL_LOOK_UP(name)                                                       \
  functions.name = reinterpret_cast<decltype(functions.name)>(::dlsym(library, #name)); \
  found = found && functions.name;
    // found turns false if any one symbol is missing. The whole table is then refused rather than
    // handed out half-filled.
    NARABE_ICAL_FUNCTIONS(NARABE_ICAL_LOOK_UP)
#undef NARABE_ICAL_LOOK_UP
    return found ? &functions : nullptr;
  }();
  return opened;
}

// minutes count from midnight of the week's Sunday. For example, 1530 minutes is 25.5 hours, which
// gives Monday 01:30. Values past 10080 run into the following week.
QDateTime clockOf(const QDate& sunday, int minutes) {
  return QDateTime(sunday, QTime(0, 0)).addSecs(static_cast<qint64>(minutes) * 60);
}

// Copies the wall-clock fields into a null time and leaves its zone unset, so the TZID parameter
// added by zoned gives the zone. Seconds are always 0.
icaltimetype localTime(const Ical& lib, const QDateTime& t) {
  icaltimetype v = lib.icaltime_null_time();
  v.year = t.date().year();
  v.month = t.date().month();
  v.day = t.date().day();
  v.hour = t.time().hour();
  v.minute = t.time().minute();
  v.second = 0;
  v.is_date = 0;
  return v;
}

// Returns p so that the call can sit inside icalcomponent_add_property.
icalproperty* zoned(const Ical& lib, icalproperty* p) {
  lib.icalproperty_set_parameter(p, lib.icalparameter_new_tzid(kZone));
  return p;
}

// Japan's time zone: +09:00 the year round.
icalcomponent* tokyo(const Ical& lib) {
  // One STANDARD subcomponent from 1970-01-01, with both offsets 32400 seconds and no daylight
  // rule.
  icalcomponent* zone = lib.icalcomponent_new_vtimezone();
  lib.icalcomponent_add_property(zone, lib.icalproperty_new_tzid(kZone));
  icalcomponent* standard = lib.icalcomponent_new_xstandard();
  icaltimetype from = lib.icaltime_null_time();
  from.year = 1970;
  from.month = 1;
  from.day = 1;
  lib.icalcomponent_add_property(standard, lib.icalproperty_new_dtstart(from));
  lib.icalcomponent_add_property(standard, lib.icalproperty_new_tzoffsetfrom(9 * 3600));
  lib.icalcomponent_add_property(standard, lib.icalproperty_new_tzoffsetto(9 * 3600));
  lib.icalcomponent_add_property(standard, lib.icalproperty_new_tzname("JST"));
  lib.icalcomponent_add_component(zone, standard);
  return zone;
}

QByteArray utf8(const QString& s) {
  return s.toUtf8();
}

}  // namespace

// The person is not part of the UID. Slot is shown one-based with two digits: store 2, slot 0,
// input 1 on 2026-12-14 gives "20261214-2-01-1@narabe".
QString CalendarEvent::uid() const {
  return QStringLiteral("%1-%2-%3-%4@narabe")
      .arg(slotDate.toString(QStringLiteral("yyyyMMdd")))
      .arg(store)
      .arg(slot + 1, 2, 10, QLatin1Char('0'))
      .arg(input);
}

// Names are collected across all stores and compared exactly, so a name appearing in two stores is
// listed once, at its first appearance.
QStringList calendarNames(const QList<StoreWeekOf>& stores) {
  QStringList names;
  for (const StoreWeekOf& w : stores)
    for (const ClockInterval& i : clockIntervals(w))
      if (!names.contains(i.person)) names.append(i.person);
  return names;
}

QList<CalendarEvent> calendarEvents(const QList<StoreWeekOf>& stores,
                                    const std::optional<QString>& member) {
  QList<CalendarEvent> events;
  // Normalised with personOf so that it compares in the same form as ClockInterval::person.
  const std::optional<QString> who = member ? std::optional(personOf(*member)) : std::nullopt;
  for (const StoreWeekOf& w : stores) {
    const QList<ClockInterval> all = clockIntervals(w);
    // Marks intervals already emitted or absorbed into an earlier event, so each interval appears
    // in at most one event.
    QList<bool> used(all.size(), false);
    for (qsizetype a = 0; a < all.size(); ++a) {
      if (used[a] || (who && all[a].person != *who)) continue;
      // Follows the overnight chain. A Sunday interval ending at minute 1440 with intoNextDay
      // joins the same person's unused fromDayBefore interval starting at 1440. If that one ends
      // at 1740, the event ends Monday 05:00. The loop continues while the joined interval is
      // itself intoNextDay.
      int end = all[a].end;
      bool into = all[a].intoNextDay;
      // "前日" intervals that carry the shift on are part of it.
      for (bool found = into; found;) {
        found = false;
        // Takes the first match in list order. A match must be unused, marked fromDayBefore,
        // belong to the same person and start exactly at the current end.
        for (qsizetype b = 0; b < all.size(); ++b) {
          if (used[b] || b == a || !all[b].fromDayBefore || all[b].person != all[a].person ||
              all[b].start != end)
            continue;
          used[b] = true;
          end = all[b].end;
          found = all[b].intoNextDay;
          break;
        }
      }
      used[a] = true;
      // slotDate and start come from the head interval, so an overnight event is dated by the day
      // it begins.
      const QDate sunday = w.week.sun_day;
      events.append(CalendarEvent{all[a].person, w.store, sunday.addDays(all[a].day), all[a].slot,
                                  all[a].input, clockOf(sunday, all[a].start),
                                  clockOf(sunday, end)});
    }
  }
  // stable_sort keeps list order among events with equal store and start, such as two people
  // starting at the same minute.
  std::stable_sort(events.begin(), events.end(),
                   [](const CalendarEvent& x, const CalendarEvent& y) {
                     return x.store != y.store ? x.store < y.store : x.start < y.start;
                   });
  return events;
}

std::optional<QByteArray> calendarText(const QList<CalendarEvent>& events, bool oneMember,
                                       const QDate& sunday, const QDateTime& now) {
  // Returns before any component is allocated, so a failed open leaks nothing.
  const Ical* const library = ical();
  if (!library) return std::nullopt;
  const Ical& lib = *library;
  icalcomponent* calendar = lib.icalcomponent_new_vcalendar();
  lib.icalcomponent_add_property(calendar, lib.icalproperty_new_version("2.0"));
  lib.icalcomponent_add_property(calendar,
                                 lib.icalproperty_new_prodid("-//narabe//shift planner 1.0//JA"));
  lib.icalcomponent_add_component(calendar, tokyo(lib));
  // DTSTAMP is `now` converted to UTC and tagged with libical's UTC zone, unlike the event times,
  // which are local to Asia/Tokyo.
  icaltimetype stamp = lib.icaltime_null_time();
  const QDateTime utc = now.toUTC();
  stamp.year = utc.date().year();
  stamp.month = utc.date().month();
  stamp.day = utc.date().day();
  stamp.hour = utc.time().hour();
  stamp.minute = utc.time().minute();
  stamp.second = utc.time().second();
  stamp.zone = lib.icaltimezone_get_utc_timezone();
  // Unpadded month and day: a Sunday of 2027-01-03 gives "2027/1/3からの週".
  const QString week = sunday.toString(QStringLiteral("yyyy/M/d")) + u"からの週"_s;
  for (const CalendarEvent& e : events) {
    icalcomponent* event = lib.icalcomponent_new_vevent();
    lib.icalcomponent_add_property(event, lib.icalproperty_new_uid(utf8(e.uid()).constData()));
    lib.icalcomponent_add_property(event, lib.icalproperty_new_dtstamp(stamp));
    lib.icalcomponent_add_property(
        event, zoned(lib, lib.icalproperty_new_dtstart(localTime(lib, e.start))));
    lib.icalcomponent_add_property(event,
                                   zoned(lib, lib.icalproperty_new_dtend(localTime(lib, e.end))));
    // A one-member file names only the store, since the person is implied; an everyone file puts
    // the person first.
    const QString summary =
        oneMember ? storeName(e.store) + u" 勤務"_s : e.person + u" "_s + storeName(e.store);
    lib.icalcomponent_add_property(event, lib.icalproperty_new_summary(utf8(summary).constData()));
    lib.icalcomponent_add_property(
        event,
        lib.icalproperty_new_description(utf8(storeName(e.store) + u"　"_s + week).constData()));
    lib.icalcomponent_add_component(calendar, event);
  }
  // The _r variant returns a buffer owned by the caller. It is copied into the QByteArray before
  // free. Freeing the calendar also frees the events and the time zone added to it.
  char* text = lib.icalcomponent_as_ical_string_r(calendar);
  const QByteArray bytes(text);
  free(text);
  lib.icalcomponent_free(calendar);
  return bytes;
}

QString everyoneText() {
  return u"全員"_s;
}

QString noShiftsText(bool oneMember) {
  return oneMember ? u"このメンバーの勤務はありません。"_s : u"この週の勤務はありません。"_s;
}

// member is used as given, without personOf.
QString calendarFileName(const QDate& sunday, const std::optional<QString>& member) {
  return sunday.toString(QStringLiteral("yyyy-MM-dd")) + u'_' + member.value_or(everyoneText()) +
         QStringLiteral(".ics");
}

CalendarWrite writeCalendar(const QString& path, const QList<StoreWeekOf>& stores,
                            const std::optional<QString>& member, const QDateTime& now) {
  CalendarWrite result;
  const QList<CalendarEvent> events = calendarEvents(stores, member);
  // No events means no file is written and failure stays empty; only `nothing` is set.
  if (events.isEmpty()) {
    result.nothing = true;
    return result;
  }
  // The first store's Sunday labels every event's description.
  const QDate sunday = stores.isEmpty() ? QDate() : stores.first().week.sun_day;
  const std::optional<QByteArray> text = calendarText(events, member.has_value(), sunday, now);
  if (!text) {
    // NARABE_LIBICAL_SONAME is joined to the literals at compile time, so the message names the
    // exact library file that could not be opened.
    result.failure = caution(
        u"カレンダーのファイルを作れませんでした。\r\n"_s
        u"iCalendar のライブラリ（" NARABE_LIBICAL_SONAME u"）を開けません。"_s);
    return result;
  }
  // Reached only once the text exists, so a failed library open leaves the folder untouched.
  removeStrayTemporariesOf(path);
  result.failure = writeFileAtomically(path, *text);
  return result;
}

}  // namespace narabe
