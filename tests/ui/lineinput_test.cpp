/*
 * Exercises drawing intervals with the mouse on the main window's day pictures. In line-input mode
 * a press sets the start and a drag sets the end; both show in the time input dialog's Label10 as
 * hours after the day start. The guide line and the bars are checked through a RecordingCanvas
 * mirrored onto the picture. A drawn interval can be copied into a frame and stored, reaching the
 * store and the time file. Other tests cover drags that begin left of the panel or run past the
 * day's end, double-click and right-button use of a picture, and the alignment of the bar popup's
 * name.
 */
#include "core/workfiles.h"
#include "printing/daypicture.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/kinmu.h"
#include "ui/main/slotbutton.h"
#include "ui/timeinput/timeinputb.h"

#include "ui/fixture_week.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

using Kind = fake::RecordingCanvas::Kind;

// The fixture week with helpers to reach the time input dialog, a panel's picture and its Label10
// text.
class LineInputTest : public FixtureWeekTest {
 protected:
  TimeInputB* dialog() { return form.timeInput(); }
  PictureBox* picture(int p) const { return form.panel(p).picture; }
  // A point of a picture in widget pixels from its units.
  static QPoint at(PictureBox* box, double hours, double y) {
    const double sx = (box->width() - 2.0 * PictureBox::kBorder) / kDayUserWidth;
    const double sy = (box->height() - 2.0 * PictureBox::kBorder) / kDayUserHeight;
    return QPoint(qRound(hours * 356 * sx) + PictureBox::kBorder,
                  qRound(y * sy) + PictureBox::kBorder);
  }
  QString label10() { return dialog()->findChild<QLabel*>(QStringLiteral("Label10"))->text(); }
};

TEST_F(LineInputTest, DrawAnIntervalCopyItIntoAFrameAndStoreIt) {
  QTest::mouseClick(form.panel(0).blueButtons[2], Qt::LeftButton);  // Sunday blue row 3
  ASSERT_TRUE(dialog()->isVisible());
  dialog()->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
  ASSERT_EQ(dialog()->line_en, 1);

  fake::RecordingCanvas top;
  // Every drawing operation on picture 0 is now also recorded in top.
  picture(0)->setMirror(&top);
  // A press at 2 hours stores line_st as picture time 02:00 and line_st_d as 08:00, that is 2 plus
  // the day start of 6.
  QTest::mousePress(picture(0), Qt::LeftButton, {}, at(picture(0), 2.0, 550));
  EXPECT_EQ(form.session().view().line_st, u"02:00"_s);
  EXPECT_EQ(form.session().view().line_st_d, u"08:00"_s);
  EXPECT_EQ(label10(), u"08:00～--:--"_s);
  // Moving to 5 hours sets the end to 5 + 6, which shows as 11:00.
  QTest::mouseMove(picture(0), at(picture(0), 5.0, 550));
  EXPECT_EQ(label10(), u"08:00～11:00"_s);
  // The guide line: black, 3 pixels, at the row's height.
  const auto lines = top.of(Kind::Line);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last().widthPx, 3);
  EXPECT_EQ(lines.last().colour, (Rgb{0, 0, 0}));
  EXPECT_EQ(lines.last().y1, form.session().view().black_line);
  // The guide line starts at the press point, 2 × 356 = 712 units.
  EXPECT_EQ(lines.last().x1, 2 * 356);
  QTest::mouseRelease(picture(0), Qt::LeftButton, {}, at(picture(0), 5.0, 550));
  // Release ends the drag, and the interval stays in the label.
  EXPECT_EQ(form.session().view().line_st_en, 0);
  EXPECT_EQ(label10(), u"08:00～11:00"_s);

  auto* frame = dialog()->findChild<QWidget*>(QStringLiteral("Frame1_0"));
  ASSERT_NE(frame, nullptr);
  // Double-clicking frame 1 takes the drawn interval into that frame's selection.
  QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialog()->selection(1), (FrameSelection{3, 0, 5, 0}));
  QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                    Qt::LeftButton);
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  // The interval reaches Sunday row 3, input 1, as 2.0 to 5.0.
  EXPECT_EQ(form.store().week.start(SlotRef{0, 2}, 1), 2.0f);
  EXPECT_EQ(form.store().week.end(SlotRef{0, 2}, 1), 5.0f);
  EXPECT_EQ(test::readAll(dataFilePath(form.dataDir(), kTimeFile)).split('\n')[8],
            QByteArray(" 2\r"));
  // Storing turns line input off again.
  EXPECT_EQ(dialog()->line_en, 0);
  bool bar = false;
  // Looks for a blue bar drawn from 712 to 1780, the stored 2 to 5 hours.
  for (const auto& op : top.of(Kind::Line))
    bar = bar || (op.colour == kBlueBar && op.x1 == 2 * 356 && op.x2 == 5 * 356);
  EXPECT_TRUE(bar);
}

TEST_F(LineInputTest, ADragFromLeftOfThePanelStartsTheDayBefore) {
  // The day start is set to 0 and tani to 1 as two separate store changes.
  test::prepareStore(form.session(), [&](Store& s) { s.options.s_time = 0; });
  test::prepareStore(form.session(), [&](Store& s) { s.options.tani = 1; });
  QTest::mouseClick(form.panel(0).blueButtons[2], Qt::LeftButton);
  dialog()->setLineInput(true);
  QWidget* surface = form.centralWidget();
  // The press lands on the central widget left of the picture, so the start reads 前日 and the end
  // stays open.
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(px(600), px(1000)));
  EXPECT_EQ(label10(), u"前日～--:--"_s);
  const double x = (1455 + 9.9 * 356) * 97 / 96;
  QTest::mouseMove(surface, QPoint(qRound(x / kTwipsPerPixel), px(1000)));
  // The end label follows the move while the start remains 前日.
  EXPECT_EQ(label10(), u"前日～10:00"_s);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(qRound(x / kTwipsPerPixel), px(1000)));

  // Past the right end: 翌日, and the guide line stops at 8544.
  fake::RecordingCanvas top;
  picture(0)->setMirror(&top);
  QTest::mousePress(picture(0), Qt::LeftButton, {}, at(picture(0), 20.0, 550));
  QTest::mouseMove(picture(0), at(picture(0), 25.5, 550));
  EXPECT_TRUE(label10().endsWith(u"翌日"_s));
  // 25.5 hours is past the day's end, so the label ends in 翌日 and the line is cut at 24 × 356 =
  // 8544.
  EXPECT_EQ(top.of(Kind::Line).last().x2, 8544);
}

TEST_F(LineInputTest, DoubleClickOpensTheSlotAndTheRightButtonShowsTheBar) {
  // Double-clicking Monday's picture opens the time input for that slot; now_scr becomes 1 and
  // dbclic[1] is back at 0.
  QTest::mouseDClick(picture(1), Qt::LeftButton, {}, at(picture(1), 3.0, 400));
  QTest::mouseRelease(picture(1), Qt::LeftButton, {}, at(picture(1), 3.0, 400));
  ASSERT_TRUE(dialog()->isVisible());
  EXPECT_EQ(form.session().view().edit.yobi_iro, u"月曜の赤"_s);
  EXPECT_EQ(form.session().view().now_scr, 1);
  EXPECT_EQ(form.session().view().dbclic[1], 0);

  // Sunday blue row 1 holds 前日 to 4 hours after the day start of 6.
  QTest::mousePress(picture(0), Qt::RightButton, {}, at(picture(0), 1.0, 60));
  ASSERT_TRUE(form.barPopup()->isVisible());
  EXPECT_EQ(form.barPopup()->name(), u"山田～太郎"_s);
  EXPECT_EQ(form.barPopup()->interval(), u"前日～10:00"_s);
  QTest::mouseRelease(picture(0), Qt::RightButton, {}, at(picture(0), 1.0, 60));
  EXPECT_FALSE(form.barPopup()->isVisible());
  // A right press where no bar is drawn shows nothing.
  QTest::mousePress(picture(0), Qt::RightButton, {}, at(picture(0), 20.0, 60));
  EXPECT_FALSE(form.barPopup()->isVisible());  // no bar there
}

// A name the popup can hold is centred; a longer one shows from its start.
TEST(BarPopup, ALongNameShowsFromItsFirstCharacter) {
  // The popup is made with no parent and reused for each case.
  Kinmu popup(nullptr);
  const struct {
    const char* name;
    Qt::Alignment alignment;
  } cases[] = {{"山田", Qt::AlignCenter},
               {"０１番さんＸＹＺ長い名前", Qt::AlignLeft | Qt::AlignVCenter}};
  for (const auto& c : cases) {
    popup.showBar(QString::fromUtf8(c.name), true, u"9:00～17:00"_s, QPoint(0, 0));
    EXPECT_EQ(popup.findChild<QLabel*>(QStringLiteral("Label1_0"))->alignment(), c.alignment)
        << c.name;
  }
  popup.close();
}

}  // namespace
}  // namespace narabe::ui
