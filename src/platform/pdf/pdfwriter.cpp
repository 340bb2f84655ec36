#include "platform/pdf/pdfwriter.h"

#include "platform/messagebox.h"
#include "platform/printer.h"

#include <QHash>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// The page as a 1200 dpi printer sees A4: 595 x 842 points.
constexpr int kDpi = 1200;
constexpr int kPageWidthPt = 595;
constexpr int kPageHeightPt = 842;
const int kDeviceWidth = static_cast<int>(std::lround(kPageWidthPt * kDpi / 72.0));
const int kDeviceHeight = static_cast<int>(std::lround(kPageHeightPt * kDpi / 72.0));
// Codes 2..255 of a Type 3 font draw glyphs. Code 0 stays unused, as some
// readers skip it; code 1 is an empty glyph named "m" and 0.6 em wide, for
// readers that guess the size of a Type 3 font's text from its "m" (a wrong
// guess puts the boxes of found words off the text).
constexpr int kFirstCode = 2;
constexpr int kCodesPerFont = 254;

// A number with at most three decimals, without trailing zeros: a
// thousandth of a 1200 dpi pixel is far below anything a printer shows.
void appendNumber(QByteArray& out, double v) {
  // Far beyond any page, and not a number at all, are kept in a range the
  // integer arithmetic below can hold.
  if (!std::isfinite(v)) v = 0.0;
  long long m = std::llround(std::clamp(v, -1e12, 1e12) * 1000.0);
  if (m < 0) {
    out += '-';
    m = -m;
  }
  out += QByteArray::number(m / 1000);
  if (const long long f = m % 1000; f != 0) {
    char digits[4] = {char('0' + f / 100), char('0' + f / 10 % 10), char('0' + f % 10), 0};
    int n = 3;
    while (digits[n - 1] == '0') --n;
    out += '.';
    out.append(digits, n);
  }
}

void appendNumbers(QByteArray& out, std::initializer_list<double> values, const char* op) {
  for (double v : values) {
    appendNumber(out, v);
    out += ' ';
  }
  out += op;
  out += '\n';
}

QByteArray deflated(const QByteArray& data) {
  // The fastest level: the pages are lines and numbers, which squeeze well
  // even so, and a page is made while the user waits.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};
  out.truncate(static_cast<qsizetype>(size));
  return out;
}

QByteArray utf16Hex(const QString& text) {
  QByteArray out = "<FEFF";
  for (QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + '>';
}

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
  // A TrueType face is embedded as a font program of the glyphs a
  // document uses; its tables are read once.
  bool trueType = false;
  QHash<FT_ULong, QByteArray> tables;
  QList<quint32> loca;                    // glyph offsets into 'glyf'
  QHash<unsigned, QByteArray> glyphData;  // each glyph's 'glyf' bytes
};

quint16 u16(const QByteArray& b, qsizetype at) {
  if (at + 2 > b.size()) return 0;
  return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
quint32 u32(const QByteArray& b, qsizetype at) {
  return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}
void put16(QByteArray& b, qsizetype at, quint32 v) {
  if (at + 2 > b.size()) return;
  b[at] = char(v >> 8 & 0xff);
  b[at + 1] = char(v & 0xff);
}
void append16(QByteArray& b, quint32 v) {
  b += char(v >> 8 & 0xff);
  b += char(v & 0xff);
}
void append32(QByteArray& b, quint32 v) {
  append16(b, v >> 16);
  append16(b, v & 0xffff);
}

QByteArray sfntTable(FT_Face face, FT_ULong tag, FT_Long offset = 0, FT_ULong length = 0) {
  FT_ULong size = length;
  if (size == 0 && FT_Load_Sfnt_Table(face, tag, 0, nullptr, &size) != 0) return {};
  QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (size > 0 &&
      FT_Load_Sfnt_Table(face, tag, offset, reinterpret_cast<FT_Byte*>(data.data()), &size) != 0)
    return {};
  return data;
}

// Draws an outline into PDF path operators, its quadratic curves raised to
// cubic ones.
struct OutlineWriter {
  QByteArray ops;
  FT_Vector at{};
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
    appendNumbers(w.ops,
                  {x0 + 2.0 / 3.0 * (c->x - x0), y0 + 2.0 / 3.0 * (c->y - y0),
                   to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y),
                   double(to->x), double(to->y)},
                  "c");
    w.at = *to;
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

// The fonts of this process: found once through fontconfig, opened once
// with FreeType, and each glyph's procedure made once, whatever the number
// of documents.
class FontLibrary {
 public:
  static FontLibrary& instance() {
    static FontLibrary library;
    return library;
  }

  std::mutex mutex;

  // The face that serves a design family; null when there is none.
  Face* faceOf(const QString& designFamily) {
    if (const auto it = byFamily_.constFind(designFamily); it != byFamily_.cend()) return *it;
    QString family = designFamily;
    for (const auto& [design, installed] : fontSubstitutes())
      if (design == designFamily) family = installed;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    Face* face = match(pattern);
    byFamily_.insert(designFamily, face);
    return face;
  }

  // Another installed face that has the character, as a screen's font
  // fallback would take it; null when none has it.
  Face* fallbackFor(char32_t c) {
    if (const auto it = fallback_.constFind(c); it != fallback_.cend()) return *it;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcCharSetDestroy(set);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    Face* face = match(pattern);
    if (face && glyphIndex(*face, c) == 0) face = nullptr;
    fallback_.insert(c, face);
    return face;
  }

  unsigned glyphIndex(Face& f, char32_t c) {
    if (const auto it = f.glyphOf.constFind(c); it != f.glyphOf.cend()) return *it;
    const unsigned g = FT_Get_Char_Index(f.face, c);
    f.glyphOf.insert(c, g);
    return g;
  }

  // The ascent of the face at the pixel size, in FreeType's fixed point
  // and not fitted to the pixel grid, as a printer's font engine places a
  // line of text with it.
  double ascent(Face& f, int pixelSize) {
    if (const auto it = f.ascentAt.constFind(pixelSize); it != f.ascentAt.cend()) return *it;
    double a = f.face->ascender * double(pixelSize) / f.unitsPerEm;
    if (FT_Set_Char_Size(f.face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) == 0)
      a = FT_MulFix(f.face->ascender, f.face->size->metrics.y_scale) / 64.0;
    f.ascentAt.insert(pixelSize, a);
    return a;
  }

  // A glyph's advance in font units, from the metrics of a TrueType face.
  static int trueTypeAdvance(const Face& f, unsigned index) {
    const int metrics = u16(f.tables[TTAG_hhea], 34);
    return u16(f.tables[TTAG_hmtx], std::min(int(index), metrics - 1) * 4);
  }

  // The 'glyf' bytes of a glyph of a TrueType face.
  QByteArray glyphData(Face& f, unsigned index) {
    if (const auto it = f.glyphData.constFind(index); it != f.glyphData.cend()) return *it;
    QByteArray data;
    if (index + 1 < unsigned(f.loca.size()) && f.loca[index + 1] > f.loca[index])
      data = sfntTable(f.face, TTAG_glyf, FT_Long(f.loca[index]),
                       FT_ULong(f.loca[index + 1] - f.loca[index]));
    f.glyphData.insert(index, data);
    return data;
  }

  const Glyph& glyph(Face& f, unsigned index, bool bold) {
    const quint64 key = index | (quint64(bold) << 32);
    if (const auto it = f.glyphs.constFind(key); it != f.glyphs.cend()) return *it;
    Glyph g;
    QByteArray proc;
    OutlineWriter w;
    bool evenOdd = false;
    if (FT_Load_Glyph(f.face, index,
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                          FT_LOAD_IGNORE_TRANSFORM) == 0) {
      FT_GlyphSlot slot = f.face->glyph;
      g.advance = static_cast<int>(slot->metrics.horiAdvance);
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0) {
        if (bold) {
          // A made-up bold, as a font engine makes one for a face without
          // a bold style.
          const FT_Pos strength = f.unitsPerEm / 24;
          FT_Outline_EmboldenXY(&slot->outline, strength, strength);
          g.advance += static_cast<int>(strength);
        }
        evenOdd = (slot->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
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
    if (!w.ops.isEmpty()) proc += w.ops + (evenOdd ? "h f*\n" : "h f\n");
    g.stream = deflated(proc);
    return *f.glyphs.insert(key, g);
  }

 private:
  FontLibrary() {
    FT_Init_FreeType(&freetype_);
    // A configuration of the writer's own, freed with it.
    config_ = FcInitLoadConfigAndFonts();
  }
  ~FontLibrary() {
    for (auto& f : faces_) FT_Done_Face(f->face);
    FT_Done_FreeType(freetype_);
    if (config_) FcConfigDestroy(config_);
  }

  // The best installed match of a pattern, opened once per file and index.
  // Takes the pattern.
  Face* match(FcPattern* pattern) {
    Face* found = nullptr;
    if (config_ && freetype_) {
      FcConfigSubstitute(config_, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* best = FcFontMatch(config_, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch) {
          FcPatternGetInteger(best, FC_INDEX, 0, &index);
          found = open(QByteArray(reinterpret_cast<const char*>(file)), index);
        }
        FcPatternDestroy(best);
      }
    }
    FcPatternDestroy(pattern);
    return found;
  }

  Face* open(const QByteArray& file, int index) {
    const QByteArray key = file + '\0' + QByteArray::number(index);
    if (const auto it = byFile_.constFind(key); it != byFile_.cend()) return *it;
    Face* result = nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(freetype_, file.constData(), index, &face) == 0) {
      if (FT_IS_SCALABLE(face)) {
        auto f = std::make_unique<Face>();
        f->face = face;
        f->unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
        f->bbox = face->bbox;
        readTrueType(*f);
        result = f.get();
        faces_.push_back(std::move(f));
      } else {
        FT_Done_Face(face);
      }
    }
    byFile_.insert(key, result);
    return result;
  }

  // The tables a font program of a subset needs, when the face has them.
  static void readTrueType(Face& f) {
    FT_ULong glyf = 0;
    if (FT_Load_Sfnt_Table(f.face, TTAG_glyf, 0, nullptr, &glyf) != 0 || glyf == 0) return;
    for (FT_ULong tag :
         {TTAG_head, TTAG_hhea, TTAG_maxp, TTAG_hmtx, TTAG_loca, TTAG_cvt, TTAG_fpgm, TTAG_prep}) {
      const QByteArray table = sfntTable(f.face, tag);
      if (!table.isEmpty()) f.tables.insert(tag, table);
    }
    const QByteArray head = f.tables.value(TTAG_head);
    const QByteArray hhea = f.tables.value(TTAG_hhea);
    const QByteArray maxp = f.tables.value(TTAG_maxp);
    const QByteArray loca = f.tables.take(TTAG_loca);
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || !f.tables.contains(TTAG_hmtx))
      return;
    const int glyphs = u16(maxp, 4);
    const bool longOffsets = u16(head, 50) != 0;
    if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2)) return;
    f.loca.reserve(glyphs + 1);
    for (int i = 0; i <= glyphs; ++i)
      f.loca.append(longOffsets ? u32(loca, i * 4) : quint32(u16(loca, i * 2)) * 2);
    const int metrics = u16(hhea, 34);
    if (metrics == 0 || f.tables.value(TTAG_hmtx).size() < metrics * 4 + (glyphs - metrics) * 2)
      return;
    f.trueType = true;
  }

  FT_Library freetype_ = nullptr;
  FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<Face>> faces_;
  QHash<QByteArray, Face*> byFile_;
  QHash<QString, Face*> byFamily_;
  QHash<char32_t, Face*> fallback_;
};

// Qt's rule for the pixel size of a point size: to the hundredth, then to
// the nearest whole pixel.
int pixelSizeOf(double points) {
  const double pixels = std::floor(points * kDpi / 72.0 * 100.0 + 0.5) / 100.0;
  return std::max(1, static_cast<int>(std::lround(pixels)));
}

// A font of one face: a TrueType subset, whose codes are its two-byte glyph
// numbers, or else a Type 3 font of up to 254 glyph outlines.
struct SubFont {
  Face* face = nullptr;
  bool cid = false;
  // Code kFirstCode + k (cid: 1 + k) draws keys[k]: a glyph number, bit 32
  // for a made-up bold, and from bit 33 the character a missing glyph stands for.
  QList<quint64> keys;
  QList<char32_t> unicode;
  QHash<quint64, int> codeOf;
};

// The document's fonts and pictures; every page uses the same resources.
struct Resources {
  std::vector<SubFont> fonts;
  QHash<std::pair<Face*, bool>, int> openFont;  // (face, cid) -> its font with codes left
  QList<PdfPicture> pictures;
  QString error;

  // The font and code that draw a glyph of the face.
  std::pair<int, int> codeOf(Face* face, bool cid, quint64 key, char32_t c) {
    int font = openFont.value({face, cid}, -1);
    if (font >= 0) {
      SubFont& s = fonts[static_cast<size_t>(font)];
      if (const auto it = s.codeOf.constFind(key); it != s.codeOf.cend()) return {font, *it};
    }
    // An earlier, full sub-font of the face may hold it.
    for (size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i].face == face && fonts[i].cid == cid)
        if (const auto it = fonts[i].codeOf.constFind(key); it != fonts[i].codeOf.cend())
          return {static_cast<int>(i), *it};
    const qsizetype room = cid ? 0xfffe : kCodesPerFont;
    if (font < 0 || fonts[static_cast<size_t>(font)].keys.size() >= room) {
      fonts.push_back(SubFont{face, cid, {}, {}, {}});
      font = static_cast<int>(fonts.size()) - 1;
      openFont.insert({face, cid}, font);
    }
    SubFont& s = fonts[static_cast<size_t>(font)];
    s.keys.append(key);
    s.unicode.append(c);
    const int code = static_cast<int>(s.keys.size()) + (cid ? 0 : kFirstCode - 1);
    s.codeOf.insert(key, code);
    return {font, code};
  }
};

class PdfCanvas : public Canvas {
 public:
  PdfCanvas(Resources& resources, const PdfPictureReader& pictures)
      : resources_(resources), pictures_(pictures) {}

  void startPage() {
    content_.clear();
    stroke_.reset();
    fill_.reset();
    lineWidth_ = -1;
    // Device pixels of 1/1200 inch from the top-left corner, as a printer
    // draws; lines end flat.
    content_ += "0.06 0 0 -0.06 0 842 cm\n0 J 2 j\n";
  }
  QByteArray content() const { return content_; }

  void clear() override {
    setFill(Rgb{255, 255, 255});
    appendNumbers(content_, {0, 0, double(kDeviceWidth), double(kDeviceHeight)}, "re f");
  }

  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override {
    if (!stroke_ || !(*stroke_ == colour)) {
      appendNumbers(content_, {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0}, "RG");
      stroke_ = colour;
    }
    if (widthPx != lineWidth_) {
      appendNumbers(content_, {double(widthPx)}, "w");
      lineWidth_ = widthPx;
    }
    appendNumbers(content_, {x1 * kSx, y1 * kSy}, "m");
    appendNumbers(content_, {x2 * kSx, y2 * kSy}, "l S");
  }

  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    setFill(colour);
    const double left = std::min(x1, x2) * kSx, top = std::min(y1, y2) * kSy;
    appendNumbers(content_, {left, top, std::abs(x2 - x1) * kSx, std::abs(y2 - y1) * kSy}, "re f");
  }

  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override {
    std::lock_guard lock(FontLibrary::instance().mutex);
    FontLibrary& library = FontLibrary::instance();
    Face* face = library.faceOf(font.family);
    if (!face) {
      resources_.error = u"文字を描くフォントが見つかりません。"_s;
      return;
    }
    const int size = pixelSizeOf(font.pointSize);
    const double baseline = y * kSy + library.ascent(*face, size);
    double pen = x * kSx;
    setFill(colour);
    content_ += "BT\n";
    int currentFont = -1;
    QByteArray codes;
    const auto flush = [&] {
      if (codes.isEmpty()) return;
      content_ += '<' + codes.toHex() + "> Tj\n";
      codes.clear();
    };
    for (const char32_t c : text.toUcs4()) {
      if (c < 0x20) continue;
      Face* use = face;
      unsigned index = library.glyphIndex(*face, c);
      if (index == 0)
        if (Face* other = library.fallbackFor(c)) {
          use = other;
          index = library.glyphIndex(*other, c);
        }
      // A made-up bold has no glyphs in the face's own font program.
      const bool cid = use->trueType && !font.bold;
      const int advance = cid ? library.trueTypeAdvance(*use, index)
                              : library.glyph(*use, index, font.bold).advance;
      // Characters without a glyph share the missing-glyph box, but each
      // keeps a code of its own, so that copied text keeps them apart.
      const quint64 key = index | (quint64(font.bold) << 32) | (index == 0 ? quint64(c) << 33 : 0);
      const auto [sub, code] = resources_.codeOf(use, cid, key, c);
      if (sub != currentFont) {
        flush();
        content_ += "/F" + QByteArray::number(sub) + " 1 Tf\n";
        // Upright in the downward device space; a slant for italic.
        appendNumbers(
            content_,
            {double(size), 0, font.italic ? 0.2 * size : 0.0, -double(size), pen, baseline}, "Tm");
        currentFont = sub;
      }
      if (cid) codes += char(code >> 8);
      codes += char(code & 0xff);
      pen += advance * double(size) / use->unitsPerEm;
    }
    flush();
    content_ += "ET\n";
  }

  void image(double x1, double y1, double x2, double y2, const QImage& picture) override {
    std::optional<PdfPicture> pixels;
    if (pictures_) pixels = pictures_(picture);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->rgb.size() != qsizetype(pixels->width) * pixels->height * 3) {
      resources_.error = u"絵を描けません。"_s;
      return;
    }
    resources_.pictures.append(*pixels);
    const double left = std::min(x1, x2) * kSx, top = std::min(y1, y2) * kSy;
    const double w = std::abs(x2 - x1) * kSx, h = std::abs(y2 - y1) * kSy;
    content_ += "q\n";
    appendNumbers(content_, {w, 0, 0, -h, left, top + h}, "cm");
    content_ += "/Im" + QByteArray::number(resources_.pictures.size() - 1) + " Do\nQ\n";
  }

 private:
  void setFill(Rgb colour) {
    if (fill_ && *fill_ == colour) return;
    appendNumbers(content_, {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0}, "rg");
    fill_ = colour;
  }

  const double kSx = kDeviceWidth / kA4WidthTwips;
  const double kSy = kDeviceHeight / kA4HeightTwips;
  Resources& resources_;
  const PdfPictureReader& pictures_;
  QByteArray content_;
  std::optional<Rgb> stroke_;
  std::optional<Rgb> fill_;
  int lineWidth_ = -1;
};

// The file's objects, numbered from 1, with their offsets for the table.
class ObjectWriter {
 public:
  ObjectWriter() { out_ = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"; }
  int reserve() {
    offsets_.append(-1);
    return static_cast<int>(offsets_.size());
  }
  void object(int number, const QByteArray& body) {
    offsets_[number - 1] = out_.size();
    out_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  void stream(int number, const QByteArray& dictionary, const QByteArray& deflatedData) {
    offsets_[number - 1] = out_.size();
    out_ += QByteArray::number(number) + " 0 obj\n<< " + dictionary +
            " /Filter /FlateDecode /Length " + QByteArray::number(deflatedData.size()) +
            " >>\nstream\n" + deflatedData + "\nendstream\nendobj\n";
  }
  QByteArray finish(int root, int info) {
    const qsizetype table = out_.size();
    out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets_)
      out_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " +
            QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
            " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return out_;
  }

 private:
  QByteArray out_;
  QList<qsizetype> offsets_;
};

QByteArray ref(int number) {
  return QByteArray::number(number) + " 0 R";
}

QByteArray toUnicodeMap(const SubFont& font) {
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n" +
      QByteArray(font.cid ? "<0000> <FFFF>" : "<00> <FF>") + "\nendcodespacerange\n";
  for (qsizetype start = 0; start < font.unicode.size(); start += 100) {
    const qsizetype n = std::min<qsizetype>(100, font.unicode.size() - start);
    map += QByteArray::number(n) + " beginbfchar\n";
    for (qsizetype i = start; i < start + n; ++i) {
      const char32_t c = font.unicode[i];
      const QString s = QString::fromUcs4(&c, 1);
      QByteArray hex;
      for (QChar u : s) hex += QByteArray::number(u.unicode(), 16).rightJustified(4, '0');
      const qsizetype code = font.cid ? i + 1 : i + kFirstCode;
      map += '<' + QByteArray::number(code, 16).rightJustified(font.cid ? 4 : 2, '0') + "> <" +
             hex + ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The glyph numbers of a composite glyph's parts, each with the offset of
// its number in the glyph's bytes.
QList<std::pair<unsigned, qsizetype>> componentsOf(const QByteArray& glyph) {
  QList<std::pair<unsigned, qsizetype>> parts;
  if (glyph.size() < 10 || qint16(u16(glyph, 0)) >= 0) return parts;
  constexpr quint16 kWordArguments = 0x1, kScale = 0x8, kMore = 0x20, kXYScale = 0x40,
                    kTwoByTwo = 0x80;
  qsizetype at = 10;
  quint16 flags = kMore;
  while ((flags & kMore) && at + 4 <= glyph.size()) {
    flags = u16(glyph, at);
    parts.append({u16(glyph, at + 2), at + 2});
    at += 4 + ((flags & kWordArguments) ? 4 : 2);
    at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
  }
  return parts;
}

// A TrueType font program of the glyphs, renumbered from 1 in their order
// (0 is the face's missing-glyph box), with the parts of composite glyphs
// after them. Returns the program and each new glyph's advance.
std::pair<QByteArray, QList<int>> trueTypeSubset(Face& f, const QList<unsigned>& used) {
  FontLibrary& library = FontLibrary::instance();
  QList<unsigned> old{0};
  QHash<unsigned, int> renumbered{{0, 0}};
  // Each used glyph takes the next number, the missing-glyph box too: the
  // text's codes count on it.
  for (unsigned g : used) {
    if (!renumbered.contains(g)) renumbered.insert(g, static_cast<int>(old.size()));
    old.append(g);
  }
  QList<QByteArray> glyphs;
  for (qsizetype i = 0; i < old.size(); ++i) {
    QByteArray data = library.glyphData(f, old[i]);
    for (const auto& [part, at] : componentsOf(data)) {
      if (!renumbered.contains(part)) {
        renumbered.insert(part, static_cast<int>(old.size()));
        old.append(part);
      }
      put16(data, at, quint32(renumbered.value(part)));
    }
    glyphs.append(data);
  }
  const QByteArray& hmtxOld = f.tables[TTAG_hmtx];
  const int metricsOld = u16(f.tables[TTAG_hhea], 34);
  QByteArray glyf, loca, hmtx;
  QList<int> advances;
  for (qsizetype i = 0; i < old.size(); ++i) {
    append32(loca, quint32(glyf.size()));
    glyf += glyphs[i];
    while (glyf.size() % 4) glyf += '\0';
    const int g = static_cast<int>(old[i]);
    const int advance = u16(hmtxOld, std::min(g, metricsOld - 1) * 4);
    const int lsb = g < metricsOld ? u16(hmtxOld, g * 4 + 2)
                                   : u16(hmtxOld, metricsOld * 4 + (g - metricsOld) * 2);
    append16(hmtx, quint32(advance));
    append16(hmtx, quint32(lsb));
    advances.append(advance);
  }
  append32(loca, quint32(glyf.size()));
  QByteArray head = f.tables[TTAG_head];
  put16(head, 8, 0);  // the checksum adjustment, which nothing reads here
  put16(head, 10, 0);
  put16(head, 50, 1);  // long offsets
  QByteArray hhea = f.tables[TTAG_hhea];
  put16(hhea, 34, quint32(old.size()));
  QByteArray maxp = f.tables[TTAG_maxp];
  put16(maxp, 4, quint32(old.size()));

  QList<std::pair<FT_ULong, QByteArray>> tables = {{TTAG_glyf, glyf}, {TTAG_head, head},
                                                   {TTAG_hhea, hhea}, {TTAG_hmtx, hmtx},
                                                   {TTAG_loca, loca}, {TTAG_maxp, maxp}};
  for (FT_ULong tag : {TTAG_cvt, TTAG_fpgm, TTAG_prep})
    if (f.tables.contains(tag)) tables.append({tag, f.tables[tag]});
  std::sort(tables.begin(), tables.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const int n = static_cast<int>(tables.size());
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
  qsizetype offset = 12 + 16 * n;
  QByteArray body;
  for (const auto& [tag, data] : tables) {
    QByteArray padded = data;
    while (padded.size() % 4) padded += '\0';
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    append32(font, quint32(tag));
    append32(font, sum);
    append32(font, quint32(offset + body.size()));
    append32(font, quint32(data.size()));
    body += padded;
  }
  return {font + body, advances};
}

QByteArray thousandths(double v) {
  QByteArray out;
  appendNumber(out, v);
  return out;
}

// A Type 0 font over a TrueType subset, its codes the new glyph numbers.
void writeTrueTypeFont(ObjectWriter& w, int number, int index, const SubFont& font) {
  Face& f = *font.face;
  QList<unsigned> used;
  for (quint64 key : font.keys) used.append(unsigned(key & 0xffffffffu));
  const auto [program, advances] = trueTypeSubset(f, used);
  const double k = 1000.0 / f.unitsPerEm;
  QByteArray widths;
  for (qsizetype i = 1; i <= font.keys.size(); ++i) widths += ' ' + thousandths(advances[i] * k);
  // A subset's name: six capital letters of its own, then the face's name.
  QByteArray tag = "NAAAAA";
  for (int i = 5, v = index; i >= 1 && v > 0; --i, v /= 26) tag[i] = char('A' + v % 26);
  QByteArray name = FT_Get_Postscript_Name(f.face);
  if (name.isEmpty()) name = "Font";
  const QByteArray baseFont = '/' + tag + '+' + name;
  const FT_Face face = f.face;

  const int file = w.reserve();
  w.stream(file, "/Length1 " + QByteArray::number(program.size()), deflated(program));
  const int descriptor = w.reserve();
  w.object(descriptor, "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags 4 /FontBBox [" +
                           thousandths(f.bbox.xMin * k) + ' ' + thousandths(f.bbox.yMin * k) + ' ' +
                           thousandths(f.bbox.xMax * k) + ' ' + thousandths(f.bbox.yMax * k) +
                           "] /ItalicAngle 0 /Ascent " + thousandths(face->ascender * k) +
                           " /Descent " + thousandths(face->descender * k) + " /CapHeight " +
                           thousandths(face->ascender * k) + " /StemV 80 /FontFile2 " + ref(file) +
                           " >>");
  const int cidFont = w.reserve();
  w.object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
                        ">> /FontDescriptor " +
                        ref(descriptor) + " /DW " + thousandths(advances[0] * k) + " /W [1 [" +
                        widths.mid(1) + "]] /CIDToGIDMap /Identity >>");
  const int toUnicode = w.reserve();
  w.stream(toUnicode, QByteArray(), deflated(toUnicodeMap(font)));
  w.object(number, "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont +
                       " /Encoding /Identity-H /DescendantFonts [" + ref(cidFont) +
                       "] /ToUnicode " + ref(toUnicode) + " >>");
}

void writeFont(ObjectWriter& w, int number, int index, const SubFont& font) {
  if (font.cid) {
    writeTrueTypeFont(w, number, index, font);
    return;
  }
  FontLibrary& library = FontLibrary::instance();
  const int m = font.face->unitsPerEm * 3 / 5;
  const int mProc = w.reserve();
  w.stream(mProc, QByteArray(), deflated(QByteArray::number(m) + " 0 d0\n"));
  QByteArray procs = "<< /m " + ref(mProc);
  QByteArray names = " /m";
  QByteArray widths = ' ' + QByteArray::number(m);
  for (qsizetype i = 0; i < font.keys.size(); ++i) {
    const quint64 key = font.keys[i];
    const Glyph& g = library.glyph(*font.face, unsigned(key & 0xffffffffu), ((key >> 32) & 1) != 0);
    const int proc = w.reserve();
    w.stream(proc, QByteArray(), g.stream);
    const QByteArray name = "/g" + QByteArray::number(i + kFirstCode);
    procs += ' ' + name + ' ' + ref(proc);
    names += ' ' + name;
    widths += ' ' + QByteArray::number(g.advance);
  }
  const int charProcs = w.reserve();
  w.object(charProcs, procs + " >>");
  const int toUnicode = w.reserve();
  w.stream(toUnicode, QByteArray(), deflated(toUnicodeMap(font)));
  // Across, the face's box; up and down, its ascent and descent, which is
  // what a reader takes for the height of a line of its text.
  const FT_BBox& b = font.face->bbox;
  const FT_Face f = font.face->face;
  const QByteArray scale = QByteArray::number(1.0 / font.face->unitsPerEm, 'g', 12);
  w.object(number, "<< /Type /Font /Subtype /Type3 /FontBBox [" + QByteArray::number(b.xMin) + ' ' +
                       QByteArray::number(f->descender) + ' ' + QByteArray::number(b.xMax) + ' ' +
                       QByteArray::number(f->ascender) + "] /FontMatrix [" + scale + " 0 0 " +
                       scale + " 0 0] /CharProcs " + ref(charProcs) +
                       " /Encoding << /Type /Encoding /Differences [1" + names +
                       "] >> /FirstChar 1 /LastChar " +
                       QByteArray::number(font.keys.size() + kFirstCode - 1) + " /Widths [" +
                       widths.mid(1) + "] /ToUnicode " + ref(toUnicode) + " /Resources << >> >>");
}

}  // namespace

const QList<std::pair<QString, QString>>& fontSubstitutes() {
  static const QList<std::pair<QString, QString>> pairs = {
      {u"ＭＳ ゴシック"_s, QStringLiteral("IPAGothic")},
      {u"ＭＳ 明朝"_s, QStringLiteral("IPAMincho")},
      {u"ＭＳ Ｐゴシック"_s, QStringLiteral("IPAPGothic")},
      {u"ＭＳ Ｐ明朝"_s, QStringLiteral("IPAPMincho")},
  };
  return pairs;
}

std::optional<PdfFontMetrics> pdfFontMetrics(const FontSpec& font) {
  FontLibrary& library = FontLibrary::instance();
  std::lock_guard lock(library.mutex);
  Face* face = library.faceOf(font.family);
  if (!face) return std::nullopt;
  const int size = pixelSizeOf(font.pointSize);
  return PdfFontMetrics{size, library.ascent(*face, size)};
}

PdfDocument writePdf(int pageCount, const std::function<void(Canvas&, int page)>& draw,
                     const PdfPictureReader& pictures) {
  Resources resources;
  PdfCanvas canvas(resources, pictures);
  QList<QByteArray> contents;
  // A document has at least one page, blank if nothing is drawn on it.
  for (int page = 0; page < std::max(1, pageCount); ++page) {
    canvas.startPage();
    if (page < pageCount) draw(canvas, page);
    contents.append(deflated(canvas.content()));
    if (contents.back().isEmpty() && resources.error.isEmpty())
      resources.error = u"ページを圧縮できません。"_s;
  }
  if (!resources.error.isEmpty()) return PdfDocument{{}, resources.error};

  ObjectWriter w;
  const int catalog = w.reserve();
  const int pages = w.reserve();
  const int info = w.reserve();
  const int shared = w.reserve();
  QByteArray fonts;
  {
    std::lock_guard lock(FontLibrary::instance().mutex);
    for (size_t i = 0; i < resources.fonts.size(); ++i) {
      const int number = w.reserve();
      writeFont(w, number, static_cast<int>(i), resources.fonts[i]);
      fonts += " /F" + QByteArray::number(static_cast<qsizetype>(i)) + ' ' + ref(number);
    }
  }
  QByteArray images;
  for (qsizetype i = 0; i < resources.pictures.size(); ++i) {
    const PdfPicture& p = resources.pictures[i];
    const int number = w.reserve();
    w.stream(number,
             "/Type /XObject /Subtype /Image /Width " + QByteArray::number(p.width) + " /Height " +
                 QByteArray::number(p.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
             deflated(p.rgb));
    images += " /Im" + QByteArray::number(i) + ' ' + ref(number);
  }
  w.object(shared, "<< /ProcSet [/PDF /Text /ImageC] /Font <<" + fonts + " >> /XObject <<" +
                       images + " >> >>");
  QByteArray kids;
  for (const QByteArray& content : contents) {
    const int stream = w.reserve();
    w.stream(stream, QByteArray(), content);
    const int page = w.reserve();
    w.object(page, "<< /Type /Page /Parent " + ref(pages) + " /MediaBox [0 0 " +
                       QByteArray::number(kPageWidthPt) + ' ' + QByteArray::number(kPageHeightPt) +
                       "] /Resources " + ref(shared) + " /Contents " + ref(stream) + " >>");
    kids += ' ' + ref(page);
  }
  w.object(pages, "<< /Type /Pages /Kids [" + kids.mid(1) + "] /Count " +
                      QByteArray::number(contents.size()) + " >>");
  w.object(catalog, "<< /Type /Catalog /Pages " + ref(pages) + " >>");
  w.object(info, "<< /Creator " + utf16Hex(programTitle()) + " /Producer " +
                     utf16Hex(programTitle()) + " >>");
  return PdfDocument{w.finish(catalog, info), {}};
}

}  // namespace narabe
