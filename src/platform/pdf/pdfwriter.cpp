/*
 * Renders pages drawn through the Canvas interface into a PDF file for an A4 page. writePdf hands
 * a PdfCanvas to the draw callback once per page; the canvas turns each primitive into content
 * operators in 1200 dpi device pixels and gathers fonts and pictures into one Resources shared by
 * every page. For text, each character gets a glyph from the requested face or a fallback, and
 * Resources assigns it a code in a sub-font: a Type 0 font over a TrueType subset with two-byte
 * codes, or a Type 3 font of up to 254 one-byte codes. Only after every page is drawn and no error
 * is recorded are the objects written: catalog, page tree, info and shared resources reserved
 * first, then fonts, pictures and page streams.
 */
#include "platform/pdf/pdfwriter.h"

#include "platform/messagebox.h"
#include "platform/printer.h"

#include "platform/pdf/fontlibrary.h"
#include "platform/pdf/pdfobjects.h"
#include "platform/pdf/sfnt.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

using namespace pdf;

// The page as a 1200 dpi printer sees A4: 595 x 842 points.
constexpr int kPageWidthPt = 595;
constexpr int kPageHeightPt = 842;
// 595 × 1200 / 72 = 9916.67, rounded to 9917 pixels across; the height is 842 × 1200 / 72 =
// 14033.33, so 14033.
const int kDeviceWidth = static_cast<int>(std::lround(kPageWidthPt * kDpi / 72.0));
const int kDeviceHeight = static_cast<int>(std::lround(kPageHeightPt * kDpi / 72.0));
// Codes 2..255 of a Type 3 font draw glyphs. Code 0 stays unused, as some
// readers skip it; code 1 is an empty glyph named "m" and 0.6 em wide, for
// readers that guess the size of a Type 3 font's text from its "m" (a wrong
// guess puts the boxes of found words off the text).
constexpr int kFirstCode = 2;
// Codes 2 through 255 give 254 glyphs per Type 3 font.
constexpr int kCodesPerFont = 254;

// A font of one face: a TrueType subset, whose codes are its two-byte glyph
// numbers, or else a Type 3 font of up to 254 glyph outlines.
struct SubFont {
  Face* face = nullptr;
  bool cid = false;
  // Code kFirstCode + k (cid: 1 + k) draws keys[k]: a glyph number, bit 32
  // for a made-up bold, and from bit 33 the character a missing glyph stands for.
  QList<quint64> keys;
  // unicode runs parallel to keys and feeds the ToUnicode map.
  QList<char32_t> unicode;
  // The reverse of keys, from key to code.
  QHash<quint64, int> codeOf;
};

// The document's fonts and pictures; every page uses the same resources.
struct Resources {
  std::vector<SubFont> fonts;
  // Points at the newest sub-font of the pair, the only one that still gets new glyphs.
  QHash<std::pair<Face*, bool>, int> openFont;  // (face, cid) -> its font with codes left
  QList<PdfPicture> pictures;
  QString error;

  // The font and code that draw a glyph of the face.
  std::pair<int, int> codeOf(Face* face, bool cid, quint64 key, char32_t c) {
    // -1 when the face has no sub-font of this kind yet.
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
    // Two-byte codes run from 1 to 0xfffe; Type 3 fonts hold kCodesPerFont.
    const qsizetype room = cid ? 0xfffe : kCodesPerFont;
    // A full sub-font is left as it is and a new one opened; for example, a face's 255th distinct
    // Type 3 glyph starts a second font, while the first 254 are still found by the loop above.
    if (font < 0 || fonts[static_cast<size_t>(font)].keys.size() >= room) {
      fonts.push_back(SubFont{face, cid, {}, {}, {}});
      font = static_cast<int>(fonts.size()) - 1;
      openFont.insert({face, cid}, font);
    }
    SubFont& s = fonts[static_cast<size_t>(font)];
    s.keys.append(key);
    s.unicode.append(c);
    // The first key gets code 1 in a cid font and 2 in a Type 3 font.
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
    // Each page's stream starts from the default graphics state, so the remembered colours and
    // width are forgotten and re-emitted on first use.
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
    // Clearing paints a white page-sized rectangle over what came before; the earlier operators
    // stay in the stream.
    appendNumbers(content_, {0, 0, double(kDeviceWidth), double(kDeviceHeight)}, "re f");
  }

  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override {
    // RG is emitted only when the stroke colour changes.
    if (!stroke_ || !(*stroke_ == colour)) {
      appendNumbers(content_, {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0}, "RG");
      stroke_ = colour;
    }
    // The width is in device pixels because of the page's cm; -1 after startPage forces the first
    // w.
    if (widthPx != lineWidth_) {
      appendNumbers(content_, {double(widthPx)}, "w");
      lineWidth_ = widthPx;
    }
    // kSx and kSy scale canvas coordinates into device pixels.
    appendNumbers(content_, {x1 * kSx, y1 * kSy}, "m");
    appendNumbers(content_, {x2 * kSx, y2 * kSy}, "l S");
  }

  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    setFill(colour);
    // The smaller corner and absolute sizes give re a positive width and height whatever order the
    // corners come in.
    const double left = std::min(x1, x2) * kSx, top = std::min(y1, y2) * kSy;
    appendNumbers(content_, {left, top, std::abs(x2 - x1) * kSx, std::abs(y2 - y1) * kSy}, "re f");
  }

  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override {
    // The lock is held for the whole string, since the library's caches and faces are shared.
    std::lock_guard lock(FontLibrary::instance().mutex);
    FontLibrary& library = FontLibrary::instance();
    Face* face = library.faceOf(font.family);
    if (!face) {
      // Nothing is drawn; the recorded error later makes writePdf return no document.
      resources_.error = u"文字を描くフォントが見つかりません。"_s;
      return;
    }
    const int size = pixelSizeOf(font.pointSize);
    // y is the text's top edge, so the baseline sits one ascent below it.
    const double baseline = y * kSy + library.ascent(*face, size);
    double pen = x * kSx;
    setFill(colour);
    content_ += "BT\n";
    int currentFont = -1;
    QByteArray codes;
    // A run of codes in one sub-font goes out as a single hex string.
    const auto flush = [&] {
      if (codes.isEmpty()) return;
      content_ += '<' + codes.toHex() + "> Tj\n";
      codes.clear();
    };
    for (const char32_t c : text.toUcs4()) {
      // Control characters, including tab and newline, are dropped and do not move the pen.
      if (c < 0x20) continue;
      Face* use = face;
      unsigned index = library.glyphIndex(*face, c);
      // With no fallback face, the character keeps the face's missing-glyph box at index 0.
      if (index == 0)
        if (Face* other = library.fallbackFor(c)) {
          use = other;
          index = library.glyphIndex(*other, c);
        }
      // A made-up bold has no glyphs in the face's own font program.
      const bool cid = !font.bold && library.embeds(*use, index);
      const int advance =
          cid ? advanceOf(*use->sfnt, index) : library.glyph(*use, index, font.bold).advance;
      // Characters without a glyph share the missing-glyph box, but each
      // keeps a code of its own, so that copied text keeps them apart.
      const quint64 key = index | (quint64(font.bold) << 32) | (index == 0 ? quint64(c) << 33 : 0);
      const auto [sub, code] = resources_.codeOf(use, cid, key, c);
      // A new sub-font needs Tf, and Tm sets the position afresh at the pen, which this loop
      // tracks from the same advances the reader uses.
      if (sub != currentFont) {
        flush();
        content_ += "/F" + QByteArray::number(sub) + " 1 Tf\n";
        // Upright in the downward device space; a slant for italic.
        appendNumbers(
            content_,
            {double(size), 0, font.italic ? 0.2 * size : 0.0, -double(size), pen, baseline}, "Tm");
        currentFont = sub;
      }
      // Two-byte codes high byte first; Type 3 codes are one byte.
      if (cid) codes += char(code >> 8);
      codes += char(code & 0xff);
      // An advance of 1000 units in a 2048-unit em at size 150 moves the pen by about 73.24
      // pixels.
      pen += advance * double(size) / use->unitsPerEm;
    }
    flush();
    content_ += "ET\n";
  }

  void image(double x1, double y1, double x2, double y2, const QImage& picture) override {
    std::optional<PdfPicture> pixels;
    if (pictures_) pixels = pictures_(picture);
    // The reader may be empty or give a bad picture; a 4 × 2 picture needs exactly 24 RGB bytes.
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->rgb.size() != qsizetype(pixels->width) * pixels->height * 3) {
      resources_.error = u"絵を描けません。"_s;
      return;
    }
    // Each call adds its own picture, even when the same picture is drawn again.
    resources_.pictures.append(*pixels);
    const double left = std::min(x1, x2) * kSx, top = std::min(y1, y2) * kSy;
    const double w = std::abs(x2 - x1) * kSx, h = std::abs(y2 - y1) * kSy;
    content_ += "q\n";
    // Maps the image's unit square onto the rectangle; -h with top + h turns the image's upward y
    // into the page's downward y.
    appendNumbers(content_, {w, 0, 0, -h, left, top + h}, "cm");
    // The name is the picture's position in the list, matching the /Im names writePdf gives the
    // image objects.
    content_ += "/Im" + QByteArray::number(resources_.pictures.size() - 1) + " Do\nQ\n";
  }

 private:
  void setFill(Rgb colour) {
    // rg is emitted only when the fill colour changes.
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

// The ToUnicode CMap that lets readers copy and search text: one-byte codes for Type 3 fonts,
// two-byte codes for cid fonts.
QByteArray toUnicodeMap(const SubFont& font) {
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n" +
      QByteArray(font.cid ? "<0000> <FFFF>" : "<00> <FF>") + "\nendcodespacerange\n";
  // bfchar blocks are written 100 entries at a time, the most one block may hold.
  for (qsizetype start = 0; start < font.unicode.size(); start += 100) {
    const qsizetype n = std::min<qsizetype>(100, font.unicode.size() - start);
    map += QByteArray::number(n) + " beginbfchar\n";
    for (qsizetype i = start; i < start + n; ++i) {
      const char32_t c = font.unicode[i];
      const QString s = QString::fromUcs4(&c, 1);
      QByteArray hex;
      // A character beyond the BMP becomes a surrogate pair: U+20B9F gives d842df9f.
      for (QChar u : s) hex += QByteArray::number(u.unicode(), 16).rightJustified(4, '0');
      // The same code numbering as Resources::codeOf.
      const qsizetype code = font.cid ? i + 1 : i + kFirstCode;
      map += '<' + QByteArray::number(code, 16).rightJustified(font.cid ? 4 : 2, '0') + "> <" +
             hex + ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// A Type 0 font over a TrueType subset, its codes the new glyph numbers.
// False when the subset could not be made.
bool writeTrueTypeFont(ObjectWriter& w, int number, int index, const SubFont& font) {
  Face& f = *font.face;
  QList<unsigned> used;
  // The low 32 bits are the glyph numbers; cid keys never carry the bold bit.
  for (quint64 key : font.keys) used.append(unsigned(key & 0xffffffffu));
  const std::optional<TrueTypeSubset> subset = subsetTrueType(*f.sfnt, used);
  if (!subset) return false;
  const QByteArray& program = subset->program;
  const QList<int>& advances = subset->advances;
  // Converts font units to the 1000-unit glyph space: 2048 units in a 2048 em become 1000.
  const double k = 1000.0 / f.unitsPerEm;
  QByteArray widths;
  // Codes 1..n take the subset's advances 1..n; advances[0] serves as the default width below.
  for (qsizetype i = 1; i <= font.keys.size(); ++i) widths += ' ' + thousandths(advances[i] * k);
  // A subset's name: six capital letters of its own, then the face's name.
  QByteArray tag = "NAAAAA";
  // The sub-font's index in base 26 fills the last five letters: index 0 gives NAAAAA, 27 gives
  // NAAABB.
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
  return true;
}

// False when the font could not be written.
bool writeFont(ObjectWriter& w, int number, int index, const SubFont& font) {
  if (font.cid) return writeTrueTypeFont(w, number, index, font);
  FontLibrary& library = FontLibrary::instance();
  // The empty "m" glyph is 0.6 em wide: 2048 × 3 / 5 = 1228 units.
  const int m = font.face->unitsPerEm * 3 / 5;
  const int mProc = w.reserve();
  w.stream(mProc, QByteArray(), deflated(QByteArray::number(m) + " 0 d0\n"));
  QByteArray procs = "<< /m " + ref(mProc);
  // Differences start at code 1 with /m, then /g2, /g3 … in key order, matching the codes.
  QByteArray names = " /m";
  QByteArray widths = ' ' + QByteArray::number(m);
  for (qsizetype i = 0; i < font.keys.size(); ++i) {
    const quint64 key = font.keys[i];
    // The procedure comes from the library's cache by glyph index and bold bit; the character bits
    // of missing glyphs play no part here.
    const Glyph& g = library.glyph(*font.face, unsigned(key & 0xffffffffu), ((key >> 32) & 1) != 0);
    const int proc = w.reserve();
    w.stream(proc, QByteArray(), g.stream);
    const QByteArray name = "/g" + QByteArray::number(i + kFirstCode);
    procs += ' ' + name + ' ' + ref(proc);
    names += ' ' + name;
    // Widths stay in font units, as the font matrix below scales by 1 / unitsPerEm.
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
  return true;
}

}  // namespace

std::optional<PdfFontMetrics> pdfFontMetrics(const FontSpec& font) {
  FontLibrary& library = FontLibrary::instance();
  std::lock_guard lock(library.mutex);
  Face* face = library.faceOf(font.family);
  if (!face) return std::nullopt;
  const int size = pixelSizeOf(font.pointSize);
  // The same pixel size and unsnapped ascent that PdfCanvas::text uses to place its baseline.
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
    // An empty deflate result means zlib failed; an earlier error is kept as the one reported.
    if (contents.back().isEmpty() && resources.error.isEmpty())
      resources.error = u"ページを圧縮できません。"_s;
  }
  // Any error stops before an object is written, so no partial file is returned.
  if (!resources.error.isEmpty()) return PdfDocument{{}, resources.error};

  ObjectWriter w;
  // These get numbers 1 to 4 up front, so later objects can refer to them before their bodies are
  // written.
  const int catalog = w.reserve();
  const int pages = w.reserve();
  const int info = w.reserve();
  const int shared = w.reserve();
  QByteArray fonts;
  {
    // Writing fonts reads the library's faces and glyph caches, so it takes the same lock.
    std::lock_guard lock(FontLibrary::instance().mutex);
    for (size_t i = 0; i < resources.fonts.size(); ++i) {
      const int number = w.reserve();
      if (!writeFont(w, number, static_cast<int>(i), resources.fonts[i]))
        return PdfDocument{{}, u"フォントを埋め込めません。"_s};
      // Font i is named /Fi, the name the page content's Tf uses.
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
    // Every page refers to the one shared resources object.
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
  // The catalog is the root and info the info entry in the trailer that finish writes.
  return PdfDocument{w.finish(catalog, info), {}};
}

}  // namespace narabe
