// The full week the benchmarks run on: 30 members, all 112 slots named, all
// 448 inputs filled, a commission formula.
#pragma once

#include "store/store.h"

#include <QString>
#include <QTemporaryDir>

namespace narabe {

// Store k of the full week: each store has its own members, bars and
// amounts; the week and the commission formula are the same in all three.
Store fullWeek(int k = 1);

// A temporary data folder: the working files of store 1 and the three
// store files.
struct Folder {
  Folder();
  QString data() const { return dir.path(); }
  QTemporaryDir dir;
};

// A program folder holding the full week's data files.
void fillHome(const QString& home);

}  // namespace narabe
