#pragma once

#include "core/notice.h"
#include "core/schedule.h"
#include "options/hours.h"
#include "platform/platform.h"

#include <initializer_list>
#include <optional>

class QLineEdit;
class QWidget;

namespace narabe {
class Canvas;
}

namespace narabe::ui {

class Files;

// What the secondary windows ask of the main window besides the session:
// its place on the screen, its day panels and their redraws, and the
// windows it keeps. The data itself is the session's.
class MainView {
 public:
  // The owner of the secondary windows, and where they are placed from.
  virtual QWidget* mainWindow() = 0;
  // Clears the three pictures and draws every bar without a highlight.
  virtual void redrawAll() = 0;
  // Redraws one panel with the row of the edited lane highlighted.
  virtual void f_linepain(int panel, Lane lane) = 0;
  virtual Canvas& dayCanvas(int panel) = 0;
  // The name box of a slot row (1..8) of a panel's lane.
  virtual QLineEdit* slotNameBox(int panel, Lane lane, int row) = 0;
  // The hour captions and the time input's hour lists from the day start.
  virtual void ichi() = 0;
  virtual const HourLists& hourLists() const = 0;
  // Files the current store and makes store k current, with what the main
  // window does around it; false when it did not happen.
  virtual bool selectStore(int k) = 0;
  virtual Files* fileWindow() = 0;
  // The program's help pages and manual.
  virtual const QString& helpPages() const = 0;

 protected:
  ~MainView() = default;
};

// Closes the open top-level windows of these object names.
void closeWindows(std::initializer_list<const char*> names);
// Shows a failed write's message; the data in memory stays as it is.
void report(const Platform& platform, const std::optional<Notice>& failure);
// Shows every failed write; true when there was one.
bool reportAll(const Platform& platform, const QList<Notice>& failures);

}  // namespace narabe::ui
