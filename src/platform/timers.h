#pragma once

#include <functional>

namespace narabe {

// One-shot timers on the user-interface thread.
class Timers {
 public:
  virtual ~Timers() = default;
  // Calls fn once after ms milliseconds; returns an id for stop().
  virtual int start(int ms, std::function<void()> fn) = 0;
  // Disables a timer that has not fired yet; unknown ids are ignored.
  virtual void stop(int id) = 0;
};

}  // namespace narabe
