/*
 * Writes lists of text lines onto a canvas or onto the printer's pages, each line under the last
 * by its point size.
 */
#include "printing/textpage.h"

#include "platform/printer.h"

namespace narabe {

double printLines(Canvas& page, const QList<PrintLine>& lines, double top) {
  double y = top;
  for (const PrintLine& line : lines) {
    page.text(kPrintableLeft, y, line.text, FontSpec{line.fontFamily, line.pointSize},
              Rgb{0, 0, 0});
    // 20 twips to the point, so a 12-point line moves the next one down 240.
    y += line.pointSize * 20.0;
  }
  return y;
}

void printPages(Printer& printer, const QList<QList<PrintLine>>& pages) {
  printer.discardDocument();
  for (qsizetype i = 0; i < pages.size(); ++i)
    printLines(i == 0 ? printer.beginDocument(false) : printer.newPage(), pages[i]);
  printer.endDocument();
}

}  // namespace narabe
