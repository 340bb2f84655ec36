#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace narabe {

// A date from year, month and day, where months and days out of range roll
// over (month 13 is January of the next year, day 0 the previous month's
// last day). nullopt when the year ends up outside 100..9999.
std::optional<QDate> dateSerial(long long year, long long month, long long day);

// "12/30": month, "/", day, without leading zeros.
QString monthDayLabel(const QDate& date);

}  // namespace narabe
