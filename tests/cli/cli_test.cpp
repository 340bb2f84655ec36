/*
 * Exercises the narabe-cli commands in two ways: in-process through cli::run, which returns the
 * exit code and fills a buffer for each output stream, and as the built executable through
 * QProcess wherever raw file-name bytes, the two separate streams or the PDF files matter. Data
 * comes from shared fixtures, copied into temporary folders whenever a test writes, or from stores
 * and files a test builds itself. In every case shown the exit code has one meaning: 0 for an
 * answer, warnings included, 1 for a refusal or unreadable data, and 2 for unusable arguments
 * together with the usage text. The CliPlan fixture at the end sets up one need and one available
 * member for the plan command.
 */
#include "cli/cli.h"
#include "core/atomicfile.h"
#include "core/workfiles.h"
#include "staffing/availability.h"
#include "staffing/demand.h"
#include "store/storefile.h"

#include "support/test_support.h"
#include "support/three_stores.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QPointF>
#include <QProcess>
#include <QScopeGuard>

#include <sys/stat.h>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// The outcome of one in-process run: the exit code and every byte written to each stream.
struct CliRun {
  int code;
  QByteArray out;
  QByteArray err;
};

// The arguments come without the program name; code holds 0 only until run returns.
CliRun cli(const QStringList& args) {
  CliRun r{0, {}, {}};
  r.code = cli::run(args, r.out, r.err);
  return r;
}

// Names containing ～, ― and a full-width space must come out of the code page 932 fixture as these
// exact characters.
TEST(CliJson, PrintsTheWeekOfTheDataFolder) {
  const CliRun r = cli({QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
                        QStringLiteral("json")});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty());
  const QJsonObject root = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(root.value(QStringLiteral("sun_day")).toString(), QStringLiteral("2026-12-13"));
  const QJsonArray slotList = root.value(QStringLiteral("slots")).toArray();
  ASSERT_EQ(slotList.size(), 112);
  const QJsonObject first = slotList[0].toObject();
  EXPECT_EQ(first.value(QStringLiteral("name")).toString(), u"山田～太郎"_s);
  EXPECT_EQ(first.value(QStringLiteral("times")).toArray()[0].toArray(), (QJsonArray{-1, 4}));
  EXPECT_EQ(first.value(QStringLiteral("times")).toArray()[1].toArray(), (QJsonArray{5.5, 9.25}));
  EXPECT_EQ(first.value(QStringLiteral("teate")).toDouble(), 1500);
  EXPECT_EQ(first.value(QStringLiteral("buai")).toDouble(), 120000);
  // A comma inside a name stays part of the name.
  EXPECT_EQ(slotList[16].toObject().value(QStringLiteral("name")).toString(), u"小林,誠"_s);
  const QJsonObject roster = root.value(QStringLiteral("roster")).toObject();
  EXPECT_EQ(roster.value(QStringLiteral("mem_count")).toInt(), 3);
  EXPECT_EQ(roster.value(QStringLiteral("mem")).toArray(),
            (QJsonArray{u"山田～太郎"_s, u"佐藤―花子"_s, u"田中　次郎"_s}));
  EXPECT_EQ(roster.value(QStringLiteral("jyoho")).toArray()[1].toString(),
            u"佐藤―花・・固定給　200000　0000　0000　0000"_s);
  EXPECT_EQ(roster.value(QStringLiteral("gai_mashi")).toDouble(), 1.3);
  EXPECT_EQ(roster.value(QStringLiteral("yoru_ed")).toDouble(), 5.75);
  const QJsonObject options = root.value(QStringLiteral("options")).toObject();
  EXPECT_EQ(options.value(QStringLiteral("s_time")).toDouble(), 6);
  EXPECT_EQ(options.value(QStringLiteral("miman")).toInt(), 2);
  EXPECT_EQ(options.value(QStringLiteral("shisoku")).toArray(), (QJsonArray{2, 4, 0, 0, 0, 0}));
  // The options keep both the zero-padded text of each value as stored and its number, so
  // "-0012.50" is also -12.5.
  EXPECT_EQ(options.value(QStringLiteral("atai_str")).toArray()[3].toString(),
            QStringLiteral("-0012.50"));
  EXPECT_EQ(options.value(QStringLiteral("atai")).toArray(),
            (QJsonArray{0.05, 0, 0, -12.5, 0, 9999.99}));
  EXPECT_EQ(options.value(QStringLiteral("kagen")).toDouble(), -100);
  EXPECT_EQ(options.value(QStringLiteral("jyogen")).toDouble(), 5000);
  // Members appear in this order.
  EXPECT_TRUE(r.out.startsWith("{\"sun_day\": \"2026-12-13\", \"slots\": [{\"name\": "));
}

// An empty home still gets an answer from defaults, with a notice on stderr for each missing file,
// and no folder is made.
TEST(CliJson, MessagesGoToStandardErrorAndNothingIsCreated) {
  QTemporaryDir home;
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  EXPECT_EQ(r.code, 0);
  const QStringList lines = QString::fromUtf8(r.err).split(u'\n', Qt::SkipEmptyParts);
  // Seven notices, the first for the missing folder and the last for the allowance and sales file.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], u"注意: データを保存しておくフォルダが見つかりません。"_s);
  EXPECT_EQ(lines[6],

            u"注意: "
            "手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"_s);
  EXPECT_FALSE(QDir(QDir(home.path()).filePath(QStringLiteral("data"))).exists());
  // With no day file the week falls back to the Sunday 2001-12-30.
  EXPECT_EQ(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("sun_day")).toString(),
            QStringLiteral("2001-12-30"));
}

TEST(CliCommission, PrintsTheCommissionUnderTheStoresOptions) {
  const QString home = test::fixture(QStringLiteral("cp932_week"));
  // Sales times 0.05, then none; kagen -100, jyogen 5000, halves rounded up.
  const struct {
    const char* sales;
    const char* out;
  } cases[] = {{"1000", "50\n"},
               {"1010", "51\n"},
               {"0", "0\n"},
               {"1000000", "5000\n"},
               {"-10000", "-99\n"}};  // kagen -100, then trunc(-100 + 0.5)
  for (const auto& c : cases) {
    const CliRun r = cli({QStringLiteral("--home"), home, QStringLiteral("commission"),
                          QString::fromLatin1(c.sales)});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QByteArray(c.out)) << c.sales;
    EXPECT_TRUE(r.err.isEmpty());
  }
}

TEST(CliCommission, DivisionByZeroIsReportedOnStandardError) {
  QTemporaryDir home;
  // Written in code page 932, one number per line, in the shape of the program's options file.
  QString opt = QStringLiteral(" 0\n 0\n 0\n 0\n 0\n 3\n 4\n 0\n 0\n 0\n 0\n");
  for (int k = 0; k < 6; ++k) opt += QStringLiteral("00000.00\n");
  opt += QStringLiteral(" 0\n 99999\n");
  for (int k = 0; k < 6; ++k) opt += QStringLiteral(" 0\n");
  test::writeCp932(QDir(home.path()).filePath(QStringLiteral("data/opt.dat")), opt);
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("commission"),
                        QStringLiteral("1000")});
  // A division by zero is a warning: exit 0, a result of 0, and one line on stderr.
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, QByteArray("0\n"));
  EXPECT_EQ(QString::fromUtf8(r.err),
            u"注意: 計算式の中に、ゼロでの割算がありました。結果は０となります。\n"_s);
}

// A store file named with --store-file is read on its own, in a home that has no data folder.
TEST(CliJson, StoreFileIsReadAsTheStoreSwitchReadsIt) {
  QTemporaryDir dir;
  Store store;
  store.roster.mem_count = 2;
  store.roster.mem[0] = u"未登録"_s;
  store.roster.mem[1] = u"佐藤"_s;
  store.week.sun_day = QDate(2027, 2, 7);
  store.week.setTeate(SlotRef{0, 1}, 100000.0f);  // no cap in a store file
  store.options.s_time = 9.0f;
  const QString path = storeFilePath(dir.path(), 2);
  // saveStoreFile gives a false value when it wrote the file.
  ASSERT_FALSE(saveStoreFile(path, store));
  const QByteArray before = test::readAll(path);

  const CliRun r = cli({QStringLiteral("--home"), dir.path(), QStringLiteral("json"),
                        QStringLiteral("--store-file"), path});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.err.isEmpty());
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(o.value(QStringLiteral("sun_day")).toString(), QStringLiteral("2027-02-07"));
  EXPECT_EQ(o.value(QStringLiteral("slots")).toArray()[1].toObject().value(QStringLiteral("teate")),
            100000);
  EXPECT_EQ(o.value(QStringLiteral("roster")).toObject().value(QStringLiteral("mem")).toArray(),
            (QJsonArray{u"未登録"_s, u"佐藤"_s}));
  EXPECT_EQ(o.value(QStringLiteral("options")).toObject().value(QStringLiteral("s_time")), 9);
  // Reading writes nothing.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ten2.dat")});
  EXPECT_EQ(test::readAll(path), before);

  // A damaged file prints what it gives with the file error message.
  test::writeBytes(path, before.left(300));
  // Only the first 300 bytes remain; no --home is given, and the command still exits 0, prints
  // JSON that parses, and adds one warning line.
  const CliRun damaged = cli({QStringLiteral("json"), QStringLiteral("--store-file"), path});
  EXPECT_EQ(damaged.code, 0);
  EXPECT_EQ(QString::fromUtf8(damaged.err),
            u"注意: ファイルエラーです。読み込んだデータは保証されません。\n"_s);
  EXPECT_FALSE(QJsonDocument::fromJson(damaged.out).isNull());

  const QString missing = QDir(dir.path()).filePath(QStringLiteral("ten3.dat"));
  const CliRun none = cli({QStringLiteral("json"), QStringLiteral("--store-file"), missing});
  // A missing store file is a refusal: exit 1, nothing on stdout, and the path in the message.
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.out.isEmpty());
  EXPECT_EQ(QString::fromUtf8(none.err), u"注意: ファイルが見つかりません。"_s + missing + u'\n');
}

TEST(CliSummary, PrintsTheSummaryAndDetailLines) {
  const QString home = test::fixture(QStringLiteral("cp932_week"));
  const CliRun weekday = cli({QStringLiteral("--home"), home, QStringLiteral("summary")});
  EXPECT_EQ(weekday.code, 0);
  EXPECT_TRUE(weekday.err.isEmpty());
  QStringList lines = QString::fromUtf8(weekday.out).split(u'\n');
  ASSERT_EQ(lines.size(), 21);  // 20 lines, each ended by a line break
  EXPECT_EQ(lines[1], u"12/14(月)　0002:45 000:30 000:00 002:15 000:00 00000 000000 　01"_s);
  EXPECT_EQ(lines[9], u"固定給分の週換算　　＝  0046666円"_s);
  EXPECT_TRUE(lines[20].isEmpty());

  const CliRun member = cli({QStringLiteral("--home"), home, QStringLiteral("summary"),
                             QStringLiteral("--detail"), QStringLiteral("--member")});
  EXPECT_EQ(member.code, 0);
  lines = QString::fromUtf8(member.out).split(u'\n');
  EXPECT_EQ(lines[1], u"佐藤―花子・0000:00 000:00 000:00 000:00 000:00 00000  000000   0"_s);
  EXPECT_EQ(lines[3], u"集計不可・・0054:15"_s);
  EXPECT_TRUE(lines[8].isEmpty());
  EXPECT_EQ(lines[10], u"山田～太郎・個人合計 007:45 008037 01500 05000 014537"_s);
  EXPECT_EQ(lines[11], u"★★★個人別月間予想 033:13 034446"_s);
}

TEST(CliSummary, DivisionByZeroGoesToStandardError) {
  QTemporaryDir home;
  // The fixture's data is copied so that its options file can be replaced without touching the
  // fixture.
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")),
      QDir(home.path()).filePath(QStringLiteral("data")));
  OptionSet options;
  options.shisoku = {3, 4, 4, 4, 4, 4};  // divide by 0
  // saveOptFile gives a false value on success.
  ASSERT_FALSE(saveOptFile(QDir(home.path()).filePath(QStringLiteral("data")), options));
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("summary")});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(QString::fromUtf8(r.err),
            u"注意: "
            "歩合の計算式の中に、ゼロでの割算がありました。歩合給は０となります。"
            "\n"_s);
  // After the warning the summary is still printed, starting from Sunday 12/13.
  EXPECT_TRUE(r.out.startsWith(u"12/13(日)"_s.toUtf8()));
}

TEST(CliJson, UnusableArgumentsGiveUsageAndExitCode2) {
  // Each list fails a different check: no command, --home without a folder, a misspelled command,
  // an extra word, --store-file without a path, a repeated flag, an unknown flag, and commission
  // without exactly one plain number.
  const QStringList bad[] = {
      {},
      {QStringLiteral("--home")},
      {QStringLiteral("jsn")},
      {QStringLiteral("json"), QStringLiteral("extra")},
      {QStringLiteral("json"), QStringLiteral("--store-file")},
      {QStringLiteral("summary"), QStringLiteral("--member"), QStringLiteral("--member")},
      {QStringLiteral("summary"), QStringLiteral("--all")},
      {QStringLiteral("commission")},
      {QStringLiteral("commission"), QStringLiteral("12abc")},
      {QStringLiteral("commission"), QStringLiteral("1"), QStringLiteral("2")}};
  for (const QStringList& args : bad) {
    const CliRun r = cli(args);
    // Each gives exit 2, with the usage on stderr and nothing on stdout.
    EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.err.startsWith("usage: narabe-cli"));
    EXPECT_TRUE(r.out.isEmpty());
  }
}

// Asked for, the usage goes to standard output and the version is one line;
// both end with 0.
TEST(CliJson, HelpAndVersionAreAnswers) {
  const CliRun help = cli({QStringLiteral("--help")});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.startsWith("usage: narabe-cli"));
  EXPECT_TRUE(help.err.isEmpty());
  const CliRun version = cli({QStringLiteral("--version")});
  EXPECT_EQ(version.code, 0);
  // NARABE_VERSION is a string macro joined to the literals at compile time.
  EXPECT_EQ(version.out, QByteArray("narabe-cli " NARABE_VERSION "\n"));
}

// A file name in bytes that are no UTF-8 is written as those bytes.
TEST(CliExport, AFileNameIsTheSystemsBytes) {
  QTemporaryDir out;
  QProcess process;
  // The shell's printf turns the octal escape into one byte that is not UTF-8 on its own; $0, $1
  // and $2 are the program, the home and the output folder, and exec makes the program's exit code
  // the shell's.
  process.start(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"),
       QStringLiteral("exec \"$0\" --home \"$1\" export \"$2/$(printf 'w\\351k.txt')\""),
       QString::fromUtf8(NARABE_CLI_EXE), test::fixture(QStringLiteral("cp932_week")), out.path()});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  struct stat st {};
  // A stat call on the raw bytes shows that the file got exactly that name.
  EXPECT_EQ(::stat((QFile::encodeName(out.path()) + "/w\xe9k.txt").constData(), &st), 0);
}

// A program folder named in bytes that are no UTF-8 is found and read.
TEST(CliHome, AFolderNameIsTheSystemsBytes) {
  QTemporaryDir dir;
  const QString plain = QDir(dir.path()).filePath(QStringLiteral("plain"));
  test::copyFolder(test::fixture(QStringLiteral("cp932_week/data")),
                   QDir(plain).filePath(QStringLiteral("data")));
  // The byte 0xFF never occurs in UTF-8, so this folder name cannot be read as UTF-8 text.
  const std::filesystem::path folder(QFile::encodeName(dir.path()).toStdString() + "/h\xff");
  std::filesystem::rename(QFile::encodeName(plain).toStdString(), folder);
  // The oddly named folder is removed when the scope ends, failed assertions included.
  const auto removeFolder = qScopeGuard([&] { std::filesystem::remove_all(folder); });
  // Named relative to the working folder, as a user types it.
  QProcess process;
  process.setWorkingDirectory(dir.path());
  // The shell passes the raw byte name relative to the working folder set above.
  process.start(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --home \"$(printf 'h\\377')\" json"),
       QString::fromUtf8(NARABE_CLI_EXE)});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const CliRun expected =
      cli({QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
           QStringLiteral("json")});
  // Read through the byte name, the copied data gives the same JSON as the fixture itself.
  EXPECT_EQ(process.readAllStandardOutput(), expected.out);
}

// Run as a real process, stdout gets only the JSON and stderr only the notices about the empty
// home.
TEST(CliJson, TheExecutableWritesStdoutAndStderrApart) {
  QTemporaryDir home;
  QProcess process;
  process.start(QString::fromUtf8(NARABE_CLI_EXE),
                {QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(process.readAllStandardOutput().startsWith("{\"sun_day\": \"2001-12-30\""));
  EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).startsWith(u"注意: "_s));
}

TEST(CliSafety, NamedFoldersAndFilesThatAreNotDataAreRefused) {
  QTemporaryDir home;
  const QString missing = QDir(home.path()).filePath(QStringLiteral("nowhere"));
  // mem.dat is made as a folder, so the data file exists but cannot be read.
  ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data/mem.dat")));
  // A missing named home, a device file given as a store file, and a data file that is a folder
  // are all refused with exit 1.
  const struct {
    QStringList args;
    const char* message;
  } cases[] = {
      {{QStringLiteral("--home"), missing, QStringLiteral("json")}, "フォルダが見つかりません。"},
      {{QStringLiteral("--home"), missing, QStringLiteral("summary")},
       "フォルダが見つかりません。"},
      {{QStringLiteral("json"), QStringLiteral("--store-file"), QStringLiteral("/dev/zero")},
       "データファイルを読み込めませんでした。"},
      {{QStringLiteral("--home"), home.path(), QStringLiteral("json")},
       "データファイルを読み込めませんでした。"},
      {{QStringLiteral("--home"), home.path(), QStringLiteral("summary")},
       "データファイルを読み込めませんでした。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message)))
        << r.err.toStdString();
    // No message offers to create anything, and the missing home still does not exist afterwards.
    EXPECT_FALSE(QString::fromUtf8(r.err).contains(u"作成します"_s));
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(CliSafety, AnUnreadableOptFileStopsTheCommission) {
  QTemporaryDir home;
  // opt.dat is a folder here; the commission stops with exit 1 and names the file in its message.
  ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data/opt.dat")));
  const CliRun r = cli(
      {QStringLiteral("--home"), home.path(), QStringLiteral("commission"), QStringLiteral("100")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(QString::fromUtf8(r.err).contains(u"data/opt.dat"_s));
}

TEST(CliJson, HugeNumbersNeverReachTheOutput) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("ten2.dat"));
  QByteArray bytes = test::readAll(test::fixture(QStringLiteral("store_files/ten1.dat")));
  QList<QByteArray> lines = bytes.split('\n');
  ASSERT_GT(lines.size(), 1200);
  // 1e40 lies beyond the range of a float, so reading it as one overflows to infinity.
  lines[17 + 112] = " 1e40\r";   // the first start
  lines[17 + 1131] = "-1e40\r";  // the first allowance
  test::writeBytes(path, lines.join('\n'));
  const CliRun r = cli({QStringLiteral("json"), QStringLiteral("--store-file"), path});
  EXPECT_EQ(r.code, 0);
  // JSON has no infinity or NaN, so neither may appear, and the output must still parse.
  EXPECT_FALSE(r.out.contains("inf"));
  EXPECT_FALSE(r.out.contains("nan"));
  QJsonParseError error{};
  QJsonDocument::fromJson(r.out, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);
}

// The text of a PDF with each word's box, through poppler's pdftotext.
QString bboxOf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // On any failure this returns empty text, so every word lookup then misses.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CliPrint, ShiftPageIsOneA4PageWithTextWhereTheLayoutPutsIt) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QTemporaryDir out;
  const QString pdf = QDir(out.path()).filePath(QStringLiteral("week.pdf"));
  QProcess process;
  process.start(QString::fromUtf8(NARABE_CLI_EXE),
                {QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
                 QStringLiteral("print"), QStringLiteral("shift"), QStringLiteral("--pdf"), pdf});
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString facts = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << facts.toStdString();
  EXPECT_TRUE(facts.contains(QStringLiteral("(A4)"))) << facts.toStdString();

  // Twips / 20 are points from the page's top-left corner.
  const QString words = bboxOf(pdf);
  // The regex takes the xMin and yMin of the first element whose text is exactly the word.
  const auto at = [&](const QString& word) -> QPointF {
    const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                                QRegularExpression::escape(word) + QStringLiteral("<"));
    const auto m = re.match(words);
    // A missing word lands at -1000, -1000, far from every expected spot, so its check fails and
    // prints the point.
    if (!m.hasMatch()) return QPointF(-1000, -1000);
    return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
  };
  const auto near = [](QPointF got, double xTwips, double yTwips) {
    // The allowed error is 2 points on each axis; 20 twips make one point.
    return std::abs(got.x() - xTwips / 20) <= 2 && std::abs(got.y() - yTwips / 20) <= 2;
  };
  const QPointF title = at(u"シフト勤務表"_s);
  // The title's 200 and 15700 twips are 10 and 785 points.
  EXPECT_TRUE(near(title, 200, 15700)) << title.x() << ", " << title.y();
  static const char* const headers[7] = {"12/13(日)", "12/14(月)", "12/15(火)", "12/16(水)",
                                         "12/17(木)", "12/18(金)", "12/19(土)"};
  for (int d = 0; d < 7; ++d) {
    const QPointF h = at(QString::fromUtf8(headers[d]));
    // Each day's header lies 2200 twips lower: d = 1 is expected at 2300 twips, 115 points from
    // the top.
    EXPECT_TRUE(near(h, 100, 2200 * d + 100)) << headers[d] << " at " << h.x() << ", " << h.y();
  }
}

TEST(CliPrint, EveryLayoutWritesAPdfAndABadOneIsRefused) {
  QTemporaryDir out;
  for (const char* layout : {"small", "simple"}) {
    const QString pdf =
        QDir(out.path()).filePath(QString::fromLatin1(layout) + QStringLiteral(".pdf"));
    QProcess process;
    process.start(
        QString::fromUtf8(NARABE_CLI_EXE),
        {QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
         QStringLiteral("print"), QString::fromLatin1(layout), QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << layout;
    // Every PDF file begins with %PDF.
    EXPECT_TRUE(test::readAll(pdf).startsWith("%PDF")) << layout;
  }
  // An unknown layout is a usage error, exit 2.
  const CliRun r = cli({QStringLiteral("print"), QStringLiteral("wide"), QStringLiteral("--pdf"),
                        QDir(out.path()).filePath(QStringLiteral("x.pdf"))});
  EXPECT_EQ(r.code, 2);
}

// The check prints its verdict on stdout, and exits 0 only for a file that can be opened.
TEST(CliCheck, PrintsTheContentCheckAndExitsByIt) {
  QTemporaryDir dir;
  const QString good = QDir(dir.path()).filePath(QStringLiteral("2026-12-13.dat"));
  test::writeBytes(good, test::readAll(test::fixture(QStringLiteral("store_files/ten1.dat"))));
  const QString bad = QDir(dir.path()).filePath(QStringLiteral("short.dat"));
  // A file holding a single item, so the count of items is wrong.
  test::writeBytes(bad, " 3\r\n");
  const struct {
    QString path;
    int code;
    const char* text;
  } cases[] = {
      {good, 0, "2026年12月13日を日曜日とするデータです。開いて下さい。"},
      {bad, 1, "データ数が合っていません。ファイルは開けません。"},
      {QDir(dir.path()).filePath(QStringLiteral("none.dat")), 1, "ファイルが見つかりません。"}};
  for (const auto& c : cases) {
    const CliRun r = cli({QStringLiteral("check"), c.path});
    EXPECT_EQ(r.code, c.code) << c.text;
    EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(c.text) + u'\n');
  }
}

TEST(CliRules, TheFindingsOfTheThreeStores) {
  QTemporaryDir home;
  // writeThreeStores fills the home with three stores' data, and threeStoresFindings is the output
  // expected for it.
  test::writeThreeStores(home.path());
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("rules")});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, test::threeStoresFindings());
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  // With the 44 h limit 田中's 42 h are within it.
  const CliRun small = cli({QStringLiteral("--home"), home.path(), QStringLiteral("rules"),
                            QStringLiteral("--week-limit"), QStringLiteral("44")});
  // A higher limit drops the weekly-hours finding but keeps the rest-day one.
  EXPECT_FALSE(small.out.contains("week40"));
  EXPECT_TRUE(small.out.contains("restday"));
  // A clean week prints nothing; a bad limit is a usage error.
  QTemporaryDir clean;
  // A home with no data has nothing to report.
  EXPECT_EQ(cli({QStringLiteral("--home"), clean.path(), QStringLiteral("rules")}).out,
            QByteArray());
  // 48 is not accepted as a limit, so it gives exit 2.
  EXPECT_EQ(cli({QStringLiteral("--home"), home.path(), QStringLiteral("rules"),
                 QStringLiteral("--week-limit"), QStringLiteral("48")})
                .code,
            2);
}

// The working files hold store 2 (a program running on it, or a crash in
// it) while ten2.dat still holds store 2 as it was before the switch.
TEST(CliRules, TheStoreTheWorkingFilesHoldIsReadFromThem) {
  QTemporaryDir home;
  test::writeThreeStores(home.path());
  const QString data = dataDirOf(home.path());
  Store two;
  // Store 2 as ten2.dat holds it becomes the working store.
  ASSERT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data, 2))), two));
  ASSERT_TRUE(saveWorkingStore(data, two).isEmpty());
  // A copy with Monday's first slot cleared goes back into ten2.dat, so ten2.dat and the working
  // files now differ.
  Store stale = two;
  stale.week.setName(SlotRef{1, 0}, QString());
  stale.week.setInterval(SlotRef{1, 0}, 1, 0, 0);
  ASSERT_FALSE(saveStoreFile(storeFilePath(data, 2), stale));
  // An empty marker file for store 2 says that the working files hold that store.
  test::writeBytes(workingMarkerPath(data, 2), "");
  const QByteArray crash = u"前回は店舗２の編集中に終了しました"_s.toUtf8();

  // After a crash: the week as the working files hold it, and the message.
  CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("rules")});
  EXPECT_EQ(r.code, 0);
  // The findings are the three stores' own, so store 2 came from the working files and not from
  // ten2.dat.
  EXPECT_EQ(r.out, test::threeStoresFindings());
  EXPECT_TRUE(r.err.contains(crash)) << r.err.toStdString();

  // While a program holds the folder nothing crashed: no message.
  QLockFile lock(lockFilePath(data));
  // tryLock(0) takes the lock at once or fails; while it is held it stands for a running program.
  ASSERT_TRUE(lock.tryLock(0));
  r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("rules")});
  EXPECT_EQ(r.out, test::threeStoresFindings());
  EXPECT_FALSE(r.err.contains(crash)) << r.err.toStdString();
}

// A group of files a kill left pending: the commands show what the next
// start will show, and write nothing.
TEST(CliJson, APendingGroupIsReadAsTheNextStartCompletesIt) {
  QTemporaryDir home;
  test::writeThreeStores(home.path());
  const QString data = dataDirOf(home.path());
  const QString day = dataFilePath(data, kDayFile);
  // A temporary file named with day.dat's prefix and a suffix, holding a new Sunday.
  const QByteArray temporary = temporaryPrefixOf(QFile::encodeName(day)) + "-Ab12Cd";
  test::writeBytes(QFile::decodeName(temporary), dayRecord(QDate(2027, 1, 3)).encoded());
  // The journal lists that temporary file and data/day.dat, both names hex-encoded, as one pending
  // group.
  test::writeBytes(groupJournalPath(data),
                   "narabe file group 2\nR " +
                       temporary.mid(temporary.lastIndexOf('/') + 1).toHex() + ' ' +
                       QByteArray("data/day.dat").toHex() + '\n');
  const QByteArray dayBefore = test::readAll(day);
  const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  EXPECT_EQ(r.code, 0);
  // The JSON shows the pending Sunday, 2027-01-03, as a next start would.
  EXPECT_TRUE(r.out.startsWith("{\"sun_day\": \"2027-01-03\"")) << r.out.left(40).toStdString();
  // Yet day.dat and the journal are left as they were, so completing the group stays with the next
  // start.
  EXPECT_EQ(test::readAll(day), dayBefore);
  EXPECT_TRUE(QFile::exists(groupJournalPath(data)));
  // Another command in the same process reads the disk again.
  QTemporaryDir plain;
  // A second home in the same process reads 2026-12-13, so nothing of the pending group is kept
  // between runs.
  test::writeThreeStores(plain.path());
  EXPECT_TRUE(cli({QStringLiteral("--home"), plain.path(), QStringLiteral("json")})
                  .out.startsWith("{\"sun_day\": \"2026-12-13\""));
}

TEST(CliIcs, WritesTheWeekOfOneMemberOrEveryone) {
  QTemporaryDir home;
  test::writeThreeStores(home.path());
  const QString all = QDir(home.path()).filePath(QStringLiteral("all.ics"));
  const CliRun everyone = cli({QStringLiteral("--home"), home.path(), QStringLiteral("ics"), all});
  EXPECT_EQ(everyone.code, 0) << everyone.err.toStdString();
  const QByteArray text = test::readAll(all);
  EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR"));
  // Ten events cover every member across the three stores, one of them 田中 at store 3.
  EXPECT_EQ(text.count("BEGIN:VEVENT"), 10);
  EXPECT_TRUE(text.contains(u"SUMMARY:田中 店舗３"_s.toUtf8()));
  const QString one = QDir(home.path()).filePath(QStringLiteral("one.ics"));
  EXPECT_EQ(cli({QStringLiteral("--home"), home.path(), QStringLiteral("ics"),
                 QStringLiteral("--member"), u"山田"_s, one})
                .code,
            0);
  EXPECT_EQ(test::readAll(one).count("BEGIN:VEVENT"), 2);
  const CliRun nobody =
      cli({QStringLiteral("--home"), home.path(), QStringLiteral("ics"), QStringLiteral("--member"),
           u"鈴木"_s, QDir(home.path()).filePath(QStringLiteral("none.ics"))});
  // A member with no work gives exit 1, and no file is made.
  EXPECT_EQ(nobody.code, 1);
  EXPECT_TRUE(QString::fromUtf8(nobody.err).contains(u"このメンバーの勤務はありません。"_s));
  EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("none.ics"))));
}

TEST(CliHeadcount, TheWeekAndTheStoreFiles) {
  const CliRun current = cli({QStringLiteral("--home"), test::fixture(QStringLiteral("cp932_week")),
                              QStringLiteral("headcount")});
  ASSERT_EQ(current.code, 0);
  const QStringList lines = QString::fromUtf8(current.out).split(u'\n', Qt::SkipEmptyParts);
  // One line per day: the day's letter, a space and 96 quarter-hour counts, 24 × 4.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[0].startsWith(u"日 1111111111111111000000"_s));
  EXPECT_EQ(lines[6].size(), 2 + 96);

  QTemporaryDir home;
  QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("data")));
  const CliRun missing = cli({QStringLiteral("--home"), home.path(), QStringLiteral("headcount"),
                              QStringLiteral("--store"), QStringLiteral("2")});
  EXPECT_EQ(missing.code, 0);
  EXPECT_TRUE(missing.err.isEmpty());
  // A store with no file counts as empty: all zeros and no warning.
  EXPECT_TRUE(QString::fromUtf8(missing.out).startsWith(u"日 "_s + QString(96, u'0')));

  // A ten3.dat holding one item is damaged; its counts still print, with the file error warning.
  test::writeBytes(QDir(home.path()).filePath(QStringLiteral("data/ten3.dat")), " 1\r\n");
  const CliRun damaged = cli({QStringLiteral("--home"), home.path(), QStringLiteral("headcount"),
                              QStringLiteral("--store"), QStringLiteral("3")});
  EXPECT_EQ(damaged.code, 0);
  EXPECT_TRUE(QString::fromUtf8(damaged.err).contains(u"ファイルエラーです。"_s));
  // 4 is not a store, so it is a usage error with exit 2.
  EXPECT_EQ(cli({QStringLiteral("headcount"), QStringLiteral("--store"), QStringLiteral("4")}).code,
            2);
}

// --required: count/required/shortfall per quarter hour, from the store's
// required headcount.
TEST(CliHeadcount, RequiredPeopleAndTheShortfall) {
  QTemporaryDir home;
  test::copyFolder(QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(u"data"_s),
                   QDir(home.path()).filePath(u"data"_s));
  const QString csv = QDir(home.path()).filePath(u"need.csv"_s);
  // Two people every hour of Sunday.
  QString text = u"曜日"_s;
  // A header of 曜日 and 0時 to 23時, then Sunday's row with 2 in each of the 24 hours.
  for (int h = 0; h < 24; ++h) text += QStringLiteral(",%1時").arg(h);
  text += u"\n日"_s + u",2"_s.repeated(24) + u"\n"_s;
  test::writeCp932(csv, text);
  ASSERT_EQ(
      cli({u"--home"_s, home.path(), u"demand"_s, u"import"_s, u"--store"_s, u"1"_s, csv}).code, 0);
  const CliRun r = cli({u"--home"_s, home.path(), u"headcount"_s, u"--required"_s});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 7);
  // Sunday's first quarter hour: one person of two.
  EXPECT_TRUE(lines[0].startsWith(u"日 1/2/1 "_s)) << lines[0].toStdString();
  // The weekday plus 96 quarter-hour fields.
  EXPECT_EQ(lines[0].split(u' ').size(), 1 + 96);
  EXPECT_TRUE(lines[1].startsWith(u"月 "_s));
  // Monday needs nobody, so its fields end in /0/0.
  EXPECT_TRUE(lines[1].contains(u"/0/0"_s));
}

// The imports check every line first: a bad line writes nothing; a good file
// replaces the data file; a running program's folder is not written.
TEST(CliImport, EveryBadLineIsSaidAndNothingIsWritten) {
  QTemporaryDir home;
  const QString data = QDir(home.path()).filePath(u"data"_s);
  QDir().mkpath(data);
  const QString csv = QDir(home.path()).filePath(u"in.csv"_s);
  const QString header = u"名前,最大時間,最小時間,日,月,火,水,木,金,土\n"_s;
  const QString good = u"佐藤,0,0,休み,9:00-17:00,休み,休み,休み,休み,休み\n"_s;
  test::writeCp932(
      csv, header + good + u"鈴木,x\n"_s + u"田中,5,9,休み,休み,休み,休み,休み,休み,休み\n"_s);
  const QStringList import{u"--home"_s, home.path(), u"availability"_s, u"import"_s, csv};
  CliRun r = cli(import);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(QString::fromUtf8(r.err),
            u"3行目: 項目の数が10ではありません。\n"
            "4行目: 週の最小時間：最大時間より多くできません。\n"_s);
  // Both bad lines are reported and nothing is written, not even the good line.
  EXPECT_FALSE(QFile::exists(QDir(data).filePath(u"kibou.dat"_s)));

  test::writeCp932(csv, header + good);
  {
    // The held lock stands for a running program: the import refuses with a message about it and
    // leaves kibou.dat absent, and the lock is released at the closing brace.
    QLockFile lock(lockFilePath(data));
    ASSERT_TRUE(lock.tryLock(0));
    r = cli(import);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(u"起動中"_s));
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(u"kibou.dat"_s)));
  }
  // With the lock released, the same file imports.
  r = cli(import);
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  const QString back = QDir(home.path()).filePath(u"out.csv"_s);
  ASSERT_EQ(cli({u"--home"_s, home.path(), u"availability"_s, u"export"_s, back}).code, 0);
  // Exporting again gives back the imported file byte for byte.
  EXPECT_EQ(test::readAll(back), test::readAll(csv));
}

TEST(CliExport, WritesWhatTheFileWindowWrites) {
  QTemporaryDir out;
  const QString home = test::fixture(QStringLiteral("cp932_week"));
  // The plain-text and CSV forms, by weekday and by member, are each compared with a stored copy.
  for (const auto& [flags, expected] :
       {std::pair{QStringList{}, "yobi.txt"},
        {QStringList{QStringLiteral("--csv")}, "yobi.csv"},
        {QStringList{QStringLiteral("--member")}, "kojin.txt"},
        {QStringList{QStringLiteral("--member"), QStringLiteral("--csv")}, "kojin.csv"}}) {
    const QString path = QDir(out.path()).filePath(QString::fromLatin1(expected));
    const CliRun r = cli(QStringList{QStringLiteral("--home"), home, QStringLiteral("export")} +
                         flags + QStringList{path});
    EXPECT_EQ(r.code, 0) << expected;
    EXPECT_EQ(test::readAll(path), test::readAll(test::fixture(QStringLiteral("export/") +
                                                               QString::fromLatin1(expected))));
  }
  // Again: the old file becomes the .bak.
  const QString again = QDir(out.path()).filePath(QStringLiteral("yobi.txt"));
  EXPECT_EQ(cli({QStringLiteral("--home"), home, QStringLiteral("export"), again}).code, 0);
  // Writing over yobi.txt keeps the old file as yobi.bak.
  EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("yobi.bak"))));

  QTemporaryDir empty;
  // An empty home has no valid data, so the export fails with exit 1 and writes no file.
  const CliRun none =
      cli({QStringLiteral("--home"), empty.path(), QStringLiteral("export"),
           QStringLiteral("--csv"), QDir(out.path()).filePath(QStringLiteral("none.csv"))});
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(
      QString::fromUtf8(none.err).contains(u"有効なデータがありません。書き込めませんでした。"_s));
  EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("none.csv"))));
}

}  // namespace
}  // namespace narabe

namespace narabe {
namespace {

// The code page 932 week, 田中 available Monday 9-18 and store 1 needing
// one person 10-14 that day.
class CliPlan : public ::testing::Test {
 protected:
  // Copies the fixture's data into the home, then saves 田中's availability and store 1's need; each
  // save gives false on success.
  void SetUp() override {
    test::copyFolder(test::fixture(QStringLiteral("cp932_week/data")), data());
    Availability a;
    a.name = u"田中　次郎"_s;
    a.days[1] = {false, {{9 * 60, 18 * 60}}};
    ASSERT_FALSE(saveAvailability(data(), {a}));
    Demand d;
    // Hour indexes 4 to 7 of Monday come out as 10:00 to 14:00 in the plan below.
    for (int h = 4; h < 8; ++h) d.need[1][static_cast<size_t>(h)] = 1;
    ASSERT_FALSE(saveDemand(data(), 1, d));
  }
  QString data() const { return dataDirOf(home.path()); }
  // Runs plan on this home with the given flags after the command.
  CliRun plan(QStringList flags) {
    return cli(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("plan")} + flags);
  }
  QTemporaryDir home;
};

TEST_F(CliPlan, PrintsTheShiftsAndTheTotalAndWritesUnlessADryRun) {
  const QByteArray time = test::readAll(QDir(data()).filePath(QStringLiteral("time.dat")));
  // One shift on Monday, in store 1's blue row 2, then the total unmet time of 0:00.
  const QByteArray expected = "2026-12-14\t1\t青2\t田中　次郎\t10:00\t14:00\t\ntotal\t0:00\t";
  const CliRun dry = plan({QStringLiteral("--dry-run")});
  EXPECT_EQ(dry.code, 0) << dry.err.toStdString();
  EXPECT_TRUE(dry.out.startsWith(expected)) << dry.out.toStdString();
  EXPECT_TRUE(dry.out.endsWith("\t0.0\n")) << dry.out.toStdString();
  // --dry-run leaves time.dat as it was.
  EXPECT_EQ(test::readAll(QDir(data()).filePath(QStringLiteral("time.dat"))), time);

  const CliRun written = plan({QStringLiteral("--stores"), QStringLiteral("1"),
                               QStringLiteral("--time-limit"), QStringLiteral("5")});
  EXPECT_EQ(written.code, 0) << written.err.toStdString();
  // The written run prints the same plan, and json then shows the shift as hours 4 to 8 of its
  // slot.
  EXPECT_EQ(written.out, dry.out);
  const CliRun after = cli({QStringLiteral("--home"), home.path(), QStringLiteral("json")});
  EXPECT_TRUE(after.out.contains("\"name\": \"田中　次郎\", \"times\": [[4, 8]"));
}

TEST_F(CliPlan, RefusalsAndBadArguments) {
  // Only store 1 has a need, so asking for store 2 alone is refused with exit 1; the other cases
  // fail argument checks with exit 2, and their empty expected text matches any stderr.
  const struct {
    QStringList flags;
    int code;
    QString err;
  } cases[] = {
      {{QStringLiteral("--stores"), QStringLiteral("2")}, 1, u"作成する店舗がありません。"_s},
      {{QStringLiteral("--stores"), QStringLiteral("1,1")}, 2, {}},
      {{QStringLiteral("--stores"), QStringLiteral("4")}, 2, {}},
      {{QStringLiteral("--time-limit"), QStringLiteral("0")}, 2, {}},
      {{QStringLiteral("--time-limit")}, 2, {}},
      {{QStringLiteral("--fast")}, 2, {}},
  };
  for (const auto& c : cases) {
    const CliRun r = plan(c.flags);
    EXPECT_EQ(r.code, c.code) << c.flags.join(u' ').toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.err)) << r.err.toStdString();
  }
  // Without the availability file the plan is refused with exit 1.
  ASSERT_TRUE(QFile::remove(QDir(data()).filePath(QString::fromLatin1(kAvailabilityFile))));
  const CliRun none = plan({});
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(QString::fromUtf8(none.err).contains(u"希望シフトが登録されていません。"_s));
}

}  // namespace
}  // namespace narabe
