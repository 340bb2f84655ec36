/*
 * Reads and writes the week's four working files (day, yobimem, time and teabua) as line records.
 * Each loader reads the file's bytes, notifies and falls back when the file is missing or short,
 * and hands the result to StoreWeek through its flat-view setters. Each saver builds a LineWriter
 * record in the order the loader reads it, and returns saveLineFile's notice.
 */
#include "core/workfiles.h"

#include "core/dates.h"

#include <QDir>

namespace narabe {

namespace {

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Teate and buai read from teabua.dat are capped at these values once they reach 100000 and
// 1000000.
constexpr float kTeateCap = 99999.0f;
constexpr float kBuaiCap = 999999.0f;

}  // namespace

QDate defaultSunDay() {
  return QDate(2001, 12, 30);
}

QString dataFilePath(const QString& dataDir, const char* fileName) {
  return QDir(dataDir).filePath(QString::fromLatin1(fileName));
}

void loadDayFile(const QString& dataDir, StoreWeek& week, const Notify& notify) {
  const auto bytes = readFileBytes(dataFilePath(dataDir, kDayFile));
  if (!bytes) {
    notify(caution(
        text("日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。")));
    week.sun_day = defaultSunDay();
    return;
  }
  LineReader in(*bytes);
  long long ymd[3] = {0, 0, 0};
  // Year, month and day are read in that order, the order in which dayRecord writes them.
  for (long long& v : ymd) {
    if (in.atEnd()) {
      notify(caution(shortFileText()));
      // A damaged file leaves no usable date; start on the default week.
      week.sun_day = defaultSunDay();
      return;
    }
    v = roundHalfEven(in.readNumber());
  }
  // A date that dateSerial cannot make also falls back to the default week.
  week.sun_day = dateSerial(ymd[0], ymd[1], ymd[2]).value_or(defaultSunDay());
}

void loadYobimemFile(const QString& dataDir, StoreWeek& week, const Notify& notify) {
  const auto bytes = readFileBytes(dataFilePath(dataDir, kYobimemFile));
  // The names start empty, so a missing file blanks every name.
  NameArray names;
  if (!bytes) {
    notify(
        caution(text("各曜日のメンバー名のデータを保存するファイルが見つかりません。"
                     "メンバーは空欄に設定されます。")));
    week.gyaku_mem_set(names);
    return;
  }
  LineReader in(*bytes);
  for (int i = 0; i < kSlots; ++i) {
    if (in.atEnd()) {
      notify(caution(shortFileText()));
      // A short file keeps the names read so far, and the later slots stay empty.
      break;
    }
    names[i] = in.readString();
  }
  week.gyaku_mem_set(names);
}

void correctTimes(SlotArray& t) {
  // Starts outside -1..24 (24 excluded) and ends outside 0..25 become 0 first. Then any input
  // whose end lies before its start is cleared whole. For example, start 23 with end 30: the end
  // becomes 0, which is before 23, so both become 0.
  for (int k = 0; k < kStarts; ++k)
    if (t[k] < -1.0f || t[k] >= 24.0f) t[k] = 0.0f;
  for (int k = kStarts; k < kTimes; ++k)
    if (t[k] < 0.0f || t[k] > 25.0f) t[k] = 0.0f;
  for (int k = 0; k < kStarts; ++k) {
    if (t[k + kStarts] < t[k]) {
      t[k] = 0.0f;
      t[k + kStarts] = 0.0f;
    }
  }
}

void loadTimeFile(const QString& dataDir, StoreWeek& week, const Notify& notify) {
  const auto bytes = readFileBytes(dataFilePath(dataDir, kTimeFile));
  SlotArray times{};
  if (!bytes) {
    notify(caution(
        text("勤務データを保存するファイルが見つかりません。勤務データはクリアされます。")));
    week.gyaku_hairetsu(times);
    return;
  }
  LineReader in(*bytes);
  for (int k = 0; k < kTimes; ++k) {
    if (in.atEnd()) {
      notify(caution(shortFileText()));
      return;  // nothing read is taken over
    }
    times[k] = in.readSingle();
  }
  correctTimes(times);
  week.gyaku_hairetsu(times);
}

void loadTeabuaFile(const QString& dataDir, StoreWeek& week, const Notify& notify) {
  AmountArray teate{};
  AmountArray buai{};
  const auto bytes = readFileBytes(dataFilePath(dataDir, kTeabuaFile));
  if (!bytes) {
    notify(caution(
        text("手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。")));
    return;
  }
  LineReader in(*bytes);
  for (int i = 0; i < kSlots; ++i) {
    if (in.atEnd()) {
      notify(caution(shortFileText()));
      return;  // nothing read is taken over
    }
    // Each slot holds its teate and then its buai, the order in which teabuaRecord writes them.
    teate[i] = in.readSingle();
    buai[i] = in.readSingle();
    if (teate[i] >= 100000.0f) teate[i] = kTeateCap;
    if (buai[i] >= 1000000.0f) buai[i] = kBuaiCap;
  }
  week.f_buai_g_set(buai);
  week.f_teate_g_set(teate);
}

LineWriter dayRecord(const QDate& sunDay) {
  LineWriter out;
  out.integer(sunDay.year());
  out.integer(sunDay.month());
  out.integer(sunDay.day());
  return out;
}

LineWriter yobimemRecord(const StoreWeek& week) {
  LineWriter out;
  // One string per slot, in names_ order, as loadYobimemFile reads them back.
  for (const QString& name : week.f_mem_set()) out.string(name);
  return out;
}

LineWriter timeRecord(const SlotArray& times) {
  LineWriter out;
  // All 896 values, with every start before every end, matching loadTimeFile.
  for (float v : times) out.single(v);
  return out;
}

LineWriter teabuaRecord(const StoreWeek& week) {
  const AmountArray teate = week.f_teate_set();
  const AmountArray buai = week.f_buai_set();
  LineWriter out;
  for (int i = 0; i < kSlots; ++i) out.singles({teate[i], buai[i]});
  return out;
}

std::optional<Notice> saveDayFile(const QString& dataDir, const StoreWeek& week) {
  return saveLineFile(dataFilePath(dataDir, kDayFile), dayRecord(week.sun_day));
}

std::optional<Notice> saveYobimemFile(const QString& dataDir, const StoreWeek& week) {
  return saveLineFile(dataFilePath(dataDir, kYobimemFile), yobimemRecord(week));
}

std::optional<Notice> saveTimeFile(const QString& dataDir, const StoreWeek& week) {
  return saveLineFile(dataFilePath(dataDir, kTimeFile), timeRecord(week.f_hairetsu()));
}

std::optional<Notice> saveTeabuaFile(const QString& dataDir, const StoreWeek& week) {
  return saveLineFile(dataFilePath(dataDir, kTeabuaFile), teabuaRecord(week));
}

}  // namespace narabe
