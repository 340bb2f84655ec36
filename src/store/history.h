#pragma once

#include "store/store.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace narabe {

// The undo history of the current store: the whole state (week, roster and
// options) before each completed command, with the command's name.
class History {
 public:
  static constexpr int kSteps = 50;

  // A command named `label` completed and changed the store from `before`;
  // any redo steps are dropped, and only the last kSteps are kept.
  void record(const Store& before, const QString& label);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  QString undoLabel() const { return canUndo() ? undo_.back().label : QString(); }
  QString redoLabel() const { return canRedo() ? redo_.back().label : QString(); }
  int undoSteps() const { return static_cast<int>(undo_.size()); }

  // The state to go back (or forward) to from `current`; nullopt when there
  // is none. Nothing moves until commit() confirms that the state was taken.
  std::optional<Store> peekUndo() const;
  std::optional<Store> peekRedo() const;
  void commitUndo(const Store& current);
  void commitRedo(const Store& current);

  void clear();

 private:
  struct Step {
    Store state;
    QString label;
  };
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

bool sameState(const Store& a, const Store& b);

// The working files of `to` whose bytes differ from `from`'s.
QList<WorkingFile> changedWorkingFiles(const Store& from, const Store& to);

}  // namespace narabe
