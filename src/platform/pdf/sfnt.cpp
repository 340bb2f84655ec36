/*
 * Reads the table directory of a TrueType font file, or of one face in a collection, checks the
 * tables a subset needs against the file, and builds a smaller font of chosen glyphs. readSfnt
 * returns an SfntFont of views into the caller's bytes. glyphUsable and advanceOf read glyphs and
 * widths through those views. subsetTrueType copies the chosen glyphs and their composite parts,
 * renumbers the parts, and rebuilds loca, hmtx and the counts in head, hhea and maxp. It then
 * passes the tables to assembleSfnt, which writes the directory with checksums and four-byte
 * padding.
 */
#include "platform/pdf/sfnt.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace narabe::pdf {

namespace {

// Big-endian reads that give 0 past the end; every caller has checked its
// bounds first, this only keeps a missed check harmless.
quint16 u16(QByteArrayView b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
quint32 u32(QByteArrayView b, qsizetype at) {
  return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}
// Writes outside the array are dropped, in the same way that reads outside it give 0.
void put16(QByteArray& b, qsizetype at, quint32 v) {
  if (at < 0 || at + 2 > b.size()) return;
  b[at] = char(v >> 8 & 0xff);
  b[at + 1] = char(v & 0xff);
}
void append16(QByteArray& b, quint32 v) {
  b += char(v >> 8 & 0xff);
  b += char(v & 0xff);
}
// Big-endian, so 0x00010000 appends the bytes 00 01 00 00.
void append32(QByteArray& b, quint32 v) {
  append16(b, v >> 16);
  append16(b, v & 0xffff);
}

constexpr quint32 tag(const char (&t)[5]) {
  return sfntTag(t);
}

// The glyph's bytes in 'glyf'; nullopt when its 'loca' entries run
// backwards or past the table.
std::optional<QByteArrayView> glyphBytes(const SfntFont& f, unsigned g) {
  if (g >= unsigned(f.glyphCount)) return std::nullopt;
  // A short loca stores half the byte offset as 16 bits, so the entry 0x0123 means byte 0x246; a
  // long loca stores byte offsets as 32 bits. Glyph g runs from entry g up to entry g + 1.
  const quint32 start = f.longOffsets ? u32(f.loca, g * 4) : quint32(u16(f.loca, g * 2)) * 2;
  const quint32 end =
      f.longOffsets ? u32(f.loca, (g + 1) * 4) : quint32(u16(f.loca, (g + 1) * 2)) * 2;
  // Equal entries give an empty view, a glyph with no outline (a space, say), which is still a
  // value and not nullopt.
  if (start > end || end > quint32(f.glyf.size())) return std::nullopt;
  return f.glyf.sliced(start, end - start);
}

// The parts of a composite glyph: each part's glyph number with the offset
// of that number in the glyph's bytes. nullopt when the parts run past the
// glyph.
std::optional<QList<std::pair<unsigned, qsizetype>>> componentsOf(QByteArrayView glyph) {
  QList<std::pair<unsigned, qsizetype>> parts;
  // numberOfContours at offset 0 is signed, and only a negative count marks a composite. A simple
  // glyph, or one shorter than the 10-byte header, gives an empty list rather than nullopt.
  if (glyph.size() < 10 || qint16(u16(glyph, 0)) >= 0) return parts;
  constexpr quint16 kWordArguments = 0x1, kScale = 0x8, kMore = 0x20, kXYScale = 0x40,
                    kTwoByTwo = 0x80;
  qsizetype at = 10;
  // Seeded with kMore so that the loop reads at least the first component.
  quint16 flags = kMore;
  while (flags & kMore) {
    if (at + 4 > glyph.size()) return std::nullopt;
    flags = u16(glyph, at);
    // The glyph number follows the 2-byte flags; its offset is kept so that subsetTrueType can
    // overwrite it with the new number.
    parts.append({u16(glyph, at + 2), at + 2});
    // Four bytes of flags and glyph number, then two arguments: words when kWordArguments is set,
    // bytes otherwise. Flags 0x0021, for example, advance `at` by 8 before any transform.
    at += 4 + ((flags & kWordArguments) ? 4 : 2);
    // The transform: one 2.14 value for kScale, two for kXYScale, four for kTwoByTwo; when several
    // are set, the first in that order decides.
    at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
    if (at > glyph.size()) return std::nullopt;
  }
  return parts;
}

}  // namespace

std::optional<SfntFont> readSfnt(QByteArrayView file, int index) {
  qsizetype base = 0;
  // A collection starts with 'ttcf', holds its face count at byte 8, and from byte 12 holds a
  // 32-bit offset to each face's table directory.
  if (u32(file, 0) == tag("ttcf")) {
    const quint32 faces = u32(file, 8);
    if (index < 0 || quint32(index) >= faces || 12 + 4 * qsizetype(index) + 4 > file.size())
      return std::nullopt;
    base = u32(file, 12 + 4 * index);
  } else if (index != 0) {
    return std::nullopt;
  }
  if (base + 12 > file.size()) return std::nullopt;
  const quint32 version = u32(file, base);
  // Only these two versions mark 'glyf' outlines; any other, such as a font with CFF outlines, is
  // refused.
  if (version != 0x00010000 && version != tag("true")) return std::nullopt;
  const int tables = u16(file, base + 4);
  // The directory is a 12-byte header followed by one 16-byte record per table: tag, checksum,
  // offset and length.
  if (base + 12 + 16 * qsizetype(tables) > file.size()) return std::nullopt;

  SfntFont f;
  f.file = file;
  const std::pair<quint32, QByteArrayView*> wanted[] = {
      {tag("head"), &f.head}, {tag("hhea"), &f.hhea}, {tag("maxp"), &f.maxp},
      {tag("hmtx"), &f.hmtx}, {tag("loca"), &f.loca}, {tag("glyf"), &f.glyf},
      {tag("cvt "), &f.cvt},  {tag("fpgm"), &f.fpgm}, {tag("prep"), &f.prep}};
  for (int t = 0; t < tables; ++t) {
    const qsizetype entry = base + 12 + 16 * qsizetype(t);
    const quint32 name = u32(file, entry);
    const quint64 offset = u32(file, entry + 8);
    const quint64 length = u32(file, entry + 12);
    // The sum is taken in 64 bits so that it cannot wrap. When a tag appears twice, the later
    // record wins.
    if (offset + length > quint64(file.size())) return std::nullopt;
    for (const auto& [wantedTag, view] : wanted)
      if (name == wantedTag) *view = file.sliced(qsizetype(offset), qsizetype(length));
  }
  // head must reach indexToLocFormat at bytes 50–51, hhea must reach numberOfHMetrics at 34, and
  // maxp must reach numGlyphs at 4. A table that is absent stays a null view.
  if (f.head.size() < 54 || f.hhea.size() < 36 || f.maxp.size() < 6 || f.glyf.isNull())
    return std::nullopt;
  f.glyphCount = u16(f.maxp, 4);
  f.metricCount = u16(f.hhea, 34);
  const quint16 format = u16(f.head, 50);
  if (format > 1 || f.glyphCount == 0) return std::nullopt;
  f.longOffsets = format == 1;
  // loca needs glyphCount + 1 entries, so that the end entry of the last glyph lies inside it.
  if (f.loca.size() < qsizetype(f.glyphCount + 1) * (f.longOffsets ? 4 : 2)) return std::nullopt;
  // hmtx holds metricCount 4-byte pairs, then a 2-byte left side bearing for every remaining
  // glyph. With 10 glyphs and 3 metrics that is 12 + 14 = 26 bytes.
  if (f.metricCount == 0 || f.metricCount > f.glyphCount ||
      f.hmtx.size() < qsizetype(f.metricCount) * 4 + qsizetype(f.glyphCount - f.metricCount) * 2)
    return std::nullopt;
  return f;
}

bool glyphUsable(const SfntFont& font, unsigned glyph) {
  // Walks the composite tree depth-first with an explicit stack; `seen` stops a composite that
  // names itself, or an ancestor, from looping.
  QList<unsigned> todo{glyph};
  QList<unsigned> seen;
  while (!todo.isEmpty()) {
    const unsigned g = todo.takeLast();
    if (seen.contains(g)) continue;
    seen.append(g);
    // Composite glyphs nest a few levels at most; a deeper tree is no font.
    if (seen.size() > 64) return false;
    const auto bytes = glyphBytes(font, g);
    if (!bytes) return false;
    const auto parts = componentsOf(*bytes);
    if (!parts) return false;
    // A part number past the font is caught when it is popped, since glyphBytes then gives
    // nullopt.
    for (const auto& [part, at] : *parts) todo.append(part);
  }
  return true;
}

int advanceOf(const SfntFont& f, unsigned glyph) {
  // Glyphs past the last pair share that pair's advance. With metricCount 3, glyph 7 reads pair 2
  // at byte 8. The max keeps a zero count from underflowing.
  const unsigned last = unsigned(std::max(f.metricCount, 1) - 1);
  return u16(f.hmtx, qsizetype(std::min(glyph, last)) * 4);
}

std::optional<TrueTypeSubset> subsetTrueType(const SfntFont& f, const QList<unsigned>& used) {
  // old[new number] is the original glyph number; the missing-glyph box keeps 0.
  QList<unsigned> old{0};
  QHash<unsigned, int> renumbered{{0, 0}};
  // Each used glyph takes the next number, the missing-glyph box too: the
  // text's codes count on it.
  for (unsigned g : used) {
    // A repeated glyph still takes a further slot with the same outline, while `renumbered` keeps
    // its first number for any part that refers to it.
    if (!renumbered.contains(g)) renumbered.insert(g, static_cast<int>(old.size()));
    old.append(g);
  }
  QList<QByteArray> glyphs;
  // old grows inside this loop as new parts are found, so parts of parts are copied too, until no
  // new part turns up.
  for (qsizetype i = 0; i < old.size(); ++i) {
    // The glyph count must fit maxp's 16-bit numGlyphs.
    if (old.size() > 0xffff) return std::nullopt;
    const auto bytes = glyphBytes(f, old[i]);
    if (!bytes) return std::nullopt;
    QByteArray data = bytes->toByteArray();
    // data is a copy, so the part numbers can be rewritten without touching the font file.
    const auto parts = componentsOf(data);
    if (!parts) return std::nullopt;
    for (const auto& [part, at] : *parts) {
      if (part >= unsigned(f.glyphCount)) return std::nullopt;
      if (!renumbered.contains(part)) {
        renumbered.insert(part, static_cast<int>(old.size()));
        old.append(part);
      }
      put16(data, at, quint32(renumbered.value(part)));
    }
    glyphs.append(data);
  }
  QByteArray glyf, loca, hmtx;
  QList<int> advances;
  for (qsizetype i = 0; i < old.size(); ++i) {
    // Long byte offsets, matching the format set in head below, with each glyph starting on a
    // four-byte boundary.
    append32(loca, quint32(glyf.size()));
    glyf += glyphs[i];
    while (glyf.size() % 4) glyf += '\0';
    const int g = static_cast<int>(old[i]);
    const int advance = u16(f.hmtx, std::min(g, f.metricCount - 1) * 4);
    // The left side bearing comes from the glyph's own pair, or from the trailing array for glyphs
    // past metricCount. Every new glyph gets a full pair.
    const int lsb = g < f.metricCount ? u16(f.hmtx, g * 4 + 2)
                                      : u16(f.hmtx, f.metricCount * 4 + (g - f.metricCount) * 2);
    append16(hmtx, quint32(advance));
    append16(hmtx, quint32(lsb));
    advances.append(advance);
  }
  // The final entry closes the last glyph.
  append32(loca, quint32(glyf.size()));
  QByteArray head = f.head.toByteArray();
  put16(head, 8, 0);  // the checksum adjustment, which nothing reads here
  put16(head, 10, 0);
  put16(head, 50, 1);  // long offsets
  QByteArray hhea = f.hhea.toByteArray();
  // Each glyph of the subset now has a full pair, so numberOfHMetrics equals the glyph count.
  put16(hhea, 34, quint32(old.size()));
  QByteArray maxp = f.maxp.toByteArray();
  put16(maxp, 4, quint32(old.size()));

  QList<std::pair<quint32, QByteArray>> tables = {{tag("glyf"), glyf}, {tag("head"), head},
                                                  {tag("hhea"), hhea}, {tag("hmtx"), hmtx},
                                                  {tag("loca"), loca}, {tag("maxp"), maxp}};
  // The hinting tables are copied whole when present, since glyph instructions may refer to them.
  const std::pair<quint32, QByteArrayView> hinting[] = {
      {tag("cvt "), f.cvt}, {tag("fpgm"), f.fpgm}, {tag("prep"), f.prep}};
  for (const auto& [t, view] : hinting)
    if (!view.isEmpty()) tables.append({t, view.toByteArray()});
  return TrueTypeSubset{assembleSfnt(std::move(tables)), advances};
}

QByteArray assembleSfnt(QList<std::pair<quint32, QByteArray>> tables) {
  // Directory records go in ascending tag order. Tags are big-endian numbers, so numeric order is
  // byte order.
  std::sort(tables.begin(), tables.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const int n = static_cast<int>(tables.size());
  // power is the largest power of two not above n. For 9 tables: power 8, log2 3, searchRange 128,
  // rangeShift 16.
  int power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  QByteArray font;
  append32(font, 0x00010000);
  append16(font, quint32(n));
  append16(font, quint32(power * 16));
  append16(font, quint32(log2));
  append16(font, quint32(n * 16 - power * 16));
  // Table data starts after the 12-byte header and 16 bytes per record.
  const qsizetype offset = 12 + 16 * n;
  QByteArray body;
  for (const auto& [t, data] : tables) {
    QByteArray padded = data;
    while (padded.size() % 4) padded += '\0';
    quint32 sum = 0;
    // The checksum sums the padded table's big-endian 32-bit words, wrapping modulo 2^32.
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    append32(font, t);
    append32(font, sum);
    append32(font, quint32(offset + body.size()));
    // The length is recorded unpadded, while the offsets step over the padding.
    append32(font, quint32(data.size()));
    body += padded;
  }
  return font + body;
}

}  // namespace narabe::pdf
