#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace narabe {

// A picture's pixels as the writer embeds them: rows of 8-bit RGB, top row
// first.
struct PdfPicture {
  int width = 0;
  int height = 0;
  QByteArray rgb;
};
// Reads a QImage's pixels; the writer itself stays clear of Qt Gui, so that
// the command-line companion starts without it.
using PdfPictureReader = std::function<std::optional<PdfPicture>(const QImage&)>;

struct PdfDocument {
  QByteArray bytes;  // empty when the document could not be made
  QString error;     // then why, in Japanese
};

// A4 portrait pages drawn in twips from the top-left corner, as a 1200 dpi
// printer draws them, written as a PDF file. Text in a TrueType face embeds
// a subset of that face's font program, the glyphs it uses; other faces,
// made-up bold and glyphs whose font data does not add up are drawn as
// Type 3 outlines. Every glyph keeps its Unicode value, so that the text can
// be searched and copied.
PdfDocument writePdf(int pageCount, const std::function<void(Canvas&, int page)>& draw,
                     const PdfPictureReader& pictures = {});

// The installed font family that stands for each Windows font name of the
// designs, as pairs (design name, installed family).
const QList<std::pair<QString, QString>>& fontSubstitutes();

// The pixel size and the ascent in pixels of a font on the 1200 dpi page, as
// the text of a page is placed with them; nullopt when no font file serves
// the family.
struct PdfFontMetrics {
  int pixelSize = 0;
  double ascent = 0.0;
};
std::optional<PdfFontMetrics> pdfFontMetrics(const FontSpec& font);

}  // namespace narabe
