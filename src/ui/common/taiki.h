#pragma once

#include "platform/timers.h"

#include <QWidget>

namespace narabe::ui {

// The waiting window of the print commands: "設定中！", closes itself
// 2.5 seconds after each showing.
class Taiki : public QWidget {
  Q_OBJECT
 public:
  explicit Taiki(Timers& timers, QWidget* parent = nullptr);
  ~Taiki() override;

  void showWaiting();

  static constexpr int kIntervalMs = 2500;

 private:
  Timers& timers_;
  int timer_ = 0;
};

}  // namespace narabe::ui
