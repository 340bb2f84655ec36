#pragma once

#include "platform/canvas.h"
#include "platform/pdf/pdfwriter.h"
#include "platform/platform.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTimer;

class QCoreApplication;

namespace narabe {

// Message box on screen, with Japanese button captions.
class QtMessageBox : public MessageBox {
 public:
  Answer ask(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QPointer<QWidget> parent_;
};

// For unattended runs: writes "TITLE: TEXT" to standard error and answers
// OK, or Yes to a question.
class StderrMessageBox : public MessageBox {
 public:
  Answer ask(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
};

// Draws with a QPainter in a user scale: the surface's device rectangle spans
// userWidth x userHeight units.
class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QPainter& painter, double userWidth, double userHeight, Rgb background);
  // The user scale spans devicePixels instead of the painter's device.
  PainterCanvas(QPainter& painter, QSizeF devicePixels, double userWidth, double userHeight,
                Rgb background);
  void clear() override;
  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override;
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override;
  void image(double x1, double y1, double x2, double y2, const QImage& picture) override;

 private:
  QPointF map(double x, double y) const;

  QPainter& painter_;
  double sx_;
  double sy_;
  Rgb background_;
  // The font of the last text and its ascent: a page sets runs of texts in
  // one font, and each new font means a font lookup.
  std::optional<FontSpec> fontSpec_;
  double ascent_ = 0.0;
};

// Where a drawing lies: `size` logical pixels at the screen's pixel `ratio`,
// spanning userWidth x userHeight units, on `background`.
struct DrawingArea {
  QSize size;
  qreal ratio = 1.0;
  double userWidth = 1.0;
  double userHeight = 1.0;
  Rgb background{255, 255, 255};
};

// What was drawn since the last clear, kept as the primitives themselves so
// that a picture can be drawn again at paint time instead of being held as
// an image for as long as its window lives.
class DrawingList : public Canvas {
 public:
  void clear() override { items_.clear(); }
  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override;
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override;
  void image(double x1, double y1, double x2, double y2, const QImage& picture) override;

  qsizetype size() const { return qsizetype(items_.size()); }
  // Draws the area's ground, or `base` stretched over it, then every
  // primitive in order, with the painter's origin at the area's top-left
  // corner. Line widths are in pixels of the screen.
  void paint(QPainter& painter, const DrawingArea& area, const QImage& base = {}) const;
  // The same as an image of the area's size and ratio.
  QImage toImage(const DrawingArea& area, const QImage& base = {}) const;

 private:
  enum class Kind { Line, FillRect, Text, Image };
  struct Item {
    Kind kind;
    double x1, y1, x2, y2;
    int widthPx;
    Rgb colour;
    QString text;
    FontSpec font;
    QImage picture;
  };
  std::vector<Item> items_;
};

// A canvas that draws nothing: the pages of a document that cannot be
// printed.
class NullCanvas : public Canvas {
 public:
  void clear() override {}
  void line(double, double, double, double, int, Rgb) override {}
  void fillRect(double, double, double, double, Rgb) override {}
  void text(double, double, const QString&, const FontSpec&, Rgb) override {}
  void image(double, double, double, double, const QImage&) override {}
};

// The system's printer (QtPrinter) from the module narabe-print, loaded at
// the first print: Qt's print support is loaded with it, not at every start
// of the program. When the module cannot be loaded, printing says so and the
// pages go nowhere.
class ModulePrinter : public Printer {
 public:
  ModulePrinter(MessageBox& messages, QString defaultPdfPath,
                QString modulePath = installedModulePath());
  ~ModulePrinter() override;
  Canvas& beginDocument(bool colour) override;
  Canvas& newPage() override;
  void endDocument() override;
  void discardDocument() override;

  static QString installedModulePath();

 private:
  Printer* printer();

  MessageBox& messages_;
  QString defaultPdfPath_;
  QString modulePath_;
  std::unique_ptr<Printer> printer_;
  bool inDocument_ = false;
  NullCanvas nothing_;
};

// One A4 portrait page drawn in twips from its top-left corner, as a PDF
// file, or why it could not be made. The fonts of the design map to the
// installed IPA fonts and are embedded.
PdfDocument pdfOfPage(const std::function<void(Canvas&)>& draw);
// The same for several pages, drawn one after the other.
PdfDocument pdfOfPages(int count, const std::function<void(Canvas&, int page)>& draw);

// The text of a message box with a break opportunity (a zero-width space)
// after each folder separator and in every run of 40 characters without a
// blank, so that a long path wraps inside the box.
QString wrappableText(const QString& text);

// The design's Windows font names map to the installed IPA fonts.
void installFontSubstitutes();
// Qt's own dialogs and buttons speak Japanese: the Japanese locale and Qt's
// translations (qtbase_ja.qm). False when the translations are not installed.
bool installJapanese(QCoreApplication& app);
// Before the application is made: the locale Qt's dialogs take for dates
// and sizes (Qt's "system" locale) is Japanese, whatever the system's; the
// C library's locale, set by the application from the environment, stays
// as the system has it.
void useJapaneseSystemLocale();

// The standard file dialog.
class QtFileDialog : public FileDialog {
 public:
  QString saveFileName(const QString& title, const QString& proposed,
                       const QString& filter) override;
};

class QtClipboard : public Clipboard {
 public:
  void putImage(const QImage& image) override;
};

class SystemClock : public Clock {
 public:
  QDate today() const override;
  QDateTime nowUtc() const override;
};

class QtTimers : public Timers {
 public:
  ~QtTimers() override;
  int start(int ms, std::function<void()> fn) override;
  void stop(int id) override;

 private:
  int nextId_ = 1;
  QHash<int, QTimer*> timers_;
};

// The real doors, bundled. pdfPath is where printouts go without a printer.
class QtPlatform {
 public:
  QtPlatform(std::unique_ptr<MessageBox> messages, const QString& pdfPath);
  Platform platform();
  MessageBox& messages() { return *messages_; }

 private:
  std::unique_ptr<MessageBox> messages_;
  SystemClock clock_;
  QtTimers timers_;
  QtClipboard clipboard_;
  ModulePrinter printer_;
  QtFileDialog files_;
};

}  // namespace narabe
