/*
 * Moves schedules between saved sets (a main file with .dt2, .dt3 and .bak companions) and the
 * store files of the data folder. checkFile and checkContent validate a main file and keep its
 * items and exact bytes. openSchedule writes those bytes and any companions over the store files
 * and rebuilds the working files, all in one writeFileGroup call. saveSchedule copies the store
 * files out to a set, queuing the old main file as the backup. The name checks gate the file
 * window before any of these run, and deleteSchedule removes a set.
 */
#include "files/savedfiles.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"
#include "core/workfiles.h"
#include "store/storefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// The store check reads at most this many items; a true set holds at most
// 1328 of them.
constexpr int kFewestItems = 1021;
// The count bounds are tested first, so the lookups of items[0] and items[n + 7] (at most index
// 37) stay inside the list.
constexpr int kMostItems = 1328;

QString countMismatch() {
  return u"データ数が合っていません。ファイルは開けません。"_s;
}

}  // namespace

// The stem ends at the first dot after the last slash. "/d/a.b.dat" gives "/d/a.", so its
// companion is "/d/a.dt2"; "/d/week" gives "/d/week.". With no slash, the search starts at 0.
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
  // The member count n must be a whole number from 1 to 30 and must appear again at index n + 7.
  // Then the total must equal exactly 2n + kStoreFileFixedItems. For n = 3, items[10] must read 3.
  const double n = leadingNumber(c.items[0]);
  const bool countOk = n >= 1 && n <= 30 && n == std::trunc(n) &&
                       leadingNumber(c.items[static_cast<qsizetype>(n) + 7]) == n;
  if (!countOk) {
    c.text = u"登録人数が正常値でありません。ファイルは開けません。"_s;
    return c;
  }
  const qsizetype members = static_cast<qsizetype>(n);
  if (count != 2 * members + kStoreFileFixedItems) {
    c.text = countMismatch();
    return c;
  }
  c.valid = true;
  // The year, month and day of the week's Sunday sit at 2n + 8 to 2n + 10, which is indices 14 to
  // 16 for n = 3.
  c.text = c.items[2 * members + 8] + u"年"_s + c.items[2 * members + 9] + u"月"_s +
           c.items[2 * members + 10] + u"日"_s + u"を日曜日とするデータです。開いて下さい。"_s;
  return c;
}

ContentCheck checkFile(const QString& path) {
  const FileRead file = readDataFile(path);
  switch (file.state) {
    case FileRead::State::Missing: {
      ContentCheck c;
      c.text = u"ファイルが見つかりません。"_s;
      return c;
    }
    case FileRead::State::Unreadable:
    case FileRead::State::TooLarge: {
      ContentCheck c;
      c.text = u"このファイルは読み込めません。"_s + readFailureReason(file);
      return c;
    }
    default:
      // Ok, and any state not listed, goes on to the content check.
      return checkContent(file.bytes);
  }
}

std::optional<QString> fileNameRefusal(const QString& name) {
  // A leading dot also refuses "." and "..". Then slashes, C0 controls and 0x7F to 0x9F are
  // refused.
  if (name.isEmpty() || name.startsWith(u'.')) return unusableNameText();
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u == u'/' || u == u'\\' || u < 0x20 || (u >= 0x7F && u <= 0x9F)) return unusableNameText();
  }
  // The longest name a folder of this system takes, in its own bytes.
  constexpr qsizetype kNameMax = 255;
  // The length is counted in bytes of the local 8-bit encoding, so a multibyte character counts
  // more than once.
  if (QFile::encodeName(name).size() > kNameMax) return tooLongNameText();
  return std::nullopt;
}

bool usableFileName(const QString& name) {
  return !fileNameRefusal(name);
}

QString tooLongNameText() {
  return u"ファイル名が長すぎます。"_s;
}

QString unusableNameText() {
  return u"このファイル名は使えません。別の名前を入力して下さい。"_s;
}

SaveName saveName(const QString& typed) {
  SaveName result;
  const QString name = typed.trimmed();
  if (name.isEmpty()) {
    result.refusal = u"ファイル名を入力して下さい。"_s;
    return result;
  }
  // ".dat" is added only when no dot appears anywhere: "week" becomes "week.dat" with companion
  // "week.dt2". "a.b" stays as typed, and its companions are "a.dt2" and "a.dt3".
  const QString full = name.contains(u'.') ? name : name + QStringLiteral(".dat");
  if (isCompanionName(full) || isBackupName(full)) {
    result.refusal = unusableNameText();
    return result;
  }
  // Every name of the group must fit before anything is written: the
  // companions and the backup can be longer than the main name.
  for (const QString& member :
       {name, full, companionOf(full, "dt2"), companionOf(full, "dt3"), companionOf(full, "bak")}) {
    if (const auto refusal = fileNameRefusal(member)) {
      result.refusal = *refusal;
      return result;
    }
  }
  result.name = full;
  return result;
}

std::optional<Notice> saveSchedule(const QString& dataDir, const QString& mainPath) {
  QList<FileContent> files;
  const FileRead old = readDataFile(mainPath);
  if (old.state == FileRead::State::Ok) {
    files.append({companionOf(mainPath, "bak"), old.bytes});
  } else if (old.state != FileRead::State::Missing) {
    return cannotWriteNotice(mainPath, readFailureReason(old));
  }
  // The main file and the dt2 and dt3 companions take stores 1 to 3 in that order.
  const QString targets[3] = {mainPath, companionOf(mainPath, "dt2"), companionOf(mainPath, "dt3")};
  QStringList stale;
  for (int k = 1; k <= kStoreCount; ++k) {
    const QString source = storeFilePath(dataDir, k);
    const FileRead store = readDataFile(source);
    // Only stores 2 and 3 may be missing. A missing store 1 falls through to the read failure
    // below.
    if (store.state == FileRead::State::Missing && k > 1) {
      stale.append(targets[k - 1]);
      continue;
    }
    if (store.state != FileRead::State::Ok)
      return cannotReadNotice(source, readFailureReason(store));
    files.append({targets[k - 1], store.bytes});
  }
  QStringList removals;
  // A stale companion is queued for removal only when something exists at its path. A path that is
  // not a plain file refuses the whole save before anything is written.
  for (const QString& path : stale) {
    const FileRead probe = probeDataFile(path);
    if (probe.state == FileRead::State::Missing) continue;
    if (!QFileInfo(path).isFile()) return cannotWriteNotice(path, readFailureReason(probe));
    removals.append(path);
  }
  return writeFileGroup(dataDir, FileGroup{files, removals, mainPath});
}

OpenedSchedule openSchedule(const QString& dataDir, const QString& mainPath,
                            const ContentCheck& check) {
  OpenedSchedule opened;
  // The main file goes over store 1 exactly as it was checked.
  QList<FileContent> files{{storeFilePath(dataDir, 1), check.bytes}};
  const char* const extensions[2] = {"dt2", "dt3"};
  for (int k = 2; k <= kStoreCount; ++k) {
    const QString companion = companionOf(mainPath, extensions[k - 2]);
    const FileRead file = readDataFile(companion);
    // A missing companion leaves that store's own file unchanged.
    if (file.state == FileRead::State::Missing) continue;  // that store keeps its file
    if (file.state != FileRead::State::Ok) {
      opened.failure = cannotReadNotice(companion, readFailureReason(file));
      return opened;
    }
    files.append({storeFilePath(dataDir, k), file.bytes});
  }
  opened.store = storeFromCheckedFile(check);
  for (const WorkingFile& f : workingFiles(opened.store))
    files.append({QDir(dataDir).filePath(f.name), f.bytes});
  // The working files hold store 1 once the group is in place.
  QStringList removals;
  // Working markers are removed only for stores 2 and 3, and only when they exist, along with any
  // existing switch markers.
  for (int k = 2; k <= kStoreCount; ++k)
    if (QFile::exists(workingMarkerPath(dataDir, k)))
      removals.append(workingMarkerPath(dataDir, k));
  for (const QString& marker : switchMarkerPaths(dataDir))
    if (QFile::exists(marker)) removals.append(marker);
  opened.failure = writeFileGroup(dataDir, FileGroup{files, removals, mainPath}, SameBytes::Keep);
  return opened;
}

Store storeFromCheckedFile(const ContentCheck& check) {
  Store store;
  storeFromItems(check.items, store);
  // The times go out through f_hairetsu, are corrected and go back in through gyaku_hairetsu.
  SlotArray times = store.week.f_hairetsu();
  correctTimes(times);
  store.week.gyaku_hairetsu(times);
  return store;
}

bool isCompanionName(const QString& name) {
  return name.endsWith(QStringLiteral(".dt2"), Qt::CaseInsensitive) ||
         name.endsWith(QStringLiteral(".dt3"), Qt::CaseInsensitive);
}

bool isBackupName(const QString& name) {
  return name.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive);
}

bool isSavedSetName(const QString& name) {
  return isCompanionName(name) || isBackupName(name) ||
         name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive);
}

std::optional<QString> deleteNameRefusal(const QString& name) {
  // .dat and .bak names may be deleted, but .dt2 and .dt3 names may not.
  if (auto refusal = fileNameRefusal(name)) return refusal;
  if (isCompanionName(name)) return unusableNameText();
  return std::nullopt;
}

std::optional<QString> exportNameRefusal(const QString& name) {
  if (auto refusal = fileNameRefusal(name)) return refusal;
  // The extension test ignores case, so "Week.DAT" is refused too.
  if (isSavedSetName(name))
    return u"拡張子が .dat .dt2 .dt3 .bak の名前は、保存したデータ用です。"
           "別の名前を入力して下さい。"_s;
  return std::nullopt;
}

std::optional<Notice> deleteSchedule(const QString& mainPath) {
  QStringList paths{mainPath};
  // A .bak path is removed alone. Any other path also removes its dt2 and dt3 companions.
  if (!isBackupName(mainPath))
    paths << companionOf(mainPath, "dt2") << companionOf(mainPath, "dt3");
  for (const QString& path : paths) {
    // Removal stops at the first failure; files removed before it stay removed.
    if (auto failure = removeFileDurably(path))
      return caution(u"ファイルを削除できませんでした。"_s + QStringLiteral("\r\n") +
                     QDir::toNativeSeparators(path));
  }
  return std::nullopt;
}

}  // namespace narabe
