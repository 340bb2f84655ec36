// narabe-cli: the command-line companion over the same domain code.
#include "cli/cli.h"
#include "core/atomicfile.h"
#include "platform/qt_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
  // Drawing a printout needs fonts, and so a GUI application; without a
  // display it draws offscreen.
  bool drawing = false;
  for (int i = 1; i < argc; ++i) drawing = drawing || QByteArray(argv[i]) == "print";
  std::unique_ptr<QCoreApplication> app;
  if (drawing) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
    narabe::installFontSubstitutes();
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  // File names are the system's bytes, whatever their encoding.
  QStringList args;
  for (int i = 1; i < argc; ++i) args.append(narabe::decodePath(QByteArray(argv[i])));
  QByteArray out;
  QByteArray err;
  const int code = narabe::cli::run(args, out, err);
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
  return code;
}
