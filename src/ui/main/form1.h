#pragma once

#include "options/hours.h"
#include "platform/platform.h"
#include "store/history.h"
#include "store/store.h"
#include "ui/main/opening.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace narabe::ui {

class Form1;
// Records one undo step for a command: the state when it began, and the
// name of the command; a command that changed nothing records nothing.
class UndoStep {
 public:
  UndoStep(Form1& form, QString label);
  ~UndoStep();
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

 private:
  Form1& form_;
  Store before_;
  QString label_;
};

class HitoJyoho;
class Kinmu;
class PictureBox;
class SlotButton;
class Member;
class TimeInputB;
class Yobisyukei;
class Weekset;
class ShiftPrint;
class Files;
class Ichinichi;
class Copy;
class ClearCommands;
class Form2;
class Help;
class Form4;
class Caren;

// The main window: the three-day view of the current store's week.
class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  Form1(const Platform& platform, QString programFolder, QWidget* parent = nullptr);
  ~Form1() override;

  // The load sequence that rebuilds the current store from the working files.
  // False when a data file could not be read: the message was shown and the
  // program ends (abandoned() was emitted) without writing anything.
  bool load();
  void setSplash(Opening* splash) { splash_ = splash; }

  Store& store() { return store_; }
  const QString& dataDir() const { return dataDir_; }

  // View state.
  int scr_no = 0;
  int now_scr = 0;
  int tenpo_no = 0;
  int black_line = 0;
  std::array<int, 3> dbclic{};  // dbclic1 .. dbclic3
  // Line input: a drag in progress, its start in hours after the day start
  // ("前日" before the day) and as clock time.
  int line_st_en = 0;
  QString line_st;
  QString line_st_d;
  EditContext edit;  // the slot being edited

  // One day panel: top 0, middle 1, bottom 2.
  struct Panel {
    QLineEdit* dateLeft = nullptr;
    QLineEdit* weekdayLeft = nullptr;
    QLineEdit* dateRight = nullptr;
    QLineEdit* weekdayRight = nullptr;
    std::array<QLineEdit*, 8> blue{};
    std::array<QLineEdit*, 8> red{};
    std::array<SlotButton*, 8> blueButtons{};
    std::array<SlotButton*, 8> redButtons{};
    std::array<QLabel*, 25> hours{};
    PictureBox* picture = nullptr;
  };
  const Panel& panel(int p) const { return panels_[p]; }
  // The weekday a panel shows, as its left weekday box names it.
  int panelDay(int p) const;

  // Day button k (0 "翌日", 1 "前日", 2..8 Sunday..Saturday) and its menu twins.
  void command13(int k);
  // The dates, weekday marks and name columns of the three panels.
  void showPanels();

  // Clears the three pictures and draws every bar without a highlight.
  void redrawAll();
  // Redraws one panel with the blue (f_linepainN) or red (f_linepainNr) row
  // of the edited lane highlighted.
  void f_linepain1();
  void f_linepain2();
  void f_linepain3();
  void f_linepain1r();
  void f_linepain2r();
  void f_linepain3r();
  void f_linepain(int panel, Lane lane);

  // Files the current store and makes store k (1..3) current; false when
  // the switch did not happen (its messages were shown).
  bool selectStore(int k);
  // Store 1 as a saved schedule just opened gives it, its files already
  // written: the view on Sunday and the hour captions.
  void takeOpenedStore(const Store& store);

  // The hour captions and the time input dialog's hour lists from s_time.
  void ichi();
  const HourLists& hourLists() const { return hourLists_; }

  HitoJyoho* payPopup() const { return popup_; }
  Kinmu* barPopup() const { return kinmu_; }

  // The mouse on day panel p (in its units) and on the window itself
  // (twips), for line input, the bar popup and the double-click opening.
  void panelPressed(int p, Qt::MouseButton button, QPointF at);
  void panelMoved(int p, Qt::MouseButtons buttons, QPointF at);
  void panelReleased(int p, Qt::MouseButton button, QPointF at);
  void panelDoubleClicked(int p);
  void windowPressed(Qt::MouseButton button, QPointF twips);
  void windowMoved(Qt::MouseButtons buttons, QPointF twips);
  void windowReleased();
  TimeInputB* timeInput();
  Member* memberWindow() const { return member_; }
  Yobisyukei* summaryWindow() const { return summary_; }
  // The secondary windows, each built when it is first needed: most
  // sessions open few of them, and each holds its own widgets and pictures.
  Weekset* weekWindow();
  Caren* calendarWindow();
  ShiftPrint* shiftPrint();
  Files* fileWindow();
  Ichinichi* optionsWindow();
  Copy* copyWindow();
  Form2* headcountWindow();
  Help* helpWindow();
  Form4* manualNotice();
  // Weekday d in the top panel and the two after it, redrawn.
  void showDay(int d);
  // The undo history of the current store, and its two commands.
  History& history() { return history_; }
  void undo();
  void redo();
  // Records the state before a completed command that changed the store.
  void recordStep(const Store& before, const QString& label);

  // Shows every failed write, naming each file that did not reach the disk;
  // true when there was one. The data in memory stays as it was changed.
  bool reportAll(const QList<Notice>& failures);
  const QString& programFolder() const { return programFolder_; }
  // The help pages and the manual: beside the executable, whatever the
  // program folder is; tests put their own.
  const QString& helpPages() const { return helpPages_; }
  void setHelpPages(const QString& folder) { helpPages_ = folder; }
  // Moves the edited week to the one of sunDay: the dates, the view on
  // Sunday with its bars, and day.dat (its failed write is reported; the
  // new week stays in memory).
  void setSunDay(const QDate& sunDay);
  // The store caption, "店舗１" .. "店舗３".
  QString storeCaption() const;
  // Sunday, Monday and Tuesday with their bars, as after a change that
  // touched the whole week.
  void showWeekStart();

  // Shows a failed write's message; the data in memory stays as it is.
  void report(const std::optional<Notice>& failure);
  // True once the shut-down has filed every store and closes the windows.
  bool shuttingDown() const { return closing_; }
  // Closes the open top-level windows of these object names.
  void closeWindows(std::initializer_list<const char*> names);

 signals:
  // A left click on a slot button: the time input dialog opens for it.
  void slotClicked(int panel, Lane lane, int row);
  // The shut-down was confirmed and every window is closed.
  void shutDown();
  // A data file could not be read: the program ends at once, writing nothing.
  void abandoned();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildPanel(QWidget* surface, int p);
  void buildButtons(QWidget* surface);
  void buildMenus();
  // The subsystems' windows and the commands that open them.
  void buildWindows();
  void connectSlotButton(SlotButton* button, int p, Lane lane, int row);
  void showPayPopup(int p, Lane lane, int row);
  // The view of a store just made current: Sunday first, its bars, its hour
  // captions and its caption.
  void showStore(int k);
  void closeOtherWindows();
  // Shows why the program cannot go on, closes every window and ends it.
  void abandon(const Notice& notice);
  // The member window's records, when it is open, go into the roster before
  // the store is filed.
  void keepMemberRecords();

  Platform platform_;
  QString programFolder_;
  QString dataDir_;
  QString helpPages_;
  Store store_;
  std::array<Panel, 3> panels_;
  QLineEdit* text6_ = nullptr;
  HourLists hourLists_;
  HitoJyoho* popup_ = nullptr;
  Kinmu* kinmu_ = nullptr;
  bool lineFromBefore_ = false;
  // Line input acts on the edited panel only, with "ﾗｲﾝ入力" ticked.
  bool lineInputOn(int p) const;
  bool timeInputOpen() const;
  void lineDrag(double b, double guideEnd);
  TimeInputB* timeInput_ = nullptr;
  Member* member_ = nullptr;
  Yobisyukei* summary_ = nullptr;
  Caren* caren_ = nullptr;
  Weekset* weekset_ = nullptr;
  ShiftPrint* shiftPrint_ = nullptr;
  Files* files_ = nullptr;
  Ichinichi* ichinichi_ = nullptr;
  Copy* copy_ = nullptr;
  ClearCommands* clears_ = nullptr;
  Form2* form2_ = nullptr;
  Help* help_ = nullptr;
  History history_;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  void updateUndoActions();
  // Moves to a state of the history: rewrites the working files that
  // differ, then shows it; false (with the message shown) when a write failed.
  bool restore(const Store& state);
  Form4* form4_ = nullptr;
  Qt::MouseButton lastButton_ = Qt::NoButton;
  QPointer<Opening> splash_;
  bool closing_ = false;
};

}  // namespace narabe::ui
