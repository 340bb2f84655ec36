/*
 * Checks the options window reached from three menu items, each of which enables its own set of
 * controls in the same window. Command1 applies a new day start, which moves the main window's
 * hour captions and hour lists and the time input's lists, while stored bar times stay as they
 * were. Command4 applies the commission formula first and then shows a trial result. Command2
 * closes without applying anything, and Command3 prints the window's image after asking.
 */
#include "options/hours.h"
#include "options/optionset.h"
#include "ui/main/slotbutton.h"
#include "ui/options/ichinichi.h"
#include "ui/timeinput/timeinputb.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

class OptionsTest : public FixtureWeekTest {
 protected:
  // Hands the options window, under the name "ichinichi", to the fixture's shots.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("ichinichi"), form.optionsWindow()}};
  }
  Ichinichi* window() { return form.optionsWindow(); }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  // Records a failure naming a missing widget and counts it as disabled.
  bool enabled(const QString& name) {
    auto* w = window()->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w && w->isEnabled();
  }
  void press(const char* name) {
    QTest::mouseClick(window()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  QLineEdit* box(const char* name) {
    return window()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
};

TEST_F(OptionsTest, EachModeEnablesItsOwnControls) {
  const struct {
    const char* menu;
    QStringList on;
    QStringList off;
  } cases[] = {
      {"mnu_option_day",
       {QStringLiteral("Combo1"), QStringLiteral("Command1"), QStringLiteral("Command2"),
        QStringLiteral("Command3")},
       {QStringLiteral("Option1_0"), QStringLiteral("Option2"), QStringLiteral("Combo2"),
        QStringLiteral("Text1"), QStringLiteral("Text8"), QStringLiteral("Command4")}},
      {"mnu_option_print",
       {QStringLiteral("Option1_0"), QStringLiteral("Option1_2")},
       {QStringLiteral("Combo1"), QStringLiteral("Option4"), QStringLiteral("Combo2")}},
      // The fixture's formula: ＊ 0.05 then 無.
      {"mnu_option_other",
       {QStringLiteral("Option2"), QStringLiteral("Option5"), QStringLiteral("Combo2"),
        QStringLiteral("Text1"), QStringLiteral("Combo3"), QStringLiteral("Text7"),
        QStringLiteral("Text9"), QStringLiteral("Option6"), QStringLiteral("Command4")},
       {QStringLiteral("Combo1"), QStringLiteral("Option1_1"), QStringLiteral("Text2"),
        QStringLiteral("Combo4")}},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the menu name to every failure inside this pass.
    SCOPED_TRACE(c.menu);
    // Each menu item reopens the same window in its own mode.
    menu(c.menu);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), u"オプションの設定"_s);
    for (const QString& name : c.on) EXPECT_TRUE(enabled(name)) << name.toStdString();
    for (const QString& name : c.off) EXPECT_FALSE(enabled(name)) << name.toStdString();
  }
  EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("Label5"))->text(), u" 歩合給 ＝　Ａ"_s);
  // The day-start list cannot be typed into; its 24 entries run to ２３.
  EXPECT_FALSE(window()->dayStartList()->isEditable());
  EXPECT_EQ(window()->dayStartList()->count(), 24);
  EXPECT_EQ(window()->dayStartList()->itemText(23), u"２３"_s);
}

TEST_F(OptionsTest, ANewDayStartMovesTheCaptionsAndTheHourLists) {
  menu("mnu_option_day");
  // Index 9 becomes a day start of 9.0, and captions 0 and 24 both follow it.
  window()->dayStartList()->setCurrentIndex(9);
  press("Command1");
  EXPECT_EQ(form.store().options.s_time, 9.0f);
  EXPECT_EQ(form.hourCaptions()[0], hourCaption(0, 9.0f));
  EXPECT_EQ(form.hourCaptions()[24], hourCaption(24, 9.0f));
  EXPECT_EQ(form.hourLists().start, hourLists(9.0f).start);
  // The time input dialog's start list of frame 1 follows too.
  QTest::mouseClick(form.panel(0).blueButtons[0], Qt::LeftButton);
  auto* startList = form.timeInput()->findChild<QComboBox*>(QStringLiteral("Combo1_0"));
  ASSERT_NE(startList, nullptr);
  EXPECT_EQ(startList->itemText(1), hourLists(9.0f).start[1]);
  // The bars keep their stored times.
  EXPECT_EQ(form.store().week.end(SlotRef{0, 0}, 1), 4.0f);
  OptionSet onDisk;
  // Notices from loading the file are ignored; only the saved day start is checked.
  ASSERT_TRUE(loadOptFile(form.dataDir(), onDisk, [](const Notice&) {}));
  EXPECT_EQ(onDisk.s_time, 9.0f);
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

TEST_F(OptionsTest, TrialAppliesFirstAndShowsTheCommission) {
  menu("mnu_option_other");
  // Full-width ０．１ is saved as 00000.10.
  box("Text1")->setText(u"０．１"_s);
  window()->findChild<QRadioButton*>(QStringLiteral("Option8"))->setChecked(true);  // 四捨五入
  // With rounding chosen, 12345 × 0.1 = 1234.5 shows as 1235.
  box("Text9")->setText(QStringLiteral("12345"));
  press("Command4");
  EXPECT_EQ(box("Text1")->text(), u"00000.10"_s);
  EXPECT_EQ(box("Text10")->text(), QStringLiteral("1235"));
  OptionSet onDisk;
  ASSERT_TRUE(loadOptFile(form.dataDir(), onDisk, [](const Notice&) {}));
  EXPECT_EQ(onDisk.atai_str[0], u"00000.10"_s);
  // The rounding choice is saved as miman 2.
  EXPECT_EQ(onDisk.miman, 2);

  // The first operator " 無" takes the rest of the formula out after "決定".
  window()->operatorList(0)->setCurrentIndex(OpNone);
  press("Command1");
  for (const char* name : {"Text1", "Text7", "Text10", "Command4", "Option6", "Combo3"})
    EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
}

TEST_F(OptionsTest, CloseAppliesNothingAndPrintAsksFirst) {
  menu("mnu_option_day");
  window()->dayStartList()->setCurrentIndex(3);
  // Closing with Command2 leaves the fixture's day start of 6.0.
  press("Command2");
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(form.store().options.s_time, 6.0f);

  menu("mnu_option_print");
  // Ok answers the printer question, which mentions that the window is printed as its on-screen
  // image.
  fake.messages.script(Answer::Ok);
  press("Command3");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"オプションの設定画面を印刷を実行します。プリンターの準備はＯＫですか？\r\n"
            "画面のイメージのまま印刷されます。"_s);
  ASSERT_EQ(fake.printer.documents.size(), 1);
  // The first page holds a single image, the window's picture.
  EXPECT_EQ(fake.printer.documents[0].pages[0].of(fake::RecordingCanvas::Kind::Image).size(), 1);
}

}  // namespace
}  // namespace narabe::ui
