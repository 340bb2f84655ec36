#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace narabe {

// Clock hour i hours after the day start hour: i + s_time, less 24 past 24
// (24 itself stays 24).
int clockHour(int i, float s_time);

// The hour caption over grid hour i (0..24): "　7" for one digit, " 13" for two.
QString hourCaption(int i, float s_time);
std::array<QString, 25> hourCaptions(float s_time);

// The hour lists of the time input dialog, rebuilt from the day start hour.
struct HourLists {
  QStringList start;    // "前日", then the 25 hour labels
  QStringList end;      // the 25 hour labels, then "翌日" (frames 1 to 3)
  QStringList endNext;  // as end, then "翌" and the next day's hours 0..16 (frame 4)
};
HourLists hourLists(float s_time);

}  // namespace narabe
