/*
 * Tests the export of a detail listing as text or CSV. csvLines picks the detail rows long enough
 * to carry the fixed columns and cuts them into fields, and csvField quotes the fields that need
 * it. exportDetail writes code page 932 with CRLF endings, keeps the previous file as a .bak, and
 * reports targets it cannot write to. exportTypeSwitch and fileWindowSetup choose the proposed
 * file name.
 */
#include "files/export.h"
#include "files/filewindow.h"

#include "core/linerecord.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A weekday detail line of the slot layout, padded to `length` characters.
QString weekdayLine(int length) {
  // Pads with spaces, then cuts, so the result is exactly length characters for any length.
  QString line = u"04/05(日) 山田太郎・・07:45 008037 01500 05000 014537　06:00～10:00"_s;
  while (line.size() < length) line += u" "_s;
  return line.left(length);
}

// Of the four lines, only the slot line of 61 characters becomes a CSV row; the shorter slot line,
// the day total and the rule are dropped.
TEST(CsvExport, WhichLinesGoAndHowTheyAreCut) {
  const QStringList detail = {weekdayLine(60), weekdayLine(61),
                              u"04/05(日) 曜日合計　0007:45 008037"_s,
                              u"――――――――――――――――――――――――"_s};
  const QStringList lines = csvLines(detail, false);
  ASSERT_EQ(lines.size(), 1);  // 60 characters are not enough, 61 are
  // Fields are split on bare commas, which is sound here because no field holds a comma.
  const QStringList fields = lines[0].split(u',');
  ASSERT_EQ(fields.size(), 24);
  EXPECT_EQ(fields[0], u"04/05(日)"_s);
  EXPECT_EQ(fields[1], u"山田太郎・・"_s);
  EXPECT_EQ(fields[2], u"07"_s);
  EXPECT_EQ(fields[7], u"014537"_s);
  EXPECT_EQ(fields[8], u"06"_s);
  EXPECT_EQ(fields[11], u"00"_s);
  // Fixed columns are cut by position, so a blank column comes through as two spaces rather than
  // being trimmed.
  EXPECT_EQ(fields[12], u"  "_s);  // the blanks of the fixed columns stay

  // Lines that carry no slot data give no rows at all.
  EXPECT_TRUE(csvLines({u"――――"_s, u"・上記予想には、手当分・歩合給分は含んでいません。"_s}, false)
                  .isEmpty());
}

// A field is quoted when it holds a comma or a double quote, and inner quotes are doubled; "  07"
// needs neither and is left as it is.
TEST(CsvExport, ANameWithACommaOrAQuoteStaysInItsColumn) {
  EXPECT_EQ(csvField(u"小林,誠"_s), u"\"小林,誠\""_s);
  EXPECT_EQ(csvField(u"a\"b"_s), u"\"a\"\"b\""_s);
  EXPECT_EQ(csvField(u"  07"_s), u"  07"_s);
  // The true argument selects the layout where the name comes first, ahead of the date.
  const QStringList lines = csvLines(
      {u"小林,誠・・04/05(日) 07:45 008037 01500 05000 014537　06:00～10:00　00:00～00:00"_s},
      true);
  ASSERT_EQ(lines.size(), 1);
  // The quoted name stays one field, and the date and time fields follow after it.
  EXPECT_TRUE(lines[0].startsWith(u"\"小林,誠・・\",04/05(日),07,45,"_s));
}

// A text export writes each line, including the last, followed by CRLF, in code page 932.
TEST(ExportFile, TextCsvAndTheBackup) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(u"2009-04-05曜日.txt"_s);
  const QStringList detail = {weekdayLine(70), u"――"_s};
  ASSERT_FALSE(exportDetail(path, detail, false, false).failure);
  EXPECT_EQ(test::readAll(path), encodeCp932(detail.join(u"\r\n"_s) + u"\r\n"_s));
  const QByteArray first = test::readAll(path);
  // Writing over an existing export first keeps the old bytes in a .bak with the same stem.
  ASSERT_FALSE(exportDetail(path, {u"別"_s}, false, false).failure);
  EXPECT_EQ(test::readAll(QDir(dir.path()).filePath(u"2009-04-05曜日.bak"_s)), first);

  const QString csv = QDir(dir.path()).filePath(u"x.csv"_s);
  // A CSV export with no data rows reports nothing and creates no file.
  const ExportResult none = exportDetail(csv, {u"――"_s}, false, true);
  EXPECT_TRUE(none.nothing);
  EXPECT_FALSE(QFile::exists(csv));
}

// Only a working file that cannot be read ends the program; an export that
// cannot be written says so and that is all.
TEST(ExportFile, AFolderOrAFifoIsNoTarget) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath(QStringLiteral("a.txt"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = QDir(dir.path()).filePath(QStringLiteral("b.txt"));
  // A named pipe exists but is not a regular file; opening it to write could block, so it must be
  // refused before any write.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Each reason follows the fixed message and the path, separated by CRLF.
  const struct {
    QString path;
    const char* reason;
  } cases[] = {{folder, "ファイルではなくフォルダです。"},
               {fifo, "通常のファイルではありません。"}};
  for (const auto& c : cases) {
    const ExportResult r = exportDetail(c.path, {u"行"_s}, false, false);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text, u"このファイルには書き込めません。\r\n"_s + c.path + u"\r\n"_s +
                                   QString::fromUtf8(c.reason));
  }
  // A refused export leaves both targets as they were.
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// Only a lowercase .txt or .csv extension is swapped; a blank name gets a default untitled name,
// and uppercase or other extensions pass through unchanged.
TEST(ExportName, TextAndCsvSwitch) {
  const struct {
    const char* name;
    bool csv;
    const char* result;
  } cases[] = {{"2009-04-05曜日.txt", true, "2009-04-05曜日.csv"},
               {"2009-04-05曜日.csv", false, "2009-04-05曜日.txt"},
               {"", true, "無題.csv"},
               {"  ", false, "無題.txt"},
               {"WEEK.TXT", true, "WEEK.TXT"},
               {"week.dat", true, "week.dat"}};
  for (const auto& c : cases)
    EXPECT_EQ(exportTypeSwitch(QString::fromUtf8(c.name), c.csv), QString::fromUtf8(c.result))
        << c.name;
  // In export mode the proposed name is the date plus a suffix chosen by the last argument, always
  // ending in .txt here.
  EXPECT_EQ(fileWindowSetup(ModeExport, QDate(2009, 4, 5), false, false).nameText,
            u"2009-04-05曜日.txt"_s);
  EXPECT_EQ(fileWindowSetup(ModeExport, QDate(2009, 4, 5), false, true).nameText,
            u"2009-04-05個人.txt"_s);
}

}  // namespace
}  // namespace narabe
