#include "store/history.h"

namespace narabe {

bool sameState(const Store& a, const Store& b) {
  return a.week == b.week && a.roster == b.roster && a.options == b.options;
}

void History::record(const Store& before, const QString& label) {
  undo_.push_back(Step{before, label});
  while (undo_.size() > static_cast<size_t>(kSteps)) undo_.pop_front();
  redo_.clear();
}

std::optional<Store> History::peekUndo() const {
  if (undo_.empty()) return std::nullopt;
  return undo_.back().state;
}

std::optional<Store> History::peekRedo() const {
  if (redo_.empty()) return std::nullopt;
  return redo_.back().state;
}

void History::commitUndo(const Store& current) {
  if (undo_.empty()) return;
  redo_.push_back(Step{current, undo_.back().label});
  undo_.pop_back();
}

void History::commitRedo(const Store& current) {
  if (redo_.empty()) return;
  undo_.push_back(Step{current, redo_.back().label});
  redo_.pop_back();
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
