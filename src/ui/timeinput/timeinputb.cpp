/*
 * Runs the time-entry window for one slot of the week: the member name, up to four start–end
 * intervals in frames of hour and minute lists, and the allowance and sales amounts. openFor
 * selects the slot in the session's view (lane, row, weekday, yobi_iro, now_scr), redraws the main
 * panels, loads what is stored into the controls and colours them by lane. Each frame's 更新 and クリア
 * go through updateFrame to the session's enterInterval or clearInterval, which return the
 * selection to show, the messages and whether anything was stored. In line-input mode a
 * double-click on a frame copies the interval held in label10_. t_load_now records that the window
 * has been placed since it was last closed.
 */
#include "ui/timeinput/timeinputb.h"

#include "core/view.h"
#include "core/workfiles.h"
#include "printing/daypicture.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "ui/common/picturebox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Combo1 and Command1 indexes of frames 1..4: start hour, start minute, end
// hour, end minute; then "更新" and "クリア".
constexpr int kLists[4][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {11, 10, 9, 8}, {15, 14, 13, 12}};
// Command1 index of each frame's "更新" and "クリア" button, for frames 1 to 4.
constexpr int kUpdate[4] = {0, 2, 5, 7};
constexpr int kClear[4] = {4, 1, 3, 6};
// Top-left of each frame in twips: frames 1 and 2 in the left column, 3 and 4 in the right.
constexpr int kFrameX[4] = {1560, 1560, 6480, 6480};
constexpr int kFrameY[4] = {480, 1560, 480, 1560};

const Rgb kDialogBack{192, 255, 192};

// Style-sheet colour text, e.g. {192, 255, 192} gives "rgb(192,255,192)".
QString rgb(Rgb c) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

}  // namespace

// The base handler runs first; the signal then reaches frameDoubleClicked through buildFrame's
// connection.
void IntervalFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  QGroupBox::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

TimeInputB::TimeInputB(Session& session, MainView& view, const Platform& platform)
    : SubWindow(
          session, view, platform,
          {"timeinputb", u"メンバー選択と時間入力"_s, 11400, 3420, Fill::Sheet, kDialogBack}) {
  build();
  // An undo or a redo: the open window shows the slot as it is now.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Only an undo or redo reopens the slot; a slot below kRows is the blue lane, and its row is
    // slot % kRows + 1, so slot kRows + 2 is red row 3.
    if (!(what & Session::Undone) || !isVisible()) return;
    const int slot = session_.view().edit.dim_hito_no;
    const Lane lane = slot < kRows ? Lane::Blue : Lane::Red;
    openFor(session_.view().now_scr, lane, slot % kRows + 1);
  });
}

void TimeInputB::build() {
  label11_ = label(this, "Label11", "メンバー", twipsRect(120, 90, 1320, 285));
  text5_ = edit(this, "Text5", twipsRect(120, 480, 1320, 285), true);
  command2_ =
      button(this, QStringLiteral("Command2"), "メンバー選択", twipsRect(120, 840, 1320, 345));
  list4_ = new QListWidget(this);
  list4_->setObjectName(QStringLiteral("List4"));
  list4_->setGeometry(twipsRect(120, 1260, 1320, 2040));
  list4_->setFont(designFont(msGothic(), 9));

  text1_ = edit(this, "Text1", twipsRect(1560, 90, 600, 285), true);
  label(this, "Label1", "年", twipsRect(2190, 90, 270, 285));
  text2_ = edit(this, "Text2", twipsRect(2460, 90, 400, 285), true);
  label(this, "Label2", "月", twipsRect(2880, 90, 270, 285));
  text3_ = edit(this, "Text3", twipsRect(3150, 90, 400, 285), true);
  label(this, "Label3", "日", twipsRect(3570, 90, 270, 285));
  text4_ = edit(this, "Text4", twipsRect(3900, 90, 400, 285), true);
  label(this, "Label4", "曜日", twipsRect(4320, 90, 540, 285));
  for (QLineEdit* e : {text1_, text2_, text3_, text4_}) e->setAlignment(Qt::AlignCenter);
  label10_ = label(this, "Label10", "", twipsRect(6480, 90, 2400, 285));
  label10_->setAlignment(Qt::AlignCenter);
  check1_ = new QCheckBox(u"ﾗｲﾝ入力"_s, this);
  check1_->setObjectName(QStringLiteral("Check1"));
  check1_->setGeometry(twipsRect(9000, 90, 1080, 285));
  check1_->setFont(designFont(msGothic(), 9));
  cmdCancel_ = button(this, QStringLiteral("cmdCancel"), "閉じる", twipsRect(10200, 60, 1080, 345));

  // All four frames are built here, so every entry of frames_, combo1_ and command1_ is set before
  // use.
  for (int k = 1; k <= 4; ++k) buildFrame(k);

  // The allowance and sales box.
  auto* box = new QFrame(this);
  box->setGeometry(twipsRect(1560, 2700, 9720, 540));
  box->setFrameShape(QFrame::Box);
  label9_ = label(this, "Label9", "手当", twipsRect(1680, 2820, 600, 285));
  text6_ = edit(this, "Text6", twipsRect(2280, 2790, 1200, 285), false);
  label12_ = label(this, "Label12", " 円　　売上", twipsRect(3500, 2820, 1180, 285));
  text7_ = edit(this, "Text7", twipsRect(4700, 2790, 1500, 285), false);
  label13_ = label(this, "Label13", " 円", twipsRect(6220, 2820, 420, 285));
  command3_ = button(this, QStringLiteral("Command3"), "更新", twipsRect(6800, 2760, 840, 345));
  for (QLineEdit* e : {text6_, text7_}) e->setAlignment(Qt::AlignRight);

  connect(command2_, &QPushButton::clicked, this, &TimeInputB::selectMember);
  connect(command3_, &QPushButton::clicked, this, &TimeInputB::updateAmounts);
  connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(check1_, &QCheckBox::toggled, this, &TimeInputB::lineInputToggled);
}

void TimeInputB::buildFrame(int k) {
  const int f = k - 1;
  // The title ends in the fullwidth digit of k, since U+FF10 is fullwidth zero: k = 1 gives "１".
  auto* frame = new IntervalFrame(u"時間入力"_s + QString(QChar(char16_t(0xFF10 + k))), this);
  frame->setObjectName(QStringLiteral("Frame1_%1").arg(f));
  frame->setGeometry(twipsRect(kFrameX[f], kFrameY[f], 4800, 1020));
  frame->setFont(designFont(msGothic(), 9));
  frames_[f] = frame;
  label(frame, "", "開始時刻", twipsRect(120, 240, 1500, 255));
  label(frame, "", "終了時刻", twipsRect(2160, 240, 1500, 255));
  const int xs[4] = {120, 1140, 2160, 3180};
  const int widths[4] = {900, 780, 900, 780};
  // Combos are stored under their kLists index, so frame 2's start hour is combo1_[7] and its end
  // minute combo1_[4].
  for (int i = 0; i < 4; ++i) {
    auto* combo = new DropDown(frame);
    combo->setObjectName(QStringLiteral("Combo1_%1").arg(kLists[f][i]));
    combo->setGeometry(twipsRect(xs[i], 510, widths[i], 300));
    combo->setFont(designFont(msGothic(), 9));
    combo->setMaxVisibleItems(26);
    combo1_[kLists[f][i]] = combo;
  }
  // Only the minute lists are filled here, with the four quarter hours; the hour lists are
  // refilled by each openFor.
  for (int m = 0; m < 4; ++m) {
    static const char* const minutes[4] = {"００", "１５", "３０", "４５"};
    combo1_[kLists[f][1]]->addItem(QString::fromUtf8(minutes[m]));
    combo1_[kLists[f][3]]->addItem(QString::fromUtf8(minutes[m]));
  }
  label(frame, "", "：", twipsRect(1035, 540, 105, 255));
  label(frame, "", "～", twipsRect(1920, 540, 240, 255));
  label(frame, "", "：", twipsRect(3075, 540, 105, 255));
  auto* line = new QFrame(frame);
  line->setGeometry(QRect(px(120), px(870), px(3840), 3));
  frameLines_[f] = line;
  command1_[kUpdate[f]] = button(frame, QStringLiteral("Command1_%1").arg(kUpdate[f]), "更新",
                                 twipsRect(4020, 210, 720, 345));
  command1_[kClear[f]] = button(frame, QStringLiteral("Command1_%1").arg(kClear[f]), "クリア",
                                twipsRect(4020, 600, 720, 345));
  connect(command1_[kUpdate[f]], &QPushButton::clicked, this, [this, k] { updateFrame(k); });
  connect(command1_[kClear[f]], &QPushButton::clicked, this, [this, k] { clearFrame(k); });
  connect(frame, &IntervalFrame::doubleClicked, this, [this, k] { frameDoubleClicked(k); });
}

// Always in the order start hour, start minute, end hour, end minute, whatever the combo numbers.
std::array<QComboBox*, 4> TimeInputB::frameLists(int k) const {
  const int f = k - 1;
  return {combo1_[kLists[f][0]], combo1_[kLists[f][1]], combo1_[kLists[f][2]],
          combo1_[kLists[f][3]]};
}

// Current indexes, which are -1 where nothing is selected.
FrameSelection TimeInputB::selection(int k) const {
  const auto lists = frameLists(k);
  return FrameSelection{lists[0]->currentIndex(), lists[1]->currentIndex(),
                        lists[2]->currentIndex(), lists[3]->currentIndex()};
}

void TimeInputB::select(int k, const FrameSelection& sel) {
  const auto lists = frameLists(k);
  lists[0]->setCurrentIndex(sel.S);
  lists[1]->setCurrentIndex(sel.s);
  lists[2]->setCurrentIndex(sel.E);
  lists[3]->setCurrentIndex(sel.e);
}

// Clearing drops the hour selections, so openFor loads the frames after this; frame 4's end list
// is endNext instead of end.
void TimeInputB::fillHourLists() {
  const HourLists& hours = view_.hourLists();
  for (int k = 1; k <= 4; ++k) {
    const auto lists = frameLists(k);
    lists[0]->clear();
    lists[0]->addItems(hours.start);
    lists[2]->clear();
    lists[2]->addItems(k == 4 ? hours.endNext : hours.end);
  }
}

// The slot comes from yobi_iro, so it is the slot openFor last chose.
SlotRef TimeInputB::editedSlot() const {
  return narabe::editedSlot(session_.store().week, session_.view().edit.yobi_iro);
}

// Selects every frame's stored interval; an empty one leaves its hour lists
// unselected.
void TimeInputB::loadFrames() {
  const StoreWeek& week = session_.store().week;
  const SlotRef slot = editedSlot();
  for (int k = 1; k <= 4; ++k) {
    st[k - 1] = week.start(slot, k);
    ed[k - 1] = week.end(slot, k);
    // For an empty interval only the hour lists are unselected; the minute lists take what
    // selectionOf gives.
    FrameSelection sel = selectionOf(st[k - 1], ed[k - 1]);
    if (isEmptySelection(sel)) sel.S = sel.E = -1;
    select(k, sel);
  }
}

// The blue lane uses cyan and blue, the red lane pink and red.
void TimeInputB::colourFor(Lane lane) {
  const bool blue = lane == Lane::Blue;
  const Rgb listBack = blue ? Rgb{192, 255, 255} : Rgb{255, 192, 255};
  const Rgb text = blue ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
  const Rgb labels = blue ? Rgb{0, 255, 255} : Rgb{255, 192, 255};
  const Rgb member = blue ? Rgb{220, 220, 255} : Rgb{255, 220, 220};
  for (QComboBox* combo : combo1_)
    combo->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(rgb(listBack)));
  list4_->setStyleSheet(QStringLiteral("QListWidget { color: %1; }").arg(rgb(text)));
  text5_->setStyleSheet(QStringLiteral("background-color: white; color: %1;").arg(rgb(text)));
  for (QWidget* w :
       std::initializer_list<QWidget*>{label10_, label9_, label12_, label13_, check1_}) {
    // WA_StyledBackground lets the background rule paint on these plain widgets.
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(rgb(labels)));
  }
  for (QWidget* line : frameLines_) {
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(rgb(text)));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{label11_, command2_}) {
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(rgb(member)));
  }
}

void TimeInputB::openFor(int p, Lane lane, int row) {
  const StoreWeek& week = session_.store().week;
  // row is 1-based and must lie in 1..kRows, since r indexes kBlackLine.
  const int r = row - 1;
  view_.ichi();
  fillHourLists();

  // The row, the weekday and the slot are set first; yobi_iro and now_scr follow the redraw and
  // must be set before loadFrames, which reads them.
  session_.setEditRow(lane, r);
  const int d = panelWeekday(session_.view().scr_no, p);
  session_.view().edit.dim_yobi_no = d;
  session_.view().edit.dim_hito_no = slotOf(lane, row);
  static constexpr int kBlackLine[kRows] = {115, 358, 601, 844, 1087, 1331, 1574, 1817};
  session_.view().black_line = kBlackLine[r];
  view_.redrawAll();
  view_.f_linepain(p, lane);

  session_.view().edit.yobi_iro = yobiIro(d, lane);
  session_.view().now_scr = p;
  loadFrames();
  colourFor(lane);

  const QDate date = week.dayDate(d);
  text1_->setText(QString::number(date.year()));
  text2_->setText(QString::number(date.month()));
  text3_->setText(QString::number(date.day()));

  const MemberRoster& roster = session_.store().roster;
  list4_->clear();
  // The names are followed by one extra last item, which selectMember takes as clearing the name.
  for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i) list4_->addItem(roster.mem[i]);
  list4_->addItem(u"名前のｸﾘｱ"_s);

  text5_->setText(view_.slotNameBox(p, lane, row)->text());
  text5_->setCursorPosition(0);
  text4_->setText(weekdayChar(d));
  // Sunday (0) is shown in red, Saturday (6) in blue and the other days in black.
  const Rgb dayColour = d == 0 ? Rgb{255, 0, 0} : d == 6 ? Rgb{0, 0, 255} : Rgb{0, 0, 0};
  text4_->setStyleSheet(QStringLiteral("background-color: white; color: %1;").arg(rgb(dayColour)));

  QWidget::show();
  raise();
  label10_->clear();
  // Placed only on the first opening since the last close; e.g. panel 1 with row 6 gives r = 5 and
  // an offset of 200 twips below the main window's top.
  if (t_load_now == 0) {
    const QRect main = view_.mainWindow()->frameGeometry();
    int dy = p == 0 ? 3500 : p == 2 ? 2000 : (r < 4 ? 5500 : 200);
    placeWindow(this, QPoint(main.left(), main.top() + px(dy)));
  }
  const SlotRef slot = editedSlot();
  text6_->setText(QString::number(static_cast<double>(week.teate(slot))));
  text7_->setText(QString::number(static_cast<double>(week.buai(slot))));

  // Set before the other editing windows close, so later openings keep the window where it is.
  t_load_now = 1;
  closeWindows({"member", "weekset", "yobisyukei", "ichinichi"});
  session_.view().dbclic = {0, 0, 0};
  // Line input is off again at each opening.
  check1_->setChecked(false);
  line_en = 0;
}

void TimeInputB::show(const Notice& notice) {
  platform_.messages.show(notice);
}

void TimeInputB::selectMember() {
  QListWidgetItem* item = list4_->currentItem();
  // A current item counts only if it is also selected.
  if (!item || !item->isSelected()) {
    platform_.messages.ask(u"メンバーが選択されていません。下のリストから選択して下さい。"_s,
                           programTitle(), Icon::None, Buttons::Ok);
    return;
  }
  // A name already in the box is overwritten only after the user agrees; only Cancel stops it.
  if (!text5_->text().trimmed().isEmpty() &&
      platform_.messages.ask(u"すでにメンバーが入力されています。書き換えていいですか？"_s,
                             programTitle(), Icon::None, Buttons::OkCancel) == Answer::Cancel)
    return;
  // The last row is the clear item, so it gives an empty name.
  const QString name = list4_->row(item) == list4_->count() - 1 ? QString() : item->text();
  text5_->setText(name);
  text5_->setCursorPosition(0);
  const SlotRef slot = editedSlot();
  // The main panel's name box shows the new name before the session stores it.
  QLineEdit* box = view_.slotNameBox(session_.view().now_scr, laneOf(slot.slot), rowOf(slot.slot));
  box->setText(name);
  box->setCursorPosition(0);
  reportAll(platform_, session_.setName(slot, name));
}

void TimeInputB::updateAmounts() {
  const SlotRef slot = editedSlot();
  const struct {
    QLineEdit* box;
    long long bound;
    const char* refusal;
  } fields[2] = {{text6_, 9999, "手当は、0～9999円の間で入力し直して下さい。"},
                 {text7_, 999999, "売上は、0～999999円の間で入力し直して下さい。"}};
  long long values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    // The box is rewritten with the value typedAmount returns; a refusal shows its caution, and
    // both returned values are still passed to setAmounts.
    const TypedAmount amount = typedAmount(fields[i].box->text(), fields[i].bound);
    fields[i].box->setText(QString::number(amount.value));
    if (amount.refused) show(caution(QString::fromUtf8(fields[i].refusal)));
    values[i] = amount.value;
  }
  reportAll(platform_, session_.setAmounts(slot, static_cast<float>(values[0]),
                                           static_cast<float>(values[1])));
}

void TimeInputB::redrawHighlighted() {
  const Lane lane = yobiIroLane(session_.view().edit.yobi_iro);
  for (int p = 0; p < 3; ++p) {
    Canvas& canvas = view_.dayCanvas(p);
    CanvasBatch batch(canvas);
    canvas.clear();
    for (Lane l : {Lane::Blue, Lane::Red}) {
      // 0 only for the edited lane on the current panel, 1 for every other lane and panel.
      tojiru = p == session_.view().now_scr && l == lane ? 0 : 1;
      linepain(canvas, session_.store().week, p, panelWeekday(session_.view().scr_no, p), l,
               tojiru);
    }
  }
}

void TimeInputB::updateFrame(int k, bool clear) {
  // A clear goes to clearInterval; otherwise the frame's current selection goes to enterInterval.
  const Session::IntervalEntry entry = clear
                                           ? session_.clearInterval(editedSlot(), k)
                                           : session_.enterInterval(editedSlot(), k, selection(k));
  const IntervalUpdate& u = entry.update;
  // The session's selection is shown before the messages, even when nothing was stored.
  select(k, u.selection);
  for (const Notice& n : u.messages) show(n);
  if (!u.stored) {
    // A refused interval puts every frame back to what is stored.
    if (!u.blank) loadFrames();
    return;
  }
  // After storing: the panels are redrawn, line input goes off and label10_ is emptied.
  redrawHighlighted();
  check1_->setChecked(false);
  line_en = 0;
  label10_->clear();
  reportAll(platform_, entry.failures);
  // Any frame left empty has its hour lists unselected, as in loadFrames.
  for (int f = 1; f <= 4; ++f) {
    FrameSelection sel = selection(f);
    if (isEmptySelection(sel)) {
      sel.S = sel.E = -1;
      select(f, sel);
    }
  }
}

void TimeInputB::clearFrame(int k) {
  // The frame shows the cleared selection first, then the session clears the stored interval.
  select(k, Session::clearedFrame());
  updateFrame(k, true);
}

void TimeInputB::frameDoubleClicked(int k) {
  // A double-click needs line-input mode and a line text in label10_.
  if (!check1_->isChecked()) {
    show(caution(u"ライン入力モードでありません。"_s));
    return;
  }
  if (label10_->text().isEmpty()) {
    show(caution(u"データがありません。"_s));
    return;
  }
  // An interval without a usable end ("前日", "--:--") selects nothing.
  if (const auto sel = selectionFromLineText(label10_->text(), session_.store().options.s_time))
    select(k, *sel);
}

void TimeInputB::setLineText(const QString& text) {
  label10_->setText(text);
}

QString TimeInputB::lineText() const {
  return label10_->text();
}

void TimeInputB::setLineInput(bool on) {
  check1_->setChecked(on);
  // line_en is set here as well, because setChecked emits toggled only when the state changes.
  line_en = on ? 1 : 0;
}

void TimeInputB::lineInputToggled(bool on) {
  line_en = on ? 1 : 0;
  // Turning line input off redraws the three panels with only the edited lane marked.
  if (!on) redrawHighlighted();
}

void TimeInputB::closeEvent(QCloseEvent* event) {
  // Clearing t_load_now makes the next openFor place the window again.
  view_.redrawAll();
  t_load_now = 0;
  event->accept();
}

}  // namespace narabe::ui
