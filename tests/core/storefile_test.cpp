/*
 * Checks how a Store becomes the text items of a store file and back, and how switchStore and
 * loadWorkingStore move stores between the numbered store files and the working files of a data
 * folder. threeMemberStore puts a value in each part of a store. itemsOf encodes it and splits the
 * bytes back into items, so the tests can check positions in the layout. Later tests feed damaged,
 * truncated and oversized input. Each switch test works in a fresh temporary folder from the
 * fixture.
 */
#include "store/storefile.h"
#include "core/workfiles.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A store of three members with a little of everything in its week.
Store threeMemberStore() {
  Store store;
  store.roster.mem_count = 3;
  store.roster.mem[0] = u"山田"_s;
  store.roster.mem[1] = u"佐藤"_s;
  store.roster.mem[2] = u"鈴木"_s;
  for (int i = 0; i < 3; ++i)
    store.roster.jyoho[i] = store.roster.mem[i] + u"・・・時給　　001000　0000　0000　0000"_s;
  store.roster.gai_time = 7.0f;
  store.week.sun_day = QDate(2027, 1, 3);
  store.week.setName(SlotRef{0, 0}, u"山田"_s);
  store.week.setInterval(SlotRef{0, 0}, 1, 1.5f, 9.25f);
  store.week.setTeate(SlotRef{0, 0}, 1234.0f);
  store.week.setBuai(SlotRef{6, 15}, 56789.0f);
  store.options.s_time = 7.0f;
  store.options.setOperand(0, QStringLiteral("12.5"));
  return store;
}

// Encodes the store's record and reads the items straight back, with no file in between.
QStringList itemsOf(const Store& store) {
  return readStoreItems(storeFileRecord(store).encoded());
}

TEST(StoreFile, ItemsSitWhereTheLayoutPutsThemForThreeMembers) {
  const QStringList items = itemsOf(threeMemberStore());
  // Each member adds two items to the fixed part, so the size grows with the member count.
  ASSERT_EQ(items.size(), 2 * 3 + kStoreFileFixedItems);
  EXPECT_EQ(items[0], QStringLiteral("3"));
  EXPECT_EQ(items[1], u"山田"_s);
  EXPECT_EQ(items[4], QStringLiteral("7"));   // gai_time
  EXPECT_EQ(items[10], QStringLiteral("3"));  // the count again
  EXPECT_EQ(items.mid(14, 3),
            (QStringList{QStringLiteral("2027"), QStringLiteral("1"), QStringLiteral("3")}));
  // With three members, the week's names begin at item 17 and its times at 129, where startIndex 0
  // lands. The end of that frame sits kStarts items later.
  EXPECT_EQ(items[17], u"山田"_s);
  EXPECT_EQ(items[129], QStringLiteral("1.5"));
  EXPECT_EQ(items[129 + kStarts], QStringLiteral("9.25"));
  // Item 1025 is the first after the 896 slot times (129 + 896) and holds 7. The first teate is at
  // 1050, and the last item is the buai of SlotRef{6, 15}.
  EXPECT_EQ(items[1025], QStringLiteral("7"));
  EXPECT_EQ(items[1050], QStringLiteral("1234"));
  EXPECT_EQ(items.last(), QStringLiteral("56789"));
}

TEST(StoreFile, WrittenStoreReadsBackTheSameAndRewritesByteExact) {
  Store store = threeMemberStore();
  // Values the working-file loads would correct or cap stay as they are here.
  store.week.setInterval(SlotRef{3, 9}, 4, -7.0f, 31.5f);
  store.week.setTeate(SlotRef{2, 2}, 100000.0f);
  store.week.setName(SlotRef{5, 1}, u"ｶﾀｶﾅ,\"引用\""_s);
  store.options.kagen = 100.0;
  store.options.miman = 2;

  QTemporaryDir dir;
  // Store 2 is filed as ten2.dat in the given folder.
  const QString path = storeFilePath(dir.path(), 2);
  EXPECT_TRUE(path.endsWith(QStringLiteral("/ten2.dat")));
  // saveStoreFile gives a false result when the save went through, so a failed write stops the
  // test here.
  ASSERT_FALSE(saveStoreFile(path, store));
  const QByteArray written = test::readAll(path);

  Store back;
  EXPECT_TRUE(storeFromItems(readStoreItems(written), back));
  EXPECT_EQ(back.week.teate(SlotRef{2, 2}), 100000.0f);
  EXPECT_EQ(back.week.end(SlotRef{3, 9}, 4), 31.5f);
  // ASCII double quotes in a name come back full-width. The source store takes the read name
  // before the whole-week comparison.
  EXPECT_EQ(back.week.name(SlotRef{5, 1}), u"ｶﾀｶﾅ,＂引用＂"_s);
  store.week.setName(SlotRef{5, 1}, back.week.name(SlotRef{5, 1}));
  EXPECT_EQ(back.week, store.week);
  EXPECT_EQ(back.roster, store.roster);
  EXPECT_EQ(back.options, store.options);

  // Saving the read store must reproduce the first file byte for byte, so the text form of each
  // number and name survives a round trip.
  ASSERT_FALSE(saveStoreFile(path, back));
  EXPECT_EQ(test::readAll(path), written);
}

TEST(StoreFile, FewerMembersLeaveTheOldNamesAboveTheCountUnused) {
  Store ten;
  ten.roster.mem_count = 10;
  for (int i = 0; i < 10; ++i) ten.roster.mem[i] = QStringLiteral("M%1").arg(i + 1);
  Store five = ten;
  five.roster.mem_count = 5;
  for (int i = 0; i < 5; ++i) five.roster.mem[i] = QStringLiteral("F%1").arg(i + 1);

  // Loading into a store that holds ten members replaces only the names up to the new count of 5;
  // mem[5] keeps M6 from before.
  EXPECT_TRUE(storeFromItems(itemsOf(five), ten));
  EXPECT_EQ(ten.roster.mem_count, 5);
  EXPECT_EQ(ten.roster.mem[4], QStringLiteral("F5"));
  EXPECT_EQ(ten.roster.mem[5], QStringLiteral("M6"));
}

TEST(StoreFile, ItemsBeyondTheLimitReplaceTheLastOne) {
  LineWriter out;
  // With fifty integers past the limit, the first limit − 1 items stay in place and each later one
  // overwrites the last, which ends as limit + 49.
  for (int i = 0; i < kStoreItemLimit + 50; ++i) out.integer(i);
  const QStringList items = readStoreItems(out.encoded());
  ASSERT_EQ(items.size(), kStoreItemLimit);
  EXPECT_EQ(items[kStoreItemLimit - 2], QString::number(kStoreItemLimit - 2));
  EXPECT_EQ(items.last(), QString::number(kStoreItemLimit + 49));
}

// Replaces the member count at item 0 and keeps the rest.
QStringList withCount(QStringList items, const QString& count) {
  items[0] = count;
  return items;
}

// Damaged files load what they give and leave a store the program can use.
TEST(StoreFile, DamagedFilesAreReportedAndLeaveASoundStore) {
  const QStringList good = itemsOf(threeMemberStore());
  const struct {
    const char* what;
    QStringList items;
  } cases[] = {
      {"truncated in the times", good.mid(0, 500)},
      {"empty", {}},
      {"non-numeric time",
       QStringList(good).replaceInStrings(QStringLiteral("9.25"), QStringLiteral("abc"))},
      {"non-numeric count", withCount(good, QStringLiteral("x"))},
      {"count of 0", withCount(good, QStringLiteral("0"))},
      {"count of 31", withCount(good, QStringLiteral("31"))},
      {"count far beyond the file", withCount(good, QStringLiteral("1e9"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store store;
    // Each case reports failure, yet the store must still hold 1 to kMaxMembers members, a valid
    // Sunday and a day start from 0 to 23.
    EXPECT_FALSE(storeFromItems(c.items, store));
    EXPECT_GE(store.roster.mem_count, 1);
    EXPECT_LE(store.roster.mem_count, kMaxMembers);
    EXPECT_TRUE(store.week.sun_day.isValid());
    EXPECT_GE(store.options.s_time, 0.0f);
    EXPECT_LE(store.options.s_time, 23.0f);
  }
}

TEST(StoreFile, TruncatedFileKeepsWhatItGives) {
  Store store;
  // Cut at 200 items, the file still gives the names, the Sunday at items 14 to 16 and the start
  // at 129. The teate at 1050 is never reached and stays 0.
  EXPECT_FALSE(storeFromItems(itemsOf(threeMemberStore()).mid(0, 200), store));
  EXPECT_EQ(store.roster.mem[0], u"山田"_s);
  EXPECT_EQ(store.week.sun_day, QDate(2027, 1, 3));
  EXPECT_EQ(store.week.start(SlotRef{0, 0}, 1), 1.5f);
  EXPECT_EQ(store.week.teate(SlotRef{0, 0}), 0.0f);
}

TEST(StoreFile, NumbersASingleCannotHoldReadAsZero) {
  QStringList items = itemsOf(threeMemberStore());
  items[129] = QStringLiteral("1e40");    // a start
  items[1050] = QStringLiteral("-1e40");  // an allowance
  items[4] = QStringLiteral("1e40");      // gai_time, then corrected
  Store back;
  // Numbers beyond float range read as 0 and the load still succeeds. gai_time at item 4 then
  // falls back to the roster default.
  EXPECT_TRUE(storeFromItems(items, back));
  EXPECT_EQ(back.week.start(SlotRef{0, 0}, 1), 0.0f);
  EXPECT_EQ(back.week.teate(SlotRef{0, 0}), 0.0f);
  EXPECT_EQ(back.roster.gai_time, MemberRoster().gai_time);
}

// Each test gets its own temporary folder as the data folder, removed with the fixture.
class StoreSwitchTest : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QString data() const { return home.path(); }
};

TEST_F(StoreSwitchTest, SwitchFilesTheCurrentStoreAndLoadsTheChosenOne) {
  Store one = threeMemberStore();
  Store two;
  two.week.sun_day = QDate(2027, 1, 10);
  two.week.setName(SlotRef{1, 1}, u"二号店"_s);
  ASSERT_FALSE(saveStoreFile(storeFilePath(data(), 2), two));

  Store store = one;
  // Switching from 1 to 2 files the current store as ten1.dat, loads ten2.dat into store and
  // rewrites the working files.
  const StoreSwitch change = switchStore(data(), 1, 2, store);
  EXPECT_TRUE(change.switched);
  EXPECT_TRUE(change.messages.isEmpty());
  EXPECT_EQ(store.week, two.week);

  Store filed;
  ASSERT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data(), 1))), filed));
  EXPECT_EQ(filed.week, one.week);
  // The working files now hold store 2.
  EXPECT_EQ(test::readAll(QDir(data()).filePath(QStringLiteral("day.dat"))),
            QByteArray(" 2027\r\n 1\r\n 10\r\n"));
}

TEST_F(StoreSwitchTest, StoreWithoutAFileStartsEmptyWithTheCurrentSundayAndOptions) {
  Store store = threeMemberStore();
  // There is no ten3.dat, so the roster is cleared and the week emptied. The Sunday and the
  // options carry over from the store being left.
  const StoreSwitch change = switchStore(data(), 1, 3, store);
  EXPECT_TRUE(change.switched);
  EXPECT_TRUE(change.messages.isEmpty());
  EXPECT_EQ(store.week.sun_day, QDate(2027, 1, 3));
  EXPECT_EQ(store.options, threeMemberStore().options);
  EXPECT_EQ(store.roster, MemberRoster::cleared());
  EXPECT_TRUE(store.week.name(SlotRef{0, 0}).isEmpty());
  EXPECT_EQ(store.week.start(SlotRef{0, 0}, 1), 0.0f);
  // The new store gets its file at once, so that a switch always rebuilds
  // the working files from a complete store file.
  Store filed;
  ASSERT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data(), 3))), filed));
  EXPECT_EQ(filed.week, store.week);
  EXPECT_EQ(filed.roster, store.roster);
}

TEST_F(StoreSwitchTest, DamagedTargetFileGivesTheFileErrorMessage) {
  // The file holds a count of 1, one name and one more number, then ends. The switch still goes
  // ahead with what loaded, plus one caution message.
  test::writeCp932(storeFilePath(data(), 2), u" 1\n未登録\n 8\n"_s);
  Store store = threeMemberStore();
  const StoreSwitch change = switchStore(data(), 1, 2, store);
  EXPECT_TRUE(change.switched);
  ASSERT_EQ(change.messages.size(), 1);
  EXPECT_EQ(change.messages[0], caution(shortFileText()));
  EXPECT_EQ(store.roster.mem_count, 1);
  EXPECT_EQ(store.roster.mem[0], u"未登録"_s);
}

TEST_F(StoreSwitchTest, NothingChangesWhenTheCurrentStoreCannotBeFiled) {
  // A folder in the way of ten1.dat makes its write fail.
  ASSERT_TRUE(QDir(data()).mkdir(QStringLiteral("ten1.dat")));
  Store store = threeMemberStore();
  // With ten1.dat unwritable, the switch stops before loading: store keeps its week and day.dat is
  // never created.
  const StoreSwitch change = switchStore(data(), 1, 2, store);
  EXPECT_FALSE(change.switched);
  ASSERT_EQ(change.messages.size(), 1);
  EXPECT_TRUE(change.messages[0].text.startsWith(u"データを保存できませんでした。"_s));
  EXPECT_EQ(store.week, threeMemberStore().week);
  EXPECT_FALSE(QFile::exists(QDir(data()).filePath(QStringLiteral("day.dat"))));
}

// A store file past the size limit is never read as an empty store, and
// nothing is ever filed over it.
TEST_F(StoreSwitchTest, AnOversizedStoreFileKeepsTheCurrentStoreAndItsBytes) {
  const QString big = storeFilePath(data(), 2);
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 18 MiB, past the size limit.
    ASSERT_TRUE(f.resize(18 * 1024 * 1024));
  }
  Store store = threeMemberStore();
  const StoreSwitch change = switchStore(data(), 1, 2, store);
  // The refusal is not fatal. The message names the size problem and the native path, the file
  // keeps its size, and the working store stays 1.
  EXPECT_FALSE(change.switched);
  EXPECT_FALSE(change.fatal);
  ASSERT_EQ(change.messages.size(), 1);
  EXPECT_TRUE(change.messages[0].text.contains(u"ファイルが大きすぎます。"_s));
  EXPECT_TRUE(change.messages[0].text.contains(QDir::toNativeSeparators(big)));
  EXPECT_EQ(store.week, threeMemberStore().week);
  EXPECT_EQ(QFileInfo(big).size(), 18 * 1024 * 1024);
  EXPECT_EQ(workingStore(data()), 1);
}

// Both stores marked as held: nothing is filed, and the start says which
// files stand.
TEST_F(StoreSwitchTest, TwoWorkingMarkersStopTheStartWritingNothing) {
  // Sets up working files, files for stores 1 to 3, then held markers for both 2 and 3.
  ASSERT_TRUE(saveWorkingStore(data(), threeMemberStore()).isEmpty());
  for (int k = 1; k <= 3; ++k) ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), Store()));
  test::writeBytes(workingMarkerPath(data(), 2), "");
  test::writeBytes(workingMarkerPath(data(), 3), "");
  // Snapshots every file, hidden ones included, to show afterwards that the start wrote nothing.
  std::map<QString, QByteArray> before;
  for (const QString& name : QDir(data()).entryList(QDir::Files | QDir::Hidden))
    before[name] = test::readAll(QDir(data()).filePath(name));
  // Whether the folder may be written or not, the load must end fatally and name both marker
  // files.
  for (bool writable : {true, false}) {
    Store store;
    const StartupLoad loaded = loadWorkingStore(
        data(), store, [](const Notice&) {}, writable);
    ASSERT_TRUE(loaded.fatal);
    EXPECT_TRUE(loaded.fatal->text.contains(QStringLiteral("genzai2.dat")));
    EXPECT_TRUE(loaded.fatal->text.contains(QStringLiteral("genzai3.dat")));
  }
  std::map<QString, QByteArray> after;
  for (const QString& name : QDir(data()).entryList(QDir::Files | QDir::Hidden))
    after[name] = test::readAll(QDir(data()).filePath(name));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace narabe
