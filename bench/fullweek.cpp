#include "fullweek.h"

#include "core/paths.h"
#include "store/storefile.h"

#include <QDir>
#include <QFile>

namespace narabe {

Store fullWeek(int k) {
  Store s;
  s.week.sun_day = QDate(2026, 12, 13);
  s.roster.mem_count = kMaxMembers;
  for (int m = 0; m < kMaxMembers; ++m) {
    s.roster.mem[m] = QString::fromUtf8("メンバー") + QString::number(m + 10 * k);
    s.roster.jyoho[m] =
        nameKey(s.roster.mem[m]) + QString::fromUtf8("時給　　001000　1250　1100　1300");
  }
  const float shift = 0.25f * static_cast<float>(k - 1);
  for (int d = 0; d < kDays; ++d)
    for (int slot = 0; slot < kSlotsPerDay; ++slot) {
      const SlotRef ref{d, slot};
      s.week.setName(ref, s.roster.mem[(d * kSlotsPerDay + slot + k) % kMaxMembers]);
      for (int j = 1; j <= kInputs; ++j)
        s.week.setInterval(ref, j, shift + 0.5f + 5.0f * (j - 1), shift + 4.25f + 5.0f * (j - 1));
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
