/*
 * Writes one member's shifts, or everyone's, as an iCalendar file in the session's files folder.
 * openFromMain fills the list with an everyone entry followed by the calendar names of the three
 * stores. Each selection proposes a file name from the store week's sun_day and the member. write
 * checks the name, makes sure there are events to write, shows any notes about stores left out and
 * asks before overwriting. It then hands the stores to writeCalendar with the current UTC time.
 */
#include "ui/ics/icswindow.h"

#include "files/savedfiles.h"
#include "ics/ics.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narabe::ui {

IcsWindow::IcsWindow(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"ics", u"カレンダー形式で出力"_s, 6600, 3900}) {
  label(this, "Label1", "メンバー", twipsRect(240, 120, 2400, 240));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twipsRect(240, 360, 2880, 2640));
  list1_->setFont(designFont(msGothic(), 9));
  connect(list1_, &QListWidget::currentRowChanged, this, &IcsWindow::chosen);
  label(this, "Label2", "ファイル名（filesフォルダに保存します）", twipsRect(240, 3120, 6000, 240));
  text1_ = edit(this, "Text1", twipsRect(240, 3360, 6120, 270), false);
  label(this, "Label3", "※スマートフォンなどのカレンダーに取り込めるファイルです。",
        twipsRect(3360, 360, 3000, 720))
      ->setWordWrap(true);
  QPushButton* write =
      button(this, QStringLiteral("Command1"), "出力", twipsRect(3840, 1560, 1215, 375));
  QPushButton* close =
      button(this, QStringLiteral("Command2"), "閉じる", twipsRect(3840, 2160, 1215, 375));
  connect(write, &QPushButton::clicked, this, &IcsWindow::write);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void IcsWindow::openFromMain() {
  closeWindows({"timeinputb", "copy", "files", "member", "weekset", "yobisyukei", "ichinichi"});
  const ThreeStores three = threeStores(session_.dataDir(), session_.current(), session_.store());
  list1_->clear();
  list1_->addItem(everyoneText());
  list1_->addItems(calendarNames(three.stores));
  list1_->setCurrentRow(0);
  chosen();
  // The proposed file name is worked out again on each opening, so it follows the current week.
  if (!isVisible()) centreOnScreen(this);
  show();
  raise();
  activateWindow();
}

void IcsWindow::chosen() {
  const int row = list1_->currentRow();
  // Row 0 is the everyone entry, and row -1 (no current row) is treated the same: no member.
  const std::optional<QString> member =
      row > 0 ? std::optional(list1_->item(row)->text()) : std::nullopt;
  text1_->setText(calendarFileName(session_.store().week.sun_day, member));
  text1_->setCursorPosition(0);
}

void IcsWindow::write() {
  QString name = text1_->text().trimmed();
  if (name.isEmpty()) {
    platform_.messages.show(caution(u"ファイル名を入力して下さい。"_s));
    return;
  }
  // Only a name with no dot gets .ics: "week" becomes "week.ics", while "week.v1" is kept as
  // typed.
  if (!name.contains(u'.')) name += QStringLiteral(".ics");
  if (const auto refusal = exportNameRefusal(name)) {
    platform_.messages.show(caution(*refusal));
    return;
  }
  const int row = list1_->currentRow();
  const std::optional<QString> member =
      row > 0 ? std::optional(list1_->item(row)->text()) : std::nullopt;
  const ThreeStores three = threeStores(session_.dataDir(), session_.current(), session_.store());
  // With no events there is nothing to write; the caution's text depends on whether a member was
  // chosen.
  if (calendarEvents(three.stores, member).isEmpty()) {
    platform_.messages.show(caution(noShiftsText(member.has_value())));
    return;
  }
  // A store holding another week is left out; say so before writing, as the
  // working-time check does.
  if (!three.notes.isEmpty())
    platform_.messages.show(Notice{u"確認"_s, Icon::Information, three.notes.join(u'\n')});
  const QString folder = session_.filesDir();
  // The files folder is created on first use, along with any missing parents.
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(name);
  // Any answer other than Yes keeps the existing file and writes nothing.
  if (QFileInfo::exists(path) &&
      platform_.messages.ask(u"すでに同じファイル名が存在します。上書きしますか？"_s, u"注意"_s,
                             Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  const CalendarWrite written = writeCalendar(path, three.stores, member, platform_.clock.nowUtc());
  if (written.failure) {
    platform_.messages.show(*written.failure);
    return;
  }
  // The saved path is shown with the platform's own separators.
  platform_.messages.show(
      Notice{u"確認"_s, Icon::Warning,
             u"ファイルに保存しました。\r\n"_s + QDir::toNativeSeparators(path)});
}

}  // namespace narabe::ui
