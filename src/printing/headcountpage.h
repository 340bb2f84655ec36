#pragma once

#include "headcount/headcount.h"
#include "platform/canvas.h"

#include <QDate>
#include <QList>

namespace narabe {

// One day row of the headcount window: a polyline of 95 segments, 2 pixels
// wide, in the picture's units; `clear` empties the picture first.
void drawHeadcountRow(Canvas& canvas, const Headcount& counts, int day, Rgb colour,
                      const Heights& heights, bool clear);

// A store on the printed page: its number 1..3 and its counts.
struct PrintedStore {
  int store = 1;
  Headcount counts{};
};

// The A4 page "人数割り当て表": seven day blocks with the printed stores'
// lines, in twips from the page's top-left corner.
void n_linepain1p(Canvas& canvas, const QList<PrintedStore>& stores, const QDate& sunDay,
                  float s_time);

}  // namespace narabe
