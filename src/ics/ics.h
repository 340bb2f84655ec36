#pragma once

#include "core/notice.h"
#include "rules/clocktime.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// One shift of one person in one store as a calendar event: an interval of
// a named slot, joined with the same person's "前日" interval of the next day
// in the same store when it ends "翌日" (as the time input's carry stores an
// overnight shift).
struct CalendarEvent {
  QString person;
  int store = 1;
  QDate slotDate;  // the date of the slot's weekday
  int slot = 0;
  int input = 1;
  QDateTime start;  // Japan's local time
  QDateTime end;
  // Stable for the same store, date, slot and interval, so that a corrected
  // week updates the events it exported before.
  QString uid() const;
};

// The events of the weeks, in the order store, start; the person's only
// with `member` (as personOf gives names), everyone's without.
QList<CalendarEvent> calendarEvents(const QList<StoreWeekOf>& stores,
                                    const std::optional<QString>& member);
// The names found in the weeks, in the order first seen.
QStringList calendarNames(const QList<StoreWeekOf>& stores);

// The iCalendar text of the events (UTF-8, folded and escaped by libical),
// with the time zone Asia/Tokyo at +09:00 and DTSTAMP `now`. SUMMARY is
// "店舗１ 勤務" in a one-member file, "山田太郎 店舗１" in an everyone file;
// DESCRIPTION holds the store and the week, and no money. Nothing when
// libical cannot be opened.
std::optional<QByteArray> calendarText(const QList<CalendarEvent>& events, bool oneMember,
                                       const QDate& sunday, const QDateTime& now);

// "2026-12-13_山田.ics", "2026-12-13_全員.ics".
QString calendarFileName(const QDate& sunday, const std::optional<QString>& member);
QString everyoneText();  // "全員"
// "このメンバーの勤務はありません。" for one member, "この週の勤務はありません。"
// for everyone.
QString noShiftsText(bool oneMember);

// Writes the file at path atomically; nullopt and nothing written when
// there is no event (`nothing`, said with noShiftsText). A failure when
// libical cannot be opened, nothing written.
struct CalendarWrite {
  std::optional<Notice> failure;
  bool nothing = false;
};
CalendarWrite writeCalendar(const QString& path, const QList<StoreWeekOf>& stores,
                            const std::optional<QString>& member, const QDateTime& now);

}  // namespace narabe
