// The TrueType subsetter: what it makes reads back into FreeType with the
// original outlines, and a font whose tables do not add up is refused.
#include "platform/pdf/sfnt.h"

#include "fuzz/targets.h"

#include <QFile>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace narabe::pdf {
namespace {

using namespace Qt::StringLiterals;

// The installed file of a family, as the writer finds it.
QString fontFile(const char* family) {
  // Runs fontconfig's configuration and default substitutions on the family pattern before
  // matching, returning the matched FC_FILE path, or an empty string when there is no match.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  QString file;
  if (FcPattern* best = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(best, FC_FILE, 0, &path) == FcResultMatch)
      file = QString::fromUtf8(reinterpret_cast<const char*>(path));
    // FcFontMatch returns a new pattern owned by the caller, so it is destroyed here along with
    // the query pattern.
    FcPatternDestroy(best);
  }
  FcPatternDestroy(pattern);
  return file;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // An unreadable file gives an empty array, which readSfnt is then expected to reject.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Owns an FT_Library for the scope of one check. FT_New_Memory_Face reads from the caller's buffer
// without copying it, so the byte array must outlive every face opened from it.
class FreeType {
 public:
  FreeType() { FT_Init_FreeType(&library_); }
  ~FreeType() { FT_Done_FreeType(library_); }
  FT_Face open(const QByteArray& bytes) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.constData()),
                           bytes.size(), 0, &face) != 0)
      return nullptr;
    return face;
  }

 private:
  FT_Library library_ = nullptr;
};

// A glyph as loaded unscaled and unhinted: points in font units, on/off-curve tags with FreeType's
// extra bits stripped, contour end indices and the horizontal advance. Equality compares all four.
struct Outline {
  std::vector<std::pair<long, long>> points;
  std::vector<char> tags;
  std::vector<short> contours;
  long advance = 0;
  friend bool operator==(const Outline&, const Outline&) = default;
};

Outline outlineOf(FT_Face face, unsigned glyph) {
  Outline o;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    // A glyph that fails to load is marked by advance -1 and no points.
    o.advance = -1;
    return o;
  }
  const FT_Outline& out = face->glyph->outline;
  for (int i = 0; i < out.n_points; ++i) {
    o.points.push_back({out.points[i].x, out.points[i].y});
    o.tags.push_back(static_cast<char>(FT_CURVE_TAG(out.tags[i])));
  }
  o.contours.assign(out.contours, out.contours + out.n_contours);
  o.advance = face->glyph->metrics.horiAdvance;
  return o;
}

// Every subset loads back into FreeType, and each used glyph, under its new
// number, has the original's outline and advance.
void expectSameOutlines(const QByteArray& fontBytes, const QList<unsigned>& used) {
  // The subset must parse again with readSfnt and open in FreeType. Glyph 0 of the subset is
  // reserved, so used[i] becomes glyph i + 1, and advances follow the same numbering.
  const auto font = readSfnt(fontBytes);
  ASSERT_TRUE(font);
  const auto subset = subsetTrueType(*font, used);
  ASSERT_TRUE(subset);
  EXPECT_TRUE(readSfnt(subset->program));
  FreeType freetype;
  FT_Face original = freetype.open(fontBytes);
  FT_Face made = freetype.open(subset->program);
  ASSERT_TRUE(original && made);
  // The subset's glyph count equals its advance table size, which includes glyph 0 and any parts
  // that composites bring in.
  EXPECT_EQ(made->num_glyphs, static_cast<FT_Long>(subset->advances.size()));
  for (qsizetype i = 0; i < used.size(); ++i) {
    SCOPED_TRACE(used[i]);
    const Outline before = outlineOf(original, used[i]);
    EXPECT_EQ(outlineOf(made, static_cast<unsigned>(i + 1)), before);
    EXPECT_EQ(subset->advances[i + 1], before.advance);
  }
  FT_Done_Face(made);
  FT_Done_Face(original);
}

TEST(Subsetter, InstalledFacesComeBackWithTheirOutlines) {
  // A fixed seed keeps the 300 random glyph numbers the same from run to run.
  std::mt19937 random(1213);
  for (const char* family : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}) {
    SCOPED_TRACE(family);
    const QString path = fontFile(family);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray bytes = readFile(path);
    const auto font = readSfnt(bytes);
    ASSERT_TRUE(font) << path.toStdString();
    FreeType freetype;
    FT_Face face = freetype.open(bytes);
    ASSERT_TRUE(face);
    QList<unsigned> text;  // a shift table's characters, a glyph used twice among them
    for (char32_t c : u"シフト勤務表 山田太郎 12/13(日) 9:00～17:00 山"_s.toUcs4())
      text.append(FT_Get_Char_Index(face, c));
    FT_Done_Face(face);
    QList<unsigned> spread;
    // Random numbers may repeat, so the subsetter also sees duplicates here.
    for (int i = 0; i < 300; ++i) spread.append(random() % unsigned(font->glyphCount));
    expectSameOutlines(bytes, text);
    expectSameOutlines(bytes, spread);
  }
}

TEST(Subsetter, CompositeGlyphsBringTheirPartsRenumbered) {
  // In the tiny font, glyph 2 is a composite whose part is glyph 1.
  const QByteArray tiny = fuzz::tinyTrueType();
  expectSameOutlines(tiny, {2});
  // Here the part is also requested explicitly, after the composite.
  expectSameOutlines(tiny, {2, 1});
  const auto subset = subsetTrueType(*readSfnt(tiny), {2});
  ASSERT_TRUE(subset);
  // The composite, then its part; the missing-glyph box first.
  EXPECT_EQ(subset->advances, (QList<int>{600, 700, 600}));
}

// Byte offsets into the tiny font's tables; in glyf, the square takes
// 34 bytes and the composite follows it.
struct Tables {
  // Offsets of each table's first byte within the font file.
  qsizetype head, hhea, maxp, loca, glyf;
};
Tables tablesOf(const QByteArray& font) {
  const auto f = readSfnt(font);
  // readSfnt returns views into the input buffer, so subtracting the buffer's start gives each
  // table's byte offset.
  const auto at = [&](QByteArrayView v) { return v.data() - font.constData(); };
  return {at(f->head), at(f->hhea), at(f->maxp), at(f->loca), at(f->glyf)};
}
// Writes a 16-bit big-endian value, the byte order of sfnt files.
void put16(QByteArray& b, qsizetype at, int v) {
  b[at] = char(v >> 8 & 0xff);
  b[at + 1] = char(v & 0xff);
}

// Each case spoils one field of the tiny font. The Font cases must make readSfnt fail; the Glyph
// cases leave the font readable but the named glyph must be unusable and unsubsettable.
TEST(Subsetter, TablesThatDoNotAddUpAreRefused) {
  const QByteArray tiny = fuzz::tinyTrueType();
  const Tables t = tablesOf(tiny);
  enum class Refused { Font, Glyph };
  const struct {
    const char* what;
    std::function<void(QByteArray&)> spoil;
    Refused refused;
    unsigned glyph;
  } cases[] = {
      {"a table past the end of the file", [&](QByteArray& b) { put16(b, 12 + 12, 0x7fff); },
       Refused::Font, 1},
      {"more glyphs than loca holds", [&](QByteArray& b) { put16(b, t.maxp + 4, 900); },
       Refused::Font, 1},
      {"no horizontal metrics", [&](QByteArray& b) { put16(b, t.hhea + 34, 0); }, Refused::Font, 1},
      {"an unknown loca format", [&](QByteArray& b) { put16(b, t.head + 50, 7); }, Refused::Font,
       1},
      {"a glyph ending past glyf", [&](QByteArray& b) { put16(b, t.loca + 4, 0x4000); },
       Refused::Glyph, 1},
      {"a glyph running backwards", [&](QByteArray& b) { put16(b, t.loca + 2, 30); },
       Refused::Glyph, 1},
      {"a part beyond the glyphs", [&](QByteArray& b) { put16(b, t.glyf + 34 + 12, 999); },
       Refused::Glyph, 2},
      {"parts running past the glyph", [&](QByteArray& b) { put16(b, t.glyf + 34 + 10, 0x23); },
       Refused::Glyph, 2},
      {"a glyph number beyond the font", [](QByteArray&) {}, Refused::Glyph, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = tiny;
    c.spoil(bytes);
    const auto font = readSfnt(bytes);
    // Font cases stop here; a font refused by readSfnt has no glyph to ask about.
    if (c.refused == Refused::Font) {
      EXPECT_FALSE(font);
      continue;
    }
    ASSERT_TRUE(font);
    EXPECT_FALSE(glyphUsable(*font, c.glyph));
    EXPECT_FALSE(subsetTrueType(*font, {c.glyph}));
  }
}

}  // namespace
}  // namespace narabe::pdf
