/*
 * Turns a PayResult into the fixed-width text lines of the summary and detail lists, in a weekday
 * mode and a per-member mode. Each column is either a zero-filled digit field from appendKeta or
 * an H:MM field from appendHours, so each column sits at a fixed character offset.
 * summaryprint.cpp relies on those offsets to cut money out of finished lines, and
 * weekdayDetailLines reads its day totals back out of weekdaySummaryLine the same way. Money is
 * held to its column's cap before it is written.
 */
#include "pay/summarylines.h"

#include "core/money.h"
#include "core/widths.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QString dashes(int count) {
  return QString(count, QChar(0x2015));
}

// The whole yen of a sum, held to what its column can show.
double capped(float v, double cap) {
  return std::min(wholePart(asWritten(v)), cap);
}

// The path for negative, fractional or very large values. The 15-significant-digit text is cut to
// as many trailing characters as the value has whole digits (1 up to 9, 2 up to 99, and so on, 7
// beyond 999999), then zero-filled and cut to k. For example, 12.5 with k 5 keeps ".5" and gives
// "000.5".
QString ketaGeneral(double v, int k) {
  if (v == 0.0) v = 0.0;  // never "-0"
  const QString text = QString::number(v, 'g', 15);
  int digits = 7;
  double limit = 9.0;
  for (int n = 1; n < 7; ++n, limit = limit * 10.0 + 9.0) {
    if (v <= limit) {
      digits = n;
      break;
    }
  }
  return (QStringLiteral("0000000") + text.right(digits)).right(k);
}

// keta_awase written onto the end of out. Whole non-negative values, nearly
// all that the lines hold, are their last k digits with leading zeros.
void appendKeta(QString& out, double v, int k) {
  // The fast path writes the last k digits from right to left: 42 with k 5 gives "00042", and
  // 1234567 gives "34567".
  k = std::clamp(k, 1, 7);
  if (v >= 0.0 && v < 1e15 && v == std::trunc(v)) {
    auto whole = static_cast<long long>(v);
    char16_t digits[7];
    for (int i = k - 1; i >= 0; --i) {
      digits[i] = static_cast<char16_t>(u'0' + whole % 10);
      whole /= 10;
    }
    out.append(QStringView(digits, k));
    return;
  }
  out += ketaGeneral(v, k);
}

// Whole hours go through appendKeta, and the fraction is rounded to minutes, so 7.75 with k 2
// gives "07:45".
void appendHours(QString& out, float hours, int k) {
  const double whole = std::trunc(static_cast<double>(hours));
  appendKeta(out, whole, k);
  const int minutes = static_cast<int>(std::lround((static_cast<double>(hours) - whole) * 60.0));
  const char16_t digits[3] = {u':', static_cast<char16_t>(u'0' + minutes / 10 % 10),
                              static_cast<char16_t>(u'0' + minutes % 10)};
  out.append(QStringView(digits, 3));
}

// Whole yen held to 99999, so 123456.7 shows as "99999". appendMoney6 does the same with 999999 in
// six digits.
void appendMoney5(QString& out, float v) {
  appendKeta(out, capped(v, 99999), 5);
}

void appendMoney6(QString& out, float v) {
  appendKeta(out, capped(v, 999999), 6);
}

QString money5(float v) {
  QString out;
  appendMoney5(out, v);
  return out;
}

QString money6(float v) {
  QString out;
  appendMoney6(out, v);
  return out;
}

void appendInput(QString& out, const CutInput& input, float s_time) {
  float start = input.start;
  float end = input.end;
  if (start != 0.0f || end != 0.0f) {
    start += s_time;
    end += s_time;
    if (start >= 25.0f) start -= 24.0f;
    if (end >= 25.0f) end -= 24.0f;
  }
  out += QChar(0x3000);
  appendHours(out, start, 2);
  out += QChar(0xFF5E);
  appendHours(out, end, 2);
}

// Total hours take four hour digits, and normal, overtime, early and late take three each after a
// space, giving 7 + 4 × 7 = 35 characters.
void appendHourColumns(QString& out, const HourSums& h) {
  appendHours(out, h.total, 4);
  const float rest[4] = {h.normal, h.overtime, h.early, h.late};
  for (float v : rest) {
    out += u' ';
    appendHours(out, v, 3);
  }
}

QString hourColumns(const HourSums& h) {
  QString out;
  appendHourColumns(out, h);
  return out;
}

// In a weekday summary line, the 9-character date and 35 hour characters put extras at offset 45
// and the sum at offset 51.
QString dayColumns(const DayPay& day) {
  QString out;
  out.reserve(48);
  appendHourColumns(out, day.hours);
  out += u' ';
  appendMoney5(out, day.extras);
  out += u' ';
  appendMoney6(out, day.sum);
  return out;
}

QString weekdaySummaryLine(const PayResult& pay, const StoreWeek& week, int d) {
  return dateLabel(week.dayDate(d)) + dayColumns(pay.days[d]) + u" 　"_s +
         keta_awase(pay.days[d].headcount, 2);
}

// A slot appears in the detail list when it has working time, or money of
// its own.
bool listed(const PayResult& pay, const StoreWeek& week, SlotRef ref) {
  const SlotPay& p = pay.slotPay[ref.index()];
  if (p.allowance > 0.0f || p.commission > 0.0f) return true;
  // Hours are tested on the cut inputs, so an input lying wholly outside the grid does not list
  // the slot.
  for (int j = 1; j <= kInputs; ++j) {
    const CutInput in = cutInput(week, ref, j);
    if (in.end - in.start > 0.0f) return true;
  }
  return false;
}

// A slot line holds its hours as HH:MM, then the wage, allowance, commission and their sum in 26
// characters, then each input; detailWithoutMoney counts on that 26.
QString slotMoneyAndInputs(const PayResult& pay, const StoreWeek& week, SlotRef ref, float s_time) {
  const SlotPay& p = pay.slotPay[ref.index()];
  QString line;
  line.reserve(96);
  appendHours(line, p.total, 2);
  line += u' ';
  appendMoney6(line, p.wage);
  line += u' ';
  appendMoney5(line, p.allowance);
  line += u' ';
  appendMoney5(line, p.commission);
  line += u' ';
  appendMoney6(line, p.wage + p.allowance + p.commission);
  for (int j = 1; j <= kInputs; ++j) appendInput(line, cutInput(week, ref, j), s_time);
  return line;
}

// Lists each named slot that matched no member, prefixed with the weekday word of its day index.
// The two warning lines go before them only when there is at least one such slot.
void appendUnassignedNames(QStringList& lines, const PayResult& pay, const StoreWeek& week) {
  static const char* const words[kDays] = {"日曜日・・", "月曜日・・", "火曜日・・", "水曜日・・",
                                           "木曜日・・", "金曜日・・", "土曜日・・"};
  QStringList names;
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      if (!week.name(ref).isEmpty() && !pay.slotPay[ref.index()].assigned())
        names.append(QString::fromUtf8(words[d]) + week.name(ref));
    }
  }
  if (names.isEmpty()) return;
  lines.append(u"下記に示すメンバーの名前が、登録メンバーの名前と一致しません。"_s);
  lines.append(
      u"時間は集計されていますが、給与計算には集計されていませんので、入力し直して下さい。"_s);
  lines += names;
}

}  // namespace

QString keta_awase(double v, int k) {
  QString out;
  appendKeta(out, v, k);
  return out;
}

QString hoursText(float hours, int k) {
  QString out;
  appendHours(out, hours, k);
  return out;
}

// Qt numbers Monday 1 to Sunday 7, so dayOfWeek() % 7 maps Sunday to 0 and picks 日. The label is
// nine characters: two-digit month and day, the weekday in brackets, and an ideographic space.
QString dateLabel(const QDate& date) {
  const int m = date.month();
  const int d = date.day();
  static const char16_t kDays[7] = {u'日', u'月', u'火', u'水', u'木', u'金', u'土'};
  const QChar text[10] = {QChar(u'0' + m / 10),
                          QChar(u'0' + m % 10),
                          u'/',
                          QChar(u'0' + d / 10),
                          QChar(u'0' + d % 10),
                          u'(',
                          QChar(kDays[date.dayOfWeek() % 7]),
                          u')',
                          QChar(0x3000)};
  return QString(text, 9);
}

QString nameField(const QString& name) {
  return leftChars(name + u"・・・・・・"_s, 6);
}

QString inputText(const CutInput& input, float s_time) {
  QString out;
  appendInput(out, input, s_time);
  return out;
}

QString summaryHeading(bool perMember) {
  return perMember
             ? u" ﾒﾝﾊﾞｰ名　　　合計時間   通常     時外    早朝    深夜　手当等 合計賃金 日数"_s
             : u" 日付   　　　合計時間   通常     時外    早朝    深夜　手当等 合計賃金 人数"_s;
}

QString detailHeading(bool perMember) {
  return perMember ? u" ﾒﾝﾊﾞｰ名 　  日付   合計時間 日時給 手当 歩合給 合計額     入力１        "
                     "入力２        入力３        入力４"_s
                   : u" 日付  　  ﾒﾝﾊﾞｰ名　合計時間 日時給 手当 歩合給 合計額     入力１        "
                     "入力２        入力３        入力４"_s;
}

QStringList weekdaySummaryLines(const PayResult& pay, const StoreWeek& week) {
  QStringList lines;
  for (int d = 0; d < kDays; ++d) lines.append(weekdaySummaryLine(pay, week, d));
  lines.append(u"時給合計 　"_s + dayColumns(pay.week) + u"   "_s +
               keta_awase(pay.week.headcount, 2));
  lines.append(dashes(32));
  // Sums of two 7-digit figures are held to 7 digits as well.
  const auto yen = [](const char* caption, double v) {
    // F is not rounded to whole yen, so F and F + M can reach keta_awase with a fraction and take
    // its general path.
    v = std::isnan(v) ? 0.0 : std::clamp(v, -9999999.0, 9999999.0);
    return QString::fromUtf8(caption) + QStringLiteral(" ") + keta_awase(v, 7) + u"円"_s;
  };
  lines.append(yen("固定給分の週換算　　＝ ", static_cast<double>(pay.W)));
  lines.append(yen("固定給を含む週合計　＝ ", static_cast<double>(pay.W + pay.T)));
  lines.append(yen("時給分の月間予想　　＝ ", static_cast<double>(pay.M)));
  lines.append(yen("固定給分の月間合計　＝ ", pay.F));
  lines.append(yen("固定給を含む月間予想＝ ", pay.F + static_cast<double>(pay.M)));
  lines.append(dashes(32));
  lines.append(u"・上記予想には、手当分・歩合給分は含んでいません。"_s);
  lines.append(u"・登録ﾒﾝﾊﾞｰとｼﾌﾄ勤務表のﾒﾝﾊﾞｰ名が一致しないかｼﾌﾄ勤務表にﾒﾝﾊﾞｰ名"_s);
  lines.append(u"　が入力されていない場合は、時間は集計されますが、賃金計算には、"_s);
  lines.append(u"　反映されません。（手当・歩合給も反映されません。）"_s);
  lines.append(u"・桁数が多く、表示仕切れない場合は、99999という様に表示されます。"_s);
  return lines;
}

// mem_count is clamped as calculatePay clamps it, so the first memCount lines are exactly the
// member lines that withoutMoney cuts. The line for unmatched hours comes after them.
QStringList memberSummaryLines(const PayResult& pay, const MemberRoster& roster) {
  QStringList lines;
  const int n = std::clamp(roster.mem_count, 0, kMaxMembers);
  for (int m = 0; m < n; ++m) {
    const MemberPay& mp = pay.members[m];
    lines.append(nameField(roster.mem[m]) + hourColumns(mp.hours) + QStringLiteral(" ") +
                 money5(mp.allowance + mp.commission) + u"  "_s + money6(mp.sum) + u"   "_s +
                 QString::number(mp.days));
  }
  lines.append(u"集計不可・・"_s + hoursText(pay.unassigned, 4));
  lines.append(dashes(32));
  lines.append(u"集計不可が0000:00でない場合は、登録ﾒﾝﾊﾞｰとｼﾌﾄ勤務表のﾒﾝﾊﾞｰ名が"_s);
  lines.append(u"一致しないかｼﾌﾄ勤務表にﾒﾝﾊﾞｰ名が入力されていないことが考えられ"_s);
  lines.append(u"ます。その場合、賃金計算には含まれませんので注意願います。"_s);
  return lines;
}

QStringList weekdayDetailLines(const PayResult& pay, const StoreWeek& week,
                               const OptionSet& options) {
  QStringList lines;
  bool anySlot = false;
  for (int d = 0; d < kDays; ++d) {
    // Taking the first eight characters of dateLabel drops its trailing ideographic space.
    const QString date = leftChars(dateLabel(week.dayDate(d)), 8);
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      if (!listed(pay, week, ref)) continue;
      anySlot = true;
      lines.append(date + QStringLiteral(" ") + nameField(week.name(ref)) +
                   slotMoneyAndInputs(pay, week, ref, options.s_time));
    }
    const DayPay& day = pay.days[d];
    // The day total line reuses the summary line: 7 characters from offset 9 are its total hours,
    // and 6 from offset 51 are its sum column.
    const QString summary = weekdaySummaryLine(pay, week, d);
    lines.append(date + u" 曜日合計　"_s + midChars(summary, 9, 7) + QStringLiteral(" ") +
                 money6(day.wage) + QStringLiteral(" ") + money5(day.allowance) +
                 QStringLiteral(" ") + money5(day.commission) + QStringLiteral(" ") +
                 midChars(summary, 51, 6));
    lines.append(dashes(57));
  }
  if (!anySlot) {
    lines.append(u"有効なデータがありません。"_s);
    lines.append(dashes(46));
  }
  appendUnassignedNames(lines, pay, week);
  return lines;
}

// For each member in roster order, lists their slots in day order, then a personal total and the
// monthly projection. Each of these lines but the projection starts with nameField, and
// summaryprint.cpp matches a member's lines by those first six characters.
QStringList memberDetailLines(const PayResult& pay, const StoreWeek& week,
                              const MemberRoster& roster, const OptionSet& options) {
  QStringList lines;
  const int n = std::clamp(roster.mem_count, 0, kMaxMembers);
  for (int m = 0; m < n; ++m) {
    for (int i = 0; i < kSlots; ++i) {
      const SlotRef ref{i / kSlotsPerDay, i % kSlotsPerDay};
      if (pay.slotPay[i].member != m || !listed(pay, week, ref)) continue;
      lines.append(nameField(week.name(ref)) + leftChars(dateLabel(week.dayDate(ref.day)), 8) +
                   QStringLiteral(" ") + slotMoneyAndInputs(pay, week, ref, options.s_time));
    }
    const MemberPay& mp = pay.members[m];
    lines.append(nameField(roster.mem[m]) + u"個人合計"_s + QStringLiteral(" ") +
                 hoursText(mp.hours.total, 3) + QStringLiteral(" ") + money6(mp.wage) +
                 QStringLiteral(" ") + money5(mp.allowance) + QStringLiteral(" ") +
                 money5(mp.commission) + QStringLiteral(" ") + money6(mp.sum));
    lines.append(u"★★★個人別月間予想"_s + QStringLiteral(" ") +
                 keta_awase(static_cast<double>(mp.projectedHours), 3) + u":"_s +
                 keta_awase(mp.projectedMinutes, 2) + QStringLiteral(" ") +
                 keta_awase(static_cast<double>(mp.projectedAmount), 6));
    lines.append(dashes(54));
  }
  appendUnassignedNames(lines, pay, week);
  return lines;
}

}  // namespace narabe
