/*
 * Two small windows for help. Help shows one help page at a time: the page's title goes in the
 * label and its lines in the list, both read through readHelpPage from the main view's help pages.
 * The two paging buttons move help_no with helpPageAfter and read again, while openPage jumps
 * straight to a page. When a page is not found, a caution is shown and the window keeps what it
 * had. Form4 is an owned window that shows the manual's address in a read-only, selectable text
 * box, placed a quarter of the way down the main window.
 */
#include "ui/help/helpwindow.h"

#include "core/paths.h"
#include "help/help.h"
#include "session/session.h"
#include "ui/common/controls.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace narabe::ui {

Help::Help(Session& session, MainView& view, const Platform& platform)
    : SubWindow(session, view, platform, {"help", u"ヘルプ"_s, 8940, 7815}) {
  label1_ = label(this, "Label1", "", twipsRect(240, 240, 3735, 375));
  label1_->setFont(designFont(msGothic(), 12, true));
  QPushButton* next =
      button(this, QStringLiteral("Command2_0"), "次のヘルプ", twipsRect(5640, 240, 1215, 375));
  QPushButton* back =
      button(this, QStringLiteral("Command2_1"), "前のヘルプ", twipsRect(7200, 240, 1215, 375));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twipsRect(240, 720, 8415, 6300));
  list1_->setFont(captionFont(msMincho(), 9.75));
  QPushButton* close =
      button(this, QStringLiteral("Command1"), "閉じる", twipsRect(7680, 7320, 975, 375));
  connect(next, &QPushButton::clicked, this, [this] { page(true); });
  connect(back, &QPushButton::clicked, this, [this] { page(false); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// paging is passed on to readHelpPage. On a missing page a caution is shown, nothing on screen
// changes and false is returned; help_no has already been set by the caller, so it keeps the new
// number either way.
bool Help::show(int n, bool paging) {
  const HelpRead read = readHelpPage(view_.helpPages(), n, paging);
  if (!read.found) {
    platform_.messages.show(caution(helpMissingText()));
    return false;
  }
  label1_->setText(read.title);
  list1_->clear();
  list1_->addItems(read.lines);
  // Centring only a hidden window leaves one the user has moved where it is while paging.
  if (!isVisible()) centreOnScreen(this);
  raise();
  return true;
}

void Help::openPage(int n) {
  help_no = n;
  show(n, false);
}

void Help::page(bool next) {
  // helpPageAfter gives the page after or before help_no, and show is told it is paging.
  help_no = helpPageAfter(help_no, next);
  show(help_no, true);
}

QString Help::title() const {
  return label1_->text();
}

QStringList Help::lines() const {
  QStringList out;
  // Each item's text in list order, so the result matches what the list shows line for line.
  for (int i = 0; i < list1_->count(); ++i) out.append(list1_->item(i)->text());
  return out;
}

Form4::Form4(MainView& view, const QString& manualAddress)
    : QWidget(view.mainWindow(), ownedWindowFlags()), view_(view) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(u"取扱説明書"_s);
  setFixedSize(px(4860), px(3225));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#Form4 { background-color: rgb(192,255,255); }"));
  QLabel* notice = label(this, "Label1",
                         "ヘルプでも解決しないときは、取扱説明書を参照してください。取扱説明書は、"
                         "下記のファイルをブラウザで開くと読めます。",
                         twipsRect(360, 180, 4095, 960));
  // The notice wraps to four lines in the installed fonts; it has the room
  // down to the next label.
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label(this, "Label2", "※下記をコピー＆ペーストして下さい。", twipsRect(840, 1200, 3600, 300));
  // The whole address, wrapped where it must, across the window's width;
  // it stays selectable for copying.
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(twipsRect(240, 1560, 4380, 840));
  text1_->setFont(designFont(msGothic(), 9));
  text1_->setReadOnly(true);
  text1_->setFrameShape(QFrame::NoFrame);
  text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QPalette palette = text1_->palette();
  palette.setColor(QPalette::Base, QColor(192, 255, 255));
  text1_->setPalette(palette);
  text1_->setPlainText(manualAddress);
  QPushButton* ok =
      button(this, QStringLiteral("Command1"), "O　　K", twipsRect(1320, 2520, 2055, 375));
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void Form4::open() {
  // Shown before placing, so that frameGeometry is that of the shown window.
  if (!isVisible()) show();
  const QRect main = view_.mainWindow()->frameGeometry();
  const QScreen* screen = this->screen();
  // With no screen, a 1024 by 768 area at the origin is assumed.
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // Centred across the screen and a quarter of the way down the main window: on a 1920-wide screen
  // with a 330-wide frame, x = (1920 - 330) / 2 = 795; a main window at top 100 and 800 high gives
  // y = 100 + 200 = 300.
  placeWindow(this, QPoint(area.x() + (area.width() - frameGeometry().width()) / 2,
                           main.top() + main.height() / 4));
  raise();
}

QString Form4::address() const {
  // The text set at construction; the box is read-only, so the user can select it but not change
  // it.
  return text1_->toPlainText();
}

}  // namespace narabe::ui
