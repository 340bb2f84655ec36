#pragma once

#include "platform/platform.h"
#include "ui/common/subwindow.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The copy window: one slot, or one whole weekday, onto another.
class Copy : public SubWindow {
  Q_OBJECT
 public:
  Copy(Session& session, MainView& view, const Platform& platform);

  int copy_k_y = 0;  // 0 slot copy, 1 weekday copy

  // コピー > "個別コピー" (0) and "曜日毎コピー" (1).
  void openMode(int mode);
  void run();  // Command1 "コピー実行"

  // Combo1(0) source weekday, (1) source row, (2) destination row, (3)
  // destination weekday.
  QComboBox* list(int i) const { return lists_[i]; }

 private:
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QLabel* arrow_ = nullptr;
  QComboBox* lists_[4] = {};
};

}  // namespace narabe::ui
