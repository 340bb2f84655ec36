// Fills a program folder with the full week, for the whole-process timings.
#include "fullweek.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: narabe_make_week DIR\n");
    return 2;
  }
  const QString home = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(home)) return 1;
  narabe::fillHome(home);
  return 0;
}
