/*
 * Covers start-up and shut-down of the main window and of its splash and waiting windows, each
 * test in a fresh temporary home. Tests build their own Session and Form1 over that home. Several
 * of them must first seed the data folder by copying the cp932_week fixture or writing marker
 * files, because load() reads the folder. The tests cover what load() does with what it finds:
 * missing files, an interrupted store switch, a store left open, an unreadable file. close() is
 * tested when it asks, writes the week or keeps it. The timed windows run on platform timers that
 * the tests fire by hand, and one test starts the built program with no display.
 */
#include "core/paths.h"
#include "core/workfiles.h"
#include "platform/fake/fake_platform.h"
#include "store/storefile.h"
#include "ui/common/picturebox.h"
#include "ui/common/taiki.h"
#include "ui/main/form1.h"
#include "ui/main/opening.h"

#include "support/test_support.h"
#include "ui/prepared_store.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// A missing box yields "<missing name>" instead of a null dereference, so the comparison fails and
// names the box.
QString boxText(const Form1& form, const char* name) {
  auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
  return edit ? edit->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

class StartupTest : public ::testing::Test {
 protected:
  // The data folder inside the temporary home, so nothing outside it is read or written.
  QString data() const { return dataDirOf(home.path()); }
  QString dataFile(const char* name) const { return dataFilePath(data(), name); }

  QTemporaryDir home;
  fake::FakePlatform fake;
};

TEST_F(StartupTest, FirstStartInAnEmptyFolderWarnsInOrderAndShowsTheDefaultWeek) {
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();

  const Notice expected[] = {
      {u"注意"_s, Icon::Warning,
       u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s},
      {u"注意"_s, Icon::Warning,
       u"日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。"_s},
      {u"注意"_s, Icon::Warning,
       u"各曜日のメンバー名のデータを保存するファイルが見つかりません。メンバーは空欄に設定されま"
       "す。"_s},
      {u"注意"_s, Icon::Warning,
       u"メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます"
       "。"_s},
      {u"注意"_s, Icon::Warning,
       u"勤務データを保存するファイルが見つかりません。勤務データはクリアされます。"_s},
      {u"注意"_s, Icon::Warning,
       u"オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます"
       "。"_s},
      {u"注意"_s, Icon::Warning,
       u"手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"_s},
  };
  // QList equality checks title, icon, text and order: the folder warning first, then one per
  // missing file.
  EXPECT_EQ(fake.messages.notices(), QList<Notice>(std::begin(expected), std::end(expected)));
  EXPECT_TRUE(QDir(data()).exists());

  const struct {
    const char* box;
    const char* text;
  } boxes[] = {{"Text9", "12/30"}, {"Text3", "12/30"}, {"Text1", "12/31"}, {"Text25", "12/31"},
               {"Text5", "1/1"},   {"Text12", "1/1"},  {"Text10", "日"},   {"Text4", "日"},
               {"Text2", "月"},    {"Text26", "月"},   {"Text38", "火"},   {"Text14", "火"},
               {"Text6", "店舗１"}};
  // Each date and each weekday appears in two boxes. Streaming the box name makes a failure say
  // which box was wrong.
  for (const auto& b : boxes) EXPECT_EQ(boxText(form, b.box), QString::fromUtf8(b.text)) << b.box;
  EXPECT_TRUE(boxText(form, "Text10") != QString());
  // In the default week, Sunday's weekday text is red and Monday's is black.
  EXPECT_TRUE(form.panel(0).weekdayLeft->palette().color(QPalette::Text) == QColor(255, 0, 0));
  EXPECT_TRUE(form.panel(1).weekdayLeft->palette().color(QPalette::Text) == QColor(0, 0, 0));
  EXPECT_EQ(form.session().view().scr_no, 0);
  // current() counts stores from 1, so 0 here is store 1, matching "店舗１" in Text6.
  EXPECT_EQ((form.session().current() - 1), 0);
  EXPECT_EQ(form.windowTitle(), u"ならべ太郎３店舗版"_s);
}

// Without a display the program says in one line that it needs one, names
// the companion, and ends with its own status; --version needs none.
TEST_F(StartupTest, WithoutADisplayTheProgramSaysSoAndEnds) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With every display variable removed, the program has no display. NARABE_HOME points it at the
  // empty temporary home.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("NARABE_HOME"), home.path());
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(NARABE_EXE), {});
  // A run that has not finished after 60000 ms aborts the test.
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 3);
  const QString said = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(said.contains(u"narabe-cli"_s)) << said.toStdString();
  // The message is exactly one line and mentions narabe-cli. The data folder is not created.
  EXPECT_EQ(said.count(u'\n'), 1);
  EXPECT_FALSE(QDir(data()).exists());

  // The QProcess keeps the environment set above, so --version also runs without a display, and it
  // succeeds.
  program.start(QStringLiteral(NARABE_EXE), {QStringLiteral("--version")});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardOutput().startsWith("narabe "));
}

TEST_F(StartupTest, NameColumnsShowTheFirstThreeDays) {
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  // The fixture folder is complete, so loading shows no message.
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  const struct {
    const char* box;
    const char* text;
  } boxes[] = {{"Text7_0", "山田～太郎"},  {"Text7_1", "佐藤―花子"}, {"Text17_0", "ｽｽﾞｷ・一郎"},
               {"Text17_1", "田中　次郎"}, {"Text30_0", "小林,誠"},  {"Text27_0", ""},
               {"Text40_7", ""},           {"Text9", "12/13"},       {"Text5", "12/15"}};
  for (const auto& b : boxes) EXPECT_EQ(boxText(form, b.box), QString::fromUtf8(b.text)) << b.box;
}

TEST_F(StartupTest, DayPicturesSitWhereTheLayoutPutsThem) {
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  const struct {
    const char* name;
    int y;
  } pictures[] = {{"Picture3", 48}, {"Picture2", 208}, {"Picture1", 368}};
  // The layout alone places the three day pictures, with no load: all at x 96, 160 apart from y
  // 48.
  for (const auto& p : pictures) {
    auto* picture = form.findChild<PictureBox*>(QString::fromLatin1(p.name));
    ASSERT_NE(picture, nullptr) << p.name;
    EXPECT_EQ(picture->pos(), QPoint(96, p.y)) << p.name;
  }
  EXPECT_EQ(form.centralWidget()->size(), QSize(768, 549));
}

TEST_F(StartupTest, ShutDownNoLeavesEverythingAsItWas) {
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  fake.messages.clear();
  form.show();
  QSignalSpy shutDown(&form, &Form1::shutDown);

  fake.messages.script(Answer::No);
  // After No, close() returns false, the window stays shown and shutDown is not emitted.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(shutDown.count(), 0);
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"プログラムを終了します。大丈夫ですか？"_s);
  EXPECT_EQ(fake.messages.shown()[0].title, u"注意"_s);
  EXPECT_EQ(fake.messages.shown()[0].buttons, Buttons::YesNo);
  // Only the lock of the running program stands.
  EXPECT_EQ(QDir(data()).entryList(QDir::Files), QStringList{QStringLiteral("narabe.lock")});
}

TEST_F(StartupTest, ShutDownYesFilesTheWeekAndClosesEveryWindow) {
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  fake.messages.clear();
  // A name is put into the week so the written names file has known content.
  test::prepareStore(form.session(), [](Store& s) { s.week.setName(SlotRef{0, 0}, u"山田"_s); });
  form.show();
  QWidget other;
  other.show();
  QSignalSpy shutDown(&form, &Form1::shutDown);

  fake.messages.script(Answer::Yes);
  EXPECT_TRUE(form.close());
  // After Yes, other top-level windows close too, and shutDown is emitted once.
  EXPECT_FALSE(other.isVisible());
  EXPECT_EQ(shutDown.count(), 1);
  EXPECT_EQ(fake.messages.shown().size(), 1);
  for (const char* name : {kDayFile, kYobimemFile, kTimeFile, kTeabuaFile})
    EXPECT_TRUE(QFile::exists(dataFile(name))) << name;
  // The names file is written in code page 932 with CRLF line ends, and it starts with the name
  // just set.
  EXPECT_TRUE(test::readAll(dataFile(kYobimemFile)).startsWith(encodeCp932(u"山田\r\n"_s)));
}

TEST_F(StartupTest, ShutDownIntoAReadOnlyFolderKeepsOldFilesAndTheWindow) {
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  form.show();
  const QByteArray oldNames = test::readAll(dataFile(kYobimemFile));
  test::prepareStore(form.session(), [](Store& s) {
    s.week.setName(SlotRef{0, 0}, u"新しい人"_s);
  });

  // Made read-only only after load and the edit, so reading and preparing still work.
  test::ReadOnlyFolder guard(data());
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  fake.messages.script(Answer::Yes);
  // The current store's file ten1.dat is written first. When that write fails, close() stops: the
  // names file keeps its old bytes, the edit stays in memory and the window stays open.
  EXPECT_FALSE(form.close());
  const auto shown = fake.messages.shown();
  // The first write, the current store's file, fails; nothing else is touched.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].text.startsWith(u"データを保存できませんでした。"_s));
  EXPECT_TRUE(shown[1].text.contains(QDir(data()).filePath(QStringLiteral("ten1.dat"))));
  EXPECT_EQ(shown[1].title, u"注意"_s);
  EXPECT_EQ(test::readAll(dataFile(kYobimemFile)), oldNames);
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u"新しい人"_s);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(StartupTest, SplashClosesAfterItsTimerAndTheLoadStopsIt) {
  Opening splash(fake.timers);
  QSignalSpy finished(&splash, &Opening::finished);
  splash.start();
  EXPECT_TRUE(splash.isVisible());
  // The splash closes on its own after one 2500 interval; firing it hides the window and emits
  // finished once.
  EXPECT_EQ(fake.timers.pendingIntervals(), QList<int>{2500});
  fake.timers.fireAll();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(finished.count(), 1);

  // Were the timer still running when the main window loads, the load stops it.
  splash.start();
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.setSplash(&splash);
  // Loading the main window stops the splash timer that the second start left pending.
  form.load();
  EXPECT_TRUE(fake.timers.pendingIntervals().isEmpty());
  EXPECT_FALSE(splash.timerRunning());
}

TEST_F(StartupTest, AClickOrAKeyEndsTheSplashAtOnce) {
  Opening splash(fake.timers);
  QSignalSpy finished(&splash, &Opening::finished);
  const std::function<void()> ends[] = {
      [&] { QTest::mouseClick(&splash, Qt::LeftButton); },
      [&] { QTest::keyClick(&splash, Qt::Key_Space); },
  };
  // Both a click and the space key end the splash at once and leave no timer pending. The loop
  // starts the splash again before each one.
  for (const auto& end : ends) {
    splash.start();
    end();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(fake.timers.pendingIntervals().isEmpty());  // the timer cannot fire again
  }
  EXPECT_EQ(finished.count(), 2);
  // A click after the splash has ended emits nothing more, so finished stays at 2.
  QTest::mouseClick(&splash, Qt::LeftButton);  // after it ended: nothing more
  EXPECT_EQ(finished.count(), 2);
}

TEST_F(StartupTest, WaitingWindowClosesItselfAfterTwoAndAHalfSeconds) {
  Taiki taiki(fake.timers);
  // The waiting window closes on a single 2500 interval, like the splash.
  taiki.showWaiting();
  EXPECT_TRUE(taiki.isVisible());
  EXPECT_EQ(taiki.windowTitle(), u"待機中"_s);
  EXPECT_EQ(fake.timers.pendingIntervals(), QList<int>{2500});
  fake.timers.fireAll();
  EXPECT_FALSE(taiki.isVisible());
}

TEST_F(StartupTest, AnUnreadableDataFileEndsTheProgramWritingNothing) {
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  QFile::remove(dataFile("mem.dat"));
  // A folder named mem.dat takes the file's place, so reading it fails.
  ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("mem.dat")));
  const QByteArray jyoho = test::readAll(dataFile("jyoho.dat"));
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  QSignalSpy abandoned(&form, &Form1::abandoned);
  // load() returns false and emits abandoned once after one warning. jyoho.dat keeps its bytes and
  // ten1.dat is not created: nothing is written.
  EXPECT_FALSE(form.load());
  EXPECT_EQ(abandoned.count(), 1);
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(
      fake.messages.shown()[0].text.startsWith(u"データファイルを読み込めませんでした。"_s));
  EXPECT_EQ(fake.messages.shown()[0].icon, Icon::Warning);
  EXPECT_EQ(test::readAll(dataFile("jyoho.dat")), jyoho);
  EXPECT_FALSE(QFile::exists(QDir(data()).filePath(QStringLiteral("ten1.dat"))));
}

TEST_F(StartupTest, AnInterruptedSwitchIsFinishedAndItsStoreIsCurrent) {
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  Store two;
  two.week.sun_day = QDate(2027, 1, 10);
  two.week.setName(SlotRef{0, 0}, u"二号店の人"_s);
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 2), two));
  // The naming marker names ten2.dat. Store 2's file holds its own Sunday and a name, so what the
  // window shows can be told apart from the fixture's.
  test::writeBytes(namingMarkerPath(data()), "ten2.dat\r\n");
  // A suffixed file beside time.dat, which the load is expected to remove.
  test::writeBytes(QDir(data()).filePath(QStringLiteral("time.dat.narabe-Ab12Cd")), " 1\r\n");

  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  EXPECT_TRUE(form.load());
  EXPECT_EQ(fake.messages.notices(),
            QList<Notice>{caution(u"前回の店舗の切り替えが途中で終わっていました。"
                                  "店舗２のデータを読み直しました。"_s)});
  EXPECT_EQ((form.session().current() - 1), 1);
  EXPECT_EQ(boxText(form, "Text6"), u"店舗２"_s);
  EXPECT_EQ(boxText(form, "Text7_0"), u"二号店の人"_s);
  EXPECT_EQ(boxText(form, "Text9"), u"1/10"_s);
  // No switch marker may remain, whatever the set of marker paths holds.
  for (const QString& marker : switchMarkerPaths(data()))
    EXPECT_FALSE(QFile::exists(marker)) << marker.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(data()).filePath(QStringLiteral("time.dat.narabe-Ab12Cd"))));
  // The day file is rewritten from store 2's Sunday: year, month and day, one per line, each with
  // a leading space and CRLF.
  EXPECT_EQ(test::readAll(dataFile(kDayFile)), QByteArray(" 2027\r\n 1\r\n 10\r\n"));
}

// The program was killed while store 3 was current: store 3's edits go
// into its file, and the program opens on store 1 as after a clean close.
TEST_F(StartupTest, AKillWhileStoreThreeWasCurrentFilesItAndOpensStoreOne) {
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  Store one;
  one.week.sun_day = QDate(2027, 1, 10);
  one.week.setName(SlotRef{0, 0}, u"一号店の人"_s);
  // Store 1's file holds a different Sunday and name, so the window shows that store 1 was opened
  // from its file.
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 1), one));
  // Read before load, when the working names are still store 3's.
  const QByteArray working = test::readAll(dataFile(kYobimemFile));
  // An empty working marker for store 3 is what makes the load treat store 3 as left open.
  test::writeBytes(workingMarkerPath(data(), 3), "");

  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  EXPECT_TRUE(form.load());
  const Notice told{u"注意"_s, Icon::Information,
                    u"前回は店舗３の編集中に終了しました。"
                    "店舗３のデータを保存し、店舗１を開きました。"_s};
  // Reported as information, not as a warning.
  EXPECT_EQ(fake.messages.notices(), QList<Notice>{told});
  EXPECT_EQ((form.session().current() - 1), 0);
  EXPECT_EQ(boxText(form, "Text6"), u"店舗１"_s);
  EXPECT_EQ(boxText(form, "Text7_0"), u"一号店の人"_s);
  EXPECT_FALSE(QFile::exists(workingMarkerPath(data(), 3)));
  Store three;
  // Store 3's file now holds the working names: the captured working bytes begin with its first
  // slot's name in code page 932.
  ASSERT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data(), 3))), three));
  ASSERT_FALSE(three.week.name(SlotRef{0, 0}).isEmpty());
  EXPECT_TRUE(working.startsWith(encodeCp932(three.week.name(SlotRef{0, 0}))));
}

}  // namespace
}  // namespace narabe::ui
