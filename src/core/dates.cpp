#include "core/dates.h"

namespace narabe {

std::optional<QDate> dateSerial(long long year, long long month, long long day) {
  // Bound the inputs so that the arithmetic below cannot overflow an int.
  if (year < 100 || year > 9999 || month < -120000 || month > 120000 || day < -4000000 ||
      day > 4000000)
    return std::nullopt;
  const QDate first(static_cast<int>(year), 1, 1);
  const QDate date = first.addMonths(static_cast<int>(month - 1)).addDays(day - 1);
  if (!date.isValid() || date.year() < 100 || date.year() > 9999) return std::nullopt;
  return date;
}

QString monthDayLabel(const QDate& date) {
  return QString::number(date.month()) + u'/' + QString::number(date.day());
}

}  // namespace narabe
