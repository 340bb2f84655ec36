#pragma once

#include "pay/summaryprint.h"
#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;
class Taiki;

// The summary window: the week's pay by weekday or by member, the detail of
// every slot, and the members' pay terms.
class Yobisyukei : public SubWindow {
  Q_OBJECT
 public:
  Yobisyukei(Session& session, MainView& view, const Platform& platform);

  // Opens the window in the weekday (0) or the per-member (1) mode.
  void openMode(int mode);
  // "更新": index 0 writes the summary list, 1 the detail list as well.
  void command1(int index);

  int yobi_kojin = 0;

  // The six prints, and "ﾌｧｲﾙ" (Command4) to the file window's export.
  void printList(SummaryPrint which);
  void fileOutput();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();

  QLabel* title_ = nullptr;           // Label1(0)
  QLabel* summaryHeading_ = nullptr;  // Label2(0)
  QLabel* detailHeading_ = nullptr;   // Label2(1)
  QLineEdit* text1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QPushButton* command7_ = nullptr;
  QPushButton* command8_ = nullptr;
  Taiki* taiki_ = nullptr;
};

}  // namespace narabe::ui
