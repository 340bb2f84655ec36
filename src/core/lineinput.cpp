/*
 * Turns pointer positions on the day panels and the main window into hours after the day start, at
 * 356 units to the hour, snaps them to quarter- or half-hour marks, and builds the texts shown
 * while dragging and hovering. A time past the day reads "翌日" and one before it "前日". Clock times
 * add s_time to the hours. The functions share no state and can be called in any order.
 */
#include "core/lineinput.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QString twoDigits(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A time of the popup: the clock hour unpadded, ":" and the minutes.
QString clockTime(float t, float s_time) {
  const double hours = static_cast<double>(t) + static_cast<double>(s_time);
  int h = static_cast<int>(std::trunc(hours));
  const int minutes = static_cast<int>(std::lround((hours - h) * 60.0));
  // Only hours above 24 wrap, so 24 itself stays "24:00".
  if (h > 24) h -= 24;
  return QString::number(h) + u':' + twoDigits(minutes);
}

}  // namespace

double panelHours(double x) {
  return x / 356.0;
}

double windowHours(double xTwips) {
  return (xTwips * 96.0 / 97.0 - 1455.0) / 356.0;
}

QString SnappedTime::hoursText() const {
  return twoDigits(hours) + u':' + minutes;
}

QString SnappedTime::clockText() const {
  return twoDigits(clock) + u':' + minutes;
}

SnappedTime snapTime(double b, float s_time, int tani) {
  SnappedTime t;
  t.hours = static_cast<int>(std::trunc(b));
  const double q = (b - t.hours) / 0.25;
  static const char* const marks[4] = {"00", "15", "30", "45"};
  // q counts quarters past the whole hour: b = 2.6 gives hours 2, q = 2.4, mark 2, "30".
  const int mark = q < 0.5 ? 0 : q < 1.5 ? 1 : q < 2.5 ? 2 : 3;
  // For tani 1, clearing the low bit turns "15" into "00" and "45" into "30".
  t.minutes = QString::fromLatin1(marks[tani == 1 ? mark & ~1 : mark]);
  t.clock = t.hours + static_cast<int>(s_time);
  if (t.clock > 24) t.clock -= 24;
  // From 3.5 quarters on (52.5 minutes), the time rounds up to the next hour, after the clock wrap
  // above.
  if (q >= 3.5) {
    t.minutes = QStringLiteral("00");
    ++t.hours;
    ++t.clock;
  }
  return t;
}

QString dragEndText(double b, float s_time, int tani, bool startedBeforeDay) {
  if (b > 24.0) return u"翌日"_s;
  if (b < 0.0) return u"前日"_s;
  return snapTime(b, s_time, startedBeforeDay ? 0 : tani).clockText();
}

QString label10Text(const QString& start, const QString& end) {
  return start + u"～"_s + end;
}

double guideStartX(const QString& line_st) {
  if (line_st == u"前日"_s || line_st.size() < 5) return 0.0;
  const double hours = line_st.left(2).toInt() + line_st.mid(3, 2).toInt() / 60.0;
  return hours * 356.0;
}

double guideEndX(double b) {
  return b > 24.0 ? 8544.0 : b * 356.0;
}

std::optional<PanelBand> bandAt(double y) {
  // The upper bounds of the blue and red halves of rows 1..8.
  static constexpr double kBlue[kRows] = {121, 370, 600, 850, 1090, 1340, 1580, 1820};
  static constexpr double kRed[kRows] = {243, 486, 729, 972, 1210, 1450, 1690, 1930};
  double lower = 0.0;
  for (int r = 0; r < kRows; ++r) {
    // y = 300 passes row 1 (red up to 243) and lands in row 2's blue half, which runs up to 370; y
    // at or below 0, or above 1930, finds no band.
    if (y > lower && y <= kBlue[r]) return PanelBand{Lane::Blue, r + 1};
    if (y > kBlue[r] && y <= kRed[r]) return PanelBand{Lane::Red, r + 1};
    lower = kRed[r];
  }
  return std::nullopt;
}

std::optional<QString> barText(const StoreWeek& week, SlotRef slot, double b, float s_time) {
  std::optional<int> found;
  for (int j = 1; j <= kInputs; ++j)
    if (week.start(slot, j) <= b && b <= week.end(slot, j)) found = j;
  if (!found) return std::nullopt;
  const float start = week.start(slot, *found);
  const float end = week.end(slot, *found);
  // An input whose start and end are both 0 counts as empty, so b = 0 shows no bar.
  if (start == 0.0f && end == 0.0f) return std::nullopt;
  const QString from = start < 0.0f ? u"前日"_s : clockTime(start, s_time);
  const QString to = end > 24.0f ? u"翌日"_s : clockTime(end, s_time);
  return from + u"～"_s + to;
}

}  // namespace narabe
