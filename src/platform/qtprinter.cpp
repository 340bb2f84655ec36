/*
 * Prints pages through Qt. beginDocument makes a high-resolution QPrinter for a full A4 portrait
 * page, opens a QPainter on it and returns a PainterCanvas in twips; newPage turns the page;
 * endDocument or discardDocument close it through finish. Output goes to the PDF named by
 * NARABE_PRINT_PDF, else to the default PDF path when there is no default printer, else to that
 * printer. A document is open exactly while painter_ is set.
 */
#include "platform/qtprinter.h"

#include "core/notice.h"
#include "platform/qt_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace narabe {

QtPrinter::QtPrinter(MessageBox& messages, QString defaultPdfPath)
    : messages_(messages), defaultPdfPath_(std::move(defaultPdfPath)) {}

QtPrinter::~QtPrinter() {
  if (painter_) discardDocument();
}

Canvas& QtPrinter::beginDocument(bool colour) {
  // A document still open is aborted and its PDF removed before the new one starts.
  if (painter_) discardDocument();
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QString envPdf = qEnvironmentVariable("NARABE_PRINT_PDF");
  // Cleared first so that a printer job never reports or removes the file of an earlier PDF job.
  pdfPath_.clear();
  if (!envPdf.isEmpty()) {
    pdfPath_ = envPdf;
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    pdfPath_ = defaultPdfPath_;
  } else {
    printer_->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  }
  if (!pdfPath_.isEmpty()) {
    QDir().mkpath(QFileInfo(pdfPath_).absolutePath());
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath_);
  }
  printer_->setPageSize(QPageSize(QPageSize::A4));
  printer_->setPageOrientation(QPageLayout::Portrait);
  printer_->setFullPage(true);
  printer_->setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
  painter_ = std::make_unique<QPainter>(printer_.get());
  canvas_ =
      std::make_unique<PainterCanvas>(*painter_, kA4WidthTwips, kA4HeightTwips, Rgb{255, 255, 255});
  return *canvas_;
}

Canvas& QtPrinter::newPage() {
  // Without an open document a new colour document is begun instead.
  if (!painter_) return beginDocument(true);
  printer_->newPage();
  return *canvas_;
}

void QtPrinter::finish() {
  // The canvas holds a reference to the painter, so it goes first.
  canvas_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  printer_.reset();
}

void QtPrinter::endDocument() {
  if (!painter_) return;
  finish();
  if (!pdfPath_.isEmpty()) {
    messages_.ask(u"印刷の内容をPDFファイルに保存しました。"_s + QStringLiteral("\r\n") +
                      QDir::toNativeSeparators(pdfPath_),
                  programTitle(), Icon::None, Buttons::Ok);
  }
}

void QtPrinter::discardDocument() {
  if (!painter_) return;
  // Aborting before ending the painter keeps the printer from sending a partial job.
  printer_->abort();
  finish();
  if (!pdfPath_.isEmpty()) QFile::remove(pdfPath_);
}

}  // namespace narabe
