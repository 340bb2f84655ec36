#pragma once

#include "core/notice.h"
#include "store/store.h"

#include <QList>
#include <QString>

#include <optional>

namespace narabe {

// The working files an edit rewrites.
enum WorkFile : unsigned {
  FileTeabua = 1u << 0,
  FileMem = 1u << 1,
  FileJyoho = 1u << 2,
  FileDay = 1u << 3,
  FileYobimem = 1u << 4,
  FileTime = 1u << 5,
};
// Rewrites the named working files, in the order teabua, mem, jyoho, day,
// yobimem, time; one message per file that could not be written.
QList<Notice> writeWorkFiles(const QString& dataDir, const Store& store, unsigned files);

// --- Copy ------------------------------------------------------------------

// The copy's refusal, in the order of the checks, or nullopt. Indexes are
// the list selections, -1 for none; rows are slot indexes 0..15.
std::optional<QString> copyRefusal(bool weekdayCopy, int fromDay, int fromSlot, int toDay,
                                   int toSlot);
QString copyQuestion();
// Everything the slot holds: name, four starts and ends (the marks of the
// day before and after included), allowance and sales. Nothing is carried
// into the day after the destination.
void copySlot(StoreWeek& week, SlotRef from, SlotRef to);
void copyWeekday(StoreWeek& week, int from, int to);
inline constexpr unsigned kCopyFiles = FileTeabua | FileTime | FileYobimem;

// --- Clears ----------------------------------------------------------------

enum class Clear { All, Weekday, Work, Table, Members };

// The questions (one or two, title "警告" then "再度の警告") and the report.
struct ClearTexts {
  QString first;
  QString second;  // empty when there is none
  QString report;
};
ClearTexts clearTexts(Clear kind, int day = 0);
// The files a clear rewrites.
unsigned clearFiles(Clear kind);
// Clears what the kind clears; day is the weekday of a weekday clear.
void clearStore(Store& store, Clear kind, int day = 0);

// The roster as a clear leaves it: one member "未登録" and the default
// settings; withRecords also empties the pay records of members 2 to 30.
void resetRoster(MemberRoster& roster, bool withRecords);

}  // namespace narabe
