/*
 * Carries out a store's copy and clear commands and writes the working files they touch.
 * copyRefusal checks the selections before any copy; copySlot moves one slot through the flat time
 * array and its setters, and copyWeekday repeats that for every slot. A clear combines clearTexts
 * for the questions and the report, clearStore for the change in memory, and clearFiles for the
 * bit set of files that writeWorkFiles then rewrites. writeWorkFiles tries every requested file
 * even after one fails, collecting a notice for each failure.
 */
#include "store/edits.h"

#include "core/workfiles.h"
#include "members/memberfiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

void emptyDay(StoreWeek& week, int d) {
  for (int s = 0; s < kSlotsPerDay; ++s) {
    const SlotRef ref{d, s};
    week.setName(ref, QString());
    // Intervals are numbered from 1 to kInputs here; setting each one to 0 to 0 empties it.
    for (int j = 1; j <= kInputs; ++j) week.setInterval(ref, j, 0.0f, 0.0f);
    week.setTeate(ref, 0.0f);
    week.setBuai(ref, 0.0f);
  }
}

// With names false the members' names stay in their slots (the work-data clear); with true they
// are emptied too.
void emptyWork(StoreWeek& week, bool names) {
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      if (names) week.setName(ref, QString());
      for (int j = 1; j <= kInputs; ++j) week.setInterval(ref, j, 0.0f, 0.0f);
      week.setTeate(ref, 0.0f);
      week.setBuai(ref, 0.0f);
    }
  }
}

}  // namespace

QList<Notice> writeWorkFiles(const QString& dataDir, const Store& store, unsigned files) {
  QList<Notice> failures;
  // A failure is collected and the next file is still written, so one unwritable file does not
  // stop the others.
  const auto keep = [&](const std::optional<Notice>& failure) {
    if (failure) failures.append(*failure);
  };
  if (files & FileTeabua) keep(saveTeabuaFile(dataDir, store.week));
  if (files & FileMem) keep(mem_file(dataDir, store.roster));
  if (files & FileJyoho) keep(saveJyohoFile(dataDir, store.roster));
  if (files & FileDay) keep(saveDayFile(dataDir, store.week));
  if (files & FileYobimem) keep(saveYobimemFile(dataDir, store.week));
  if (files & FileTime) keep(saveTimeFile(dataDir, store.week));
  return failures;
}

std::optional<QString> copyRefusal(bool weekdayCopy, int fromDay, int fromSlot, int toDay,
                                   int toSlot) {
  if (fromDay < 0 || toDay < 0) return u"曜日指定を選んで下さい。"_s;
  // Slots matter only for a slot copy, so a weekday copy needs days alone.
  if (!weekdayCopy && (fromSlot < 0 || toSlot < 0)) return u"段の指定を選んで下さい。"_s;
  if (weekdayCopy && fromDay == toDay) return u"同じ曜日にはコピー出来ません。"_s;
  if (!weekdayCopy && fromDay == toDay && fromSlot == toSlot)
    return u"同じ曜日の同じ段にはコピー出来ません。"_s;
  return std::nullopt;
}

QString copyQuestion() {
  return u"コピーすると、コピー先にもともとあるデータがコピーしたデータに置き換わります。大丈夫です"
         u"ね"
         "？"_s;
}

void copySlot(StoreWeek& week, SlotRef from, SlotRef to) {
  SlotArray times = week.f_hairetsu();
  for (int j = 0; j < kInputs; ++j) {
    // In the flat array, index day * 64 + slot * 4 + j is a start and the same index plus kStarts
    // is its end; day 1, slot 2, input 0 is index 72.
    const int src = from.day * 64 + from.slot * 4 + j;
    const int dst = to.day * 64 + to.slot * 4 + j;
    times[dst] = times[src];
    times[dst + kStarts] = times[src + kStarts];
  }
  // The array is written back once, after all four times have been moved, and only then are the
  // name, allowance and sales copied.
  week.gyaku_hairetsu(times);
  week.setName(to, week.name(from));
  week.setTeate(to, week.teate(from));
  week.setBuai(to, week.buai(from));
}

void copyWeekday(StoreWeek& week, int from, int to) {
  for (int s = 0; s < kSlotsPerDay; ++s) copySlot(week, SlotRef{from, s}, SlotRef{to, s});
}

ClearTexts clearTexts(Clear kind, int day) {
  switch (kind) {
    case Clear::All:
      return {u"全部のデータをクリアします。メンバーの情報もクリアします。大丈夫ですか？"_s,
              u"全部消えますよ。本当に大丈夫ですか？"_s, u"すべてクリアしました。"_s};
    case Clear::Work:
      return {
          u"全部の勤務データをクリアします。メンバー名及びメンバーの情報はクリアしません。大"
          "丈夫ですか？"_s,
          u"勤務データが全部消えますよ。本当に大丈夫ですか？"_s,
          u"勤務データをすべてクリアしました。"_s};
    case Clear::Table:
      return {
          u"シフト勤務表の全部のデータをクリアします。メンバーの情報はクリアしません。大丈夫"
          "ですか？"_s,
          u"全部消えますよ。本当に大丈夫ですか？"_s, u"シフト勤務表をすべてクリアしました。"_s};
    case Clear::Members:
      return {u"メンバーの情報をクリアします。勤務データは残ります。大丈夫ですか？"_s, QString(),
              u"メンバー情報をすべてクリアしました。"_s};
    case Clear::Weekday:
      break;
  }
  // day is clamped to 0..6, so an out-of-range day names Sunday or Saturday instead of reading
  // outside the table.
  static const char* const days[7] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                      "木曜日", "金曜日", "土曜日"};
  const QString name = QString::fromUtf8(days[std::clamp(day, 0, 6)]);
  return {name + u"のデータをクリアします。大丈夫ですか？"_s, QString(),
          name + u"のデータをクリアしました。"_s};
}

unsigned clearFiles(Clear kind) {
  switch (kind) {
    case Clear::All:
      // Clearing everything rewrites all six files. A weekday clear and a table clear rewrite the
      // same three, a work clear leaves yobimem alone, and a members clear touches only mem and
      // jyoho.
      return FileTeabua | FileMem | FileJyoho | FileDay | FileYobimem | FileTime;
    case Clear::Weekday:
    case Clear::Table:
      return FileTeabua | FileYobimem | FileTime;
    case Clear::Work:
      return FileTeabua | FileTime;
    case Clear::Members:
      return FileMem | FileJyoho;
  }
  // Reached only for a value outside the enumerators: no files.
  return 0;
}

void resetRoster(MemberRoster& roster, bool withRecords) {
  // Only the member count and the first member and record come from the cleared roster; the other
  // mem entries are left as they are, and the settings below are set to fixed values.
  const MemberRoster fresh = MemberRoster::cleared();
  roster.mem_count = fresh.mem_count;
  roster.mem[0] = fresh.mem[0];
  roster.jyoho[0] = fresh.jyoho[0];
  roster.gai_mashi = 1.25f;
  roster.gai_time = 8.0f;
  roster.asa_st = 6.0f;
  roster.asa_ed = 8.0f;
  roster.yoru_st = 22.0f;
  roster.yoru_ed = 6.0f;
  if (withRecords)
    for (int i = 1; i < kMaxMembers; ++i) roster.jyoho[i].clear();
}

void clearStore(Store& store, Clear kind, int day) {
  switch (kind) {
    // All resets the roster with its records and empties the week with names; Members resets the
    // roster without the records and leaves the week as it is.
    case Clear::All:
      resetRoster(store.roster, true);
      emptyWork(store.week, true);
      break;
    case Clear::Weekday:
      emptyDay(store.week, day);
      break;
    case Clear::Work:
      emptyWork(store.week, false);
      break;
    case Clear::Table:
      emptyWork(store.week, true);
      break;
    case Clear::Members:
      resetRoster(store.roster, false);
      break;
  }
}

}  // namespace narabe
