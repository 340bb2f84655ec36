// Availability and required headcount: their files, their checks, their CSV
// imports and the shortfall against a week.
#include "staffing/availability.h"
#include "staffing/demand.h"

#include "core/linerecord.h"
#include "core/workfiles.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace narabe {
namespace {

using namespace Qt::StringLiterals;

// The false flag marks a working day, as the fault case with no window shows, and hours become
// minutes: window(9, 17) holds one window from 540 to 1020.
DayAvailability window(int start, int end) {
  return DayAvailability{false, {TimeWindow{start * 60, end * 60}}};
}

// 山田: weekdays 9-17, Friday also 18-翌2, weekends off; 40 h at most,
// 20 wanted. ｶﾀｶﾅ: every day 6-10, no limits.
QList<Availability> twoPeople() {
  // The fields after the name are the seven days, the weekly maximum and the weekly minimum, in
  // that order.
  Availability yamada{u"山田太郎"_s, {}, 40, 20};
  // Day 0 is Sunday, so 1 to 5 are Monday to Friday; days 0 and 6 keep their default and count as
  // off.
  for (int d = 1; d <= 5; ++d) yamada.days[static_cast<size_t>(d)] = window(9, 17);
  // The end 26 * 60 = 1560 minutes runs past midnight and comes out in the CSV as 翌2:00.
  yamada.days[5].windows = {TimeWindow{9 * 60, 13 * 60}, TimeWindow{18 * 60, 26 * 60}};
  // Zero for both weekly figures means no limit.
  Availability kana{u"ｶﾀｶﾅ"_s, {}, 0, 0};
  for (auto& day : kana.days) day = window(6, 10);
  return {yamada, kana};
}

TEST(Availability, TheFileComesBackAsItWasWritten) {
  const QList<Availability> people = twoPeople();
  const QByteArray bytes = availabilityBytes(people);
  // The file opens with the number of records, here two.
  EXPECT_TRUE(bytes.startsWith(" 2\r\n"));
  EXPECT_TRUE(bytes.contains(encodeCp932(u"山田太郎\r\n"_s)));
  const AvailabilityFile read = readAvailability(bytes);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.people, people);
}

TEST(Availability, ADamagedFileKeepsTheRecordsThatRead) {
  const QList<Availability> people = twoPeople();
  const QString whole = decodeCp932(availabilityBytes(people));
  const QStringList lines = whole.split(u"\r\n"_s);
  // Each record: name, max, min, and 7 days of 5 values.
  const qsizetype second = 1 + 38;
  // Returns the file with one line replaced, encoded back to CP932.
  const auto with = [&](qsizetype line, const QString& value) {
    QStringList l = lines;
    l[line] = value;
    return encodeCp932(l.join(u"\r\n"_s));
  };
  const struct {
    const char* what;
    QByteArray bytes;
    int kept;
    bool damaged;
  } cases[] = {
      {"empty", QByteArray(), 0, false},
      {"no count", encodeCp932(u"x\r\n"_s), 0, true},
      {"cut in the second record", encodeCp932(lines.mid(0, second + 5).join(u"\r\n"_s)), 1, true},
      {"a word where a number stands", with(second + 1, u"たくさん"_s), 1, true},
      {"an end before its start", with(1 + 3 + 5 + 2, u"100"_s), 1, true},
      {"one person twice", with(second, u" 山田太郎 "_s), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AvailabilityFile read = readAvailability(c.bytes);
    EXPECT_EQ(read.people.size(), c.kept);
    EXPECT_EQ(read.damaged, c.damaged);
  }
}

TEST(Availability, LoadingSaysADamagedFileAndNothingOfAMissingOne) {
  QTemporaryDir data;
  QStringList said;
  const Notify notify = [&](const Notice& n) { said.append(n.text); };
  // A missing file loads as an empty list and sends no notice.
  EXPECT_TRUE(loadAvailability(data.path(), notify).isEmpty());
  EXPECT_TRUE(said.isEmpty());
  // An empty result from saveAvailability is what the test takes as a save that worked.
  ASSERT_FALSE(saveAvailability(data.path(), twoPeople()));
  EXPECT_EQ(loadAvailability(data.path(), notify), twoPeople());
  // The count says three records but only a word follows, so the load gives nothing and one
  // notice.
  test::writeBytes(dataFilePath(data.path(), kAvailabilityFile), " 3\r\nx\r\n");
  EXPECT_TRUE(loadAvailability(data.path(), notify).isEmpty());
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(u"ファイルエラーです。"_s));
}

TEST(Availability, EachFaultIsNamed) {
  const auto changed = [](const std::function<void(Availability&)>& change) {
    Availability a = twoPeople()[0];
    change(a);
    return a;
  };
  const struct {
    const char* what;
    Availability a;
    QString refusal;
  } cases[] = {
      {"a whole pattern", twoPeople()[0], {}},
      {"no name", changed([](Availability& a) { a.name = u"　"_s; }), u"名前がありません。"_s},
      {"an end not after its start", changed([](Availability& a) { a.days[1] = window(9, 9); }),
       u"月曜日の時間帯１：終わりが始まりより後ではありません。"_s},
      {"an end past 翌6:00", changed([](Availability& a) { a.days[2] = window(20, 31); }),
       u"火曜日の時間帯１：終わりは翌6:00までにして下さい。"_s},
      {"off the grid", changed([](Availability& a) { a.days[3].windows[0].end = 17 * 60 + 10; }),
       u"水曜日の時間帯１：15分単位で入れて下さい。"_s},
      {"two windows that overlap", changed([](Availability& a) {
         // The second window starts at 705 minutes, before the first ends at 720.
         a.days[4].windows = {TimeWindow{540, 720}, TimeWindow{705, 810}};
       }),
       u"木曜日：２つの時間帯が重なっています。"_s},
      {"a working day without a window", changed([](Availability& a) {
         a.days[6] = DayAvailability{false, {}};
       }),
       u"土曜日：時間帯を１つか２つ入れて下さい。"_s},
      {"a maximum out of range", changed([](Availability& a) { a.maxHours = 61; }),
       u"週の最大時間：0～60の数で入れて下さい。"_s},
      {"a minimum above the maximum", changed([](Availability& a) { a.minHours = 41; }),
       u"週の最小時間：最大時間より多くできません。"_s},
      {"a minimum without a maximum", changed([](Availability& a) { a.maxHours = 0; }), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(availabilityRefusal(c.a).value_or(QString()), c.refusal);
  }
}

TEST(Availability, TheCsvComesBackAndEveryBadLineIsNamed) {
  const QByteArray csv = availabilityCsv(twoPeople());
  // One column per day, Sunday first, after the name and the two weekly figures.
  EXPECT_TRUE(decodeCp932(csv).startsWith(u"名前,最大時間,最小時間,日,月,火,水,木,金,土\r\n"_s));
  EXPECT_TRUE(decodeCp932(csv).contains(u",9:00-13:00/18:00-翌2:00,休み\r\n"_s));
  const AvailabilityImport back = importAvailabilityCsv(csv);
  EXPECT_TRUE(back.errors.isEmpty());
  EXPECT_EQ(back.people, twoPeople());

  const QString header = u"名前,最大時間,最小時間,日,月,火,水,木,金,土\r\n"_s;
  const QString good = u"佐藤,0,0,休み,休み,休み,休み,休み,休み,9:00-12:00\r\n"_s;
  const struct {
    const char* what;
    QString text;
    QStringList errors;
  } cases[] = {
      {"no header", good, {u"1行目: 見出しの行がありません。"_s}},
      {"a short line",
       header + good + u"鈴木,0,0\r\n"_s,
       {u"3行目: 項目の数が10ではありません。"_s}},
      {"hours that are no number",
       header + u"鈴木,x,0,休み,休み,休み,休み,休み,休み,休み\r\n"_s,
       {u"2行目: 週の時間は整数で入れて下さい。"_s}},
      {"a day that reads as nothing",
       header + u"鈴木,0,0,休み,朝,休み,休み,休み,休み,休み\r\n"_s,
       {u"2行目: 月曜日：「休み」か「9:00-13:00」の形で入れて下さい。"_s}},
      {"a pattern the window refuses",
       header + u"鈴木,10,20,休み,休み,休み,休み,休み,休み,休み\r\n"_s,
       {u"2行目: 週の最小時間：最大時間より多くできません。"_s}},
      {"one person twice",
       header + good + u" 佐藤 ,0,0,休み,休み,休み,休み,休み,休み,休み\r\n"_s,
       {u"3行目: 佐藤が２回あります。"_s}},
  };
  // Any bad line gives its error and leaves the whole import without people.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AvailabilityImport imported = importAvailabilityCsv(encodeCp932(c.text));
    EXPECT_EQ(imported.errors, c.errors);
    EXPECT_TRUE(imported.people.isEmpty());
  }
}

// The window's list: each person once with their stores, marked when they
// gave availability; a pattern whose person left every roster stays listed.
TEST(Availability, TheListOfPeople) {
  // The third roster holds a name with a leading space and a name of one ideographic space.
  const std::array<QStringList, 3> rosters{QStringList{u"山田太郎"_s, u"佐藤"_s},
                                           QStringList{u"鈴木"_s},
                                           QStringList{u" 山田太郎"_s, u"　"_s}};
  QList<Availability> people = twoPeople();  // 山田太郎 and ｶﾀｶﾅ
  QStringList texts;
  for (const PersonEntry& e : personEntries(rosters, people)) texts.append(e.text());
  // Names are trimmed, so 山田太郎 lists stores 1 and 3; the blank entry is dropped, and ● marks those
  // who gave availability.
  EXPECT_EQ(texts, (QStringList{u"● 山田太郎　１・３"_s, u"　 佐藤　１"_s, u"　 鈴木　２"_s,
                                u"● ｶﾀｶﾅ（名簿にありません）"_s}));
}

TEST(Demand, TheFileAndItsCsvComeBack) {
  Demand demand;
  // Demand is indexed by weekday, Sunday 0, then by clock hour; 16 is the largest count the CSV
  // accepts.
  demand.need[1][3] = 2;
  demand.need[6][23] = 16;
  const DemandFile read = readDemand(demandBytes(demand));
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.demand, demand);
  // With the day starting at 6:00, the columns run 6時 through 5時 of the next morning.
  const QByteArray csv = demandCsv(demand, 6.0f);
  EXPECT_TRUE(decodeCp932(csv).startsWith(u"曜日,6時,7時,"_s));
  EXPECT_TRUE(decodeCp932(csv).contains(u",5時\r\n日,0,"_s));
  // The import maps the columns back to clock hours, so the demand returns unchanged whatever day
  // start wrote the CSV.
  const DemandImport back = importDemandCsv(csv);
  EXPECT_TRUE(back.errors.isEmpty());
  EXPECT_EQ(back.demand, demand);
}

TEST(Demand, DamagedFilesAndBadLines) {
  EXPECT_TRUE(readDemand(" 1\r\n 2\r\n").damaged);  // short
  QByteArray word = demandBytes(Demand{});
  // Puts a word where the file's first value stands.
  word.replace(0, 2, "x");
  EXPECT_TRUE(readDemand(word).damaged);
  QByteArray tooMany = demandBytes(Demand{});
  // The first value becomes 17, above the limit of 16; the file is damaged and that value reads as
  // 0.
  tooMany.replace(0, 3, " 17\r\n");
  const DemandFile read = readDemand(tooMany);
  EXPECT_TRUE(read.damaged);
  EXPECT_EQ(read.demand.need[0][0], 0);
  QTemporaryDir data;
  QStringList said;
  // A missing file for store 2 loads as an empty demand with no notice.
  EXPECT_EQ(loadDemand(data.path(), 2, [&](const Notice& n) { said.append(n.text); }), Demand{});
  EXPECT_TRUE(said.isEmpty());

  const QString header = decodeCp932(demandCsv(Demand{}, 0.0f)).section(u"\r\n"_s, 0, 0);
  // Twenty-four hour columns follow the weekday, making the 25 fields a line needs.
  const QString zeros = u",0"_s.repeated(24);
  const struct {
    const char* what;
    QString text;
    QString error;
  } cases[] = {
      {"no header", u"日"_s + zeros, u"1行目: 見出しの行がありません。"_s},
      {"a short line", header + u"\r\n日,1,2\r\n"_s, u"2行目: 項目の数が25ではありません。"_s},
      {"no weekday", header + u"\r\n祝"_s + zeros,
       u"2行目: 曜日は「日」～「土」で入れて下さい。"_s},
      {"a weekday twice", header + u"\r\n月"_s + zeros + u"\r\n月"_s + zeros,
       u"3行目: 月曜日が２回あります。"_s},
      {"too many people", header + u"\r\n日,17"_s + u",0"_s.repeated(23),
       u"2行目: 2列目：0～16の数で入れて下さい。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DemandImport imported = importDemandCsv(encodeCp932(c.text));
    EXPECT_EQ(imported.errors, QStringList{c.error});
    EXPECT_EQ(imported.demand, Demand{});
  }
}

// Monday, day start 0: one person 9:00-12:00 and one 15:00-16:00, two
// needed from 9 to 13 and at 15: 12 quarters short by one, 4 by two and 4
// by one make 24 quarter hours, 6:00.
TEST(Demand, TheShortfallOfAWorkedOutDay) {
  SlotArray times{};
  const auto put = [&](int slot, float start, float end) {
    // Day 1's block starts at 64; a slot's start lies at slot * 4 within it and its end kStarts
    // further on, as put lays them out.
    times[static_cast<size_t>(1 * 64 + slot * 4)] = start;
    times[static_cast<size_t>(1 * 64 + slot * 4 + kStarts)] = end;
  };
  put(0, 9.0f, 12.0f);
  put(1, 15.0f, 16.0f);
  Demand demand;
  for (int h : {9, 10, 11, 12, 15}) demand.need[1][static_cast<size_t>(h)] = 2;
  // The shortfall is indexed by day and by quarter hour from midnight, hour * 4 + quarter.
  const Shortfall s = shortfallOf(countWeek(times, kUncapped), demand);
  // At 9:00 one person works against two needed.
  EXPECT_EQ(s[1][9 * 4], 1);
  // At 12:00 the first person has left, so both are missing.
  EXPECT_EQ(s[1][12 * 4], 2);
  // 15:45 is the last quarter of the one-hour shift, still one short.
  EXPECT_EQ(s[1][15 * 4 + 3], 1);
  EXPECT_EQ(s[1][16 * 4], 0);
  // The line gives the total and the first run of shortage, 9時～13時, with ほか for the runs after it;
  // Sunday needs nobody, so its line is empty.
  EXPECT_EQ(shortfallLine(s, 1, 0.0f), u"不足 6:00（9時～13時 ほか）"_s);
  EXPECT_EQ(shortfallLine(s, 0, 0.0f), QString());
}

}  // namespace
}  // namespace narabe
