#pragma once

#include "core/schedule.h"

#include <QString>

#include <optional>

namespace narabe {

// Hours after the day start of a pointer on a day panel (its units, 356 to
// the hour) and on the main window left of the panels (twips).
double panelHours(double x);
double windowHours(double xTwips);

// A pointer's time snapped to the time unit (tani 0: 15 minutes, 1: 30).
struct SnappedTime {
  int hours = 0;  // after the day start
  int clock = 0;  // the clock hour; can read 25 at the wrap
  QString minutes;
  QString hoursText() const;  // "02:30"
  QString clockText() const;  // "09:30"
};
SnappedTime snapTime(double b, float s_time, int tani);

// The end text of a drag: "翌日" past the day, "前日" before it, else the
// snapped clock time. A drag started before the day snaps to 15 minutes.
QString dragEndText(double b, float s_time, int tani, bool startedBeforeDay);
QString label10Text(const QString& start, const QString& end);  // start + "～" + end
inline const char* kNoEnd = "--:--";

// The guide line's start x: the start in hours times 356, or 0 for "前日";
// its end: the pointer, or 8544 past the day.
double guideStartX(const QString& line_st);
double guideEndX(double b);

// The slot a y on a day panel falls in: its lane and row, or nullopt outside
// the bands.
struct PanelBand {
  Lane lane;
  int row;
};
std::optional<PanelBand> bandAt(double y);

// The bar popup's interval text at b for a slot: the last input holding b,
// as "9:30～前日"-like clock times; nullopt where no bar lies.
std::optional<QString> barText(const StoreWeek& week, SlotRef slot, double b, float s_time);

}  // namespace narabe
