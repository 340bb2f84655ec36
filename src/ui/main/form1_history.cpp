#include "ui/main/form1.h"

#include "ui/member/member.h"

#include <QAction>

using namespace Qt::StringLiterals;

// Undo and redo of the current store's edits, run by the session.
namespace narabe::ui {

void Form1::updateUndoActions() {
  const History& history = session_.history();
  // Input the member window holds unconfirmed would be lost by the reload.
  const bool waiting = member_ && member_->isVisible() && member_->hasPendingInput();
  undoAction_->setEnabled(history.canUndo() && !waiting);
  redoAction_->setEnabled(history.canRedo() && !waiting);
  const auto caption = [](const char* base, const QString& label) {
    return label.isEmpty() ? QString::fromUtf8(base)
                           : QString::fromUtf8(base) + u"（"_s + label + u"）"_s;
  };
  undoAction_->setText(caption("元に戻す", history.undoLabel()));
  redoAction_->setText(caption("やり直す", history.redoLabel()));
}

// No window closes: each shows the data put back when the session says so.
void Form1::undo() {
  if (!undoAction_->isEnabled()) return;
  const QList<int> changed = session_.storesChangedSinceOpen();
  if (!changed.isEmpty() &&
      platform_.messages.ask(Session::openUndoQuestion(changed, session_.history().undoLabel()),
                             u"確認"_s, Icon::Warning, Buttons::YesNo) != Answer::Yes)
    return;
  reportAll(platform_, session_.undo());
  updateUndoActions();
}

void Form1::redo() {
  if (!redoAction_->isEnabled()) return;
  reportAll(platform_, session_.redo());
  updateUndoActions();
}

}  // namespace narabe::ui
