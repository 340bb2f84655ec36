#pragma once

namespace narabe {

// Money arithmetic in decimal terms. A single-precision figure is taken as
// the decimal it was written as (1.15, not 1.1499999761), and an operand is
// rounded to 6 decimal places before its integer part is taken, so that a
// value that is a whole number or an exact half in decimal behaves as one:
// 100 x 0.29 gives 29, not 28.999999999999996.

// The shortest decimal that reads back to the same single, as a double.
double asWritten(float v);
// v rounded to 6 decimal places; values too large for that to matter, and
// values that are not finite, come back as they are.
double settled(double v);

// The integer part, the next whole number up (toward +inf for a fraction),
// and halves up, each of the settled operand.
double wholePart(double v);
double roundedUp(double v);
double halvesUp(double v);
// The nearest whole number, halves away from zero (12.5 -> 13, -12.5 -> -13).
double awayFromZero(double v);

}  // namespace narabe
