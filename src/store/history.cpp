/*
 * Keeps one store's undo and redo lists and compares store states. Each list is a deque capped at
 * kSteps by dropping its oldest step. record pushes the state before a command and forgets redo.
 * takeUndo and takeRedo only remove a step; the caller pushes its way back onto the other list.
 * Steps over every store carry an openId, which stepsAfter and dropThrough use to find and cut
 * away the part of a history from such a step on. sameState and changedWorkingFiles tell callers
 * whether anything changed and which files to rewrite.
 */
#include "store/history.h"

namespace narabe {

bool sameState(const Store& a, const Store& b) {
  if (!(a.roster == b.roster && a.options == b.options)) return false;
  // Which row of a day the time input edits is no part of the data.
  StoreWeek week = a.week;
  for (int d = 0; d < kDays; ++d)
    for (Lane lane : {Lane::Blue, Lane::Red}) week.setRowNo(d, lane, b.week.rowNo(d, lane));
  return week == b.week;
}

int History::stepsAfter(int openId) const {
  // The search runs from the newest step. With five steps and the match at index 2, two steps came
  // after it; no match gives the whole size.
  for (size_t i = undo_.size(); i-- > 0;)
    if (undo_[i].state.openId == openId) return static_cast<int>(undo_.size() - 1 - i);
  return static_cast<int>(undo_.size());
}

void History::dropThrough(int openId) {
  const int after = stepsAfter(openId);
  const bool found = after < static_cast<int>(undo_.size());
  // When the step is found, one more pop removes the step itself; when it is not found, every undo
  // step goes.
  for (int i = 0; i < after + (found ? 1 : 0); ++i) undo_.pop_back();
  redo_.clear();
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
  // The files are paired by position in the two workingFiles lists, and those of `to` are
  // returned, so writing them brings the disk to `to`.
  for (qsizetype i = 0; i < b.size(); ++i)
    if (a[i].bytes != b[i].bytes) changed.append(b[i]);
  return changed;
}

}  // namespace narabe
