// The windows of availability (希望シフトの登録) and required headcount
// (必要人数の設定), on the code page 932 week.
#include "core/workfiles.h"
#include "staffing/availability.h"
#include "staffing/demand.h"
#include "ui/hitsuyo/hitsuyo.h"
#include "ui/kibou/kibou.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace narabe::ui {
namespace {

using namespace Qt::StringLiterals;

// Drives the availability window (Kibou) and the required-headcount window (Hitsuyo) over the
// fixture week, and hands both windows to the base fixture's shots.
class StaffingWindowTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("kibou"), form.availabilityWindow()},
            {QStringLiteral("hitsuyo"), form.demandWindow()}};
  }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  static void press(QWidget* w, const char* name) {
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  Kibou* kibou() { return form.availabilityWindow(); }
  Hitsuyo* hitsuyo() { return form.demandWindow(); }
  QStringList listed() {
    QStringList out;
    for (int i = 0; i < kibou()->list()->count(); ++i) out.append(kibou()->list()->item(i)->text());
    return out;
  }
  // Monday 9:00-17:00 in the window's lists.
  void enterMonday() {
    // Index 1 is Monday. Unchecking its off box opens the day; the lists at columns 0 and 1 are
    // the start and end of its first window.
    kibou()->offBox(1)->setChecked(false);
    kibou()->timeList(1, 0)->setCurrentText(u"9:00"_s);
    kibou()->timeList(1, 1)->setCurrentText(u"17:00"_s);
    kibou()->maxBox()->setText(u"40"_s);
  }
  // The availability file in the home's data folder. Whether it exists shows whether a decision
  // was filed.
  QString kibouFile() const { return dataFilePath(dataDirOf(home.path()), kAvailabilityFile); }
};

TEST_F(StaffingWindowTest, APatternIsDecidedUndoneAndRedone) {
  menu("mnu_sousa_kibou");
  ASSERT_TRUE(kibou()->isVisible());
  EXPECT_EQ(listed(),
            (QStringList{u"　 山田～太郎　１"_s, u"　 佐藤―花子　１"_s, u"　 田中　次郎　１"_s}));
  kibou()->list()->setCurrentRow(0);
  EXPECT_EQ(kibou()->chosen(), u"山田～太郎"_s);
  EXPECT_TRUE(kibou()->offBox(1)->isChecked());
  enterMonday();
  press(kibou(), "Command1");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  ASSERT_EQ(form.session().availability().size(), 1);
  // Times are kept in minutes: 9:00 and 17:00 become 540 and 1020.
  EXPECT_EQ(form.session().availability()[0].days[1].windows,
            (QList<TimeWindow>{TimeWindow{9 * 60, 17 * 60}}));
  EXPECT_TRUE(QFile::exists(kibouFile()));
  EXPECT_EQ(listed()[0], u"● 山田～太郎　１"_s);

  // Undo takes the pattern out of the session, deletes the file and resets the window; redo puts
  // the pattern and the lists back.
  menu("mnu_sousa_undo");
  EXPECT_TRUE(form.session().availability().isEmpty());
  EXPECT_FALSE(QFile::exists(kibouFile()));
  EXPECT_TRUE(kibou()->offBox(1)->isChecked());
  EXPECT_EQ(listed()[0], u"　 山田～太郎　１"_s);
  menu("mnu_sousa_redo");
  ASSERT_EQ(form.session().availability().size(), 1);
  EXPECT_FALSE(kibou()->offBox(1)->isChecked());
  EXPECT_EQ(kibou()->timeList(1, 1)->currentText(), u"17:00"_s);
}

TEST_F(StaffingWindowTest, BadInputIsRefusedAndTheInputKept) {
  menu("mnu_sousa_kibou");
  kibou()->list()->setCurrentRow(1);
  enterMonday();
  // An end of 8:00 before the 9:00 start is refused with a message naming the day and the window.
  // The entered text is kept, and no file is written.
  kibou()->timeList(1, 1)->setCurrentText(u"8:00"_s);
  press(kibou(), "Command1");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].title, u"注意"_s);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"月曜日の時間帯１：終わりが始まりより後ではありません。"_s);
  EXPECT_EQ(kibou()->timeList(1, 1)->currentText(), u"8:00"_s);
  EXPECT_FALSE(QFile::exists(kibouFile()));

  fake.messages.clear();
  kibou()->timeList(1, 1)->setCurrentText(u"17:00"_s);
  // A non-number in the minimum box is refused with the 0 to 60 range message.
  kibou()->minBox()->setText(u"多め"_s);
  press(kibou(), "Command1");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"週の最小時間：0～60の数で入れて下さい。"_s);
  EXPECT_FALSE(QFile::exists(kibouFile()));
}

// A person who has left every roster keeps the pattern, greyed, and can be
// removed after a question.
TEST_F(StaffingWindowTest, ANameOffTheRostersIsGreyedAndCanBeRemoved) {
  // A pattern for a name that is in no roster. Setting it through the session returns no notices.
  Availability gone{u"退職者"_s, {}, 0, 0};
  ASSERT_TRUE(form.session().setAvailability(gone.name, gone).isEmpty());
  menu("mnu_sousa_kibou");
  ASSERT_EQ(listed().last(), u"● 退職者（名簿にありません）"_s);
  QListWidgetItem* item = kibou()->list()->item(kibou()->list()->count() - 1);
  // Such a name is listed last, with a suffix, in grey (128, 128, 128).
  EXPECT_EQ(item->foreground().color(), QColor(128, 128, 128));
  kibou()->list()->setCurrentRow(kibou()->list()->count() - 1);
  fake.messages.script(Answer::Yes);
  // Removal asks first; after Yes the pattern is gone and only the three roster names remain
  // listed.
  press(kibou(), "Command2");
  EXPECT_TRUE(form.session().availability().isEmpty());
  EXPECT_EQ(listed().size(), 3);
}

TEST_F(StaffingWindowTest, TheRequiredHeadcountIsEditedCopiedAndDecided) {
  menu("mnu_sousa_hitsuyo");
  ASSERT_TRUE(hitsuyo()->isVisible());
  EXPECT_EQ(hitsuyo()->store(), 1);
  // The hours from the store's day start (6 in the fixture).
  EXPECT_EQ(hitsuyo()->findChild<QLabel*>(QStringLiteral("Hour0"))->text(), u"6"_s);
  hitsuyo()->cell(1, 3)->setValue(2);
  EXPECT_TRUE(hitsuyo()->pending());
  // An undecided change marks the window pending and colours the edited cell.
  EXPECT_EQ(hitsuyo()->cell(1, 3)->palette().color(QPalette::Base), QColor(255, 192, 128));
  hitsuyo()->copyFrom()->setCurrentIndex(1);
  for (int d : {2, 3}) hitsuyo()->copyTo(d)->setChecked(true);
  press(hitsuyo(), "Command4");
  // The first index of cell matches the day index of copyTo: day 1's value 2 reaches day 3's cell
  // and, once decided, need[2][3].
  EXPECT_EQ(hitsuyo()->cell(3, 3)->value(), 2);
  press(hitsuyo(), "Command1");
  EXPECT_FALSE(hitsuyo()->pending());
  EXPECT_EQ(form.session().demand(1).need[2][3], 2);
  const QString file = QDir(dataDirOf(home.path())).filePath(u"hitsuyo1.dat"_s);
  // The file written on decision reads back as the same demand the session holds.
  EXPECT_TRUE(readDemand(test::readAll(file)).demand == form.session().demand(1));
  menu("mnu_sousa_undo");
  EXPECT_EQ(hitsuyo()->cell(1, 3)->value(), 0);
  EXPECT_FALSE(QFile::exists(file));
  // Another store with an unconfirmed change asks first; いいえ keeps it.
  hitsuyo()->cell(0, 0)->setValue(5);
  fake.messages.script(Answer::No);
  // With a change pending, choosing store 2 asks first. いいえ keeps store 1 and the entered 5.
  hitsuyo()->chooseStore(2);
  EXPECT_EQ(hitsuyo()->store(), 1);
  EXPECT_EQ(hitsuyo()->cell(0, 0)->value(), 5);
}

}  // namespace
}  // namespace narabe::ui
