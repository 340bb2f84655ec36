#include "ui/main/form1.h"

#include "core/atomicfile.h"

#include <QAction>
#include <QDir>

// Undo and redo of the current store's edits.
namespace narabe::ui {

namespace {

QString u8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

UndoStep::UndoStep(Form1& form, QString label)
    : form_(form), before_(form.store()), label_(std::move(label)) {}

UndoStep::~UndoStep() {
  form_.recordStep(before_, label_);
}

void Form1::recordStep(const Store& before, const QString& label) {
  if (sameState(before, store_)) return;
  history_.record(before, label);
  updateUndoActions();
}

void Form1::updateUndoActions() {
  undoAction_->setEnabled(history_.canUndo());
  redoAction_->setEnabled(history_.canRedo());
  const auto caption = [](const char* base, const QString& label) {
    return label.isEmpty() ? u8(base) : u8(base) + u8("（") + label + u8("）");
  };
  undoAction_->setText(caption("元に戻す", history_.undoLabel()));
  redoAction_->setText(caption("やり直す", history_.redoLabel()));
}

bool Form1::restore(const Store& state) {
  QList<FileContent> files;
  for (const WorkingFile& f : changedWorkingFiles(store_, state))
    files.append(FileContent{QDir(dataDir_).filePath(f.name), f.bytes});
  if (auto failure = writeFilesAtomically(files)) {
    platform_.messages.show(*failure);
    return false;
  }
  const bool newDayStart = state.options.s_time != store_.options.s_time;
  store_ = state;
  showPanels();
  redrawAll();
  if (newDayStart) ichi();
  return true;
}

void Form1::undo() {
  closeWindows({"timeinputb", "member", "copy", "ichinichi", "yobisyukei"});
  const std::optional<Store> target = history_.peekUndo();
  if (!target) return;
  const Store current = store_;
  if (restore(*target)) history_.commitUndo(current);
  updateUndoActions();
}

void Form1::redo() {
  closeWindows({"timeinputb", "member", "copy", "ichinichi", "yobisyukei"});
  const std::optional<Store> target = history_.peekRedo();
  if (!target) return;
  const Store current = store_;
  if (restore(*target)) history_.commitRedo(current);
  updateUndoActions();
}

}  // namespace narabe::ui
