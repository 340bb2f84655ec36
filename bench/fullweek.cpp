/*
 * Builds the benchmark week for each of the three stores and puts it on disk. fullWeek fills a
 * Store in memory; Folder writes store 1's working files and all three store files into its own
 * temporary directory. fillHome copies that directory's files into a program folder's data
 * directory before the Folder, and with it the directory, goes away.
 */
#include "fullweek.h"

#include "core/paths.h"
#include "store/storefile.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace narabe {

Store fullWeek(int k) {
  Store s;
  s.week.sun_day = QDate(2026, 12, 13);
  s.roster.mem_count = kMaxMembers;
  // Hourly, daily and fixed pay, in proportions that differ by store.
  static const char* const terms[3] = {"時給　　001000　1250　1100　1300",
                                       "日給　　008000　1250　0000　0000",
                                       "固定給　200000　0000　0000　0000"};
  for (int m = 0; m < kMaxMembers; ++m) {
    s.roster.mem[m] = u"メンバー"_s + QString::number(m + 10 * k);
    // Picks the pay terms by remainder: 0 gives daily, 1 gives fixed, anything else gives hourly.
    // So of each k+3 consecutive members, one is daily and one is fixed; for k = 1, member 0 has
    // (0+1)%4 = 1 and gets fixed pay.
    const int type = (m + k) % (k + 3) < 2 ? (m + k) % (k + 3) + 1 : 0;
    s.roster.jyoho[m] = nameKey(s.roster.mem[m]) + QString::fromUtf8(terms[type]);
  }
  const float shift = 0.25f * static_cast<float>(k - 1);
  for (int d = 0; d < kDays; ++d)
    for (int slot = 0; slot < kSlotsPerDay; ++slot) {
      const SlotRef ref{d, slot};
      s.week.setName(ref, s.roster.mem[(d * kSlotsPerDay + slot + k) % kMaxMembers]);
      // Bars of varied lengths; every fifth slot's last bar runs into the
      // next day, and the same slot of the next day carries it on from 前日.
      const float len = 2.0f + static_cast<float>((d + slot + k) % 4) * 0.75f;
      for (int j = 1; j <= kInputs; ++j) {
        // Inputs sit five hours apart after the store's offset; for k = 2 the offset is 0.25, so
        // input 3 starts at 10.75.
        const float start = shift + 0.5f + 5.0f * static_cast<float>(j - 1);
        s.week.setInterval(ref, j, start, start + len);
      }
      if ((slot + k) % 5 == 0) s.week.setInterval(ref, kInputs, 19.0f + shift, 25.0f);
      if ((slot + k) % 5 == 0 && d > 0) s.week.setInterval(ref, 1, -1.0f, 2.0f + shift);
      s.week.setTeate(ref, 500.0f * static_cast<float>(k));
      s.week.setBuai(ref, 12345.0f + static_cast<float>(k));
    }
  s.options.shisoku = {OpTimes, OpPlus, OpNone, OpNone, OpNone, OpNone};
  s.options.setOperand(0, QStringLiteral("00000.05"));
  s.options.setOperand(1, QStringLiteral("00100.00"));
  return s;
}

Folder::Folder() {
  saveWorkingStore(data(), fullWeek(1));
  for (int k = 1; k <= 3; ++k) saveStoreFile(storeFilePath(data(), k), fullWeek(k));
}

void fillHome(const QString& home) {
  Folder f;
  QDir().mkpath(dataDirOf(home));
  for (const QString& name : QDir(f.data()).entryList(QDir::Files))
    QFile::copy(QDir(f.data()).filePath(name), QDir(dataDirOf(home)).filePath(name));
}

}  // namespace narabe
