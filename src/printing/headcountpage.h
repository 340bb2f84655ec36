#pragma once

#include "headcount/headcount.h"
#include "platform/canvas.h"
#include "staffing/demand.h"

#include <QDate>
#include <QList>

namespace narabe {

// One day row of the headcount window: a polyline of 95 segments, 2 pixels
// wide, in the picture's units; `clear` empties the picture first.
void drawHeadcountRow(Canvas& canvas, const Headcount& counts, int day, Rgb colour,
                      const Heights& heights, bool clear);

// Over a day row of counts: the store's required headcount as a thin line
// in its own colour (capped, as the counts are, at the top of the scale),
// and each quarter hour short of it marked red along the bottom.
void drawRequirementRow(Canvas& canvas, const Demand& demand, const Shortfall& shortfall, int day,
                        Rgb colour, const Heights& heights);
Rgb requirementColour(int store);
// The shortfall line under a day row: "不足 3:30（11時～12時 ほか）" of one
// store, or each short store's named ("店舗２ 不足 …") when several are
// shown; empty when nothing is missing.
QString shortfallText(const QList<std::pair<int, Shortfall>>& stores, int day, float s_time);

// A store on the printed page: its number 1..3, its counts, and what it
// requires with the shortfall against it.
struct PrintedStore {
  int store = 1;
  Headcount counts{};
  Demand demand{};
  Shortfall shortfall{};
};

// The A4 page "人数割り当て表": seven day blocks with the printed stores'
// lines, in twips from the page's top-left corner.
void n_linepain1p(Canvas& canvas, const QList<PrintedStore>& stores, const QDate& sunDay,
                  float s_time);

}  // namespace narabe
