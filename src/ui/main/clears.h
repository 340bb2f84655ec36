#pragma once

#include "platform/platform.h"
#include "store/edits.h"

#include <QObject>

namespace narabe::ui {

class Form1;

// The main window's クリア menu: five clears, each asked first.
class ClearCommands : public QObject {
  Q_OBJECT
 public:
  ClearCommands(Form1& form, const Platform& platform);
  void run(Clear kind, int day = 0);

 private:
  Form1& form_;
  Platform platform_;
};

}  // namespace narabe::ui
