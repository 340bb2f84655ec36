// 操作 > 自動作成 on the code page 932 week: a plan put in place as one step,
// undone and redone, and the refusals that change nothing.
#include "ui/jidou/jidou.h"
#include "store/storefile.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace narabe::ui {
namespace {

using namespace Qt::StringLiterals;

// The fixture week with the automatic-plan window opened from the menu; each test starts the
// solver through Command1.
class JidouTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    QList<std::pair<QString, QWidget*>> out{{QStringLiteral("jidou"), form.planWindow()}};
    // The report window exists only after a run has produced one, so it is added to the shots only
    // then.
    if (form.planWindow()->report())
      out.append({QStringLiteral("report"), form.planWindow()->report()});
    return out;
  }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  Jidou* jidou() { return form.planWindow(); }
  // Two people with availability, and store 1 needing one person 10-14 on
  // Monday to Wednesday.
  void giveData() {
    Availability a;
    a.name = u"田中　次郎"_s;
    // Days 1 to 3 get the interval 540 to 1080, that is 9:00 to 18:00 in minutes.
    for (int d = 1; d <= 3; ++d) a.days[static_cast<size_t>(d)] = {false, {{9 * 60, 18 * 60}}};
    ASSERT_TRUE(session.setAvailability(a.name, a).isEmpty());
    Demand demand;
    // Hour indices 4 to 7 count from the day start of 6:00, so each of the three days needs one
    // person for four hours.
    for (int d = 1; d <= 3; ++d)
      for (int h = 4; h < 8; ++h) demand.need[static_cast<size_t>(d)][static_cast<size_t>(h)] = 1;
    ASSERT_TRUE(session.setDemand(1, demand).isEmpty());
  }
  // Clicks Command1 and waits up to 60 seconds for the finished signal if the solver is still
  // running.
  void startAndWait() {
    // The spy is made before the click, so a finished signal sent during the click is not missed.
    QSignalSpy ended(jidou(), &Jidou::finished);
    QTest::mouseClick(jidou()->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    if (jidou()->running()) {
      ASSERT_TRUE(ended.wait(60000));
    }
  }
};

TEST_F(JidouTest, APlanIsOneStepUndoneAndRedone) {
  giveData();
  const StoreWeek before = session.store().week;
  menu("mnu_sousa_jidou");
  ASSERT_TRUE(jidou()->isVisible());
  // The summary names the one person with availability and the roster members without it.
  EXPECT_TRUE(jidou()->summary().contains(u"希望シフトのある人（1人）: 田中　次郎"_s));
  EXPECT_TRUE(jidou()->summary().contains(u"山田～太郎、佐藤―花子"_s));
  startAndWait();
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  ASSERT_TRUE(jidou()->report() && jidou()->report()->isVisible());
  EXPECT_TRUE(jidou()->reportText().startsWith(u"最適な案です"_s));

  const StoreWeek planned = session.store().week;
  // Counts the slots the plan changed on days 1 to 3: there should be exactly one per day, each
  // holding the person with 4.0 to 8.0 in input 1.
  int shifts = 0;
  for (int d = 1; d <= 3; ++d)
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      if (before.name(ref) == planned.name(ref)) continue;
      ++shifts;
      EXPECT_EQ(planned.name(ref), u"田中　次郎"_s);
      EXPECT_EQ(planned.start(ref, 1), 4.0f);  // 10:00 on a day starting at 6:00
      EXPECT_EQ(planned.end(ref, 1), 8.0f);
    }
  EXPECT_EQ(shifts, 3);

  // One undo takes back the whole plan and one redo puts it all back, so the plan was recorded as
  // a single step.
  menu("mnu_sousa_undo");
  EXPECT_EQ(session.store().week, before);
  menu("mnu_sousa_redo");
  EXPECT_EQ(session.store().week, planned);
}

TEST_F(JidouTest, WithoutAvailabilityNothingIsDoneAndTheReasonGiven) {
  const StoreWeek before = session.store().week;
  menu("mnu_sousa_jidou");
  startAndWait();
  // Exactly one message gives the reason; the week is untouched and no undo step exists.
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(fake.messages.shown()[0].text.startsWith(u"希望シフトが登録されていません。"_s));
  EXPECT_EQ(session.store().week, before);
  EXPECT_FALSE(session.canUndo());
}

TEST_F(JidouTest, CancelChangesNothing) {
  giveData();
  const StoreWeek before = session.store().week;
  menu("mnu_sousa_jidou");
  QTest::mouseClick(jidou()->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
  // Right after the click the run is still going and its progress dialog, titled 自動作成, is showing.
  ASSERT_TRUE(jidou()->running());
  ASSERT_TRUE(jidou()->progress());
  EXPECT_EQ(jidou()->progress()->windowTitle(), u"自動作成"_s);
  QPushButton* stop = jidou()->progress()->findChild<QPushButton*>();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->text(), u"中止"_s);
  // The stop button ends the run at once from the window's side.
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_FALSE(jidou()->running());
  // The solver's thread ends on its own; its plan goes nowhere.
  QTest::qWait(200);
  // After the wait the week is still the one from before, and no message was shown.
  EXPECT_EQ(session.store().week, before);
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

}  // namespace
}  // namespace narabe::ui
