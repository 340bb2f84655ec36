/*
 * Tests the member roster's loading, saving and lookups. loadMemberFiles reads a names file and a
 * settings-and-records file from one directory into a MemberRoster, and passes each problem to a
 * Notice callback. The table cases write CP932 files into a fresh temporary directory, load them,
 * compare the collected notice texts in order, and then inspect the roster. Later tests cover the
 * thirty-member cap, the late-night band corrections, a byte-exact save and reload of a fixture,
 * the position-based PayRecord text built by nameKey and payRecordText, and the popup captions
 * looked up from the roster by name.
 */
#include "members/roster.h"
#include "members/memberfiles.h"

#include "core/workfiles.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// The expected notice when a file ends before all the lines it announces, and also when the names
// file holds more names than the roster keeps.
const QString kShort = u"ファイルエラーです。読み込んだデータは保証されません。"_s;
// The expected notice when either file is absent; in both absent cases the checks then see default
// names and records, not what the other file held.
const QString kMissing =
    u"メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます。"_s;
// A 31-character pay record read by position: the six-character name key, the wage type text, then
// the base, overtime, early and late amounts with zero padding.
const char kRecord[] = "山田・・・・時給　　001000　1250　1100　1300";

// One load scenario: what labels the trace, mem and jyoho give UTF-8 file texts that are stored as
// CP932 (nullopt leaves that file out), messages lists the notices expected in order, and check
// inspects the resulting roster.
struct RosterCase {
  const char* what;
  std::optional<const char*> mem;  // nullopt: no file
  std::optional<const char*> jyoho;
  QStringList messages;
  std::function<void(const MemberRoster&)> check;
};

TEST(MemberFiles, LoadCases) {
  const RosterCase cases[] = {
      {"sound files",
       " 2\n山田\n佐藤\n",
       " 7\n 1.5\n 5.5\n 8.25\n 22\n 5\n 2\nrec1\nrec2\n",
       {},
       [](const MemberRoster& r) {
         // The settings file gives six settings lines (gai_time, gai_mashi, asa_st, asa_ed,
         // yoru_st, yoru_ed), then a record count, then one record per member, so here 7 gives
         // gai_time and the sixth line, 5, gives yoru_ed.
         EXPECT_EQ(r.mem_count, 2);
         EXPECT_EQ(r.mem[1], u"佐藤"_s);
         EXPECT_EQ(r.jyoho[1], QStringLiteral("rec2"));
         EXPECT_EQ(r.gai_time, 7.0f);
         EXPECT_EQ(r.gai_mashi, 1.5f);
         EXPECT_EQ(r.asa_st, 5.5f);
         EXPECT_EQ(r.asa_ed, 8.25f);
         EXPECT_EQ(r.yoru_ed, 5.0f);
       }},
      {"no mem.dat",
       std::nullopt,
       " 8\n",
       {kMissing},
       [](const MemberRoster& r) { EXPECT_EQ(r, MemberRoster()); }},
      {"no jyoho.dat",
       " 1\n山田\n",
       std::nullopt,
       {kMissing},
       [](const MemberRoster& r) {
         // Without the settings file the name read from mem.dat is not kept: slot 0 holds the
         // error name and the zeroed error record.
         EXPECT_EQ(r.mem[0], u"エラー"_s);
         EXPECT_EQ(r.jyoho[0], u"エラー・・・時給　　000000　0000　0000　0000"_s);
       }},
      {"mem.dat holding 0",
       " 0\n",
       " 8\n 1.25\n 6\n 8\n 22\n 6\n 1\nrec\n",
       {},
       [](const MemberRoster& r) {
         // A count of 0 still yields one member, named with the file-error placeholder, while the
         // settings file's record is kept, and no notice is shown.
         EXPECT_EQ(r.mem_count, 1);
         EXPECT_EQ(r.mem[0], u"ファイルエラー"_s);
         EXPECT_EQ(r.jyoho[0], QStringLiteral("rec"));
       }},
      {"mem.dat empty",
       "",
       " 8\n",
       {kShort},
       [](const MemberRoster& r) { EXPECT_EQ(r.mem[0], u"エラー"_s); }},
      {"mem.dat ends early keeps the names read",
       " 3\n甲\n乙\n",
       " 8\n",
       {kShort},
       [](const MemberRoster& r) {
         // Three names are announced but only two are present: the count stays 3, the names that
         // were read are kept, slot 2 gets the error name, and the settings file's single line
         // still sets gai_time.
         EXPECT_EQ(r.mem_count, 3);
         EXPECT_EQ(r.mem[1], u"乙"_s);
         EXPECT_EQ(r.mem[2], u"エラー"_s);
         EXPECT_EQ(r.gai_time, 8.0f);
       }},
      {"line 7 holding 0 restores the default settings",
       " 1\n甲\n",
       " 6\n 2\n 5\n 9\n 23\n 5\n 0\nrec\n",
       {},
       [](const MemberRoster& r) {
         // A record count of 0 throws away the settings already read: all six return to 8, 1.25,
         // 6, 8, 22 and 6, and the record becomes the error record, with no notice.
         EXPECT_EQ(r.jyoho[0], u"エラー・・・時給　　000000　0000　0000　0000"_s);
         EXPECT_EQ(r.gai_time, 8.0f);
         EXPECT_EQ(r.gai_mashi, 1.25f);
         EXPECT_EQ(r.asa_st, 6.0f);
         EXPECT_EQ(r.asa_ed, 8.0f);
         EXPECT_EQ(r.yoru_st, 22.0f);
         EXPECT_EQ(r.yoru_ed, 6.0f);
       }},
      {"line 7 differing from mem.dat: mem.dat's count rules",
       " 2\n甲\n乙\n",
       " 8\n 1.25\n 6\n 8\n 22\n 6\n 5\nr1\nr2\nr3\n",
       {},
       [](const MemberRoster& r) {
         // The names file fixes the count: the settings file announces five records, but two
         // members are kept, and slot 2, beyond the count, holds errorPayRecord rather than r3.
         EXPECT_EQ(r.mem_count, 2);
         EXPECT_EQ(r.jyoho[1], QStringLiteral("r2"));
         EXPECT_EQ(r.jyoho[2], errorPayRecord());
       }},
      {"jyoho.dat ends early keeps the settings read",
       " 1\n甲\n",
       " 7\n 2\n",
       {kShort},
       [](const MemberRoster& r) {
         // The settings read before the file ends (7 and 2) stay, and the ones never reached, such
         // as asa_st, take their defaults.
         EXPECT_EQ(r.gai_time, 7.0f);
         EXPECT_EQ(r.gai_mashi, 2.0f);
         EXPECT_EQ(r.asa_st, 6.0f);
       }},
      {"out-of-range settings",
       " 1\n甲\n",
       " 4.5\n 3.5\n 7\n 6\n 12\n 15\n 1\nrec\n",
       {},
       [](const MemberRoster& r) {
         // gai_time 4.5 and gai_mashi 3.5 fall back to 8 and 1.25, and the late band 12 to 15
         // fails the checks exercised in LateNightBandChecks, so it returns to 22 to 6.
         EXPECT_EQ(r.gai_time, 8.0f);
         EXPECT_EQ(r.gai_mashi, 1.25f);
         EXPECT_EQ(r.asa_st, 6.0f);  // 7 after 6: the band becomes 6 to 8
         EXPECT_EQ(r.asa_ed, 8.0f);
         EXPECT_EQ(r.yoru_st, 22.0f);
         EXPECT_EQ(r.yoru_ed, 6.0f);
       }},
      {"a mem_count above 30 with no names is short",
       " 31\n",
       " 8\n",
       {kShort},
       [](const MemberRoster& r) { EXPECT_EQ(r.mem_count, 30); }},
  };
  // Each case gets its own temporary directory, so files from one case never reach the next.
  for (const RosterCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    // Contents are converted from UTF-8 and written in CP932, the encoding the loader reads.
    if (c.mem) test::writeCp932(dataFilePath(dir.path(), kMemFile), QString::fromUtf8(*c.mem));
    if (c.jyoho)
      test::writeCp932(dataFilePath(dir.path(), kJyohoFile), QString::fromUtf8(*c.jyoho));
    // A fresh roster is enough because the loader replaces its contents; the missing-file case
    // compares the result with MemberRoster() itself.
    MemberRoster roster;
    QStringList shown;
    // Notice texts are collected so that both their order and their count are compared, and so is
    // an empty list.
    loadMemberFiles(dir.path(), roster, [&](const Notice& n) { shown.append(n.text); });
    EXPECT_EQ(shown, c.messages);
    c.check(roster);
  }
}

// The file announces 31 names and holds all 31, yet only the first 30 names and records are kept,
// and the short-file notice is shown.
TEST(MemberFiles, ThirtyOneNamesKeepThirty) {
  QTemporaryDir dir;
  QString mem = QStringLiteral(" 31\n");
  for (int i = 1; i <= 31; ++i) mem += QStringLiteral("m%1\n").arg(i);
  QString jyoho = QStringLiteral(" 8\n 1.25\n 6\n 8\n 22\n 6\n 31\n");
  for (int i = 1; i <= 31; ++i) jyoho += QStringLiteral("r%1\n").arg(i);
  test::writeCp932(dataFilePath(dir.path(), kMemFile), mem);
  test::writeCp932(dataFilePath(dir.path(), kJyohoFile), jyoho);
  MemberRoster roster;
  QStringList shown;
  loadMemberFiles(dir.path(), roster, [&](const Notice& n) { shown.append(n.text); });
  // The short-file notice is the only one, even though both files are complete.
  EXPECT_EQ(shown, QStringList{kShort});
  EXPECT_EQ(roster.mem_count, 30);
  EXPECT_EQ(roster.mem[29], QStringLiteral("m30"));
  EXPECT_EQ(roster.jyoho[29], QStringLiteral("r30"));
}

TEST(MemberFiles, LateNightBandChecks) {
  struct Case {
    float st, ed, wantSt, wantEd;
  } cases[] = {
      {22, 6, 22, 6},  {6.5f, 5, 22, 5}, {12, 6, 22, 6},   {22, 10.5f, 22, 6},
      {22, 15, 22, 6}, {5, 3, 22, 6},    {16, 20, 16, 20}, {23, 20, 22, 6},
      {0, 4, 0, 4},    {2, 20, 2, 20},   {20, 18, 22, 6},  {3, 5.75f, 3, 5.75f},
  };
  for (const Case& c : cases) {
    // The single-end corrections run first, so the band check sees their results; for 6.5 to 5,
    // the start becomes 22 and the band 22 to 5 is accepted.
    float st = correctYoruSt(c.st);
    float ed = correctYoruEd(c.ed);
    correctYoruBand(st, ed);
    EXPECT_EQ(st, c.wantSt) << c.st << " to " << c.ed;
    EXPECT_EQ(ed, c.wantEd) << c.st << " to " << c.ed;
  }
}

// Written and read back, a roster is the same, and the files match bytes
// written elsewhere.
TEST(MemberFiles, Cp932RosterRoundTripsByteExact) {
  // The fixture directory holds CP932 files written elsewhere; the load and the save are both
  // compared against them.
  const QString source =
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data"));
  MemberRoster roster;
  // Any notice on the fixture fails the test, so the fixture must load without a problem.
  loadMemberFiles(source, roster, [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); });
  EXPECT_EQ(roster.mem_count, 3);
  // The full-width tilde and the full-width space inside these names must survive CP932 decoding.
  EXPECT_EQ(roster.mem[0], u"山田～太郎"_s);
  EXPECT_EQ(roster.mem[2], u"田中　次郎"_s);
  EXPECT_EQ(roster.gai_mashi, 1.3f);
  EXPECT_EQ(roster.yoru_st, 22.5f);

  QTemporaryDir out;
  // An empty optional means that the save reported no error.
  EXPECT_FALSE(mem_file(out.path(), roster).has_value());
  EXPECT_FALSE(saveJyohoFile(out.path(), roster).has_value());
  // Comparing the saved bytes with the fixture's bytes also checks that settings such as 1.3 and
  // 22.5 are written in the same number form.
  for (const char* name : {kMemFile, kJyohoFile})
    EXPECT_EQ(test::readAll(dataFilePath(out.path(), name)),
              test::readAll(dataFilePath(source, name)))
        << name;
  MemberRoster again;
  loadMemberFiles(out.path(), again, [](const Notice&) {});
  EXPECT_EQ(again, roster);
}

// PayRecord::read cuts the fields out by character position, not by separators.
TEST(PayRecord, ReadsFieldsByPosition) {
  const PayRecord full = PayRecord::read(QString::fromUtf8(kRecord));
  EXPECT_EQ(full.key, u"山田・・・・"_s);
  EXPECT_EQ(full.type, WageType::Hourly);
  EXPECT_EQ(full.base, QStringLiteral("001000"));
  EXPECT_EQ(full.overtime, QStringLiteral("1250"));
  EXPECT_EQ(full.early, QStringLiteral("1100"));
  EXPECT_EQ(full.late, QStringLiteral("1300"));
  // baseValue turns the zero-padded text 001000 into 1000.
  EXPECT_EQ(full.baseValue(), 1000.0);

  const struct {
    const char* record;
    WageType type;
  } types[] = {{"甲・・・・・固定給　200000　0000　0000　0000", WageType::Fixed},
               {"甲・・・・・別勘定　000000　0000　0000　0000", WageType::Separate},
               {"甲・・・・・日給　　008000　1200　0000　0000", WageType::Daily},
               {"甲・・・・・月給　　008000　1200　0000　0000", WageType::Hourly}};
  // The wage type comes from the type text, and text it does not know, such as the monthly type on
  // the last row, falls back to Hourly.
  for (const auto& t : types)
    EXPECT_EQ(PayRecord::read(QString::fromUtf8(t.record)).type, t.type) << t.record;

  // A bare key: hourly with empty amounts of value 0.
  const PayRecord bare = PayRecord::read(u"山田・・・・"_s);
  // A key with nothing after it has no type text, so it is Hourly, and every amount is empty with
  // a value of 0.
  EXPECT_EQ(bare.type, WageType::Hourly);
  EXPECT_TRUE(bare.typeText.isEmpty());
  EXPECT_TRUE(bare.base.isEmpty());
  EXPECT_TRUE(bare.late.isEmpty());
  EXPECT_EQ(bare.lateValue(), 0.0);
}

TEST(PayRecord, NameKeyAndRecordText) {
  // nameKey keeps at most four characters of the name and pads with middle dots to six: 山田 gets
  // four dots, 山田～太郎 is cut to 山田～太 plus two dots, and an empty name gives six dots.
  EXPECT_EQ(nameKey(u"山田"_s), u"山田・・・・"_s);
  EXPECT_EQ(nameKey(u"山田～太郎"_s), u"山田～太・・"_s);
  EXPECT_EQ(nameKey(QString()), u"・・・・・・"_s);
  // payRecordText pads the base to six digits and the other amounts to four, and rebuilds kRecord
  // exactly, 31 characters long.
  EXPECT_EQ(payRecordText(nameKey(u"山田"_s), WageType::Hourly, 1000, 1250, 1100, 1300),
            QString::fromUtf8(kRecord));
  EXPECT_EQ(payRecordText(nameKey(u"山田"_s), WageType::Hourly, 1000, 1250, 1100, 1300).size(), 31);
}

TEST(PayRecord, FieldsCountCharactersBeyondTheBasicPlane) {
  // Such a name is refused at registration, yet one typed into a slot or
  // read from elsewhere must not shift the record's fields.
  const QString key = nameKey(u"𠮷田"_s);
  // 𠮷 takes two UTF-16 units but counts as one character, so the key is 𠮷田 plus four dots.
  EXPECT_EQ(key, u"𠮷田・・・・"_s);
  const PayRecord r = PayRecord::read(key + u"時給　　001000　1250　1100　1300"_s);
  EXPECT_EQ(r.key, key);
  EXPECT_EQ(r.type, WageType::Hourly);
  EXPECT_EQ(r.base, QStringLiteral("001000"));
  EXPECT_EQ(r.overtime, QStringLiteral("1250"));
  EXPECT_EQ(r.early, QStringLiteral("1100"));
  EXPECT_EQ(r.late, QStringLiteral("1300"));
}

// When two members share a name, the last one's record (index 2, daily) supplies the captions: the
// name, the type text, and the four amounts, each followed by 円.
TEST(PayPopup, CaptionsOfTheLastMemberOfThatName) {
  MemberRoster roster;
  roster.mem_count = 3;
  roster.mem[0] = u"山田"_s;
  roster.jyoho[0] = QString::fromUtf8(kRecord);
  roster.mem[1] = u"佐藤"_s;
  roster.jyoho[1] = u"佐藤・・・・固定給　200000　0000　0000　0000"_s;
  roster.mem[2] = u"山田"_s;
  roster.jyoho[2] = u"山田・・・・日給　　008000　1200　0000　0000"_s;

  const std::array<QString, 6> twin = payPopupCaptions(u"山田"_s, roster);
  EXPECT_EQ(twin, (std::array<QString, 6>{u"山田"_s, u"日給　"_s, u"008000円"_s, u"1200円"_s,
                                          u"0000円"_s, u"0000円"_s}));
  // For a name that is not found, the name is still shown and the other five captions read なし; an
  // empty name gets なし as well.
  const auto none = payPopupCaptions(u"山田太郎"_s, roster);
  EXPECT_EQ(none[0], u"山田太郎"_s);
  for (int k = 1; k < 6; ++k) EXPECT_EQ(none[k], u"なし"_s);
  EXPECT_EQ(payPopupCaptions(QString(), roster)[1], u"なし"_s);
  // A name beyond mem_count is no member.
  roster.mem_count = 1;
  EXPECT_EQ(payPopupCaptions(u"佐藤"_s, roster)[1], u"なし"_s);
}

}  // namespace
}  // namespace narabe
