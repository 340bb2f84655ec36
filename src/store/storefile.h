#pragma once

#include "core/linerecord.h"
#include "core/notice.h"
#include "store/store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

inline constexpr int kStoreCount = 3;
// A store file of n members holds exactly 2n + kStoreFileFixedItems items.
inline constexpr int kStoreFileFixedItems = 1268;
// Reading keeps at most this many items; further ones replace the last.
inline constexpr int kStoreItemLimit = 1450;

// "ten1.dat" .. "ten3.dat" in the data folder, for store k = 1..3.
QString storeFilePath(const QString& dataDir, int k);

// The store file of a store, written from memory: the lines of mem.dat and
// jyoho.dat, the date, the names, the times, the OptionBlock, the allowances
// and the sales.
LineWriter storeFileRecord(const Store& store);
std::optional<Notice> saveStoreFile(const QString& path, const Store& store);

// Every item of a store file as text.
QStringList readStoreItems(const QByteArray& bytes);

// Takes a store over from the items of its file. Roster entries beyond the
// file's member count keep what they held. Returns false when items were
// missing or not numbers where numbers belong; what the items give is taken
// over all the same, with 0 for a missing or unreadable number.
bool storeFromItems(const QStringList& items, Store& store);
// A store file read whole, for reading only; nullopt when it is missing,
// cannot be read or does not read whole.
std::optional<Store> readStoreFile(const QString& path);

// The store a store number starts with when it has no file yet: the current
// Sunday and options, an empty week and a cleared roster.
Store newStoreLike(const Store& current);

// The marker that stands in the data folder while the working files are
// being rebuilt from store k's file: the empty file kirikae<k>.dat. Earlier
// versions wrote kirikae.dat holding the store file's name instead.
QString switchMarkerPath(const QString& dataDir, int k);
QString namingMarkerPath(const QString& dataDir);
// Every marker path, for the start-up's check that all can be read.
QStringList switchMarkerPaths(const QString& dataDir);
// 1..3 when a marker stands for ten1.dat .. ten3.dat, else 0.
int interruptedSwitch(const QString& dataDir);
void removeSwitchMarker(const QString& dataDir);
// Puts the marker for ten<k>.dat in place, on the disk, as the only one.
std::optional<Notice> writeSwitchMarker(const QString& dataDir, int k);

// The marker that tells, while store 2 or 3 is current, that the working
// files hold that store: the empty file genzai<k>.dat. Without one they hold
// store 1, as every clean close leaves them and as earlier versions knew.
QString workingMarkerPath(const QString& dataDir, int k);
// 1..3: the store the working files hold.
int workingStore(const QString& dataDir);
// Puts the marker of store k in place, or removes it for store 1, on the
// disk when this returns; nothing is written when it is already so.
std::optional<Notice> markWorkingStore(const QString& dataDir, int k);

// Rewrites the working files from `store`, the contents of store k's file,
// as one unit: the marker naming ten<k>.dat is written first and removed
// after the last file is in place, so that a start-up after an interruption
// can finish the job; the working store's marker names k before the switch
// marker goes. Returns one message per failed write; the marker stays when
// any write failed.
QList<Notice> rebuildWorkingSet(const QString& dataDir, int k, const Store& store);

// Selecting store k (1..3) while store `current` (1..3) is in memory: the
// current store is filed first, then store k is read into memory and the
// working files are rewritten from it. Returns the messages to show. The
// switch does not happen, and memory stays as it was, when the current store
// could not be filed or the working files could not be rewritten; `fatal` is
// set, and the program must end writing nothing more, when store k's file
// exists but cannot be read.
struct StoreSwitch {
  bool switched = false;
  QList<Notice> messages;
  std::optional<Notice> fatal;
};
StoreSwitch switchStore(const QString& dataDir, int current, int k, Store& store);

}  // namespace narabe
