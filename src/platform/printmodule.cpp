// narabe-print: the system's printer, in a module of its own so that the
// program loads Qt's print support only when it first prints.
#include "platform/qtprinter.h"

extern "C" Q_DECL_EXPORT narabe::Printer* narabe_make_printer(narabe::MessageBox* messages,
                                                              const QString* defaultPdfPath) {
  return new narabe::QtPrinter(*messages, *defaultPdfPath);
}
