/*
 * Converts the roster's time-band and overtime settings to and from the dialog's texts and list
 * indexes, and validates pay rows. showSettings fills the lists from roster hours. gai_settei
 * reads them back, stopping at the first error with a code that bandMessage turns into text.
 * payPass walks one page of rows, checks each amount against its wage type's range, and writes
 * zero-padded amounts into both the work copy and the row, or returns a PayFailure unless forced.
 * rebuildPageRecords then joins those parts into the page's records.
 */
#include "members/paysettings.h"

#include "core/money.h"
#include "core/widths.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// Digits as the lists show them: "０５".
QString fullWidthTwoDigits(int v) {
  return toFullWidth(QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
}

QStringList hourItems(int from, int count) {
  QStringList items;
  // Hours wrap at 24: hourItems(16, 15) lists 16 to 23 and then 00 to 06.
  for (int i = 0; i < count; ++i) items.append(u"　"_s + fullWidthTwoDigits((from + i) % 24));
  return items;
}

int hourIndex(float v) {
  return static_cast<int>(std::trunc(v));
}

int minuteIndex(float v) {
  // Quarter hours: 6.75 gives 0.75 / 0.25 = 3, the "４５" item. A fraction off the grid truncates,
  // so 6.7 gives 2.
  return static_cast<int>(std::trunc((v - std::trunc(v)) / 0.25f));
}

// The whole yen of a typed amount, toward zero.
double typedAmount(const QString& text) {
  return wholePart(typedNumber(text));
}

QString zeroFilled(double v, int digits) {
  // Drops any fraction and pads to `digits`: 600 with 6 gives "000600". A wider value is not cut.
  return QStringLiteral("%1").arg(static_cast<long long>(v), digits, 10, QLatin1Char('0'));
}

// Base leaves the switch and takes the shared return below it.
QString fieldName(PayField field) {
  switch (field) {
    case PayField::Overtime:
      return u"時間外"_s;
    case PayField::Early:
      return u"早朝"_s;
    case PayField::Late:
      return u"深夜"_s;
    case PayField::Base:
      break;
  }
  return u"基本給"_s;
}

// One band from Combo2(from) .. Combo2(from + 3): start hour, end hour,
// start minutes, end minutes. Returns 0 with the band's hours, or the code of
// an unselected list (unselectedCode) or of a band that runs backwards (the
// next code), with the lists reset to the given hour items and 00 minutes.
int takeBand(std::array<int, 8>& lists, int from, std::array<double, 2> firstHours,
             std::array<int, 2> resetHours, int unselectedCode, double& start, double& end) {
  // Any list at -1 has no selection. Example late band: indexes 6 and 8 give 22.0 and 26.0, which
  // is accepted because start <= end. gai_settei later folds 26.0 to 2.0.
  const bool unselected =
      std::any_of(lists.begin() + from, lists.begin() + from + 4, [](int i) { return i < 0; });
  if (!unselected) {
    start = lists[from] + firstHours[0] + 0.25 * lists[from + 2];
    end = lists[from + 1] + firstHours[1] + 0.25 * lists[from + 3];
    if (start <= end) return 0;
  }
  // Both failure paths reset the lists, but start and end may already hold the rejected hours.
  lists[from] = resetHours[0];
  lists[from + 1] = resetHours[1];
  lists[from + 2] = 0;
  lists[from + 3] = 0;
  return unselected ? unselectedCode : unselectedCode + 1;
}

const char* const kOvertimeRange = "(10～9999円が有効です。また、基本給より低くは設定出来ません。)";
const char* const kHourlyRange = "(10～5000円が有効です。)";

}  // namespace

QStringList earlyHourItems() {
  return hourItems(0, 13);
}
QStringList lateStartHourItems() {
  return hourItems(16, 15);
}
QStringList lateEndHourItems() {
  return hourItems(18, 17);
}
QStringList minuteItems() {
  return {u"００"_s, u"１５"_s, u"３０"_s, u"４５"_s};
}

QString shownNumber(double v) {
  // -0.0 compares equal to 0.0, so this assignment clears the sign.
  if (v == 0.0) v = 0.0;  // never "-0"
  return QString::number(v, 'g', 15);
}

BandControls showSettings(const MemberRoster& roster) {
  BandControls c;
  // Seven significant digits print the float without double-conversion noise: 1.25f shows "1.25".
  c.text9 = QString::number(static_cast<double>(roster.gai_time), 'g', 7);
  c.text8 = QString::number(static_cast<double>(roster.gai_mashi), 'g', 7);
  c.combo2[0] = hourIndex(roster.asa_st);
  c.combo2[2] = minuteIndex(roster.asa_st);
  c.combo2[1] = hourIndex(roster.asa_ed);
  c.combo2[3] = minuteIndex(roster.asa_ed);
  // A start before 16:00 lies after midnight, so 24 is added before indexing from 16: 1.5 becomes
  // 25.5, index 9, shown "01". An end of 5.0 gives 5 - 18 = -13, then 11, which is (18 + 11) % 24
  // = 5.
  const float lateStart = roster.yoru_st < 16.0f ? roster.yoru_st + 24.0f : roster.yoru_st;
  c.combo2[4] = hourIndex(lateStart) - 16;
  c.combo2[6] = minuteIndex(roster.yoru_st);
  int lateEnd = hourIndex(roster.yoru_ed) - 18;
  if (lateEnd < 0) lateEnd += 24;
  c.combo2[5] = lateEnd;
  c.combo2[7] = minuteIndex(roster.yoru_ed);
  return c;
}

int gai_settei(BandControls& c, MemberRoster& roster) {
  const double threshold = typedNumber(c.text9);
  c.text9 = shownNumber(threshold);
  // Out of range resets the threshold to 8 and returns before any band is read.
  if (threshold < 5.0 || threshold > 8.0) {
    roster.gai_time = 8.0f;
    c.text9 = QStringLiteral("8");
    return 1;
  }
  roster.gai_time = static_cast<float>(threshold);

  // The early band's lists count hours from 0, the late band's from 16 and
  // 18; a rejected band keeps its old values while its lists show the reset
  // band.
  double start = 0.0;
  double end = 0.0;
  // The early lists index hours from 0; a rejected band resets them to 00 and 06.
  if (const int code = takeBand(c.combo2, 0, {0, 0}, {0, 6}, 2, start, end)) return code;
  roster.asa_st = static_cast<float>(start);
  roster.asa_ed = static_cast<float>(end);
  // Reset indexes 6 and 12 show 22 and 06 on lists that start at 16 and 18.
  if (const int code = takeBand(c.combo2, 4, {16, 18}, {6, 12}, 4, start, end)) return code;
  // Folds the past-midnight form back to clock hours: 26.0 is stored as 2.0.
  if (start >= 24.0) start -= 24.0;
  if (end >= 24.0) end -= 24.0;
  roster.yoru_st = static_cast<float>(start);
  roster.yoru_ed = static_cast<float>(end);

  const double rate = typedNumber(c.text8);
  c.text8 = shownNumber(rate);
  // 1.0 and 3.0 are both accepted; anything else stores 1.25 and returns 6.
  if (rate >= 1.0 && rate <= 3.0) {
    roster.gai_mashi = static_cast<float>(rate);
    return 0;
  }
  roster.gai_mashi = 1.25f;
  c.text8 = QStringLiteral("1.25");
  return 6;
}

QString bandMessage(int code) {
  static const char* const messages[] = {
      "",
      "～以上が時間外の設定が間違っています。５～８時間の範囲で設定して下さい。",
      "早朝時間帯の設定がされていません。",
      "早朝時間帯の設定が間違っています。終了時間は開始時間より遅く設定して下さい。",
      "深夜時間帯の設定がされていません。",
      "深夜時間帯の設定が間違っています。終了時間は開始時間より遅く設定して下さい。",
      "時間外割増率の設定が間違っています。1.00～3.00倍の範囲で設定して下さい。",
  };
  // Code 0 means success and maps to the empty text; codes outside 0..6 also give an empty string.
  return code >= 0 && code <= 6 ? QString::fromUtf8(messages[code]) : QString();
}

std::optional<PayFailure> payPass(std::vector<PayRow>& rows, int page, PayWorkCopy& work,
                                  const MemberRoster& roster, int warikin, bool force) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // rows are indexed within the page, e is the index in the whole roster, and the loop stops at
    // the roster's end.
    const int e = i + kMembersPerPage * page;
    if (e < 0 || e >= kMaxMembers) break;
    PayRow& row = rows[i];
    PayParts& parts = work.parts[e];
    // A type outside 0..3 is treated as hourly.
    const WageType type =
        row.type >= 0 && row.type <= 3 ? static_cast<WageType>(row.type) : WageType::Hourly;
    parts.type = type;
    const auto failure = [&](PayField field, const char* range) {
      return PayFailure{i, field,
                        roster.mem[e] + u"さんの"_s + fieldName(field) +
                            u"の設定があっていません。"_s + QString::fromUtf8(range) +
                            u"\r\n  \r\nOK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が入"
                            "力されます。)"_s};
    };
    // Takes one amount: valid, forced, or the pass stops.
    const auto take = [&](double value, bool valid, double forced, int digits, QString& stored,
                          QString& shown) {
      // A forced value replaces the typed one. stored and shown both receive the same padded text.
      if (!valid) value = forced;
      stored = zeroFilled(value, digits);
      shown = stored;
    };
    const QString noAmount = QStringLiteral("0000");

    if (type == WageType::Hourly || type == WageType::Daily) {
      const bool hourly = type == WageType::Hourly;
      double base = typedAmount(row.base);
      const bool baseOk = base >= 10 && base <= (hourly ? 5000 : 50000);
      if (!baseOk && !force)
        return failure(PayField::Base, hourly ? kHourlyRange : "(10～50000円が有効です。)");
      take(base, baseOk, hourly ? 600 : 6000, 6, parts.base, row.base);
      // Reread from the padded text, so the overtime check uses the stored base, which is 600 or
      // 6000 when forced.
      base = parts.base.toDouble();

      const double mashi = asWritten(roster.gai_mashi);
      // For a daily wage, the per-hour rate is the base divided by the threshold hours: 6000 / 8
      // gives 750.
      const double perHour = hourly ? base : base / asWritten(roster.gai_time);
      // When warikin is not 1, overtime is derived instead of typed: an hourly 1000 at 1.25 gives
      // 1250, rounded with halvesUp.
      const double overtime = warikin == 1 ? typedAmount(row.overtime) : halvesUp(perHour * mashi);
      // Overtime may not fall below the per-hour rate, so 700 fails against a daily 6000 at 8
      // hours, which is 750 per hour.
      const bool overtimeOk = overtime >= 10 && overtime <= 9999 && overtime >= perHour;
      if (!overtimeOk && !force) return failure(PayField::Overtime, kOvertimeRange);
      take(overtime, overtimeOk, 750, 4, parts.overtime, row.overtime);

      if (hourly) {
        for (PayField field : {PayField::Early, PayField::Late}) {
          QString& shown = field == PayField::Early ? row.early : row.late;
          QString& stored = field == PayField::Early ? parts.early : parts.late;
          const double v = typedAmount(shown);
          const bool ok = v >= 10 && v <= 5000;
          if (!ok && !force) return failure(field, kHourlyRange);
          take(v, ok, 600, 4, stored, shown);
        }
      } else {
        // Daily wages carry no early or late amounts, so both are set to "0000".
        parts.early = row.early = noAmount;
        parts.late = row.late = noAmount;
      }
    } else {
      // A fixed wage allows 10 to 500000 and forces 150000. The remaining type stores a zero base,
      // and neither has other amounts.
      if (type == WageType::Fixed) {
        const double base = typedAmount(row.base);
        const bool ok = base >= 10 && base <= 500000;
        if (!ok && !force) return failure(PayField::Base, "(10～500000円が有効です。)");
        take(base, ok, 150000, 6, parts.base, row.base);
      } else {
        parts.base = row.base = QStringLiteral("000000");
      }
      parts.overtime = row.overtime = noAmount;
      parts.early = row.early = noAmount;
      parts.late = row.late = noAmount;
    }
  }
  return std::nullopt;
}

// Reads work.parts, so it gives current records only after payPass has filled them for this page.
void rebuildPageRecords(PayWorkCopy& work, const QStringList& names, int page) {
  const int n = membersOnPage(page, static_cast<int>(names.size()));
  const QString gap = u"　"_s;
  for (int i = 0; i < n; ++i) {
    const int e = i + kMembersPerPage * page;
    const PayParts& p = work.parts[e];
    const QString record = nameKey(names[e]) + wageTypeText(p.type) + gap + p.base + gap +
                           p.overtime + gap + p.early + gap + p.late;
    while (work.records.size() <= e) work.records.append(QString());
    work.records[e] = record;
  }
}

// Repeats the forced values used in payPass's take calls, and must be kept in step with them.
QString forcedDefaultsMessage() {
  return u"入力エラーの値は、強制的に、固定給の場合は150000円、時給の場合は600円、\r\n  \r\n"
         "日給の場合は6000円、時間外は750円に設定しました。"_s;
}

}  // namespace narabe
