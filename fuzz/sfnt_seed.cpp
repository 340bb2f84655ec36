// sfnt_seed FILE: the subsetter's seed input, three glyphs of the tiny font.
#include "fuzz/targets.h"

#include <QFile>
#include <QString>

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  const QByteArray input = QByteArray("\x03\x00", 2) + narabe::fuzz::tinyTrueType();
  return out.write(input) == input.size() ? 0 : 1;
}
