#pragma once

#include "core/notice.h"
#include "core/schedule.h"
#include "members/roster.h"
#include "options/optionset.h"

#include <QList>
#include <QString>

namespace narabe {

// Everything one store keeps. Only the current store is in memory.
struct Store {
  StoreWeek week;
  MemberRoster roster;
  OptionSet options;
};

// Rebuilds the current store from the working files in the start-up's order:
// day.dat, yobimem.dat, the member files, time.dat, opt.dat, teabua.dat.
// A missing data folder is reported first, and created only when asked to.
// Returns true when opt.dat was read, so that the hour captions follow it.
bool loadWorkingStore(const QString& dataDir, Store& store, const Notify& notify,
                      bool createDataDir);

// Rewrites every working file from the store, in the order mem.dat,
// jyoho.dat, day.dat, yobimem.dat, time.dat, opt.dat, teabua.dat; one
// message per failed file.
QList<Notice> saveWorkingStore(const QString& dataDir, const Store& store);

}  // namespace narabe
