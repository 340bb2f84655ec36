/*
 * Shows one month as a grid of day labels under weekday heads, with previous and next month
 * buttons. showMonthOf or openFromMain sets cal_year and cal_month, then cal_cal asks monthCells
 * for each cell's caption and font, marking today and the edited week's Sunday. cal_cal also
 * stores the month's 1st in cal_day, which stepMonth then moves from. A Session change of dates or
 * of the whole store redraws the edited week's month while the window is visible. cal_load is 1
 * from showing until closing.
 */
#include "ui/week/caren.h"

#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "week/weekset.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Column 0 is Sunday (日) and is drawn red, column 6 is Saturday (土) and is blue, and the rest are
// black.
Rgb columnColour(int column) {
  return column == 0 ? Rgb{255, 0, 0} : column == 6 ? Rgb{0, 0, 192} : Rgb{0, 0, 0};
}

}  // namespace

Caren::Caren(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"caren", u"カレンダー"_s, 4335, 3885, Fill::Sheet, Rgb{255, 255, 128}}) {
  // The edited week's mark follows the week, and the month with it.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Hidden windows and changes without the Dates or WholeStore bit are ignored, so this redraw
    // never opens the window.
    if (!(what & (Session::Dates | Session::WholeStore)) || !isVisible()) return;
    cal_month = session_.store().week.sun_day.month();
    cal_year = session_.store().week.sun_day.year();
    cal_cal();
  });

  const QFont boxFont = designFont(msGothic(), 9.75);
  text1_ = edit(this, "Text1", twipsRect(2400, 120, 615, 270), true);
  text2_ = edit(this, "Text2", twipsRect(3360, 120, 375, 270), true);
  for (QLineEdit* box : {text1_, text2_}) {
    box->setFont(boxFont);
    box->setAlignment(Qt::AlignCenter);
  }
  label(this, "Label3", "年", twipsRect(3060, 150, 255, 255))->setFont(boxFont);
  label(this, "Label4", "月", twipsRect(3780, 150, 255, 255))->setFont(boxFont);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(twipsRect(360, 480, 3615, 2655));
  frame->setFrameShape(QFrame::Box);
  setColours(frame, Rgb{255, 255, 192});
  static const char* const heads[7] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int c = 0; c < 7; ++c) {
    QLabel* head = label(frame, "", heads[c], twipsRect(120 + 480 * c, 240, 375, 255));
    head->setObjectName(QStringLiteral("Label2_%1").arg(c));
    head->setFont(designFont(msGothic(), 9, true));
    head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColours(head, Rgb{255, 255, 192}, columnColour(c));
  }
  // Cell i sits in column i % 7 and row i / 7; cell 9, for example, lands at x = 120 + 480 * 2 =
  // 1080 and y = 480 + 360 = 840 twips.
  for (int i = 0; i < kCalendarCells; ++i) {
    QLabel* day =
        label(frame, "", "", twipsRect(120 + 480 * (i % 7), 480 + 360 * (i / 7), 375, 255));
    day->setObjectName(QStringLiteral("Label1_%1").arg(i));
    day->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColours(day, Rgb{255, 255, 192}, columnColour(i % 7));
    days_[i] = day;
  }

  buttonRow(this,
            {
                {"Command1", "<< 前月", twipsRect(360, 3360, 975, 345), [this] { stepMonth(-1); }},
                {"Command2", "翌月 >>", twipsRect(1440, 3360, 975, 345), [this] { stepMonth(1); }},
                {"cmdCancel", "閉じる", twipsRect(3000, 3360, 975, 345), [this] { close(); }},
            });
}

void Caren::openFromMain() {
  showMonthOf(session_.store().week.sun_day, 100, 100);
}

void Caren::showMonthOf(const QDate& sunDay, int right, int top) {
  cal_month = sunDay.month();
  cal_year = sunDay.year();
  cal_cal();
  if (!isVisible()) show();
  const QScreen* screen = this->screen();
  // Without a screen, the right edge falls back to 1024 pixels.
  const int screenRight = screen ? screen->geometry().right() + 1 : 1024;
  // right and top are twips turned into pixels, so the window's right side ends px(right) short of
  // the screen edge.
  placeWindow(this, QPoint(screenRight - frameGeometry().width() - px(right), px(top)));
  raise();
}

void Caren::cal_cal() {
  const auto cells =
      monthCells(cal_year, cal_month, platform_.clock.today(), session_.store().week.sun_day);
  // cal_day is always the 1st, so stepMonth's addMonths never clips a day: January 2024 minus one
  // month gives December 2023, and the year follows.
  cal_day = QDate(cal_year, cal_month, 1);
  for (int i = 0; i < kCalendarCells; ++i) {
    const CalendarCell& c = cells[i];
    QFont font = designFont(msGothic(), c.pointSize, c.bold, c.italic);
    font.setUnderline(c.underline);
    days_[i]->setFont(font);
    days_[i]->setText(c.caption);
  }
  text1_->setText(QString::number(cal_day.year()));
  text2_->setText(QString::number(cal_day.month()));
}

// Relies on cal_day having been set by cal_cal; each step redraws the whole grid.
void Caren::stepMonth(int months) {
  cal_day = cal_day.addMonths(months);
  cal_month = cal_day.month();
  cal_year = cal_day.year();
  cal_cal();
}

void Caren::showEvent(QShowEvent* event) {
  cal_load = 1;
  QWidget::showEvent(event);
}

void Caren::closeEvent(QCloseEvent* event) {
  cal_load = 0;
  event->accept();
}

}  // namespace narabe::ui
