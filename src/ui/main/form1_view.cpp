// The main window's view: navigation, the day pictures, the hour captions
// and the pay popup.
#include "core/dates.h"
#include "core/view.h"
#include "members/roster.h"
#include "printing/daypicture.h"
#include "ui/common/look.h"
#include "ui/common/picturebox.h"
#include "ui/main/form1.h"
#include "ui/main/hitojyoho.h"
#include "ui/main/slotbutton.h"

#include <QLabel>
#include <QLineEdit>

namespace narabe::ui {

namespace {

const Rgb kWeekdayBack{192, 255, 255};

// Text colour for weekday d: red for Sunday (0), blue for Saturday (6), black for the others.
Rgb weekdayColour(int d) {
  if (d == 0) return Rgb{255, 0, 0};
  if (d == 6) return Rgb{0, 0, 255};
  return Rgb{0, 0, 0};
}

}  // namespace

// The weekday is read back from the text that showPanels put in the left weekday box, so the
// result is right only after showPanels has run.
int Form1::panelDay(int p) const {
  return weekdayOfBox(panels_[p].weekdayLeft->text());
}

// The option and help windows close before the view moves. After the panels are refilled and
// redrawn, the windows tied to the old days close. Every panel's double-click flag is then
// cleared, so a pending double-click cannot open a slot on the new days.
void Form1::command13(int k) {
  closeWindows({"ichinichi", "help"});
  session_.view().scr_no = navigate(session_.view().scr_no, k);
  showPanels();
  redrawAll();
  closeWindows({"timeinputb", "weekset", "member", "yobisyukei"});
  session_.view().dbclic = {0, 0, 0};
}

void Form1::showPanels() {
  // The names come as one flat array. For weekday d, the blue rows start at d * kSlotsPerDay and
  // the red rows start kRows further on.
  const NameArray names = session_.store().week.f_mem_set();
  for (int p = 0; p < 3; ++p) {
    const int d = panelWeekday(session_.view().scr_no, p);
    Panel& panel = panels_[p];
    const QString date = monthDayLabel(session_.store().week.dayDate(d));
    panel.dateLeft->setText(date);
    panel.dateRight->setText(date);
    for (QLineEdit* e : {panel.weekdayLeft, panel.weekdayRight}) {
      e->setText(weekdayChar(d));
      setBoxColours(e, kWeekdayBack, weekdayColour(d));
    }
    for (int i = 0; i < kRows; ++i) {
      // A long name shows its first characters, the ones that tell members apart.
      panel.blue[i]->setText(names[d * kSlotsPerDay + i]);
      panel.blue[i]->setCursorPosition(0);
      panel.red[i]->setText(names[d * kSlotsPerDay + kRows + i]);
      panel.red[i]->setCursorPosition(0);
    }
  }
}

void Form1::redrawAll() {
  // The time input window's lane routines, each with tojiru 1: no band;
  // one painter for each panel's redraw.
  for (int p = 0; p < 3; ++p) {
    Canvas& canvas = panels_[p].picture->canvas();
    CanvasBatch batch(canvas);
    canvas.clear();
    linepain(canvas, session_.store().week, p, panelDay(p), Lane::Blue, 1);
    linepain(canvas, session_.store().week, p, panelDay(p), Lane::Red, 1);
  }
}

// Draws one lane over whatever the canvas already holds, without the clear that redrawAll does
// first.
void Form1::f_linepain(int p, Lane lane) {
  CanvasBatch batch(panels_[p].picture->canvas());
  narabe::f_linepain(panels_[p].picture->canvas(), session_.store().week, panelDay(p), lane);
}

Canvas& Form1::dayCanvas(int p) {
  return panels_[p].picture->canvas();
}

// row counts from 1, as in the slot signals.
QLineEdit* Form1::slotNameBox(int p, Lane lane, int row) {
  const Panel& panel = panels_[p];
  return (lane == Lane::Blue ? panel.blue : panel.red)[row - 1];
}

void Form1::f_linepain1() {
  f_linepain(0, Lane::Blue);
}
void Form1::f_linepain2() {
  f_linepain(1, Lane::Blue);
}
void Form1::f_linepain3() {
  f_linepain(2, Lane::Blue);
}
void Form1::f_linepain1r() {
  f_linepain(0, Lane::Red);
}
void Form1::f_linepain2r() {
  f_linepain(1, Lane::Red);
}
void Form1::f_linepain3r() {
  f_linepain(2, Lane::Red);
}

// The caption strip is repainted only when the new captions differ from those shown; the rectangle
// from hourBox(p, 0) to hourBox(p, 24) covers all 25 captions. The hour lists are recomputed on
// every call.
void Form1::ichi() {
  const std::array<QString, 25> captions = narabe::hourCaptions(session_.store().options.s_time);
  if (captions != hourCaptions_) {
    hourCaptions_ = captions;
    for (int p = 0; p < 3; ++p) centralWidget()->update(hourBox(p, 0).united(hourBox(p, 24)));
  }
  hourLists_ = narabe::hourLists(session_.store().options.s_time);
}

// The pressing button is kept in lastButton_ because clicked carries none. A right press shows the
// pay popup until release and never emits slotClicked.
void Form1::connectSlotButton(SlotButton* button, int p, Lane lane, int row) {
  connect(button, &SlotButton::mouseDown, this, [this, p, lane, row](Qt::MouseButton b) {
    lastButton_ = b;
    if (b == Qt::RightButton) showPayPopup(p, lane, row);
  });
  connect(button, &SlotButton::mouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) popup_->hide();
  });
  connect(button, &SlotButton::clicked, this, [this, p, lane, row] {
    if (lastButton_ == Qt::LeftButton) emit slotClicked(p, lane, row);
  });
}

void Form1::showPayPopup(int p, Lane lane, int row) {
  const Panel& panel = panels_[p];
  const QString name = (lane == Lane::Blue ? panel.blue : panel.red)[row - 1]->text();
  popup_->setCaptions(payPopupCaptions(name, session_.store().roster));
  // The popup is offset in twips from the window's frame corner: x is 1700 for the blue lane and
  // 7000 for red, and y depends on the panel. For example, panel 1 red goes to corner + (px(7000),
  // px(3000)).
  static constexpr int kTop[3] = {800, 3000, 5300};
  const QPoint corner = frameGeometry().topLeft();
  placeWindow(popup_,
              QPoint(corner.x() + px(lane == Lane::Blue ? 1700 : 7000), corner.y() + px(kTop[p])));
}

}  // namespace narabe::ui
