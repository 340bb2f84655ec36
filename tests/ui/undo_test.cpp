/*
 * Drives the main form's undo and redo through its menu actions and keyboard shortcuts, and checks
 * the in-memory store, the widgets and the files in the data folder before and after. Each test
 * starts from the week the FixtureWeekTest fixture loads, and scripts the answers of the fake
 * message box before the command that asks for them. The last test starts the program again as a
 * separate process on the same home folder while this form holds it.
 */
#include "core/workfiles.h"
#include "ui/common/picturebox.h"
#include "ui/summary/yobisyukei.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

class UndoTest : public FixtureWeekTest {
 protected:
  // Looks up the QAction by its object name and fires it as if chosen from the menu.
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  QAction* action(const char* name) const {
    return form.findChild<QAction*>(QString::fromLatin1(name));
  }
  // Snapshots every file in the data folder as name to bytes, so tests can compare the whole
  // folder before and after a command.
  std::map<QString, QByteArray> files() const {
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(form.dataDir()).entryList(QDir::Files))
      out[name] = test::readAll(QDir(form.dataDir()).filePath(name));
    return out;
  }
};

TEST_F(UndoTest, AllClearedThenUndoneByCtrlZ) {
  const Store before = form.store();
  const auto filesBefore = files();
  // Two Yes answers are queued, so that every prompt the clear-all command raises is accepted.
  fake.messages.script(Answer::Yes);
  fake.messages.script(Answer::Yes);
  menu("mnu_clear_all");
  ASSERT_EQ(form.store().roster.mem_count, 1);
  EXPECT_TRUE(action("mnu_sousa_undo")->isEnabled());
  EXPECT_EQ(action("mnu_sousa_undo")->text(), u"元に戻す（全部クリア）"_s);

  EXPECT_EQ(action("mnu_sousa_undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // The Ctrl+Z key event reaches the action's shortcut only while the form is the active window,
  // so activation is awaited first.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form.store().week, before.week);
  EXPECT_EQ(form.store().roster, before.roster);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->text(), u"山田～太郎"_s);
  EXPECT_EQ(form.panel(0).picture->layer().pixelColor(40, 4), QColor(0, 0, 255));
  // Undo must also put the data files back byte for byte, not just the store in memory.
  EXPECT_EQ(files(), filesBefore);
  EXPECT_EQ(action("mnu_sousa_redo")->text(), u"やり直す（全部クリア）"_s);

  // Redo clears again, leaving the single roster member and an empty Sunday slot, as after the
  // first clear.
  QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.store().roster.mem_count, 1);
  EXPECT_TRUE(form.store().week.name(SlotRef{0, 0}).isEmpty());
}

TEST_F(UndoTest, RefusedCommandsAndStoreSwitches) {
  // Answering No refuses the command, so nothing is pushed onto the undo history.
  fake.messages.script(Answer::No);
  menu("mnu_clear_work");
  EXPECT_FALSE(action("mnu_sousa_undo")->isEnabled());

  fake.messages.script(Answer::Yes);
  menu("mnu_clear_sun");
  EXPECT_TRUE(action("mnu_sousa_undo")->isEnabled());
  menu("tenpo2");
  EXPECT_FALSE(action("mnu_sousa_undo")->isEnabled());  // the history stays with its store
}

TEST_F(UndoTest, AnUndoThatCannotWriteChangesNothing) {
  fake.messages.script(Answer::Yes);
  menu("mnu_clear_sat");
  const Store cleared = form.store();
  test::ReadOnlyFolder guard(form.dataDir());
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  // Earlier messages are cleared, so only the one the failed undo shows is counted.
  fake.messages.clear();
  menu("mnu_sousa_undo");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(fake.messages.shown()[0].text.startsWith(u"データを保存できませんでした。"_s));
  EXPECT_EQ(form.store().week, cleared.week);
  // The step stays on the history, so the undo can be tried again once the folder is writable.
  EXPECT_TRUE(action("mnu_sousa_undo")->isEnabled());
}

// Undo and redo close no window; the summary shows the week put back.
TEST_F(UndoTest, UndoKeepsTheSummaryWindowOpen) {
  QWidget* summary = form.summaryWindow();
  summary->show();
  // The name is set through the session, so it becomes an undoable step.
  ASSERT_TRUE(form.session().setName(SlotRef{0, 5}, u"佐藤"_s).isEmpty());
  menu("mnu_sousa_undo");
  EXPECT_TRUE(summary->isVisible());
  menu("mnu_sousa_redo");
  EXPECT_TRUE(summary->isVisible());
  EXPECT_EQ(form.store().week.name(SlotRef{0, 5}), u"佐藤"_s);
}

// A second program on the same folder, a process of its own, says so and
// ends writing nothing, while this one holds the folder.
TEST_F(UndoTest, ASecondProgramOnTheFolderEndsWritingNothing) {
  const auto before = files();
  QTemporaryDir shots;
  const QString shot = QDir(shots.path()).filePath(QStringLiteral("x.png"));
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child gets the same home folder as this form, which is what makes it a second program on
  // the folder; the offscreen platform lets it run with no display.
  env.insert(QStringLiteral("NARABE_HOME"), home.path());
  env.insert(QStringLiteral("NARABE_SCREENSHOT"), shot);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(env);
  // NARABE_EXE is the path of the program under test, supplied to the build.
  second.start(QStringLiteral(NARABE_EXE), {});
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_NE(second.exitCode(), 0);
  EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                  .contains(u"ならべ太郎はすでに起動しています。"_s));
  // No screenshot file means the child stopped before it drew its window.
  EXPECT_FALSE(QFile::exists(shot));
  EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace narabe::ui
