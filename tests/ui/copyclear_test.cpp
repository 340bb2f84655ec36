/*
 * Drives the copy window and the clear menu items of the main form on the fixture week. The checks
 * cover the messages shown, the form's store, the text boxes of the top panel and the bytes of the
 * working files. The expected files come from writing the expected Store to a temporary folder
 * with writeWorkFiles and reading each file back, so a copy or clear passes only when every file
 * it names matches byte for byte. Answers for the fake message boxes are queued before a menu item
 * is triggered, one for each question the action is expected to ask.
 */
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "store/edits.h"
#include "store/storefile.h"
#include "ui/copy/copy.h"
#include "ui/main/slotbutton.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

class CopyClearTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("copy"), form.copyWindow()}};
  }
  // The action is found by its object name and triggered at once.
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  Copy* copy() { return form.copyWindow(); }
  QString box(const char* name) {
    return form.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
  }
  QByteArray file(const char* name) const {
    // This reads the file as it stands in the form's data folder, after whatever the form last
    // wrote.
    return test::readAll(dataFilePath(form.dataDir(), name));
  }
  // The working files as they would be written from `store`.
  std::map<QString, QByteArray> expectedFiles(const Store& store, unsigned files) const {
    QTemporaryDir dir;
    // Only the files in the mask are written, so only those are compared. Any other file in the
    // data folder is not checked by expectFilesOf.
    EXPECT_TRUE(writeWorkFiles(dir.path(), store, files).isEmpty());
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      out[name] = test::readAll(QDir(dir.path()).filePath(name));
    return out;
  }
  void expectFilesOf(const Store& store, unsigned files) const {
    for (const auto& [name, bytes] : expectedFiles(store, files))
      EXPECT_EQ(test::readAll(QDir(form.dataDir()).filePath(name)), bytes) << name.toStdString();
  }
};

TEST_F(CopyClearTest, SlotCopyThroughTheWindow) {
  menu("mnu_copy_row");
  ASSERT_TRUE(copy()->isVisible());
  EXPECT_EQ(copy()->windowTitle(), u"個別コピー"_s);
  EXPECT_EQ(copy()->list(0)->placeholderText(), u"曜日指定"_s);
  EXPECT_EQ(copy()->list(1)->itemText(8), u"赤の１段目"_s);
  // With no weekday selected, the first check refuses the copy.
  QTest::mouseClick(copy()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(fake.messages.shown().last().text, u"曜日指定を選んで下さい。"_s);

  // Lists 0 and 1 are the source weekday and row; lists 3 and 2 are the destination weekday and
  // row. Rows 0 to 7 are blue and rows 8 up are red, so index 9 is the second red row.
  copy()->list(0)->setCurrentIndex(0);  // Sunday
  copy()->list(1)->setCurrentIndex(0);  // blue row 1
  copy()->list(3)->setCurrentIndex(5);  // Friday
  copy()->list(2)->setCurrentIndex(9);  // red row 2
  // One Yes answers the confirmation question that comes before the copy.
  fake.messages.script(Answer::Yes);
  QTest::mouseClick(copy()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(fake.messages.shown().last().text, u"コピーを実行しました。"_s);
  EXPECT_EQ(fake.messages.shown().last().title, u"確認"_s);
  EXPECT_EQ(form.store().week.name(SlotRef{5, 9}), u"山田～太郎"_s);
  // The start mark of -1 arrives at Friday row 9 along with the name.
  EXPECT_EQ(form.store().week.start(SlotRef{5, 9}, 1), -1.0f);
  // Friday, Saturday and Sunday are shown, with the copied name.
  EXPECT_EQ(box("Text10"), u"金"_s);
  EXPECT_EQ(box("Text2"), u"土"_s);
  EXPECT_EQ(box("Text38"), u"日"_s);
  EXPECT_EQ(box("Text17_1"), u"山田～太郎"_s);
  expectFilesOf(form.store(), kCopyFiles);
  // The window stays open, so further copies can follow.
  EXPECT_TRUE(copy()->isVisible());

  // The weekday mode keeps the selections and hides the row lists.
  menu("mnu_copy_day");
  EXPECT_EQ(copy()->windowTitle(), u"曜日毎コピー"_s);
  // The source weekday, still Sunday from the slot copy, is copied row by row onto Wednesday, so
  // both the blue and the red rows arrive.
  EXPECT_FALSE(copy()->list(1)->isVisible());
  EXPECT_EQ(copy()->list(3)->currentIndex(), 5);
  copy()->list(3)->setCurrentIndex(3);  // Wednesday
  fake.messages.script(Answer::Yes);
  QTest::mouseClick(copy()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(form.store().week.name(SlotRef{3, 0}), u"山田～太郎"_s);
  EXPECT_EQ(form.store().week.name(SlotRef{3, 8}), u"ｽｽﾞｷ・一郎"_s);
  EXPECT_EQ(box("Text10"), u"水"_s);
  expectFilesOf(form.store(), kCopyFiles);
}

TEST_F(CopyClearTest, ClearsAskChangeAndWriteExactlyTheirFiles) {
  const struct {
    const char* menu;
    int answers;  // questions answered Yes
    Clear kind;
    int day;
    const char* topDay;  // the top panel's weekday afterwards
  } cases[] = {
      {"mnu_clear_sat", 1, Clear::Weekday, 6, "土"},
      {"mnu_clear_work", 2, Clear::Work, 0, "土"},
      {"mnu_clear_member", 1, Clear::Members, 0, "土"},
      {"mnu_clear_table", 2, Clear::Table, 0, "土"},
      {"mnu_clear_all", 2, Clear::All, 0, "日"},
  };
  // The cases run one after another on the same form, so each clear starts from what the previous
  // one left. For that reason the expected store is built from the current state each time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    Store expected = form.store();
    clearStore(expected, c.kind, c.day);
    // The bytes of kDayFile and opt.dat are kept so the checks below can confirm that no clear
    // changes them.
    const QByteArray dayBefore = file(kDayFile);
    const QByteArray optBefore = file("opt.dat");
    // Clears with a second question need two Yes answers; the others need one.
    for (int i = 0; i < c.answers; ++i) fake.messages.script(Answer::Yes);
    menu(c.menu);
    EXPECT_EQ(fake.messages.shown().last().text, clearTexts(c.kind, c.day).report);
    EXPECT_EQ(form.store().week, expected.week);
    EXPECT_EQ(form.store().roster, expected.roster);
    expectFilesOf(expected, clearFiles(c.kind));
    EXPECT_EQ(file(kDayFile), dayBefore);
    EXPECT_EQ(file("opt.dat"), optBefore);
    // After Clear::All the top panel starts at Sunday; every other clear leaves it at Saturday.
    EXPECT_EQ(box("Text10"), QString::fromUtf8(c.topDay));
  }
  // Saturday's clear showed Saturday, Sunday and Monday.
  EXPECT_FALSE(QFile::exists(storeFilePath(form.dataDir(), 2)));
}

TEST_F(CopyClearTest, NoToTheSecondQuestionLeavesEverything) {
  const StoreWeek before = form.store().week;
  const QByteArray time = file(kTimeFile);
  fake.messages.script(Answer::Yes);
  fake.messages.script(Answer::No);
  menu("mnu_clear_table");
  // The second answer is No, so exactly the two warnings appear, with no report after them.
  ASSERT_EQ(fake.messages.shown().size(), 2);
  EXPECT_EQ(fake.messages.shown()[0].title, u"警告"_s);
  EXPECT_EQ(fake.messages.shown()[1].title, u"再度の警告"_s);
  // Neither the week nor the time file changes when the second warning is refused.
  EXPECT_EQ(form.store().week, before);
  EXPECT_EQ(file(kTimeFile), time);
}

TEST_F(CopyClearTest, AfterTheMemberClearTheSlotsKeepTheirNames) {
  fake.messages.script(Answer::Yes);
  menu("mnu_clear_member");
  // The member clear resets the roster but leaves slot names in the week untouched.
  EXPECT_EQ(box("Text7_0"), u"山田～太郎"_s);
  QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
  auto* members = form.findChild<QListWidget*>(QStringLiteral("List4"));
  ASSERT_NE(members, nullptr);
  QStringList items;
  for (int i = 0; i < members->count(); ++i) items.append(members->item(i)->text());
  // After the reset, the member list offers only the single reset entry and the item that clears a
  // name.
  EXPECT_EQ(items, (QStringList{u"未登録"_s, u"名前のｸﾘｱ"_s}));
}

}  // namespace
}  // namespace narabe::ui
