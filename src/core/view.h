#pragma once

#include <QString>

namespace narabe {

// The weekday shown in the top panel after day button k: 0 "翌日" one on,
// 1 "前日" one back (both wrapping within the week), 2..8 Sunday..Saturday.
int navigate(int scr_no, int k);

// The weekday of panel p (0 top, 1 middle, 2 bottom): the panels after
// Saturday show the same week's Sunday.
int panelWeekday(int scr_no, int panel);

// The weekday a panel's weekday box names: "月" 1 .. "土" 6, anything else 0.
int weekdayOfBox(const QString& text);

}  // namespace narabe
