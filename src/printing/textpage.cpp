#include "printing/textpage.h"

namespace narabe {

double printLines(Canvas& page, const QList<PrintLine>& lines, double top) {
  double y = top;
  for (const PrintLine& line : lines) {
    page.text(kPrintableLeft, y, line.text, FontSpec{line.fontFamily, line.pointSize},
              Rgb{0, 0, 0});
    y += line.pointSize * 20.0;
  }
  return y;
}

}  // namespace narabe
