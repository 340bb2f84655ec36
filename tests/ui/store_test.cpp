/*
 * Tests switching between stores with the tenpo menu actions of Form1, and shutting down after
 * more than one store has been touched. Every test builds a Session on a temporary home folder and
 * a Form1 on a fake platform whose message box records what it shows and answers from a script.
 * StoreTest's helpers trigger a store's action, read the caption box, click named buttons, and
 * parse a store back from its file on disk. The checks cover what stays in memory, what reaches
 * the store files and working files, and how open member and time input windows follow a switch.
 */
#include "core/linerecord.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "platform/fake/fake_platform.h"
#include "store/storefile.h"
#include "ui/main/form1.h"
#include "ui/main/slotbutton.h"
#include "ui/member/member.h"
#include "ui/timeinput/timeinputb.h"

#include "support/test_support.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// home is a fresh QTemporaryDir, so a test sees an empty data folder unless useFixtureWeek copies
// the cp932_week fixture into it.
class StoreTest : public ::testing::Test {
 protected:
  QString data() const { return dataDirOf(home.path()); }
  // Every caller runs this before Form1::load, so load reads the copied files.
  void useFixtureWeek() {
    test::copyFolder(
        QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data")), data());
  }
  // k is the 1-based store number: after select(form, 1) the tests expect current() - 1 to be 0.
  static void select(Form1& form, int k) {
    form.findChild<QAction*>(QStringLiteral("tenpo%1").arg(k))->trigger();
  }
  // Text6 is the box the tests expect to show the current store's name, such as 店舗２ after
  // select(form, 2).
  static QString caption(const Form1& form) {
    return form.findChild<QLineEdit*>(QStringLiteral("Text6"))->text();
  }
  static void press(QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // Loads and shows the main window, and opens its member window.
  static Member* openMembers(Form1& form) {
    form.load();
    form.show();
    press(&form, "Command9");
    return form.memberWindow();
  }
  // Parses store k from its file rather than from memory, so it shows what a switch or a close has
  // written. A parse failure is recorded by EXPECT_TRUE, but the test goes on with whatever was
  // filled in.
  Store storeInFile(int k) const {
    Store store;
    EXPECT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data(), k))), store));
    return store;
  }

  QTemporaryDir home;
  fake::FakePlatform fake;
};

// Selecting the store that is already current must keep its data, write it out and put the view
// back on its first day.
TEST_F(StoreTest, SelectingTheCurrentStoreKeepsItAndReturnsTheViewToSunday) {
  useFixtureWeek();
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  // A time outside the ranges of time.dat stays as it is.
  test::prepareStore(form.session(), [](Store& s) {
    s.week.setInterval(SlotRef{2, 3}, 2, 3.0f, 40.0f);
  });
  // Taken after prepareStore, so the odd interval is part of what must survive.
  const Store before = form.store();
  // Moves the view off Sunday first, so scr_no 0 and 日 below show that the switch reset the view.
  form.command13(5);

  select(form, 1);
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  EXPECT_EQ(form.store().week, before.week);
  EXPECT_EQ(form.store().roster, before.roster);
  EXPECT_EQ(form.store().options, before.options);
  EXPECT_EQ(form.session().view().scr_no, 0);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text10"))->text(), u"日"_s);
  // current() is 1-based; minus 1 gives the store index.
  EXPECT_EQ((form.session().current() - 1), 0);
  EXPECT_EQ(caption(form), u"店舗１"_s);
  // The file holds the same week as memory, including the 40.0 interval, so selecting the same
  // store still files it.
  EXPECT_EQ(storeInFile(1).week, before.week);
}

// Store 2 has no file: it opens with a cleared roster and no names, but it takes store 1's options
// and Sunday date, and store 1 is written out first.
TEST_F(StoreTest, StoreWithoutAFileStartsEmptyAndTheOldOneIsFiled) {
  useFixtureWeek();
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  const Store first = form.store();

  select(form, 2);
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  EXPECT_EQ((form.session().current() - 1), 1);
  EXPECT_EQ(caption(form), u"店舗２"_s);
  EXPECT_EQ(form.store().roster, MemberRoster::cleared());
  EXPECT_EQ(form.store().options, first.options);
  EXPECT_EQ(form.store().week.sun_day, first.week.sun_day);
  EXPECT_EQ(form.store().week.f_mem_set(), NameArray{});
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->text(), QString());
  EXPECT_EQ(storeInFile(1).week, first.week);
  // The working files follow the new store at once.
  EXPECT_EQ(test::readAll(dataFilePath(data(), kMemFile)), encodeCp932(u" 1\r\n未登録\r\n"_s));
}

// No fixture here, so load starts from an empty data folder; the clear drops its messages so only
// the switch's notice is counted.
TEST_F(StoreTest, DamagedStoreFileWarnsAndSwitches) {
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  fake.messages.clear();
  // Store 3's file gives a count of 2 and two names, then stops early. The read keeps what it got:
  // 2 members, 乙 second, asa_st at 0. It warns once with the short-file caution, and the switch
  // still goes through.
  test::writeCp932(storeFilePath(data(), 3), u" 2\n甲\n乙\n 8\n 1.25\n abc\n"_s);

  select(form, 3);
  ASSERT_EQ(fake.messages.notices().size(), 1);
  EXPECT_EQ(fake.messages.notices()[0], caution(shortFileText()));
  EXPECT_EQ(caption(form), u"店舗３"_s);
  EXPECT_EQ(form.store().roster.mem_count, 2);
  EXPECT_EQ(form.store().roster.mem[1], u"乙"_s);
  EXPECT_EQ(form.store().roster.asa_st, 0.0f);
  EXPECT_TRUE(form.store().week.sun_day.isValid());
}

// Names slot {0,0} differently in stores 1 and 2. Closing with store 2 current must file both
// stores, end with store 1 current, and leave the working files holding store 1.
TEST_F(StoreTest, ShutDownWithStoreTwoCurrentFilesBothAndStartsWithStoreOne) {
  {
    Session formSession(home.path());
    Form1 form(formSession, fake.platform());
    form.load();
    fake.messages.clear();
    test::prepareStore(form.session(), [](Store& s) { s.week.setName(SlotRef{0, 0}, u"一号"_s); });
    select(form, 2);
    test::prepareStore(form.session(), [](Store& s) { s.week.setName(SlotRef{0, 0}, u"二号"_s); });
    form.show();
    // Yes answers the single shut-down question; a second question would find no scripted answer
    // and is caught by the count below.
    fake.messages.script(Answer::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(fake.messages.shown().size(), 1);
    EXPECT_EQ((form.session().current() - 1), 0);
  }
  EXPECT_EQ(storeInFile(2).week.name(SlotRef{0, 0}), u"二号"_s);
  EXPECT_EQ(storeInFile(1).week.name(SlotRef{0, 0}), u"一号"_s);
  EXPECT_TRUE(
      test::readAll(dataFilePath(data(), kYobimemFile)).startsWith(encodeCp932(u"一号\r\n"_s)));

  // A new session on the same home starts with store 1 and its 一号 name.
  Session againSession(home.path());
  Form1 again(againSession, fake.platform());
  again.load();
  EXPECT_EQ(again.store().week.name(SlotRef{0, 0}), u"一号"_s);
  EXPECT_EQ(caption(again), u"店舗１"_s);
}

// An edit in the open member window is filed with store 1 when store 2 is selected; the window
// stays open and shows store 2's roster.
TEST_F(StoreTest, OpenMemberWindowHandsItsRecordsOverAndFollowsTheSwitch) {
  useFixtureWeek();
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  Member* member = openMembers(form);
  ASSERT_TRUE(member->isVisible());
  member->findChild<QLineEdit*>(QStringLiteral("Text3_0"))->setText(QStringLiteral("1100"));
  // Command5 applies the Text3_0 edit; 001100 in the filed line below is that 1100.
  press(member, "Command5");
  ASSERT_TRUE(fake.messages.shown().isEmpty());

  select(form, 2);
  // The edited terms reached store 1's file; the window now shows store 2.
  EXPECT_EQ(storeInFile(1).roster.jyoho[0], u"山田～太・・時給　　001100　1250　1100　1300"_s);
  EXPECT_TRUE(member->isVisible());
  // Only 未登録, the name a cleared roster lists, as in the mem file check of the empty-store test.
  EXPECT_EQ(member->registration().names(), QStringList{u"未登録"_s});
  EXPECT_EQ(member->findChild<QLineEdit*>(QStringLiteral("Text10"))->text(), u"店舗２"_s);
}

// Adding a member and then quitting files the new name with the store, and asks only the shut-down
// question.
TEST_F(StoreTest, ShutDownWithTheMemberWindowOpenFilesItsNamesWithoutAskingAgain) {
  useFixtureWeek();
  {
    Session formSession(home.path());
    Form1 form(formSession, fake.platform());
    Member* member = openMembers(form);
    member->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(u"新人"_s);
    press(member, "Command1");
    fake.messages.script(Answer::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(fake.messages.shown().size(), 1);  // the shut-down question only
    EXPECT_FALSE(member->isVisible());
  }
  const Store filed = storeInFile(1);
  // The fixture's three members plus 新人, which becomes jyoho[3].
  EXPECT_EQ(filed.roster.mem_count, 4);
  EXPECT_EQ(filed.roster.jyoho[3], u"新人・・・・"_s);
}

// What a new user does: a shift in each of two stores, back and forth, quit,
// start again.
TEST_F(StoreTest, EachStoreKeepsItsOwnWeekAcrossSwitchesAndARestart) {
  // The start list begins with 前日, so hour h is item h + 1; the end list
  // begins at hour 0.
  auto enterShift = [](Form1& form, int startIndex, int endIndex) {
    // Row 1 of panel 0's blue lane opens the time input dialog for slot {0,0}.
    QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
    TimeInputB* dialog = form.timeInput();
    dialog->select(1, FrameSelection{startIndex, 0, endIndex, 0});
    // Stores frame 1 into the current store, then Escape closes the dialog so the next shift opens
    // it afresh.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                      Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Escape);
  };
  {
    Session formSession(home.path());
    Form1 form(formSession, fake.platform());
    form.load();
    form.show();
    fake.messages.clear();
    enterShift(form, 10, 11);  // 9:00 to 11:00
    select(form, 2);
    enterShift(form, 14, 17);  // 13:00 to 17:00
    // Store 2 holds 13 in frame 1 of slot {0,0}; switching back must bring store 1's 9 back, not
    // keep 13.
    EXPECT_EQ(form.store().week.start(SlotRef{0, 0}, 1), 13.0f);
    select(form, 1);
    EXPECT_EQ(form.store().week.start(SlotRef{0, 0}, 1), 9.0f);
    EXPECT_EQ(caption(form), u"店舗１"_s);
    select(form, 2);
    EXPECT_EQ(form.store().week.end(SlotRef{0, 0}, 1), 17.0f);
    EXPECT_EQ(caption(form), u"店舗２"_s);
    fake.messages.script(Answer::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(fake.messages.shown().size(), 1);
  }
  Session againSession(home.path());
  Form1 again(againSession, fake.platform());
  again.load();
  // After the restart store 1 still ends at 11 and store 2 at 17, so each store's week went to its
  // own file.
  EXPECT_EQ(again.store().week.end(SlotRef{0, 0}, 1), 11.0f);
  select(again, 2);
  EXPECT_EQ(again.store().week.end(SlotRef{0, 0}, 1), 17.0f);
}

// A dialog opened on store 1's slot is hidden by the switch, so it can write nothing into store 2.
TEST_F(StoreTest, SwitchClosesTheTimeInputDialogOfTheOldStore) {
  useFixtureWeek();
  Session formSession(home.path());
  Form1 form(formSession, fake.platform());
  form.load();
  form.show();
  QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
  TimeInputB* dialog = form.timeInput();
  ASSERT_TRUE(dialog->isVisible());

  select(form, 2);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(caption(form), u"店舗２"_s);
  // Nothing of store 1's slot can now be written into store 2.
  EXPECT_TRUE(form.store().week.name(SlotRef{0, 0}).isEmpty());
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

}  // namespace
}  // namespace narabe::ui
