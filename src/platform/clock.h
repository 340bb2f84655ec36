#pragma once

#include <QDate>
#include <QDateTime>

namespace narabe {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDate today() const = 0;
  // The moment, in UTC: stamps in exported files.
  virtual QDateTime nowUtc() const = 0;
};

}  // namespace narabe
