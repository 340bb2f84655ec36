#pragma once

#include "platform/pdf/sfnt.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace narabe::pdf {

// The page as a 1200 dpi printer sees A4: 595 x 842 points.
inline constexpr int kDpi = 1200;
// Qt's rule for the pixel size of a point size: to the hundredth, then to
// the nearest whole pixel.
int pixelSizeOf(double points);

// One glyph as a Type 3 glyph procedure in font units, deflated.
struct Glyph {
  QByteArray stream;
  int advance = 0;
};

struct Face {
  FT_Face face = nullptr;
  int unitsPerEm = 1000;
  FT_BBox bbox{};
  QHash<char32_t, unsigned> glyphOf;
  QHash<quint64, Glyph> glyphs;  // glyph index, bold in bit 32
  QHash<int, double> ascentAt;   // pixel size -> ascent in pixels
  // A TrueType face is embedded as a font program of the glyphs a document
  // uses, read from the mapped file; a face whose tables do not add up has
  // no sfnt and is drawn with Type 3 outlines.
  std::unique_ptr<QFile> file;
  std::optional<SfntFont> sfnt;
  QHash<unsigned, bool> usable;  // glyph -> whole inside the font program
};

// The fonts of this process: found once through fontconfig, opened once
// with FreeType, and each glyph's procedure made once, whatever the number
// of documents. Callers hold `mutex`.
class FontLibrary {
 public:
  static FontLibrary& instance();

  std::mutex mutex;

  // The face that serves a design family; null when there is none.
  Face* faceOf(const QString& designFamily);
  // Another installed face that has the character, as a screen's font
  // fallback would take it; null when none has it.
  Face* fallbackFor(char32_t c);
  unsigned glyphIndex(Face& f, char32_t c);
  // The ascent of the face at the pixel size, in FreeType's fixed point
  // and not fitted to the pixel grid, as a printer's font engine places a
  // line of text with it.
  double ascent(Face& f, int pixelSize);
  // Whether the glyph goes into the face's TrueType subset; else it is
  // drawn as a Type 3 outline.
  bool embeds(Face& f, unsigned glyph);
  const Glyph& glyph(Face& f, unsigned index, bool bold);

 private:
  FontLibrary();
  ~FontLibrary();
  // The best installed match of a pattern, opened once per file and index.
  // Takes the pattern.
  Face* match(FcPattern* pattern);
  Face* open(const QByteArray& file, int index);

  FT_Library freetype_ = nullptr;
  FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<Face>> faces_;
  QHash<QByteArray, Face*> byFile_;
  QHash<QString, Face*> byFamily_;
  QHash<char32_t, Face*> fallback_;
};

}  // namespace narabe::pdf
