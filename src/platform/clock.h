#pragma once

#include <QDate>

namespace narabe {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDate today() const = 0;
};

}  // namespace narabe
