#include "core/money.h"

#include <charconv>
#include <cmath>

namespace narabe {

double asWritten(float v) {
  // A whole single is its own shortest decimal.
  if (!std::isfinite(v) || v == std::trunc(v)) return static_cast<double>(v);
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  double d = 0.0;
  if (written.ec != std::errc() || std::from_chars(buffer, written.ptr, d).ec != std::errc())
    return static_cast<double>(v);
  return d;
}

double settled(double v) {
  // Beyond 1e9 the sixth decimal is below a double's precision anyway.
  if (!std::isfinite(v) || std::fabs(v) >= 1e9) return v;
  return std::round(v * 1e6) / 1e6;
}

double wholePart(double v) {
  return std::trunc(settled(v));
}

double roundedUp(double v) {
  const double s = settled(v);
  return s != std::trunc(s) ? std::trunc(s) + 1.0 : s;
}

double halvesUp(double v) {
  return std::trunc(settled(v + 0.5));
}

double awayFromZero(double v) {
  return v < 0.0 ? std::trunc(settled(v - 0.5)) : std::trunc(settled(v + 0.5));
}

}  // namespace narabe
