/*
 * Tests the day picture routines by drawing into fake::RecordingCanvas, which records each call as
 * an Op with its kind, coordinates, width and colour. On the x axis one hour is 356 user units, so
 * a bar from 4 to 5 runs from 1424 to 1780. The cases cover single bars, the y position and band
 * of each row in both lanes, the per-lane routine linepain and the panel routine f_linepain, which
 * clears before it draws.
 */
#include "printing/daypicture.h"

#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace narabe {
namespace {

using Canvas = fake::RecordingCanvas;
using Kind = fake::RecordingCanvas::Kind;

TEST(DayPicture, BarsOfOneInterval) {
  const struct {
    float start, end;
    bool drawn;
    double x1, x2;
  } cases[] = {
      {-1, 4, true, -356, 1424},   // from the left edge, clipped by the picture
      {20, 25, true, 7120, 8900},  // to the right edge
      {8, 8, false, 0, 0},
      {0, 0, false, 0, 0},
      {9, 8, false, 0, 0},
      {0, 5, true, 0, 1780},
      {7.25f, 7.5f, true, 2581, 2670},
  };
  for (const auto& c : cases) {
    // Every slot starts zeroed; only the start and end of one interval are set, using the same
    // indices as the drawInterval call.
    SlotArray times{};
    times[startIndex(2, 10, 3)] = c.start;
    times[endIndex(2, 10, 3)] = c.end;
    Canvas canvas;
    // Red row 3's bar lies at y = 661 user units.
    drawInterval(canvas, times, startIndex(2, 10, 3), barY(Lane::Red, 3), kRedBar);
    // An empty or reversed interval, such as 8–8, 0–0 or 9–8, draws nothing; any other interval
    // draws one 3-pixel line.
    ASSERT_EQ(canvas.ops.size(), c.drawn ? 1 : 0) << c.start << "-" << c.end;
    if (!c.drawn) continue;
    const auto& op = canvas.ops[0];
    EXPECT_EQ(op.kind, Kind::Line);
    EXPECT_EQ(op.x1, c.x1);
    EXPECT_EQ(op.x2, c.x2);
    EXPECT_EQ(op.y1, 661);
    EXPECT_EQ(op.y2, 661);
    EXPECT_EQ(op.widthPx, 3);
    EXPECT_EQ(op.colour, kRedBar);
  }
}

TEST(DayPicture, RowHeightsAndBands) {
  const struct {
    Lane lane;
    int row, y, from, to;
  } cases[] = {{Lane::Blue, 1, 60, 0, 120},       {Lane::Blue, 3, 546, 500, 620},
               {Lane::Blue, 8, 1762, 1710, 1850}, {Lane::Red, 1, 175, 110, 240},
               {Lane::Red, 5, 1147, 1085, 1210},  {Lane::Red, 8, 1877, 1820, 1930}};
  for (const auto& c : cases) {
    EXPECT_EQ(barY(c.lane, c.row), c.y);
    Canvas canvas;
    drawBand(canvas, c.lane, c.row);
    ASSERT_EQ(canvas.ops.size(), 1);
    EXPECT_EQ(canvas.ops[0].kind, Kind::FillRect);
    EXPECT_EQ(canvas.ops[0].x1, 0);
    EXPECT_EQ(canvas.ops[0].x2, kDayUserWidth);
    EXPECT_EQ(canvas.ops[0].y1, c.from);
    EXPECT_EQ(canvas.ops[0].y2, c.to);
    EXPECT_EQ(canvas.ops[0].colour, c.lane == Lane::Blue ? kBlueBand : kRedBand);
  }
}

StoreWeek weekWithBars() {
  StoreWeek week;
  // The arguments are the slot (day, slot), the input number, and the start and end hours; slot 2
  // is blue row 3 and slot 9 is red row 2.
  week.setInterval(SlotRef{1, 2}, 1, 1, 3);    // Monday blue row 3
  week.setInterval(SlotRef{1, 9}, 4, 10, 12);  // Monday red row 2
  week.setInterval(SlotRef{0, 0}, 1, 2, 4);    // Sunday, another weekday
  return week;
}

TEST(DayPicture, LaneRoutineHonoursTojiru) {
  StoreWeek week = weekWithBars();
  // Sets the row number of the blue lane to 2 on every day.
  for (int d = 0; d < kDays; ++d) week.setRowNo(d, Lane::Blue, 2);
  Canvas highlighted;
  // With a final argument of 0, the routine fills blue row 3's band (from 500) before drawing the
  // bar at 546, which ends at 3 × 356 = 1068.
  linepain(highlighted, week, 1, 1, Lane::Blue, 0);
  ASSERT_EQ(highlighted.ops.size(), 2);
  EXPECT_EQ(highlighted.ops[0].kind, Kind::FillRect);
  EXPECT_EQ(highlighted.ops[0].y1, 500);
  EXPECT_EQ(highlighted.ops[1].kind, Kind::Line);
  EXPECT_EQ(highlighted.ops[1].y1, 546);
  EXPECT_EQ(highlighted.ops[1].x2, 1068);

  Canvas plain;
  // With a final argument of 1, only Monday's red bar is drawn, at 418, with no band.
  linepain(plain, week, 1, 1, Lane::Red, 1);
  ASSERT_EQ(plain.ops.size(), 1);
  EXPECT_EQ(plain.ops[0].y1, 418);
  EXPECT_EQ(plain.ops[0].colour, kRedBar);
}

TEST(DayPicture, PanelRoutineClearsBandsAndDrawsBothLanes) {
  StoreWeek week = weekWithBars();
  // After this call, the band that is drawn is red row 5's, starting at 1085.
  week.setRowNo(0, Lane::Red, 4);
  Canvas canvas;
  // Four ops, in order: one clear, the band, Monday's blue bar, then Monday's red bar, which
  // starts at 10 × 356 = 3560; Sunday's bar is not drawn.
  f_linepain(canvas, week, 1, Lane::Red);
  ASSERT_EQ(canvas.ops.size(), 4);
  EXPECT_EQ(canvas.ops[0].kind, Kind::Clear);
  EXPECT_EQ(canvas.ops[1].kind, Kind::FillRect);
  EXPECT_EQ(canvas.ops[1].y1, 1085);
  EXPECT_EQ(canvas.ops[1].colour, kRedBand);
  EXPECT_EQ(canvas.ops[2].colour, kBlueBar);
  EXPECT_EQ(canvas.ops[3].colour, kRedBar);
  EXPECT_EQ(canvas.ops[3].x1, 3560);
}

}  // namespace
}  // namespace narabe
