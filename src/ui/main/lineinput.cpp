// Line input, the bar popup and the double-click opening on the day panels.
#include "core/lineinput.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/form1.h"
#include "ui/main/hitojyoho.h"
#include "ui/main/kinmu.h"
#include "ui/timeinput/timeinputb.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// The bands of the three panels on the window, in twips.
constexpr int kPanelTop[3] = {360, 2760, 5160};
// The top of each panel's picture in twips, used to place the bar popup near the pointer.
constexpr int kPictureY[3] = {720, 3120, 5520};

}  // namespace

// Line input runs only while the time input window is open with line_en 1, and only on the panel
// that is now_scr.
bool Form1::lineInputOn(int p) const {
  return timeInputOpen() && timeInput_->line_en == 1 && p == session_.view().now_scr;
}

void Form1::lineDrag(double b, double guideEnd) {
  // A drag that began left of the pictures shows 前日 as its start; otherwise the start is the
  // snapped clock text.
  const QString start = lineFromBefore_ ? u"前日"_s : session_.view().line_st_d;
  timeInput_->setLineText(
      label10Text(start, dragEndText(b, session_.store().options.s_time,
                                     session_.store().options.tani, lineFromBefore_)));
  timeInput_->redrawHighlighted();
  // The guide runs at the black_line height from the start's x to guideEnd, three units thick and
  // black.
  panels_[session_.view().now_scr].picture->canvas().line(
      guideStartX(session_.view().line_st), session_.view().black_line, guideEnd,
      session_.view().black_line, 3, Rgb{0, 0, 0});
}

void Form1::panelPressed(int p, Qt::MouseButton button, QPointF at) {
  if (timeInputOpen()) timeInput_->raise();
  if (button == Qt::RightButton) {
    const std::optional<PanelBand> band = bandAt(at.y());
    if (!band) return;
    const int d = panelDay(p);
    // Blue rows map to slots from 0 upward and red rows to slots from 8 upward, so red row 1 gives
    // slot 8.
    const int slot = band->lane == Lane::Blue ? band->row - 1 : band->row + 7;
    const auto text = barText(session_.store().week, SlotRef{d, slot}, panelHours(at.x()),
                              session_.store().options.s_time);
    // No popup appears where barText finds no bar under the pointer.
    if (!text) return;
    const Panel& panel = panels_[p];
    const QString name = (band->lane == Lane::Blue ? panel.blue : panel.red)[band->row - 1]->text();
    const QPoint corner = frameGeometry().topLeft();
    kinmu_->showBar(
        name, band->lane == Lane::Blue, *text,
        QPoint(corner.x() + px(1440 + at.x() + 300), corner.y() + px(kPictureY[p] + at.y() + 850)));
    return;
  }
  if (button != Qt::LeftButton || !lineInputOn(p)) return;
  const SnappedTime t =
      snapTime(panelHours(at.x()), session_.store().options.s_time, session_.store().options.tani);
  // Sets the start from the snapped time; line_st_en 1 is what lets panelMoved draw.
  session_.view().line_st = t.hoursText();
  session_.view().line_st_d = t.clockText();
  session_.view().line_st_en = 1;
  lineFromBefore_ = false;
  timeInput_->setLineText(label10Text(session_.view().line_st_d, QString::fromLatin1(kNoEnd)));
  timeInput_->redrawHighlighted();
}

void Form1::panelMoved(int p, Qt::MouseButtons buttons, QPointF at) {
  // Moves are ignored while the right button is down, so holding a bar popup does not drag a line.
  if (session_.view().line_st_en != 1 || !lineInputOn(p) || (buttons & Qt::RightButton)) return;
  const double b = panelHours(at.x());
  lineDrag(b, guideEndX(b));
}

void Form1::panelReleased(int p, Qt::MouseButton button, QPointF at) {
  session_.view().line_st_en = 0;
  if (button == Qt::RightButton) kinmu_->hide();
  // A slot opens only on a left release that follows a double-click on this panel; the flag is
  // cleared on every release.
  const bool open = button == Qt::LeftButton && session_.view().dbclic[p] == 1;
  session_.view().dbclic[p] = 0;
  if (!open) return;
  if (const std::optional<PanelBand> band = bandAt(at.y()))
    emit slotClicked(p, band->lane, band->row);
}

void Form1::panelDoubleClicked(int p) {
  // Only flags the panel. Opening waits for the release, which supplies the band.
  session_.view().dbclic[p] = 1;
}

void Form1::windowPressed(Qt::MouseButton, QPointF twips) {
  if (timeInputOpen()) timeInput_->raise();
  // Starts a 前日 line only for presses left of x 1500 twips and inside the current panel's band.
  // For now_scr 1, that means y strictly between 2760 and 5160.
  if (!timeInputOpen() || timeInput_->line_en != 1 || twips.x() >= 1500) return;
  const int top = kPanelTop[session_.view().now_scr];
  if (twips.y() <= top || twips.y() >= top + 2400) return;
  session_.view().line_st = u"前日"_s;
  session_.view().line_st_en = 1;
  lineFromBefore_ = true;
  timeInput_->setLineText(label10Text(session_.view().line_st, QString::fromLatin1(kNoEnd)));
  timeInput_->redrawHighlighted();
}

void Form1::windowMoved(Qt::MouseButtons, QPointF twips) {
  if (session_.view().line_st_en != 1 || !timeInputOpen() || timeInput_->line_en != 1) return;
  const double b = windowHours(twips.x());
  lineDrag(b, guideEndX(b));
}

void Form1::windowReleased() {
  // Ends any line start, so later moves draw nothing until the next press.
  session_.view().line_st_en = 0;
}

}  // namespace narabe::ui
