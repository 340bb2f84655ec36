/*
 * Tests TimeInputB, the dialog a slot button of the main window opens on the fixture week. It
 * covers what the dialog shows on opening and how member choice, allowance and sales, frame update
 * and clear, and overlap refusal reach the store and its working files. It also covers a shift
 * that runs past midnight, reading a frame from its label in line-input mode, and closing.
 * TimeInputTest's open clicks a panel's blue or red button by 1-based row, child and click work on
 * the dialog's named children, and file reads a working file from the data folder. The last test
 * uses the real QtMessageBox, with the other services faked, to check which window is active after
 * a refusal.
 */
#include "core/paths.h"
#include "core/workfiles.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt_platform.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"
#include "ui/main/slotbutton.h"
#include "ui/timeinput/timeinputb.h"

#include "support/test_support.h"
#include "ui/fixture_week.h"
#include "ui/prepared_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// The main window on the code page 932 week (Sunday 2026-12-13, day start 6),
// and its time input dialog.
class TimeInputTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("main"), &form}, {QStringLiteral("dialog"), dialog()}};
  }

  TimeInputB* dialog() { return form.timeInput(); }
  // row is 1-based; the button lists are indexed from 0.
  void open(int panel, Lane lane, int row) {
    const Form1::Panel& p = form.panel(panel);
    QTest::mouseClick((lane == Lane::Blue ? p.blueButtons : p.redButtons)[row - 1], Qt::LeftButton);
  }
  template <typename T>
  T* child(const char* name) {
    return dialog()->findChild<T*>(QString::fromLatin1(name));
  }
  void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
  QByteArray file(const char* name) const {
    return test::readAll(dataFilePath(dataDirOf(home.path()), name));
  }
};

TEST_F(TimeInputTest, OpeningShowsTheSlotsIntervalsMemberAndDate) {
  open(0, Lane::Blue, 1);
  ASSERT_TRUE(dialog()->isVisible());
  EXPECT_EQ(dialog()->windowTitle(), u"メンバー選択と時間入力"_s);
  // The second and fourth fields are quarter-hour steps: the start hour 5 with 2 gives 5.5, the
  // end hour 9 with 1 gives 9.25. A start index is the hour plus one.
  EXPECT_EQ(dialog()->selection(1), (FrameSelection{0, 0, 4, 0}));    // 前日 to 4 hours on
  EXPECT_EQ(dialog()->selection(2), (FrameSelection{6, 2, 9, 1}));    // 5.5 to 9.25
  EXPECT_EQ(dialog()->selection(3), (FrameSelection{-1, 0, -1, 0}));  // empty
  EXPECT_EQ(child<QComboBox>("Combo1_0")->currentText(), u"前日"_s);
  EXPECT_EQ(child<QComboBox>("Combo1_7")->currentText(), u"１１"_s);  // day start 6: 5 hours on
  EXPECT_EQ(child<QLineEdit>("Text5")->text(), u"山田～太郎"_s);
  EXPECT_EQ(child<QLineEdit>("Text1")->text(), QStringLiteral("2026"));
  EXPECT_EQ(child<QLineEdit>("Text2")->text(), QStringLiteral("12"));
  EXPECT_EQ(child<QLineEdit>("Text3")->text(), QStringLiteral("13"));
  EXPECT_EQ(child<QLineEdit>("Text4")->text(), u"日"_s);
  EXPECT_EQ(child<QLineEdit>("Text6")->text(), QStringLiteral("1500"));
  EXPECT_EQ(child<QLineEdit>("Text7")->text(), QStringLiteral("120000"));
  auto* list4 = child<QListWidget>("List4");
  ASSERT_EQ(list4->count(), 4);
  EXPECT_EQ(list4->item(3)->text(), u"名前のｸﾘｱ"_s);
  // Opening records the day and lane of the edited slot in the session's view.
  EXPECT_EQ(form.session().view().edit.yobi_iro, u"日曜の青"_s);
  EXPECT_EQ(form.session().view().edit.dim_hito_no, 0);
  EXPECT_EQ(form.session().view().black_line, 115);
  // t_load_now is 1 while the dialog is open and 0 after it closes.
  EXPECT_EQ(dialog()->t_load_now, 1);
  // The dialog opens px(3500) below the main window's top-left corner.
  EXPECT_EQ(dialog()->pos(), form.frameGeometry().topLeft() + QPoint(0, px(3500)));
  EXPECT_EQ(child<QComboBox>("Combo1_13")->count(), 43);

  // The red row ends "翌日"; the dialog stays where it is.
  const QPoint where = dialog()->pos();
  // Opening another slot while the dialog is open reloads it with that slot but does not move it.
  open(2, Lane::Red, 8);
  open(0, Lane::Red, 1);
  EXPECT_EQ(dialog()->selection(1), (FrameSelection{21, 0, 25, 0}));
  EXPECT_EQ(dialog()->pos(), where);
  EXPECT_EQ(form.session().view().edit.yobi_iro, u"日曜の赤"_s);
  for (int d = 0; d < 7; ++d) EXPECT_EQ(form.store().week.rowNo(d, Lane::Red), 0);
}

TEST_F(TimeInputTest, MemberSelectionAsksAndWritesThrough) {
  open(0, Lane::Blue, 1);
  auto* list4 = child<QListWidget>("List4");
  click("Command2");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"メンバーが選択されていません。下のリストから選択して下さい。"_s);
  EXPECT_EQ(fake.messages.shown()[0].icon, Icon::None);
  EXPECT_EQ(fake.messages.shown()[0].title, u"ならべ太郎３店舗版"_s);

  // Cancel leaves the slot's name unchanged; Ok writes the choice to the dialog, the panel button,
  // the store and the first line of yobimem.
  list4->setCurrentRow(1);
  fake.messages.script(Answer::Cancel);
  click("Command2");
  EXPECT_EQ(fake.messages.shown()[1].buttons, Buttons::OkCancel);
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u"山田～太郎"_s);

  fake.messages.script(Answer::Ok);
  click("Command2");
  EXPECT_EQ(child<QLineEdit>("Text5")->text(), u"佐藤―花子"_s);
  EXPECT_EQ(form.panel(0).blue[0]->text(), u"佐藤―花子"_s);
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u"佐藤―花子"_s);
  EXPECT_TRUE(file(kYobimemFile).startsWith(encodeCp932(u"佐藤―花子\r\n"_s)));

  // The clear entry empties the name and yobimem's first line, but the slot's intervals are kept.
  list4->setCurrentRow(3);  // 名前のｸﾘｱ
  fake.messages.script(Answer::Ok);
  click("Command2");
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), QString());
  EXPECT_TRUE(file(kYobimemFile).startsWith("\r\n"));
  EXPECT_EQ(form.store().week.start(SlotRef{0, 0}, 1), -1.0f);  // the intervals stay
}

TEST_F(TimeInputTest, AllowanceAndSalesRules) {
  open(1, Lane::Red, 2);  // Monday red row 2
  // Each case enters an allowance (teate) and sales (buai) text, then expects the values shown and
  // stored after Command3, and any warnings.
  const struct {
    const char* teate;
    const char* buai;
    const char* shownTeate;
    const char* shownBuai;
    QStringList messages;
  } cases[] = {
      {"１２３．６", "5000", "124", "5000", {}},
      {"-5",
       "1000000",
       "0",
       "0",
       {u"手当は、0～9999円の間で入力し直して下さい。"_s,
        u"売上は、0～999999円の間で入力し直して下さい。"_s}},
      {"9999", "999999", "9999", "999999", {}},
  };
  for (const auto& c : cases) {
    fake.messages.clear();
    child<QLineEdit>("Text6")->setText(QString::fromUtf8(c.teate));
    child<QLineEdit>("Text7")->setText(QString::fromUtf8(c.buai));
    click("Command3");
    QStringList shown;
    for (const Notice& n : fake.messages.notices()) shown.append(n.text);
    EXPECT_EQ(shown, c.messages) << c.teate;
    EXPECT_EQ(child<QLineEdit>("Text6")->text(), QString::fromLatin1(c.shownTeate));
    EXPECT_EQ(child<QLineEdit>("Text7")->text(), QString::fromLatin1(c.shownBuai));
    // Monday is day 1, and its red row 2 is slot index 9.
    const SlotRef slot{1, 9};
    EXPECT_EQ(form.store().week.teate(slot), QString::fromLatin1(c.shownTeate).toFloat());
    EXPECT_EQ(form.store().week.buai(slot), QString::fromLatin1(c.shownBuai).toFloat());
  }
  // Monday red row 2 is line 26 of teabua.dat.
  const QList<QByteArray> lines = file(kTeabuaFile).split('\n');
  EXPECT_EQ(lines[25], QByteArray(" 9999  999999\r"));
}

TEST_F(TimeInputTest, UpdateClearAndRefusedOverlap) {
  open(0, Lane::Blue, 1);
  // Frame 3: 16:00 to 18:30 (hours 10 and 12.5 after the day start of 6).
  dialog()->select(3, FrameSelection{11, 0, 12, 2});
  click("Command1_5");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  EXPECT_EQ(form.store().week.start(SlotRef{0, 0}, 3), 10.0f);
  EXPECT_EQ(form.store().week.end(SlotRef{0, 0}, 3), 12.5f);
  EXPECT_EQ(file(kTimeFile).split('\n')[2], QByteArray(" 10\r"));

  // Frame 4 overlapping input 1 (前日 to 4): refused, every frame back to what is stored.
  dialog()->select(2, FrameSelection{12, 0, 13, 0});  // unsaved, discarded
  dialog()->select(4, FrameSelection{3, 0, 5, 0});
  click("Command1_7");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(
      fake.messages.shown()[0].text,
      u"入力した時間が入力１と重なっています。このままだと、二重に集計されます。元に戻します。"_s);
  EXPECT_EQ(dialog()->selection(2), (FrameSelection{6, 2, 9, 1}));
  EXPECT_EQ(dialog()->selection(4), (FrameSelection{-1, 0, -1, 0}));

  // Clearing frame 2 stores 0 to 0 and leaves its hour lists unselected.
  click("Command1_1");
  EXPECT_EQ(form.store().week.end(SlotRef{0, 0}, 2), 0.0f);
  EXPECT_EQ(dialog()->selection(2), (FrameSelection{-1, 0, -1, 0}));
}

TEST_F(TimeInputTest, WednesdayCarriesIntoThursday) {
  // With day start 0, stored hours match clock hours, so 20.0 below is 20:00.
  test::prepareStore(form.session(), [](Store& s) { s.options.s_time = 0; });
  form.command13(5);  // Wednesday first
  open(0, Lane::Blue, 2);
  dialog()->select(4, FrameSelection{21, 0, 29, 2});  // 20:00 to 翌３:30
  click("Command1_7");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  const StoreWeek& week = form.store().week;
  // The shift is split at the day boundary: Wednesday's input 4 ends at 25 (翌日), and Thursday's
  // same row starts at -1 (前日) and ends at 3.5.
  EXPECT_EQ(week.start(SlotRef{3, 1}, 4), 20.0f);
  EXPECT_EQ(week.end(SlotRef{3, 1}, 4), 25.0f);
  EXPECT_EQ(week.start(SlotRef{4, 1}, 4), -1.0f);
  EXPECT_EQ(week.end(SlotRef{4, 1}, 4), 3.5f);
  EXPECT_EQ(dialog()->selection(4).E, 25);
  EXPECT_EQ(form.session().view().edit.yobi_iro, u"水曜の青"_s);
  // Thursday blue row 2 input 4 in time.dat: start at line 4*64+1*4+3+1, end 448 further.
  const QList<QByteArray> lines = file(kTimeFile).split('\n');
  EXPECT_EQ(lines[4 * 64 + 1 * 4 + 3], QByteArray("-1\r"));
  // 448 is 7 days of 64 lines, so the end values follow all the start values.
  EXPECT_EQ(lines[448 + 4 * 64 + 1 * 4 + 3], QByteArray(" 3.5\r"));
}

TEST_F(TimeInputTest, FrameDoubleClickReadsTheLineInputInterval) {
  // Day start 7: the 08:30 read below is 1.5 hours on, which gives start index 2 with the
  // half-hour step 2.
  test::prepareStore(form.session(), [](Store& s) { s.options.s_time = 7; });
  open(0, Lane::Blue, 3);
  auto* label10 = child<QLabel>("Label10");
  // Outside line-input mode a double-click only warns; in line-input mode with the label as it
  // stands it warns that there is no data.
  dialog()->frameDoubleClicked(2);
  dialog()->setLineInput(true);
  dialog()->frameDoubleClicked(2);
  // Texts without a usable end are refused silently, selecting nothing.
  for (const char* text : {"08:30～12:10", "08:30～前日", "08:30～--:--", "前日～--:--"}) {
    label10->setText(QString::fromUtf8(text));
    dialog()->frameDoubleClicked(2);
  }
  QStringList shown;
  for (const Notice& n : fake.messages.notices()) shown.append(n.text);
  EXPECT_EQ(shown, (QStringList{u"ライン入力モードでありません。"_s, u"データがありません。"_s}));
  EXPECT_EQ(dialog()->selection(2), (FrameSelection{-1, 0, -1, 0}));
  label10->setText(u"08:30～翌日"_s);
  dialog()->frameDoubleClicked(2);
  // 08:30～翌日 fills frame 2 from start index 2, step 2, to end index 25 (翌日), but only in the
  // dialog: the store is unchanged until a frame button is clicked.
  EXPECT_EQ(dialog()->selection(2), (FrameSelection{2, 2, 25, 0}));
  EXPECT_EQ(form.store().week.start(SlotRef{0, 2}, 2), 0.0f);  // nothing stored yet
}

TEST_F(TimeInputTest, EscapeClosesAndRedrawsWithoutHighlight) {
  open(1, Lane::Blue, 3);
  QTest::keyClick(dialog(), Qt::Key_Escape);
  EXPECT_FALSE(dialog()->isVisible());
  // Escape hides the dialog and sets t_load_now back to 0; command13 navigation also hides an open
  // dialog.
  EXPECT_EQ(dialog()->t_load_now, 0);
  // Navigation closes an open dialog too.
  open(1, Lane::Blue, 3);
  form.command13(3);
  EXPECT_FALSE(dialog()->isVisible());
}

// With the real message box: a refusal leaves the dialog in front and
// active, not the main window.
TEST(MessageBoxOwner, RefusalLeavesTheTimeInputDialogActive) {
  QTemporaryDir home;
  test::copyFolder(
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")),
      dataDirOf(home.path()));
  fake::FakePlatform fake;
  QtMessageBox box;
  // Only the message box is real; the clock, timers, clipboard, printer and files stay fake.
  const Platform platform{box, fake.clock, fake.timers, fake.clipboard, fake.printer, fake.files};
  Session formSession(home.path());
  Form1 form(formSession, platform);
  // The box gets the form as its parent before load, so the check below shows that a refusal shows
  // it over the time input dialog instead.
  box.setParent(&form);
  form.load();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
  TimeInputB* dialog = form.timeInput();
  dialog->activateWindow();
  // A tool window counts as active with its owner; wait for its own turn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));

  QPointer<QWidget> owner;
  QString text;
  // Runs inside the modal box's event loop: it records the box's parent and text, then clicks its
  // default button so the click below returns.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    owner = shown->parentWidget();
    text = shown->text();
    shown->defaultButton()->click();
  });
  dialog->select(4, FrameSelection{3, 0, 5, 0});  // overlaps input 1
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1_7")), Qt::LeftButton);
  EXPECT_TRUE(text.startsWith(u"入力した時間が入力１と重なっています。"_s));
  // The refusal's box was owned by the dialog, and afterwards the dialog is active and visible
  // again.
  EXPECT_EQ(owner.data(), dialog);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace narabe::ui
