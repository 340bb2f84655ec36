#include "files/filewindow.h"
#include "files/savedfiles.h"

#include "store/storefile.h"
#include "core/workfiles.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace narabe {
namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

Store storeNamed(const QString& who, int members, const QDate& sunday) {
  Store store;
  store.roster.mem_count = members;
  for (int i = 0; i < members; ++i) {
    store.roster.mem[i] = who + QString::number(i);
    store.roster.jyoho[i] = nameKey(store.roster.mem[i]) + u8("時給　　001000　1250　1100　1300");
  }
  store.week.sun_day = sunday;
  store.week.setName(SlotRef{0, 0}, who);
  store.week.setInterval(SlotRef{0, 0}, 1, 1.0f, 5.5f);
  return store;
}

QByteArray fileOf(const Store& store) {
  return storeFileRecord(store).encoded();
}

// The lines of a store file, to cut and change.
QStringList linesOf(const Store& store) {
  QStringList lines = decodeCp932(fileOf(store)).split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}
QByteArray joined(const QStringList& lines) {
  return encodeCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST(SavedFiles, StemsAndNames) {
  const struct {
    const char* path;
    const char* stem;
  } cases[] = {{"/home/a/files/2009-04-12.dat", "/home/a/files/2009-04-12."},
               {"/home/a.b/files/week.v2.dat", "/home/a.b/files/week."},
               {"/home/a/files/noext", "/home/a/files/noext."},
               {"/home/a/files/x.bak", "/home/a/files/x."}};
  for (const auto& c : cases) EXPECT_EQ(stemOf(u8(c.path)), u8(c.stem)) << c.path;
  EXPECT_EQ(companionOf(u8("/f/x.y.dat"), "dt2"), u8("/f/x.dt2"));
  EXPECT_EQ(defaultSaveName(QDate(2009, 4, 5)), u8("2009-04-05.dat"));

  EXPECT_FALSE(saveName(u8("  　")).name);
  EXPECT_EQ(saveName(u8("")).refusal, u8("ファイル名を入力して下さい。"));
  EXPECT_EQ(saveName(u8(" week ")).name.value_or(QString()), u8("week.dat"));
  EXPECT_EQ(saveName(u8("week.txt")).name.value_or(QString()), u8("week.txt"));
}

TEST(SavedFiles, ContentCheck) {
  const Store three = storeNamed(u8("山田"), 3, QDate(2009, 4, 5));
  const QStringList lines = linesOf(three);
  ASSERT_EQ(lines.size(), 1274);
  const QString sizes = u8("データ数が合っていません。ファイルは開けません。");
  const QString count = u8("登録人数が正常値でありません。ファイルは開けません。");
  const auto with = [&](int line, const char* value) {
    QStringList changed = lines;
    changed[line] = u8(value);
    return joined(changed);
  };
  const struct {
    const char* what;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"a sound file", joined(lines), u8("2009年4月5日を日曜日とするデータです。開いて下さい。")},
      {"1273 items", joined(lines.mid(0, 1273)), sizes},
      {"1275 items", joined(lines + QStringList{u8(" 0")}), sizes},
      {"1020 items", joined(lines.mid(0, 1020)), sizes},
      {"item 0 is 0", with(0, " 0"), count},
      {"item 0 is 31", with(0, " 31"), count},
      {"item 0 is no number", with(0, "abc"), count},
      {"item n + 7 differs", with(10, " 2"), count},
      {"a count that fits another size", with(0, " 2"), count},
  };
  for (const auto& c : cases) {
    const ContentCheck check = checkContent(c.bytes);
    EXPECT_EQ(check.text, c.text) << c.what;
    EXPECT_EQ(check.valid, c.text.endsWith(u8("開いて下さい。"))) << c.what;
  }
}

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(data());
    for (int k = 1; k <= 3; ++k) {
      stores[k - 1] = storeNamed(QStringLiteral("S%1_").arg(k), k, QDate(2009, 4, 5));
      ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), stores[k - 1]));
    }
    QDir().mkpath(files());
  }
  QString data() const { return QDir(home.path()).filePath(QStringLiteral("data")); }
  QString files() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
  QString saved(const char* name) const {
    return QDir(files()).filePath(QString::fromLatin1(name));
  }

  QTemporaryDir home;
  Store stores[3];
};

TEST_F(ScheduleTest, SaveWritesThreeFilesAndAnOverwriteKeepsTheOldMainFile) {
  QDir().mkpath(data());
  ASSERT_FALSE(saveSchedule(data(), saved("2009-04-05.dat")));
  for (int k = 1; k <= 3; ++k) {
    const char* names[3] = {"2009-04-05.dat", "2009-04-05.dt2", "2009-04-05.dt3"};
    EXPECT_EQ(test::readAll(saved(names[k - 1])), test::readAll(storeFilePath(data(), k)));
  }
  EXPECT_FALSE(QFile::exists(saved("2009-04-05.bak")));

  const QByteArray first = test::readAll(saved("2009-04-05.dat"));
  const QByteArray firstDt2 = test::readAll(saved("2009-04-05.dt2"));
  stores[0].week.setName(SlotRef{1, 1}, u8("新人"));
  stores[1].week.setName(SlotRef{1, 1}, u8("二号の新人"));
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 1), stores[0]));
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 2), stores[1]));
  ASSERT_FALSE(saveSchedule(data(), saved("2009-04-05.dat")));
  EXPECT_EQ(test::readAll(saved("2009-04-05.bak")), first);
  EXPECT_EQ(test::readAll(saved("2009-04-05.dat")), test::readAll(storeFilePath(data(), 1)));
  EXPECT_NE(test::readAll(saved("2009-04-05.dt2")), firstDt2);  // no backup of companions
  EXPECT_TRUE(QDir(files()).entryList({QStringLiteral("*.narabe-*")}, QDir::Files).isEmpty());
}

TEST_F(ScheduleTest, AStoreWithoutAFileLeavesNoCompanion) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  QFile::remove(storeFilePath(data(), 3));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  EXPECT_TRUE(QFile::exists(saved("x.dt2")));
  EXPECT_FALSE(QFile::exists(saved("x.dt3")));  // the older one would belong to another week
}

TEST_F(ScheduleTest, OpenWithoutTheDt3KeepsStoreThreesFile) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  QFile::remove(saved("x.dt3"));
  const Store changed = storeNamed(u8("変更"), 2, QDate(2010, 1, 3));
  for (int k = 1; k <= 3; ++k) ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), changed));
  const QByteArray store3 = test::readAll(storeFilePath(data(), 3));

  const ContentCheck check = checkFile(saved("x.dat"));
  ASSERT_TRUE(check.valid) << check.text.toStdString();
  ASSERT_FALSE(copyScheduleToStores(data(), saved("x.dat"), check));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 1)), test::readAll(saved("x.dat")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 2)), test::readAll(saved("x.dt2")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 3)), store3);

  const Store one = storeFromCheckedFile(check);
  EXPECT_EQ(one.week, stores[0].week);
  EXPECT_EQ(one.roster.mem[0], stores[0].roster.mem[0]);
}

TEST_F(ScheduleTest, OpeningCorrectsTimesAsTheStartUpDoes) {
  stores[0].week.setInterval(SlotRef{2, 2}, 1, 30.0f, 31.0f);  // a start from 24 on
  stores[0].week.setInterval(SlotRef{2, 3}, 1, 5.0f, 4.0f);    // an end before its start
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 1), stores[0]));
  const Store one = storeFromCheckedFile(checkContent(fileOf(stores[0])));
  EXPECT_EQ(one.week.start(SlotRef{2, 2}, 1), 0.0f);
  EXPECT_EQ(one.week.end(SlotRef{2, 3}, 1), 0.0f);
  EXPECT_EQ(one.week.end(SlotRef{0, 0}, 1), 5.5f);
}

TEST_F(ScheduleTest, ABackupOpensAsAMainFileWithTheCurrentCompanions) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  const ContentCheck check = checkFile(saved("x.bak"));
  ASSERT_TRUE(check.valid);
  ASSERT_FALSE(copyScheduleToStores(data(), saved("x.bak"), check));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 1)), test::readAll(saved("x.bak")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 2)), test::readAll(saved("x.dt2")));
}

TEST_F(ScheduleTest, DeleteKeepsTheBackup) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(deleteSchedule(saved("x.dat")));
  EXPECT_EQ(QDir(files()).entryList(QDir::Files), QStringList{u8("x.bak")});
}

TEST_F(ScheduleTest, ASaveIntoAReadOnlyFolderLeavesNothingHalfWritten) {
  test::ReadOnlyFolder guard(files());
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  const auto failure = saveSchedule(data(), saved("x.dat"));
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->text.startsWith(u8("データを保存できませんでした。")));
  EXPECT_TRUE(QDir(files()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(FileWindow, SetUpPerMode) {
  const QDate sunday(2009, 4, 5);
  const struct {
    int mode;
    bool hasDat;
    const char* name;
    const char* action;
    const char* text;
    bool open;
  } cases[] = {
      {ModeOpen, true, "内容表示", "内容確認",
       "ファイルを選んで、内容確認ボタンをクリックして下さい。", true},
      {ModeOpen, false, "内容表示", "内容確認", "有効なデータファイルはありません。", true},
      {ModeSave, false, "保存するファイル名", "保存", "2009-04-05.dat", false},
      {ModeDelete, true, "削除するファイル名", "削除", "", false},
  };
  for (const auto& c : cases) {
    const FileWindowSetup s = fileWindowSetup(c.mode, sunday, c.hasDat, false);
    EXPECT_EQ(s.nameCaption, u8(c.name)) << c.mode;
    EXPECT_EQ(s.actionCaption, u8(c.action)) << c.mode;
    EXPECT_EQ(s.nameText, u8(c.text)) << c.mode;
    EXPECT_EQ(s.openShown, c.open) << c.mode;
    EXPECT_FALSE(s.optionsShown);
    EXPECT_TRUE(s.noteShown);
    EXPECT_EQ(s.listCaption, u8("ファイルリスト(*.dat *.bak)"));
    EXPECT_EQ(s.patterns, (QStringList{QStringLiteral("*.dat"), QStringLiteral("*.bak")}));
  }
  EXPECT_TRUE(looksLikeOurs(u8("/f/x.dat")));
  EXPECT_FALSE(looksLikeOurs(u8("/f/x.bak")));
  EXPECT_EQ(driveFolder(u8("/"), u8("/"), u8("/app/files")), u8("/app/files"));
  EXPECT_EQ(driveFolder(u8("/media/usb"), u8("/"), u8("/app/files")), u8("/media/usb"));
}

}  // namespace
}  // namespace narabe
