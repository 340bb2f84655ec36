#pragma once

#include "core/printlines.h"
#include "platform/canvas.h"
#include "platform/printer.h"

namespace narabe {

// Where a printer's printable area begins on the page, in twips.
inline constexpr double kPrintableLeft = 360.0;
inline constexpr double kPrintableTop = 360.0;

// Prints lines one under the other from the top of the printable area, each
// line as high as its font's size (20 twips to the point), in black.
// Returns the y below the last line.
double printLines(Canvas& page, const QList<PrintLine>& lines, double top = kPrintableTop);

// A document of several pages of lines on the printer, in monochrome; a
// pending document is dropped first.

void printPages(Printer& printer, const QList<QList<PrintLine>>& pages);

}  // namespace narabe
