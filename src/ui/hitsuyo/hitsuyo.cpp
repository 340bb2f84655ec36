/*
 * Edits one store's required people for each weekday and hour as a grid of spin boxes, with hour
 * captions counted from the store's day start. saved_ holds the store's demand as the session
 * keeps it. Cells that differ from it are coloured until 決定 hands the grid to the session, and
 * switching store or closing asks before dropping such differences. Session signals reload saved_
 * and the grid after a staffing change or an undo, and redo the hour captions after an option
 * change. One weekday's row can be copied onto the ticked weekdays.
 */
#include "ui/hitsuyo/hitsuyo.h"

#include "options/hours.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

const Rgb kBack{192, 255, 255};
const Rgb kChanged{255, 192, 128};
const char* const kWeekdays[kDays] = {"日", "月", "火", "水", "木", "金", "土"};
// Hour h's column starts at 720 + 450h twips; hour 23 ends at 720 + 450 * 24 = 11520, inside the
// 11880-wide window.
constexpr int kCellX = 720;
constexpr int kCellW = 450;

}  // namespace

Hitsuyo::Hitsuyo(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"hitsuyo", u"必要人数の設定"_s, 11880, 5160, Fill::Palette, kBack}) {
  build();
  // An undo or another window's change: the grid shows what is kept now.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // A hidden window is skipped, since openFromMain reloads it through chooseStore.
    if (!isVisible() || !(what & (Session::Staffing | Session::Options | Session::WholeStore)))
      return;
    // Only staffing changes and undo replace the grid, and they overwrite pending edits without
    // asking; an options change only renews the captions, as the day start may have moved.
    if (what & (Session::Staffing | Session::Undone)) {
      saved_ = session_.demand(store_);
      show(saved_);
    }
    for (int h = 0; h < 24; ++h)
      hours_[static_cast<size_t>(h)]->setText(QString::number(clockHour(h, dayStartOf(store_))));
  });
}

void Hitsuyo::build() {
  label(this, "Label1", "店舗", twipsRect(240, 165, 600, 255));
  stores_ = new DropDown(this);
  stores_->setObjectName(QStringLiteral("Combo1"));
  stores_->setGeometry(twipsRect(840, 120, 1200, 330));
  stores_->setFont(designFont(msGothic(), 9));
  stores_->addItems({u"店舗１"_s, u"店舗２"_s, u"店舗３"_s});
  // activated fires only on the user's choice and not on setCurrentIndex, so the resets in
  // chooseStore do not call back here; index 0..2 becomes store 1..3.
  connect(stores_, &QComboBox::activated, this, [this](int i) { chooseStore(i + 1); });
  label(this, "Label2",
        "各時間に必要な人数（0～16）。数字を入れるか、ホイールか矢印キーで変えます。",
        twipsRect(2280, 165, 9360, 255));

  for (int h = 0; h < 24; ++h) {
    QLabel* caption = label(this, "", "", twipsRect(kCellX + kCellW * h, 600, kCellW, 255));
    caption->setObjectName(QStringLiteral("Hour%1").arg(h));
    caption->setAlignment(Qt::AlignCenter);
    hours_[static_cast<size_t>(h)] = caption;
  }
  for (int d = 0; d < kDays; ++d) {
    const int y = 900 + 420 * d;
    label(this, "", kWeekdays[d], twipsRect(360, y + 45, 300, 255));
    for (int h = 0; h < 24; ++h) {
      auto* cell = new QSpinBox(this);
      cell->setObjectName(QStringLiteral("Cell%1_%2").arg(d).arg(h));
      cell->setRange(0, kMaxRequired);
      // With no arrows, values change by typing, the wheel or the arrow keys, as Label2 says.
      cell->setButtonSymbols(QAbstractSpinBox::NoButtons);
      cell->setAlignment(Qt::AlignCenter);
      cell->setFont(designFont(msGothic(), 9));
      cell->setGeometry(twipsRect(kCellX + kCellW * h, y, kCellW - 15, 360));
      // Any value change recolours the whole grid against saved_.
      connect(cell, &QSpinBox::valueChanged, this, &Hitsuyo::markChanges);
      cells_[static_cast<size_t>(d)][static_cast<size_t>(h)] = cell;
    }
  }

  label(this, "Label3", "行のコピー", twipsRect(240, 4005, 1080, 255));
  from_ = new DropDown(this);
  from_->setObjectName(QStringLiteral("Combo2"));
  from_->setGeometry(twipsRect(1320, 3960, 720, 330));
  from_->setFont(designFont(msGothic(), 9));
  for (const char* d : kWeekdays) from_->addItem(QString::fromUtf8(d));
  label(this, "Label4", "から", twipsRect(2100, 4005, 480, 255));
  for (int d = 0; d < kDays; ++d) {
    auto* to = new QCheckBox(QString::fromUtf8(kWeekdays[d]), this);
    to->setObjectName(QStringLiteral("Check1_%1").arg(d));
    to->setFont(designFont(msGothic(), 9));
    to->setGeometry(twipsRect(2580 + 600 * d, 3960, 600, 330));
    to_[static_cast<size_t>(d)] = to;
  }
  label(this, "Label5", "へ", twipsRect(6840, 4005, 300, 255));
  buttonRow(this,
            {
                {"Command4", "コピー", twipsRect(7200, 3945, 1080, 360), [this] { copyRow(); }},
                {"Command1", "決定", twipsRect(8760, 4560, 1200, 375), [this] { decide(); }},
                {"Command2", "閉じる", twipsRect(10200, 4560, 1200, 375), [this] { close(); }},
            });
}

float Hitsuyo::dayStartOf(int store) const {
  // The day start is taken from the store as storeAsKept returns it, and from the session's
  // current store when that gives nothing.
  const std::optional<Store> kept = session_.storeAsKept(store);
  return (kept ? *kept : session_.store()).options.s_time;
}

void Hitsuyo::openFromMain() {
  closeWindows({"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi"});
  // Only a hidden window picks the current store and is centred; an open one keeps its store and
  // any pending edits.
  if (!isVisible()) {
    chooseStore(session_.current());
    centreOnScreen(this);
  }
  QWidget::show();
  raise();
  activateWindow();
}

bool Hitsuyo::mayDrop() {
  // When nothing is pending this returns true without asking; otherwise only Yes lets the edits
  // go.
  return !pending() ||
         platform_.messages.ask(u"決定していない変更は失われます。よろしいですか？"_s, u"確認"_s,
                                Icon::Warning, Buttons::YesNo) == Answer::Yes;
}

void Hitsuyo::chooseStore(int store) {
  // Choosing the same store, or choosing while hidden, never asks. On a refusal the drop-down goes
  // back to store_ (index store_ - 1).
  if (store != store_ && isVisible() && !mayDrop()) {
    stores_->setCurrentIndex(store_ - 1);
    return;
  }
  store_ = store;
  stores_->setCurrentIndex(store - 1);
  saved_ = session_.demand(store);
  const float start = dayStartOf(store);
  for (int h = 0; h < 24; ++h)
    hours_[static_cast<size_t>(h)]->setText(QString::number(clockHour(h, start)));
  show(saved_);
}

Demand Hitsuyo::shown() const {
  Demand demand;
  for (int d = 0; d < kDays; ++d)
    for (int h = 0; h < 24; ++h)
      demand.need[static_cast<size_t>(d)][static_cast<size_t>(h)] = cell(d, h)->value();
  return demand;
}

void Hitsuyo::show(const Demand& demand) {
  for (int d = 0; d < kDays; ++d)
    for (int h = 0; h < 24; ++h) {
      // Blocking each cell's signal stops markChanges from running once per cell; it runs once at
      // the end instead.
      const QSignalBlocker block(cell(d, h));
      cell(d, h)->setValue(demand.need[static_cast<size_t>(d)][static_cast<size_t>(h)]);
    }
  markChanges();
}

void Hitsuyo::markChanges() {
  // A changed cell shows as changed until 決定.
  for (int d = 0; d < kDays; ++d)
    for (int h = 0; h < 24; ++h) {
      const bool changed =
          cell(d, h)->value() != saved_.need[static_cast<size_t>(d)][static_cast<size_t>(h)];
      // Cells that differ from saved_ take kChanged; all others go back to white.
      setBoxColours(cell(d, h), changed ? kChanged : Rgb{255, 255, 255}, Rgb{});
    }
}

void Hitsuyo::copyRow() {
  // The source row is skipped even when ticked. Copying 月 with 月 and 水 ticked changes only 水. Each
  // copied value fires valueChanged, so the targets are recoloured. With no other day ticked, a
  // caution is shown and nothing changes.
  const int from = from_->currentIndex();
  bool any = false;
  for (int d = 0; d < kDays; ++d) {
    if (d == from || !to_[static_cast<size_t>(d)]->isChecked()) continue;
    any = true;
    for (int h = 0; h < 24; ++h) cell(d, h)->setValue(cell(from, h)->value());
  }
  if (!any) platform_.messages.show(caution(u"コピー先の曜日を選んで下さい。"_s));
}

void Hitsuyo::decide() {
  // When reportAll returns true, saved_ is left alone, so the cells stay marked as changed.
  if (reportAll(platform_, session_.setDemand(store_, shown()))) return;
  // saved_ is read back from the session rather than taken from the grid, so the colours compare
  // against what was actually kept.
  saved_ = session_.demand(store_);
  markChanges();
}

void Hitsuyo::closeEvent(QCloseEvent* event) {
  // While the session is closing, the window goes without asking about pending edits.
  if (session_.closing() || mayDrop()) {
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace narabe::ui
