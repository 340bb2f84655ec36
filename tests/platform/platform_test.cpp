/*
 * Tests the platform layer: how a DrawingList turns user-unit primitives into pixels, how a
 * PictureBox flattens a long drawing into a layer, how the Qt and module printers write a PDF and
 * report it, the Japanese translations, text wrapping in message boxes, single-shot timers and the
 * scripted fake message box. The drawing tests use a 576×128 picture spanning 8544.53×1945.6 user
 * units and check pixels at positions derived from that scale. The printer tests read the output
 * path from NARABE_PRINT_PDF and unset it afterwards so that later tests do not print to a stale
 * path.
 */
#include "platform/fake/fake_platform.h"
#include "platform/qt_platform.h"
#include "platform/qtprinter.h"
#include "ui/common/picturebox.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A day picture's scale: 8544.53 units across 576 pixels.
constexpr double kUserWidth = 8544.53;
// The picture's height spans 128 pixels, so one pixel row covers 15.2 user units.
constexpr double kUserHeight = 1945.6;

// A white 576×128 picture at the given device pixel ratio; a ratio of 2.0 doubles the image to
// 1152 device pixels across.
DrawingArea dayPicture(qreal ratio) {
  return DrawingArea{QSize(576, 128), ratio, kUserWidth, kUserHeight, Rgb{255, 255, 255}};
}

TEST(DrawingList, LinesLandOnTheScaledPixelsAndClipAtTheEdges) {
  DrawingList drawing;
  // (-1, 4) from the left edge to 4 hours: x -356 .. 1424 units, pixels 0 .. 96.
  drawing.line(-356, 546, 1424, 546, 3, Rgb{0, 0, 255});
  QImage image = drawing.toImage(dayPicture(1.0));
  // 546 × 128 / 1945.6 ≈ 35.9, so the line's centre falls on pixel row 36.
  const int y = qRound(546 * 128 / kUserHeight);
  // The start at x = -356 lies left of the picture, so the line is clipped and begins at pixel 0.
  EXPECT_EQ(image.pixelColor(0, y), QColor(0, 0, 255));
  // The end at 1424 units maps to 1424 × 576 / 8544.53 ≈ 96.0 pixels, so pixel 94 is inside the
  // line and pixel 98 is past it.
  EXPECT_EQ(image.pixelColor(94, y), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(98, y), QColor(255, 255, 255));
  // The line is 3 pixels wide, so four rows above its centre the background shows.
  EXPECT_EQ(image.pixelColor(50, y - 4), QColor(255, 255, 255));

  // The band runs from 500 to 620 units, which is pixel rows 32.9 to 40.8; 560 units rounds to row
  // 37, inside the band.
  drawing.fillRect(0, 500, kUserWidth, 620, Rgb{192, 255, 255});
  image = drawing.toImage(dayPicture(1.0));
  EXPECT_EQ(image.pixelColor(300, qRound(560 * 128 / kUserHeight)), QColor(192, 255, 255));
  // A clear drops every primitive, so the next image shows only the background where the line was.
  drawing.clear();
  image = drawing.toImage(dayPicture(1.0));
  EXPECT_EQ(image.pixelColor(0, y), QColor(255, 255, 255));
}

// At ratio 2.0 the same user coordinates land on twice the pixels: the line ends near device pixel
// 192, and 60 units falls on row round(60 × 256 / 1945.6) = 8.
TEST(DrawingList, HighResolutionKeepsTheLayout) {
  DrawingList drawing;
  drawing.line(0, 60, 1424, 60, 3, Rgb{255, 0, 0});
  const QImage image = drawing.toImage(dayPicture(2.0));
  EXPECT_EQ(image.width(), 1152);
  EXPECT_EQ(image.pixelColor(190, qRound(60 * 256 / kUserHeight)), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(196, qRound(60 * 256 / kUserHeight)), QColor(255, 255, 255));
}

// A picture box keeps its drawing as primitives and draws them at paint
// time; a drawing that grows long without a clear is flattened into an
// image. Its layer must be what the whole drawing draws, pixel for pixel,
// and a clear must leave nothing of the flattened part behind.
TEST(PictureBox, AFlattenedLayerIsWhatTheWholeDrawingDraws) {
  // The box uses the same size and user extent as dayPicture, so its layer can be compared with a
  // reference rendered through dayPicture at the box's own pixel ratio.
  ui::PictureBox box(576, 128, kUserWidth, kUserHeight);
  DrawingList reference;
  // Draws a deterministic run of lines; for example, i = 100 gives x = 3700, y = 700, width 2 and
  // colour (100, 0, 155).
  const auto draw = [](Canvas& c, int from, int to) {
    for (int i = from; i < to; ++i) {
      const double x = (i * 37) % 8000;
      const double y = (i * 7) % 1900;
      c.line(x, y, x + 300, y, 1 + i % 3, Rgb{i % 256, 0, 255 - i % 256});
    }
  };
  const FontSpec font{u"ＭＳ ゴシック"_s, 9.0, false, false};
  // Both canvases receive the same calls in the same order, so any difference in the result comes
  // from flattening.
  for (Canvas* c : std::initializer_list<Canvas*>{&box.canvas(), &reference}) {
    c->fillRect(100, 100, 900, 400, Rgb{0, 128, 0});
    c->text(1000, 200, u"山田 9:00"_s, font, Rgb{0, 0, 0});
    draw(*c, 0, 2500);  // past the length at which the box flattens its drawing
    c->text(3000, 900, u"佐藤"_s, font, Rgb{255, 0, 0});
  }
  // 2500 lines plus a rectangle and two texts must be held as primitives by the reference,
  // confirming that the drawing passed the flattening length.
  ASSERT_GT(reference.size(), 2000);
  EXPECT_EQ(box.layer(), reference.toImage(dayPicture(box.devicePixelRatioF())));
  // After a clear only ten lines are drawn, so a layer that still held any flattened pixels would
  // differ from the reference.
  for (Canvas* c : std::initializer_list<Canvas*>{&box.canvas(), &reference}) {
    c->clear();
    draw(*c, 0, 10);
  }
  EXPECT_EQ(box.layer(), reference.toImage(dayPicture(box.devicePixelRatioF())));
}

TEST(QtPrinter, WritesAPdfWhereTheEnvironmentSaysAndTellsWhere) {
  QTemporaryDir dir;
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("out.pdf"));
  // The environment path wins over the "unused.pdf" path given to the constructor; the check below
  // confirms that the PDF appears where the variable points.
  qputenv("NARABE_PRINT_PDF", pdf.toLocal8Bit());
  fake::FakeMessageBox messages;
  {
    // The printer lives in its own block, so it is destroyed before the file and the messages are
    // inspected.
    QtPrinter printer(messages, QDir(dir.path()).filePath(QStringLiteral("unused.pdf")));
    Canvas& page = printer.beginDocument(false);
    page.text(1000, 1000, u"印刷テスト"_s, FontSpec{u"ＭＳ 明朝"_s, 12, false, false}, Rgb{});
    page.line(1000, 2000, 10000, 2000, 1, Rgb{});
    // newPage returns the canvas of the next page, which is drawn on directly.
    printer.newPage().text(1000, 1000, QStringLiteral("2"), FontSpec{}, Rgb{});
    printer.endDocument();
  }
  // Unset here so that no later test prints to this temporary directory.
  qunsetenv("NARABE_PRINT_PDF");
  EXPECT_TRUE(test::readAll(pdf).startsWith("%PDF"));
  // Exactly one message is shown, and its text names the PDF path.
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_TRUE(messages.shown()[0].text.contains(pdf));
}

// The program prints through the module it loads at its first print: the
// pages reach the printer as they would without it, and a missing module
// says so instead of printing nothing without a word.
TEST(ModulePrinter, PrintsThroughTheModuleOrSaysItIsMissing) {
  QTemporaryDir dir;
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("out.pdf"));
  qputenv("NARABE_PRINT_PDF", pdf.toLocal8Bit());
  // The guard unsets the variable even when an ASSERT leaves the test early.
  const auto restore = qScopeGuard([] { qunsetenv("NARABE_PRINT_PDF"); });
  // The first case loads the module file named by the build and prints; the second names a file in
  // an empty temporary directory, which does not exist, so nothing is printed.
  const struct {
    QString module;
    bool printed;
  } cases[] = {{QStringLiteral(NARABE_PRINT_MODULE_FILE), true},
               {QDir(dir.path()).filePath(QStringLiteral("narabe-print.so")), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module.toStdString());
    fake::FakeMessageBox messages;
    {
      // The second constructor argument is empty; the module path comes third.
      ModulePrinter printer(messages, QString(), c.module);
      printer.beginDocument(true).text(1000, 1000, u"印刷テスト"_s, FontSpec{}, Rgb{});
      printer.newPage().line(1000, 2000, 10000, 2000, 1, Rgb{});
      printer.endDocument();
    }
    // Either way exactly one message appears: a saved-PDF notice on success, or a could-not-print
    // notice when the module is missing.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(QFile::exists(pdf), c.printed);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        c.printed ? u"印刷の内容をPDFファイルに保存しました。"_s : u"印刷できませんでした。"_s))
        << messages.shown()[0].text.toStdString();
    // Removed so that the next case starts without a PDF.
    QFile::remove(pdf);
  }
}

// The same path is both the environment target and the constructor's target, so a file left by
// either route would fail the check. discardDocument must leave no file and show no message.
TEST(QtPrinter, DiscardedDocumentLeavesNoFile) {
  QTemporaryDir dir;
  const QString pdf = QDir(dir.path()).filePath(QStringLiteral("out.pdf"));
  qputenv("NARABE_PRINT_PDF", pdf.toLocal8Bit());
  fake::FakeMessageBox messages;
  {
    QtPrinter printer(messages, pdf);
    printer.beginDocument(true).text(0, 0, QStringLiteral("x"), FontSpec{}, Rgb{});
    printer.discardDocument();
  }
  qunsetenv("NARABE_PRINT_PDF");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(messages.shown().isEmpty());
}

// The file dialog and every other dialog Qt draws speak Japanese.
TEST(Japanese, QtsOwnDialogsAreTranslated) {
  // installJapanese returns true when the translations are installed on the application.
  ASSERT_TRUE(installJapanese(*QCoreApplication::instance()));
  for (const char* text : {"Look in:", "File &name:", "&Save", "Cancel"}) {
    // "Cancel" is translated in Qt's QPlatformTheme context; the other labels are translated in
    // QFileDialog's.
    const QString context = QString::fromLatin1(text) == QStringLiteral("Cancel")
                                ? QStringLiteral("QPlatformTheme")
                                : QStringLiteral("QFileDialog");
    const QString translated = QCoreApplication::translate(context.toLatin1().constData(), text);
    // Only a change from the English source is checked, not the exact Japanese.
    EXPECT_NE(translated, QString::fromLatin1(text)) << text;
  }
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  // The type column of the file dialog, which Qt's translations lack.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), u"フォルダー"_s);
}

// wrappableText inserts a zero-width space (U+200B) after each slash and after 40 characters that
// have no break opportunity, so that a long path can wrap. Japanese text and text that already
// contains a space come back unchanged.
TEST(QtMessageBox, ALongPathCanWrap) {
  const QString zw(QChar(char16_t(0x200B)));
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      {u"保存できません。"_s, u"保存できません。"_s},
      {QStringLiteral("/a/b"),
       QStringLiteral("/") + zw + QStringLiteral("a/") + zw + QStringLiteral("b")},
      {QString(45, u'n'), QString(40, u'n') + zw + QString(5, u'n')},
      {QStringLiteral("a b"), QStringLiteral("a b")},
  };
  for (const auto& c : cases) EXPECT_EQ(wrappableText(c.text), c.shown) << c.text.toStdString();
}

TEST(QtTimers, FireOnceAndStopOnRequest) {
  QtTimers timers;
  int fired = 0;
  int stopped = 0;
  // start returns an id; the first timer is never stopped.
  timers.start(10, [&] { ++fired; });
  const int id = timers.start(10, [&] { ++stopped; });
  // Stopped before its 10 ms elapse, so its callback must never run.
  timers.stop(id);
  // qWait runs the event loop for 60 ms, time enough for several 10 ms periods; a count of exactly
  // 1 shows that the timer fires only once.
  QTest::qWait(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(stopped, 0);
}

TEST(FakeMessageBox, AnswersScriptedQuestionsInOrder) {
  fake::FakeMessageBox box;
  // Scripted answers are queued and consumed in order by the questions that offer a choice.
  box.script(Answer::No);
  box.script(Answer::Cancel);
  // A question with only an OK button is answered Ok without consuming a scripted answer, so No
  // and Cancel go to the next two questions.
  EXPECT_EQ(box.ask(QStringLiteral("a"), QStringLiteral("t"), Icon::Warning, Buttons::Ok),
            Answer::Ok);
  EXPECT_EQ(box.ask(QStringLiteral("b"), QStringLiteral("t"), Icon::Warning, Buttons::YesNo),
            Answer::No);
  EXPECT_EQ(box.ask(QStringLiteral("c"), QStringLiteral("t"), Icon::None, Buttons::OkCancel),
            Answer::Cancel);
  // Every question is recorded in shown(), whether or not it took a scripted answer.
  EXPECT_EQ(box.shown().size(), 3);
}

}  // namespace
}  // namespace narabe
