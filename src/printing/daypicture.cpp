/*
 * Draws day pictures. Each lane has eight rows, placed by fixed tables of bar heights and
 * highlight bands, and each interval becomes a horizontal line whose ends are hours times 356
 * units. linepain and f_linepain join a band to drawLaneBars, reading row numbers and the time
 * array from the StoreWeek.
 */
#include "printing/daypicture.h"

#include <cmath>

namespace narabe {

namespace {

constexpr int kBlueBarY[kRows] = {60, 303, 546, 789, 1032, 1276, 1519, 1762};
constexpr int kRedBarY[kRows] = {175, 418, 661, 904, 1147, 1391, 1634, 1877};
constexpr BandSpan kBlueBands[kRows] = {{0, 120},    {260, 380},   {500, 620},   {750, 870},
                                        {995, 1115}, {1230, 1350}, {1470, 1590}, {1710, 1850}};
constexpr BandSpan kRedBands[kRows] = {{110, 240},   {360, 480},   {600, 720},   {840, 960},
                                       {1085, 1210}, {1340, 1450}, {1580, 1690}, {1820, 1930}};

int clampRow(int row) {
  // Rows outside 1..8 take the nearest end, so row 0 reads row 1 and row 9 reads row 8 instead of
  // leaving the tables.
  return row < 1 ? 1 : row > kRows ? kRows : row;
}

long x(float t) {
  // Hours to units, rounded: 1.5 hours gives 356 × 1.5 = 534.
  return std::lround(static_cast<double>(kUnitsPerHour) * t);
}

}  // namespace

int barY(Lane lane, int row) {
  return (lane == Lane::Blue ? kBlueBarY : kRedBarY)[clampRow(row) - 1];
}

BandSpan bandSpan(Lane lane, int row) {
  return (lane == Lane::Blue ? kBlueBands : kRedBands)[clampRow(row) - 1];
}

void drawInterval(Canvas& canvas, const SlotArray& times, int k, int y, Rgb colour) {
  const long x1 = x(times[k]);
  const long x2 = x(times[k + kStarts]);
  // A slot whose start and end are equal, such as an unused 0 to 0, draws nothing.
  if (x1 < x2) canvas.line(x1, y, x2, y, 3, colour);
}

void drawBand(Canvas& canvas, Lane lane, int row) {
  const BandSpan span = bandSpan(lane, row);
  canvas.fillRect(0, span.from, kDayUserWidth, span.to, lane == Lane::Blue ? kBlueBand : kRedBand);
}

void drawLaneBars(Canvas& canvas, const SlotArray& times, int d, Lane lane) {
  const Rgb colour = lane == Lane::Blue ? kBlueBar : kRedBar;
  for (int row = 1; row <= kRows; ++row) {
    const int s = slotOf(lane, row);
    for (int j = 1; j <= kInputs; ++j)
      drawInterval(canvas, times, startIndex(d, s, j), barY(lane, row), colour);
  }
}

void linepain(Canvas& canvas, const StoreWeek& week, int panel, int d, Lane lane, int tojiru) {
  // rowNo counts from 0 while bands count from 1.
  if (tojiru == 0) drawBand(canvas, lane, week.rowNo(panel, lane) + 1);
  drawLaneBars(canvas, week.f_hairetsu(), d, lane);
}

void f_linepain(Canvas& canvas, const StoreWeek& week, int d, Lane lane) {
  canvas.clear();
  drawBand(canvas, lane, week.rowNo(0, lane) + 1);
  // The time array is read once and serves both lanes.
  const SlotArray times = week.f_hairetsu();
  // Both lanes are drawn whatever the lane argument; it only chooses the band.
  drawLaneBars(canvas, times, d, Lane::Blue);
  drawLaneBars(canvas, times, d, Lane::Red);
}

}  // namespace narabe
