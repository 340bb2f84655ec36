/*
 * Checks the main window loaded from the fixture week (Sunday 2026-12-13, day start 6). The day
 * buttons and view menu move which weekday each of the three panels shows. Hour captions, name
 * boxes and slot buttons must sit at their twip positions and draw with the expected fonts and
 * colours. Painting is observed by mirroring each panel's picture onto a RecordingCanvas. Slot
 * buttons open the pay popup while the right button is held and emit slotClicked on a left click,
 * and each menu must build its items once, in order, on first opening.
 */
#include "ui/main/form1.h"
#include "core/paths.h"
#include "platform/fake/fake_platform.h"
#include "printing/daypicture.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/hitojyoho.h"
#include "ui/main/slotbutton.h"

#include "support/test_support.h"
#include "ui/fixture_week.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// A main window loaded from the code page 932 week (Sunday 2026-12-13).
class Form1Test : public FixtureWeekTest {
 protected:
  // Returns "<missing>" when no line edit has that name, so a missing widget shows up as a failed
  // comparison.
  QString text(const char* name) const {
    auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<missing>");
  }
  // One box per panel, from top to bottom.
  QStringList leftWeekdays() const { return {text("Text10"), text("Text2"), text("Text38")}; }
  QStringList leftDates() const { return {text("Text9"), text("Text1"), text("Text5")}; }
};

// The cases run one after another without resetting, so each begins from the view the previous
// case left; for example {8, 0} moves to Saturday first and then one day on, so Sunday comes
// first.
TEST_F(Form1Test, DayButtonsAndTheirMenuTwinsMoveTheView) {
  const struct {
    std::vector<int> clicks;
    QStringList weekdays;
    QStringList dates;
  } cases[] = {
      {{8, 0}, {u"日"_s, u"月"_s, u"火"_s}, {u"12/13"_s, u"12/14"_s, u"12/15"_s}},
      {{2, 1}, {u"土"_s, u"日"_s, u"月"_s}, {u"12/19"_s, u"12/13"_s, u"12/14"_s}},
      {{7}, {u"金"_s, u"土"_s, u"日"_s}, {u"12/18"_s, u"12/19"_s, u"12/13"_s}},
      {{5, 0, 0}, {u"金"_s, u"土"_s, u"日"_s}, {u"12/18"_s, u"12/19"_s, u"12/13"_s}},
  };
  for (const auto& c : cases) {
    for (int k : c.clicks)
      QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command13_%1").arg(k)),
                        Qt::LeftButton);
    EXPECT_EQ(leftWeekdays(), c.weekdays);
    EXPECT_EQ(leftDates(), c.dates);
  }
  // The Saturday box is blue, Sunday red.
  EXPECT_TRUE(form.panel(1).weekdayRight->palette().color(QPalette::Text) == QColor(0, 0, 255));
  EXPECT_TRUE(form.panel(2).weekdayLeft->palette().color(QPalette::Text) == QColor(255, 0, 0));
}

// command13(5) moves the view away from Sunday; refresh must bring scr_no back to 0 and also reset
// dbclic.
TEST_F(Form1Test, RefreshBehavesLikeSunday) {
  form.command13(5);
  form.session().view().dbclic = {1, 1, 1};
  form.findChild<QAction*>(QStringLiteral("mnu_view_refresh"))->trigger();
  EXPECT_EQ(form.session().view().scr_no, 0);
  EXPECT_EQ(leftWeekdays(), (QStringList{u"日"_s, u"月"_s, u"火"_s}));
  EXPECT_EQ(form.session().view().dbclic, (std::array<int, 3>{0, 0, 0}));
  // The Friday action gives scr_no 5, which is consistent with Sunday being 0.
  form.findChild<QAction*>(QStringLiteral("mnu_view_fri"))->trigger();
  EXPECT_EQ(form.session().view().scr_no, 5);
}

TEST_F(Form1Test, NameColumnsFollowTheView) {
  form.command13(3);  // Monday first
  EXPECT_EQ(text("Text7_0"), u"小林,誠"_s);
  form.command13(8);  // Saturday first
  EXPECT_EQ(text("Text17_7"), u"最後の人"_s);
  EXPECT_EQ(text("Text30_0"), u"山田～太郎"_s);  // Sunday follows Saturday
}

// Code page 932 has one character the IPA fonts lack, "∑" (0x8794): a name
// box draws it from another installed font, while the program's captions,
// which never hold it, look for no other font.
TEST_F(Form1Test, ANameBoxDrawsWhatTheIpaFontsLackFromAnotherFont) {
  constexpr char32_t kSum = 0x2211;
  // DejaVu Sans is used as a probe; without any font that has U+2211, the check could not pass.
  if (!QFontMetrics(QFont(QStringLiteral("DejaVu Sans"))).inFontUcs4(kSum))
    GTEST_SKIP() << "no installed font has U+2211";
  const QFont name = form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->font();
  EXPECT_TRUE(QFontMetrics(name).inFontUcs4(kSum));
  // The caption font, which has no fallback, must not report U+2211.
  EXPECT_FALSE(QFontMetrics(captionFont(msGothic(), 9)).inFontUcs4(kSum));
}

TEST_F(Form1Test, HourCaptionsFollowTheDayStartHour) {
  // The fixture's day starts at 6.
  EXPECT_EQ(form.hourCaptions()[0], u"　6"_s);
  EXPECT_EQ(form.hourCaptions()[18], u" 24"_s);
  EXPECT_EQ(form.hourCaptions()[19], u"　1"_s);
  EXPECT_EQ(form.hourLists().start[1], u"　６"_s);
}

// The hour boxes are painted with the window's face; they look exactly as
// the yellow labels of the design did.
TEST_F(Form1Test, HourBoxesLookAsTheirLabelsDid) {
  // The window is grabbed once, and each hour box is compared pixel for pixel with a yellow label
  // built the old way.
  const QImage face = form.centralWidget()->grab().toImage();
  // The pairs cover the first hour, hour 24, the wrap to 1, and the last index on a panel.
  for (const auto& [p, i] : {std::pair{0, 0}, {1, 18}, {2, 19}, {2, 24}}) {
    QLabel label(form.hourCaptions()[i], form.centralWidget());
    label.setFont(designFont(msGothic(), 9));
    setColours(&label, Rgb{255, 255, 0});
    label.setGeometry(Form1::hourBox(p, i));
    const QRect box = Form1::hourBox(p, i);
    EXPECT_EQ(face.copy(box), label.grab().toImage().convertToFormat(face.format()))
        << "panel " << p << " hour " << i;
  }
}

TEST_F(Form1Test, RedrawDrawsEachPanelsBarsWithoutBands) {
  fake::RecordingCanvas top;
  fake::RecordingCanvas middle;
  form.panel(0).picture->setMirror(&top);
  form.panel(1).picture->setMirror(&middle);
  form.redrawAll();
  using Kind = fake::RecordingCanvas::Kind;
  EXPECT_TRUE(top.of(Kind::FillRect).isEmpty());
  const auto lines = top.of(Kind::Line);
  // Each x is the hour times 356: -1 gives -356, 4 gives 1424, 5.5 gives 1958 and 25 gives 8900.
  ASSERT_EQ(lines.size(), 3);  // Sunday: blue (-1,4), (5.5,9.25); red (20,25)
  EXPECT_EQ(lines[0].x1, -356);
  EXPECT_EQ(lines[0].x2, 1424);
  EXPECT_EQ(lines[0].y1, 60);
  EXPECT_EQ(lines[1].x1, 1958);
  EXPECT_EQ(lines[2].x2, 8900);
  EXPECT_EQ(lines[2].colour, kRedBar);
  ASSERT_EQ(middle.of(Kind::Line).size(), 1);  // Monday blue row 1 input 4
  // Every redraw starts by clearing the picture.
  EXPECT_EQ(middle.ops[0].kind, Kind::Clear);
  // And the bar shows on screen: blue pixels on row 1 of the top picture.
  const QImage layer = form.panel(0).picture->layer();
  // The recorded line must also reach the on-screen layer, seen as a blue pixel in row 1.
  EXPECT_EQ(layer.pixelColor(40, 4), QColor(0, 0, 255));
}

TEST_F(Form1Test, HighlightedPanelShowsTheBandOfTheEditedRow) {
  fake::RecordingCanvas middle;
  form.panel(1).picture->setMirror(&middle);
  // Selecting blue row 2 for editing makes the redraw fill a light cyan band from y 500 to 620.
  form.session().setEditRow(Lane::Blue, 2);
  form.f_linepain2();
  using Kind = fake::RecordingCanvas::Kind;
  const auto bands = middle.of(Kind::FillRect);
  ASSERT_EQ(bands.size(), 1);
  EXPECT_EQ(bands[0].y1, 500);
  EXPECT_EQ(bands[0].y2, 620);
  EXPECT_EQ(bands[0].colour, (Rgb{192, 255, 255}));
}

TEST_F(Form1Test, RightButtonShowsThePayPopupWhileHeld) {
  form.show();
  test::prepareStore(form.session(), [](Store& s) {
    s.roster.mem_count = 4;
    // With two members of the same name, the popup must use the later entry's pay line, whose type
    // is 日給.
    s.roster.mem[3] = u"山田～太郎"_s;  // a second member of the same name: the later wins
    s.roster.jyoho[3] = u"山田～太・・日給　　009000　1300　0000　0000"_s;
  });

  const struct {
    int panel;
    Lane lane;
    int row;
    QPoint offset;
    const char* type;
  } cases[] = {
      {0, Lane::Blue, 1, QPoint(px(1700), px(800)), "日給　"},
      {2, Lane::Red, 8, QPoint(px(7000), px(5300)), "なし"},
      {1, Lane::Red, 8, QPoint(px(7000), px(3000)), "なし"},
  };
  // A name absent from the roster gives the type "なし".
  form.panel(2).red[7]->setText(u"知らない人"_s);
  QSignalSpy clicked(&form, &Form1::slotClicked);
  for (const auto& c : cases) {
    const Form1::Panel& panel = form.panel(c.panel);
    // Rows are counted from 1, while the button arrays start at 0.
    SlotButton* button = (c.lane == Lane::Blue ? panel.blueButtons : panel.redButtons)[c.row - 1];
    QTest::mousePress(button, Qt::RightButton);
    HitoJyoho* popup = form.payPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), u"給与情報"_s);
    // The popup sits at the window frame's top-left plus a fixed offset per panel, given in twips
    // and converted by px.
    EXPECT_EQ(popup->pos(), form.frameGeometry().topLeft() + c.offset);
    EXPECT_EQ(popup->caption(1), QString::fromUtf8(c.type));
    QTest::mouseRelease(button, Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
  }
  EXPECT_EQ(form.payPopup()->caption(0), QString());  // the empty middle red row 8
  EXPECT_EQ(clicked.count(), 0);                      // a right click never opens the time input
}

TEST_F(Form1Test, LeftClickOnASlotButtonAsksForTheTimeInput) {
  form.show();
  QSignalSpy clicked(&form, &Form1::slotClicked);
  // blueButtons[2] on panel 1 must report panel 1, the blue lane and row 3, so the signal's row is
  // counted from 1.
  QTest::mouseClick(form.panel(1).blueButtons[2], Qt::LeftButton);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[0][1].value<Lane>(), Lane::Blue);
  EXPECT_EQ(clicked[0][2].toInt(), 3);
  EXPECT_FALSE(form.payPopup()->isVisible());
}

TEST_F(Form1Test, EveryCommandIsBuilt) {
  for (const char* name : {"Command7", "Command8", "Command9", "Command10", "Command11",
                           "Command12_0", "Command12_1", "Command5"}) {
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isEnabled()) << name;
  }
  // Every menu command is built; undo and redo wait for something to do.
  for (const QAction* action : form.findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name.isEmpty()) continue;
    const bool history =
        name == QStringLiteral("mnu_sousa_undo") || name == QStringLiteral("mnu_sousa_redo");
    EXPECT_EQ(action->isEnabled(), !history) << name.toStdString();
  }
  EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("mnu_file_end"))->isEnabled());
}

// A menu gets its items when first opened; they must come in their order,
// with their separators and submenus, and only once.
TEST_F(Form1Test, AMenuShowsItsItemsInOrderWhenOpened) {
  const auto opened = [this](const char* name) {
    auto* menu = form.findChild<QMenu*>(QString::fromLatin1(name));
    if (!menu) return QStringList{QStringLiteral("<missing>")};
    // Opening twice checks that items are added on the first opening only and are not added again
    // on the second.
    for (int time = 0; time < 2; ++time) {
      menu->popup(form.geometry().topLeft());
      menu->hide();
    }
    QStringList captions;
    for (const QAction* action : menu->actions())
      captions << (action->isSeparator() ? u"-"_s : action->text());
    return captions;
  };
  EXPECT_EQ(opened("mnu_file"),
            QStringList({u"開く"_s, u"保存"_s, u"削除"_s, u"-"_s, u"印刷"_s, u"小さめ印刷"_s,
                         u"簡易印刷"_s, u"クリップボードへコピー"_s, u"PDFファイルに出力"_s,
                         u"カレンダー形式で出力"_s, u"-"_s, u"終了"_s}));
  EXPECT_EQ(opened("mnu_clear"),
            QStringList({u"全部クリア"_s, u"曜日毎クリア"_s, u"勤務データ全クリア"_s,
                         u"シフト勤務表全クリア"_s, u"メンバー登録情報全クリア"_s}));
  EXPECT_EQ(opened("mnu_clear_day"),
            QStringList({u"日曜日"_s, u"月曜日"_s, u"火曜日"_s, u"水曜日"_s, u"木曜日"_s,
                         u"金曜日"_s, u"土曜日"_s}));
  EXPECT_EQ(opened("mnu_Help"), QStringList({u"操作方法"_s, u"画面表示"_s, u"変更部分"_s,
                                             u"バージョン情報"_s, u"取扱説明書"_s}));
}

TEST_F(Form1Test, SlotButtonsAndCaptionsSitOnTheirTwips) {
  EXPECT_EQ(form.panel(0).blueButtons[0]->geometry(), twipsRect(1200, 720, 255, 180));
  EXPECT_EQ(form.panel(0).redButtons[1]->geometry(), twipsRect(10140, 720 + 90 + 240, 255, 180));
  EXPECT_EQ(form.panel(2).redButtons[0]->geometry(), twipsRect(10140, 5520 + 120, 255, 180));
  // Hour boxes step 360 twips per hour from 1440, so hour 24 of panel 1 starts at 1440 + 8640.
  EXPECT_EQ(Form1::hourBox(1, 24), twipsRect(1440 + 360 * 24, 2805, 255, 255));
}

}  // namespace
}  // namespace narabe::ui
