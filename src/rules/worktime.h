#pragma once

#include "core/notice.h"
#include "core/printlines.h"
#include "rules/clocktime.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace narabe {

// One finding of the working-time check.
struct Finding {
  QDate date;
  QString name;
  QList<int> stores;  // ascending
  QString code;       // overlap, break45, break60, day8, week40, restday
  QString text;       // in plain Japanese, with its figures

  friend bool operator==(const Finding&, const Finding&) = default;
};

// The weekly limit: 40 hours, or 44 for the special measure of small
// shops in commerce and similar trades.
inline constexpr int kWeekLimit = 40;
inline constexpr int kSmallShopWeekLimit = 44;

// The check over the stores' weeks, each person across every store, in the
// order date, name, code (as listed above). The week is the first store's.
QList<Finding> checkWorkingTime(const QList<StoreWeekOf>& stores, int weekLimitHours);

// "1,2": a finding's stores as the command line prints them.
QString storeList(const QList<int>& stores);
// A field of a tab-separated record: a tab, a line break or any other
// control character in it would split or end the record, so each is a blank.
QString tsvField(QString text);
// The command line's line: date, name, stores, code and text, tab-separated.
QString findingRecord(const Finding& f);
// The window's and the printout's line: "12/13(日) 山田 店舗１・店舗２ text".
QString findingLine(const Finding& f);

// The check window's printout: a heading, then the lines, `perPage` a page
// after the heading, in "ＭＳ ゴシック" 10 point.
QList<QList<PrintLine>> findingPages(const QString& heading, const QStringList& lines,
                                     int perPage = 60);

// The weekly limit the check window keeps, in data/rodo.dat: 40 when the
// file is missing or holds anything else.
int loadWeekLimit(const QString& dataDir);
std::optional<Notice> saveWeekLimit(const QString& dataDir, int hours);

}  // namespace narabe
