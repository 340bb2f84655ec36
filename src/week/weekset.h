#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace narabe {

// The Sunday of the week that holds d (weeks run Sunday to Saturday).
QDate sundayOf(const QDate& d);

// The new Sunday of each week setting. The steps go from the edited week,
// not from today.
QDate thisWeek(const QDate& today);
QDate nextWeek(const QDate& sunDay);
QDate weekAfterNext(const QDate& sunDay);
QDate previousWeek(const QDate& sunDay);

// The chosen-date row: the first year of the year list.
inline constexpr int kFirstListYear = 1998;
// The years of the list, 1998 to ten years after the given one, so that the
// weeks of the coming years can be chosen too.
QStringList yearItems(int thisYear);

// The week holding the date of the chosen-date row, from the list indexes
// as the lists hold them (-1 for no selection): February days beyond 28 and
// the 31st of a 30-day month are pulled back, then months and days out of
// range carry into the neighbouring months and years.
QDate chosenWeek(int yearIndex, int monthIndex, int dayIndex);

// One cell of the month calendar.
struct CalendarCell {
  QDate date;
  QString caption;  // the day of the month
  bool inMonth = false;
  bool marked = false;  // today, or a day of the edited week
  bool underline = false;
  bool bold = false;
  bool italic = false;
  int pointSize = 12;

  friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

inline constexpr int kCalendarCells = 42;

// The 42 cells of a month, Sunday first: the last days of the month before,
// the month, and the first days of the next. Days of the shown month are
// 12 point, bold and underlined when marked; the others are 9 point, never
// bold, italic and underlined when marked.
std::array<CalendarCell, kCalendarCells> monthCells(int year, int month, const QDate& today,
                                                    const QDate& sunDay);

}  // namespace narabe
