#pragma once

#include "platform/messagebox.h"
#include "platform/printer.h"

#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace narabe {

class PainterCanvas;

// The system's default printer; a PDF file when NARABE_PRINT_PDF names one or
// no printer exists, and then the message box says where the PDF is.
class QtPrinter : public Printer {
 public:
  QtPrinter(MessageBox& messages, QString defaultPdfPath);
  ~QtPrinter() override;
  Canvas& beginDocument(bool colour) override;
  Canvas& newPage() override;
  void endDocument() override;
  void discardDocument() override;

 private:
  void finish();

  MessageBox& messages_;
  QString defaultPdfPath_;
  QString pdfPath_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterCanvas> canvas_;
};

}  // namespace narabe
