/*
 * Drives the help window and the manual notice through the main window's menu actions. Each
 * fixture test works on its own copy of the help pages, so a test can delete one. The tests check
 * page titles and lines, paging by help_no, the message for a missing page and the version message
 * box. Two plain tests without the fixture check how programFolder and helpFolderBeside find the
 * help folder for a program folder with no help in it, for a build tree and for an installation.
 */
#include "core/paths.h"
#include "ui/help/helpwindow.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// The copy of the pages is finished before setHelpPages points the form at it, so the window never
// reads the shared pages folder.
class HelpTest : public FixtureWeekTest {
 protected:
  void SetUp() override {
    FixtureWeekTest::SetUp();
    // Pages of this test's own, so that one can go missing.
    test::copyFolder(
        QDir(QString::fromUtf8(NARABE_FIXTURES)).filePath(QStringLiteral("../../help")),
        pages.path());
    form.setHelpPages(pages.path());
  }
  // A fresh temporary folder for each test, removed with the fixture, so deleting a page in one
  // test leaves the other tests untouched.
  QTemporaryDir pages;
  // Hands the help window, under the name "help", to the fixture's shots.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("help"), form.helpWindow()}};
  }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  Help* help() { return form.helpWindow(); }
  void press(const char* name) {
    QTest::mouseClick(help()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
};

// The member help opens on page 2: one step forward and one back returns to it with the same
// title.
TEST_F(HelpTest, MenuTitlesAndPaging) {
  menu("munu_Help_mem");
  ASSERT_TRUE(help()->isVisible());
  EXPECT_EQ(help()->title(), u"メンバー登録の方法"_s);
  EXPECT_EQ(help()->lines().first(), u"メンバーの登録方法"_s);
  press("Command2_0");  // 次のヘルプ
  press("Command2_1");  // 前のヘルプ, back by paging
  EXPECT_EQ(help()->help_no, 2);
  EXPECT_EQ(help()->title(), u"メンバーの登録方法"_s);

  // From the kinmu page, "previous" lands on 14 and "next" from 14 lands on 0, so paging wraps
  // around at that end.
  menu("mnu_Help_kinmu");
  press("Command2_1");
  EXPECT_EQ(help()->help_no, 14);
  EXPECT_EQ(help()->title(), u"変更部分の説明"_s);
  press("Command2_0");
  EXPECT_EQ(help()->help_no, 0);
  // No message box appeared anywhere in the walk.
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

// The page after the clr page is page 10, whose print.txt is deleted before paging onto it.
TEST_F(HelpTest, AMissingPageChangesNothingElse) {
  menu("mnu_Help_clr");
  const QStringList shown = help()->lines();
  QFile::remove(QDir(pages.path()).filePath(QStringLiteral("print.txt")));
  press("Command2_0");  // to page 10, which is gone
  EXPECT_EQ(fake.messages.shown().last().text, u"ヘルプ用のファイルが見つかりません。"_s);
  // help_no still moves to 10, but the lines shown stay those of the page before.
  EXPECT_EQ(help()->help_no, 10);
  EXPECT_EQ(help()->lines(), shown);
  help()->close();
  // The print menu opens page 10 directly: the window stays hidden and a second not-found message
  // is the only effect.
  menu("mnu_Help_print");
  EXPECT_FALSE(help()->isVisible());
  EXPECT_EQ(fake.messages.shown().size(), 2);
}

// The version appears as a message box with no icon, not in the help window.
TEST_F(HelpTest, VersionAndManualNotice) {
  menu("mnu_help_ver");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"バージョンは、Ver.　1．0　です。（2009.4.16）　"_s);
  EXPECT_EQ(fake.messages.shown()[0].title, u"バージョン表示"_s);
  EXPECT_EQ(fake.messages.shown()[0].icon, Icon::None);
  menu("mnu_Help_Tori");
  ASSERT_TRUE(form.manualNotice()->isVisible());
  // The manual is addressed as a file URL inside the test's own pages folder.
  EXPECT_TRUE(form.manualNotice()->address().startsWith(QStringLiteral("file://")));
  EXPECT_EQ(form.manualNotice()->address(),
            QStringLiteral("file://") + pages.path() + QStringLiteral("/manual.html"));
}

// The help pages belong to the program: a program folder of its own, with
// no help in it, still has every page and the manual.
TEST(HelpPages, FoundBesideTheProgramWhateverTheProgramFolder) {
  QTemporaryDir empty;
  // The variable is set only around programFolder and removed at once, so nothing later in the
  // test reads it.
  qputenv("NARABE_HOME", QFile::encodeName(empty.path()));
  const QString folder = programFolder();
  qunsetenv("NARABE_HOME");
  EXPECT_EQ(folder, empty.path());
  fake::FakePlatform fake;
  // The session is opened on the empty folder, so the pages and manual must come from beside the
  // program.
  Session formSession(folder);
  Form1 form(formSession, fake.platform());
  form.findChild<QAction*>(QStringLiteral("mnu_Help_kinmu"))->trigger();
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  ASSERT_TRUE(form.helpWindow()->isVisible());
  EXPECT_FALSE(form.helpWindow()->lines().isEmpty());
  const QString manual = form.manualNotice()->address();
  // A path without ".." shows the address was built from a normalised folder.
  EXPECT_FALSE(manual.contains(QStringLiteral("..")));
  // QUrl turns the file URL back into a local path; the address is printed if the file is missing.
  EXPECT_TRUE(QFile::exists(QUrl(manual).toLocalFile())) << manual.toStdString();
  form.helpWindow()->close();
}

// With a help folder beside the binary, that folder is used; root/usr/bin with no help beside it
// gives root/usr/share/narabe/help.
TEST(HelpPages, ABuildAndAnInstallation) {
  QTemporaryDir root;
  const QString build = QDir(root.path()).filePath(QStringLiteral("build/bin"));
  QDir().mkpath(QDir(build).filePath(QStringLiteral("help")));
  EXPECT_EQ(helpFolderBeside(build), QDir(build).filePath(QStringLiteral("help")));
  const QString bin = QDir(root.path()).filePath(QStringLiteral("usr/bin"));
  QDir().mkpath(bin);
  EXPECT_EQ(helpFolderBeside(bin),
            QDir(root.path()).filePath(QStringLiteral("usr/share/narabe/help")));
}

}  // namespace
}  // namespace narabe::ui
