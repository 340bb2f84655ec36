// narabe-cli: the command-line companion over the same domain code.
#include "cli/cli.h"
#include "core/atomicfile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  // Printouts are written by the program's own PDF writer, so no command
  // needs a display or a GUI application.
  QCoreApplication app(argc, argv);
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
