#include "files/savedfiles.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"
#include "store/storefile.h"
#include "core/workfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace narabe {

namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

// The store check reads at most this many items; a true set holds at most
// 1328 of them.
constexpr int kFewestItems = 1021;
constexpr int kMostItems = 1328;

QString countMismatch() {
  return u8("データ数が合っていません。ファイルは開けません。");
}

}  // namespace

QString stemOf(const QString& mainPath) {
  const qsizetype slash = mainPath.lastIndexOf(u'/');
  const qsizetype dot = mainPath.indexOf(u'.', slash + 1);
  return dot < 0 ? mainPath + u'.' : mainPath.left(dot + 1);
}

QString companionOf(const QString& mainPath, const char* extension) {
  return stemOf(mainPath) + QString::fromLatin1(extension);
}

QString defaultSaveName(const QDate& sunDay) {
  return sunDay.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".dat");
}

ContentCheck checkContent(const QByteArray& bytes) {
  ContentCheck c;
  c.bytes = bytes;
  c.items = readStoreItems(bytes);
  const qsizetype count = c.items.size();
  if (count < kFewestItems || count > kMostItems) {
    c.text = countMismatch();
    return c;
  }
  const double n = leadingNumber(c.items[0]);
  const bool countOk = n >= 1 && n <= 30 && n == std::trunc(n) &&
                       leadingNumber(c.items[static_cast<qsizetype>(n) + 7]) == n;
  if (!countOk) {
    c.text = u8("登録人数が正常値でありません。ファイルは開けません。");
    return c;
  }
  const qsizetype members = static_cast<qsizetype>(n);
  if (count != 2 * members + kStoreFileFixedItems) {
    c.text = countMismatch();
    return c;
  }
  c.valid = true;
  c.text = c.items[2 * members + 8] + u8("年") + c.items[2 * members + 9] + u8("月") +
           c.items[2 * members + 10] + u8("日") + u8("を日曜日とするデータです。開いて下さい。");
  return c;
}

ContentCheck checkFile(const QString& path) {
  const FileRead file = readDataFile(path);
  switch (file.state) {
    case FileRead::State::Missing: {
      ContentCheck c;
      c.text = u8("ファイルが見つかりません。");
      return c;
    }
    case FileRead::State::Unreadable: {
      ContentCheck c;
      c.text = u8("ファイルを読み込めませんでした。") + file.reason;
      return c;
    }
    default:
      return checkContent(file.bytes);
  }
}

SaveName saveName(const QString& typed) {
  SaveName result;
  const QString name = typed.trimmed();
  if (name.isEmpty()) {
    result.refusal = u8("ファイル名を入力して下さい。");
    return result;
  }
  result.name = name.contains(u'.') ? name : name + QStringLiteral(".dat");
  return result;
}

std::optional<Notice> saveSchedule(const QString& dataDir, const QString& mainPath) {
  QList<FileContent> files;
  if (QFileInfo::exists(mainPath)) {
    const FileRead old = readDataFile(mainPath);
    if (old.state != FileRead::State::Ok)
      return unreadableNotice(mainPath,
                              old.reason.isEmpty() ? u8("ファイルエラーです。") : old.reason);
    files.append({companionOf(mainPath, "bak"), old.bytes});
  }
  const QString targets[3] = {mainPath, companionOf(mainPath, "dt2"), companionOf(mainPath, "dt3")};
  QStringList stale;
  for (int k = 1; k <= kStoreCount; ++k) {
    const QString source = storeFilePath(dataDir, k);
    const FileRead store = readDataFile(source);
    if (store.state == FileRead::State::Missing && k > 1) {
      stale.append(targets[k - 1]);
      continue;
    }
    if (store.state != FileRead::State::Ok)
      return unreadableNotice(source,
                              store.reason.isEmpty() ? u8("ファイルエラーです。") : store.reason);
    files.append({targets[k - 1], store.bytes});
  }
  if (auto failure = writeFilesAtomically(files)) return failure;
  for (const QString& path : stale)
    if (QFileInfo::exists(path) && !QFile::remove(path))
      return caution(u8("ファイルを削除できませんでした。") + QStringLiteral("\r\n") +
                     QDir::toNativeSeparators(path));
  return std::nullopt;
}

std::optional<Notice> copyScheduleToStores(const QString& dataDir, const QString& mainPath,
                                           const ContentCheck& check) {
  // The main file goes over store 1 exactly as it was checked.
  QList<FileContent> files{{storeFilePath(dataDir, 1), check.bytes}};
  const char* const extensions[2] = {"dt2", "dt3"};
  for (int k = 2; k <= kStoreCount; ++k) {
    const QString companion = companionOf(mainPath, extensions[k - 2]);
    const FileRead file = readDataFile(companion);
    if (file.state == FileRead::State::Missing) continue;  // that store keeps its file
    if (file.state != FileRead::State::Ok)
      return unreadableNotice(companion,
                              file.reason.isEmpty() ? u8("ファイルエラーです。") : file.reason);
    files.append({storeFilePath(dataDir, k), file.bytes});
  }
  return writeFilesAtomically(files);
}

Store storeFromCheckedFile(const ContentCheck& check) {
  Store store;
  storeFromItems(check.items, store);
  SlotArray times = store.week.f_hairetsu();
  correctTimes(times);
  store.week.gyaku_hairetsu(times);
  return store;
}

std::optional<Notice> deleteSchedule(const QString& mainPath) {
  for (const QString& path :
       {mainPath, companionOf(mainPath, "dt2"), companionOf(mainPath, "dt3")}) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
      return caution(u8("ファイルを削除できませんでした。") + QStringLiteral("\r\n") +
                     QDir::toNativeSeparators(path));
  }
  return std::nullopt;
}

}  // namespace narabe
