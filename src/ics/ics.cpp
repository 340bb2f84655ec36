#include "ics/ics.h"

#include "core/atomicfile.h"

#include <libical/ical.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

const char kZone[] = "Asia/Tokyo";

QDateTime clockOf(const QDate& sunday, int minutes) {
  return QDateTime(sunday, QTime(0, 0)).addSecs(static_cast<qint64>(minutes) * 60);
}

icaltimetype localTime(const QDateTime& t) {
  icaltimetype v = icaltime_null_time();
  v.year = t.date().year();
  v.month = t.date().month();
  v.day = t.date().day();
  v.hour = t.time().hour();
  v.minute = t.time().minute();
  v.second = 0;
  v.is_date = 0;
  return v;
}

icalproperty* zoned(icalproperty* p) {
  icalproperty_set_parameter(p, icalparameter_new_tzid(kZone));
  return p;
}

// Japan's time zone: +09:00 the year round.
icalcomponent* tokyo() {
  icalcomponent* zone = icalcomponent_new_vtimezone();
  icalcomponent_add_property(zone, icalproperty_new_tzid(kZone));
  icalcomponent* standard = icalcomponent_new_xstandard();
  icaltimetype from = icaltime_null_time();
  from.year = 1970;
  from.month = 1;
  from.day = 1;
  icalcomponent_add_property(standard, icalproperty_new_dtstart(from));
  icalcomponent_add_property(standard, icalproperty_new_tzoffsetfrom(9 * 3600));
  icalcomponent_add_property(standard, icalproperty_new_tzoffsetto(9 * 3600));
  icalcomponent_add_property(standard, icalproperty_new_tzname("JST"));
  icalcomponent_add_component(zone, standard);
  return zone;
}

QByteArray utf8(const QString& s) {
  return s.toUtf8();
}

}  // namespace

QString CalendarEvent::uid() const {
  return QStringLiteral("%1-%2-%3-%4@narabe")
      .arg(slotDate.toString(QStringLiteral("yyyyMMdd")))
      .arg(store)
      .arg(slot + 1, 2, 10, QLatin1Char('0'))
      .arg(input);
}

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
  const std::optional<QString> who = member ? std::optional(personOf(*member)) : std::nullopt;
  for (const StoreWeekOf& w : stores) {
    const QList<ClockInterval> all = clockIntervals(w);
    QList<bool> used(all.size(), false);
    for (qsizetype a = 0; a < all.size(); ++a) {
      if (used[a] || (who && all[a].person != *who)) continue;
      int end = all[a].end;
      bool into = all[a].intoNextDay;
      // "前日" intervals that carry the shift on are part of it.
      for (bool found = into; found;) {
        found = false;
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
      const QDate sunday = w.week.sun_day;
      events.append(CalendarEvent{all[a].person, w.store, sunday.addDays(all[a].day), all[a].slot,
                                  all[a].input, clockOf(sunday, all[a].start),
                                  clockOf(sunday, end)});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const CalendarEvent& x, const CalendarEvent& y) {
                     return x.store != y.store ? x.store < y.store : x.start < y.start;
                   });
  return events;
}

QByteArray calendarText(const QList<CalendarEvent>& events, bool oneMember, const QDate& sunday,
                        const QDateTime& now) {
  icalcomponent* calendar = icalcomponent_new_vcalendar();
  icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar, icalproperty_new_prodid("-//narabe//shift planner 1.0//JA"));
  icalcomponent_add_component(calendar, tokyo());
  icaltimetype stamp = icaltime_null_time();
  const QDateTime utc = now.toUTC();
  stamp.year = utc.date().year();
  stamp.month = utc.date().month();
  stamp.day = utc.date().day();
  stamp.hour = utc.time().hour();
  stamp.minute = utc.time().minute();
  stamp.second = utc.time().second();
  stamp.zone = icaltimezone_get_utc_timezone();
  const QString week = sunday.toString(QStringLiteral("yyyy/M/d")) + u"からの週"_s;
  for (const CalendarEvent& e : events) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(utf8(e.uid()).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, zoned(icalproperty_new_dtstart(localTime(e.start))));
    icalcomponent_add_property(event, zoned(icalproperty_new_dtend(localTime(e.end))));
    const QString summary =
        oneMember ? storeName(e.store) + u" 勤務"_s : e.person + u" "_s + storeName(e.store);
    icalcomponent_add_property(event, icalproperty_new_summary(utf8(summary).constData()));
    icalcomponent_add_property(
        event, icalproperty_new_description(utf8(storeName(e.store) + u"　"_s + week).constData()));
    icalcomponent_add_component(calendar, event);
  }
  char* text = icalcomponent_as_ical_string_r(calendar);
  const QByteArray bytes(text);
  free(text);
  icalcomponent_free(calendar);
  return bytes;
}

QString everyoneText() {
  return u"全員"_s;
}

QString noShiftsText(bool oneMember) {
  return oneMember ? u"このメンバーの勤務はありません。"_s : u"この週の勤務はありません。"_s;
}

QString calendarFileName(const QDate& sunday, const std::optional<QString>& member) {
  return sunday.toString(QStringLiteral("yyyy-MM-dd")) + u'_' + member.value_or(everyoneText()) +
         QStringLiteral(".ics");
}

CalendarWrite writeCalendar(const QString& path, const QList<StoreWeekOf>& stores,
                            const std::optional<QString>& member, const QDateTime& now) {
  CalendarWrite result;
  const QList<CalendarEvent> events = calendarEvents(stores, member);
  if (events.isEmpty()) {
    result.nothing = true;
    return result;
  }
  const QDate sunday = stores.isEmpty() ? QDate() : stores.first().week.sun_day;
  removeStrayTemporariesOf(path);
  result.failure = writeFileAtomically(path, calendarText(events, member.has_value(), sunday, now));
  return result;
}

}  // namespace narabe
