#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

// For timing a start: once the watched window has been painted, prints the
// monotonic clock in milliseconds ("drawn 12345.678") and ends the program.
// The benchmarks' bare window is timed with the same probe.
class QuitWhenPainted : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("drawn %.3f\n", std::chrono::duration<double, std::milli>(now).count());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};
