#include "files/export.h"
#include "files/filewindow.h"

#include "core/linerecord.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace narabe {
namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

// A weekday detail line of the slot layout, padded to `length` characters.
QString weekdayLine(int length) {
  QString line = u8("04/05(日) 山田太郎・・07:45 008037 01500 05000 014537　06:00～10:00");
  while (line.size() < length) line += u8(" ");
  return line.left(length);
}

TEST(CsvExport, WhichLinesGoAndHowTheyAreCut) {
  const QStringList detail = {weekdayLine(60), weekdayLine(61),
                              u8("04/05(日) 曜日合計　0007:45 008037"),
                              u8("――――――――――――――――――――――――")};
  const QStringList lines = csvLines(detail, false);
  ASSERT_EQ(lines.size(), 1);  // 60 characters are not enough, 61 are
  const QStringList fields = lines[0].split(u',');
  ASSERT_EQ(fields.size(), 24);
  EXPECT_EQ(fields[0], u8("04/05(日)"));
  EXPECT_EQ(fields[1], u8("山田太郎・・"));
  EXPECT_EQ(fields[2], u8("07"));
  EXPECT_EQ(fields[7], u8("014537"));
  EXPECT_EQ(fields[8], u8("06"));
  EXPECT_EQ(fields[11], u8("00"));
  EXPECT_EQ(fields[12], u8("  "));  // the blanks of the fixed columns stay

  EXPECT_TRUE(
      csvLines({u8("――――"), u8("・上記予想には、手当分・歩合給分は含んでいません。")}, false)
          .isEmpty());
}

TEST(CsvExport, ANameWithACommaOrAQuoteStaysInItsColumn) {
  EXPECT_EQ(csvField(u8("小林,誠")), u8("\"小林,誠\""));
  EXPECT_EQ(csvField(u8("a\"b")), u8("\"a\"\"b\""));
  EXPECT_EQ(csvField(u8("  07")), u8("  07"));
  const QStringList lines = csvLines(
      {u8("小林,誠・・04/05(日) 07:45 008037 01500 05000 014537　06:00～10:00　00:00～00:00")},
      true);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith(u8("\"小林,誠・・\",04/05(日),07,45,")));
}

TEST(ExportFile, TextCsvAndTheBackup) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(u8("2009-04-05曜日.txt"));
  const QStringList detail = {weekdayLine(70), u8("――")};
  ASSERT_FALSE(exportDetail(path, detail, false, false).failure);
  EXPECT_EQ(test::readAll(path), encodeCp932(detail.join(u8("\r\n")) + u8("\r\n")));
  const QByteArray first = test::readAll(path);
  ASSERT_FALSE(exportDetail(path, {u8("別")}, false, false).failure);
  EXPECT_EQ(test::readAll(QDir(dir.path()).filePath(u8("2009-04-05曜日.bak"))), first);

  const QString csv = QDir(dir.path()).filePath(u8("x.csv"));
  const ExportResult none = exportDetail(csv, {u8("――")}, false, true);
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
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    const char* reason;
  } cases[] = {{folder, "ファイルではなくフォルダです。"},
               {fifo, "通常のファイルではありません。"}};
  for (const auto& c : cases) {
    const ExportResult r = exportDetail(c.path, {u8("行")}, false, false);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text,
              u8("このファイルには書き込めません。\r\n") + c.path + u8("\r\n") + u8(c.reason));
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo(fifo).isFile());
}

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
    EXPECT_EQ(exportTypeSwitch(u8(c.name), c.csv), u8(c.result)) << c.name;
  EXPECT_EQ(fileWindowSetup(ModeExport, QDate(2009, 4, 5), false, false).nameText,
            u8("2009-04-05曜日.txt"));
  EXPECT_EQ(fileWindowSetup(ModeExport, QDate(2009, 4, 5), false, true).nameText,
            u8("2009-04-05個人.txt"));
}

}  // namespace
}  // namespace narabe
