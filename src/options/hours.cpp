/*
 * Builds the hour labels of the grid and of the time input dialog from the day start hour s_time.
 * Every label formats clockHour(i, s_time), the clock hour i hours after the day start, in its own
 * width and prefix style.
 */
#include "options/hours.h"

#include "core/widths.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QString fullWidthDigits(int v) {
  return toFullWidth(QString::number(v));
}

// The hour label of list item i: two full-width characters ("　７", "２４");
// past a non-zero day start, the last one is the next day's ("翌７").
QString hourLabel(int i, float s_time) {
  const int h = clockHour(i, s_time);
  // Example: with s_time 7, hour 24 is clock hour 31 − 24 = 7, shown as "翌７".
  if (i == 24 && s_time != 0.0f) return u"翌"_s + fullWidthDigits(h);
  const QString digits = fullWidthDigits(h);
  return digits.size() == 1 ? u"　"_s + digits : digits;
}

}  // namespace

int clockHour(int i, float s_time) {
  // 24 is subtracted at most once; with s_time 0, i = 24 stays 24.
  int h = static_cast<int>(std::nearbyint(i + static_cast<double>(s_time)));
  if (h > 24) h -= 24;
  return h;
}

QString hourCaption(int i, float s_time) {
  const int h = clockHour(i, s_time);
  const QString digits = QString::number(h);
  // One digit is preceded by a full-width space and two digits by a half-width one, so both take
  // similar width.
  return (digits.size() == 1 ? u"　"_s : QStringLiteral(" ")) + digits;
}

std::array<QString, 25> hourCaptions(float s_time) {
  std::array<QString, 25> captions;
  for (int i = 0; i <= 24; ++i) captions[i] = hourCaption(i, s_time);
  return captions;
}

HourLists hourLists(float s_time) {
  HourLists lists;
  lists.start.append(u"前日"_s);
  for (int i = 0; i <= 24; ++i) {
    lists.start.append(hourLabel(i, s_time));
    lists.end.append(hourLabel(i, s_time));
  }
  lists.end.append(u"翌日"_s);
  lists.endNext = lists.end;
  // Seventeen more labels for the next day: with s_time 0 they run "翌０".."翌９", then "翌10".."翌16"
  // in half-width digits.
  for (int i = 0; i <= 16; ++i) {
    const int h = clockHour(i, s_time);
    lists.endNext.append(u"翌"_s + (h > 9 ? QString::number(h) : fullWidthDigits(h)));
  }
  return lists;
}

}  // namespace narabe
