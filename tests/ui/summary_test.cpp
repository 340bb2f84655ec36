/*
 * Tests Yobisyukei, the summary window opened from the main window on the fixture week, in weekday
 * mode and in member mode. SummaryTest builds on FixtureWeekTest, which supplies form and fake. It
 * adds helpers that find the summary window's named children, click buttons and read list texts.
 * Expected lines come from calculatePay on the current store, passed to the summarylines
 * functions, so the window's lists are checked against the same pay result. shots() hands the
 * summary window to FixtureWeekTest under the name "summary".
 */
#include "core/paths.h"
#include "options/optionset.h"
#include "pay/summarylines.h"
#include "platform/fake/fake_platform.h"
#include "ui/main/form1.h"
#include "ui/member/member.h"
#include "ui/summary/yobisyukei.h"

#include "support/test_support.h"
#include "ui/fixture_week.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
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

// The main window on the code page 932 week, with its summary window.
class SummaryTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("summary"), window()}};
  }

  // summaryWindow is called on a non-const Form1, hence the cast in this const helper.
  Yobisyukei* window() const { return const_cast<Form1&>(form).summaryWindow(); }
  template <typename T>
  T* child(const char* name) const {
    // A missing child is recorded as a failure, but the null pointer is still returned.
    T* c = window()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void click(QWidget* parent, const char* name) {
    QTest::mouseClick(parent->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  QStringList items(const char* name) const {
    auto* list = child<QListWidget>(name);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
  }
  // Worked out afresh from the store on each call, so after prepareStore it reflects the change.
  PayResult pay() {
    return calculatePay(form.store().week, form.store().roster, form.store().options);
  }
};

TEST_F(SummaryTest, WeekdayModeFillsTheSummaryAndTheDetail) {
  // Command12_0 opens the window in weekday mode (yobi_kojin 0), where Command7 stays hidden.
  click(&form, "Command12_0");
  ASSERT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle(), u"集計表"_s);
  EXPECT_EQ(window()->yobi_kojin, 0);
  EXPECT_EQ(child<QLabel>("Label1_0")->text(), u"曜日毎集計表"_s);
  EXPECT_EQ(child<QLabel>("Label2_0")->text(), summaryHeading(false));
  EXPECT_EQ(child<QLineEdit>("Text1")->text(), u"店舗１"_s);
  EXPECT_FALSE(child<QPushButton>("Command7")->isVisibleTo(window()));
  EXPECT_EQ(items("List3"), (QStringList{u"山田～太・・時給　　001000　1250　1100　1300"_s,
                                         u"佐藤―花・・固定給　200000　0000　0000　0000"_s,
                                         u"田中　次・・日給　　008000　1200　0000　0000"_s}));
  // The summary list stays empty until Command1_0 is clicked.
  EXPECT_TRUE(items("List1").isEmpty());

  click(window(), "Command1_0");
  const PayResult result = pay();
  EXPECT_EQ(items("List1"), weekdaySummaryLines(result, form.store().week));
  EXPECT_TRUE(items("List2").isEmpty());
  // Command1_1 fills the detail list from the same pay result.
  click(window(), "Command1_1");
  EXPECT_EQ(items("List2"), weekdayDetailLines(result, form.store().week, form.store().options));
  // Row 1 of the summary list, as an example of one day's line.
  EXPECT_EQ(items("List1")[1],
            u"12/14(月)　0002:45 000:30 000:00 002:15 000:00 00000 000000 　01"_s);
  EXPECT_TRUE(child<QPushButton>("Command2")->isEnabled());
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

// The designs' forced breaks ("　 ") are line breaks or nothing, never a gap
// in the middle of a line.
TEST_F(SummaryTest, NoCaptionShowsTheGapOfAForcedBreak) {
  click(&form, "Command12_0");
  form.memberWindow()->openFromMain();
  const auto* note = window()->findChild<QGroupBox*>(QStringLiteral("Frame1"));
  ASSERT_TRUE(note);
  QStringList texts;
  for (QLabel* l : note->findChildren<QLabel*>()) texts.append(l->text());
  for (const QString& text : texts) EXPECT_FALSE(text.contains(u"　 "_s)) << text.toStdString();
  EXPECT_EQ(form.memberWindow()->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
            u"※入力後、更新ボタンをクリックのこと。"_s);
  // Here the pair became a newline in the middle of the sentence.
  EXPECT_TRUE(texts.contains(
      u"※上記の条件は、実際とは異なるかもしれません。あく\nまでも目安として使用してください。"_s));
}

TEST_F(SummaryTest, MemberModeFromTheMenuAndAShorterDetailList) {
  // The mnu_sosa_kojin menu action opens the window in member mode, where Command7 is shown.
  form.findChild<QAction*>(QStringLiteral("mnu_sosa_kojin"))->trigger();
  EXPECT_EQ(window()->yobi_kojin, 1);
  EXPECT_EQ(child<QLabel>("Label1_0")->text(), u"個人毎集計表"_s);
  EXPECT_EQ(child<QLabel>("Label2_1")->text(), detailHeading(true));
  EXPECT_TRUE(child<QPushButton>("Command7")->isVisibleTo(window()));
  // In member mode the detail button also fills List1, with the per-member summary.
  click(window(), "Command1_1");
  const PayResult result = pay();
  EXPECT_EQ(items("List1"), memberSummaryLines(result, form.store().roster));
  const int before = static_cast<int>(items("List2").size());

  // Fewer slots: the new detail list leaves nothing of the old one below it.
  test::prepareStore(form.session(), [](Store& s) { s.week.setName(SlotRef{0, 0}, QString()); });
  click(window(), "Command1_1");
  const QStringList after = items("List2");
  // The list is shorter and equals the expected lines exactly, so no rows from the longer list are
  // left below.
  EXPECT_LT(after.size(), before);
  EXPECT_EQ(after,
            memberDetailLines(pay(), form.store().week, form.store().roster, form.store().options));
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_FALSE(window()->isVisible());
}

TEST_F(SummaryTest, DivisionByZeroIsShownAndTheListsStillFill) {
  // With these shisoku codes and the first operand set to "0", the pay calculation meets a
  // division by zero.
  test::prepareStore(form.session(), [](Store& s) {
    s.options.shisoku = {3, 4, 4, 4, 4, 4};
    s.options.setOperand(0, QStringLiteral("0"));
  });
  click(&form, "Command12_0");
  click(window(), "Command1_0");
  // One warning, and the summary list still gets its 20 lines.
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.notices()[0],
            (Notice{u"注意"_s, Icon::Warning,
                    u"歩合の計算式の中に、ゼロでの割算がありました。歩合給は０となります。"_s}));
  EXPECT_EQ(items("List1").size(), 20);
}

// Opening the summary window while the member window is open hides the member window.
TEST_F(SummaryTest, OpeningClosesTheMemberWindowWithItsCheck) {
  click(&form, "Command9");
  ASSERT_TRUE(form.memberWindow()->isVisible());
  click(&form, "Command12_1");
  EXPECT_FALSE(form.memberWindow()->isVisible());
  EXPECT_TRUE(window()->isVisible());
}

}  // namespace
}  // namespace narabe::ui
