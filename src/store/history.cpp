#include "store/history.h"

namespace narabe {

bool sameState(const Store& a, const Store& b) {
  return a.week == b.week && a.roster == b.roster && a.options == b.options;
}

void History::record(const UndoState& before, const QString& label) {
  pushUndo(Step{before, label});
  redo_.clear();
}

std::optional<UndoState> History::peekUndo() const {
  if (undo_.empty()) return std::nullopt;
  return undo_.back().state;
}

std::optional<UndoState> History::peekRedo() const {
  if (redo_.empty()) return std::nullopt;
  return redo_.back().state;
}

std::optional<History::Step> History::takeUndo() {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  return step;
}

std::optional<History::Step> History::takeRedo() {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

void History::pushUndo(Step step) {
  undo_.push_back(std::move(step));
  while (undo_.size() > static_cast<size_t>(kSteps)) undo_.pop_front();
}

void History::pushRedo(Step step) {
  redo_.push_back(std::move(step));
  while (redo_.size() > static_cast<size_t>(kSteps)) redo_.pop_front();
}

void History::clear() {
  undo_.clear();
  redo_.clear();
}

QList<WorkingFile> changedWorkingFiles(const Store& from, const Store& to) {
  const QList<WorkingFile> a = workingFiles(from);
  const QList<WorkingFile> b = workingFiles(to);
  QList<WorkingFile> changed;
  for (qsizetype i = 0; i < b.size(); ++i)
    if (a[i].bytes != b[i].bytes) changed.append(b[i]);
  return changed;
}

}  // namespace narabe
