/*
 * Builds the common frame of a secondary window from its Head. The main window is its parent and
 * sets its flags; the Head gives the object name, title, fixed size in twips and background fill.
 * Esc handling goes through closeOnEscape.
 */
#include "ui/common/subwindow.h"

#include "ui/common/controls.h"
#include "ui/common/mainview.h"

#include <QKeyEvent>

namespace narabe::ui {

SubWindow::SubWindow(Session& session, MainView& view, const Platform& platform, const Head& head)
    : QWidget(view.mainWindow(), ownedWindowFlags()),
      session_(session),
      view_(view),
      platform_(platform) {
  const QString name = QString::fromLatin1(head.name);
  setObjectName(name);
  if (!head.title.isEmpty()) setWindowTitle(head.title);
  setFixedSize(px(head.widthTwips), px(head.heightTwips));
  const Rgb c = head.background;
  switch (head.fill) {
    case Fill::None:
      break;
    case Fill::Palette:
      setWindowBackground(this, c);
      break;
    case Fill::Sheet:
      // A plain QWidget paints a style-sheet background only with this attribute; the #name
      // selector keeps the rule off the children.
      setAttribute(Qt::WA_StyledBackground);
      setStyleSheet(QStringLiteral("QWidget#%1 { background-color: rgb(%2,%3,%4); }")
                        .arg(name)
                        .arg(c.r)
                        .arg(c.g)
                        .arg(c.b));
      break;
  }
}

void SubWindow::keyPressEvent(QKeyEvent* event) {
  if (!closeOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace narabe::ui
