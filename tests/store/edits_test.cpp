/*
 * Tests the store edits on a busy week: the order in which copy requests are refused, slot and
 * weekday copies, the five kinds of clear with the working files each one names, and writing only
 * the named working files. fullStore builds the starting week that the tests share, and every test
 * takes its own fresh copy of it, so no state passes from one test to the next. slotIsEmpty is the
 * check that a copy from an empty weekday left nothing behind in the destination.
 */
#include "store/edits.h"

#include "core/workfiles.h"
#include "members/memberfiles.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A week with something in every day: names, intervals (with the marks of
// the day before and after), allowances and sales.
Store fullStore() {
  // The roster has three members, M0 to M2. Each jyoho entry is the member's nameKey followed by
  // the same fixed text, so none of the entries is empty before a clear.
  Store store;
  store.week.sun_day = QDate(2026, 12, 13);
  store.options.s_time = 6.0f;
  store.roster.mem_count = 3;
  for (int i = 0; i < 3; ++i) {
    store.roster.mem[i] = QStringLiteral("M%1").arg(i);
    store.roster.jyoho[i] = nameKey(store.roster.mem[i]) + u"時給　　001000　1250　1100　1300"_s;
  }
  store.roster.gai_time = 7.0f;
  for (int d = 0; d < kDays; ++d) {
    // Stepping by three fills slots 0, 3, 6 and so on, which leaves slots such as 13 empty. Copy
    // uses slot 13 as a destination so that any name found there can only have come from the copy.
    for (int s = 0; s < kSlotsPerDay; s += 3) {
      const SlotRef ref{d, s};
      store.week.setName(ref, QStringLiteral("D%1S%2").arg(d).arg(s));
      // Interval 1 starts at -1 and interval 4 ends at 25, outside 0 to 24. These are the marks of
      // the day before and the day after, and a copy must carry them over unchanged.
      store.week.setInterval(ref, 1, -1.0f, 2.5f);
      store.week.setInterval(ref, 4, 20.0f, 25.0f);
      // The values depend on the day and the slot. For example, day 2 slot 3 gets teate 203 and
      // buai 2003. Only slot {0,0} comes out as 0 for both.
      store.week.setTeate(ref, 100.0f * d + s);
      store.week.setBuai(ref, 1000.0f * d + s);
    }
  }
  return store;
}

// A slot counts as empty only when all kInputs intervals, the name, teate and buai are zero or
// empty.
bool slotIsEmpty(const StoreWeek& w, SlotRef ref) {
  for (int j = 1; j <= kInputs; ++j)
    if (w.start(ref, j) != 0.0f || w.end(ref, j) != 0.0f) return false;
  return w.name(ref).isEmpty() && w.teate(ref) == 0.0f && w.buai(ref) == 0.0f;
}

// The cases are listed in the order of copyRefusal's checks. A request that fails more than one
// check must report the earliest one.
TEST(CopyRefusals, InTheOrderOfTheChecks) {
  const struct {
    bool weekdays;
    int fromDay, fromSlot, toDay, toSlot;
    const char* refusal;  // "" when allowed
  } cases[] = {
      {false, -1, 0, 1, 0, "曜日指定を選んで下さい。"},
      {true, 1, -1, -1, -1, "曜日指定を選んで下さい。"},
      {false, 1, -1, 1, 8, "段の指定を選んで下さい。"},
      {false, 1, 0, 1, 0, "同じ曜日の同じ段にはコピー出来ません。"},
      {false, 1, 0, 1, 8, ""},  // Monday blue 1 to Monday red 1
      {false, 1, 0, 2, 0, ""},
      {true, 3, 0, 3, 5, "同じ曜日にはコピー出来ません。"},
      {true, 3, -1, 4, -1, ""},  // the row lists play no part
  };
  for (const auto& c : cases) {
    // An allowed copy returns no text. value_or turns that into an empty QString, which matches
    // the "" cases.
    const auto refusal = copyRefusal(c.weekdays, c.fromDay, c.fromSlot, c.toDay, c.toSlot);
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal))
        << c.weekdays << " " << c.fromDay << "/" << c.fromSlot << " -> " << c.toDay << "/"
        << c.toSlot;
  }
}

TEST(Copy, ASlotTakesEverythingAndCarriesNothingOn) {
  Store store = fullStore();
  const StoreWeek before = store.week;
  // The source is Sunday slot 0 and the destination is Tuesday slot 13, which fullStore left
  // empty.
  copySlot(store.week, SlotRef{0, 0}, SlotRef{2, 13});
  const SlotRef to{2, 13};
  EXPECT_EQ(store.week.name(to), u"D0S0"_s);
  EXPECT_EQ(store.week.start(to, 1), -1.0f);
  EXPECT_EQ(store.week.end(to, 4), 25.0f);
  // teate and buai at the destination stay 0 after the copy, while the name and both interval
  // marks arrive.
  EXPECT_EQ(store.week.teate(to), 0.0f);
  EXPECT_EQ(store.week.buai(to), 0.0f);
  // Nothing else changed, Wednesday included.
  for (int d = 0; d < kDays; ++d)
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      // Every slot except the destination is compared with the snapshot, by name and by the end of
      // each interval.
      if (ref == to) continue;
      EXPECT_EQ(store.week.name(ref), before.name(ref));
      for (int j = 1; j <= kInputs; ++j) EXPECT_EQ(store.week.end(ref, j), before.end(ref, j));
    }
}

TEST(Copy, AnEmptyWeekdayEmptiesTheDestination) {
  Store store = fullStore();
  // Saturday (day 6) is emptied completely first, so the copy has nothing to bring to Monday.
  for (int s = 0; s < kSlotsPerDay; ++s) {
    const SlotRef ref{6, s};
    store.week.setName(ref, QString());
    for (int j = 1; j <= kInputs; ++j) store.week.setInterval(ref, j, 0.0f, 0.0f);
    store.week.setTeate(ref, 0.0f);
    store.week.setBuai(ref, 0.0f);
  }
  copyWeekday(store.week, 6, 1);
  for (int s = 0; s < kSlotsPerDay; ++s) EXPECT_TRUE(slotIsEmpty(store.week, SlotRef{1, s})) << s;
  // Tuesday still has its own name, so the weekday copy touched only day 1.
  EXPECT_EQ(store.week.name(SlotRef{2, 0}), u"D2S0"_s);
}

TEST(Clears, EachClearsExactlyItsPart) {
  const struct {
    Clear kind;
    int day;
    bool names;   // slot names emptied (on the cleared days)
    bool work;    // intervals, allowances and sales emptied
    bool roster;  // roster reset
    // files is the bitmask that clearFiles must return for the kind, that is, the working files
    // that the clear rewrites.
    unsigned files;
  } cases[] = {
      {Clear::All, 0, true, true, true,
       FileTeabua | FileMem | FileJyoho | FileDay | FileYobimem | FileTime},
      {Clear::Weekday, 6, true, true, false, FileTeabua | FileYobimem | FileTime},
      {Clear::Work, 0, false, true, false, FileTeabua | FileTime},
      {Clear::Table, 0, true, true, false, FileTeabua | FileYobimem | FileTime},
      {Clear::Members, 0, false, false, true, FileMem | FileJyoho},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const Store before = fullStore();
    Store store = before;
    clearStore(store, c.kind, c.day);
    EXPECT_EQ(clearFiles(c.kind), c.files);
    EXPECT_EQ(store.week.sun_day, before.week.sun_day);
    EXPECT_EQ(store.options, before.options);
    for (int d = 0; d < kDays; ++d) {
      // Only Clear::Weekday limits itself to one day. Every other kind counts every day as
      // cleared.
      const bool cleared = c.kind != Clear::Weekday || d == c.day;
      // Slot 3 is used because fullStore gives it a nonzero end and buai on every day (day 0: end
      // 25, buai 3). So "== 0" can only come from the clear. At slot {0,0} buai is 0 even before
      // any clear.
      const SlotRef ref{d, 3};
      EXPECT_EQ(store.week.name(ref).isEmpty(), cleared && c.names) << d;
      EXPECT_EQ(store.week.end(ref, 4) == 0.0f, cleared && c.work) << d;
      EXPECT_EQ(store.week.buai(ref) == 0.0f, cleared && c.work) << d;
    }
    // fullStore has three members, so a count of 1 appears only after the roster reset.
    EXPECT_EQ(store.roster.mem_count == 1, c.roster);
  }
}

TEST(Clears, TheRosterResetAndThePayRecordsOfAll) {
  Store store = fullStore();
  clearStore(store, Clear::Members, 0);
  EXPECT_EQ(store.roster.mem_count, 1);
  EXPECT_EQ(store.roster.mem[0], u"未登録"_s);
  EXPECT_EQ(store.roster.jyoho[0], u"未登録・・・時給　　000000　0000　0000　0000"_s);
  EXPECT_EQ(store.roster.gai_mashi, 1.25f);
  EXPECT_EQ(store.roster.gai_time, 8.0f);
  EXPECT_EQ(store.roster.asa_st, 6.0f);
  EXPECT_EQ(store.roster.asa_ed, 8.0f);
  EXPECT_EQ(store.roster.yoru_st, 22.0f);
  EXPECT_EQ(store.roster.yoru_ed, 6.0f);
  // Only mem_count drops to 1. jyoho[1] keeps its text, while Clear::All below empties every entry
  // from index 1 up.
  EXPECT_FALSE(store.roster.jyoho[1].isEmpty());  // kept, though no longer counted
  EXPECT_EQ(store.week.name(SlotRef{0, 0}), u"D0S0"_s);

  Store all = fullStore();
  clearStore(all, Clear::All, 0);
  for (int i = 1; i < kMaxMembers; ++i) EXPECT_TRUE(all.roster.jyoho[i].isEmpty()) << i;
}

TEST(Clears, QuestionsAndReports) {
  // clearTexts gives a first question, an optional second question and a report. Weekday and
  // Members clears have no second question; Table has one.
  EXPECT_EQ(clearTexts(Clear::Weekday, 6).first, u"土曜日のデータをクリアします。大丈夫ですか？"_s);
  EXPECT_EQ(clearTexts(Clear::Weekday, 6).report, u"土曜日のデータをクリアしました。"_s);
  EXPECT_TRUE(clearTexts(Clear::Weekday, 0).second.isEmpty());
  EXPECT_EQ(clearTexts(Clear::Table).second, u"全部消えますよ。本当に大丈夫ですか？"_s);
  EXPECT_TRUE(clearTexts(Clear::Members).second.isEmpty());
}

TEST(WorkFiles, OnlyTheNamedFilesAreWritten) {
  QTemporaryDir dir;
  // kCopyFiles names the teabua, yobimem and time files. The result of writeWorkFiles is expected
  // to be empty here.
  EXPECT_TRUE(writeWorkFiles(dir.path(), fullStore(), kCopyFiles).isEmpty());
  // QDir sorts by name by default, so the expected list is in alphabetical order.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("teabua.dat"), QStringLiteral("time.dat"),
                         QStringLiteral("yobimem.dat")}));
}

}  // namespace
}  // namespace narabe
