#include "ui/main/form1.h"

#include <QAction>

// Undo and redo of the current store's edits, run by the session.
namespace narabe::ui {

namespace {

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

void Form1::updateUndoActions() {
  const History& history = session_.history();
  undoAction_->setEnabled(history.canUndo());
  redoAction_->setEnabled(history.canRedo());
  const auto caption = [](const char* base, const QString& label) {
    return label.isEmpty() ? u8(base) : u8(base) + u8("（") + label + u8("）");
  };
  undoAction_->setText(caption("元に戻す", history.undoLabel()));
  redoAction_->setText(caption("やり直す", history.redoLabel()));
}

void Form1::undo() {
  closeWindows({"timeinputb", "member", "copy", "ichinichi", "yobisyukei"});
  reportAll(platform_, session_.undo());
  updateUndoActions();
}

void Form1::redo() {
  closeWindows({"timeinputb", "member", "copy", "ichinichi", "yobisyukei"});
  reportAll(platform_, session_.redo());
  updateUndoActions();
}

}  // namespace narabe::ui
