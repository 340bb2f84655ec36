#pragma once

#include "platform/timers.h"

#include <QWidget>

namespace narabe::ui {

// The splash window: shown at launch, it closes itself after 2.5 seconds
// and then asks for the main window.
class Opening : public QWidget {
  Q_OBJECT
 public:
  explicit Opening(Timers& timers, QWidget* parent = nullptr);
  ~Opening() override;

  // Shows the splash centred and starts Timer1.
  void start();
  // Disables Timer1, so that the splash cannot fire again.
  void stopTimer();
  bool timerRunning() const { return timer_ != 0; }
  // Ends the wait at once, as the timer would.
  void skip();

  static constexpr int kIntervalMs = 2500;

 signals:
  void finished();

 protected:
  // A click or any key skips the wait.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void onTimer();

  Timers& timers_;
  int timer_ = 0;
};

}  // namespace narabe::ui
