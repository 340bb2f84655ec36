/*
 * Checks the labour-time check window (Rodo) and the calendar export window (IcsWindow) against
 * three stores that writeThreeStores puts into a temporary home. The fixture builds, in order, the
 * home folder, the platform, a Session over that folder and the main window over both. Members are
 * built in declaration order and destroyed in reverse, so each exists before the next uses it.
 * Findings are read back as text lines, so each expected list fixes both their wording and their
 * order. Later edits go through the session or the menus, and the open window is expected to
 * follow them.
 */
#include "ui/rules/rodo.h"
#include "core/paths.h"
#include "ui/ics/icswindow.h"

#include "platform/fake/fake_platform.h"
#include "ui/main/form1.h"

#include "support/test_support.h"
#include "support/three_stores.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

class RodoTest : public ::testing::Test {
 protected:
  // The stores are written before load() reads them. The assertion ends the test if loading showed
  // any message.
  void SetUp() override {
    test::writeThreeStores(home.path());
    form.load();
    form.show();
    ASSERT_TRUE(fake.messages.shown().isEmpty());
  }
  // Screenshots are taken only when NARABE_SHOTS names a folder. Each visible window is saved as
  // "<test>-<objectName>.png".
  void TearDown() override {
    const QString dir = qEnvironmentVariable("NARABE_SHOTS");
    if (dir.isEmpty()) return;
    const QString test =
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (QWidget* w :
         {static_cast<QWidget*>(form.rulesWindow()), static_cast<QWidget*>(form.icsWindow())})
      if (w->isVisible())
        w->grab().save(QDir(dir).filePath(test + u'-' + w->objectName() + u".png"_s));
  }
  Rodo* rodo() { return form.rulesWindow(); }
  void press(const char* name) {
    QTest::mouseClick(rodo()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }

  QTemporaryDir home;
  fake::FakePlatform fake;
  // Uses home's path, so home must be declared above this member.
  Session session{home.path()};
  // Built last, from the session and the platform declared above it.
  Form1 form{session, fake.platform()};
};

TEST_F(RodoTest, TheMenuShowsTheFindingsOfTheThreeStores) {
  form.findChild<QAction*>(QStringLiteral("mnu_sousa_rodo"))->trigger();
  ASSERT_TRUE(rodo()->isVisible());
  EXPECT_EQ(rodo()->windowTitle(), u"労働時間チェック"_s);
  // Six findings with the default weekly limit: two for 田中 in store 3, two for 山田 across stores 1
  // and 2, and two for 佐藤 in store 1.
  EXPECT_EQ(rodo()->lines(),
            (QStringList{u"12/13～12/19 田中　店舗３　週40時間を超えています（42時間）"_s,
                         u"12/13～12/19 田中　店舗３　休日がありません"_s,
                         u"12/14(月) 山田　店舗１・店舗２　店舗１ 9:00～13:00 と 店舗２ "
                         "12:00～17:00 が重なっています"_s,
                         u"12/14(月) 山田　店舗１・店舗２　休憩が足りません（労働 8時間、休憩 "
                         "0分、必要 45分）"_s,
                         u"12/16(水) 佐藤　店舗１　休憩が足りません（労働 9時間、休憩 "
                         "0分、必要 1時間）"_s,
                         u"12/16(水) 佐藤　店舗１　1日8時間を超えています（9時間）"_s}));
  EXPECT_TRUE(rodo()->findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());

  // 44 h: kept in its file, and 田中's 42 h are within it.
  QTest::mouseClick(rodo()->findChild<QRadioButton*>(QStringLiteral("Option1_1")), Qt::LeftButton);
  // Choosing the second option writes 44 to rodo.dat at once. 田中's 42 hours then fall within the
  // limit, so six findings become five.
  EXPECT_EQ(test::readAll(QDir(form.dataDir()).filePath(QStringLiteral("rodo.dat"))),
            QByteArray(" 44\r\n"));
  EXPECT_EQ(rodo()->lines().size(), 5);

  // An edit of the week is followed: 佐藤's day is cleared.
  fake.messages.script(Answer::Yes);
  form.findChild<QAction*>(QStringLiteral("mnu_clear_wed"))->trigger();
  // Clearing Wednesday after a Yes removes 佐藤's two findings: five become three.
  EXPECT_EQ(rodo()->lines().size(), 3);
}

TEST_F(RodoTest, ACleanWeekAndAnotherWeekInAStore) {
  Store other;
  other.week.sun_day = QDate(2026, 12, 20);
  // Store 2 holds the following week, so the check leaves it out and says so in the note.
  ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), 2), other));
  Store three;
  three.week.sun_day = QDate(2026, 12, 13);
  ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), 3), three));
  // The current store takes store 3's empty week, so no store that is counted has shifts.
  test::prepareStore(form.session(), [&](Store& s) { s.week = three.week; });
  form.rulesWindow()->openFromMain();
  EXPECT_EQ(rodo()->lines(), QStringList{u"問題は見つかりませんでした。"_s});
  EXPECT_EQ(rodo()->note(), u"店舗２は別の週のため含めていません。"_s);
  EXPECT_EQ(rodo()->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            u"2026/12/13からの週　店舗１・店舗３の勤務"_s);
}

// A store that holds another week is named before the calendar is written;
// a week without shifts is said as the week's, not a member's.
TEST_F(RodoTest, TheCalendarSaysWhatIsLeftOut) {
  Store other;
  other.week.sun_day = QDate(2026, 12, 20);
  ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), 2), other));
  form.findChild<QAction*>(QStringLiteral("mnu_file_ics"))->trigger();
  IcsWindow* ics = form.icsWindow();
  fake.messages.clear();
  // The first write, with 全員 selected, names the skipped store 2 before the save message.
  ics->write();  // 全員
  ASSERT_EQ(fake.messages.shown().size(), 2);
  EXPECT_EQ(fake.messages.shown()[0].text, u"店舗２は別の週のため含めていません。"_s);
  EXPECT_TRUE(fake.messages.shown()[1].text.startsWith(u"ファイルに保存しました。"_s));

  Store empty;
  empty.week.sun_day = QDate(2026, 12, 13);
  // Stores 2 and 3 now hold the same empty week, and the current store is emptied below. Nothing
  // is left out, so the only message is that the week has no shifts.
  for (int k : {2, 3}) ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), k), empty));
  test::prepareStore(form.session(), [&](Store& s) { s.week = empty.week; });
  fake.messages.clear();
  ics->write();
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"この週の勤務はありません。"_s);
}

TEST_F(RodoTest, PrintsTheListOnA4) {
  form.rulesWindow()->openFromMain();
  fake.messages.script(Answer::Ok);
  press("Command2");
  ASSERT_EQ(fake.printer.documents.size(), 1);
  ASSERT_EQ(fake.printer.documents[0].pages.size(), 1);
  QStringList printed;
  // Collects the text of every drawing operation on the page, whatever its kind, then looks for
  // one finding among them.
  for (const auto& op : fake.printer.documents[0].pages[0].ops) printed.append(op.text);
  EXPECT_TRUE(printed.contains(u"12/13～12/19 田中　店舗３　休日がありません"_s));
}

// ファイル > カレンダー形式で出力 writes into the files folder.
TEST_F(RodoTest, TheCalendarExportWindow) {
  form.findChild<QAction*>(QStringLiteral("mnu_file_ics"))->trigger();
  IcsWindow* ics = form.icsWindow();
  ASSERT_TRUE(ics->isVisible());
  QStringList names;
  for (int i = 0; i < ics->names()->count(); ++i) names.append(ics->names()->item(i)->text());
  EXPECT_EQ(names, (QStringList{u"全員"_s, u"山田"_s, u"佐藤"_s, u"田中"_s}));
  // The proposed file name is the week's Sunday followed by the chosen name, and it follows the
  // list selection.
  EXPECT_EQ(ics->nameBox()->text(), u"2026-12-13_全員.ics"_s);
  ics->names()->setCurrentRow(2);
  EXPECT_EQ(ics->nameBox()->text(), u"2026-12-13_佐藤.ics"_s);
  ics->write();
  // The saved-file message shows the path with native separators.
  const QString written = QDir(filesDirOf(home.path())).filePath(u"2026-12-13_佐藤.ics"_s);
  EXPECT_EQ(fake.messages.shown().last().text,
            u"ファイルに保存しました。\r\n"_s + QDir::toNativeSeparators(written));
  const QByteArray text = test::readAll(written);
  EXPECT_EQ(text.count("BEGIN:VEVENT"), 1);
  // A name that climbs out of the files folder is refused, and nothing is written beside the home
  // folder.
  ics->nameBox()->setText(u"../x.ics"_s);
  ics->write();
  EXPECT_EQ(fake.messages.shown().last().text,
            u"このファイル名は使えません。別の名前を入力して下さい。"_s);
  EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(u"x.ics"_s)));

  // A saved set's name is refused before any question; a bare name gets .ics.
  const QString set = QDir(filesDirOf(home.path())).filePath(u"u.dat"_s);
  test::writeBytes(set, "keep");
  ics->nameBox()->setText(u"u.dat"_s);
  // "u.dat" is the name of a saved data set, so it is refused before any overwrite question, and
  // its "keep" bytes stay as they were.
  ics->write();  // no overwrite question is scripted
  EXPECT_TRUE(fake.messages.shown().last().text.contains(u"保存したデータ用です"_s));
  EXPECT_EQ(test::readAll(set), QByteArray("keep"));
  // A name without an extension is saved with ".ics" added.
  ics->nameBox()->setText(u"u"_s);
  ics->write();
  EXPECT_TRUE(QFile::exists(QDir(filesDirOf(home.path())).filePath(u"u.ics"_s)));
}

}  // namespace
}  // namespace narabe::ui
