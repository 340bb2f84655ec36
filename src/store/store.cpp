#include "store/store.h"

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "store/storefile.h"

#include <QDir>

using namespace Qt::StringLiterals;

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

void prepareDataFolder(const QString& dataDir, const Notify& notify, bool create) {
  if (QDir(dataDir).exists()) return;
  // A reader that creates nothing promises nothing.
  notify(caution(create ? u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s
                        : u"データを保存しておくフォルダが見つかりません。"_s));
  if (create) QDir().mkpath(dataDir);
}

StartupLoad loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                             bool writable) {
  StartupLoad result;
  prepareDataFolder(dataDir, notify, writable);
  // An existing file that cannot be read is never taken for a missing one:
  // its defaults would later overwrite the data it holds.
  QStringList paths = workingFilePaths(dataDir);
  paths = switchMarkerPaths(dataDir) + paths;
  for (int k = 2; k <= kStoreCount; ++k) paths.prepend(workingMarkerPath(dataDir, k));
  if ((result.fatal = firstUnreadable(paths))) return result;
  // Both stores marked as held: which one the working files hold cannot be
  // told, and filing them into either store could lose the other's week.
  const auto marked = [&](int k) {
    return probeDataFile(workingMarkerPath(dataDir, k)).state == FileRead::State::Ok;
  };
  if (marked(2) && marked(3)) {
    result.fatal = Notice{u"注意"_s, Icon::Error,
                          u"作業中の店舗を示すファイルが２つあり、どの店舗の"
                          "データか分かりません。何も書き込まずに終了します。"
                          "どちらか一方を消してから起動して下さい。\r\n"_s +
                              QDir::toNativeSeparators(workingMarkerPath(dataDir, 2)) +
                              QStringLiteral("\r\n") +
                              QDir::toNativeSeparators(workingMarkerPath(dataDir, 3))};
    return result;
  }
  if (writable) {
    // A group of files a kill interrupted is finished before its
    // temporaries could be taken for strays; other temporaries are of no use.
    if (auto refused = finishFileGroup(dataDir)) notify(*refused);
    removeStrayTemporaries(dataDir);
  }

  if (const int k = interruptedSwitch(dataDir)) {
    const QString path = storeFilePath(dataDir, k);
    const FileRead file = readDataFile(path);
    if (file.state == FileRead::State::Unreadable || file.state == FileRead::State::TooLarge) {
      result.fatal = unreadableNotice(path, readFailureReason(file));
      return result;
    }
    if (file.state != FileRead::State::Missing) {
      store = Store();
      if (!storeFromItems(readStoreItems(file.bytes), store)) notify(caution(shortFileText()));
      notify(caution(u"前回の店舗の切り替えが途中で終わっていました。店舗"_s +
                     QChar(char16_t(0xFF10 + k)) + u"のデータを読み直しました。"_s));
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

  // A kill while store 2 or 3 was current: the working files hold that
  // store's latest edits. They are filed, and store 1 is opened as usual.
  if (const int held = workingStore(dataDir); held != 1) {
    const QString digit(QChar(char16_t(0xFF10 + held)));
    const Notice told{u"注意"_s, Icon::Information,
                      u"前回は店舗"_s + digit + u"の編集中に終了しました。店舗"_s + digit +
                          u"のデータを保存し、店舗１を開きました。"_s};
    if (!writable) {
      // Only read: store 1 as the switch would read it.
      const FileRead first = readDataFile(storeFilePath(dataDir, 1));
      if (first.state == FileRead::State::Unreadable || first.state == FileRead::State::TooLarge) {
        result.fatal = unreadableNotice(storeFilePath(dataDir, 1), readFailureReason(first));
        return result;
      }
      Store one = first.state == FileRead::State::Missing ? newStoreLike(store) : store;
      if (first.state != FileRead::State::Missing &&
          !storeFromItems(readStoreItems(first.bytes), one))
        notify(caution(shortFileText()));
      result.heldStore = held;
      result.held = std::move(store);
      store = std::move(one);
      // A program holding the folder is working on that store now.
      if (!folderInUse(dataDir)) notify(told);
      result.optionsLoaded = true;
      return result;
    }
    const StoreSwitch back = switchStore(dataDir, held, 1, store);
    if (back.fatal) {
      result.fatal = back.fatal;
      return result;
    }
    for (const Notice& message : back.messages) notify(message);
    if (back.switched) {
      notify(told);
      result.optionsLoaded = true;
    } else {
      // Nothing could be filed: that store stays current, and nothing is lost.
      result.recoveredStore = held;
    }
  }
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
