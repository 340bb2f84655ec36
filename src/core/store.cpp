#include "core/store.h"

#include "core/workfiles.h"

#include <QDir>

namespace narabe {

void loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                      bool createDataDir) {
  if (!QDir(dataDir).exists()) {
    notify(caution(
        QString::fromUtf8("データを保存しておくフォルダが見つかりません。自動的に作成します。")));
    if (createDataDir) QDir().mkpath(dataDir);
  }
  loadDayFile(dataDir, store.week, notify);
  loadYobimemFile(dataDir, store.week, notify);
  // The member roster (mem.dat, jyoho.dat) loads here.
  loadTimeFile(dataDir, store.week, notify);
  // The option set (opt.dat) loads here.
  loadTeabuaFile(dataDir, store.week, notify);
}

QList<Notice> saveWorkingStore(const QString& dataDir, const Store& store) {
  QList<Notice> failures;
  for (auto save : {saveDayFile, saveYobimemFile, saveTimeFile, saveTeabuaFile}) {
    if (auto failure = save(dataDir, store.week)) failures.append(*failure);
  }
  return failures;
}

}  // namespace narabe
