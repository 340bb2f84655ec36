#pragma once

#include "core/notice.h"
#include "core/schedule.h"
#include "members/roster.h"
#include "options/optionset.h"

#include <QList>
#include <QString>

#include <optional>

namespace narabe {

// Everything one store keeps. Only the current store is in memory.
struct Store {
  StoreWeek week;
  MemberRoster roster;
  OptionSet options;
};

// What the start-up load found.
struct StartupLoad {
  // opt.dat was read, so the hour captions follow it.
  bool optionsLoaded = false;
  // A data file exists but cannot be read: the program shows this and ends
  // at once, writing nothing. Nothing else in this result counts then.
  std::optional<Notice> fatal;
  // 1..3 when the load ends on a store other than store 1 (an interrupted
  // store switch was finished from that store's file, or a store left
  // current by a kill could not be filed); that store is then the current
  // one. 0 otherwise: store 1 is current.
  int recoveredStore = 0;
  // Only when reading without writing: 2 or 3 when the working files hold
  // that store (a program running on it, or a kill while it was current),
  // with what they hold; the store loaded is then store 1, as the next
  // start would show it.
  int heldStore = 0;
  std::optional<Store> held;
};

// Rebuilds the current store from the working files in the start-up's order:
// day.dat, yobimem.dat, the member files, time.dat, opt.dat, teabua.dat.
// A missing data folder is reported first. With `writable` the folder is
// created when missing, and a working set left half rebuilt by an
// interrupted store switch is rebuilt again from the store file it was
// being rebuilt from; working files that a kill left holding store 2 or 3
// are filed into that store's file and store 1 is loaded, as a switch to it
// does. Without `writable` nothing is created or written and the store that
// would be current is only read into memory.
StartupLoad loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                             bool writable);
// A missing data folder is reported, and with `create` made.
void prepareDataFolder(const QString& dataDir, const Notify& notify, bool create);

// The seven working files of a store, name and bytes, in the order mem.dat,
// jyoho.dat, day.dat, yobimem.dat, time.dat, opt.dat, teabua.dat.
struct WorkingFile {
  QString name;
  QByteArray bytes;
};
QList<WorkingFile> workingFiles(const Store& store);

// Rewrites every working file from the store, in the order mem.dat,
// jyoho.dat, day.dat, yobimem.dat, time.dat, opt.dat, teabua.dat; one
// message per failed file.
QList<Notice> saveWorkingStore(const QString& dataDir, const Store& store);

// The working files of a data folder, in the start-up's order.
QStringList workingFilePaths(const QString& dataDir);

}  // namespace narabe
