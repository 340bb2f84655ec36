/*
 * Drives updateInterval, which checks a chosen start and end for one frame of a slot against the
 * week. It returns the messages, the interval to store on that day and any part carried to the
 * next day. A FrameSelection holds a start item, its quarter-hour, an end item and its
 * quarter-hour. The table cases fix the rules for blanks, midnight, the day start, the 30-minute
 * unit, overlaps and the next-day carry. The last tests cover selectionOf, selectionFromLineText
 * and typedAmount's rounding and refusals.
 */
#include "core/timeentry.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Blue slot 1 on weekdays 3, 4 and 6, counted from Sunday as 0.
const SlotRef kWedBlue2{3, 1};
const SlotRef kThuBlue2{4, 1};
const SlotRef kSatBlue2{6, 1};

const char* const kBlank = "時間入力に空欄があります。入力し直すか、クリアして下さい。";
const char* const kUnit =
    "時間の単位は３０分です。１５分は００分に、４５分は３０分に修正しました。";
const char* const kSame = "開始時間と終了時間が同じです。入力し直して下さい。";
const char* const kLater = "開始時刻のほうが終了時刻よりも遅くなっています。";
const char* const kOverlap1 =
    "入力した時間が入力１と重なっています。このままだと、二重に集計されます。元に戻します。";
const char* const kNextMember =
    "翌日の同じ段の同じ色に違うメンバーが登録されています。翌日分は登録しません。";

// One table row: setUp prepares the week, and the rest are updateInterval's inputs and expected
// results. Nullopt means no interval comes back there.
struct Case {
  const char* what;
  std::function<void(StoreWeek&)> setUp;
  SlotRef slot;
  int frame;
  FrameSelection sel;
  float s_time;
  int tani;
  QStringList messages;
  std::optional<StoredInterval> stored;
  std::optional<StoredInterval> carried;
};

TEST(IntervalUpdate, Cases) {
  const auto none = [](StoreWeek&) {};
  const auto input1Nine2Twelve = [](StoreWeek& w) { w.setInterval(kWedBlue2, 1, 9, 12); };
  // Start item 0 is the previous day (-1); other start items are the hour plus 1. End items up to
  // 24 are the hour, 25 is the next day, and 26 on count next-day hours from 0. Quarters are
  // ignored on the markers. So {21, 0, 29, 2} is 20:00 to 3:30 next day, stored as 20 to 25 on
  // Wednesday and -1 to 3.5 on Thursday. {1, 0, 0, 0} is the cleared selection, and -1 marks a
  // blank.
  const Case cases[] = {
      {"clear stores the empty interval",
       none,
       kWedBlue2,
       2,
       {1, 0, 0, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 2, 0, 0},
       std::nullopt},
      {"a blank list",
       none,
       kWedBlue2,
       1,
       {3, 0, -1, 0},
       0,
       0,
       {QString::fromUtf8(kBlank)},
       std::nullopt,
       std::nullopt},
      {"前日 to 翌日",
       none,
       kWedBlue2,
       1,
       {0, 2, 25, 3},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 1, -1, 25},
       std::nullopt},
      {"20:00 to 0:00 at midnight start",
       none,
       kWedBlue2,
       1,
       {21, 0, 0, 0},
       0,
       0,
       {QString::fromUtf8(kLater),
        u"終了時刻が夜中の0時の時は、0時ではなく、24時で入力して下さい。"_s},
       std::nullopt,
       std::nullopt},
      {"24:00 to 8:00 at midnight start",
       none,
       kWedBlue2,
       1,
       {25, 0, 8, 0},
       0,
       0,
       {QString::fromUtf8(kLater),
        u"開始時刻が夜中の0時の時は、24時ではなく、0時で入力して下さい。"_s,
        u"24時以降を開始時刻に設定することは出来ません"_s},
       std::nullopt,
       std::nullopt},
      {"24:00 to 8:00 with a day start of 7",
       none,
       kWedBlue2,
       1,
       {25, 0, 8, 0},
       7,
       0,
       {QString::fromUtf8(kLater),
        u"開始時刻が一日の始まりの時刻と同じ時は、翌7時ではなく、7時で入力して下さい。"_s,
        u"翌7時以降を開始時刻に設定することは出来ません"_s},
       std::nullopt,
       std::nullopt},
      {"end at the day start with a day start of 7",
       none,
       kWedBlue2,
       1,
       {4, 0, 0, 0},
       7,
       0,
       {QString::fromUtf8(kLater),
        u"終了時刻が一日の始まりの時刻と同じ時は、7時ではなく、翌7時で入力して下さい。"_s},
       std::nullopt,
       std::nullopt},
      {"9:00 to 24:30",
       none,
       kWedBlue2,
       1,
       {10, 0, 24, 2},
       0,
       0,
       {u"24時までしか入力できません。24時を過ぎる時は、「翌日」とし、過ぎた分は次の日で入力して"
        "下さい。"_s},
       std::nullopt,
       std::nullopt},
      {"9:00 to 24:00",
       none,
       kWedBlue2,
       1,
       {10, 0, 24, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 1, 9, 24},
       std::nullopt},
      {"start equal to end",
       none,
       kWedBlue2,
       1,
       {10, 0, 9, 0},
       0,
       0,
       {QString::fromUtf8(kSame)},
       std::nullopt,
       std::nullopt},
      {"thirty-minute unit corrects the quarters",
       none,
       kWedBlue2,
       1,
       {10, 1, 12, 3},
       0,
       1,
       {QString::fromUtf8(kUnit)},
       StoredInterval{kWedBlue2, 1, 9, 12.5f},
       std::nullopt},
      {"touching input 1 is no overlap",
       input1Nine2Twelve,
       kWedBlue2,
       2,
       {13, 0, 15, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 2, 12, 15},
       std::nullopt},
      {"overlapping input 1",
       input1Nine2Twelve,
       kWedBlue2,
       2,
       {12, 2, 15, 0},
       0,
       0,
       {QString::fromUtf8(kOverlap1)},
       std::nullopt,
       std::nullopt},
      {"input 1 itself may change",
       input1Nine2Twelve,
       kWedBlue2,
       1,
       {11, 2, 15, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 1, 10.5f, 15},
       std::nullopt},
      {"Wednesday carries into Thursday",
       none,
       kWedBlue2,
       4,
       {21, 0, 29, 2},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 4, 20, 25},
       StoredInterval{kThuBlue2, 4, -1, 3.5f}},
      {"Saturday drops the next-day part",
       none,
       kSatBlue2,
       4,
       {21, 0, 29, 2},
       0,
       0,
       {},
       StoredInterval{kSatBlue2, 4, 20, 25},
       std::nullopt},
      {"another member on Thursday",
       [](StoreWeek& w) {
         // Thursday holds another member, so only Wednesday's part is stored and the carry is
         // refused with a message.
         w.setName(kWedBlue2, u"山田"_s);
         w.setName(kThuBlue2, u"佐藤"_s);
       },
       kWedBlue2,
       4,
       {21, 0, 29, 2},
       0,
       0,
       {QString::fromUtf8(kNextMember)},
       StoredInterval{kWedBlue2, 4, 20, 25},
       std::nullopt},
      {"the same member on Thursday carries",
       [](StoreWeek& w) {
         // With the same name on both days the carry goes through. End item 26 is next-day 0:00,
         // stored on Thursday as -1 to 0.
         w.setName(kWedBlue2, u"山田"_s);
         w.setName(kThuBlue2, u"山田"_s);
       },
       kWedBlue2,
       4,
       {21, 0, 26, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 4, 20, 25},
       StoredInterval{kThuBlue2, 4, -1, 0}},
      {"翌０ stores -1 to 0 on the next day",
       none,
       kWedBlue2,
       4,
       {21, 0, 26, 0},
       0,
       0,
       {},
       StoredInterval{kWedBlue2, 4, 20, 25},
       StoredInterval{kThuBlue2, 4, -1, 0}},
      {"a carry that overlaps stores only the day's part",
       [](StoreWeek& w) { w.setInterval(kThuBlue2, 2, 1, 5); },
       kWedBlue2,
       4,
       {21, 0, 29, 2},
       0,
       0,
       {u"翌日で次のメッセージに示すエラーが起きています。当日分のみ登録します。"_s,
        u"入力した時間が入力２と重なっています。このままだと、二重に集計されます。元に戻します"
        "。"_s},
       StoredInterval{kWedBlue2, 4, 20, 25},
       std::nullopt},
      {"a day that fails carries nothing",
       input1Nine2Twelve,
       kWedBlue2,
       4,
       {12, 0, 29, 2},
       0,
       0,
       {QString::fromUtf8(kOverlap1)},
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek week;
    c.setUp(week);
    // Each row starts from a fresh week, so only setUp decides what is already entered.
    const IntervalUpdate u = updateInterval(week, c.slot, c.frame, c.sel, c.s_time, c.tani);
    QStringList texts;
    for (const Notice& n : u.messages) texts.append(n.text);
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(u.stored, c.stored);
    EXPECT_EQ(u.carried, c.carried);
  }
}

TEST(IntervalUpdate, MessagesCarryTheirTitlesAndIcons) {
  StoreWeek week;
  // 24:00 to 8:00 yields three messages. The first is an input error and the second a caution,
  // each with its own title and icon.
  const IntervalUpdate u = updateInterval(week, kWedBlue2, 1, {25, 0, 8, 0}, 0, 0);
  ASSERT_EQ(u.messages.size(), 3);
  EXPECT_EQ(u.messages[0].title, u"入力ミス"_s);
  EXPECT_EQ(u.messages[0].icon, Icon::Error);
  EXPECT_EQ(u.messages[1].title, u"注意"_s);
  EXPECT_EQ(u.messages[1].icon, Icon::Warning);
}

TEST(IntervalUpdate, NextDayEndSelectsTheNextDayItem) {
  StoreWeek week;
  const IntervalUpdate u = updateInterval(week, kSatBlue2, 4, {21, 0, 29, 2}, 0, 0);
  // On Saturday, end item 29 is rewritten to the next-day item 25 with its quarter kept, and no
  // carry is tried; Wednesday tries one.
  EXPECT_EQ(u.selection, (FrameSelection{21, 0, 25, 2}));
  EXPECT_FALSE(u.carryTried);
  const IntervalUpdate w = updateInterval(week, kWedBlue2, 4, {21, 0, 29, 2}, 0, 0);
  EXPECT_TRUE(w.carryTried);
}

TEST(IntervalSelection, StoredTimesAndLineTexts) {
  // selectionOf maps stored times back. For example, 9.75 to 12.5 becomes start item 10 with
  // quarter 3 and end item 12 with quarter 2.
  EXPECT_EQ(selectionOf(-1, 25), (FrameSelection{0, 0, 25, 0}));
  EXPECT_EQ(selectionOf(0, 0), (FrameSelection{1, 0, 0, 0}));
  EXPECT_EQ(selectionOf(9.75f, 12.5f), (FrameSelection{10, 3, 12, 2}));
  EXPECT_TRUE(isEmptySelection(selectionOf(0, 0)));

  const struct {
    const char* text;
    float s_time;
    std::optional<FrameSelection> sel;
  } lines[] = {
      {"08:30～翌日", 7, FrameSelection{2, 2, 25, 0}},
      {"前日～12:00", 0, FrameSelection{0, 0, 12, 0}},
      {"02:15～05:45", 7, FrameSelection{20, 1, 22, 3}},
      {"08:30～", 7, std::nullopt},
      {"08:30～12:10", 7, std::nullopt},
      {"abc", 0, std::nullopt},
  };
  // Line texts count items from the day start. With s_time 7, 02:15 is hour 2 − 7 + 24 = 19, hence
  // start item 20. A missing end or a minute off the quarter gives no selection.
  for (const auto& l : lines)
    EXPECT_EQ(selectionFromLineText(QString::fromUtf8(l.text), l.s_time), l.sel) << l.text;
}

TEST(TypedAmounts, RoundAndRefuse) {
  const struct {
    const char* text;
    long long bound;
    long long value;
    bool refused;
  } cases[] = {
      {"１２３．６", 9999, 124, false},
      {"-5", 9999, 0, true},
      {"9999", 9999, 9999, false},
      {"10000", 9999, 0, true},
      {"1000000", 999999, 0, true},
      {"999999", 999999, 999999, false},
      {"", 9999, 0, false},
      {" 12.4 ", 9999, 12, false},
      {"-0.4", 9999, 0, false},
  };
  for (const auto& c : cases) {
    // Full-width digits are read and rounded, so 123.6 becomes 124; spaces are trimmed and a blank
    // is 0. Negatives and values over the bound are refused, but -0.4 rounds to 0 and passes.
    const TypedAmount a = typedAmount(QString::fromUtf8(c.text), c.bound);
    EXPECT_EQ(a.value, c.value) << c.text;
    EXPECT_EQ(a.refused, c.refused) << c.text;
  }
}

}  // namespace
}  // namespace narabe
