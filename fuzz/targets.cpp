#include "fuzz/targets.h"

#include "core/linerecord.h"
#include "store/store.h"
#include "store/storefile.h"
#include "core/workfiles.h"
#include "options/optionset.h"
#include "pay/summarylines.h"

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
    from = at + qsizetype(sizeof(kSectionSeparator) - 1);
  }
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

}  // namespace narabe::fuzz
