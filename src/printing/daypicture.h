#pragma once

#include "core/schedule.h"
#include "platform/canvas.h"

namespace narabe {

// A day picture's drawing units: 8544.53 across its 8640-twip width (356 to
// the hour) and 1920 / 0.9868421 down its 1920-twip height (243 to the row).
inline constexpr double kDayUserWidth = 8544.53;
inline constexpr double kDayUserHeight = 1920.0 / 0.9868421;
inline constexpr int kUnitsPerHour = 356;

inline constexpr Rgb kBlueBar{0, 0, 255};
inline constexpr Rgb kRedBar{255, 0, 0};
inline constexpr Rgb kBlueBand{192, 255, 255};
inline constexpr Rgb kRedBand{255, 192, 255};

// The height of row r's (1..8) bars.
int barY(Lane lane, int row);
// The highlight band of row r: from y to y.
struct BandSpan {
  int from;
  int to;
};
BandSpan bandSpan(Lane lane, int row);

// One interval: element k of the SlotArray and its end 448 further, as a
// 3-pixel line; nothing when the start is not before the end.
void drawInterval(Canvas& canvas, const SlotArray& times, int k, int y, Rgb colour);
void drawBand(Canvas& canvas, Lane lane, int row);
// All rows 1..8 of a lane of weekday d, inputs 1..4.
void drawLaneBars(Canvas& canvas, const SlotArray& times, int d, Lane lane);

// The lane routine of the time input window: with tojiru 0, the band of the
// row last opened in that lane (read from the weekday of the panel: Sunday,
// Monday, Tuesday for top, middle, bottom), then the lane's bars of weekday
// d. It does not clear.
void linepain(Canvas& canvas, const StoreWeek& week, int panel, int d, Lane lane, int tojiru);

// The main window's panel routine: clears, draws the band of the lane's row
// (Sunday's row number) and then every bar of weekday d.
void f_linepain(Canvas& canvas, const StoreWeek& week, int d, Lane lane);

}  // namespace narabe
