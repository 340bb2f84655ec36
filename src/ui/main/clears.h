#pragma once

#include "platform/platform.h"
#include "store/edits.h"

#include <QObject>

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// The main window's クリア menu: five clears, each asked first.
class ClearCommands : public QObject {
  Q_OBJECT
 public:
  ClearCommands(Session& session, MainView& view, const Platform& platform);
  void run(Clear kind, int day = 0);

 private:
  Session& session_;
  MainView& view_;
  Platform platform_;
};

}  // namespace narabe::ui
