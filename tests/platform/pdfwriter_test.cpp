/*
 * Tests the program's own PDF writer against Qt's PDF engine and poppler's command-line tools.
 * Pages drawn through a Canvas callback are written both by the program's writer and by qtPdf,
 * rendered to grey images with pdftoppm and compared pixel by pixel; text is read back with
 * pdftotext and pictures listed with pdfimages, and a check that needs a missing tool is skipped.
 * Other checks read the file itself: font metrics against Qt's at 1200 dpi, cross-reference
 * offsets, page count, media box, and writePdf's refusal of a picture.
 */
#include "platform/pdf/pdfwriter.h"
#include "platform/printer.h"
#include "platform/qt_platform.h"
#include "printing/shifttable.h"
#include "printing/textpage.h"

#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// The same drawing through Qt's own PDF engine: what the pages looked like
// before the program wrote its PDF files itself.
QByteArray qtPdf(const std::function<void(Canvas&)>& draw) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // 1200 dpi matches the device used by the font-metric comparison below.
    writer.setResolution(1200);
    QPainter painter(&writer);
    // The canvas works in twips of an A4 sheet on a white ground.
    PainterCanvas canvas(painter, kA4WidthTwips, kA4HeightTwips, Rgb{255, 255, 255});
    draw(canvas);
  }
  return buffer.data();
}

bool have(const char* tool) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

QByteArray run(const char* tool, const QStringList& args) {
  QProcess p;
  p.start(QString::fromLatin1(tool), args);
  // A run past sixty seconds or a non-zero exit yields empty bytes, which callers see as empty
  // text or a missing image.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput();
}

// A page at 96 dpi in grey, through poppler.
QImage rendered(const QByteArray& pdf, const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name + QStringLiteral(".pdf"));
  QFile f(path);
  // A failed write returns a null image, which expectSamePage rejects.
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return {};
  f.close();
  // -singlefile renders only the first page and writes name.png without a page-number suffix, the
  // path read back below.
  run("pdftoppm",
      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"), QStringLiteral("-png"),
       QStringLiteral("-singlefile"), path, dir.filePath(name)});
  return QImage(dir.filePath(name + QStringLiteral(".png")))
      .convertToFormat(QImage::Format_Grayscale8);
}

QString writtenText(const QByteArray& pdf, const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("text.pdf"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return {};
  f.close();
  // The "-" argument sends the text to standard output; pages come back separated by form feeds.
  return QString::fromUtf8(run("pdftotext", {path, QStringLiteral("-")}));
}

ShiftTable busyWeek() {
  ShiftTable t{};
  t.sunDay = QDate(2026, 12, 13);
  t.s_time = 6.0f;
  // The six names mix a full-width wave dash and dash, half-width kana, a circled digit, Latin
  // letters and a comma, cycled over every name slot.
  const char* names[] = {"山田～太郎", "佐藤―花子", "ﾔﾏﾀﾞ", "髙橋①", "Smith", "小林,誠"};
  for (int i = 0; i < static_cast<int>(t.names.size()); ++i)
    t.names[i] = QString::fromUtf8(names[i % 6]);
  // Every third start gets (k mod 20) × 0.5 and its end, kStarts further on, four more: k = 3
  // gives 1.5 to 5.5, k = 21 gives 0.5 to 4.5.
  for (int k = 0; k < kStarts; k += 3) {
    t.times[k] = static_cast<float>(k % 20) * 0.5f;
    t.times[k + kStarts] = t.times[k] + 4.0f;
  }
  return t;
}

TEST(PdfWriter, PlacesTextWithThePixelSizeAndAscentOfQtsPrinterFonts) {
  QPdfWriter device(QStringLiteral("/dev/null"));
  device.setResolution(1200);
  for (const char* family : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック"}) {
    // The sizes of the pages, and the small page's 0.9 of them.
    for (double points : {9.0, 9.75, 10.5, 11.0, 14.25, 18.0, 8.775, 9.45, 12.825}) {
      const FontSpec design{QString::fromUtf8(family), points, false, false};
      const auto ours = pdfFontMetrics(design);
      ASSERT_TRUE(ours) << family;
      QFont qt(QString::fromUtf8(family));
      qt.setPointSizeF(points);
      // QFont(qt, &device) resolves the font for the 1200 dpi writer, so the pixel size is the one
      // Qt's engine would draw with.
      EXPECT_EQ(ours->pixelSize, QFontInfo(QFont(qt, &device)).pixelSize()) << family << points;
      EXPECT_NEAR(ours->ascent, QFontMetricsF(qt, &device).ascent(), 0.01) << family << points;
    }
  }
}

// Smoothing may differ by a shade; a line or a glyph out of place differs
// by far more.
void expectSamePage(const QImage& ours, const QImage& theirs, const char* what) {
  ASSERT_FALSE(theirs.isNull()) << what;
  ASSERT_EQ(ours.size(), theirs.size()) << what;
  qint64 total = 0;
  int far = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      // Per-pixel grey difference, from 0 to 255.
      const int d = std::abs(qGray(ours.pixel(x, y)) - qGray(theirs.pixel(x, y)));
      total += d;
      if (d > 96) ++far;
    }
  EXPECT_LT(double(total) / (ours.width() * ours.height()), 1.0) << what;
  EXPECT_LT(far, 20) << what;
}

TEST(PdfWriter, PagesLookAsQtsPdfEngineDrewThem) {
  if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QTemporaryDir dir;
  const ShiftTable t = busyWeek();
  QList<PrintLine> lines;
  // Forty lines alternate Gothic and Mincho, 11 points on every third (i = 0, 3, 6...) and 9
  // otherwise, each ending in its index so no two are alike.
  for (int i = 0; i < 40; ++i)
    lines.append(
        PrintLine{i % 2 ? u"ＭＳ ゴシック"_s : u"ＭＳ 明朝"_s, i % 3 ? 9.0 : 11.0,
                  u"12/13(日) 山田～太郎 05:30～09:45 ¥1,250 合計"_s + QString::number(i)});
  const struct {
    const char* what;
    std::function<void(Canvas&)> draw;
  } pages[] = {{"normal", [&](Canvas& c) { f_linepain1p(c, t, 1.0); }},
               {"small", [&](Canvas& c) { f_linepain1p(c, t, 0.9); }},
               {"lines", [&](Canvas& c) { printLines(c, lines); }}};
  for (const auto& page : pages)
    expectSamePage(rendered(pdfOfPage(page.draw).bytes, dir, QStringLiteral("ours")),
                   rendered(qtPdf(page.draw), dir, QStringLiteral("qt")), page.what);
}

TEST(PdfWriter, TextComesBackAsItWasDrawnOnEveryPage) {
  if (!have("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // A face's own font program, a made-up bold past the 254 codes of one
  // outline font, a character from outside the basic plane, half-width kana.
  QStringList lines = {u"山田～太郎 佐藤―花子"_s, u"𠮷野家 ﾔﾏﾀﾞ ① 髙 \u4E05\u4E06"_s};
  const QFontMetrics mincho{QFont(u"ＭＳ 明朝"_s)};
  // From U+4E00, collects characters the Mincho face has until each of three lines holds 100; c
  // keeps counting across lines, so no character repeats.
  char16_t c = 0x4E00;
  for (int line = 0; line < 3; ++line) {
    QString many;
    for (; many.size() < 100; ++c)
      if (mincho.inFont(QChar(c))) many += QChar(c);
    lines += many;
  }
  const QByteArray pdf =
      writePdf(2, [&](Canvas& c, int page) {
        c.text(200, 400, lines[0], FontSpec{u"ＭＳ ゴシック"_s, 10.5, false, false}, Rgb{});
        c.text(200, 800, lines[1], FontSpec{u"ＭＳ Ｐゴシック"_s, 10.5, false, page == 1}, Rgb{});
        for (int i = 2; i < 5; ++i)
          c.text(200, 400 * i + 400, lines[i], FontSpec{u"ＭＳ 明朝"_s, 5, page == 1, false},
                 Rgb{255, 0, 0});
      }).bytes;
  ASSERT_TRUE(pdf.startsWith("%PDF-1.4"));
  QTemporaryDir dir;
  const QString text = writtenText(pdf, dir);
  // Splitting on form feeds gives at least one entry per page drawn.
  const QStringList pages = text.split(QChar(u'\f'));
  ASSERT_GE(pages.size(), 2) << text.toStdString();
  for (int page = 0; page < 2; ++page)
    for (const QString& line : lines)
      EXPECT_TRUE(pages[page].contains(line)) << page << " " << line.toStdString() << "\n"
                                              << pages[page].toStdString();
}

TEST(PdfWriter, EveryObjectIsWhereTheCrossReferenceTableSays) {
  const QByteArray pdf =
      writePdf(3, [](Canvas& c, int page) {
        c.clear();
        c.line(100, 100, 11000, 100 + page, 3, Rgb{0, 0, 255});
        c.fillRect(500, 500, 300, 300, Rgb{192, 255, 255});
        c.text(100, 1000, u"シフト勤務表"_s, FontSpec{u"ＭＳ ゴシック"_s, 16}, Rgb{});
      }).bytes;
  // startxref is followed by the byte offset of the cross-reference table; adding 10 skips the
  // keyword and its newline.
  const qsizetype start = pdf.lastIndexOf("startxref\n");
  ASSERT_GT(start, 0);
  const qsizetype table = pdf.mid(start + 10).split('\n').first().toLongLong();
  ASSERT_TRUE(pdf.mid(table).startsWith("xref\n0 "));
  const QList<QByteArray> rows = pdf.mid(table).split('\n');
  // The row after "xref" reads "0 N", N counting objects with the free entry 0, whose row is
  // rows[2], so object n's row is rows[2 + n].
  const int count = rows[1].split(' ')[1].toInt();
  ASSERT_GT(count, 10);
  for (int n = 1; n < count; ++n) {
    const QByteArray row = rows[2 + n];
    // Each row is a ten-digit offset, generation 00000 and "n" for in use, ending in the space of
    // the fixed-width row.
    ASSERT_TRUE(row.endsWith(" 00000 n ")) << n;
    const qsizetype offset = row.left(10).toLongLong();
    // The offset must land exactly on "n 0 obj".
    EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\n")) << n;
  }
  EXPECT_TRUE(pdf.contains("/Count 3"));
  // 595 by 842 points is A4.
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595 842]"));
  // A line off every page, or at no place at all, still makes a file.
  const QByteArray wild =
      writePdf(1, [](Canvas& c, int) { c.line(-1e300, 0, std::nan(""), 1e300, 1, Rgb{}); }).bytes;
  EXPECT_TRUE(wild.startsWith("%PDF-1.4"));
  // Nothing to draw still makes a document: one blank page.
  EXPECT_TRUE(writePdf(0, [](Canvas&, int) {}).bytes.contains("/Count 1"));
}

TEST(PdfWriter, APictureIsEmbeddedWithItsPixelsAndAnUnreadableOneIsAnError) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 255));
  const auto draw = [&](Canvas& c, int) { c.image(1000, 1000, 5000, 3000, picture); };
  // The 40×20 picture is drawn into a 5000×3000 box, yet the file keeps its own 40×20 RGB pixels.
  const QByteArray pdf = pdfOfPages(1, draw).bytes;
  EXPECT_TRUE(pdf.contains("/Subtype /Image /Width 40 /Height 20 /ColorSpace /DeviceRGB"));
  if (have("pdfimages")) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    // pdfimages -list prints a row per image with width, height and colour space, which the
    // pattern matches.
    const QString list = QString::fromUtf8(run("pdfimages", {QStringLiteral("-list"), path}));
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("image\\s+40\\s+20\\s+rgb"))))
        << list.toStdString();
  }
  // Without a reader of pictures (the command-line companion), a page with
  // a picture is refused rather than written without it.
  const PdfDocument refused = writePdf(1, draw);
  EXPECT_TRUE(refused.bytes.isEmpty());
  EXPECT_EQ(refused.error, u"絵を描けません。"_s);
}

}  // namespace
}  // namespace narabe
