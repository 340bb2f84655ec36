#pragma once

#include "core/schedule.h"
#include "platform/canvas.h"

#include <QDate>

namespace narabe {

// What the shift table prints: the week as the main window holds it.
struct ShiftTable {
  SlotArray times{};
  NameArray names;
  QDate sunDay;
  float s_time = 0.0f;
};
ShiftTable shiftTableOf(const StoreWeek& week, float s_time);

// The A4 page of the normal (print_scale 1.0) and the small (0.9) print,
// in twips from the page's top-left corner.
void f_linepain1p(Canvas& canvas, const ShiftTable& table, double print_scale);

// The reduced picture of the image window: the page at 0.78 across and
// 0.715 down, with thinner lines and smaller fonts, in the window's units.
void f_linepain1c(Canvas& canvas, const ShiftTable& table);

// The image window: 9300 x 8775 twips; its user scale is 1 twip across and
// 0.6718084 twips down per unit.
inline constexpr double kImageWidthTwips = 9300.0;
inline constexpr double kImageHeightTwips = 8775.0;
inline constexpr double kImageTwipsPerUnitY = 0.6718084;

// The reduced picture laid on an A4 page in twips, as large as the page's
// width allows with a margin of 300 twips.
void simpleOnPage(Canvas& page, const ShiftTable& table);

// "4/5(日)": a day header of the shift table.
QString dayHeader(const QDate& date);
// An hour number as the page writes it: CInt(h + s_time), less 24 from 25
// on, with the leading blank of a printed number.
QString hourNumber(int h, float s_time);

}  // namespace narabe
