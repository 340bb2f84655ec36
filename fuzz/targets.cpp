/*
 * Fuzz targets that feed raw bytes to the program's readers: line records, the startup working
 * files, store files, the options file and the font subsetter. Every loaded store goes through
 * exercise, which runs the pay calculation, all four list builders and the store file encoding.
 * The file-based targets share one temporary folder for the whole process and write their input
 * into it first. tinyTrueType builds the small font that the seed tool writes after two control
 * bytes.
 */
#include "fuzz/targets.h"

#include "core/linerecord.h"
#include "core/workfiles.h"
#include "options/optionset.h"
#include "pay/summarylines.h"
#include "platform/pdf/sfnt.h"
#include "store/store.h"
#include "store/storefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace narabe::fuzz {

namespace {

QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// One folder for the whole run; each input rewrites what it holds.
const QString& scratchDir() {
  static QTemporaryDir dir;
  static const QString path = dir.path();
  return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Everything the loaded store feeds: the pay figures and every list line.
void exercise(const Store& store) {
  const PayResult pay = calculatePay(store.week, store.roster, store.options);
  (void)weekdaySummaryLines(pay, store.week);
  (void)memberSummaryLines(pay, store.roster);
  (void)weekdayDetailLines(pay, store.week, store.options);
  (void)memberDetailLines(pay, store.week, store.roster, store.options);
  (void)storeFileRecord(store).encoded();
}

}  // namespace

void lineRecord(const uint8_t* data, size_t size) {
  LineReader in(bytesOf(data, size));
  // The first byte's low bit picks whether reading starts with a number or a string; after that,
  // each read switches to the other.
  bool asNumber = size > 0 && (data[0] & 1);
  while (!in.atEnd()) {
    if (asNumber)
      (void)roundHalfEven(in.readNumber());
    else
      (void)in.readString();
    asNumber = !asNumber;
  }
}

void startupLoad(const uint8_t* data, size_t size) {
  const QString dir = scratchDir();
  const QStringList paths = workingFilePaths(dir);
  const QByteArray all = bytesOf(data, size);
  QList<QByteArray> parts;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = all.indexOf(kSectionSeparator, from);
    if (at < 0) {
      parts.append(all.mid(from));
      break;
    }
    parts.append(all.mid(from, at - from));
    // The cursor skips the separator; sizeof less one is its length without the terminating null
    // when it is a character array.
    from = at + qsizetype(sizeof(kSectionSeparator) - 1);
  }
  // Parts past the number of paths are ignored, and paths with no part are removed, so the loader
  // also meets missing files.
  for (qsizetype i = 0; i < paths.size(); ++i) {
    if (i < parts.size())
      writeFile(paths[i], parts[i]);
    else
      QFile::remove(paths[i]);
  }
  Store store;
  const StartupLoad loaded = loadWorkingStore(
      dir, store, [](const Notice&) {}, false);
  if (!loaded.fatal) exercise(store);
}

void storeFile(const uint8_t* data, size_t size) {
  Store store;
  storeFromItems(readStoreItems(bytesOf(data, size)), store);
  exercise(store);
}

void optionsAndCommission(const uint8_t* data, size_t size) {
  const QString dir = scratchDir();
  writeFile(dataFilePath(dir, kOptFile), bytesOf(data, size));
  OptionSet options;
  loadOptFile(dir, options, [](const Notice&) {});
  for (double sales : {0.0, 1.0, 100.0, 12345.0, -500.0, 999999.0})
    (void)commission(options, sales);
  for (const QString& text : options.atai_str) (void)atai(text);
}

void trueTypeSubset(const uint8_t* data, size_t size) {
  if (size < 2) return;
  // Byte 0 gives the number of glyphs to request (0–63); byte 1's parity goes to readSfnt and also
  // offsets the glyph ids; the rest is the font.
  const int count = data[0] % 64;
  const QByteArray font = bytesOf(data + 2, size - 2);
  const auto sfnt = pdf::readSfnt(font, data[1] % 2);
  if (!sfnt) return;
  QList<unsigned> glyphs;
  for (int g = 0; g < count; ++g) {
    // Ids run up to glyphCount + 1, so out-of-range ids are requested too; with 3 glyphs, byte 1 =
    // 2 and g = 1, the id is 9 % 5 = 4.
    const unsigned glyph = static_cast<unsigned>((g * 7 + data[1]) % (sfnt->glyphCount + 2));
    pdf::glyphUsable(*sfnt, glyph);
    pdf::advanceOf(*sfnt, glyph);
    glyphs.append(glyph);
  }
  if (const auto subset = pdf::subsetTrueType(*sfnt, glyphs)) {
    // What the subsetter makes, it must read back.
    if (!pdf::readSfnt(subset->program)) __builtin_trap();
  }
}

namespace {

// Big-endian: put16(b, 500) appends 0x01 then 0xF4.
void put16(QByteArray& b, int v) {
  b += char(v >> 8 & 0xff);
  b += char(v & 0xff);
}

}  // namespace

QByteArray tinyTrueType() {
  using pdf::sfntTag;
  QByteArray square;  // one contour of four on-curve points, 100..500
  for (int v : {1, 100, 100, 500, 500, 3, 0}) put16(square, v);
  square += QByteArray(4, '\x01');  // on curve, 16-bit deltas
  for (int x : {100, 400, 0, -400}) put16(square, x);
  for (int y : {100, 0, 400, 0}) put16(square, y);
  QByteArray moved;  // the square at (50, 200): words, x/y offsets
  for (int v : {-1, 150, 300, 550, 700, 0x0003, 1, 50, 200}) put16(moved, v);
  QByteArray glyf, loca;
  for (const QByteArray& g : {QByteArray(), square, moved}) {
    // loca holds glyf offsets halved, which is why each glyph is padded to even length: the
    // entries come out as 0, 0, 17 (34 bytes of square) and 26 (plus 18 bytes of moved).
    put16(loca, static_cast<int>(glyf.size() / 2));
    glyf += g;
    if (glyf.size() % 2) glyf += '\0';
  }
  put16(loca, static_cast<int>(glyf.size() / 2));
  QByteArray head;
  for (int v : {1, 0, 1, 0, 0, 0, 0x5F0F, 0x3CF5, 0, 1000}) put16(head, v);
  head += QByteArray(16, '\0');  // created, modified
  for (int v : {0, 0, 700, 900, 0, 8, 2, 0, 0}) put16(head, v);
  QByteArray hhea;
  for (int v : {1, 0, 800, -200, 0, 700, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, 3}) put16(hhea, v);
  QByteArray maxp;
  for (int v : {1, 0, 3, 4, 1, 4, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1}) put16(maxp, v);
  QByteArray hmtx;
  for (int v : {600, 0, 600, 100, 700, 150}) put16(hmtx, v);
  return pdf::assembleSfnt({{sfntTag("glyf"), glyf},
                            {sfntTag("head"), head},
                            {sfntTag("hhea"), hhea},
                            {sfntTag("hmtx"), hmtx},
                            {sfntTag("loca"), loca},
                            {sfntTag("maxp"), maxp}});
}

}  // namespace narabe::fuzz
