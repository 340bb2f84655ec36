/*
 * Tests calculatePay and the text lines built from its result. calculatePay matches each named
 * slot of a StoreWeek to a roster member, clips each interval to the day's grid, splits the hours
 * into normal, overtime, early and late using the roster bands moved by gridBands, and adds up
 * wages, allowances and commission per slot, day, member and week. weekdaySummaryLines,
 * weekdayDetailLines, memberSummaryLines and memberDetailLines then format that PayResult into
 * fixed-width columns. The rosterOf, weekOf, at and dayStart helpers build the inputs, and the
 * field tests check keta_awase, hoursText and the other formatters the lines use.
 */
#include "pay/paycalc.h"
#include "pay/summarylines.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A member for rosterOf: the name, and the record text that follows the name key.
struct Terms {
  const char* name;
  const char* record;  // after the name key
};

MemberRoster rosterOf(std::initializer_list<Terms> members) {
  // The count is reset after cleared(), so only the given members are counted, in the order given.
  MemberRoster roster = MemberRoster::cleared();
  roster.mem_count = 0;
  for (const Terms& t : members) {
    roster.mem[roster.mem_count] = QString::fromUtf8(t.name);
    roster.jyoho[roster.mem_count] =
        nameKey(QString::fromUtf8(t.name)) + QString::fromUtf8(t.record);
    ++roster.mem_count;
  }
  return roster;
}

// Hourly terms: base 1000, overtime 1250, early 1100, late 1300. The daily terms pay 8000 a day
// and 1250 an hour of overtime.
const char kHourly[] = "時給　　001000　1250　1100　1300";
const char kDaily[] = "日給　　008000　1250　0000　0000";

StoreWeek weekOf(std::initializer_list<std::pair<SlotRef, const char*>> names = {}) {
  StoreWeek week;
  // The Sunday date fixes the dates in the lines, 12/13(日) through 12/19(土).
  week.sun_day = QDate(2026, 12, 13);
  for (const auto& [ref, name] : names) week.setName(ref, QString::fromUtf8(name));
  return week;
}

const SlotPay& at(const PayResult& pay, int d, int s) {
  // slotPay is a flat array indexed through SlotRef::index.
  return pay.slotPay[SlotRef{d, s}.index()];
}

OptionSet dayStart(float s) {
  OptionSet o;
  o.s_time = s;
  return o;
}

// gridBands places the early band at e1 to e2, the evening piece of the late band at a1 to a2 and
// its morning piece at b1 to b2, all measured from s_time; an empty piece is 0 to 0. With a day
// start of 9, the late band 22 to 6 becomes the single piece 13 to 21 (22-9 and 30-9), and the
// early band 6 to 8 falls before the grid.
TEST(PayBands, MovedOntoTheDaysGrid) {
  const struct {
    const char* what;
    float s_time;
    float asa_st, asa_ed, yoru_st, yoru_ed;
    GridBands bands;
  } cases[] = {
      {"day start 0", 0, 6, 8, 22, 6, {6, 8, 22, 24, 0, 6}},
      {"early band cut by the late one", 0, 4, 8, 22, 6, {6, 8, 22, 24, 0, 6}},
      {"day start 9: no early band", 9, 6, 8, 22, 6, {0, 0, 13, 21, 0, 0}},
      {"day start 8: one evening piece", 8, 6, 8, 22, 6, {0, 0, 14, 22, 0, 0}},
      {"early band inside the late one", 0, 2, 5, 22, 6, {0, 0, 22, 24, 0, 6}},
      {"late band in the morning only", 0, 6, 9, 1, 7, {7, 9, 0, 0, 1, 7}},
      {"empty late band", 0, 6, 8, 22, 22, {6, 8, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemberRoster roster;
    roster.asa_st = c.asa_st;
    roster.asa_ed = c.asa_ed;
    roster.yoru_st = c.yoru_st;
    roster.yoru_ed = c.yoru_ed;
    const GridBands g = gridBands(roster, c.s_time);
    EXPECT_EQ((std::vector<float>{g.e1, g.e2, g.a1, g.a2, g.b1, g.b2}),
              (std::vector<float>{c.bands.e1, c.bands.e2, c.bands.a1, c.bands.a2, c.bands.b1,
                                  c.bands.b2}));
  }
}

TEST(PayCalculation, HoursAndWagesOfOneSlot) {
  const struct {
    const char* what;
    float s_time;
    float asa_st;
    const char* record;
    std::vector<std::pair<float, float>> inputs;
    std::vector<float> hours;  // total, normal, overtime, early, late
    float wage;
  } cases[] = {
      {"4:00 to 10:00", 0, 6, kHourly, {{4, 10}}, {6, 2, 0, 2, 2}, 1000 * 2 + 1100 * 2 + 1300 * 2},
      {"5:00 to 7:00, early band from 4", 0, 4, kHourly, {{5, 7}}, {2, 0, 0, 1, 1}, 2400},
      {"end beyond the grid", 9, 6, kHourly, {{20, 30}}, {4, 3, 0, 0, 1}, 3000 + 1300},
      {"start before the grid", 0, 6, kHourly, {{-1, 3}}, {3, 0, 0, 0, 3}, 3900},
      {"hourly 9 hours with 1 late", 0, 6, kHourly, {{14, 23}}, {9, 8, 1, 0, 1}, 9550},
      {"daily 10 hours", 0, 6, kDaily, {{10, 20}}, {10, 10, 2, 0, 0}, 10500},
      {"daily, exactly the threshold", 0, 6, kDaily, {{9, 13}, {14, 18}}, {8, 8, 0, 0, 0}, 8000},
      {"daily, no hours", 0, 6, kDaily, {}, {0, 0, 0, 0, 0}, 0},
      {"fixed", 0, 6, "固定給　150000　0000　0000　0000", {{9, 18}}, {9, 9, 1, 0, 0}, 0},
      {"key only", 0, 6, "", {{9, 12}}, {3, 3, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemberRoster roster = rosterOf({{"山田", c.record}});
    roster.asa_st = c.asa_st;
    StoreWeek week = weekOf({{SlotRef{2, 3}, "山田"}});
    int j = 1;
    // Interval numbers start at 1, and the inputs are grid hours that are clipped to 0 to 24. For
    // example, 20 to 30 with a day start of 9 counts 4 hours, one of them in the late band at 20
    // to 21.
    for (const auto& [start, end] : c.inputs) week.setInterval(SlotRef{2, 3}, j++, start, end);
    const PayResult pay = calculatePay(week, roster, dayStart(c.s_time));
    const SlotPay& p = at(pay, 2, 3);
    // Example for 4:00 to 10:00: 4 to 6 is late, 6 to 8 is early and 8 to 10 is normal, two hours
    // each. Daily terms pay 8000 plus 2 × 1250 for ten hours, and exactly eight hours pay 8000.
    // Fixed pay and a bare key give no wage, though the hours are still counted.
    EXPECT_EQ((std::vector<float>{p.total, p.normal, p.overtime, p.early, p.late}), c.hours);
    EXPECT_EQ(p.wage, c.wage);
    EXPECT_EQ(p.member, 0);
  }
}

TEST(PayCalculation, TheLastMemberWithTheSameLastFourCharactersWins) {
  const MemberRoster roster =
      rosterOf({{"山田花子太郎", kHourly}, {"佐藤花子太郎", kDaily}, {"鈴木", kHourly}});
  const StoreWeek week = weekOf({{SlotRef{0, 0}, "山田花子太郎"},
                                 {SlotRef{0, 1}, "佐藤花子太郎"},
                                 {SlotRef{0, 2}, "花子太郎"},
                                 {SlotRef{0, 3}, "鈴木"},
                                 {SlotRef{0, 4}, "木"},
                                 {SlotRef{0, 5}, ""}});
  const PayResult pay = calculatePay(week, roster, OptionSet{});
  // All three slots whose names end in 花子太郎 go to the later member, index 1, while 木 does not
  // match 鈴木, and an empty name is not assigned.
  EXPECT_EQ(pay.slotPay[0].member, 1);
  EXPECT_EQ(pay.slotPay[1].member, 1);
  EXPECT_EQ(pay.slotPay[2].member, 1);
  EXPECT_EQ(pay.slotPay[3].member, 2);
  EXPECT_EQ(pay.slotPay[4].member, kNotAssigned);
  EXPECT_EQ(pay.slotPay[5].member, kNotAssigned);
}

TEST(PayCalculation, HeadcountCountsANameOncePerDay) {
  const MemberRoster roster = rosterOf({{"山田", kHourly}, {"佐藤", kHourly}});
  // Monday: 山田 in blue row 2 and red row 5, 5 hours each; 佐藤 in blue row 1
  // without time and red row 1 with time.
  StoreWeek week = weekOf({{SlotRef{1, slotOf(Lane::Blue, 2)}, "山田"},
                           {SlotRef{1, slotOf(Lane::Red, 5)}, "山田"},
                           {SlotRef{1, slotOf(Lane::Blue, 1)}, "佐藤"},
                           {SlotRef{1, slotOf(Lane::Red, 1)}, "佐藤"}});
  week.setInterval(SlotRef{1, slotOf(Lane::Blue, 2)}, 1, 8, 13);
  week.setInterval(SlotRef{1, slotOf(Lane::Red, 5)}, 1, 14, 19);
  week.setInterval(SlotRef{1, slotOf(Lane::Red, 1)}, 1, 9, 12);
  const PayResult pay = calculatePay(week, roster, OptionSet{});
  EXPECT_EQ(pay.days[1].headcount, 1);
  EXPECT_EQ(pay.days[1].hours.overtime, 0.0f);  // 10 hours, but per slot
  // 山田's two Monday slots make one working day of 10 hours, yet each slot's 5 hours stays below
  // the overtime threshold.
  EXPECT_EQ(pay.members[0].days, 1);
  EXPECT_EQ(pay.members[0].hours.total, 10.0f);
  EXPECT_EQ(pay.members[1].days, 1);
  EXPECT_EQ(pay.week.headcount, 1);
}

// kagen gives 100 to each slot that has a member, with or without sales, while the slot whose name
// matches no one gets 0, so the member's commission is 200.
TEST(PayCalculation, LowerBoundGivesEveryAssignedSlotItsCommission) {
  const MemberRoster roster = rosterOf({{"山田", kHourly}});
  StoreWeek week =
      weekOf({{SlotRef{0, 0}, "山田"}, {SlotRef{3, 9}, "山田"}, {SlotRef{4, 1}, "誰か"}});
  week.setBuai(SlotRef{3, 9}, 5000);
  OptionSet options;
  options.shisoku = {2, 4, 4, 4, 4, 4};  // sales times 0
  options.kagen = 100;
  const PayResult pay = calculatePay(week, roster, options);
  EXPECT_EQ(at(pay, 0, 0).commission, 100.0f);
  EXPECT_EQ(at(pay, 3, 9).commission, 100.0f);
  EXPECT_EQ(at(pay, 4, 1).commission, 0.0f);
  EXPECT_EQ(pay.members[0].commission, 200.0f);
  EXPECT_FALSE(pay.divisionByZero);
}

TEST(PayCalculation, DivisionByZeroStaysSetForEveryLaterSlot) {
  const MemberRoster roster = rosterOf({{"山田", kHourly}});
  StoreWeek week = weekOf({{SlotRef{0, 0}, "山田"}, {SlotRef{6, 15}, "山田"}});
  week.setBuai(SlotRef{0, 0}, 1000);
  week.setBuai(SlotRef{6, 15}, 1000);
  OptionSet options;
  options.shisoku = {3, 4, 4, 4, 4, 4};  // divide by 0
  options.kagen = 50;
  const PayResult pay = calculatePay(week, roster, options);
  // The division flag is set once for the whole result, and the later slot's commission is 0
  // despite kagen 50.
  EXPECT_TRUE(pay.divisionByZero);
  EXPECT_EQ(at(pay, 6, 15).commission, 0.0f);
  EXPECT_EQ(divisionByZeroText(),
            u"歩合の計算式の中に、ゼロでの割算がありました。歩合給は０となります。"_s);
}

TEST(PayCalculation, WeekAndMonthFigures) {
  const MemberRoster roster = rosterOf({{"山田", kHourly},
                                        {"社員", "固定給　150000　0000　0000　0000"},
                                        {"外注", "別勘定　000000　0000　0000　0000"}});
  StoreWeek week = weekOf({{SlotRef{0, 0}, "山田"}, {SlotRef{0, 1}, "社員"}});
  week.setInterval(SlotRef{0, 0}, 1, 9, 17);
  week.setInterval(SlotRef{0, 1}, 1, 9, 17);
  week.setTeate(SlotRef{0, 0}, 500);
  const PayResult pay = calculatePay(week, roster, OptionSet{});
  EXPECT_EQ(pay.F, 150000.0);
  EXPECT_EQ(pay.W, 35000);
  EXPECT_EQ(pay.T, 8500);
  EXPECT_EQ(pay.P, 8000);
  EXPECT_EQ(pay.M, 34285);
  // The projection multiplies the week by 30/7: 8 hours give 34.29 hours, shown as 34 h 17 min,
  // and the 8000 yen of wages give 34285 (34285.7 cut down).
  EXPECT_EQ(pay.members[0].projectedHours, 34);
  EXPECT_EQ(pay.members[0].projectedMinutes, 17);
  EXPECT_EQ(pay.members[0].projectedAmount, 34285);
  EXPECT_EQ(pay.unassigned, 0.0f);
}

// A wage of 1e30 from a damaged file gives the columns' caps, not an
// integer conversion out of range (which the sanitizer would stop).
TEST(PayCalculation, HugeWagesGiveTheCappedFigures) {
  const MemberRoster roster = rosterOf({{"山田", "日給　　1e30　　　1250　0000　0000"},
                                        {"社員", "固定給　1e30　　　0000　0000　0000"}});
  StoreWeek week = weekOf({{SlotRef{0, 0}, "山田"}, {SlotRef{1, 0}, "山田"}});
  week.setInterval(SlotRef{0, 0}, 1, 9, 17);
  week.setInterval(SlotRef{1, 0}, 1, 9, 17);
  const PayResult pay = calculatePay(week, roster, OptionSet{});
  // Amounts of 1e30 come out at the six- and seven-digit maxima rather than as overflowing
  // figures.
  EXPECT_EQ(pay.members[0].projectedAmount, 999999);
  EXPECT_EQ(pay.P, 9999999);
  EXPECT_EQ(pay.M, 9999999);
  EXPECT_EQ(pay.W, 9999999);
  EXPECT_EQ(pay.T, 999999);
  // Every figure of the summary is held to its seven digits, sums included.
  const QStringList lines = weekdaySummaryLines(pay, week);
  for (const char* caption : {"固定給分の週換算", "固定給を含む週合計", "時給分の月間予想",
                              "固定給分の月間合計", "固定給を含む月間予想"}) {
    SCOPED_TRACE(caption);
    // Each figure is found by the caption its line starts with.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
      return l.startsWith(QString::fromUtf8(caption));
    });
    ASSERT_NE(line, lines.end());
    EXPECT_TRUE(line->endsWith(u" 9999999円"_s)) << line->toStdString();
  }
}

// --- line formats ----------------------------------------------------------

TEST(SummaryFields, Formats) {
  // keta_awase keeps the last k digits of the whole part, zero-padded, without a sign: 105 with
  // k=2 gives 05, -5 with k=3 gives 005, and 1234 with k=3 gives 234.
  const struct {
    double v;
    int k;
    const char* text;
  } numbers[] = {{5, 2, "05"},
                 {105, 2, "05"},
                 {-5, 3, "005"},
                 {1234, 3, "234"},
                 {0, 0, "0"},
                 {12345678, 9, "2345678"},
                 {99999, 5, "99999"},
                 {35000, 7, "0035000"},
                 {7, 1, "7"},
                 {1e7, 7, "0000000"},
                 {123456789012, 5, "89012"},
                 {12.5, 3, "0.5"},
                 {-1234, 4, "0004"},
                 {0.25, 4, "0005"}};
  for (const auto& n : numbers)
    EXPECT_EQ(keta_awase(n.v, n.k), QString::fromUtf8(n.text)) << n.v << "," << n.k;

  // hoursText writes hours and minutes, with the hours cut and padded like keta_awase, so 12.75
  // with k=4 gives 0012:45.
  EXPECT_EQ(hoursText(1234, 3), u"234:00"_s);
  EXPECT_EQ(hoursText(12.75f, 4), u"0012:45"_s);
  EXPECT_EQ(hoursText(0.25f, 2), u"00:15"_s);
  EXPECT_EQ(dateLabel(QDate(2027, 3, 7)), u"03/07(日)　"_s);
  EXPECT_EQ(nameField(u"山田"_s), u"山田・・・・"_s);
  // nameField pads to six characters and cuts longer names to six, unlike nameKey's four.
  EXPECT_EQ(nameField(u"ABCDEFGH"_s), u"ABCDEF"_s);
  // Interval times add the day start to the grid hours: 19+6 = 25 shows as 01:00, 18.5+6 shows as
  // 24:30, and an interval of 0 to 0 shows zeros rather than 06:00.
  EXPECT_EQ(inputText({19, 22}, 6), u"　01:00～04:00"_s);
  EXPECT_EQ(inputText({10, 18.5f}, 6), u"　16:00～24:30"_s);
  EXPECT_EQ(inputText({0, 0}, 6), u"　00:00～00:00"_s);
}

TEST(SummaryLines, EmptyWeekDetailList) {
  const MemberRoster roster = rosterOf({{"山田", kHourly}});
  const StoreWeek week = weekOf();
  const PayResult pay = calculatePay(week, roster, OptionSet{});
  const QStringList lines = weekdayDetailLines(pay, week, OptionSet{});
  // An empty week gives seven day totals, each followed by a rule, then the no-data line and a
  // shorter rule: 16 lines.
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], u"12/13(日) 曜日合計　0000:00 000000 00000 00000 000000"_s);
  // The rule is 57 U+2015 horizontal bars.
  EXPECT_EQ(lines[1], QString(57, QChar(0x2015)));
  EXPECT_EQ(lines[12], u"12/19(土) 曜日合計　0000:00 000000 00000 00000 000000"_s);
  EXPECT_EQ(lines[14], u"有効なデータがありません。"_s);
  EXPECT_EQ(lines[15], QString(46, QChar(0x2015)));
}

TEST(SummaryLines, OneMembersWeekInBothModes) {
  const MemberRoster roster = rosterOf({{"山田", kHourly}});
  StoreWeek week =
      weekOf({{SlotRef{0, 0}, "山田"}, {SlotRef{1, 0}, "山田"}, {SlotRef{2, 8}, "田中"}});
  week.setInterval(SlotRef{0, 0}, 1, 9, 17);
  week.setTeate(SlotRef{1, 0}, 500);  // an allowance and no time
  week.setInterval(SlotRef{2, 8}, 2, 10, 12);
  const OptionSet options = dayStart(0);
  const PayResult pay = calculatePay(week, roster, options);

  const QStringList summary = weekdaySummaryLines(pay, week);
  ASSERT_EQ(summary.size(), 20);
  EXPECT_EQ(summary[0], u"12/13(日)　0008:00 008:00 000:00 000:00 000:00 00000 008000 　01"_s);
  EXPECT_EQ(summary[1], u"12/14(月)　0000:00 000:00 000:00 000:00 000:00 00500 000500 　00"_s);
  // The week's hour total of 10:00 includes the 2 hours of the slot that matches no member.
  EXPECT_EQ(summary[7], u"時給合計 　0010:00 010:00 000:00 000:00 000:00 00500 008500   02"_s);
  EXPECT_EQ(summary[9], u"固定給分の週換算　　＝  0000000円"_s);
  EXPECT_EQ(summary[10], u"固定給を含む週合計　＝  0008500円"_s);
  EXPECT_EQ(summary[11], u"時給分の月間予想　　＝  0034285円"_s);

  const QStringList detail = weekdayDetailLines(pay, week, options);
  EXPECT_EQ(detail[0],
            u"12/13(日) 山田・・・・08:00 008000 00000 00000 008000　09:00～17:00"
            "　00:00～00:00　00:00～00:00　00:00～00:00"_s);
  EXPECT_EQ(detail[1], u"12/13(日) 曜日合計　0008:00 008000 00000 00000 008000"_s);
  EXPECT_EQ(detail[3],
            u"12/14(月) 山田・・・・00:00 000000 00500 00000 000500　00:00～00:00"
            "　00:00～00:00　00:00～00:00　00:00～00:00"_s);
  // The unassigned slot is listed with no money, and named at the end.
  EXPECT_EQ(detail[6],
            u"12/15(火) 田中・・・・02:00 000000 00000 00000 000000　00:00～00:00"
            "　10:00～12:00　00:00～00:00　00:00～00:00"_s);
  // The 17 lines of the week are followed by three lines about names that match no member: the
  // notice, and a list naming the weekday and the name.
  EXPECT_EQ(detail.size(), 17 + 3);
  EXPECT_EQ(detail[17], u"下記に示すメンバーの名前が、登録メンバーの名前と一致しません。"_s);
  EXPECT_EQ(detail[19], u"火曜日・・田中"_s);

  const QStringList members = memberSummaryLines(pay, roster);
  ASSERT_EQ(members.size(), 6);
  EXPECT_EQ(members[0], u"山田・・・・0008:00 008:00 000:00 000:00 000:00 00500  008500   1"_s);
  // Hours that belong to no member are listed under a separate line, here 2 hours.
  EXPECT_EQ(members[1], u"集計不可・・0002:00"_s);

  const QStringList memberDetail = memberDetailLines(pay, week, roster, options);
  EXPECT_EQ(memberDetail[0],
            u"山田・・・・12/13(日) 08:00 008000 00000 00000 008000　09:00～17:00"
            "　00:00～00:00　00:00～00:00　00:00～00:00"_s);
  EXPECT_EQ(memberDetail[2], u"山田・・・・個人合計 008:00 008000 00500 00000 008500"_s);
  // The member's monthly projection repeats the 34:17 and 034285 traced for WeekAndMonthFigures.
  EXPECT_EQ(memberDetail[3], u"★★★個人別月間予想 034:17 034285"_s);
  EXPECT_EQ(memberDetail[4], QString(54, QChar(0x2015)));
  EXPECT_EQ(memberDetail[7], u"火曜日・・田中"_s);
}

TEST(SummaryLines, ColumnsShowWhatTheyCanHold) {
  // 15 people every day: 105 over the week shows as 05.
  MemberRoster roster = rosterOf({{"山田", kHourly}});
  StoreWeek week = weekOf();
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < 15; ++s) {
      week.setName(SlotRef{d, s}, QStringLiteral("P%1").arg(s));
      week.setInterval(SlotRef{d, s}, 1, 1, 2);
    }
  }
  // Allowance and commission of 120000 for one member.
  week.setName(SlotRef{0, 15}, u"山田"_s);
  week.setTeate(SlotRef{0, 15}, 70000);
  week.setBuai(SlotRef{0, 15}, 50000);
  OptionSet options;
  options.shisoku = {0, 4, 4, 4, 4, 4};  // the sales as they are
  options.jyogen = 99999;
  const PayResult pay = calculatePay(week, roster, options);
  // 15 slots on each of the 7 days give a headcount of 105.
  EXPECT_EQ(pay.week.headcount, 105);
  EXPECT_TRUE(weekdaySummaryLines(pay, week)[7].endsWith(u"   05"_s));
  // The allowance-and-commission column stops at 99999 for 70000 + 50000, while the total column
  // shows 120000 in full.
  EXPECT_EQ(memberSummaryLines(pay, roster)[0],
            u"山田・・・・0000:00 000:00 000:00 000:00 000:00 99999  120000   0"_s);
}

}  // namespace
}  // namespace narabe
