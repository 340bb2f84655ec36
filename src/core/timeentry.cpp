/*
 * Turns an interval frame's list selections into stored shift times and back, testing each new
 * interval first. updateInterval converts the selection to hours from the day start and runs
 * checkInterval's tests and the kasanari overlap test. For a frame-4 end past the day's end, it
 * also prepares a carried interval for the next weekday. Nothing in StoreWeek changes; the result
 * says what to store and which messages to show.
 */
#include "core/timeentry.h"

#include "core/widths.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

Notice inputError(const QString& text) {
  return Notice{u"入力ミス"_s, Icon::Error, text};
}
QString fullWidthDigit(int n) {
  // U+FF10 is the full-width 0, so input 3 shows as ３.
  return QString(QChar(char16_t(0xFF10 + n)));
}

int quarterOf(ShiftTime t) {
  const double whole = std::trunc(static_cast<double>(t));
  // The fraction is counted in quarter hours: 8.75 gives 3, while -1 and 25 give 0.
  return static_cast<int>(std::trunc((t - whole) / 0.25));
}

// Steps 4 to 6 and the checks of one pass: the messages of every failed
// test, then the overlaps. Returns true when (start, end) may be stored.
bool checkInterval(const StoreWeek& week, SlotRef slot, int k, ShiftTime start, ShiftTime end,
                   float s_time, bool carryPass, QList<Notice>& messages) {
  // T is the whole day-start hour used in the hints; a day start of 0 switches the hints to
  // midnight wording.
  const QString T = QString::number(static_cast<int>(s_time));
  const bool midnight = s_time == 0.0f;
  bool ok = true;
  // Every test runs even after one fails, so their messages are shown together. An empty (0, 0)
  // passes every test, so storing it clears the input.
  if (start == end && start != 0.0f) {
    messages.append(inputError(u"開始時間と終了時間が同じです。入力し直して下さい。"_s));
    ok = false;
  }
  if (start > end) {
    messages.append(inputError(u"開始時刻のほうが終了時刻よりも遅くなっています。"_s));
    if (start != 0.0f && end == 0.0f) {
      messages.append(
          caution(midnight ? u"終了時刻が夜中の0時の時は、0時ではなく、24時で入力して下さい。"_s
                           : u"終了時刻が一日の始まりの時刻と同じ時は、"_s + T + u"時ではなく、"_s +
                                 u"翌"_s + T + u"時で入力して下さい。"_s));
    }
    if (end != 0.0f && start >= 24.0f) {
      messages.append(
          caution(midnight ? u"開始時刻が夜中の0時の時は、24時ではなく、0時で入力して下さい。"_s
                           : u"開始時刻が一日の始まりの時刻と同じ時は、翌"_s + T +
                                 u"時ではなく、"_s + T + u"時で入力して下さい。"_s));
    }
    ok = false;
  }
  if (start >= 24.0f) {
    messages.append(caution(midnight
                                ? u"24時以降を開始時刻に設定することは出来ません"_s
                                : u"翌"_s + T + u"時以降を開始時刻に設定することは出来ません"_s));
    ok = false;
  }
  if (end > 24.0f && end < 25.0f) {
    messages.append(caution(
        midnight ? u"24時までしか入力できません。24時を過ぎる時は、「翌日」とし、過ぎた分は次の日"
                   "で入力して下さい。"_s
                 : u"翌"_s + T + u"時までしか入力できません。翌"_s + T +
                       u"時を過ぎる時は、「翌日」とし、過ぎた分は次の日で入力して下さい。"_s));
    ok = false;
  }
  if (!ok) return false;

  const QList<int> overlaps = kasanari(week, slot, k, start, end);
  if (overlaps.isEmpty()) return true;
  // In the carry pass, a lead-in message says that only the edited day's part is registered.
  if (carryPass)
    messages.append(
        caution(u"翌日で次のメッセージに示すエラーが起きています。当日分のみ登録します。"_s));
  for (int j : overlaps) {
    messages.append(
        caution(u"入力した時間が入力"_s + fullWidthDigit(j) +
                u"と重なっています。このままだと、二重に集計されます。元に戻します。"_s));
  }
  return false;
}

}  // namespace

FrameSelection selectionOf(ShiftTime start, ShiftTime end) {
  // List index 0 is 前日, so hour h sits at index h + 1. Start 8.5 gives S 9, s 2, and end 12.75
  // gives E 12, e 3.
  return FrameSelection{static_cast<int>(std::trunc(start)) + 1, quarterOf(start),
                        static_cast<int>(std::trunc(end)), quarterOf(end)};
}

bool isEmptySelection(const FrameSelection& sel) {
  return sel.S == 1 && sel.s == 0 && sel.E == 0 && sel.e == 0;
}

QList<int> kasanari(const StoreWeek& week, SlotRef slot, int k, ShiftTime s, ShiftTime e) {
  QList<int> overlaps;
  if (s == e) return overlaps;
  for (int j = 1; j <= kInputs; ++j) {
    if (j == k) continue;
    const ShiftTime sj = week.start(slot, j);
    const ShiftTime ej = week.end(slot, j);
    // Empty stored inputs are skipped, and touching ends do not overlap: a new 8–12 against a
    // stored 12–15 fails e > sj.
    if (sj != ej && e > sj && s < ej) overlaps.append(j);
  }
  return overlaps;
}

IntervalUpdate updateInterval(const StoreWeek& week, SlotRef edited, int frame, FrameSelection sel,
                              float s_time, int tani) {
  IntervalUpdate out;
  out.selection = sel;
  // Any list left at -1 stops the update with only this message.
  if (sel.S < 0 || sel.s < 0 || sel.E < 0 || sel.e < 0) {
    out.messages.append(caution(u"時間入力に空欄があります。入力し直すか、クリアして下さい。"_s));
    out.blank = true;
    return out;
  }
  // With tani 1 the unit is 30 minutes: quarter 1 drops to 0 and quarter 3 to 2. The note appears
  // only when something changed.
  if (tani == 1) {
    const FrameSelection before = sel;
    for (int* q : {&sel.s, &sel.e}) {
      if (*q == 1) *q = 0;
      if (*q == 3) *q = 2;
    }
    if (sel != before) {
      out.messages.append(
          caution(u"時間の単位は３０分です。１５分は００分に、４５分は３０分に修正しました。"_s));
    }
  }

  // An end on the next day: the part after the day's end goes to the next
  // weekday's input 4, unless that slot has another member or it is Saturday.
  std::optional<int> carryHours;
  // E 26 is the next day's hour 0, so E 28 with e 2 carries 2.5 hours, and the edited day itself
  // ends at 25.
  if (frame == 4 && sel.E >= 26) {
    const SlotRef next{edited.day + 1, edited.slot};
    bool conflict = false;
    if (edited.day < kDays - 1) {
      const QString here = week.name(edited);
      const QString there = week.name(next);
      if (!here.isEmpty() && !there.isEmpty() && here != there) {
        out.messages.append(caution(
            u"翌日の同じ段の同じ色に違うメンバーが登録されています。翌日分は登録しません。"_s));
        conflict = true;
      }
    }
    if (!conflict && edited.day < kDays - 1) carryHours = sel.E - 26;
    sel.E = 25;
  }
  out.selection = sel;

  // S 9 with s 2 gives 8.5. E 25 gives 25 whatever e is, because e is then used for the carried
  // end.
  const ShiftTime start = sel.S == 0 ? -1.0f : static_cast<float>(sel.S - 1 + sel.s * 0.25);
  const ShiftTime end = sel.E == 25 ? 25.0f : static_cast<float>(sel.E + sel.e * 0.25);
  if (!checkInterval(week, edited, frame, start, end, s_time, false, out.messages)) return out;
  out.stored = StoredInterval{edited, frame, start, end};

  if (carryHours) {
    // carryTried is set before the test, so it is true even when the carried interval is refused.
    out.carryTried = true;
    const SlotRef next{edited.day + 1, edited.slot};
    const ShiftTime carriedEnd = static_cast<float>(*carryHours + sel.e * 0.25);
    if (checkInterval(week, next, 4, -1.0f, carriedEnd, s_time, true, out.messages))
      out.carried = StoredInterval{next, 4, -1.0f, carriedEnd};
  }
  return out;
}

std::optional<FrameSelection> selectionFromLineText(const QString& label10, float s_time) {
  const auto quarter = [](QStringView minutes) -> int {
    static const char* const marks[] = {"00", "15", "30", "45"};
    for (int q = 0; q < 4; ++q)
      if (minutes == QLatin1String(marks[q])) return q;
    return -1;
  };
  const auto hour = [](QStringView digits) -> int {
    bool ok = false;
    const int h = digits.toInt(&ok);
    return ok && digits.size() == 2 ? h : -1;
  };
  // With s_time 6, "08:30～12:00" gives S 3, s 2, E 6, e 0, the same indexes selectionOf gives for
  // 2.5 to 6.
  const int t = static_cast<int>(s_time);
  FrameSelection sel;
  if (label10.startsWith(u"前日"_s)) {
    sel.S = 0;
    sel.s = 0;
  } else {
    const int h = hour(QStringView(label10).mid(0, 2));
    sel.s = quarter(QStringView(label10).mid(3, 2));
    // Hours must be exactly two digits and minutes one of 00, 15, 30 or 45; anything else gives
    // nullopt.
    if (h < 0 || sel.s < 0 || label10.size() < 5 || label10[2] != u':') return std::nullopt;
    sel.S = h + 1 - t;
    // Hours before the day start wrap round: with s_time 6, 03:00 gives S 22.
    if (sel.S < 0) sel.S += 24;
  }
  if (label10.endsWith(u"翌日"_s)) {
    sel.E = 25;
    sel.e = 0;
  } else {
    const QStringView tail = QStringView(label10).right(5);
    const int h = hour(tail.mid(0, 2));
    sel.e = quarter(tail.mid(3, 2));
    if (h < 0 || sel.e < 0 || tail.size() < 5 || tail[2] != u':') return std::nullopt;
    sel.E = h - t;
    if (sel.E < 0) sel.E += 24;
  }
  return sel;
}

TypedAmount typedAmount(const QString& text, long long bound) {
  // Rounds half up: 12.5 gives 13 and 12.4 gives 12. A value above bound is refused.
  const double v = std::trunc(typedNumber(text) + 0.5);
  if (v > static_cast<double>(bound) || v < 0.0) return TypedAmount{0, true};
  return TypedAmount{static_cast<long long>(v), false};
}

}  // namespace narabe
