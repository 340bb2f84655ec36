// narabe-cli: the command-line companion over the same domain code.
#include "cli/cli.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  QByteArray out;
  QByteArray err;
  const int code = narabe::cli::run(args, out, err);
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
  return code;
}
