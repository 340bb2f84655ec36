// Test main for windows and Qt doors: an application object, offscreen.
#include "platform/qt_platform.h"
#include "ui/common/look.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {
// The offscreen platform cannot raise windows; that is no fault of the program.
QtMessageHandler defaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  defaultHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  defaultHandler = qInstallMessageHandler(quietHandler);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  narabe::ui::installLook();
  narabe::installJapanese(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
