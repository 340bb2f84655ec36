// Writes the pixels of the Qt build's own Fusion group-box frame image as a
// C++ table, so that the program draws that frame without decoding a PNG at
// run time. Run by the build; the argument is the file to write.
#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  // Qt Widgets registers the image among its resources.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  const QImage image =
      QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
          .convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "Qt's Fusion group-box frame image could not be read\n");
    return 1;
  }
  QByteArray out = "// Written by the build from Qt's fusion_groupbox.png.\n";
  out += "inline constexpr int kFrameImageWidth = " + QByteArray::number(image.width()) + ";\n";
  out += "inline constexpr int kFrameImageHeight = " + QByteArray::number(image.height()) + ";\n";
  out += "inline constexpr unsigned kFrameImagePixels[] = {";
  for (int y = 0; y < image.height(); ++y) {
    out += "\n   ";
    for (int x = 0; x < image.width(); ++x)
      out += " 0x" + QByteArray::number(image.pixel(x, y), 16).rightJustified(8, '0') + ',';
  }
  out += "\n};\n";
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
