/*
 * Opens the week-setting window and the calendar from the main form and checks what both show,
 * what day.dat holds, and how they follow week moves, undo, closing and write failures. The
 * fixture's edited week starts on Sunday 2026-12-13, and the fake clock gives the date the windows
 * treat as today. Week moves are made by pressing the windows' buttons by object name. Each move
 * rewrites day.dat in the data folder, and the calendar redraws on the month of the edited week.
 */
#include "core/workfiles.h"
#include "ui/common/picturebox.h"
#include "ui/week/caren.h"
#include "ui/week/weekset.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

class WeekTest : public FixtureWeekTest {
 protected:
  // Names the week-setting and calendar windows for the fixture's shots hook.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("weekset"), form.weekWindow()},
            {QStringLiteral("caren"), form.calendarWindow()}};
  }
  Weekset* weekset() { return form.weekWindow(); }
  Caren* caren() { return form.calendarWindow(); }
  template <typename T>
  static QString textOf(QWidget* w, const char* name) {
    auto* t = w->findChild<T*>(QString::fromLatin1(name));
    return t ? t->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
  }
  void press(QWidget* w, const char* name) {
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // Raw bytes of day.dat, the file that holds the edited week's Sunday.
  QByteArray dayDat() const { return test::readAll(dataFilePath(form.dataDir(), kDayFile)); }
};

TEST_F(WeekTest, OpeningShowsTodayTheWeekAndTheCalendar) {
  fake.clock.date = QDate(2027, 3, 10);
  press(&form, "Command8");
  ASSERT_TRUE(weekset()->isVisible());
  EXPECT_EQ(weekset()->windowTitle(), u"編集する週の設定"_s);
  const struct {
    const char* box;
    const char* text;
  } boxes[] = {{"Text1", "2027"}, {"Text2", "3"},     {"Text3", "10"},     {"Text4", "水"},
               {"Text5", "2026"}, {"Text6", "12"},    {"Text7", "13"},     {"Text8_6", "2026"},
               {"Text9_6", "12"}, {"Text10_6", "19"}, {"Text11", "店舗１"}};
  for (const auto& b : boxes)
    EXPECT_EQ(textOf<QLineEdit>(weekset(), b.box), QString::fromUtf8(b.text)) << b.box;
  // The year list runs from 1998 to ten years past today's year: 2037 - 1998 + 1 = 40 items.
  EXPECT_EQ(weekset()->yearList()->count(), 2037 - 1998 + 1);
  // No year is chosen until the user picks one.
  EXPECT_EQ(weekset()->yearList()->currentIndex(), -1);
  ASSERT_TRUE(caren()->isVisible());
  // The calendar opens on the edited week's month, December 2026, not on today's month.
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text1"), u"2026"_s);
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text2"), u"12"_s);
  EXPECT_EQ(caren()->cal_load, 1);
}

TEST_F(WeekTest, ASettingMovesTheWeekWritesDayDatAndRedrawsTheCalendar) {
  press(&form, "Command8");
  // 2026-12-13 plus 7 days gives 2026-12-20.
  press(weekset(), "Command2");  // 次の週
  EXPECT_EQ(form.store().week.sun_day, QDate(2026, 12, 20));
  // day.dat holds year, month and day on three lines, each with a leading space and ending in
  // CRLF.
  EXPECT_EQ(dayDat(), QByteArray(" 2026\r\n 12\r\n 20\r\n"));
  EXPECT_EQ(textOf<QLineEdit>(&form, "Text9"), u"12/20"_s);
  // Text5 on the main form shows the Tuesday of the new week, 12-22.
  EXPECT_EQ(textOf<QLineEdit>(&form, "Text5"), u"12/22"_s);
  EXPECT_EQ(textOf<QLineEdit>(weekset(), "Text7"), u"20"_s);
  // The week move also resets the view's scr_no to 0.
  EXPECT_EQ(form.session().view().scr_no, 0);

  // The slots stay: Sunday's bars and names are shown for the new week.
  EXPECT_EQ(textOf<QLineEdit>(&form, "Text7_0"), u"山田～太郎"_s);
  EXPECT_EQ(form.panel(0).picture->layer().pixelColor(40, 4), QColor(0, 0, 255));

  // The chosen-date row: January 2027 redraws the open calendar on it.
  weekset()->yearList()->setCurrentIndex(2027 - 1998);
  weekset()->monthList()->setCurrentIndex(0);
  weekset()->dayList()->setCurrentIndex(14);  // the 15th, a Friday
  press(weekset(), "Command5");
  EXPECT_EQ(form.store().week.sun_day, QDate(2027, 1, 10));
  EXPECT_EQ(dayDat(), QByteArray(" 2027\r\n 1\r\n 10\r\n"));
  ASSERT_TRUE(caren()->isVisible());
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text1"), u"2027"_s);
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text2"), u"1"_s);
  // January 10 is underlined: 2027-01-01 is a Friday, so it sits in cell 14.
  EXPECT_EQ(caren()->dayLabel(14)->text(), u"10"_s);
  EXPECT_TRUE(caren()->dayLabel(14)->font().underline());
  EXPECT_TRUE(caren()->dayLabel(14)->font().bold());
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

// An undo from the main window while both windows are open: they show the
// week day.dat holds again.
TEST_F(WeekTest, AnUndoneWeekChangeIsShownByBothWindows) {
  press(&form, "Command8");
  // 2026-12-13 plus 14 days is 12-27; the undo below moves it back to 12-13.
  press(weekset(), "Command3");  // 次の次の週
  ASSERT_EQ(textOf<QLineEdit>(weekset(), "Text7"), u"27"_s);
  form.findChild<QAction*>(QStringLiteral("mnu_sousa_undo"))->trigger();
  EXPECT_EQ(dayDat(), QByteArray(" 2026\r\n 12\r\n 13\r\n"));
  ASSERT_TRUE(weekset()->isVisible());
  EXPECT_EQ(textOf<QLineEdit>(weekset(), "Text6"), u"12"_s);
  EXPECT_EQ(textOf<QLineEdit>(weekset(), "Text7"), u"13"_s);
  EXPECT_EQ(textOf<QLineEdit>(weekset(), "Text10_6"), u"19"_s);
  ASSERT_TRUE(caren()->isVisible());
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text2"), u"12"_s);
  // December 1 sits in cell 2, so the 13th lands at 2 + 12 = 14.
  EXPECT_EQ(caren()->dayLabel(14)->text(), u"13"_s);  // 2026-12-01 is a Tuesday
  EXPECT_TRUE(caren()->dayLabel(14)->font().underline());
}

TEST_F(WeekTest, ThisWeekFollowsThePlatformClock) {
  // The Sunday on or before Saturday 2027-02-13 is 02-07.
  fake.clock.date = QDate(2027, 2, 13);  // a Saturday
  press(&form, "Command8");
  press(weekset(), "Command1");
  EXPECT_EQ(form.store().week.sun_day, QDate(2027, 2, 7));
}

TEST_F(WeekTest, ClosingTheWeekSettingClosesTheCalendar) {
  press(&form, "Command8");
  press(weekset(), "cmdOK");
  EXPECT_FALSE(weekset()->isVisible());
  EXPECT_FALSE(caren()->isVisible());
  // cal_load goes from 1 while the calendar is open back to 0 once it closes.
  EXPECT_EQ(caren()->cal_load, 0);
}

TEST_F(WeekTest, EscapeInTheWeekSettingClosesTheCalendarToo) {
  press(&form, "Command8");
  ASSERT_TRUE(caren()->isVisible());
  weekset()->activateWindow();
  QWidget* focused = weekset()->focusWidget();
  // The key goes to the focused child so that the window's own Escape handling receives it, as a
  // user's key press would.
  QTest::keyClick(focused ? focused : weekset(), Qt::Key_Escape);
  EXPECT_FALSE(weekset()->isVisible());
  EXPECT_FALSE(caren()->isVisible());
}

TEST_F(WeekTest, CalendarAloneWalksMonthByMonth) {
  press(&form, "Command11");
  ASSERT_TRUE(caren()->isVisible());
  EXPECT_FALSE(weekset()->isVisible());
  // Two steps forward from December 2026 give February 2027.
  for (int i = 0; i < 2; ++i) press(caren(), "Command2");
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text1"), u"2027"_s);
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text2"), u"2"_s);
  press(caren(), "Command1");
  EXPECT_EQ(textOf<QLineEdit>(caren(), "Text2"), u"1"_s);
  QTest::keyClick(caren(), Qt::Key_Escape);
  EXPECT_FALSE(caren()->isVisible());
}

TEST_F(WeekTest, AFailedWriteOfDayDatIsReportedAndTheWeekStaysMoved) {
  press(&form, "Command8");
  test::ReadOnlyFolder guard(form.dataDir());
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  const QByteArray before = dayDat();
  // One week back from 12-13 is 12-06; the store still moves even though the file cannot be
  // written.
  press(weekset(), "Command4");  // 前の週
  EXPECT_EQ(form.store().week.sun_day, QDate(2026, 12, 6));
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(fake.messages.shown()[0].text.startsWith(u"データを保存できませんでした。"_s));
  EXPECT_EQ(dayDat(), before);
}

}  // namespace
}  // namespace narabe::ui
