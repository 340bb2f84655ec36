/*
 * Builds and runs the summary window: the week's pay summed by weekday or by member in list1_, the
 * detail of each slot in list2_, and the roster's pay terms in list3_. openMode sets the mode in
 * yobi_kojin, the headings and the member print buttons, and empties both result lists. command1
 * works the pay out with calculatePay from the current store and writes the lines. A session
 * change while visible refreshes the store caption and list3_. If list1_ already has lines, that
 * change also runs command1 again, with the detail included when list2_ has lines.
 */
#include "ui/summary/yobisyukei.h"

#include "pay/summarylines.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "ui/common/taiki.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Section title with its text in dark red set through the palette.
QLabel* title(QWidget* parent, const char* name, const char* caption, int x, int y) {
  QLabel* l = label(parent, name, caption, twipsRect(x, y, 2000, 330));
  l->setFont(designFont(msGothic(), 11.25, true, true));
  QPalette palette = l->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
  l->setPalette(palette);
  return l;
}

// Lists use the gothic font at the given size and scroll sideways when a line is wider than the
// list.
QListWidget* list(QWidget* parent, const char* name, QRect place, double points) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(place);
  l->setFont(designFont(msGothic(), points));
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return l;
}

// Line i replaces the list's line i, or is appended after its last line.
void writeLines(QListWidget* list, const QStringList& lines) {
  // Rows past the new line count are left as they were; command1 clears list2_ before writing it
  // for that reason.
  for (int i = 0; i < lines.size(); ++i) {
    if (i < list->count())
      list->item(i)->setText(lines[i]);
    else
      list->addItem(lines[i]);
  }
}

}  // namespace

Yobisyukei::Yobisyukei(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"yobisyukei", u"集計表"_s, 11490, 7335}) {
  // Lists already worked out are worked out again from what is current.
  connect(&session_, &Session::changed, this, [this](unsigned what) {
    // Changes outside kEverything, or any change while hidden, are ignored.
    if (!(what & Session::kEverything) || !isVisible()) return;
    text1_->setText(session_.storeCaption());
    const MemberRoster& roster = session_.store().roster;
    list3_->clear();
    // At most kMaxMembers rows, even when mem_count is larger.
    for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i) list3_->addItem(roster.jyoho[i]);
    // Only lists already worked out are refreshed: an empty list1_ means nothing is computed, and
    // a non-empty list2_ asks for the detail too.
    if (list1_->count() > 0) command1(list2_->count() > 0 ? 1 : 0);
  });
  build();
}

void Yobisyukei::build() {
  title_ = title(this, "Label1_0", "曜日毎集計表", 360, 360);
  QPushButton* update0 =
      button(this, QStringLiteral("Command1_0"), "更新", twipsRect(2400, 360, 720, 345));
  connect(update0, &QPushButton::clicked, this, [this] { command1(0); });
  taiki_ = new Taiki(platform_.timers, this);
  // Each print button passes its own SummaryPrint kind to printList.
  const auto printButton = [this](const char* name, const char* caption, QRect place,
                                  SummaryPrint which) {
    QPushButton* b = button(this, QString::fromLatin1(name), caption, place);
    connect(b, &QPushButton::clicked, this, [this, which] { printList(which); });
    return b;
  };
  printButton("Command2", "印刷", twipsRect(3240, 360, 720, 345), SummaryPrint::Summary);
  printButton("Command3", "印刷(金額無し)", twipsRect(4080, 360, 1560, 345),
              SummaryPrint::SummaryNoMoney);
  text1_ = edit(this, "Text1", twipsRect(9840, 360, 1200, 300), true);
  text1_->setAlignment(Qt::AlignCenter);

  summaryHeading_ = label(this, "Label2_0", "", twipsRect(120, 960, 6255, 240));
  list1_ = list(this, "List1", twipsRect(120, 1200, 6255, 2580), 9);

  title(this, "Label1_2", "メンバー情報", 6360, 600);
  QLabel* label16 = label(this, "Label16", "メンバー名　賃金別  基本給　 時外　早朝　深夜",
                          twipsRect(6480, 960, 4815, 240));
  label16->setFont(designFont(msGothic(), 9.75));
  setColours(label16, Rgb{192, 192, 192});
  list3_ = list(this, "List3", twipsRect(6480, 1200, 4815, 840), 9.75);

  auto* notes = new QGroupBox(u"注記"_s, this);
  notes->setObjectName(QStringLiteral("Frame1"));
  notes->setGeometry(twipsRect(6480, 2280, 4575, 2655));
  notes->setFont(designFont(msGothic(), 9));
  const char* const texts[4] = {
      "※早朝と深夜の時間帯が重なっている場合は、深夜の　 時給で加算されます。",
      "※早朝や深夜での時間外も、基本給ｘ割増率の分が加　 算されます。",
      "※休憩時間など、時間内での不就業時間は見込んでい　 ません。時間の入力の仕方（分けて入力す"
      "るとか）で　 工夫して下さい。",
      "※上記の条件は、実際とは異なるかもしれません。あく　 までも目安として使用してください。"};
  // Top offsets and heights in twips of the four notes inside the group box; the third, longest
  // note gets the tallest label.
  const int noteY[4] = {240, 780, 1320, 2040};
  const int noteH[4] = {510, 510, 720, 510};
  for (int i = 0; i < 4; ++i) {
    QLabel* note = label(notes, "", "", twipsRect(120, noteY[i], 4335, noteH[i]));
    note->setWordWrap(true);
    note->setText(designCaption(texts[i], true));
  }

  title(this, "Label1_1", "詳細情報", 360, 4680);
  QPushButton* update1 =
      button(this, QStringLiteral("Command1_1"), "更新", twipsRect(1920, 4560, 720, 345));
  connect(update1, &QPushButton::clicked, this, [this] { command1(1); });
  printButton("Command5", "印刷", twipsRect(2760, 4560, 720, 345), SummaryPrint::Detail);
  printButton("Command6", "印刷（金額無し）", twipsRect(3600, 4560, 1680, 345),
              SummaryPrint::DetailNoMoney);
  QPushButton* file =
      button(this, QStringLiteral("Command4"), "ﾌｧｲﾙ", twipsRect(5400, 4560, 720, 345));
  connect(file, &QPushButton::clicked, this, &Yobisyukei::fileOutput);
  detailHeading_ = label(this, "Label2_1", "", twipsRect(120, 5160, 10215, 240));
  list2_ = list(this, "List2", twipsRect(120, 5400, 10215, 1680), 9);
  command7_ =
      printButton("Command7", "個別 印刷", twipsRect(10560, 5400, 840, 600), SummaryPrint::Member);
  command8_ = printButton("Command8", "個別　全印刷", twipsRect(10560, 6120, 840, 600),
                          SummaryPrint::AllMembers);
  QPushButton* cancel =
      button(this, QStringLiteral("cmdCancel"), "閉じる", twipsRect(10560, 6840, 840, 345));
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  for (QLabel* heading : {summaryHeading_, detailHeading_})
    heading->setFont(designFont(msGothic(), 9));
  // The summary heading is wider than its list in this font: both narrow
  // together, so that the heading shows whole over its columns.
  list1_->setFont(
      fitFontToWidth(summaryHeading_, summaryHeading(false), summaryHeading_->width() - 2));
  // The detail list is narrowed to fit the per-member detail heading, while the summary list fits
  // the weekday heading, in either mode.
  list2_->setFont(fitFontToWidth(detailHeading_, detailHeading(true), detailHeading_->width() - 2));
}

void Yobisyukei::openMode(int mode) {
  closeWindows({"timeinputb", "files", "Form2", "member", "weekset", "copy", "ichinichi", "help"});
  // Any mode other than 1 opens the weekday summary.
  yobi_kojin = mode == 1 ? 1 : 0;
  const bool perMember = yobi_kojin == 1;
  text1_->setText(session_.storeCaption());
  title_->setText(perMember ? u"個人毎集計表"_s : u"曜日毎集計表"_s);
  summaryHeading_->setText(summaryHeading(perMember));
  detailHeading_->setText(detailHeading(perMember));
  // The single-member and all-members prints exist only in the per-member mode.
  command7_->setVisible(perMember);
  command8_->setVisible(perMember);

  // The members' pay terms as the roster now holds them.
  const MemberRoster& roster = session_.store().roster;
  list3_->clear();
  for (int i = 0; i < roster.mem_count && i < kMaxMembers; ++i) list3_->addItem(roster.jyoho[i]);

  // Placed at the main window's top-left corner, shifted by px of 30 and 100.
  placeWindow(this, view_.mainWindow()->frameGeometry().topLeft() + QPoint(px(30), px(100)));
  raise();
  // Both result lists start empty, so session changes recompute nothing until 更新 is pressed.
  list1_->clear();
  list2_->clear();
  session_.view().dbclic = {0, 0, 0};
}

void Yobisyukei::command1(int index) {
  const Store& store = session_.store();
  // Worked out from the current store on each press; nothing is cached between presses.
  const PayResult pay = calculatePay(store.week, store.roster, store.options);
  // A division by zero is reported, but the lines are still written.
  if (pay.divisionByZero)
    platform_.messages.show(Notice{u"注意"_s, Icon::Warning, divisionByZeroText()});
  const bool perMember = yobi_kojin == 1;
  // list1_ is overwritten in place, so rows beyond the new line count stay.
  writeLines(list1_, perMember ? memberSummaryLines(pay, store.roster)
                               : weekdaySummaryLines(pay, store.week));
  if (index == 1) {
    // A shorter list than the last one leaves nothing of it behind.
    list2_->clear();
    writeLines(list2_, perMember ? memberDetailLines(pay, store.week, store.roster, store.options)
                                 : weekdayDetailLines(pay, store.week, store.options));
  }
}

void Yobisyukei::closeEvent(QCloseEvent* event) {
  // The file window is closed along with this one, because its export reads this window's detail
  // list.
  closeWindows({"files"});
  event->accept();
}

}  // namespace narabe::ui
