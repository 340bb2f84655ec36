/*
 * Counts how many people work in each quarter hour of a week and turns those counts into chart
 * points, text lines and row weekdays. countWeek builds the Headcount that countAt, chartPoints
 * and headcountLines read. readStoreTimes supplies another store's times from its store file. The
 * height and colour tables place and paint each store's line.
 */
#include "headcount/headcount.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace narabe {

namespace {

constexpr int kTimesSkip = 122;

}  // namespace

// Day d's start times sit at d * 64 + s * 4 + j, with each end kStarts further on. A step t counts
// an interval only if it starts at or before t and ends at or after t + 0.25. So 9.0 to 9.5 counts
// the steps at 9.0 and 9.25 but not 9.5. Once a count reaches cap it stays at cap.
Headcount countWeek(const SlotArray& a, int cap) {
  Headcount counts{};
  for (int d = 0; d < kDays; ++d) {
    for (int h = 0; h < 24; ++h) {
      for (int q = 0; q < 4; ++q) {
        const float t = static_cast<float>(h) + static_cast<float>(q) * 0.25f;
        int& c = counts[d][h][q];
        for (int s = 0; s < kSlotsPerDay; ++s) {
          for (int j = 0; j < kInputs; ++j) {
            const int k = d * 64 + s * 4 + j;
            if (a[k] <= t && a[k + kStarts] >= t + 0.25f && ++c >= cap) c = cap;
          }
        }
      }
    }
  }
  return counts;
}

// Step k is hour k / 4 and quarter k % 4: k = 37 is hour 9, quarter 1.
int countAt(const Headcount& counts, int d, int k) {
  return counts[d][k / 4][k % 4];
}

StoreTimes readStoreTimes(const QString& path) {
  StoreTimes result;
  const FileRead file = readDataFile(path);
  if (file.state == FileRead::State::Missing) {
    result.missing = true;
    return result;
  }
  if (file.state != FileRead::State::Ok) {
    result.damaged = true;
    return result;
  }
  LineReader in(file.bytes);
  // Each item is a number where the layout puts one.
  const auto number = [&](double& v) {
    if (in.atEnd()) return false;
    const QString item = in.readString();
    if (const auto plain = plainNumber(item)) {
      v = *plain;
      return true;
    }
    bool ok = false;
    v = item.toDouble(&ok);
    return ok && std::isfinite(v);
  };
  double m = 0;
  // The member count m may be 0 here, unlike checkContent's lower bound of 1, but it must be whole
  // and no more than 30.
  if (!number(m) || m < 0 || m > 30 || m != std::trunc(m)) {
    result.damaged = true;
    return result;
  }
  for (int i = 0; i < 2 * static_cast<int>(m) + kTimesSkip; ++i) {
    if (in.atEnd()) {
      result.damaged = true;
      return result;
    }
    in.readString();
  }
  for (int k = 0; k < kTimes; ++k) {
    double v = 0;
    if (!number(v)) {
      result.damaged = true;
      // Values already read are kept; the rest keep their zero start.
      return result;  // what was read so far stays; the rest is empty
    }
    // Each value is narrowed to single precision with toSingle.
    result.times[k] = toSingle(v);
  }
  return result;
}

Notice storeTimesDamaged(const QString& path) {
  return caution(shortFileText() + QStringLiteral("\r\n") + QDir::toNativeSeparators(path));
}

const Heights& currentStoreHeights() {
  static const Heights h{1200, 972, 729, 486, 243, 10};
  return h;
}

const Heights& storeHeights(int store) {
  static const Heights h[3] = {{1200, 972, 729, 486, 243, 20},
                               {1195, 967, 724, 481, 238, 15},
                               {1190, 962, 719, 476, 233, 10}};
  // An out-of-range store takes the nearest table, so 0 uses store 1's and 7 uses store 3's.
  return h[std::clamp(store, 1, 3) - 1];
}

const Heights& printHeights(int store) {
  static const Heights h[3] = {{1196, 952, 710, 466, 223, -20},
                               {1216, 972, 730, 486, 243, 0},
                               {1236, 992, 750, 506, 263, 20}};
  return h[std::clamp(store, 1, 3) - 1];
}

// Each count indexes a six-entry table, so counts must stay within 0 to 5, as countWeek's default
// cap keeps them.
QList<QPointF> chartPoints(const Headcount& counts, int day, const Heights& heights) {
  QList<QPointF> points;
  for (int k = 0; k < kQuarterSteps; ++k)
    points.append(QPointF(45 + 89 * k, heights[countAt(counts, day, k)]));
  return points;
}

StoreColour storeColour(int store) {
  switch (store) {
    case 2:
      return {255, 0, 0};
    case 3:
      return {0, 0, 0};
    default:
      return {0, 0, 255};
  }
}

int weekdayOfText(const QString& text) {
  for (int d = 0; d < kDays; ++d)
    if (text == weekdayChar(d)) return d;
  return 0;
}

std::array<int, 4> rowWeekdays(int first) {
  std::array<int, 4> days{};
  for (int r = 0; r < 4; ++r) days[r] = (first + r) % 7;
  return days;
}

int n_scr_after(int n_scr_no, int k) {
  // Button 0 moves forward one weekday and button 1 moves back one, as +6 mod 7. Buttons 2 to 8
  // pick weekday k - 2 directly.
  if (k == 0) return (n_scr_no + 1) % 7;
  if (k == 1) return (n_scr_no + 6) % 7;
  return std::clamp(k - 2, 0, 6);
}

QStringList headcountLines(const Headcount& counts) {
  QStringList lines;
  for (int d = 0; d < kDays; ++d) {
    QString line = weekdayChar(d) + u' ';
    // Each count becomes one digit, '0' + count, which holds only while counts stay capped below
    // 10.
    for (int k = 0; k < kQuarterSteps; ++k) line += QChar(u'0' + countAt(counts, d, k));
    lines.append(line);
  }
  return lines;
}

}  // namespace narabe
