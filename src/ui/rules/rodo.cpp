/*
 * Shows the working-time check: findings from checkWorkingTime over the stores that threeStores
 * gathers, a choice between two weekly limits, and a printout of the result. openFromMain first
 * saves through selectStore, sets the radio buttons from the stored limit, and then calls refresh.
 * refresh rebuilds the caption, the notes and the list. It runs again on the 更新 button, on each
 * limit change, and on any session change to the week or the whole store while the window is
 * visible. print reads back the list and note text as shown rather than working them out again.
 */
#include "ui/rules/rodo.h"

#include "printing/textpage.h"
#include "rules/worktime.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

// The palette fill uses the same light cyan as the title and note backgrounds.
Rodo::Rodo(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform,
                {"rodo", u"労働時間チェック"_s, 11040, 6480, Fill::Palette, Rgb{192, 255, 255}}) {
  QLabel* title = label(this, "Label3", "　労働時間チェック", twipsRect(240, 120, 3000, 300));
  title->setFont(captionFont(msPMincho(), 12, true, true));
  setColours(title, Rgb{192, 255, 255}, Rgb{128, 0, 0});
  caption_ = label(this, "Label1", "", twipsRect(3480, 150, 7320, 240));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twipsRect(240, 600, 10560, 3960));
  list1_->setFont(designFont(msGothic(), 9));
  note_ = label(this, "Label2", "", twipsRect(240, 4620, 10560, 240));
  setColours(note_, Rgb{192, 255, 255}, Rgb{192, 0, 0});

  limit40_ = new QRadioButton(u"週40時間"_s, this);
  limit40_->setObjectName(QStringLiteral("Option1_0"));
  limit40_->setGeometry(twipsRect(240, 5040, 1500, 300));
  limit44_ = new QRadioButton(u"週44時間"_s, this);
  limit44_->setObjectName(QStringLiteral("Option1_1"));
  limit44_->setGeometry(twipsRect(1860, 5040, 1500, 300));
  for (QRadioButton* r : {limit40_, limit44_}) r->setFont(designFont(msGothic(), 9));
  // Each button stores its limit at once through chooseLimit, which also works the list out again.
  connect(limit40_, &QRadioButton::clicked, this, [this] { chooseLimit(kWeekLimit); });
  connect(limit44_, &QRadioButton::clicked, this, [this] { chooseLimit(kSmallShopWeekLimit); });
  QLabel* who = label(this, "Label4",
                      "※44時間は、常時10人未満の商業・接客娯楽業などの特例措置対象事業場のみ。",
                      twipsRect(3480, 5070, 7320, 240));
  who->setFont(designFont(msGothic(), 8.25));

  buttonRow(this, {
                      {"Command1", "更新", twipsRect(6360, 5760, 1215, 375), [this] { refresh(); }},
                      {"Command2", "印刷", twipsRect(7800, 5760, 1215, 375), [this] { print(); }},
                      {"Command3", "閉じる", twipsRect(9240, 5760, 1215, 375), [this] { close(); }},
                  });

  // The findings follow the week, the names and the current store.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Changes while hidden are ignored; openFromMain refreshes before it shows the window.
    if ((what & (Session::kWeek | Session::WholeStore)) && isVisible()) refresh();
  });
}

void Rodo::openFromMain() {
  closeWindows({"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi"});
  // Every store file must hold the latest data before it is compared.
  if (!view_.selectStore(session_.current())) return;
  // A stored value equal to neither kWeekLimit nor kSmallShopWeekLimit leaves both buttons
  // unchecked.
  const int limit = loadWeekLimit(session_.dataDir());
  limit40_->setChecked(limit == kWeekLimit);
  limit44_->setChecked(limit == kSmallShopWeekLimit);
  refresh();
  // Centred only when not yet visible, so a window already open keeps its place.
  if (!isVisible()) centreOnScreen(this);
  show();
  raise();
  activateWindow();
}

void Rodo::refresh() {
  // Only the 44-hour button selects kSmallShopWeekLimit; with neither button checked the standard
  // kWeekLimit applies.
  const int limit = limit44_->isChecked() ? kSmallShopWeekLimit : kWeekLimit;
  const ThreeStores three = threeStores(session_.dataDir(), session_.current(), session_.store());
  const QList<Finding> findings = checkWorkingTime(three.stores, limit);
  const QDate sunday = session_.store().week.sun_day;
  // The Sunday is written without leading zeros, in yyyy/M/d form, before the caption of the
  // stores checked.
  caption_->setText(sunday.toString(QStringLiteral("yyyy/M/d")) + u"からの週　"_s +
                    checkedStoresCaption(three.stores));
  note_->setText(three.notes.join(u"　"_s));
  list1_->clear();
  // An empty result still gives one line, so lines() and the printout always hold at least one
  // line.
  if (findings.isEmpty()) list1_->addItem(u"問題は見つかりませんでした。"_s);
  for (const Finding& f : findings) list1_->addItem(findingLine(f));
}

void Rodo::chooseLimit(int hours) {
  // The result of storing the limit goes to report before the list is worked out under the new
  // limit.
  report(platform_, session_.setWeekLimit(hours));
  refresh();
}

void Rodo::print() {
  if (platform_.messages.ask(
          u"労働時間チェックの結果を印刷します。プリンターの準備はＯＫですか？"_s, u"注意"_s,
          Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  // The printout is the list's text as shown, with the note added as a last line only when it is
  // not empty.
  QStringList body = lines();
  if (!note().isEmpty()) body.append(note());
  // The page heading is the window title followed by the current caption text.
  printPages(platform_.printer, findingPages(u"労働時間チェック　"_s + caption_->text(), body));
}

QStringList Rodo::lines() const {
  QStringList out;
  for (int i = 0; i < list1_->count(); ++i) out.append(list1_->item(i)->text());
  return out;
}

QString Rodo::note() const {
  return note_->text();
}

}  // namespace narabe::ui
