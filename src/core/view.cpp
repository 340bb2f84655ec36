/*
 * Maps day buttons and panel positions to weekday numbers 0..6, wrapping within the week.
 */
#include "core/view.h"

#include "core/schedule.h"

namespace narabe {

int navigate(int scr_no, int k) {
  if (k == 0) return (scr_no + 1) % kDays;
  // Adding kDays keeps the result non-negative: from Sunday 0, the result is 6.
  if (k == 1) return (scr_no + kDays - 1) % kDays;
  if (k >= 2 && k <= 8) return k - 2;
  return scr_no;
}

int panelWeekday(int scr_no, int panel) {
  return (scr_no + panel) % kDays;
}

int weekdayOfBox(const QString& text) {
  for (int d = 1; d < kDays; ++d)
    if (text == weekdayChar(d)) return d;
  return 0;
}

}  // namespace narabe
