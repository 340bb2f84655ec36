/*
 * Checks member list editing in MemberRegistration, which takes a MemberRoster and keeps its own
 * names, records and pay parts until copyNamesTo and takeOverRecords hand them back. Each action
 * has a refusal method that returns the message to show, or nothing when the action is allowed.
 * hyoji tracks the page shown, ten members per page. The file also covers the cascades that rename
 * or remove a name in a StoreWeek and the personal information print lines. It further covers the
 * band settings moved between controls and roster by showSettings and gai_settei, and payPass,
 * which checks one page of pay rows and writes them into a PayWorkCopy.
 */
#include "members/registration.h"
#include "members/paysettings.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Every record is the name's key plus hourly pay terms: base 001000, overtime 1250 and two more
// amounts. nameKey pads the name with ・ to six characters, so 新人 keys as 新人・・・・.
MemberRoster rosterOf(const QStringList& names) {
  MemberRoster roster = MemberRoster::cleared();
  roster.mem_count = static_cast<int>(names.size());
  for (qsizetype i = 0; i < names.size(); ++i) {
    roster.mem[i] = names[i];
    roster.jyoho[i] = nameKey(names[i]) + u"時給　　001000　1250　1100　1300"_s;
  }
  return roster;
}

// Names use ASCII digits, which storedName would turn full-width.
QStringList numbered(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names.append(u"人"_s + QString::number(i));
  return names;
}

// storedName trims ASCII and full-width spaces and widens half-width katakana, merging voiced
// marks into the letter before them. It also widens ASCII to full width and turns an inner space
// into a full-width one. Blank input stores as empty.
TEST(MemberRegistration, TypedNamesAreStoredFullWidth) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"ﾔﾏﾀﾞ ﾊﾟｰﾄ", "ヤマダ　パート"},
      {"  abc1 ", "ａｂｃ１"},
      {"山田", "山田"},
      {"   ", ""},
      {"　", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MemberRegistration::storedName(QString::fromUtf8(c.typed)),
              QString::fromUtf8(c.stored))
        << c.typed;
}

// A name is refused when its first four characters match another member's. With a single member no
// comparison is made, three equal characters pass, and the message names the last matching member.
// A rename is not compared with the member being renamed.
TEST(MemberRegistration, FourCharacterRule) {
  const QString sameStart = u"山田太郎さんと名前が同じです。４文字までを違う文字にして下さい。"_s;
  const struct {
    const char* what;
    QStringList names;
    const char* name;
    // -1 sends the case to registerRefusal; any other value sends it to renameRefusal for that
    // index.
    int renamed;  // -1 registers
    std::optional<QString> refusal;
  } cases[] = {
      {"one member: not compared", {u"山田太郎"_s}, "山田太郎", -1, std::nullopt},
      {"two members", {u"山田太郎"_s, u"佐藤"_s}, "山田太郎次", -1, sameStart},
      {"the last match is named",
       {u"山田太郎一"_s, u"佐藤"_s, u"山田太郎"_s},
       "山田太郎",
       -1,
       sameStart},
      {"only three equal characters", {u"山田太郎"_s, u"佐藤"_s}, "山田太", -1, std::nullopt},
      {"rename to its own old start", {u"山田太郎"_s, u"佐藤"_s}, "山田太郎次", 0, std::nullopt},
      {"rename onto another member", {u"山田太郎"_s, u"佐藤"_s}, "山田太郎次", 1, sameStart},
      {"empty name", {u"山田"_s}, "", -1, u"メンバーの名前を「入力／変更」に書き込んで下さい。"_s},
      {"30 members", numbered(30), "新人", -1,
       u"メンバーが３０人を越えました。誰か不要なメンバーを削除して下さい。"_s},
      {"rename without a name",
       {u"山田"_s},
       "",
       0,
       u"更新するメンバーの名前を「入力／変更」に書き込んで下さい。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MemberRegistration reg(rosterOf(c.names));
    if (c.renamed < 0)
      EXPECT_EQ(reg.registerRefusal(QString::fromUtf8(c.name)), c.refusal);
    else
      EXPECT_EQ(reg.renameRefusal(c.renamed, QString::fromUtf8(c.name)), c.refusal);
  }
}

// Characters the files cannot hold are refused after storedName has converted the name, so
// half-width ｽｽﾞｷ passes. The message quotes the first such character with its code point; a
// character outside the BMP counts as one. Register and rename refuse alike.
TEST(MemberRegistration, NamesTheFilesCannotHoldAreRefused) {
  const MemberRegistration reg(rosterOf({u"山田"_s, u"佐藤"_s}));
  const struct {
    const char* typed;
    const char* refused;  // the character named with its code point, or "" when accepted
  } cases[] = {{"𠮷田", "𠮷」(U+20BB7)"},
               {"café", "é」(U+00E9)"},
               {"田中①", ""},
               {"ｽｽﾞｷ", ""},
               {"−田", "−」(U+2212)"}};
  for (const auto& c : cases) {
    const QString name = MemberRegistration::storedName(QString::fromUtf8(c.typed));
    const QString expected =
        u"「"_s + QString::fromUtf8(c.refused) +
        u"はこのプログラムでは使えない文字です。別の文字に置き換えて下さい。"_s;
    const auto onRegister = reg.registerRefusal(name);
    const auto onRename = reg.renameRefusal(1, name);
    if (*c.refused) {
      EXPECT_EQ(onRegister.value_or(QString()), expected) << c.typed;
      EXPECT_EQ(onRename.value_or(QString()), expected) << c.typed;
    } else {
      EXPECT_FALSE(onRegister) << c.typed;
      EXPECT_FALSE(onRename) << c.typed;
    }
  }
}

// -1 means nothing is selected, and each action has its own message. A roster of one member can be
// neither emptied nor reordered, and with ten or fewer members there is no other page.
TEST(MemberRegistration, SelectionIsNeededAndOneMemberStays) {
  const MemberRegistration one(rosterOf({u"山田"_s}));
  EXPECT_EQ(one.deleteRefusal(-1),
            u"削除するメンバーが選択されていません。メンバーリストから選んで下さい。"_s);
  EXPECT_EQ(one.deleteRefusal(0), u"削除するとメンバーがいなくなります。削除禁止です。"_s);
  EXPECT_EQ(one.moveRefusal(0), u"メンバーが一人しかいません。移動出来ません。"_s);
  EXPECT_EQ(one.moveRefusal(-1),
            u"移動するメンバーが選択されていません。メンバーリストから選んで下さい。"_s);
  EXPECT_EQ(one.selectRefusal(-1),
            u"変更するメンバーが選択されていません。メンバーリストから選んで下さい。"_s);
  EXPECT_EQ(one.renameRefusal(-1, u"佐藤"_s),
            u"更新するメンバーが選択されていません。メンバーリストから選んで下さい。"_s);
  EXPECT_EQ(one.pageRefusal(true), u"次のメンバーはいません。１０人以下です。"_s);
  EXPECT_EQ(one.pageRefusal(false), u"前のメンバーはいません。１０人以下です。"_s);
}

TEST(MemberRegistration, RegisterAppendsAKeyOnlyRecordOnTheNewMembersPage) {
  MemberRegistration reg(rosterOf(numbered(10)));
  // The eleventh member lands at index 10, on page 10 / 10 = 1, so hyoji moves there to show it.
  reg.registerName(u"新人"_s);
  EXPECT_EQ(reg.names().size(), 11);
  EXPECT_EQ(reg.work().records.last(), u"新人・・・・"_s);
  EXPECT_EQ(reg.work().parts[10], PayParts{});
  EXPECT_EQ(reg.hyoji, 1);
  MemberRoster roster;
  reg.copyNamesTo(roster);
  EXPECT_EQ(roster.mem_count, 11);
  EXPECT_EQ(roster.mem[10], u"新人"_s);
  // Closing now asks, for the new record is too short.
  EXPECT_TRUE(takeOverRecords(reg.work(), roster));
  // Once taken over, jyoho holds the key-only record.
  EXPECT_EQ(roster.jyoho[10], u"新人・・・・"_s);
}

TEST(MemberRegistration, RenameKeepsTheTermsUnderTheNewKey) {
  MemberRegistration reg(rosterOf(numbered(12)));
  // rename returns the old name and keeps the pay terms behind the new key. The new name is taken
  // as passed, half-width here, and hyoji turns to page 1, where member 11 sits.
  EXPECT_EQ(reg.rename(11, u"ｶﾞｸ"_s), u"人12"_s);
  EXPECT_EQ(reg.names()[11], u"ｶﾞｸ"_s);
  EXPECT_EQ(reg.work().records[11], u"ｶﾞｸ・・・時給　　001000　1250　1100　1300"_s);
  EXPECT_EQ(reg.hyoji, 1);
}

// hyoji stays on the deleted member's page unless the deletion leaves that page empty, in which
// case it steps back one. Deleting index 10 of 11 members empties page 1 and shows page 0, while
// deleting index 10 of 12 still leaves one member on page 1.
TEST(MemberRegistration, PageAfterADeletion) {
  const struct {
    int members;
    int deleted;
    int page;
  } cases[] = {{11, 10, 0}, {12, 10, 1}, {12, 3, 0}, {21, 20, 1}, {22, 21, 2}, {25, 15, 1}};
  for (const auto& c : cases) {
    MemberRegistration reg(rosterOf(numbered(c.members)));
    reg.hyoji = pageOfMember(c.deleted);
    reg.remove(c.deleted);
    EXPECT_EQ(reg.hyoji, c.page) << c.members << " members, deleted " << c.deleted;
    EXPECT_EQ(reg.names().size(), c.members - 1);
    EXPECT_EQ(reg.work().records.size(), c.members - 1);
  }
}

// remove rebuilds the parts from the shifted records: the daily record of 丙 moves to index 1, and
// the freed last index is cleared.
TEST(MemberRegistration, DeletionTakesTheRecordsApartAgain) {
  MemberRoster roster = rosterOf({u"甲"_s, u"乙"_s, u"丙"_s});
  roster.jyoho[2] = nameKey(u"丙"_s) + u"日給　　008000　1250　0000　0000"_s;
  MemberRegistration reg(roster);
  reg.remove(0);
  EXPECT_EQ(reg.work().parts[1].type, WageType::Daily);
  EXPECT_EQ(reg.work().parts[1].base, QStringLiteral("008000"));
  EXPECT_EQ(reg.work().parts[2], PayParts{});
}

TEST(MemberRegistration, MovingTheLastOfTwelveToTheTop) {
  MemberRegistration reg(rosterOf(numbered(12)));
  reg.hyoji = 1;
  // Moving index 11 to the top shifts the others down one. Its record keeps the old key and its
  // terms, and hyoji returns to page 0, where it now sits.
  reg.moveToTop(11);
  // The moved name is stored again, so it comes back full-width.
  EXPECT_EQ(reg.names().mid(0, 3), (QStringList{u"人１２"_s, u"人1"_s, u"人2"_s}));
  EXPECT_EQ(reg.names().last(), u"人11"_s);
  EXPECT_TRUE(reg.work().records[0].startsWith(u"人12・"_s));
  EXPECT_EQ(reg.work().parts[0].overtime, QStringLiteral("1250"));
  EXPECT_EQ(reg.hyoji, 0);
}

// pageAfter cycles over the pages in use, three for 25 members and two for 15, wrapping both ways.
TEST(MemberRegistration, PagesCycle) {
  const struct {
    int members;
    bool next;
    std::vector<int> pages;
  } cases[] = {
      {25, true, {1, 2, 0}},
      {25, false, {2, 1, 0}},
      {15, true, {1, 0, 1}},
      {15, false, {1, 0}},
  };
  for (const auto& c : cases) {
    MemberRegistration reg(rosterOf(numbered(c.members)));
    EXPECT_FALSE(reg.pageRefusal(c.next));
    std::vector<int> seen;
    for (size_t i = 0; i < c.pages.size(); ++i) {
      reg.hyoji = reg.pageAfter(c.next);
      seen.push_back(reg.hyoji);
    }
    EXPECT_EQ(seen, c.pages) << c.members << (c.next ? " next" : " previous");
  }
  // A one-digit first number is padded with a space to the width of a two-digit one.
  EXPECT_EQ(pageLabel(0), u" 1～10人目"_s);
  EXPECT_EQ(pageLabel(2), u"21～30人目"_s);
  // The third page of 25 members holds members 21 to 25.
  EXPECT_EQ(membersOnPage(2, 25), 5);
}

// Both cascades match the whole name only, so 山田太郎二 is untouched, and each returns the number of
// slots it changed.
TEST(MemberRegistration, CascadesTouchExactNamesOnly) {
  StoreWeek week;
  week.setName(SlotRef{0, 0}, u"山田太郎"_s);
  week.setInterval(SlotRef{0, 0}, 1, 9.0f, 12.0f);
  week.setTeate(SlotRef{0, 0}, 500.0f);
  week.setName(SlotRef{6, 15}, u"山田太郎"_s);  // Saturday, red row 8
  week.setInterval(SlotRef{6, 15}, 4, 20.0f, 25.0f);
  week.setName(SlotRef{3, 2}, u"山田太郎二"_s);
  week.setInterval(SlotRef{3, 2}, 1, 1.0f, 2.0f);

  StoreWeek renamed = week;
  EXPECT_EQ(renameInWeek(renamed, u"山田太郎"_s, u"山田花子"_s), 2);
  EXPECT_EQ(renamed.name(SlotRef{6, 15}), u"山田花子"_s);
  EXPECT_EQ(renamed.name(SlotRef{3, 2}), u"山田太郎二"_s);

  // Removal clears the name and the interval ends but leaves the teate value of 500.
  EXPECT_EQ(removeFromWeek(week, u"山田太郎"_s), 2);
  EXPECT_EQ(week.name(SlotRef{0, 0}), QString());
  EXPECT_EQ(week.end(SlotRef{0, 0}, 1), 0.0f);
  EXPECT_EQ(week.end(SlotRef{6, 15}, 4), 0.0f);
  EXPECT_EQ(week.teate(SlotRef{0, 0}), 500.0f);
  EXPECT_EQ(week.end(SlotRef{3, 2}, 1), 2.0f);
}

// After a heading and a column line, each record is printed behind three full-width spaces in a
// fixed font family.
TEST(MemberRegistration, PersonalInformationLines) {
  const QList<PrintLine> lines =
      personalInfoLines({u"甲・・・・・時給　　001000　1250　1100　1300"_s});
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[2].text, u"　　　　個人情報"_s);
  EXPECT_EQ(lines[2].pointSize, 11);
  EXPECT_EQ(lines[4].text, u"　　　メンバー名  賃金別  基本給　時外　早朝　深夜"_s);
  EXPECT_EQ(lines[5].text, u"　　　甲・・・・・時給　　001000　1250　1100　1300"_s);
  EXPECT_EQ(lines[5].fontFamily, u"ＭＳ ゴシック"_s);
}

// --- the shared settings -------------------------------------------------

TEST(BandCheck, SettingsShowInTheControls) {
  MemberRoster roster = MemberRoster::cleared();
  EXPECT_EQ(showSettings(roster),
            (BandControls{QStringLiteral("8"), QStringLiteral("1.25"), {6, 8, 0, 0, 6, 12, 0, 0}}));
  roster.asa_st = 5.75f;
  roster.yoru_st = 1.5f;
  roster.yoru_ed = 23.25f;
  roster.gai_time = 7.45f;
  const BandControls c = showSettings(roster);
  EXPECT_EQ(c.text9, QStringLiteral("7.45"));
  EXPECT_EQ(c.combo2[0], 5);
  EXPECT_EQ(c.combo2[2], 3);
  EXPECT_EQ(c.combo2[4], 9);
  EXPECT_EQ(c.combo2[6], 2);
  EXPECT_EQ(c.combo2[5], 5);
  EXPECT_EQ(c.combo2[7], 1);
  EXPECT_EQ(earlyHourItems().last(), u"　１２"_s);
  EXPECT_EQ(lateStartHourItems()[8], u"　００"_s);
  EXPECT_EQ(lateEndHourItems()[16], u"　１０"_s);
}

// gai_settei checks the hours, the early band, the late band and the rate in that order, returning
// 0 or the code of the first failure. As the cases show, settings checked before a failure are
// written to the roster, later ones keep their old values, and a failed band resets its lists. A
// band whose start equals its end passes, while 7:15 to 7:00 and 23:30 to 23:00 fail.
TEST(BandCheck, Cases) {
  const struct {
    const char* what;
    const char* text9;
    const char* text8;
    std::array<int, 8> combo2;
    int code;
    std::array<float, 6> settings;  // gai_time, gai_mashi, asa_st, asa_ed, yoru_st, yoru_ed
    std::array<int, 8> shownLists;
  } cases[] = {
      {"defaults",
       "8",
       "1.25",
       {6, 8, 0, 0, 6, 12, 0, 0},
       0,
       {8, 1.25f, 6, 8, 22, 6},
       {6, 8, 0, 0, 6, 12, 0, 0}},
      {"4.5 in full width",
       "４．５",
       "1.5",
       {6, 8, 0, 0, 6, 12, 0, 0},
       1,
       {8, 1.1f, 1, 2, 3, 4},
       {6, 8, 0, 0, 6, 12, 0, 0}},
      {"7:00 to 7:00",
       "7.5",
       "2",
       {7, 7, 0, 0, 6, 12, 0, 0},
       0,
       {7.5f, 2, 7, 7, 22, 6},
       {7, 7, 0, 0, 6, 12, 0, 0}},
      {"7:15 to 7:00",
       "8",
       "2",
       {7, 7, 1, 0, 6, 12, 0, 0},
       3,
       {8, 1.1f, 1, 2, 3, 4},
       {0, 6, 0, 0, 6, 12, 0, 0}},
      {"early minutes unselected",
       "8",
       "2",
       {7, 7, -1, 0, 6, 12, 0, 0},
       2,
       {8, 1.1f, 1, 2, 3, 4},
       {0, 6, 0, 0, 6, 12, 0, 0}},
      {"23:00 to 23:00",
       "8",
       "2",
       {6, 8, 0, 0, 7, 5, 0, 0},
       0,
       {8, 2, 6, 8, 23, 23},
       {6, 8, 0, 0, 7, 5, 0, 0}},
      {"23:30 to 23:00",
       "8",
       "2",
       {6, 8, 0, 0, 7, 5, 2, 0},
       5,
       {8, 1.1f, 6, 8, 3, 4},
       {6, 8, 0, 0, 6, 12, 0, 0}},
      {"late hour unselected",
       "8",
       "2",
       {6, 8, 0, 0, -1, 5, 0, 0},
       4,
       {8, 1.1f, 6, 8, 3, 4},
       {6, 8, 0, 0, 6, 12, 0, 0}},
      {"22:00 to 5:00",
       "8",
       "2",
       {6, 8, 0, 0, 6, 11, 0, 0},
       0,
       {8, 2, 6, 8, 22, 5},
       {6, 8, 0, 0, 6, 11, 0, 0}},
      {"rate 3.5",
       "8",
       "3.5",
       {6, 8, 0, 0, 6, 12, 0, 0},
       6,
       {8, 1.25f, 6, 8, 22, 6},
       {6, 8, 0, 0, 6, 12, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemberRoster roster;
    // The roster starts from values no control holds, so each case shows which fields the call
    // wrote.
    roster.gai_mashi = 1.1f;
    roster.asa_st = 1;
    roster.asa_ed = 2;
    roster.yoru_st = 3;
    roster.yoru_ed = 4;
    BandControls controls{QString::fromUtf8(c.text9), QString::fromUtf8(c.text8), c.combo2};
    EXPECT_EQ(gai_settei(controls, roster), c.code);
    EXPECT_EQ((std::array<float, 6>{roster.gai_time, roster.gai_mashi, roster.asa_st, roster.asa_ed,
                                    roster.yoru_st, roster.yoru_ed}),
              c.settings);
    EXPECT_EQ(controls.combo2, c.shownLists);
    // A bad hours value is reset to 8 in its control, and a bad rate (code 6) to 1.25, which is
    // also written to the roster.
    if (c.code == 1) {
      EXPECT_EQ(controls.text9, QStringLiteral("8"));
    }
    if (c.code == 6) {
      EXPECT_EQ(controls.text8, QStringLiteral("1.25"));
    }
  }
  EXPECT_EQ(bandMessage(1),
            u"～以上が時間外の設定が間違っています。５～８時間の範囲で設定して下さい。"_s);
  // Success has no message.
  EXPECT_EQ(bandMessage(0), QString());
}

// --- the pay grid --------------------------------------------------------

struct PassCase {
  // Each case runs one payPass with its warikin. shown is the row as rewritten after a sound pass,
  // with the base zero-padded to six digits and the other amounts to four.
  const char* what;
  int warikin;
  // The row holds the wage type number (0 hourly, 1 fixed, 2 separate, 3 daily, by the case
  // names), then base, overtime, early and late.
  PayRow row;
  std::optional<PayField> failure;
  PayRow shown;  // after a sound pass
};

TEST(PayRows, OnePassOverOneRow) {
  // With warikin 0 the overtime is derived from the base, dropping what was typed: hourly 1000 ×
  // 1.25 = 1250, daily 8000 / 8 × 1.25 = 1250, and daily 50000 gives 6250 × 1.25 = 7812.5, rounded
  // to 7813. With warikin 1 a typed overtime is kept within 10 to 9999 when it is not below the
  // base per hour. Daily rows zero early and late, fixed rows zero all but the base, separate rows
  // zero everything, and "1,000" reads as 1.
  const PassCase cases[] = {
      {"hourly, overtime derived",
       0,
       {0, u"1000"_s, u"5"_s, u"1100"_s, u"1300"_s},
       std::nullopt,
       {0, u"001000"_s, u"1250"_s, u"1100"_s, u"1300"_s}},
      {"daily, overtime derived",
       0,
       {3, u"8000"_s, u""_s, u"99"_s, u""_s},
       std::nullopt,
       {3, u"008000"_s, u"1250"_s, u"0000"_s, u"0000"_s}},
      {"500 in full width",
       0,
       {0, u"５００"_s, u""_s, u"600"_s, u"600"_s},
       std::nullopt,
       {0, u"000500"_s, u"0625"_s, u"0600"_s, u"0600"_s}},
      {"amount 1,000 reads 1", 0, {0, u"1,000"_s, u""_s, u"600"_s, u"600"_s}, PayField::Base, {}},
      {"hourly 5001", 0, {0, u"5001"_s, u""_s, u"600"_s, u"600"_s}, PayField::Base, {}},
      {"daily 50000",
       0,
       {3, u"50000"_s, u""_s, u""_s, u""_s},
       std::nullopt,
       {3, u"050000"_s, u"7813"_s, u"0000"_s, u"0000"_s}},
      {"overtime 900 with amounts",
       1,
       {0, u"1000"_s, u"900"_s, u"600"_s, u"600"_s},
       PayField::Overtime,
       {}},
      {"overtime 9999",
       1,
       {0, u"1000"_s, u"9999"_s, u"600"_s, u"600"_s},
       std::nullopt,
       {0, u"001000"_s, u"9999"_s, u"0600"_s, u"0600"_s}},
      {"overtime 10000", 1, {0, u"1000"_s, u"10000"_s, u"600"_s, u"600"_s}, PayField::Overtime, {}},
      {"daily overtime below base per hour",
       1,
       {3, u"8000"_s, u"999"_s, u""_s, u""_s},
       PayField::Overtime,
       {}},
      {"early 9", 0, {0, u"1000"_s, u""_s, u"9"_s, u"600"_s}, PayField::Early, {}},
      {"late 5001", 0, {0, u"1000"_s, u""_s, u"600"_s, u"5001"_s}, PayField::Late, {}},
      {"fixed",
       0,
       {1, u"200000"_s, u"1"_s, u"2"_s, u"3"_s},
       std::nullopt,
       {1, u"200000"_s, u"0000"_s, u"0000"_s, u"0000"_s}},
      {"fixed 500001", 0, {1, u"500001"_s, u""_s, u""_s, u""_s}, PayField::Base, {}},
      {"separate",
       0,
       {2, u"77"_s, u"1"_s, u"2"_s, u"3"_s},
       std::nullopt,
       {2, u"000000"_s, u"0000"_s, u"0000"_s, u"0000"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemberRoster roster = rosterOf({u"山田"_s});
    PayWorkCopy work;
    std::vector<PayRow> rows = {c.row};
    // Page 0 maps row 0 to member 0. A failure gives the field and the row within the page.
    const auto failure = payPass(rows, 0, work, roster, c.warikin, false);
    ASSERT_EQ(failure.has_value(), c.failure.has_value());
    if (failure) {
      EXPECT_EQ(failure->field, *c.failure);
      EXPECT_EQ(failure->row, 0);
    } else {
      EXPECT_EQ(rows[0], c.shown);
      EXPECT_EQ(work.parts[0].base, c.shown.base);
      EXPECT_EQ(work.parts[0].late, c.shown.late);
      EXPECT_EQ(static_cast<int>(work.parts[0].type), c.shown.type);
    }
  }
}

// The rate is used as its decimal text. 1.15f lies just below 1.15, so 1030 × 1.15f would round to
// 1184, yet the derived overtime is 1185, from 1184.5.
TEST(PayRows, DerivedOvertimeTakesTheRateAsWritten) {
  const struct {
    float mashi;
    const char* base;
    const char* overtime;
  } cases[] = {{1.15f, "1030", "1185"},
               {1.25f, "1000", "1250"},
               {1.3f, "1001", "1301"},
               {1.35f, "1010", "1364"}};
  for (const auto& c : cases) {
    MemberRoster roster = rosterOf({u"山田"_s});
    roster.gai_mashi = c.mashi;
    PayWorkCopy work;
    std::vector<PayRow> rows = {{0, QString::fromUtf8(c.base), u""_s, u"600"_s, u"600"_s}};
    ASSERT_FALSE(payPass(rows, 0, work, roster, 0, false));
    EXPECT_EQ(rows[0].overtime, QString::fromUtf8(c.overtime)) << c.mashi << " x " << c.base;
  }
}

// The message names the member, the field and its valid range, then offers OK to re-enter and
// Cancel to force the default.
TEST(PayRows, FailureMessageNamesTheMemberFieldAndRange) {
  MemberRoster roster = rosterOf({u"山田"_s});
  PayWorkCopy work;
  std::vector<PayRow> rows = {{0, u"1000"_s, u"900"_s, u"600"_s, u"600"_s}};
  const auto failure = payPass(rows, 0, work, roster, 1, false);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message,
            u"山田さんの時間外の設定があっていません。(10～9999円が有効です。また、基本給より低"
            "くは設定出来ません。)\r\n  \r\nOK=再入力。  ｷｬﾝｾﾙ=無視して進む。(強制的に規定値が"
            "入力されます。)"_s);
  // The base of the failing row was already taken over.
  EXPECT_EQ(work.parts[0].base, QStringLiteral("001000"));
}

// Page 1's rows are members 11 and 12. Without force the pass stops at row 1's base. With force
// every invalid field is filled and no failure returns: base 0 becomes 600, its derived overtime
// 750, and the early and late amounts 600.
TEST(PayRows, ForceFillsEveryInvalidFieldOfThePage) {
  MemberRoster roster = rosterOf(numbered(12));
  PayWorkCopy work;
  std::vector<PayRow> rows = {
      {0, u"1000"_s, u""_s, u"600"_s, u"600"_s},  // member 11: sound
      {0, u"0"_s, u""_s, u"1"_s, u"9000"_s},      // member 12: everything wrong
  };
  const auto first = payPass(rows, 1, work, roster, 0, false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->row, 1);
  EXPECT_TRUE(first->message.startsWith(u"人12さんの基本給"_s));
  EXPECT_FALSE(payPass(rows, 1, work, roster, 0, true));
  EXPECT_EQ(rows[1], (PayRow{0, u"000600"_s, u"0750"_s, u"0600"_s, u"0600"_s}));

  // Forced defaults differ by type: a daily base becomes 6000 and an empty fixed base becomes
  // 150000.
  rows = {{3, u"1"_s, u""_s, u""_s, u""_s}, {1, u""_s, u""_s, u""_s, u""_s}};
  EXPECT_FALSE(payPass(rows, 1, work, roster, 1, true));
  EXPECT_EQ(rows[0], (PayRow{3, u"006000"_s, u"0750"_s, u"0000"_s, u"0000"_s}));
  EXPECT_EQ(rows[1].base, u"150000"_s);

  QStringList names = numbered(12);
  work.records = QStringList(names.size());
  // Only the records of page 1's members, indexes 10 and 11, are rebuilt, each as key, type word
  // and amounts, leaving index 0 empty.
  rebuildPageRecords(work, names, 1);
  EXPECT_EQ(work.records[10], u"人11・・・日給　　006000　0750　0000　0000"_s);
  EXPECT_EQ(work.records[11], u"人12・・・固定給　150000　0000　0000　0000"_s);
  EXPECT_TRUE(work.records[0].isEmpty());
}

}  // namespace
}  // namespace narabe
