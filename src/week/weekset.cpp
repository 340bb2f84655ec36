/*
 * Works out the week Sundays for the week settings, the year list and chosen date of the
 * chosen-date row, and the 42 cells of a month calendar. The week steps move a Sunday by whole
 * weeks, and any date that can fall mid-week goes through sundayOf, which uses weekdayNumber's
 * Sunday-first count.
 */
#include "week/weekset.h"

#include "core/dates.h"

namespace narabe {

namespace {

// Weekday counted 1 = Sunday .. 7 = Saturday.
int weekdayNumber(const QDate& d) {
  // QDate counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday gives 6 + 1 = 7.
  return d.dayOfWeek() % 7 + 1;
}

}  // namespace

QDate sundayOf(const QDate& d) {
  return d.addDays(1 - weekdayNumber(d));
}

QDate thisWeek(const QDate& today) {
  return sundayOf(today);
}

QDate nextWeek(const QDate& sunDay) {
  return sunDay.addDays(7);
}

QDate weekAfterNext(const QDate& sunDay) {
  return sunDay.addDays(14);
}

QDate previousWeek(const QDate& sunDay) {
  return sunDay.addDays(-7);
}

QStringList yearItems(int thisYear) {
  QStringList years;
  for (int y = kFirstListYear; y <= std::max(thisYear + 10, kFirstListYear); ++y)
    years.append(QString::number(y));
  return years;
}

QDate chosenWeek(int yearIndex, int monthIndex, int dayIndex) {
  const int m = monthIndex;
  int d = dayIndex + 1;
  // Month indexes count from 0, so 1 is February and 3, 5, 8 and 10 are April, June, September and
  // November.
  if (m == 1 && d > 28) d = 28;
  if ((m == 3 || m == 5 || m == 8 || m == 10) && d > 30) d = 30;
  // The list indexes keep the year well inside what a date can hold.
  const QDate date = dateSerial(kFirstListYear + yearIndex, m + 1, d).value_or(QDate(1998, 1, 1));
  return sundayOf(date);
}

std::array<CalendarCell, kCalendarCells> monthCells(int year, int month, const QDate& today,
                                                    const QDate& sunDay) {
  std::array<CalendarCell, kCalendarCells> cells{};
  const QDate first = dateSerial(year, month, 1).value_or(QDate(year, 1, 1));
  const int w = weekdayNumber(first);
  for (int i = 0; i < kCalendarCells; ++i) {
    CalendarCell& c = cells[i];
    // When the first falls on a Tuesday, w = 3, so cell 0 is two days earlier, the Sunday before
    // it.
    c.date = first.addDays(i - w + 1);
    c.caption = QString::number(c.date.day());
    c.inMonth = c.date.month() == first.month() && c.date.year() == first.year();
    c.marked = c.date == today || (c.date >= sunDay && c.date <= sunDay.addDays(6));
    c.underline = c.marked;
    c.bold = c.inMonth && c.marked;
    c.italic = !c.inMonth && c.marked;
    c.pointSize = c.inMonth ? 12 : 9;
  }
  return cells;
}

}  // namespace narabe
