// The calendar export, read back with libical's own parser.
#include "ics/ics.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// The exporter joins a shift ending at kNext with the next day's interval starting at kBefore into
// one event. The Friday bar from 22 to kNext and the Saturday bar from kBefore to 3 become one
// 22:00 to 03:00 event.
constexpr float kBefore = -1.0f;
constexpr float kNext = 25.0f;

// Three stores of the week of 2026-12-13: an overnight shift carried into
// Saturday in store 1 (day start 0), the same person in store 2 (day start
// 7), and someone else in store 3.
QList<StoreWeekOf> threeWeeks() {
  QList<StoreWeekOf> stores;
  for (int k = 1; k <= 3; ++k) {
    StoreWeekOf w;
    w.store = k;
    w.week.sun_day = QDate(2026, 12, 13);
    // s_time shifts every hour of store 2 by 7, so its kNext end falls at 7:00 of the next day
    // rather than midnight.
    w.s_time = k == 2 ? 7.0f : 0.0f;
    stores.append(w);
  }
  const auto bar = [&](int k, int d, int slot, const char* name, int j, float from, float to) {
    stores[k - 1].week.setName(SlotRef{d, slot}, QString::fromUtf8(name));
    stores[k - 1].week.setInterval(SlotRef{d, slot}, j, from, to);
  };
  bar(1, 5, 0, "山田太郎", 1, 22, kNext);
  bar(1, 6, 0, "山田太郎", 1, kBefore, 3);
  bar(1, 6, 0, "山田太郎", 2, 10, 12);
  bar(2, 1, 9, "山田太郎", 1, 2, 6);       // Monday 9:00-13:00
  bar(2, 2, 3, "山田太郎", 1, 19, kNext);  // Wednesday 2:00-7:00
  bar(3, 0, 1, "佐藤 花子", 1, 9, 17.5f);
  return stores;
}

// Field-wise equality and PrintTo let gtest compare and print whole event lists.
struct Event {
  QString start;  // local, as yyyy-MM-dd HH:mm
  QString end;
  QString summary;
  QString uid;
  friend bool operator==(const Event&, const Event&) = default;
};

void PrintTo(const Event& e, std::ostream* os) {
  *os << e.start.toStdString() << " " << e.end.toStdString() << " " << e.summary.toStdString()
      << " " << e.uid.toStdString();
}

// Fails the test unless the time carries the Asia/Tokyo zone, then formats its local fields,
// zero-padded, in the same form as Event.
QString local(icalproperty* p) {
  EXPECT_STREQ(icalproperty_get_parameter_as_string(p, "TZID"), "Asia/Tokyo");
  const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(t.year)
      .arg(t.month, 2, 10, QLatin1Char('0'))
      .arg(t.day, 2, 10, QLatin1Char('0'))
      .arg(t.hour, 2, 10, QLatin1Char('0'))
      .arg(t.minute, 2, 10, QLatin1Char('0'));
}

QList<Event> parsed(const std::optional<QByteArray>& written) {
  // A missing result is recorded as a failure but parsed as empty text, so the test goes on with
  // no events.
  EXPECT_TRUE(written.has_value());
  const QByteArray text = written.value_or(QByteArray());
  QList<Event> events;
  icalcomponent* cal = icalparser_parse_string(text.constData());
  EXPECT_NE(cal, nullptr);
  if (!cal) return events;
  // The calendar must carry a VTIMEZONE, and each event's description must name the week it comes
  // from.
  icalcomponent* zone = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT);
  EXPECT_NE(zone, nullptr);
  for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
    const QString description = QString::fromUtf8(icalcomponent_get_description(e));
    EXPECT_TRUE(description.contains(u"2026/12/13からの週"_s)) << description.toStdString();
    events.append(Event{local(icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY)),
                        local(icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)),
                        QString::fromUtf8(icalcomponent_get_summary(e)),
                        QString::fromUtf8(icalcomponent_get_uid(e))});
  }
  // The parsed tree is owned here and freed once its strings have been copied into QStrings.
  icalcomponent_free(cal);
  return events;
}

// A fixed instant makes DTSTAMP predictable, as the file test checks.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);

TEST(IcsExport, OneMembersShiftsAcrossTheStores) {
  const QList<StoreWeekOf> stores = threeWeeks();
  const QList<Event> got =
      parsed(calendarText(calendarEvents(stores, u"山田太郎"_s), true, QDate(2026, 12, 13), kNow));
  // Events come store by store. A UID is the store day's date, the store number, the slot plus one
  // in two digits and the interval number. So the day-2 shift in store 2 that starts after
  // midnight still carries day 2's date.
  const QList<Event> expected = {
      {u"2026-12-18 22:00"_s, u"2026-12-19 03:00"_s, u"店舗１ 勤務"_s, u"20261218-1-01-1@narabe"_s},
      {u"2026-12-19 10:00"_s, u"2026-12-19 12:00"_s, u"店舗１ 勤務"_s, u"20261219-1-01-2@narabe"_s},
      {u"2026-12-14 09:00"_s, u"2026-12-14 13:00"_s, u"店舗２ 勤務"_s, u"20261214-2-10-1@narabe"_s},
      {u"2026-12-16 02:00"_s, u"2026-12-16 07:00"_s, u"店舗２ 勤務"_s, u"20261215-2-04-1@narabe"_s},
  };
  EXPECT_EQ(got, expected);
}

TEST(IcsExport, EveryoneWithTheNameFirst) {
  const QList<Event> got = parsed(
      calendarText(calendarEvents(threeWeeks(), std::nullopt), false, QDate(2026, 12, 13), kNow));
  // There are five events: the three store-1 bars joined into two, two in store 2 and one in store
  // 3. With no name chosen, each summary puts the member's name before the store.
  ASSERT_EQ(got.size(), 5);
  EXPECT_EQ(got[0].summary, u"山田太郎 店舗１"_s);
  EXPECT_EQ(got[4], (Event{u"2026-12-13 09:00"_s, u"2026-12-13 17:30"_s, u"佐藤 花子 店舗３"_s,
                           u"20261213-3-02-1@narabe"_s}));
  // Each name appears once, in the order first met across the stores.
  EXPECT_EQ(calendarNames(threeWeeks()), (QStringList{u"山田太郎"_s, u"佐藤 花子"_s}));
}

// UIDs depend on the day, store, slot and interval, not on the times. So a changed start keeps its
// UID, and a removed interval only drops its event.
TEST(IcsExport, ACorrectedWeekKeepsTheUidsOfWhatDidNotChange) {
  QList<StoreWeekOf> stores = threeWeeks();
  const QList<Event> before =
      parsed(calendarText(calendarEvents(stores, std::nullopt), false, QDate(2026, 12, 13), kNow));
  stores[2].week.setInterval(SlotRef{0, 1}, 1, 10, 17.5f);  // a later start
  // Setting start and end to 0 removes the interval, leaving four events.
  stores[0].week.setInterval(SlotRef{6, 0}, 2, 0, 0);       // an interval removed
  const QList<Event> after =
      parsed(calendarText(calendarEvents(stores, std::nullopt), false, QDate(2026, 12, 13), kNow));
  ASSERT_EQ(after.size(), 4);
  QStringList uidsBefore;
  for (const Event& e : before) uidsBefore.append(e.uid);
  for (const Event& e : after) EXPECT_TRUE(uidsBefore.contains(e.uid)) << e.uid.toStdString();
  EXPECT_EQ(after[3].start, u"2026-12-13 10:00"_s);
  EXPECT_EQ(after[3].uid, before[4].uid);
}

TEST(IcsExport, TheFileIsWrittenWholeOrNotAtAll) {
  QTemporaryDir dir;
  const QString path =
      QDir(dir.path()).filePath(calendarFileName(QDate(2026, 12, 13), u"山田太郎"_s));
  EXPECT_TRUE(path.endsWith(u"2026-12-13_山田太郎.ics"_s));
  // A name with no shifts reports nothing and leaves no file behind.
  const CalendarWrite none = writeCalendar(path, threeWeeks(), u"鈴木"_s, kNow);
  EXPECT_TRUE(none.nothing);
  EXPECT_FALSE(QFile::exists(path));
  // The name is matched after trimming both ASCII and full-width spaces.
  const CalendarWrite written = writeCalendar(path, threeWeeks(), u" 山田太郎　"_s, kNow);
  ASSERT_FALSE(written.failure);
  const QByteArray text = test::readAll(path);
  EXPECT_EQ(parsed(text).size(), 4);
  // kNow appears as the DTSTAMP in UTC. In the check that follows, splitting at '\n' leaves each
  // line's '\r', hence the limit of 76.
  EXPECT_TRUE(text.contains("DTSTAMP:20261213T100000Z"));
  // Lines are folded at 75 octets, as RFC 5545 asks.
  for (const QByteArray& line : text.split('\n')) EXPECT_LE(line.size(), 76);
  // Without a member, the file name uses 全員 in place of a name.
  EXPECT_EQ(calendarFileName(QDate(2026, 12, 13), std::nullopt), u"2026-12-13_全員.ics"_s);
}

}  // namespace
}  // namespace narabe
