// The program's style draws what the style under it draws.
#include "ui/common/programstyle.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// Renders a group box under the given style into an image. The font is fixed, so two styles are
// compared on the same glyphs.
QImage drawnBy(QStyle* style, const QString& title, bool checkable, QSize size) {
  QGroupBox box(title);
  box.setStyle(style);
  box.setCheckable(checkable);
  box.setFont(QFont(QStringLiteral("IPAGothic"), 9));
  box.resize(size);
  return box.grab().toImage();
}

// One group box to draw: its title, whether it has a check box, and its size.
struct FrameCase {
  const char* title;
  bool checkable;
  QSize size;
};

// Lets gtest name a case by its quoted title, "checkable" when set, and its width x height.
void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << '"' << c.title << '"' << (c.checkable ? " checkable " : " ") << c.size.width() << 'x'
      << c.size.height();
}

class GroupBoxFrame : public ::testing::TestWithParam<FrameCase> {};

// The frame is drawn from a copy of Fusion's image, with Fusion's geometry:
// any difference in either shows as pixels.
TEST_P(GroupBoxFrame, IsFusionsOwnPixelForPixel) {
  const FrameCase c = GetParam();
  // Two separate Fusion objects: the bare one for reference, the other given to ProgramStyle.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ProgramStyle program(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString title = QString::fromUtf8(c.title);
  EXPECT_EQ(drawnBy(&program, title, c.checkable, c.size),
            drawnBy(fusion.get(), title, c.checkable, c.size));
}

// Cases with and without a title and a check box, plus a 14x14 box too small for a normal title
// and frame.
INSTANTIATE_TEST_SUITE_P(Boxes, GroupBoxFrame,
                         ::testing::Values(FrameCase{"注記", false, {160, 90}},
                                           FrameCase{"", false, {120, 60}},
                                           FrameCase{"", true, {120, 60}},
                                           FrameCase{"印刷ボタンの設定", true, {200, 100}},
                                           FrameCase{"狭い", false, {14, 14}}));

// Under another style the program's frame is that style's.
TEST(GroupBoxFrameOtherStyle, IsLeftToThatStyle) {
  // The same comparison with Windows as the base: ProgramStyle adds no frame of its own there.
  std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ProgramStyle program(QStyleFactory::create(QStringLiteral("Windows")));
  EXPECT_EQ(drawnBy(&program, u"注記"_s, false, {160, 90}),
            drawnBy(windows.get(), u"注記"_s, false, {160, 90}));
}

// A coloured text box has the design's thin grey frame round its own
// background; a box not marked keeps the base style's frame.
TEST(FlatBox, HasAThinGreyFrameRoundItsBackground) {
  ProgramStyle program(QStyleFactory::create(QStringLiteral("Fusion")));
  QLineEdit flat;
  QLineEdit plain;
  // Both boxes get the same size and the same Base colour, so the only difference is that
  // setFlatBox marks the first one.
  for (QLineEdit* box : {&flat, &plain}) {
    box->setStyle(&program);
    box->resize(60, 18);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(192, 255, 255));
    box->setPalette(palette);
  }
  ProgramStyle::setFlatBox(&flat);
  const QImage shot = flat.grab().toImage();
  // Two corners and two mid-edge points are all grey 128, so the frame runs along the whole edge.
  for (const QPoint at : {QPoint(0, 0), QPoint(59, 17), QPoint(30, 0), QPoint(0, 9)})
    EXPECT_EQ(shot.pixelColor(at), QColor(128, 128, 128)) << at.x() << ',' << at.y();
  // One pixel in from the corner is already the Base colour, so the frame is one pixel wide.
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(192, 255, 255));
  // The unmarked box looks different, so the frame comes from setFlatBox and not from the palette.
  EXPECT_NE(plain.grab().toImage(), shot);
}

TEST(MenuBarExtensionIcon, IsTheBaseStylesWhenDrawn) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ProgramStyle program(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const auto which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    // For both toolbar extension icons, ProgramStyle's icon must have Fusion's sizes and, at 8x8
    // and 16x16, pixel-identical pixmaps.
    const QIcon deferred = program.standardIcon(which);
    const QIcon own = fusion->standardIcon(which);
    ASSERT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
    for (const QSize size : {QSize(8, 8), QSize(16, 16)})
      EXPECT_EQ(deferred.pixmap(size).toImage(), own.pixmap(size).toImage());
  }
}

}  // namespace
}  // namespace narabe::ui
