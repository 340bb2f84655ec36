// ならべ太郎３店舗版: the splash, then the main window of store 1.
#include "core/paths.h"
#include "platform/qt_platform.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"
#include "ui/main/opening.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the splash closes before the main window shows
  narabe::ui::installFontSubstitutes();

  const QString folder = narabe::programFolder();
  // NARABE_SCREENSHOT=file.png: an unattended run that answers its messages
  // on standard error, saves the main window once start-up is done and ends.
  const QString screenshot = qEnvironmentVariable("NARABE_SCREENSHOT");
  std::unique_ptr<narabe::MessageBox> messages;
  if (screenshot.isEmpty())
    messages = std::make_unique<narabe::QtMessageBox>();
  else
    messages = std::make_unique<narabe::StderrMessageBox>();
  auto* screenMessages = dynamic_cast<narabe::QtMessageBox*>(messages.get());
  narabe::QtPlatform qt(std::move(messages),
                        QDir(narabe::filesDirOf(folder)).filePath(QStringLiteral("print.pdf")));
  const narabe::Platform platform = qt.platform();

  narabe::ui::Form1 form(platform, folder);
  if (screenMessages) screenMessages->setParent(&form);
  narabe::ui::Opening splash(platform.timers);
  form.setSplash(&splash);
  QObject::connect(&form, &narabe::ui::Form1::shutDown, &app, &QApplication::quit);
  QObject::connect(&form, &narabe::ui::Form1::abandoned, &app, [&] { app.exit(1); });
  QObject::connect(&splash, &narabe::ui::Opening::finished, &form, [&] {
    if (!form.load()) return;
    narabe::ui::centreHorizontallyAtTop(&form);
    if (screenshot.isEmpty()) return;
    QTimer::singleShot(500, &form, [&] {
      const bool saved = form.grab().save(screenshot);
      std::fprintf(saved ? stdout : stderr, "%s: %s\n", saved ? "screenshot" : "cannot save",
                   QDir::toNativeSeparators(screenshot).toLocal8Bit().constData());
      app.exit(saved ? 0 : 1);
    });
  });
  splash.start();
  return app.exec();
}
