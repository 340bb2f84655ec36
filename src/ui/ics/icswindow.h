#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// ファイル > カレンダー形式で出力: the week's shifts of one member, or of
// everyone, as an iCalendar file in the files folder.
class IcsWindow : public SubWindow {
  Q_OBJECT
 public:
  IcsWindow(Session& session, MainView& view, const Platform& platform);

  void openFromMain();
  void write();  // Command1 "出力"

  QListWidget* names() const { return list1_; }
  QLineEdit* nameBox() const { return text1_; }

 private:
  void chosen();

  QListWidget* list1_ = nullptr;
  QLineEdit* text1_ = nullptr;
};

}  // namespace narabe::ui
