/*
 * Tests schedule files: a saved set is a main .dat file holding store 1, with .dt2 and .dt3
 * companions for stores 2 and 3, plus a .bak of the previous main file. It covers name rules, the
 * content check of a main file, save, open and delete of a set, and failures on unusable targets.
 * Crash tests fork a child that kills itself at each write step reported to the write observer.
 * After finishFileGroup and removeStrayTemporaries they require the folders to be wholly in the
 * old state or wholly in the new one.
 */
#include "files/filewindow.h"
#include "files/savedfiles.h"

#include "core/workfiles.h"
#include "store/storefile.h"

#include "support/test_support.h"

#include "core/atomicfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <map>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// members must stay within the roster's array size; each member gets a distinct name and a pay
// line keyed by nameKey.
Store storeNamed(const QString& who, int members, const QDate& sunday) {
  Store store;
  store.roster.mem_count = members;
  for (int i = 0; i < members; ++i) {
    store.roster.mem[i] = who + QString::number(i);
    store.roster.jyoho[i] = nameKey(store.roster.mem[i]) + u"時給　　001000　1250　1100　1300"_s;
  }
  store.week.sun_day = sunday;
  store.week.setName(SlotRef{0, 0}, who);
  // One named slot with one interval, so the week differs from an empty one.
  store.week.setInterval(SlotRef{0, 0}, 1, 1.0f, 5.5f);
  return store;
}

// The bytes a store file would hold.
QByteArray fileOf(const Store& store) {
  return storeFileRecord(store).encoded();
}

// The lines of a store file, to cut and change.
QStringList linesOf(const Store& store) {
  // Split on CRLF, the trailing CRLF leaves one empty item, which removeLast drops, so each item
  // is one value.
  QStringList lines = decodeCp932(fileOf(store)).split(QStringLiteral("\r\n"));
  lines.removeLast();
  return lines;
}
// The inverse of linesOf: CRLF after every line, including the last.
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
  // The stem runs up to and including the last dot of the file name only; a dot in a folder name
  // does not count, and a name with no dot gets one added.
  for (const auto& c : cases)
    EXPECT_EQ(stemOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.stem)) << c.path;
  // Replaces everything after the last dot with the given extension.
  EXPECT_EQ(companionOf(u"/f/x.y.dat"_s, "dt2"), u"/f/x.dt2"_s);
  EXPECT_EQ(defaultSaveName(QDate(2009, 4, 5)), u"2009-04-05.dat"_s);

  // A name of only half- and full-width blanks gives no name.
  EXPECT_FALSE(saveName(u"  　"_s).name);
  EXPECT_EQ(saveName(u""_s).refusal, u"ファイル名を入力して下さい。"_s);
  // Surrounding blanks are trimmed and .dat is added when there is no extension; an existing
  // extension such as .txt is kept.
  EXPECT_EQ(saveName(u" week "_s).name.value_or(QString()), u"week.dat"_s);
  EXPECT_EQ(saveName(u"week.txt"_s).name.value_or(QString()), u"week.txt"_s);
}

// Every name that could leave the shown folder, hide itself, or stand for a
// companion the save writes or removes, is refused before anything is done;
// a name refused for its length alone, or for a companion's, says so.
TEST(SavedFiles, NamesThatAreRefused) {
  // 81 of these are 243 bytes, so with ".dat" the name stays below the limit that the full 255
  // bytes exceed.
  const QString longest = QString(85, QChar(u'あ'));  // 255 bytes in UTF-8
  const QString unusable = unusableNameText();
  const QString tooLong = u"ファイル名が長すぎます。"_s;
  // usable asks whether the name may be shown and chosen at all; saveRefusal asks whether a save
  // may go ahead.
  const struct {
    QString name;
    bool usable;
    QString saveRefusal;  // empty: savable
  } cases[] = {
      {u"2009-04-05.dat"_s, true, {}},
      {u"週 シフト"_s, true, {}},
      {longest, true, tooLong},  // a save adds ".dat"
      {longest.left(81), true, {}},
      {longest + u"x"_s, false, tooLong},
      {QString(253, u'a') + u".t"_s, true, tooLong},  // its ".dt2" is 256 bytes
      {QString(251, u'a') + u".t"_s, true, {}},
      {u"../escape1.dat"_s, false, unusable},
      {u"/tmp/x.dat"_s, false, unusable},
      {u"..\\x.dat"_s, false, unusable},
      {u"."_s, false, unusable},
      {u".."_s, false, unusable},
      {u".hidden.dat"_s, false, unusable},
      {u"a\tb.dat"_s, false, unusable},
      {QStringLiteral("a") + QChar(0x7F) + QStringLiteral(".dat"), false, unusable},
      {u"x.dt2"_s, true, unusable},
      {u"x.DT3"_s, true, unusable},
      {u"x.bak"_s, true, unusable},
  };
  // A savable name has a value and an empty refusal; a refused one has no value and the listed
  // text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(usableFileName(c.name), c.usable);
    const SaveName saved = saveName(c.name);
    EXPECT_EQ(saved.name.has_value(), c.saveRefusal.isEmpty());
    EXPECT_EQ(saved.refusal, c.saveRefusal);
  }
  // Export and delete use the same length rule as saving.
  EXPECT_EQ(exportNameRefusal(longest + u"x"_s), tooLong);
  EXPECT_EQ(deleteNameRefusal(longest + u"x"_s), tooLong);
}

// The fixture file has 1274 lines; changing a single line tests one rule of checkContent at a
// time.
TEST(SavedFiles, ContentCheck) {
  const Store three = storeNamed(u"山田"_s, 3, QDate(2009, 4, 5));
  const QStringList lines = linesOf(three);
  // The item count is fixed whatever the member count, as the 1273 and 1275 cases show.
  ASSERT_EQ(lines.size(), 1274);
  const QString sizes = u"データ数が合っていません。ファイルは開けません。"_s;
  const QString count = u"登録人数が正常値でありません。ファイルは開けません。"_s;
  // Copies the lines and replaces one value; the result has the right size, so only the value rule
  // can fail.
  const auto with = [&](int line, const char* value) {
    QStringList changed = lines;
    changed[line] = QString::fromUtf8(value);
    return joined(changed);
  };
  // Only a valid file's text ends with the closing words of the open prompt; the loop derives the
  // expected valid flag from that.
  const struct {
    const char* what;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"a sound file", joined(lines), u"2009年4月5日を日曜日とするデータです。開いて下さい。"_s},
      {"1273 items", joined(lines.mid(0, 1273)), sizes},
      {"1275 items", joined(lines + QStringList{u" 0"_s}), sizes},
      {"1020 items", joined(lines.mid(0, 1020)), sizes},
      {"item 0 is 0", with(0, " 0"), count},
      {"item 0 is 31", with(0, " 31"), count},
      {"item 0 is no number", with(0, "abc"), count},
      {"item n + 7 differs", with(10, " 2"), count},
      {"a count that fits another size", with(0, " 2"), count},
  };
  // A size error takes precedence, so "1020 items" is not reported as a count error.
  for (const auto& c : cases) {
    const ContentCheck check = checkContent(c.bytes);
    EXPECT_EQ(check.text, c.text) << c.what;
    EXPECT_EQ(check.valid, c.text.endsWith(u"開いて下さい。"_s)) << c.what;
  }
}

// Each test starts with three store files in data, where store k has k members, and an empty files
// folder.
class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(data());
    for (int k = 1; k <= 3; ++k) {
      stores[k - 1] = storeNamed(QStringLiteral("S%1_").arg(k), k, QDate(2009, 4, 5));
      // The ASSERT inside SetUp stops only SetUp, and the test body still runs.
      ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), stores[k - 1]));
    }
    QDir().mkpath(files());
  }
  // Both folders are below one temporary home, so tests can copy the whole tree.
  QString data() const { return QDir(home.path()).filePath(QStringLiteral("data")); }
  QString files() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
  QString saved(const char* name) const {
    return QDir(files()).filePath(QString::fromLatin1(name));
  }

  QTemporaryDir home;
  Store stores[3];
};

// The first save creates no .bak because there is no earlier main file.
TEST_F(ScheduleTest, SaveWritesThreeFilesAndAnOverwriteKeepsTheOldMainFile) {
  QDir().mkpath(data());
  ASSERT_FALSE(saveSchedule(data(), saved("2009-04-05.dat")));
  for (int k = 1; k <= 3; ++k) {
    const char* names[3] = {"2009-04-05.dat", "2009-04-05.dt2", "2009-04-05.dt3"};
    // Each file of the set equals its store file byte for byte: .dat for store 1, .dt2 for store
    // 2, .dt3 for store 3.
    EXPECT_EQ(test::readAll(saved(names[k - 1])), test::readAll(storeFilePath(data(), k)));
  }
  EXPECT_FALSE(QFile::exists(saved("2009-04-05.bak")));

  const QByteArray first = test::readAll(saved("2009-04-05.dat"));
  const QByteArray firstDt2 = test::readAll(saved("2009-04-05.dt2"));
  // Both stores change so that the second save writes a different main file and a different .dt2.
  stores[0].week.setName(SlotRef{1, 1}, u"新人"_s);
  stores[1].week.setName(SlotRef{1, 1}, u"二号の新人"_s);
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 1), stores[0]));
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 2), stores[1]));
  ASSERT_FALSE(saveSchedule(data(), saved("2009-04-05.dat")));
  // Only the previous main file is kept as .bak; the companions are overwritten.
  EXPECT_EQ(test::readAll(saved("2009-04-05.bak")), first);
  EXPECT_EQ(test::readAll(saved("2009-04-05.dat")), test::readAll(storeFilePath(data(), 1)));
  EXPECT_NE(test::readAll(saved("2009-04-05.dt2")), firstDt2);  // no backup of companions
  // The save leaves no temporary file behind in the folder.
  EXPECT_TRUE(QDir(files()).entryList({QStringLiteral("*.narabe-*")}, QDir::Files).isEmpty());
}

// The first save writes x.dt3; removing store 3's file before the second save must remove that
// x.dt3.
TEST_F(ScheduleTest, AStoreWithoutAFileLeavesNoCompanion) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  QFile::remove(storeFilePath(data(), 3));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  EXPECT_TRUE(QFile::exists(saved("x.dt2")));
  EXPECT_FALSE(QFile::exists(saved("x.dt3")));  // the older one would belong to another week
}

// After the first save, every store file is changed, and x.dt3 goes missing from the set.
TEST_F(ScheduleTest, OpenWithoutTheDt3KeepsStoreThreesFile) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  QFile::remove(saved("x.dt3"));
  const Store changed = storeNamed(u"変更"_s, 2, QDate(2010, 1, 3));
  for (int k = 1; k <= 3; ++k) ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), changed));
  const QByteArray store3 = test::readAll(storeFilePath(data(), 3));

  // checkFile reads and checks the main file; openSchedule uses that result rather than reading it
  // again.
  const ContentCheck check = checkFile(saved("x.dat"));
  ASSERT_TRUE(check.valid) << check.text.toStdString();
  ASSERT_FALSE(openSchedule(data(), saved("x.dat"), check).failure);
  // Stores 1 and 2 take the set's files, while store 3 keeps its own, since the set has no .dt3.
  EXPECT_EQ(test::readAll(storeFilePath(data(), 1)), test::readAll(saved("x.dat")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 2)), test::readAll(saved("x.dt2")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 3)), store3);

  // The returned store is the one from the saved main file, not the changed working copy.
  const Store one = storeFromCheckedFile(check);
  EXPECT_EQ(one.week, stores[0].week);
  EXPECT_EQ(one.roster.mem[0], stores[0].roster.mem[0]);
}

// A start of 30 and an end before its start are both stored in the file as they are; opening sets
// each to 0, while the sound interval of slot {0,0} is kept.
TEST_F(ScheduleTest, OpeningCorrectsTimesAsTheStartUpDoes) {
  stores[0].week.setInterval(SlotRef{2, 2}, 1, 30.0f, 31.0f);  // a start from 24 on
  stores[0].week.setInterval(SlotRef{2, 3}, 1, 5.0f, 4.0f);    // an end before its start
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 1), stores[0]));
  const Store one = storeFromCheckedFile(checkContent(fileOf(stores[0])));
  EXPECT_EQ(one.week.start(SlotRef{2, 2}, 1), 0.0f);
  EXPECT_EQ(one.week.end(SlotRef{2, 3}, 1), 0.0f);
  EXPECT_EQ(one.week.end(SlotRef{0, 0}, 1), 5.5f);
}

// The second save turns the first main file into x.bak.
TEST_F(ScheduleTest, ABackupOpensAsAMainFileWithTheCurrentCompanions) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  const ContentCheck check = checkFile(saved("x.bak"));
  ASSERT_TRUE(check.valid);
  // Opening the .bak puts its bytes into store 1 while stores 2 and 3 still come from x.dt2 and
  // x.dt3.
  ASSERT_FALSE(openSchedule(data(), saved("x.bak"), check).failure);
  EXPECT_EQ(test::readAll(storeFilePath(data(), 1)), test::readAll(saved("x.bak")));
  EXPECT_EQ(test::readAll(storeFilePath(data(), 2)), test::readAll(saved("x.dt2")));
}

// Deleting the set removes the main file and its companions but leaves x.bak.
TEST_F(ScheduleTest, DeleteKeepsTheBackup) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  ASSERT_FALSE(deleteSchedule(saved("x.dat")));
  EXPECT_EQ(QDir(files()).entryList(QDir::Files), QStringList{u"x.bak"_s});
}

// The failed save leaves the folder empty, with no files and no hidden temporaries.
TEST_F(ScheduleTest, ASaveIntoAReadOnlyFolderLeavesNothingHalfWritten) {
  test::ReadOnlyFolder guard(files());
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  const auto failure = saveSchedule(data(), saved("x.dat"));
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->text.startsWith(u"データを保存できませんでした。"_s));
  EXPECT_TRUE(QDir(files()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The journal cannot be written (here a folder stands in its place): the
// message names the set, not the program's own journal.
TEST_F(ScheduleTest, AFailedJournalNamesTheSetSavedOrOpened) {
  // A folder at ikkatsu.dat/in blocks the journal for both a save and an open.
  const QString set = saved("x.dat");
  ASSERT_FALSE(saveSchedule(data(), set));
  ASSERT_TRUE(QDir().mkpath(QDir(data()).filePath(QStringLiteral("ikkatsu.dat/in"))));
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening);
    const std::optional<Notice> failure =
        opening ? openSchedule(data(), set, checkFile(set)).failure : saveSchedule(data(), set);
    ASSERT_TRUE(failure);
    // The message shows the set's path in native form, and the journal's name does not appear.
    EXPECT_TRUE(failure->text.contains(QDir::toNativeSeparators(set)));
    EXPECT_FALSE(failure->text.contains(u"ikkatsu"_s));
  }
}

// A folder in place of x.dt2 must make the open fail with a message rather than end the program.
TEST_F(ScheduleTest, UnreadableCompanionsAreRefusedWithoutEndingTheProgram) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  QFile::remove(saved("x.dt2"));
  ASSERT_TRUE(QDir().mkdir(saved("x.dt2")));
  const auto before = test::readAll(storeFilePath(data(), 2));
  const OpenedSchedule opened = openSchedule(data(), saved("x.dat"), checkFile(saved("x.dat")));
  ASSERT_TRUE(opened.failure);
  EXPECT_EQ(opened.failure->text, u"このファイルは読み込めません。\r\n"_s + saved("x.dt2") +
                                      u"\r\nファイルではなくフォルダです。"_s);
  // The refused open leaves store 2's file as it was.
  EXPECT_EQ(test::readAll(storeFilePath(data(), 2)), before);
  {
    QFile huge(saved("y.dat"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The sparse file takes little disk space, yet its size alone is enough for checkFile to
    // refuse it.
    ASSERT_TRUE(huge.resize(100 * 1024 * 1024));  // sparse
  }
  EXPECT_EQ(checkFile(saved("y.dat")).text,
            u"このファイルは読み込めません。ファイルが大きすぎます。"_s);
}

// --- Groups of files that change together ----------------------------------

int stepsTaken = 0;
// −1 never matches the count, so the observer kills only in a child that set its target.
int killAtStep = -1;
// Counts every write step; the process kills itself just as the step with the target number
// starts, before that step completes.
void killAt(const QString&, WriteStep) {
  if (stepsTaken++ == killAtStep) ::kill(::getpid(), SIGKILL);
}

// Runs `work` in a child killed at its step `step`; true when it was killed.
template <typename Work>
bool killedAt(int step, Work work) {
  // Each attempt runs in a fresh child, so the parent's state and its test run survive the kill.
  const pid_t pid = ::fork();
  // Child: resets the counter, installs the observer and runs the work; _exit skips atexit
  // handlers and stdio flushing, so the child does not run or repeat any of the parent's shutdown
  // work.
  if (pid == 0) {
    stepsTaken = 0;
    killAtStep = step;
    setWriteObserver(killAt);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // True only when the child ended by a signal; a child that reached _exit finished the work
  // before the target step.
  return WIFSIGNALED(status);
}

// Every regular file below a folder, by its path below it.
std::map<QString, QByteArray> tree(const QString& root) {
  // Keyed by the path relative to root, so trees under different roots compare equal when their
  // contents match.
  std::map<QString, QByteArray> files;
  // Hidden files are included, so leftover temporaries would show up as differences.
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(root).relativeFilePath(path)] = test::readAll(path);
  }
  return files;
}

// Before the open, the store files, the working store and the working store number all differ from
// the set, so a half-done open is visible.
TEST_F(ScheduleTest, AnOpenKilledAtAnyStepIsWhollyOldOrWhollyNew) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  // The stores change after the save, and store 2 is current.
  for (int k = 1; k <= 3; ++k)
    ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k),
                               storeNamed(QStringLiteral("N%1_").arg(k), 2, QDate(2010, 1, 3))));
  // markWorkingStore sets store 2 as current; a finished open leaves store 1 current.
  ASSERT_TRUE(saveWorkingStore(data(), storeNamed(u"作業中"_s, 2, QDate(2010, 1, 3))).isEmpty());
  ASSERT_FALSE(markWorkingStore(data(), 2));
  // Taken from the whole home, then filtered to data/ below, with the "data/" prefix cut off.
  const auto oldTree = tree(home.path());

  const ContentCheck check = checkFile(saved("x.dat"));
  ASSERT_TRUE(check.valid);
  // A full open on a copy gives the new state to compare against.
  QTemporaryDir done;
  test::copyFolder(data(), done.path());
  ASSERT_FALSE(openSchedule(done.path(), saved("x.dat"), check).failure);
  const auto newData = tree(done.path());

  bool killed = true;
  int step = 0;
  // Step 0 kills at the first write step; the loop stops at the first step the open outlives,
  // which shows every step before it was tested.
  for (; killed && step < 60; ++step) {
    SCOPED_TRACE(step);
    QTemporaryDir home2;
    const QString data2 = QDir(home2.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(data2);
    test::copyFolder(data(), data2);
    // The open reads the set from the shared files folder, which it does not change, so only data2
    // differs per step.
    killed = killedAt(step, [&] { openSchedule(data2, saved("x.dat"), check); });
    // What the next start does first.
    finishFileGroup(data2);
    removeStrayTemporaries(data2);
    const auto now = tree(data2);
    std::map<QString, QByteArray> oldData;
    for (const auto& [path, bytes] : oldTree)
      if (path.startsWith(QStringLiteral("data/"))) oldData[path.mid(5)] = bytes;
    // After recovery, data2 must equal one of the two states, never a mix of them.
    const bool isOld = now == oldData;
    const bool isNew = now == newData;
    EXPECT_TRUE(isOld || isNew);
    // The working store number changes together with the files it belongs to.
    EXPECT_EQ(workingStore(data2), isNew ? 1 : 2);
  }
  // Fails if 60 steps were not enough for the open to finish.
  EXPECT_FALSE(killed);
  // The open must pass more than 10 write steps, so a broken observer that never fires cannot
  // pass.
  EXPECT_GT(step, 10);
}

TEST_F(ScheduleTest, ASaveKilledAtAnyStepIsWhollyOldOrWhollyNew) {
  ASSERT_FALSE(saveSchedule(data(), saved("x.dat")));
  // With store 3 gone, a finished save removes x.dt3, so the new state differs in its set of files
  // as well as in their bytes.
  QFile::remove(storeFilePath(data(), 3));  // the save removes x.dt3 too
  ASSERT_FALSE(
      saveStoreFile(storeFilePath(data(), 1), storeNamed(u"変更"_s, 2, QDate(2010, 1, 3))));
  // Before the save, the files folder holds the set written by the first save.
  const auto oldFiles = tree(files());
  QTemporaryDir doneHome;
  test::copyFolder(home.path(), doneHome.path());
  {
    QDir().mkpath(QDir(doneHome.path()).filePath(QStringLiteral("data")));
    QDir().mkpath(QDir(doneHome.path()).filePath(QStringLiteral("files")));
    test::copyFolder(data(), QDir(doneHome.path()).filePath(QStringLiteral("data")));
    test::copyFolder(files(), QDir(doneHome.path()).filePath(QStringLiteral("files")));
  }
  // A full save on a copy gives the new files folder to compare against.
  ASSERT_FALSE(saveSchedule(QDir(doneHome.path()).filePath(QStringLiteral("data")),
                            QDir(doneHome.path()).filePath(QStringLiteral("files/x.dat"))));
  const auto newFiles = tree(QDir(doneHome.path()).filePath(QStringLiteral("files")));
  ASSERT_NE(oldFiles, newFiles);

  bool killed = true;
  int step = 0;
  // At most 40 steps; each step starts from fresh copies of both folders.
  for (; killed && step < 40; ++step) {
    SCOPED_TRACE(step);
    QTemporaryDir home2;
    const QString data2 = QDir(home2.path()).filePath(QStringLiteral("data"));
    const QString files2 = QDir(home2.path()).filePath(QStringLiteral("files"));
    QDir().mkpath(data2);
    QDir().mkpath(files2);
    test::copyFolder(data(), data2);
    test::copyFolder(files(), files2);
    // Recovery then runs on the data folder, and stray temporaries are cleared from the files
    // folder.
    killed = killedAt(step,
                      [&] { saveSchedule(data2, QDir(files2).filePath(QStringLiteral("x.dat"))); });
    finishFileGroup(data2);
    removeStrayTemporaries(files2);
    const auto now = tree(files2);
    // Each state includes x.bak and x.dt3, so keeping or dropping one of them alone would fail.
    EXPECT_TRUE(now == oldFiles || now == newFiles);
  }
  EXPECT_FALSE(killed);
  // The save must pass more than 4 write steps.
  EXPECT_GT(step, 4);
}

// Open shows a prompt, or a no-files note when there is no .dat; save proposes the date name;
// delete starts empty.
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
  // The last argument is false, unlike the second export name above.
  for (const auto& c : cases) {
    const FileWindowSetup s = fileWindowSetup(c.mode, sunday, c.hasDat, false);
    EXPECT_EQ(s.nameCaption, QString::fromUtf8(c.name)) << c.mode;
    EXPECT_EQ(s.actionCaption, QString::fromUtf8(c.action)) << c.mode;
    EXPECT_EQ(s.nameText, QString::fromUtf8(c.text)) << c.mode;
    EXPECT_EQ(s.openShown, c.open) << c.mode;
    EXPECT_FALSE(s.optionsShown);
    EXPECT_TRUE(s.noteShown);
    EXPECT_EQ(s.listCaption, u"ファイルリスト(*.dat *.bak)"_s);
    EXPECT_EQ(s.patterns, (QStringList{QStringLiteral("*.dat"), QStringLiteral("*.bak")}));
  }
  // Both .dat and .bak files are listed as set files.
  EXPECT_TRUE(looksLikeOurs(u"/f/x.dat"_s));
  EXPECT_TRUE(looksLikeOurs(u"/f/x.bak"_s));  // a save's backup
  EXPECT_FALSE(looksLikeOurs(u"/f/x.txt"_s));
  // When the chosen drive is the root, the program's own files folder is used; any other drive is
  // used as given.
  EXPECT_EQ(driveFolder(u"/"_s, u"/"_s, u"/app/files"_s), u"/app/files"_s);
  EXPECT_EQ(driveFolder(u"/media/usb"_s, u"/"_s, u"/app/files"_s), u"/media/usb"_s);
}

}  // namespace
}  // namespace narabe
