// narabe-manual HELPDIR OUT: writes the manual page made from the help pages.
#include "core/atomicfile.h"
#include "help/help.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: narabe-manual HELPDIR OUT\n");
    return 2;
  }
  if (auto failure = narabe::writeFileAtomically(args[2], narabe::manualHtml(args[1]).toUtf8())) {
    std::fprintf(stderr, "%s\n", narabe::oneLineMessage(*failure).toUtf8().constData());
    return 1;
  }
  return 0;
}
