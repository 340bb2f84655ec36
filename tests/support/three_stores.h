#pragma once

#include "core/paths.h"
#include "store/storefile.h"

#include <QDir>
#include <QString>

namespace narabe::test {

// A program folder whose three stores share staff in the week of Sunday
// 13 December 2026, store 1 current: 山田 works Monday in stores 1 and 2 at
// overlapping times, 佐藤 a nine-hour Wednesday in store 1, and 田中 six
// hours every day in store 3.
inline void writeThreeStores(const QString& home) {
  const QString data = dataDirOf(home);
  QDir().mkpath(data);
  Store stores[3];
  for (Store& s : stores) {
    s.roster = MemberRoster::cleared();
    s.week.sun_day = QDate(2026, 12, 13);
  }
  const auto bar = [&](int k, int day, int slot, const char* name, float from, float to) {
    stores[k - 1].week.setName(SlotRef{day, slot}, QString::fromUtf8(name));
    stores[k - 1].week.setInterval(SlotRef{day, slot}, 1, from, to);
  };
  bar(1, 1, 0, "山田", 9, 13);
  bar(1, 3, 1, "佐藤", 9, 18);
  bar(2, 1, 0, "山田", 12, 17);
  for (int d = 0; d < 7; ++d) bar(3, d, 2, "田中", 9, 15);
  for (int k = 1; k <= 3; ++k) saveStoreFile(storeFilePath(data, k), stores[k - 1]);
  saveWorkingStore(data, stores[0]);
}

// What the check finds in it, as narabe-cli rules prints it.
inline QByteArray threeStoresFindings() {
  return QString::fromUtf8(
             "2026-12-13\t田中\t3\tweek40\t週40時間を超えています（42時間）\n"
             "2026-12-13\t田中\t3\trestday\t休日がありません\n"
             "2026-12-14\t山田\t1,2\toverlap\t店舗１ 9:00～13:00 と 店舗２ 12:00～17:00 が重なって"
             "います\n"
             "2026-12-14\t山田\t1,2\tbreak45\t休憩が足りません（労働 8時間、休憩 0分、必要 45分）\n"
             "2026-12-16\t佐藤\t1\tbreak60\t休憩が足りません（労働 9時間、休憩 0分、必要 1時間）\n"
             "2026-12-16\t佐藤\t1\tday8\t1日8時間を超えています（9時間）\n")
      .toUtf8();
}

}  // namespace narabe::test
