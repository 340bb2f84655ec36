#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

namespace narabe::pdf {

// Where each table a TrueType subset needs lies in a font file, every
// offset and length checked against the file, and the counts they hold.
// The file's bytes are the caller's and must outlive this.
struct SfntFont {
  QByteArrayView file;
  QByteArrayView head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep;  // cvt .. prep may be empty
  int glyphCount = 0;
  int metricCount = 0;  // hhea's numberOfHMetrics
  bool longOffsets = false;
};

// The face `index` of a font file (a plain sfnt, or a collection of them)
// as a TrueType font with outlines in 'glyf'; nullopt when it is not one or
// when any table it needs lies outside the file or is too short for its
// counts.
std::optional<SfntFont> readSfnt(QByteArrayView file, int index = 0);

// Whether a glyph, and every part of it when it is composite, lies whole
// inside 'glyf'; a glyph that does not is drawn some other way.
bool glyphUsable(const SfntFont& font, unsigned glyph);

// A glyph's advance in font units.
int advanceOf(const SfntFont& font, unsigned glyph);

struct TrueTypeSubset {
  QByteArray program;   // a TrueType font file
  QList<int> advances;  // each glyph's advance in font units, by its new number
};

// A TrueType font of the glyphs, renumbered from 1 in their order (0 is the
// font's missing-glyph box), with the parts of composite glyphs after them.
// nullopt when a glyph or a part is out of range or does not lie whole in
// 'glyf'.
std::optional<TrueTypeSubset> subsetTrueType(const SfntFont& font, const QList<unsigned>& glyphs);

// A font file of the tables, each a tag ("glyf" as a big-endian number) and
// its bytes, with the table directory in front.
QByteArray assembleSfnt(QList<std::pair<quint32, QByteArray>> tables);
constexpr quint32 sfntTag(const char (&t)[5]) {
  return quint32(uchar(t[0])) << 24 | quint32(uchar(t[1])) << 16 | quint32(uchar(t[2])) << 8 |
         uchar(t[3]);
}

}  // namespace narabe::pdf
