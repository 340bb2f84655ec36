/*
 * Tests History, the undo and redo stacks of labelled Store snapshots, together with
 * changedWorkingFiles. undoFrom and redoFrom act the way a session does: each takes a step off one
 * stack and pushes the current state onto the other under the step's label, so a label travels
 * with its step. The tests cover the round trip, a new record dropping the redo stack, the limit
 * of fifty steps, and the list of working files that differ between two stores.
 */
#include "store/history.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace narabe {
namespace {

// An undo or redo taken from `current`, as the session takes it.
void undoFrom(History& h, const Store& current) {
  const auto step = h.takeUndo();
  // When the undo stack is empty nothing is taken, and so nothing is pushed onto redo.
  if (step) h.pushRedo(History::Step{current, step->label});
}
void redoFrom(History& h, const Store& current) {
  const auto step = h.takeRedo();
  if (step) h.pushUndo(History::Step{current, step->label});
}

Store withName(const QString& name) {
  Store s;
  s.week.sun_day = QDate(2026, 12, 13);
  s.week.setName(SlotRef{0, 0}, name);
  return s;
}

TEST(History, UndoRedoAndANewStepDropsTheRedo) {
  History h;
  EXPECT_FALSE(h.canUndo());
  h.record(withName(QStringLiteral("a")), QStringLiteral("one"));
  h.record(withName(QStringLiteral("b")), QStringLiteral("two"));
  EXPECT_EQ(h.undoLabel(), QStringLiteral("two"));
  const Store now = withName(QStringLiteral("c"));
  ASSERT_TRUE(h.peekUndo());
  EXPECT_TRUE(sameState(h.peekUndo()->store, withName(QStringLiteral("b"))));
  undoFrom(h, now);
  EXPECT_TRUE(h.canRedo());
  EXPECT_EQ(h.redoLabel(), QStringLiteral("two"));
  EXPECT_TRUE(sameState(h.peekRedo()->store, now));  // redo gives the later state back
  // Redoing from b pushes b back onto undo, beside a, so two undo steps remain.
  redoFrom(h, withName(QStringLiteral("b")));
  EXPECT_EQ(h.undoSteps(), 2);
  undoFrom(h, now);
  // A new record after an undo clears the redo stack that the undo had just filled.
  h.record(withName(QStringLiteral("x")), QStringLiteral("three"));
  EXPECT_FALSE(h.canRedo());
  h.clear();
  EXPECT_FALSE(h.canUndo());
}

TEST(History, KeepsTheLastFiftySteps) {
  History h;
  // Fifty-one records are made against a limit of fifty, so record 0 is dropped. Undo then peeks
  // at records 50 down to 1, and after that the stack is empty.
  for (int i = 0; i < 51; ++i) h.record(withName(QString::number(i)), QString::number(i));
  EXPECT_EQ(h.undoSteps(), 50);
  for (int i = 50; i >= 1; --i) {
    EXPECT_TRUE(sameState(h.peekUndo()->store, withName(QString::number(i)))) << i;
    undoFrom(h, Store());
  }
  EXPECT_FALSE(h.canUndo());
}

TEST(History, OnlyTheFilesThatDifferAreRewritten) {
  Store a = withName(QStringLiteral("a"));
  Store b = a;
  b.week.setInterval(SlotRef{2, 2}, 1, 1.0f, 2.0f);
  b.options.tani = 1;
  QStringList names;
  for (const WorkingFile& f : changedWorkingFiles(a, b)) names.append(f.name);
  // The interval change touches only time.dat and the tani change touches only opt.dat. They are
  // listed in that order, and identical stores give an empty list.
  EXPECT_EQ(names, (QStringList{QStringLiteral("time.dat"), QStringLiteral("opt.dat")}));
  EXPECT_TRUE(changedWorkingFiles(a, a).isEmpty());
}

}  // namespace
}  // namespace narabe
