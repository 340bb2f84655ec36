/*
 * Builds and runs the availability window: a list of people from the session's rosters and
 * availability, and for the chosen person seven weekday rows of a 休み box and two start–end windows
 * of quarter-hour drop-downs, with weekly maximum and minimum hours below. Choosing a list row
 * sets chosen_ and loads that person's stored pattern into the controls through show(). 決定 reads
 * the controls back through read(), checks them with availabilityRefusal and hands the result to
 * the session. 取消 removes the stored pattern after a question. The session's changed signal
 * refills the list while the window is visible, and chosen_ is the state that links list, controls
 * and session.
 */
#include "ui/kibou/kibou.h"

#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

const Rgb kBack{255, 255, 192};
// Indexed by weekday d from 0, the same index as off_ and times_ rows.
const char* const kWeekdays[kDays] = {"日", "月", "火", "水", "木", "金", "土"};

// A start on the day's quarter-hour grid, an end up to 翌6:00; the first
// item, empty, is no window.
QStringList timeItems(bool end) {
  QStringList items{QString()};
  // Start items run 0, 15, …, 1425 minutes; end items begin at 15 and run to kLatestWindowEnd, so
  // the two lists differ by one quarter in their item numbering.
  for (int m = end ? 15 : 0; m <= (end ? kLatestWindowEnd : 24 * 60 - 15); m += 15)
    items.append(windowTimeText(m));
  return items;
}

// Maps minutes to a drop-down index, the inverse of minutesOf for every non-blank item: a start of
// 540 (9:00) is item 540/15 + 1 = 37, because start item 1 is 0 minutes; an end of 1020 (17:00) is
// item 68, because end item 1 is 15 minutes. Minutes off the quarter-hour grid fall to the earlier
// item.
int itemOf(int minutes, bool end) {
  return end ? minutes / 15 : minutes / 15 + 1;
}

// Item 0 is the blank entry; read() calls this only for items above 0.
int minutesOf(int item, bool end) {
  return end ? item * 15 : (item - 1) * 15;
}

}  // namespace

Kibou::Kibou(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"kibou", u"希望シフトの登録"_s, 11400, 6600, Fill::Palette, kBack}) {
  build();
  // The list follows the rosters and the patterns; an undo shows the
  // chosen person's pattern as it is now.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Changes while the window is hidden are skipped; openFromMain refills the list when it is
    // shown again.
    if (!isVisible() || !(what & (Session::Staffing | Session::Roster | Session::WholeStore)))
      return;
    fillList();
    // fillList keeps the chosen row without calling choose, so only an undo reloads the controls;
    // other changes leave unsaved input on screen.
    if (what & Session::Undone) showChosen();
  });
}

void Kibou::build() {
  label(this, "Label1", "名前（●は登録済み）", twipsRect(240, 120, 3600, 255));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twipsRect(240, 420, 3720, 5520));
  list1_->setFont(designFont(msGothic(), 9));
  // Fires for clicks and for setCurrentRow outside fillList, whose blocker keeps its own refills
  // from reaching choose.
  connect(list1_, &QListWidget::currentRowChanged, this, &Kibou::choose);

  name_ = label(this, "Label2", "", twipsRect(4200, 120, 6000, 255));
  const QStringList starts = timeItems(false);
  const QStringList ends = timeItems(true);
  for (int d = 0; d < kDays; ++d) {
    const int y = 480 + 480 * d;
    label(this, "", kWeekdays[d], twipsRect(4200, y + 45, 360, 255));
    QCheckBox* off = new QCheckBox(u"休み"_s, this);
    off->setObjectName(QStringLiteral("Check1_%1").arg(d));
    off->setGeometry(twipsRect(4560, y, 900, 330));
    off->setFont(designFont(msGothic(), 9));
    off_[static_cast<size_t>(d)] = off;
    for (int k = 0; k < 4; ++k) {
      auto* combo = new DropDown(this);
      combo->setObjectName(QStringLiteral("Combo%1_%2").arg(k + 1).arg(d));
      combo->setFont(designFont(msGothic(), 9));
      // Even k hold start lists and odd k end lists, so k = 0, 1 are window 1 and k = 2, 3 window
      // 2, the order show() and read() index by.
      combo->addItems(k % 2 == 0 ? starts : ends);
      combo->setMaxVisibleItems(16);
      // Two pairs, start ～ end, apart by a blank.
      static constexpr int kX[4] = {5520, 6960, 8580, 10020};
      combo->setGeometry(twipsRect(kX[k], y, 1140, 330));
      times_[static_cast<size_t>(d)][static_cast<size_t>(k)] = combo;
      // Each of the day's four drop-downs is disabled while 休み is ticked; toggled fires only on a
      // change, and show() sets the box from the stored pattern, keeping the two in step.
      connect(off, &QCheckBox::toggled, combo, [combo](bool on) { combo->setEnabled(!on); });
    }
    label(this, "", "～", twipsRect(6690, y + 45, 255, 255));
    label(this, "", "～", twipsRect(9750, y + 45, 255, 255));
  }
  label(this, "Label3", "週の最大時間", twipsRect(4200, 4005, 1440, 255));
  max_ = edit(this, "Text1", twipsRect(5640, 3960, 720, 330), false);
  label(this, "Label4", "時間（0は制限なし）", twipsRect(6420, 4005, 2400, 255));
  label(this, "Label5", "週の最小時間", twipsRect(4200, 4485, 1440, 255));
  min_ = edit(this, "Text2", twipsRect(5640, 4440, 720, 330), false);
  label(this, "Label6", "時間（希望する時間）", twipsRect(6420, 4485, 2400, 255));
  for (QLineEdit* e : {max_, min_}) e->setAlignment(Qt::AlignRight);

  buttonRow(this, {
                      {"Command1", "決定", twipsRect(6960, 5580, 1200, 375), [this] { decide(); }},
                      {"Command2", "取消", twipsRect(8280, 5580, 1200, 375), [this] { remove(); }},
                      {"Command3", "閉じる", twipsRect(9600, 5580, 1200, 375), [this] { close(); }},
                  });
}

void Kibou::openFromMain() {
  // The other editing windows are closed before this one opens.
  closeWindows({"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi"});
  fillList();
  // Runs after fillList's blocker has ended, so selecting row 0 emits currentRowChanged and choose
  // loads the first person; a row kept from before is left alone.
  if (list1_->count() > 0 && list1_->currentRow() < 0) list1_->setCurrentRow(0);
  // Centred only when hidden, so raising an open window keeps where it stands.
  if (!isVisible()) centreOnScreen(this);
  QWidget::show();
  raise();
  activateWindow();
}

void Kibou::fillList() {
  entries_ = personEntries(session_.rosterNames(), session_.availability());
  // Blocks currentRowChanged for the whole refill, the final setCurrentRow included, so clearing
  // to row -1 and reselecting never call choose.
  const QSignalBlocker block(list1_);
  list1_->clear();
  int row = -1;
  for (const PersonEntry& e : entries_) {
    auto* item = new QListWidgetItem(e.text(), list1_);
    // A name on no roster is kept only to be removed.
    if (e.stores.isEmpty()) item->setForeground(QColor(128, 128, 128));
    // Matched by name, so the chosen person keeps their row when the list changes; a name no
    // longer listed leaves row -1 with chosen_ unchanged.
    if (e.name == chosen_) row = list1_->count() - 1;
  }
  list1_->setCurrentRow(row);
}

void Kibou::choose(int row) {
  // Guards the -1 of an emptied list and any row past entries_.
  if (row < 0 || row >= entries_.size()) return;
  chosen_ = entries_[row].name;
  name_->setText(chosen_);
  showChosen();
}

void Kibou::showChosen() {
  // A person without a pattern starts from a week of 休み.
  const Availability* a = availabilityOf(session_.availability(), chosen_);
  show(a ? *a : Availability{chosen_, {}, 0, 0});
}

void Kibou::show(const Availability& a) {
  for (int d = 0; d < kDays; ++d) {
    const DayAvailability& day = a.days[static_cast<size_t>(d)];
    off_[static_cast<size_t>(d)]->setChecked(day.off);
    for (int k = 0; k < 4; ++k) {
      // k 0 and 1 are window 0's start and end, k 2 and 3 window 1's; k = 3 shows
      // day.windows[1].end.
      const qsizetype w = k / 2;
      const bool end = k % 2 == 1;
      // A day off, or a day with fewer than two windows, shows the blank item in the unused
      // drop-downs.
      const bool has = !day.off && w < day.windows.size();
      const int minutes = has ? (end ? day.windows[w].end : day.windows[w].start) : -1;
      times_[static_cast<size_t>(d)][static_cast<size_t>(k)]->setCurrentIndex(
          has ? itemOf(minutes, end) : 0);
    }
  }
  max_->setText(QString::number(a.maxHours));
  min_->setText(QString::number(a.minHours));
}

std::optional<Availability> Kibou::read() {
  Availability a;
  a.name = chosen_;
  for (int d = 0; d < kDays; ++d) {
    DayAvailability& day = a.days[static_cast<size_t>(d)];
    day.off = off_[static_cast<size_t>(d)]->isChecked();
    // A day off saves no windows, whatever its drop-downs still show.
    if (day.off) continue;
    for (int w = 0; w < 2; ++w) {
      const int s = times_[static_cast<size_t>(d)][static_cast<size_t>(2 * w)]->currentIndex();
      const int e = times_[static_cast<size_t>(d)][static_cast<size_t>(2 * w + 1)]->currentIndex();
      // Both blank (index 0), or -1 for a drop-down with no current item, leaves the pair out.
      if (s <= 0 && e <= 0) continue;
      // A window with one end only is no window: its other end reads as 0.
      day.windows.append(
          TimeWindow{s > 0 ? minutesOf(s, false) : 0, e > 0 ? minutesOf(e, true) : 0});
    }
  }
  // Both hour boxes share one parse: the first that is not an integer after trimming stops the
  // read and its field name opens the message; an empty box fails too.
  const struct {
    QLineEdit* box;
    int* value;
    const char16_t* field;
  } figures[] = {{max_, &a.maxHours, u"週の最大時間"}, {min_, &a.minHours, u"週の最小時間"}};
  for (const auto& f : figures) {
    bool ok = false;
    *f.value = f.box->text().trimmed().toInt(&ok);
    if (!ok) {
      platform_.messages.show(
          caution(QString::fromUtf16(f.field) + u"：0～60の数で入れて下さい。"_s));
      return std::nullopt;
    }
  }
  return a;
}

void Kibou::decide() {
  if (chosen_.isEmpty()) {
    platform_.messages.show(caution(u"名前を選んで下さい。"_s));
    return;
  }
  // read() has already shown its message when it returns nullopt.
  const std::optional<Availability> a = read();
  if (!a) return;
  // A refusal keeps the window's input as it is.
  if (const auto refusal = availabilityRefusal(*a)) {
    platform_.messages.show(caution(*refusal));
    return;
  }
  // reportAll shows what setAvailability returns.
  reportAll(platform_, session_.setAvailability(chosen_, *a));
}

void Kibou::remove() {
  // Removing needs a stored pattern for chosen_.
  if (!availabilityOf(session_.availability(), chosen_)) {
    platform_.messages.show(caution(u"この人の希望シフトは登録されていません。"_s));
    return;
  }
  if (platform_.messages.ask(chosen_ + u"の希望シフトを取り消します。いいですか？"_s, u"確認"_s,
                             Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  // nullopt asks the session to drop the person's pattern.
  reportAll(platform_, session_.setAvailability(chosen_, std::nullopt));
  // Reloads the controls, which now show the pattern of a person with none stored.
  showChosen();
}

}  // namespace narabe::ui
