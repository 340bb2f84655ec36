#pragma once

#include "store/store.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <deque>
#include <map>
#include <optional>

namespace narabe {

// What an undo step brings back: the store in memory and its working
// files; for a command that changed every store (opening a saved set), also
// the store that was current and the three store files as they were.
struct UndoState {
  UndoState() = default;
  UndoState(Store s) : store(std::move(s)) {}  // NOLINT: a plain store step
  Store store;
  int current = 0;                                      // 1..3 for a step over every store, else 0
  std::array<std::optional<QByteArray>, 3> storeFiles;  // nullopt: no file
  // A step over every store stands in all three histories under this
  // number, so that each history can tell what came after it.
  int openId = 0;
  // The weekday shown when a step over every store was taken, shown again
  // when it is put back; -1 for the other steps, which keep the view.
  int day = -1;
  // A step of the settings kept beside the stores (availability, required
  // headcount): each such file's bytes by name, nullopt for no file. Empty
  // for the other steps.
  std::map<QString, std::optional<QByteArray>> settingFiles;
  bool everyStore() const { return current != 0; }
};

// The undo history of one store: the state before each completed command,
// with the command's name.
class History {
 public:
  static constexpr int kSteps = 50;
  struct Step {
    UndoState state;
    QString label;
  };

  // A command named `label` completed and changed the store from `before`;
  // any redo steps are dropped, and only the last kSteps are kept.
  void record(const UndoState& before, const QString& label);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  QString undoLabel() const { return canUndo() ? undo_.back().label : QString(); }
  QString redoLabel() const { return canRedo() ? redo_.back().label : QString(); }
  int undoSteps() const { return static_cast<int>(undo_.size()); }

  // The state to go back (or forward) to; nullopt when there is none.
  // Nothing moves until the step is taken.
  std::optional<UndoState> peekUndo() const;
  std::optional<UndoState> peekRedo() const;
  // A step taken leaves its list; its way back is pushed onto the other
  // list, of this store's history or, when the step made another store
  // current, of that store's.
  std::optional<Step> takeUndo();
  std::optional<Step> takeRedo();
  void pushRedo(Step step);
  void pushUndo(Step step);

  void clear();
  void clearRedo() { redo_.clear(); }

  // The undo steps recorded after the step over every store numbered
  // openId: all of them when it is no longer in this history.
  int stepsAfter(int openId) const;
  // Drops those steps and that step itself, and every redo step.
  void dropThrough(int openId);
  bool redoSpansStores() const { return canRedo() && redo_.back().state.everyStore(); }

 private:
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

bool sameState(const Store& a, const Store& b);

// The working files of `to` whose bytes differ from `from`'s.
QList<WorkingFile> changedWorkingFiles(const Store& from, const Store& to);

}  // namespace narabe
