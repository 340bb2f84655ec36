#include "store/store.h"

#include "core/atomicfile.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "store/storefile.h"

#include <QDir>

namespace narabe {

namespace {

// The first file of the list that exists but cannot be read.
std::optional<Notice> firstUnreadable(const QStringList& paths) {
  for (const QString& path : paths) {
    const FileRead probe = probeDataFile(path);
    if (probe.state == FileRead::State::Unreadable) return unreadableNotice(path, probe.reason);
  }
  return std::nullopt;
}

}  // namespace

QStringList workingFilePaths(const QString& dataDir) {
  QStringList paths;
  for (const char* name :
       {kDayFile, kYobimemFile, kMemFile, kJyohoFile, kTimeFile, kOptFile, kTeabuaFile})
    paths.append(dataFilePath(dataDir, name));
  return paths;
}

StartupLoad loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                             bool writable) {
  StartupLoad result;
  if (!QDir(dataDir).exists()) {
    notify(caution(
        QString::fromUtf8("データを保存しておくフォルダが見つかりません。自動的に作成します。")));
    if (writable) QDir().mkpath(dataDir);
  }
  // An existing file that cannot be read is never taken for a missing one:
  // its defaults would later overwrite the data it holds.
  QStringList paths = workingFilePaths(dataDir);
  paths = switchMarkerPaths(dataDir) + paths;
  if ((result.fatal = firstUnreadable(paths))) return result;

  if (const int k = interruptedSwitch(dataDir)) {
    const QString path = storeFilePath(dataDir, k);
    const FileRead file = readDataFile(path);
    if (file.state == FileRead::State::Unreadable) {
      result.fatal = unreadableNotice(path, file.reason);
      return result;
    }
    if (file.state != FileRead::State::Missing) {
      store = Store();
      if (!storeFromItems(readStoreItems(file.bytes), store)) notify(caution(shortFileText()));
      notify(caution(QString::fromUtf8("前回の店舗の切り替えが途中で終わっていました。店舗") +
                     QChar(char16_t(0xFF10 + k)) +
                     QString::fromUtf8("のデータを読み直しました。")));
      if (writable)
        for (const Notice& failure : rebuildWorkingSet(dataDir, k, store)) notify(failure);
      result.optionsLoaded = true;
      result.recoveredStore = k;
      return result;
    }
    // The store file is gone; the working files are all there is.
    if (writable) removeSwitchMarker(dataDir);
  }

  loadDayFile(dataDir, store.week, notify);
  loadYobimemFile(dataDir, store.week, notify);
  loadMemberFiles(dataDir, store.roster, notify);
  loadTimeFile(dataDir, store.week, notify);
  result.optionsLoaded = loadOptFile(dataDir, store.options, notify);
  loadTeabuaFile(dataDir, store.week, notify);
  return result;
}

QList<WorkingFile> workingFiles(const Store& store) {
  LineWriter mem;
  writeMemLines(mem, store.roster);
  LineWriter jyoho;
  writeJyohoLines(jyoho, store.roster);
  LineWriter opt;
  writeOptionBlock(opt, store.options);
  return {
      {QString::fromLatin1(kMemFile), mem.encoded()},
      {QString::fromLatin1(kJyohoFile), jyoho.encoded()},
      {QString::fromLatin1(kDayFile), dayRecord(store.week.sun_day).encoded()},
      {QString::fromLatin1(kYobimemFile), yobimemRecord(store.week).encoded()},
      {QString::fromLatin1(kTimeFile), timeRecord(store.week.f_hairetsu()).encoded()},
      {QString::fromLatin1(kOptFile), opt.encoded()},
      {QString::fromLatin1(kTeabuaFile), teabuaRecord(store.week).encoded()},
  };
}

QList<Notice> saveWorkingStore(const QString& dataDir, const Store& store) {
  QList<Notice> failures;
  for (const WorkingFile& f : workingFiles(store))
    if (auto failure = writeFileAtomically(QDir(dataDir).filePath(f.name), f.bytes))
      failures.append(*failure);
  return failures;
}

}  // namespace narabe
