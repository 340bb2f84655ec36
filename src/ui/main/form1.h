#pragma once

#include "options/hours.h"
#include "platform/platform.h"
#include "session/session.h"
#include "ui/common/mainview.h"
#include "ui/main/opening.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace narabe::ui {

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
class Rodo;
class Kibou;
class Hitsuyo;
class Jidou;
class IcsWindow;

// The main window: the three-day view of the current store's week, its
// menus and its buttons. What it shows is the session's; it redraws itself
// when the session says what changed. A plain window with its menu bar over
// its face: a main window's layout, made for tool bars and docks it never
// has, kept 0.3 MB of code and heap resident.
class Form1 : public QWidget, public MainView {
  Q_OBJECT
 public:
  // The session outlives the window and every window it opens.
  Form1(Session& session, const Platform& platform, QWidget* parent = nullptr);
  ~Form1() override;

  // The load sequence that rebuilds the current store from the working files.
  // False when a data file could not be read: the message was shown and the
  // program ends (abandoned() was emitted) without writing anything.
  bool load();
  void setSplash(Opening* splash) { splash_ = splash; }

  QMenuBar* menuBar() const { return menuBar_; }
  // The face below the menu bar, which the panels and buttons sit on.
  QWidget* centralWidget() const { return surface_; }

  Session& session() { return session_; }
  const Store& store() const { return session_.store(); }
  const QString& dataDir() const { return session_.dataDir(); }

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
    PictureBox* picture = nullptr;
  };
  const Panel& panel(int p) const { return panels_[p]; }
  // The captions of the 25 yellow hour boxes over each panel ("Label1",
  // "Label6", "Label2" of the design), painted with the window's face, and
  // where box i of panel p lies.
  const std::array<QString, 25>& hourCaptions() const { return hourCaptions_; }
  static QRect hourBox(int p, int i);
  // The weekday a panel shows, as its left weekday box names it.
  int panelDay(int p) const;

  // Day button k (0 "翌日", 1 "前日", 2..8 Sunday..Saturday) and its menu twins.
  void command13(int k);
  // The dates, weekday marks and name columns of the three panels.
  void showPanels();

  // MainView.
  QWidget* mainWindow() override { return this; }
  void redrawAll() override;
  void f_linepain(int panel, Lane lane) override;
  Canvas& dayCanvas(int panel) override;
  QLineEdit* slotNameBox(int panel, Lane lane, int row) override;
  void ichi() override;
  const HourLists& hourLists() const override { return hourLists_; }
  bool selectStore(int k) override;
  Files* fileWindow() override;
  const QString& helpPages() const override { return helpPages_; }
  void setHelpPages(const QString& folder) { helpPages_ = folder; }

  // Redraws one panel with the blue (f_linepainN) or red (f_linepainNr) row
  // of the edited lane highlighted.
  void f_linepain1();
  void f_linepain2();
  void f_linepain3();
  void f_linepain1r();
  void f_linepain2r();
  void f_linepain3r();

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
  Member* memberWindow();
  Yobisyukei* summaryWindow();
  // The secondary windows, each built when it is first needed: most
  // sessions open few of them, and each holds its own widgets and pictures.
  Weekset* weekWindow();
  Caren* calendarWindow();
  ShiftPrint* shiftPrint();
  Ichinichi* optionsWindow();
  Copy* copyWindow();
  Form2* headcountWindow();
  Help* helpWindow();
  Form4* manualNotice();
  Rodo* rulesWindow();
  Kibou* availabilityWindow();  // 希望シフトの登録
  Hitsuyo* demandWindow();      // 必要人数の設定
  Jidou* planWindow();          // 自動作成
  IcsWindow* icsWindow();
  void undo();
  void redo();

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
  // What the session says changed, shown.
  void sessionChanged(unsigned what);
  void closeOtherWindows();
  // Shows why the program cannot go on, closes every window and ends it.
  void abandon(const Notice& notice);
  void updateUndoActions();

  Platform platform_;
  Session& session_;
  QString helpPages_;
  std::array<Panel, 3> panels_;
  QLineEdit* text6_ = nullptr;
  HourLists hourLists_;
  std::array<QString, 25> hourCaptions_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* surface_ = nullptr;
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
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  Form4* form4_ = nullptr;
  Rodo* rodo_ = nullptr;
  Kibou* kibou_ = nullptr;
  Hitsuyo* hitsuyo_ = nullptr;
  Jidou* jidou_ = nullptr;
  IcsWindow* ics_ = nullptr;
  Qt::MouseButton lastButton_ = Qt::NoButton;
  QPointer<Opening> splash_;
};

}  // namespace narabe::ui
