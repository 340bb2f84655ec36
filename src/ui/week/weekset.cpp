/*
 * Lets the user choose which week the store edits, showing today's date, the edited week's Sunday
 * and that week's seven dates. Four buttons derive a Sunday from today or from the edited week's
 * Sunday, and the 任意 button derives one from the year, month and day list indices. Each goes
 * through apply, which hands the Sunday to Session::setSunDay, reports its notices, refills the
 * boxes and redraws the calendar if it is open. fill reads only the clock and the store, so it can
 * run again after any change. Closing this window also closes the calendar.
 */
#include "ui/week/weekset.h"

#include "core/schedule.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "ui/week/caren.h"
#include "week/weekset.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// The background is transparent so each frame's fill shows behind the caption, and the colour is
// set through a stylesheet.
QLabel* text(QWidget* parent, const char* caption, QRect place, const QFont& font, Rgb colour) {
  QLabel* l = label(parent, "", caption, place);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3); background: transparent;")
                       .arg(colour.r)
                       .arg(colour.g)
                       .arg(colour.b));
  return l;
}

// edit is given no name, so the object name is set afterwards; the text is centred on white in the
// given colour.
QLineEdit* box(QWidget* parent, const QString& name, QRect place, const QFont& font, Rgb colour) {
  QLineEdit* e = edit(parent, "", place, true);
  e->setObjectName(name);
  e->setFont(font);
  e->setAlignment(Qt::AlignCenter);
  e->setStyleSheet(QStringLiteral("background-color: white; color: rgb(%1,%2,%3);")
                       .arg(colour.r)
                       .arg(colour.g)
                       .arg(colour.b));
  return e;
}

// A read-only box of a date and the caption after it, on one line.
struct DatePart {
  const char* name;
  int x;
  int width;
  const char* after;
  int afterWidth;
};
// The caption starts 30 twips past the box and 30 lower, with 30 less height; Text1 at x 1800 and
// width 1080 puts 年 at x 2910.
QLineEdit* datePart(QWidget* parent, const DatePart& p, int y, int height, const QFont& font,
                    Rgb colour) {
  QLineEdit* b =
      box(parent, QString::fromLatin1(p.name), twipsRect(p.x, y, p.width, height), font, colour);
  text(parent, p.after, twipsRect(p.x + p.width + 30, y + 30, p.afterWidth, height - 30), font,
       colour);
  return b;
}

const Rgb kBrown{192, 64, 0};
const Rgb kDarkRed{128, 0, 0};

}  // namespace

Weekset::Weekset(Session& session, MainView& view, const Platform& platform, Caren& calendar)
    : SubWindow(session, view, platform,
                {"weekset", u"編集する週の設定"_s, 10485, 7560, Fill::Sheet, Rgb{192, 255, 255}}),
      calendar_(calendar) {
  // An undo or another store changes the week under the window.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Only a change of dates or of the whole store, with the window showing, refreshes the caption
    // and the dates.
    if (!(what & (Session::Dates | Session::WholeStore)) || !isVisible()) return;
    text11_->setText(session_.storeCaption());
    fill();
  });
  build();
}

void Weekset::build() {
  buildToday();
  buildSettings();
  buildDates();
  // Shows session_.storeCaption(), which is refreshed on every opening and on store changes.
  text11_ = box(this, QStringLiteral("Text11"), twipsRect(8640, 3600, 1215, 300),
                designFont(msGothic(), 9), Rgb{0, 0, 0});
  QPushButton* calendar =
      button(this, QStringLiteral("Command6"), "カレンダー", twipsRect(8280, 360, 1575, 420));
  connect(calendar, &QPushButton::clicked, this,
          [this] { calendar_.showMonthOf(session_.store().week.sun_day, 100, 100); });
  QPushButton* ok =
      button(this, QStringLiteral("cmdOK"), "閉じる", twipsRect(9000, 7080, 1215, 375));
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void Weekset::buildToday() {
  const QFont big = captionFont(msPGothic(), 15.75, true, true);
  QGroupBox* today = frame(this, "Frame1", "", twipsRect(480, 120, 7560, 1080), Rgb{0, 255, 255});
  text(today, "今日は、", twipsRect(240, 330, 1560, 450), big, kBrown);
  // Text4 takes the weekday character instead of a number.
  const DatePart parts[4] = {{"Text1", 1800, 1080, "年", 480},
                             {"Text2", 3420, 600, "月", 480},
                             {"Text3", 4560, 600, "日", 480},
                             {"Text4", 5700, 480, "曜日です。", 1440}};
  for (int i = 0; i < 4; ++i) today_[i] = datePart(today, parts[i], 300, 480, big, kBrown);

  const QFont weekFont = captionFont(msPGothic(), 14.25, true, true);
  QGroupBox* week = frame(this, "Frame2", "", twipsRect(480, 1440, 7560, 1200), Rgb{192, 255, 255});
  text(week, "現在、編集しようとしているのは", twipsRect(240, 120, 5400, 420), weekFont, kDarkRed);
  const DatePart weekParts[3] = {{"Text5", 1800, 1080, "年", 480},
                                 {"Text6", 3420, 600, "月", 480},
                                 {"Text7", 4560, 600, "日の週です。", 1800}};
  for (int i = 0; i < 3; ++i) week_[i] = datePart(week, weekParts[i], 600, 450, weekFont, kDarkRed);

  QGroupBox* notes =
      frame(this, "Frame3", "", twipsRect(480, 2760, 7560, 1200), Rgb{128, 255, 255});
  static const char* const lines[3] = {
      "・プログラム起動時の日付の初期値は、前回の編集していた週の日付になっています。",
      "・ファイルからデータを読み込んだ場合は、読み込んだ値になります。",
      "・下記の何れかの設定を行えば、設定した日付に変わります。"};
  for (int i = 0; i < 3; ++i)
    text(notes, lines[i], twipsRect(120, 150 + 330 * i, 7320, 300), designFont(msGothic(), 9),
         kDarkRed);
}

void Weekset::buildSettings() {
  QGroupBox* settings =
      frame(this, "Frame4", "日付の設定", twipsRect(480, 4080, 6240, 3360), Rgb{192, 255, 192});
  const QFont large = designFont(msGothic(), 12, true);
  const struct {
    const char* caption;
    const char* name;
    const char* button;
    void (Weekset::*action)();
  } rows[4] = {{"今週に設定　　　→", "Command1", "今週", &Weekset::thisWeek},
               {"次の週に設定　　→", "Command2", "次の週", &Weekset::nextWeek},
               {"次の次の週に設定→", "Command3", "次の次の週", &Weekset::weekAfterNext},
               {"前の週に設定　　→", "Command4", "前の週", &Weekset::previousWeek}};
  for (int i = 0; i < 4; ++i) {
    const int y = 330 + 480 * i;
    text(settings, rows[i].caption, twipsRect(240, y + 30, 3720, 360), large, Rgb{0, 0, 0});
    QPushButton* b = button(settings, QString::fromLatin1(rows[i].name), rows[i].button,
                            twipsRect(4200, y, 1800, 420));
    // Each row's slot is a member-function pointer, so one loop builds all four buttons; the
    // pointer is copied into the lambda because rows ends with this function.
    const auto action = rows[i].action;
    connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
  }
  text(settings, "任意の週に設定", twipsRect(240, 2280, 3720, 360), large, Rgb{0, 0, 0});

  // combo1_ stays empty here; openFromMain fills in the years each time the window is opened while
  // hidden.
  const int y = 2760;
  combo1_ = new DropDown(settings);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(twipsRect(240, y, 900, 330));
  combo2_ = new DropDown(settings);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setGeometry(twipsRect(1440, y, 660, 330));
  // Items run 1..12 and 1..31 from index 0, so narabe::chosenWeek gets the chosen value minus one,
  // for example index 2 for March.
  for (int m = 1; m <= 12; ++m) combo2_->addItem(QString::number(m));
  combo3_ = new DropDown(settings);
  combo3_->setObjectName(QStringLiteral("Combo3"));
  combo3_->setGeometry(twipsRect(2400, y, 660, 330));
  for (int d = 1; d <= 31; ++d) combo3_->addItem(QString::number(d));
  const struct {
    QComboBox* list;
    const char* initial;
  } lists[3] = {{combo1_, "****"}, {combo2_, "**"}, {combo3_, "**"}};
  for (const auto& l : lists) {
    l.list->setFont(designFont(msGothic(), 9));
    l.list->setPlaceholderText(QString::fromUtf8(l.initial));
    // Index -1 leaves the placeholder stars showing until the user picks a value.
    l.list->setCurrentIndex(-1);
  }
  const QFont small = designFont(msGothic(), 9);
  text(settings, "年", twipsRect(1170, y + 30, 240, 300), small, Rgb{0, 0, 0});
  text(settings, "月", twipsRect(2130, y + 30, 240, 300), small, Rgb{0, 0, 0});
  text(settings, "日を含む週に設定→", twipsRect(3090, y + 30, 1680, 300), small, Rgb{0, 0, 0});
  QPushButton* chosen =
      button(settings, QStringLiteral("Command5"), "任意", twipsRect(4800, y - 45, 1200, 420));
  connect(chosen, &QPushButton::clicked, this, &Weekset::chosenWeek);
}

void Weekset::buildDates() {
  text(this, "→", twipsRect(6780, 5280, 420, 480), designFont(msGothic(), 20.25, true),
       Rgb{0, 0, 0});
  QGroupBox* dates = frame(this, "Frame5", "現在、編集しようとしている日付",
                           twipsRect(7200, 4080, 3000, 2880), Rgb{192, 255, 192});
  static const char* const names[7] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};
  const QFont font = designFont(msGothic(), 9);
  for (int i = 0; i < 7; ++i) {
    const int y = 330 + 360 * i;
    // Row 0 is Sunday in red and row 6 is Saturday in blue, as in the calendar.
    const Rgb colour = i == 0 ? Rgb{255, 0, 0} : i == 6 ? Rgb{0, 0, 192} : kDarkRed;
    text(dates, names[i], twipsRect(120, y + 15, 480, 270), font, colour);
    const struct {
      const char* name;
      int x;
      int width;
      const char* after;
    } parts[3] = {
        {"Text8", 600, 720, "年"}, {"Text9", 1560, 420, "月"}, {"Text10", 2220, 420, "日"}};
    for (int k = 0; k < 3; ++k) {
      // Names join the part and the row, e.g. Text9_2 for Tuesday's month.
      days_[i][k] = box(dates, QStringLiteral("%1_%2").arg(QLatin1String(parts[k].name)).arg(i),
                        twipsRect(parts[k].x, y, parts[k].width, 300), font, Rgb{0, 0, 0});
      text(dates, parts[k].after, twipsRect(parts[k].x + parts[k].width + 15, y + 15, 240, 270),
           font, Rgb{0, 0, 0});
    }
  }
}

void Weekset::fill() {
  const QDate today = platform_.clock.today();
  today_[0]->setText(QString::number(today.year()));
  today_[1]->setText(QString::number(today.month()));
  today_[2]->setText(QString::number(today.day()));
  // QDate numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0 and leaves the other days
  // unchanged.
  today_[3]->setText(weekdayChar(today.dayOfWeek() % 7));
  const QDate sunDay = session_.store().week.sun_day;
  week_[0]->setText(QString::number(sunDay.year()));
  week_[1]->setText(QString::number(sunDay.month()));
  week_[2]->setText(QString::number(sunDay.day()));
  // Each row adds i days to the Sunday, so a week across a month end shows both months: from
  // Sunday 30 March, row 2 is 1 April.
  for (int i = 0; i < 7; ++i) {
    const QDate d = sunDay.addDays(i);
    days_[i][0]->setText(QString::number(d.year()));
    days_[i][1]->setText(QString::number(d.month()));
    days_[i][2]->setText(QString::number(d.day()));
  }
}

void Weekset::openFromMain() {
  // A fresh opening starts with untouched lists and the years up to ten
  // after the current one.
  if (!isVisible()) {
    combo1_->clear();
    combo1_->addItems(yearItems(platform_.clock.today().year()));
    for (QComboBox* list : {combo1_, combo2_, combo3_}) list->setCurrentIndex(-1);
  }
  text11_->setText(session_.storeCaption());
  fill();
  // The window is placed 10 twips right and down of the main window's top-left corner, then the
  // calendar opens at the screen's right edge.
  placeWindow(this, view_.mainWindow()->frameGeometry().topLeft() + QPoint(px(10), px(10)));
  raise();
  calendar_.showMonthOf(session_.store().week.sun_day, 100, 100);
  // These other windows are closed while the week is being chosen, and session_.view().dbclic is
  // reset to {0, 0, 0}.
  closeWindows(
      {"timeinputb", "files", "Form2", "member", "copy", "yobisyukei", "ichinichi", "help"});
  session_.view().dbclic = {0, 0, 0};
}

void Weekset::apply(const QDate& sunDay) {
  // Whatever notices setSunDay returns go to reportAll, and fill then runs in either case.
  reportAll(platform_, session_.setSunDay(sunDay));
  fill();
  // An open calendar is closed and shown again 200 twips from the right and 300 down, on the new
  // Sunday's month; a hidden one stays hidden. Closing resets cal_load, and showing sets it back
  // to 1.
  if (calendar_.isVisible()) {
    calendar_.close();
    calendar_.showMonthOf(sunDay, 200, 300);
  }
}

void Weekset::thisWeek() {
  // This week counts from today; the other three step from the edited week's Sunday, so pressing
  // 次の週 twice moves two weeks on.
  apply(narabe::thisWeek(platform_.clock.today()));
}
void Weekset::nextWeek() {
  apply(narabe::nextWeek(session_.store().week.sun_day));
}
void Weekset::weekAfterNext() {
  apply(narabe::weekAfterNext(session_.store().week.sun_day));
}
void Weekset::previousWeek() {
  apply(narabe::previousWeek(session_.store().week.sun_day));
}
void Weekset::chosenWeek() {
  // The three indices are passed as they are, including -1 when a list is still untouched.
  apply(narabe::chosenWeek(combo1_->currentIndex(), combo2_->currentIndex(),
                           combo3_->currentIndex()));
}

void Weekset::closeEvent(QCloseEvent* event) {
  // The calendar is closed along with this window, whichever window opened it.
  calendar_.close();
  event->accept();
}

}  // namespace narabe::ui
