/*
 * Tests that loadWorkingStore reads the seven working files in the data folder into a Store, and
 * that saveWorkingStore writes them back. Each load case starts from a baseline of sound files. It
 * changes or removes some of them and loads into a fresh Store. It then compares the warning texts
 * shown, in order, and checks the loaded week. Further tests cover a missing data folder,
 * byte-exact round trips of code page 932 text, saving into a read-only folder, and writing back a
 * name that could not be decoded.
 */
#include "core/workfiles.h"
#include "store/store.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Each of the count copies ends in '\n', so a count of 0 gives an empty string and an empty line
// gives count bare newlines.
QString repeatLines(const QString& line, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += line + u'\n';
  return text;
}

// time.dat with every value 0 but the given ones.
QString timeDat(std::map<int, QString> values, int lines = kTimes) {
  // A value's key is its zero-based line number, and the lines parameter can make the file shorter
  // than kTimes to provoke a short-file warning.
  QString text;
  for (int k = 0; k < lines; ++k)
    text += (values.count(k) ? values[k] : QStringLiteral(" 0")) + u'\n';
  return text;
}

const QString kMissingDay =
    u"日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。"_s;
const QString kMissingYobimem =
    u"各曜日のメンバー名のデータを保存するファイルが見つかりません。メンバーは空欄に設定されます。"_s;
const QString kMissingTime =
    u"勤務データを保存するファイルが見つかりません。勤務データはクリアされます。"_s;
const QString kMissingTeabua =
    u"手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"_s;
const QString kMissingMembers =
    u"メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます。"_s;
const QString kMissingOpt =
    u"オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます。"_s;
const QString kShort = u"ファイルエラーです。読み込んだデータは保証されません。"_s;

// One table row of LoadCase: what to change from the baseline, which warnings must be shown and in
// what order, and what the loaded week must hold.
struct LoadCase {
  // Passed to SCOPED_TRACE so that a failure names its case.
  const char* what;
  // File name to content; nullopt removes the file from the sound baseline.
  std::map<QString, std::optional<QString>> files;
  // Expected notice texts in the order loadWorkingStore shows them; an empty list means no notice
  // at all.
  QStringList messages;
  // Optional; a null check compares only the messages.
  std::function<void(const StoreWeek&)> check;
};

// Builds a fresh temporary folder per case, so no case sees another's files.
void runCase(const LoadCase& c) {
  SCOPED_TRACE(c.what);
  QTemporaryDir home;
  const QString data = QDir(home.path()).filePath(QStringLiteral("data"));
  // The baseline loads without any notice (the "every file sound" case proves it), so each case's
  // messages come only from its own changes.
  std::map<QString, std::optional<QString>> files = {
      {QStringLiteral("day.dat"), QStringLiteral(" 2026\n 12\n 13\n")},
      {QStringLiteral("yobimem.dat"), repeatLines(QString(), kSlots)},
      {QStringLiteral("time.dat"), timeDat({})},
      {QStringLiteral("teabua.dat"), repeatLines(QStringLiteral(" 0  0"), kSlots)},
      {QStringLiteral("mem.dat"), u" 1\n未登録\n"_s},
      {QStringLiteral("jyoho.dat"),
       u" 8\n 1.25\n 6\n 8\n 22\n 6\n 1\n未登録・・・時給　　000000　0000　0000　0000\n"_s},
      {QStringLiteral("opt.dat"),
       repeatLines(QStringLiteral(" 0"), 11) + repeatLines(QStringLiteral("00000.00"), 6) +
           QStringLiteral(" 0\n 99999\n") + repeatLines(QStringLiteral(" 0"), 6)},
  };
  // A case entry replaces the baseline entry of the same name; a nullopt entry stays in the map
  // but is skipped when writing, so that file is absent.
  for (const auto& [name, content] : c.files) files[name] = content;
  // The data folder exists before loading, so no folder-missing notice is expected here.
  QDir().mkpath(data);
  for (const auto& [name, content] : files)
    if (content) test::writeCp932(QDir(data).filePath(name), *content);

  Store store;
  QStringList shown;
  // The final true lets the load create the data folder when it is missing; see the folder tests
  // below.
  loadWorkingStore(
      data, store,
      [&](const Notice& n) {
        // Every notice from the load is expected to be a warning with this title; only its text
        // differs per case.
        EXPECT_EQ(n.title, u"注意"_s);
        EXPECT_EQ(n.icon, Icon::Warning);
        shown.append(n.text);
      },
      true);
  // Compared as a whole list, so both a missing and an extra notice, or a change in order, fail.
  EXPECT_EQ(shown, c.messages);
  if (c.check) c.check(store.week);
}

// Runs all cases through runCase in one test; SCOPED_TRACE tells them apart.
TEST(WorkingFiles, LoadCases) {
  const SlotRef sunBlue1{0, 0};
  const LoadCase cases[] = {
      {"every file sound",
       {},
       {},
       [](const StoreWeek& w) { EXPECT_EQ(w.sun_day, QDate(2026, 12, 13)); }},
      {"every file missing",
       {{QStringLiteral("day.dat"), std::nullopt},
        {QStringLiteral("yobimem.dat"), std::nullopt},
        {QStringLiteral("time.dat"), std::nullopt},
        {QStringLiteral("teabua.dat"), std::nullopt},
        {QStringLiteral("mem.dat"), std::nullopt},
        {QStringLiteral("opt.dat"), std::nullopt}},
       {kMissingDay, kMissingYobimem, kMissingMembers, kMissingTime, kMissingOpt, kMissingTeabua},
       [](const StoreWeek& w) {
         // jyoho.dat is not removed here, and the members notice still comes between yobimem and
         // time, so notices follow load order rather than file names.
         EXPECT_EQ(w.sun_day, QDate(2001, 12, 30));
         // Beyond the default Sunday, every other field must equal a default StoreWeek, so a
         // missing file leaves nothing behind.
         EXPECT_EQ(w, [] {
           StoreWeek e;
           e.sun_day = QDate(2001, 12, 30);
           return e;
         }());
       }},
      {"day.dat ends after two values",
       {{QStringLiteral("day.dat"), QStringLiteral(" 2026\n 12\n")}},
       {kShort},
       [](const StoreWeek& w) { EXPECT_EQ(w.sun_day, QDate(2001, 12, 30)); }},
      {"day.dat empty",
       {{QStringLiteral("day.dat"), QString()}},
       {kShort},
       [](const StoreWeek& w) { EXPECT_EQ(w.sun_day, QDate(2001, 12, 30)); }},
      {"day.dat values round half to even",
       {{QStringLiteral("day.dat"), QStringLiteral("2026\n12.5\n13.5\n")}},
       {},
       [](const StoreWeek& w) { EXPECT_EQ(w.sun_day, QDate(2026, 12, 14)); }},
      {"day.dat with a month out of range rolls over",
       {{QStringLiteral("day.dat"), QStringLiteral(" 2026\n 13\n 3\n")}},
       {},
       [](const StoreWeek& w) { EXPECT_EQ(w.sun_day, QDate(2027, 1, 3)); }},
      {"yobimem.dat of 10 lines keeps those names",
       {{QStringLiteral("yobimem.dat"), repeatLines(u"名前"_s, 10)}},
       {kShort},
       [](const StoreWeek& w) {
         // A short yobimem.dat still keeps the names it has; only slots after the tenth line stay
         // empty.
         EXPECT_EQ(w.name(SlotRef{0, 9}), u"名前"_s);
         EXPECT_EQ(w.name(SlotRef{0, 10}), QString());
         EXPECT_EQ(w.name(SlotRef{6, 15}), QString());
       }},
      {"yobimem.dat lines after the 112th are ignored",
       {{QStringLiteral("yobimem.dat"), repeatLines(u"甲"_s, kSlots) + u"余り\n"_s}},
       {},
       [](const StoreWeek& w) {
         EXPECT_EQ(w.name(SlotRef{6, 15}), u"甲"_s);
       }},
      {"numbers a single cannot hold read as 0",
       {{QStringLiteral("teabua.dat"), QStringLiteral("-1e40, 1000\n 1e40  5\n") +
                                           repeatLines(QStringLiteral(" 0  0"), kSlots - 2)},
        {QStringLiteral("time.dat"), timeDat({{0, QStringLiteral(" 1e40")},
                                              {1, QStringLiteral(" 2")},
                                              {448, QStringLiteral("-1e40")},
                                              {449, QStringLiteral(" 3")}})}},
       {},
       [](const StoreWeek& w) {
         // A value outside float range reads as 0 while its neighbour on the same line still
         // loads; the first line also shows that a comma can separate the two values.
         EXPECT_EQ(w.teate(SlotRef{0, 0}), 0.0f);
         EXPECT_EQ(w.buai(SlotRef{0, 0}), 1000.0f);
         EXPECT_EQ(w.teate(SlotRef{0, 1}), 0.0f);
         EXPECT_EQ(w.buai(SlotRef{0, 1}), 5.0f);
         // Start 1e40 and end −1e40 both read as 0, while interval 2 keeps its 2 and 3.
         EXPECT_EQ(w.start(SlotRef{0, 0}, 1), 0.0f);
         EXPECT_EQ(w.end(SlotRef{0, 0}, 1), 0.0f);
         EXPECT_EQ(w.start(SlotRef{0, 0}, 2), 2.0f);
         EXPECT_EQ(w.end(SlotRef{0, 0}, 2), 3.0f);
       }},
      {"time.dat of 895 lines loads no times",
       {{QStringLiteral("time.dat"),
         timeDat({{0, QStringLiteral(" 3")}, {448, QStringLiteral(" 5")}}, 895)}},
       {kShort},
       [](const StoreWeek& w) {
         for (float t : w.f_hairetsu()) EXPECT_EQ(t, 0.0f);
       }},
      {"time.dat start 30 end 5 loads as (0, 5)",
       {{QStringLiteral("time.dat"),
         timeDat({{0, QStringLiteral(" 30")}, {448, QStringLiteral(" 5")}})}},
       {},
       [=](const StoreWeek& w) {
         // A start of 30 becomes 0 while its end of 5 is kept.
         EXPECT_EQ(w.start(sunBlue1, 1), 0.0f);
         EXPECT_EQ(w.end(sunBlue1, 1), 5.0f);
       }},
      {"time.dat start 5 end 30 loads empty",
       {{QStringLiteral("time.dat"),
         timeDat({{0, QStringLiteral(" 5")}, {448, QStringLiteral(" 30")}})}},
       {},
       [=](const StoreWeek& w) {
         // With an end of 30, both ends of the interval come out 0.
         EXPECT_EQ(w.start(sunBlue1, 1), 0.0f);
         EXPECT_EQ(w.end(sunBlue1, 1), 0.0f);
       }},
      {"time.dat markers and reversed intervals",
       {{QStringLiteral("time.dat"), timeDat({{0, QStringLiteral("-1")},
                                              {448, QStringLiteral(" 4")},
                                              {1, QStringLiteral(" 20")},
                                              {449, QStringLiteral(" 25")},
                                              {2, QStringLiteral(" 9")},
                                              {450, QStringLiteral(" 8")},
                                              {3, QStringLiteral("-1.5")},
                                              {451, QStringLiteral(" 3")},
                                              {4, QStringLiteral(".5")},
                                              {452, QStringLiteral(" 24 ")}})}},
       {},
       [=](const StoreWeek& w) {
         // −1 is kept as a start and an end of 25 is kept, while a start of −1.5 becomes 0 and
         // ".5" and " 24 " parse despite the missing digit and trailing blank.
         EXPECT_EQ(w.start(sunBlue1, 1), -1.0f);
         EXPECT_EQ(w.end(sunBlue1, 1), 4.0f);
         EXPECT_EQ(w.start(sunBlue1, 2), 20.0f);
         EXPECT_EQ(w.end(sunBlue1, 2), 25.0f);
         EXPECT_EQ(w.start(sunBlue1, 3), 0.0f);  // end before start
         EXPECT_EQ(w.end(sunBlue1, 3), 0.0f);
         EXPECT_EQ(w.start(sunBlue1, 4), 0.0f);  // below -1 becomes 0
         EXPECT_EQ(w.end(sunBlue1, 4), 3.0f);
         EXPECT_EQ(w.start(SlotRef{0, 1}, 1), 0.5f);
         EXPECT_EQ(w.end(SlotRef{0, 1}, 1), 24.0f);
       }},
      {"teabua.dat caps allowance and sales",
       {{QStringLiteral("teabua.dat"), QStringLiteral(" 100000  1000000\n 99999  999999\n") +
                                           repeatLines(QStringLiteral(" 0  0"), kSlots - 2)}},
       {},
       [](const StoreWeek& w) {
         // Allowance is capped at 99999 and sales at 999999; a value already at the cap is
         // unchanged.
         EXPECT_EQ(w.teate(SlotRef{0, 0}), 99999.0f);
         EXPECT_EQ(w.buai(SlotRef{0, 0}), 999999.0f);
         EXPECT_EQ(w.teate(SlotRef{0, 1}), 99999.0f);
       }},
      {"teabua.dat short takes nothing over",
       {{QStringLiteral("teabua.dat"), repeatLines(QStringLiteral(" 5  7"), 111)}},
       {kShort},
       [](const StoreWeek& w) {
         // 111 lines is one short of kSlots, and then no pair is taken, not even the 111 present
         // ones.
         for (float v : w.f_teate_set()) EXPECT_EQ(v, 0.0f);
         for (float v : w.f_buai_set()) EXPECT_EQ(v, 0.0f);
       }},
      {"short files report in load order",
       {{QStringLiteral("day.dat"), QStringLiteral(" 2026\n")},
        {QStringLiteral("yobimem.dat"), QStringLiteral("a\n")},
        {QStringLiteral("time.dat"), QStringLiteral(" 1\n")},
        {QStringLiteral("teabua.dat"), QStringLiteral(" 1  1\n")}},
       {kShort, kShort, kShort, kShort},
       nullptr},
  };
  for (const LoadCase& c : cases) runCase(c);
}

// With the folder absent and creation allowed, the folder notice comes before the six missing-file
// notices, in the same order as in the load cases.
TEST(WorkingFiles, MissingDataFolderIsReportedFirstAndCreated) {
  QTemporaryDir home;
  const QString data = QDir(home.path()).filePath(QStringLiteral("data"));
  Store store;
  QStringList shown;
  loadWorkingStore(
      data, store, [&](const Notice& n) { shown.append(n.text); }, true);
  EXPECT_EQ(shown,
            (QStringList{u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s,
                         kMissingDay, kMissingYobimem, kMissingMembers, kMissingTime, kMissingOpt,
                         kMissingTeabua}));
  // jyoho.dat gets no notice of its own here, unlike the other six files.
  EXPECT_TRUE(QDir(data).exists());
}

// With false as the last argument, the load must not create the data folder.
TEST(WorkingFiles, LoadingWithoutCreatingLeavesTheFolderAlone) {
  QTemporaryDir home;
  const QString data = QDir(home.path()).filePath(QStringLiteral("data"));
  Store store;
  loadWorkingStore(
      data, store, [](const Notice&) {}, false);
  EXPECT_FALSE(QDir(data).exists());
}

// A week read from files written elsewhere is written back byte for byte.
TEST(WorkingFiles, Cp932WeekRoundTripsByteExact) {
  // The fixture's data folder holds all seven files with names that use characters outside the
  // basic kana and kanji set, such as full-width and half-width forms and a comma.
  const QString source =
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data"));
  Store store;
  // Any notice fails the test, since the fixture is meant to be complete and sound.
  loadWorkingStore(
      source, store, [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); }, false);

  const StoreWeek& w = store.week;
  EXPECT_EQ(w.sun_day, QDate(2026, 12, 13));
  // Each of these names must decode to exactly these characters; a wrong mapping of one character
  // would change the bytes written back.
  EXPECT_EQ(w.name(SlotRef{0, 0}), u"山田～太郎"_s);
  EXPECT_EQ(w.name(SlotRef{0, 1}), u"佐藤―花子"_s);
  EXPECT_EQ(w.name(SlotRef{0, 8}), u"ｽｽﾞｷ・一郎"_s);
  EXPECT_EQ(w.name(SlotRef{0, 9}), u"田中　次郎"_s);
  EXPECT_EQ(w.name(SlotRef{1, 0}), u"小林,誠"_s);
  EXPECT_EQ(w.name(SlotRef{6, 15}), u"最後の人"_s);
  EXPECT_EQ(w.start(SlotRef{0, 0}, 1), -1.0f);
  EXPECT_EQ(w.end(SlotRef{0, 8}, 1), 25.0f);
  EXPECT_EQ(w.end(SlotRef{4, 15}, 4), 23.75f);
  EXPECT_EQ(w.buai(SlotRef{0, 0}), 120000.0f);
  EXPECT_EQ(w.teate(SlotRef{6, 15}), 0.5f);

  QTemporaryDir out;
  // An empty failure list means every file was written.
  EXPECT_TRUE(saveWorkingStore(out.path(), store).isEmpty());
  // The roster and options also come from the fixture, so mem.dat, jyoho.dat and opt.dat can be
  // compared below.
  EXPECT_EQ(store.roster.mem_count, 3);
  EXPECT_EQ(store.options.s_time, 6.0f);
  for (const char* name :
       {kDayFile, kYobimemFile, kTimeFile, kTeabuaFile, "mem.dat", "jyoho.dat", "opt.dat"}) {
    // The saved file must equal the fixture file byte for byte, for each of the seven files.
    EXPECT_EQ(test::readAll(dataFilePath(out.path(), name)),
              test::readAll(dataFilePath(source, name)))
        << name;
  }
}

// The first save fills the folder, so the second save meets existing files.
TEST(WorkingFiles, SaveIntoReadOnlyFolderKeepsOldFilesAndReportsEach) {
  QTemporaryDir home;
  Store store;
  store.week.sun_day = QDate(2026, 12, 13);
  ASSERT_TRUE(saveWorkingStore(home.path(), store).isEmpty());
  const QByteArray oldTime = test::readAll(dataFilePath(home.path(), kTimeFile));

  // Only the time data differs from what is on disk.
  store.week.setInterval(SlotRef{0, 0}, 1, 1.0f, 2.0f);
  test::ReadOnlyFolder guard(home.path());
  // Skipped where the folder stays writable, such as when running with root rights.
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  const QList<Notice> failures = saveWorkingStore(home.path(), store);
  // Only time.dat changed; the files that hold their bytes need no write.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].text.contains(dataFilePath(home.path(), kTimeFile)));
  // A failed write leaves the previous time.dat bytes in place.
  EXPECT_EQ(test::readAll(dataFilePath(home.path(), kTimeFile)), oldTime);
  // A failed save does not roll back the value held in memory.
  EXPECT_EQ(store.week.end(SlotRef{0, 0}, 1), 2.0f);
}

// The first slot's line starts with two bytes that do not decode, followed by a good character;
// the other slots are blank lines.
TEST(WorkingFiles, DamagedNameIsWrittenBackAsAQuestionMark) {
  QTemporaryDir dir;
  // FC FC is no code page 932 character; it reads as "？".
  QByteArray names = QByteArray("\xFC\xFC") + encodeCp932(u"田\r\n"_s);
  for (int i = 1; i < kSlots; ++i) names += "\r\n";
  test::writeBytes(dataFilePath(dir.path(), kYobimemFile), names);
  StoreWeek week;
  // No notice is expected, since the file has all kSlots lines.
  loadYobimemFile(dir.path(), week, [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); });
  EXPECT_EQ(week.name(SlotRef{0, 0}), u"？田"_s);
  // saveYobimemFile returns a value that tests false on success.
  ASSERT_FALSE(saveYobimemFile(dir.path(), week));
  EXPECT_TRUE(
      test::readAll(dataFilePath(dir.path(), kYobimemFile)).startsWith(encodeCp932(u"？田\r\n"_s)));
}

}  // namespace
}  // namespace narabe
