/*
 * Loads and saves one store as a whole by calling each working file's loader or saver in turn.
 * Load problems go to notify, and save failures are collected and returned.
 */
#include "core/store.h"

#include "core/workfiles.h"
#include "members/memberfiles.h"

#include <QDir>

namespace narabe {

bool loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                      bool createDataDir) {
  // The missing folder is reported even when it is not created, and the loaders still run against
  // it.
  if (!QDir(dataDir).exists()) {
    notify(caution(
        QString::fromUtf8("データを保存しておくフォルダが見つかりません。自動的に作成します。")));
    if (createDataDir) QDir().mkpath(dataDir);
  }
  loadDayFile(dataDir, store.week, notify);
  loadYobimemFile(dataDir, store.week, notify);
  loadMemberFiles(dataDir, store.roster, notify);
  loadTimeFile(dataDir, store.week, notify);
  // The result of reading opt.dat is held until teabua.dat has also been read, and is returned
  // then.
  const bool optionsLoaded = loadOptFile(dataDir, store.options, notify);
  loadTeabuaFile(dataDir, store.week, notify);
  return optionsLoaded;
}

QList<Notice> saveWorkingStore(const QString& dataDir, const Store& store) {
  QList<Notice> failures;
  // Every save is attempted, so one failing file does not stop the files after it.
  const auto keep = [&](const std::optional<Notice>& failure) {
    if (failure) failures.append(*failure);
  };
  keep(mem_file(dataDir, store.roster));
  keep(saveJyohoFile(dataDir, store.roster));
  for (auto save : {saveDayFile, saveYobimemFile, saveTimeFile}) keep(save(dataDir, store.week));
  keep(saveOptFile(dataDir, store.options));
  keep(saveTeabuaFile(dataDir, store.week));
  return failures;
}

}  // namespace narabe
