#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QRadioButton;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// 操作 > 労働時間チェック: the findings of the working-time check across the
// three stores, the weekly limit, and its printout.
class Rodo : public SubWindow {
  Q_OBJECT
 public:
  Rodo(Session& session, MainView& view, const Platform& platform);

  void openFromMain();
  void refresh();  // Command1 "更新"
  void print();    // Command2 "印刷"
  // The limit chosen: 40 or 44 hours; it is kept at once.
  void chooseLimit(int hours);

  QStringList lines() const;
  QString note() const;

 private:
  QLabel* caption_ = nullptr;
  QLabel* note_ = nullptr;
  QListWidget* list1_ = nullptr;
  QRadioButton* limit40_ = nullptr;
  QRadioButton* limit44_ = nullptr;
};

}  // namespace narabe::ui
