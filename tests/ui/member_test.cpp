/*
 * Tests the member registration window, opened from the main window's Command9 button on the
 * fixture week. It covers the lists and cells shown on opening, adding, renaming and deleting
 * members, and row and settings updates with their error paths. It also covers the
 * personal-information printout and how undo and redo treat pay terms confirmed in the window.
 * Each test reads its results from three places: widgets found by object name, the store through
 * form, and the data files decoded from code page 932 and split on CRLF. Message boxes are
 * answered beforehand with fake.messages.script, and their texts are checked afterwards in the
 * order they appeared.
 */
#include "ui/member/member.h"
#include "core/linerecord.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "platform/fake/fake_platform.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"
#include "ui/main/slotbutton.h"
#include "ui/timeinput/timeinputb.h"

#include "support/test_support.h"
#include "ui/fixture_week.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// The main window on the code page 932 week (three members, overtime typed
// as amounts) with the member window opened from it.
class MemberTest : public FixtureWeekTest {
 protected:
  // Hands the member window, under the name "member", to the fixture's shots.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("member"), window()}};
  }
  // Every test starts with the member window already open and visible.
  void SetUp() override {
    FixtureWeekTest::SetUp();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command9")), Qt::LeftButton);
    ASSERT_TRUE(window()->isVisible());
  }

  // The const_cast lets the const helpers below reach memberWindow on the fixture's form.
  Member* window() const { return const_cast<Form1&>(form).memberWindow(); }
  // Finds a child of the member window by object name. A missing child is recorded as a failure
  // with its name, and null is still returned.
  template <typename T>
  T* child(const QString& name) const {
    T* c = window()->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  QLineEdit* box(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
  // Cells are named "Text<column>_<row>"; cell(2, 1), for example, is "Text2_1".
  QLineEdit* cell(int column, int row) const {
    return child<QLineEdit>(QStringLiteral("Text%1_%2").arg(column).arg(row));
  }
  // Clicks a button of the main window, not of the member window.
  static void click(Form1& f, const char* name) {
    QTest::mouseClick(f.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  void click(const char* name) {
    QTest::mouseClick(child<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  void selectMember(int row) {
    auto* list1 = child<QListWidget>(QStringLiteral("List1"));
    list1->setCurrentRow(row);
  }
  // Reads a data file under the test's home, decodes it from code page 932 and splits it on CRLF,
  // skipping empty parts so a final CRLF adds no empty line.
  QStringList fileLines(const char* name) const {
    return decodeCp932(test::readAll(dataFilePath(dataDirOf(home.path()), name)))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  QStringList listItems(const char* name) const {
    auto* list = child<QListWidget>(QString::fromLatin1(name));
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
    return items;
  }
};

TEST_F(MemberTest, OpeningShowsTheRosterItsTermsAndSettings) {
  EXPECT_EQ(window()->windowTitle(), u"メンバーの登録"_s);
  EXPECT_EQ(box("Text10")->text(), u"店舗１"_s);
  EXPECT_EQ(listItems("List1"), (QStringList{u"山田～太郎"_s, u"佐藤―花子"_s, u"田中　次郎"_s}));
  // List2 shows each name cut to its first four characters, followed by that member's pay terms.
  EXPECT_EQ(listItems("List2")[2], u"田中　次・・日給　　008000　1200　0000　0000"_s);
  // Both lists show their rows on the locked grey.
  for (const char* name : {"List1", "List2"}) {
    // The pixel is sampled near the bottom of the viewport.
    const QImage shot = child<QListWidget>(QString::fromLatin1(name))->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 3), QColor(224, 224, 224)) << name;
  }
  EXPECT_EQ(cell(2, 1)->text(), u"佐藤―花子"_s);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(cell(2, r)->cursorPosition(), 0) << r;  // names from their start
  EXPECT_EQ(child<QComboBox>(QStringLiteral("Combo1_1"))->currentText(), u"固定給"_s);
  EXPECT_EQ(cell(3, 0)->text(), QStringLiteral("001000"));
  EXPECT_EQ(cell(4, 2)->text(), QStringLiteral("1200"));
  // Row 3 has no member, so its name cell is empty.
  EXPECT_EQ(cell(2, 3)->text(), QString());
  EXPECT_EQ(box("Text7")->text(), u" 1～10人目"_s);
  EXPECT_EQ(box("Text9")->text(), QStringLiteral("7.5"));
  EXPECT_EQ(child<QComboBox>(QStringLiteral("Combo2_1"))->currentText(), u"　０８"_s);
  EXPECT_EQ(child<QComboBox>(QStringLiteral("Combo2_3"))->currentText(), u"１５"_s);
  EXPECT_EQ(child<QComboBox>(QStringLiteral("Combo2_5"))->currentText(), u"　０５"_s);
  // Overtime is typed as an amount here: its column is open, the rate locked.
  EXPECT_FALSE(cell(4, 0)->isReadOnly());
  EXPECT_TRUE(box("Text8")->isReadOnly());
}

// The drop-down lists build their popups only when opened; an opened list
// must still show its items in the box's own font, not the default one.
TEST_F(MemberTest, AnOpenedListShowsItsItemsInTheBoxsFont) {
  auto* list = child<QComboBox>(QStringLiteral("Combo2_1"));
  // Before the first showPopup the combo box has no direct QFrame child, so its popup is not built
  // yet.
  EXPECT_EQ(list->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
  list->showPopup();
  EXPECT_EQ(list->view()->font(), list->font());
  EXPECT_EQ(list->font().family(), designFont(msGothic(), 9).family());
  list->hidePopup();
  QFont larger = list->font();
  larger.setPointSize(12);
  // A font set after the popup exists is passed on to its view as well.
  list->setFont(larger);
  EXPECT_EQ(list->view()->font(), larger);
}

TEST_F(MemberTest, RegisteringWritesBothFilesAndTheClosingCheckAsks) {
  // Half-width katakana with spaces around it is stored trimmed and in full width, as パート.
  box("Text1")->setText(u" ﾊﾟｰﾄ "_s);
  click("Command1");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  EXPECT_EQ(listItems("List1").last(), u"パート"_s);
  EXPECT_EQ(box("Text1")->text(), QString());
  EXPECT_EQ(form.store().roster.mem_count, 4);
  EXPECT_EQ(fileLines(kMemFile), (QStringList{QStringLiteral(" 4"), u"山田～太郎"_s, u"佐藤―花子"_s,
                                              u"田中　次郎"_s, u"パート"_s}));
  const QStringList jyoho = fileLines(kJyohoFile);
  EXPECT_EQ(jyoho[6], QStringLiteral(" 4"));
  EXPECT_EQ(jyoho.last(), u"パート・・・"_s);

  // The same first four characters are refused with two or more members.
  box("Text1")->setText(u"山田～太"_s);
  click("Command1");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"山田～太郎さんと名前が同じです。４文字までを違う文字にして下さい。"_s);
  fake.messages.clear();

  // The new member's record is incomplete: closing asks, and No stays.
  fake.messages.script(Answer::No);
  // close returns false when the question is answered No, and the window stays.
  EXPECT_FALSE(window()->close());
  EXPECT_TRUE(window()->isVisible());
  fake.messages.script(Answer::Yes);
  EXPECT_TRUE(window()->close());
  // Three messages in all: the question answered No, the same question answered Yes, then a
  // warning about the totals.
  ASSERT_EQ(fake.messages.shown().size(), 3);
  EXPECT_TRUE(fake.messages.shown()[1].text.startsWith(u"情報に入力漏れ、入力ミスがあります。"_s));
  EXPECT_EQ(fake.messages.shown()[2].text,
            u"情報にミスがあるため、集計データは、一部、保証されません。注意して下さい。"_s);
  // The incomplete record is kept in the roster as it was entered.
  EXPECT_EQ(form.store().roster.jyoho[3], u"パート・・・"_s);
}

TEST_F(MemberTest, RenameCarriesTheNewNameIntoTheWeek) {
  // Navigating closes the member window; it opens again on Thursday.
  form.command13(5);
  // Reopens the window after the navigation closed it.
  click(form, "Command9");
  selectMember(0);
  // Command2 loads the selected member's name into Text1 for editing.
  click("Command2");
  EXPECT_EQ(box("Text1")->text(), u"山田～太郎"_s);
  box("Text1")->setText(u"山田～花子"_s);
  // Yes answers the question whether the week's slots take the new name too.
  fake.messages.script(Answer::Yes);
  click("Command4");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"シフト勤務表の名前も変更しますか？"_s);
  // The new name reaches the week, the main window's name field, the yobimem and mem files and
  // List2, and the window stays open.
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u"山田～花子"_s);
  EXPECT_EQ(form.session().view().scr_no, 0);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->text(), u"山田～花子"_s);
  EXPECT_TRUE(fileLines(kYobimemFile)[0] == u"山田～花子"_s);
  EXPECT_EQ(listItems("List2")[0], u"山田～花・・時給　　001000　1250　1100　1300"_s);
  EXPECT_EQ(fileLines(kMemFile)[1], u"山田～花子"_s);
  EXPECT_TRUE(window()->isVisible());
}

TEST_F(MemberTest, DeleteWithTheCascadeClearsTheSlotsOfThatNameOnly) {
  // Slot 4,9 holds exactly the member's name; slot 4,10 holds a longer name that starts with it.
  test::prepareStore(form.session(), [](Store& s) {
    s.week.setName(SlotRef{4, 9}, u"田中　次郎"_s);
    s.week.setInterval(SlotRef{4, 9}, 2, 3.0f, 5.0f);
    s.week.setName(SlotRef{4, 10}, u"田中　次郎二"_s);
    s.week.setInterval(SlotRef{4, 10}, 1, 3.0f, 5.0f);
  });
  selectMember(2);
  // Ok confirms the delete and Yes agrees to clear that member's slots.
  fake.messages.script(Answer::Ok);
  fake.messages.script(Answer::Yes);
  click("Command3");
  EXPECT_EQ(fake.messages.shown().size(), 2);
  EXPECT_EQ(form.store().week.name(SlotRef{4, 9}), QString());
  EXPECT_EQ(form.store().week.end(SlotRef{4, 9}, 2), 0.0f);
  // Only the exact name is cleared; the slot with the longer name keeps its interval.
  EXPECT_EQ(form.store().week.end(SlotRef{4, 10}, 1), 5.0f);
  EXPECT_EQ(form.store().roster.mem_count, 2);
  EXPECT_EQ(listItems("List1"), (QStringList{u"山田～太郎"_s, u"佐藤―花子"_s}));
  EXPECT_EQ(fileLines(kMemFile)[0], QStringLiteral(" 2"));
  EXPECT_EQ(fileLines(kJyohoFile).size(), 9);
  // The time file holds the cleared interval: Thursday red row 2, input 2.
  const QStringList times = fileLines(kTimeFile);
  // startIndex gives the time-file line of a day, row and input: the cleared start is 0 and the
  // other stays 3.
  EXPECT_EQ(times[startIndex(4, 9, 2)].trimmed(), QStringLiteral("0"));
  EXPECT_EQ(times[startIndex(4, 10, 1)].trimmed(), QStringLiteral("3"));

  // Cancel at the first question leaves everything.
  fake.messages.clear();
  selectMember(0);
  fake.messages.script(Answer::Cancel);
  click("Command3");
  EXPECT_EQ(listItems("List1").size(), 2);
}

TEST_F(MemberTest, RowUpdateErrorMarksTheFieldAndCancelForcesDefaults) {
  const QStringList before = fileLines(kJyohoFile);
  // Full-width digits are accepted; 1500 is checked against the overtime amount 1250 and refused.
  cell(3, 0)->setText(u"１５００"_s);  // base 1500 with overtime 1250 is too low
  // Ok leaves the error standing: the overtime cell turns red, update_error is 1, and the file is
  // not written.
  fake.messages.script(Answer::Ok);
  click("Command5");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(fake.messages.shown()[0].text.startsWith(u"山田～太郎さんの時間外の設定が"_s));
  EXPECT_TRUE(cell(4, 0)->palette().color(QPalette::Base) == QColor(255, 128, 128));
  EXPECT_EQ(window()->registration().update_error, 1);
  EXPECT_EQ(fileLines(kJyohoFile), before);

  fake.messages.clear();
  // Cancel on a second update forces defaults: overtime becomes 0750, the record is written and
  // the red is cleared.
  fake.messages.script(Answer::Cancel);
  click("Command5");
  ASSERT_EQ(fake.messages.shown().size(), 2);
  EXPECT_TRUE(fake.messages.shown()[1].text.startsWith(u"入力エラーの値は、強制的に"_s));
  EXPECT_EQ(cell(4, 0)->text(), QStringLiteral("0750"));
  EXPECT_EQ(fileLines(kJyohoFile)[7], u"山田～太・・時給　　001500　0750　1100　1300"_s);
  EXPECT_FALSE(cell(4, 0)->palette().color(QPalette::Base) == QColor(255, 128, 128));
}

TEST_F(MemberTest, SettingsUpdateTakesTheBandsAndRewritesJyoho) {
  box("Text9")->setText(u"４．５"_s);
  click("Command8");
  ASSERT_GE(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"～以上が時間外の設定が間違っています。５～８時間の範囲で設定して下さい。"_s);
  EXPECT_EQ(box("Text9")->text(), QStringLiteral("8"));
  EXPECT_EQ(fileLines(kJyohoFile)[0], QStringLiteral(" 8"));
}

TEST_F(MemberTest, PersonalInformationPrintout) {
  // Ok answers the printer-ready question before one monochrome document is printed and ended.
  fake.messages.script(Answer::Ok);
  click("Command9");
  ASSERT_EQ(fake.printer.documents.size(), 1);
  const auto& doc = fake.printer.documents[0];
  EXPECT_FALSE(doc.colour);
  EXPECT_TRUE(doc.ended);
  QStringList texts;
  for (const auto& op : doc.pages[0].ops) texts.append(op.text);
  EXPECT_EQ(texts.size(), 8);
  EXPECT_EQ(texts[2], u"　　　　個人情報"_s);
  // Eight texts on page 0, the last holding the third member's row as List2 shows it.
  EXPECT_EQ(texts[7], u"　　　田中　次・・日給　　008000　1200　0000　0000"_s);
}

TEST_F(MemberTest, OpeningAgainKeepsWhatTheOpenWindowHolds) {
  // The confirmed 1100 is shown padded to six digits, and the menu item leaves the open window's
  // contents as they are.
  cell(3, 0)->setText(QStringLiteral("1100"));
  click("Command5");
  form.findChild<QAction*>(QStringLiteral("mnu_sosa_mem"))->trigger();
  EXPECT_EQ(listItems("List2")[0], u"山田～太・・時給　　001100　1250　1100　1300"_s);
  EXPECT_EQ(cell(3, 0)->text(), QStringLiteral("001100"));
}

// Pay terms confirmed with 更新 stay when an earlier edit is undone, and
// undo leaves the window open, showing what was put back.
TEST_F(MemberTest, UndoOfAnEarlierEditKeepsConfirmedPayTermsAndTheWindow) {
  // A time edit first, so that there is an earlier step for undo to reach past the member update.
  ASSERT_TRUE(form.session().setName(SlotRef{0, 5}, u"山田～太郎"_s).isEmpty());
  cell(3, 0)->setText(QStringLiteral("1200"));
  click("Command5");
  ASSERT_EQ(fileLines(kJyohoFile)[7], u"山田～太・・時給　　001200　1250　1100　1300"_s);
  QAction* undo = form.findChild<QAction*>(QStringLiteral("mnu_sousa_undo"));
  // The undo item names the member update as the step it will undo.
  EXPECT_EQ(undo->text(), u"元に戻す（メンバー情報の更新）"_s);

  // The undo takes back the terms and the window shows the terms put back.
  undo->trigger();
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(cell(3, 0)->text(), QStringLiteral("001000"));
  EXPECT_TRUE(fileLines(kJyohoFile)[7].contains(u"001000"_s));
  form.findChild<QAction*>(QStringLiteral("mnu_sousa_redo"))->trigger();
  EXPECT_EQ(cell(3, 0)->text(), QStringLiteral("001200"));
  // The time edit was not undone with them; an edit after the redo and its
  // undo keep the terms, in memory and on disk.
  EXPECT_EQ(form.store().week.name(SlotRef{0, 5}), u"山田～太郎"_s);
  ASSERT_TRUE(form.session().setName(SlotRef{0, 6}, u"佐藤"_s).isEmpty());
  undo->trigger();
  EXPECT_TRUE(form.store().week.name(SlotRef{0, 6}).isEmpty());
  // Undoing a later edit keeps the confirmed 1200 both in the file and in the roster.
  EXPECT_TRUE(fileLines(kJyohoFile)[7].contains(u"001200"_s));
  EXPECT_TRUE(form.store().roster.jyoho[0].contains(u"001200"_s));
  EXPECT_TRUE(window()->isVisible());
}

// Input typed and not confirmed would be lost by the reload of an undo.
TEST_F(MemberTest, UnconfirmedInputHoldsUndoBackAndSaysWhy) {
  ASSERT_TRUE(form.session().setName(SlotRef{0, 5}, u"山田～太郎"_s).isEmpty());
  QAction* undo = form.findChild<QAction*>(QStringLiteral("mnu_sousa_undo"));
  ASSERT_TRUE(undo->isEnabled());
  QLabel* status = child<QLabel>(QStringLiteral("Status"));
  EXPECT_FALSE(status->isVisible());
  const QString held = cell(3, 1)->text();
  cell(3, 1)->setFocus();
  // One typed character leaves the cell unconfirmed: undo turns off and the status line explains
  // why.
  QTest::keyClicks(cell(3, 1), QStringLiteral("9"));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), u"※未確定の入力中は、元に戻す・やり直しは不可。"_s);
  // The status text must fit the label's width.
  EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
  undo->trigger();  // disabled: nothing happens
  EXPECT_EQ(form.store().week.name(SlotRef{0, 5}), u"山田～太郎"_s);
  // Putting the old value back and confirming with Command5 turns undo on again and hides the
  // status.
  cell(3, 1)->setText(held);
  click("Command5");
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(status->isVisible());
}

TEST_F(MemberTest, OpeningClosesTheTimeInputAndTheMenuItemOpensToo) {
  // Closes the member window so that the menu item below must open it again.
  window()->close();
  QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
  ASSERT_TRUE(form.timeInput()->isVisible());
  form.findChild<QAction*>(QStringLiteral("mnu_sosa_mem"))->trigger();
  EXPECT_TRUE(window()->isVisible());
  // Opening the member window hides the time input dialog.
  EXPECT_FALSE(form.timeInput()->isVisible());
}

}  // namespace
}  // namespace narabe::ui
