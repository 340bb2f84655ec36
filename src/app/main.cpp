// ならべ太郎３店舗版: the splash, then the main window of store 1.
#include "app/quitwhenpainted.h"
#include "core/paths.h"
#include "platform/qt_platform.h"
#include "session/session.h"
#include "ui/common/look.h"
#include "ui/main/form1.h"
#include "ui/main/opening.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
  // Answered before any display is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("narabe %s\n", NARABE_VERSION);
    return 0;
  }
  // Without a display Qt would abort with its own English text.
  const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
  if ((platformName.isEmpty() || platformName.startsWith("xcb")) && qgetenv("DISPLAY").isEmpty() &&
      qgetenv("WAYLAND_DISPLAY").isEmpty()) {
    std::fprintf(stderr, "%s\n",
                 "ならべ太郎はグラフィック画面で動きます。画面のない所では narabe-cli "
                 "を使って下さい。");
    return 3;
  }
  narabe::useJapaneseSystemLocale();
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the splash closes before the main window shows
  narabe::ui::installLook();
  narabe::installJapanese(app);

  const QString folder = narabe::programFolder();
  // NARABE_SCREENSHOT=file.png: an unattended run that answers its messages
  // on standard error, saves the main window once start-up is done and ends.
  const QString screenshot = qEnvironmentVariable("NARABE_SCREENSHOT");
  // NARABE_STARTUP_PROBE=1: the same, for timing the start: the splash
  // ends at once, as a click ends it, and the program ends as soon as the
  // main window has been painted, printing when.
  const bool probe = qEnvironmentVariableIsSet("NARABE_STARTUP_PROBE");
  std::unique_ptr<narabe::MessageBox> messages;
  if (screenshot.isEmpty() && !probe)
    messages = std::make_unique<narabe::QtMessageBox>();
  else
    messages = std::make_unique<narabe::StderrMessageBox>();
  auto* screenMessages = dynamic_cast<narabe::QtMessageBox*>(messages.get());
  narabe::QtPlatform qt(std::move(messages),
                        QDir(narabe::filesDirOf(folder)).filePath(QStringLiteral("print.pdf")));
  const narabe::Platform platform = qt.platform();

  // The session outlives every window: the windows holding it go first.
  narabe::Session session(folder);
  // The splash shows first; the main window is built while it is up.
  narabe::ui::Opening splash(platform.timers);
  std::unique_ptr<narabe::ui::Form1> form;
  const auto build = [&] {
    if (form) return;
    form = std::make_unique<narabe::ui::Form1>(session, platform);
    if (screenMessages) screenMessages->setParent(form.get());
    form->setSplash(&splash);
    QObject::connect(form.get(), &narabe::ui::Form1::shutDown, &app, &QApplication::quit);
    QObject::connect(form.get(), &narabe::ui::Form1::abandoned, &app, [&] { app.exit(1); });
  };
  QObject::connect(&splash, &narabe::ui::Opening::finished, &app, [&] {
    build();
    if (!form->load()) return;
    narabe::ui::centreHorizontallyAtTop(form.get());
    if (probe) form->installEventFilter(new QuitWhenPainted(form.get()));
    if (screenshot.isEmpty()) return;
    QTimer::singleShot(500, form.get(), [&] {
      const bool saved = form->grab().save(screenshot);
      std::fprintf(saved ? stdout : stderr, "%s: %s\n", saved ? "screenshot" : "cannot save",
                   QDir::toNativeSeparators(screenshot).toLocal8Bit().constData());
      app.exit(saved ? 0 : 1);
    });
  });
  splash.start();
  QTimer::singleShot(0, &app, build);
  if (probe) QTimer::singleShot(0, &splash, [&] { splash.skip(); });
  return app.exec();
}
