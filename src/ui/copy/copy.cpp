/*
 * Builds the copy window, which copies either one slot row or a whole weekday. openMode picks
 * which, hiding the row lists and shrinking the frames for a weekday copy. run reads the four
 * lists, lets copyRefusal reject the choice and asks for confirmation. It then has the session
 * copy and reports the outcome.
 */
#include "ui/copy/copy.h"

#include "session/session.h"
#include "store/edits.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

QStringList weekdayItems() {
  QStringList items;
  for (const char* d : {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"})
    items.append(QString::fromUtf8(d));
  return items;
}

QStringList rowItems() {
  QStringList items;
  for (const char* lane : {"青", "赤"})
    for (int r = 1; r <= kRows; ++r)
      items.append(QString::fromUtf8(lane) + u"の"_s + QChar(char16_t(0xFF10 + r)) + u"段目"_s);
  return items;
}

QComboBox* dropDown(QWidget* parent, int index, QRect place, const QStringList& items,
                    const char* placeholder) {
  auto* c = new DropDown(parent);
  c->setObjectName(QStringLiteral("Combo1_%1").arg(index));
  c->setGeometry(place);
  c->setFont(designFont(msGothic(), 9));
  c->addItems(items);
  c->setPlaceholderText(QString::fromUtf8(placeholder));
  // No item is chosen at first: currentIndex() is -1 and the placeholder shows until the user
  // picks one.
  c->setCurrentIndex(-1);
  return c;
}

}  // namespace

Copy::Copy(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"copy", QString(), 7290, 1935}) {
  frame1_ = new QGroupBox(u"コピー元"_s, this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame2_ = new QGroupBox(u"コピー先"_s, this);
  frame2_->setObjectName(QStringLiteral("Frame2"));
  for (QGroupBox* f : {frame1_, frame2_}) f->setFont(designFont(msGothic(), 9));
  lists_[0] = dropDown(frame1_, 0, twipsRect(240, 300, 1920, 330), weekdayItems(), "曜日指定");
  lists_[1] = dropDown(frame1_, 1, twipsRect(240, 1020, 1920, 330), rowItems(), "段の指定");
  // Indices 3 and 2 are the destination weekday and row lists; run reads them under those indices.
  lists_[3] = dropDown(frame2_, 3, twipsRect(240, 300, 1920, 330), weekdayItems(), "曜日指定");
  lists_[2] = dropDown(frame2_, 2, twipsRect(240, 1020, 1920, 330), rowItems(), "段の指定");
  arrow_ = label(this, "Label1", "→", twipsRect(2640, 840, 480, 330));
  arrow_->setFont(designFont(msGothic(), 14.25, true));
  QPushButton* run =
      button(this, QStringLiteral("Command1"), "コピー実行", twipsRect(5760, 240, 1335, 420));
  QPushButton* close =
      button(this, QStringLiteral("Command2"), "閉じる", twipsRect(5760, 840, 1335, 420));
  connect(run, &QPushButton::clicked, this, &Copy::run);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void Copy::openMode(int mode) {
  closeWindows({"timeinputb", "files", "Form2", "member", "weekset", "yobisyukei"});
  // Any mode other than 1 means a row copy (copy_k_y 0).
  copy_k_y = mode == 1 ? 1 : 0;
  const bool rowCopy = copy_k_y == 0;
  lists_[1]->setVisible(rowCopy);
  lists_[2]->setVisible(rowCopy);
  // Without the row lists, the frames shrink to 848 twips (57 pixels) from 1695 (113).
  const int height = rowCopy ? 1695 : 848;
  frame1_->setGeometry(twipsRect(120, 120, 2400, height));
  frame2_->setGeometry(twipsRect(3120, 120, 2400, height));
  arrow_->move(px(2640), px(rowCopy ? 840 : 360));
  setWindowTitle(rowCopy ? u"個別コピー"_s : u"曜日毎コピー"_s);
  // Centred only when first shown, so a window already open keeps its place and is only brought to
  // the front.
  if (!isVisible()) centreOnScreen(this);
  raise();
}

void Copy::run() {
  const bool weekdays = copy_k_y == 1;
  const int fromDay = lists_[0]->currentIndex();
  const int fromSlot = lists_[1]->currentIndex();
  const int toSlot = lists_[2]->currentIndex();
  const int toDay = lists_[3]->currentIndex();
  // The hidden row lists play no part in a weekday copy.
  if (auto refusal =
          copyRefusal(weekdays, fromDay, weekdays ? 0 : fromSlot, toDay, weekdays ? 0 : toSlot)) {
    platform_.messages.show(caution(*refusal));
    return;
  }
  if (platform_.messages.ask(copyQuestion(), u"注意"_s, Icon::Warning, Buttons::YesNo) !=
      Answer::Yes)
    return;
  // The session returns one Notice for each write that failed.
  const QList<Notice> failures =
      weekdays ? session_.copyWeekday(fromDay, toDay)
               : session_.copySlot(SlotRef{fromDay, fromSlot}, SlotRef{toDay, toSlot});
  closeWindows({"timeinputb", "weekset", "member", "yobisyukei"});
  // dbclic is reset to zeros after any copy, whether or not a write failed.
  session_.view().dbclic = {0, 0, 0};
  // When a failure was shown, the success message is not.
  if (reportAll(platform_, failures)) return;
  platform_.messages.show(Notice{u"確認"_s, Icon::Warning, u"コピーを実行しました。"_s});
}

}  // namespace narabe::ui
