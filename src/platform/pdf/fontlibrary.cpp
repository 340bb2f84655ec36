/*
 * Finds installed faces for design families and for single characters through fontconfig, opens
 * each font file and index once with FreeType, and caches per face its character-to-glyph map,
 * ascents per pixel size, embedding checks and glyph procedures. A design family is first swapped
 * for an installed family through the substitute table, then matched. Faces are owned by faces_
 * through unique_ptr, so the Face pointers handed out stay valid for the library's lifetime. Glyph
 * procedures are Type 3 streams in unscaled font units, quadratic curves raised to cubic, with an
 * optional made-up bold. The library is one per process, and callers serialise access through its
 * mutex.
 */
#include "platform/pdf/fontlibrary.h"

#include "platform/pdf/pdfobjects.h"
#include "platform/pdf/pdfwriter.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

const QList<std::pair<QString, QString>>& fontSubstitutes() {
  // Built once; faceOf compares names exactly, so only these spellings are substituted.
  static const QList<std::pair<QString, QString>> pairs = {
      {u"ＭＳ ゴシック"_s, QStringLiteral("IPAGothic")},
      {u"ＭＳ 明朝"_s, QStringLiteral("IPAMincho")},
      {u"ＭＳ Ｐゴシック"_s, QStringLiteral("IPAPGothic")},
      {u"ＭＳ Ｐ明朝"_s, QStringLiteral("IPAPMincho")},
  };
  return pairs;
}

namespace pdf {

namespace {

// Draws an outline into PDF path operators, its quadratic curves raised to
// cubic ones.
struct OutlineWriter {
  QByteArray ops;
  // The current point, which conicTo needs because FreeType passes only the control and end points
  // of a quadratic.
  FT_Vector at{};
  // Set once a contour has started, so the next moveTo closes the previous one.
  bool open = false;

  static OutlineWriter& of(void* user) { return *static_cast<OutlineWriter*>(user); }
  static int moveTo(const FT_Vector* to, void* user) {
    OutlineWriter& w = of(user);
    if (w.open) w.ops += "h\n";
    appendNumbers(w.ops, {double(to->x), double(to->y)}, "m");
    w.at = *to;
    w.open = true;
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    OutlineWriter& w = of(user);
    appendNumbers(w.ops, {double(to->x), double(to->y)}, "l");
    w.at = *to;
    return 0;
  }
  static int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    OutlineWriter& w = of(user);
    const double x0 = w.at.x, y0 = w.at.y;
    // Cubic control points are P0 + 2/3(C - P0) and P2 + 2/3(C - P2); from (0,0) with control
    // (300,600) to (600,0) they come to (200,400) and (400,400).
    appendNumbers(w.ops,
                  {x0 + 2.0 / 3.0 * (c->x - x0), y0 + 2.0 / 3.0 * (c->y - y0),
                   to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y),
                   double(to->x), double(to->y)},
                  "c");
    w.at = *to;
    // Returning 0 tells FreeType to go on decomposing.
    return 0;
  }
  static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OutlineWriter& w = of(user);
    appendNumbers(
        w.ops,
        {double(c1->x), double(c1->y), double(c2->x), double(c2->y), double(to->x), double(to->y)},
        "c");
    w.at = *to;
    return 0;
  }
};

}  // namespace

int pixelSizeOf(double points) {
  // Rounds to the hundredth first, then to a whole pixel: 7.3 pt is 121.666… px, 121.67 after the
  // first step, then 122; 9 pt gives 150.
  const double pixels = std::floor(points * kDpi / 72.0 * 100.0 + 0.5) / 100.0;
  // A zero, tiny or negative point size still yields a 1-pixel size.
  return std::max(1, static_cast<int>(std::lround(pixels)));
}

FontLibrary& FontLibrary::instance() {
  // A function-local static, made on first use and destroyed at program exit.
  static FontLibrary library;
  return library;
}

Face* FontLibrary::faceOf(const QString& designFamily) {
  // Null results are cached too, so an unmatched family is searched for only once.
  if (const auto it = byFamily_.constFind(designFamily); it != byFamily_.cend()) return *it;
  QString family = designFamily;
  // A family not in the table goes to fontconfig under its own name; if it were listed twice, the
  // last pair would win.
  for (const auto& [design, installed] : fontSubstitutes())
    if (design == designFamily) family = installed;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
  // match takes and destroys the pattern.
  Face* face = match(pattern);
  byFamily_.insert(designFamily, face);
  return face;
}

Face* FontLibrary::fallbackFor(char32_t c) {
  if (const auto it = fallback_.constFind(c); it != fallback_.cend()) return *it;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcCharSetDestroy(set);
  // Among faces with the character, Japanese ones are preferred.
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  Face* face = match(pattern);
  // fontconfig returns its best match even when that face lacks the character, so a face whose
  // glyph index is 0 counts as none.
  if (face && glyphIndex(*face, c) == 0) face = nullptr;
  fallback_.insert(c, face);
  return face;
}

unsigned FontLibrary::glyphIndex(Face& f, char32_t c) {
  if (const auto it = f.glyphOf.constFind(c); it != f.glyphOf.cend()) return *it;
  // FreeType gives 0, the missing glyph, for characters the face does not map.
  const unsigned g = FT_Get_Char_Index(f.face, c);
  f.glyphOf.insert(c, g);
  return g;
}

double FontLibrary::ascent(Face& f, int pixelSize) {
  if (const auto it = f.ascentAt.constFind(pixelSize); it != f.ascentAt.cend()) return *it;
  // The linear estimate from font units, kept only if setting the size fails.
  double a = f.face->ascender * double(pixelSize) / f.unitsPerEm;
  // The char size is in 26.6 fixed point, so pixelSize * 64; with a resolution of 0, FreeType
  // assumes 72 dpi, making points equal pixels. y_scale is 16.16, so FT_MulFix yields 26.6 pixels,
  // divided by 64. The call also changes the face's current size.
  if (FT_Set_Char_Size(f.face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) == 0)
    a = FT_MulFix(f.face->ascender, f.face->size->metrics.y_scale) / 64.0;
  f.ascentAt.insert(pixelSize, a);
  return a;
}

bool FontLibrary::embeds(Face& f, unsigned glyph) {
  // A face without a readable sfnt never embeds glyphs, so all its text is drawn as Type 3.
  if (!f.sfnt) return false;
  if (const auto it = f.usable.constFind(glyph); it != f.usable.cend()) return *it;
  // The missing-glyph box goes into every subset, so it must be whole too.
  const bool ok = glyphUsable(*f.sfnt, glyph) && glyphUsable(*f.sfnt, 0);
  f.usable.insert(glyph, ok);
  return ok;
}

const Glyph& FontLibrary::glyph(Face& f, unsigned index, bool bold) {
  // Bold goes in bit 32 above the glyph index, so regular and bold outlines of one glyph are
  // cached apart.
  const quint64 key = index | (quint64(bold) << 32);
  if (const auto it = f.glyphs.constFind(key); it != f.glyphs.cend()) return *it;
  Glyph g;
  QByteArray proc;
  OutlineWriter w;
  bool evenOdd = false;
  // Unscaled, unhinted outlines in font units, matching the 1/unitsPerEm font matrix the Type 3
  // font uses.
  if (FT_Load_Glyph(f.face, index,
                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                        FT_LOAD_IGNORE_TRANSFORM) == 0) {
    FT_GlyphSlot slot = f.face->glyph;
    // If loading fails, the advance stays 0 and the glyph becomes an empty, zero-width procedure.
    g.advance = static_cast<int>(slot->metrics.horiAdvance);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0) {
      if (bold) {
        // A made-up bold, as a font engine makes one for a face without a
        // bold style.
        const FT_Pos strength = f.unitsPerEm / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        g.advance += static_cast<int>(strength);
      }
      // The outline's fill rule is kept so that overlapping contours fill as the font intends.
      evenOdd = (slot->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
      // A shift and delta of 0 pass coordinates through unchanged, in font units.
      static const FT_Outline_Funcs funcs = {&OutlineWriter::moveTo,
                                             &OutlineWriter::lineTo,
                                             &OutlineWriter::conicTo,
                                             &OutlineWriter::cubicTo,
                                             0,
                                             0};
      FT_Outline_Decompose(&slot->outline, &funcs, &w);
    }
  }
  // d0 rather than d1: readers draw such glyphs as shapes, smoothed on a
  // screen, where d1 glyphs often go through a coarse glyph cache.
  appendNumbers(proc, {double(g.advance), 0}, "d0");
  // A glyph with no outline, such as a space, keeps only its d0 width.
  if (!w.ops.isEmpty()) proc += w.ops + (evenOdd ? "h f*\n" : "h f\n");
  g.stream = deflated(proc);
  // The cache returns the stored copy, so later calls for the same key reuse it.
  return *f.glyphs.insert(key, g);
}

FontLibrary::FontLibrary() {
  // Failures leave the handles null; match then finds nothing.
  FT_Init_FreeType(&freetype_);
  // A configuration of the writer's own, freed with it.
  config_ = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary() {
  // Faces are closed before the FreeType library that owns them.
  for (auto& f : faces_) FT_Done_Face(f->face);
  FT_Done_FreeType(freetype_);
  if (config_) FcConfigDestroy(config_);
}

Face* FontLibrary::match(FcPattern* pattern) {
  Face* found = nullptr;
  // Without a configuration or FreeType, nothing is found, but the pattern is still destroyed
  // below.
  if (config_ && freetype_) {
    // fontconfig wants the configuration's and the default substitutions applied before matching.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* best = FcFontMatch(config_, pattern, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch) {
        // The index within a collection stays 0 when the match has none.
        FcPatternGetInteger(best, FC_INDEX, 0, &index);
        found = open(QByteArray(reinterpret_cast<const char*>(file)), index);
      }
      FcPatternDestroy(best);
    }
  }
  FcPatternDestroy(pattern);
  return found;
}

Face* FontLibrary::open(const QByteArray& file, int index) {
  // The NUL separates the path from the index, so a path ending in digits cannot collide with
  // another index.
  const QByteArray key = file + '\0' + QByteArray::number(index);
  if (const auto it = byFile_.constFind(key); it != byFile_.cend()) return *it;
  Face* result = nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(freetype_, file.constData(), index, &face) == 0) {
    // Bitmap-only faces are closed and cached as null, as outlines are needed.
    if (FT_IS_SCALABLE(face)) {
      auto f = std::make_unique<Face>();
      f->face = face;
      // Guards the divisions by unitsPerEm elsewhere against a face reporting 0.
      f->unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
      f->bbox = face->bbox;
      // The file is mapped, not read: a subset takes a few pages of it.
      f->file = std::make_unique<QFile>(QString::fromLocal8Bit(file));
      // If opening or mapping fails, sfnt stays empty and the face is drawn only through Type 3
      // outlines; the mapping lives as long as the QFile held in the Face.
      if (f->file->open(QIODevice::ReadOnly)) {
        if (const uchar* bytes = f->file->map(0, f->file->size()))
          f->sfnt = readSfnt(QByteArrayView(reinterpret_cast<const char*>(bytes), f->file->size()),
                             index);
      }
      result = f.get();
      faces_.push_back(std::move(f));
    } else {
      FT_Done_Face(face);
    }
  }
  // Failures are cached as null, so a bad file is tried once.
  byFile_.insert(key, result);
  return result;
}

}  // namespace pdf
}  // namespace narabe
