// Writes that are proven, files that exist but cannot be read, store switches
// cut short by a kill, and inputs that never end.
#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "members/memberfiles.h"
#include "store/storefile.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Every entry of a folder with the bytes of the regular files among them.
std::map<QString, QByteArray> filesOf(const QString& dir) {
  // The map lets a test compare a whole folder before and after. Hidden and System entries are
  // listed too, so a leftover dot-named temporary, a FIFO or a folder shows up as an added,
  // removed or changed key. Entries that are not regular files still get a key, with whatever
  // bytes readDataFile reports for them.
  std::map<QString, QByteArray> files;
  for (const QString& name :
       QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    files[name] = readDataFile(QDir(dir).filePath(name)).bytes;
  return files;
}

// Builds a store with one member and one named slot that has a single interval and an allowance.
// The day feeds both the week's start date and the options, so stores built with different days
// differ in week, roster and options. For example, day 13 gives a start of 2026-12-13 and an
// s_time of 13.
Store smallStore(const QString& who, int day) {
  Store store;
  store.roster.mem_count = 1;
  store.roster.mem[0] = who;
  store.roster.jyoho[0] = who + u"・・・時給　　001000　0000　0000　0000"_s;
  store.week.sun_day = QDate(2026, 12, day);
  store.week.setName(SlotRef{0, 0}, who);
  store.week.setInterval(SlotRef{0, 0}, 1, 1.5f, 9.25f);
  store.week.setTeate(SlotRef{0, 0}, 500.0f);
  // Taking the day modulo 24 keeps the value inside a day's hours. Day 20 gives 20.0.
  store.options.s_time = static_cast<float>(day % 24);
  return store;
}

// A store that needs a few dozen KiB on disk.
Store bigStore() {
  // Starts from smallStore so that the start date and the options are already set, then fills
  // every member and every slot. The store then outgrows the free room that the full-disk tests
  // leave.
  Store store = smallStore(u"大きな店"_s, 20);
  store.roster.mem_count = kMaxMembers;
  for (int m = 0; m < kMaxMembers; ++m) {
    store.roster.mem[m] = u"とても長い名前の店員さん"_s + QString::number(m);
    store.roster.jyoho[m] = store.roster.mem[m].left(4) + u"時給　　001000　0000　0000　0000"_s;
  }
  // Splits the flat index into a day and a slot within that day. For example, i = kSlotsPerDay + 1
  // gives {1, 1}. Names cycle through the roster with i % kMaxMembers.
  for (int i = 0; i < kSlots; ++i) {
    const SlotRef ref{i / kSlotsPerDay, i % kSlotsPerDay};
    store.week.setName(ref, store.roster.mem[i % kMaxMembers]);
    // Every input from 1 to kInputs gets a different interval. j = 1 gives 0.375 to 5.625, and j =
    // 2 gives 0.625 to 5.875.
    for (int j = 1; j <= kInputs; ++j)
      store.week.setInterval(ref, j, 0.25f * j + 0.125f, 0.25f * j + 5.375f);
  }
  return store;
}

// Compares only the three parts that the save and load calls in this file carry: week, roster and
// options.
bool sameStore(const Store& a, const Store& b) {
  return a.week == b.week && a.roster == b.roster && a.options == b.options;
}

// Any notice during the load fails the test. The test near the end passes the same false and
// expects every file in the folder to stay byte-for-byte as it was.
Store loaded(const QString& dir) {
  Store store;
  loadWorkingStore(
      dir, store, [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); }, false);
  return store;
}

// What the working files hold, whatever store they are marked for.
Store workingFilesOf(const QString& dir) {
  // Reads each working file with its own loader and does no marker or store-number handling. The
  // tests can then check that the files on disk hold the same store that loadWorkingStore put in
  // memory. Any notice from any loader fails the test.
  Store store;
  const Notify none = [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); };
  loadDayFile(dir, store.week, none);
  loadYobimemFile(dir, store.week, none);
  loadMemberFiles(dir, store.roster, none);
  loadTimeFile(dir, store.week, none);
  loadOptFile(dir, store.options, none);
  loadTeabuaFile(dir, store.week, none);
  return store;
}

// Parses store file k straight from its bytes. If it does not parse, the EXPECT fails and a
// default Store comes back, which then fails whatever sameStore check follows.
Store storeFileOf(const QString& dir, int k) {
  Store filed;
  EXPECT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(dir, k))), filed));
  return filed;
}

// A tmpfs of 64 KiB mounted over a temporary folder, where this runs as root.
class SmallDisk {
 public:
  // Mounting needs effective uid 0. For any other user mounted_ stays false, and the tests that
  // use this skip.
  SmallDisk() {
    if (::geteuid() != 0) return;
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
  }
  // Detaching lets the unmount go through even if something still holds a file open. The
  // destructor body runs before dir_ is destroyed, so the mount is gone before QTemporaryDir
  // removes the folder.
  ~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  bool ok() const { return mounted_; }
  QString path() const { return dir_.path(); }
  // Leaves `room` bytes free.
  void fillLeaving(qint64 room) {
    // Free room is f_bavail blocks of f_frsize bytes, multiplied in qint64. The filler takes all
    // but `room` of it. For example, 40960 bytes free and a room of 8192 give a 32768-byte filler.
    // If less than `room` is free, the filler is empty. An ASSERT here only returns from this
    // function.
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(path()).constData(), &fs), 0);
    const qint64 free = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(std::max<qint64>(free - room, 0), 'x'));
  }

 private:
  // The folder that the tmpfs is mounted over. It is a fresh QTemporaryDir, so only the store
  // files, working files and filler written by the test share the 64 KiB.
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// Saves a small store, takes a snapshot, leaves 8 KiB free, then saves the big store. From here
// saveWorkingStore gives a list of notices, empty on success, and saveStoreFile gives an optional
// notice, empty on success. At least one write must fail, and every notice must start with the
// save-failure text.
TEST(AtomicWrite, FullDiskFailsEachWriteAndKeepsTheOldFile) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const Store before = smallStore(u"山田"_s, 13);
  ASSERT_TRUE(saveWorkingStore(disk.path(), before).isEmpty());
  ASSERT_FALSE(saveStoreFile(storeFilePath(disk.path(), 1), before));
  const auto old = filesOf(disk.path());
  disk.fillLeaving(8192);

  const Store after = bigStore();
  QList<Notice> failures = saveWorkingStore(disk.path(), after);
  if (auto failure = saveStoreFile(storeFilePath(disk.path(), 1), after)) failures.append(*failure);
  ASSERT_FALSE(failures.isEmpty());
  for (const Notice& failure : failures)
    EXPECT_TRUE(failure.text.startsWith(u"データを保存できませんでした。"_s))
        << failure.text.toStdString();

  // Each file is either wholly new or wholly old, never cut short.
  QTemporaryDir expectedDir;
  // The bytes each file would hold if the big store saved in full. They are written on an ordinary
  // folder for comparison.
  ASSERT_TRUE(saveWorkingStore(expectedDir.path(), after).isEmpty());
  ASSERT_FALSE(saveStoreFile(storeFilePath(expectedDir.path(), 1), after));
  const auto expected = filesOf(expectedDir.path());
  const auto now = filesOf(disk.path());
  // A file counts as failed when a notice contains its full path. A failed file must still hold
  // its old bytes, and every other file must hold the new store's bytes. No file may be missing.
  for (const auto& [name, bytes] : old) {
    ASSERT_TRUE(now.count(name)) << name.toStdString();
    const bool failed = std::any_of(failures.begin(), failures.end(), [&](const Notice& n) {
      return n.text.contains(QDir(disk.path()).filePath(name));
    });
    EXPECT_EQ(now.at(name), failed ? bytes : expected.at(name)) << name.toStdString();
  }
  // No writer temporary named *.narabe-* may be left on the filled disk.
  EXPECT_TRUE(QDir(disk.path())
                  .entryList({QStringLiteral("*.narabe-*")}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

// Store 2 is on disk and store 1 is current. With 4 KiB free, filing the big in-memory store to
// store 1's file fails. The first message names that file, the switch is refused, the memory is
// left exactly as before, and no file on disk changes. This means no part of store 2 was read in
// before the failure.
TEST(AtomicWrite, FullDiskStopsAStoreSwitchBeforeAnythingIsReadBack) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const Store two = smallStore(u"二号"_s, 20);
  ASSERT_FALSE(saveStoreFile(storeFilePath(disk.path(), 2), two));
  ASSERT_FALSE(saveStoreFile(storeFilePath(disk.path(), 1), smallStore(u"一号"_s, 13)));
  const auto old = filesOf(disk.path());
  disk.fillLeaving(4096);

  Store store = bigStore();
  const StoreSwitch change = switchStore(disk.path(), 1, 2, store);
  EXPECT_FALSE(change.switched);
  ASSERT_FALSE(change.messages.isEmpty());
  EXPECT_TRUE(change.messages[0].text.contains(storeFilePath(disk.path(), 1)));
  EXPECT_TRUE(sameStore(store, bigStore()));
  for (const auto& [name, bytes] : old)
    EXPECT_EQ(test::readAll(QDir(disk.path()).filePath(name)), bytes) << name.toStdString();
}

// noteStep keeps no state of its own, so the steps it sees collect here. Each test that uses it
// clears it first.
QStringList stepsSeen;
void noteStep(const QString& path, WriteStep step) {
  // Records the file name followed by the step's integer value. For example, new.dat at step 1 is
  // recorded as "new.dat1".
  stepsSeen.append(QFileInfo(path).fileName() + QString::number(static_cast<int>(step)));
}

// same.dat already holds "kept". longer.dat differs only in length, other.dat has the same length
// but different bytes, and new.dat does not exist. With SameBytes::Keep, only same.dat may be left
// alone, with the same inode and no observed steps. The other three are written.
TEST(AtomicWrite, AGroupKeepsFilesThatAlreadyHoldTheirBytes) {
  QTemporaryDir dir;
  const auto at = [&](const char* name) {
    return QDir(dir.path()).filePath(QString::fromLatin1(name));
  };
  test::writeBytes(at("same.dat"), "kept");
  test::writeBytes(at("longer.dat"), "kept");
  test::writeBytes(at("other.dat"), "abcd");
  // st is zero-filled, so a failed stat gives inode 0 instead of stale data.
  const auto inode = [](const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
  };
  // A replacement made by renaming a temporary gives the path a new inode. An unchanged inode
  // therefore shows the file was never replaced.
  const ino_t sameInode = inode(at("same.dat"));

  stepsSeen.clear();
  setWriteObserver(noteStep);
  const auto failure = writeFilesAtomically({{at("same.dat"), "kept"},
                                             {at("longer.dat"), "kept!"},
                                             {at("other.dat"), "wxyz"},
                                             {at("new.dat"), "kept"}},
                                            SameBytes::Keep);
  setWriteObserver(nullptr);
  ASSERT_FALSE(failure);
  EXPECT_EQ(inode(at("same.dat")), sameInode);
  EXPECT_EQ(test::readAll(at("longer.dat")), QByteArray("kept!"));
  EXPECT_EQ(test::readAll(at("other.dat")), QByteArray("wxyz"));
  EXPECT_EQ(test::readAll(at("new.dat")), QByteArray("kept"));
  // All temporaries are on the disk before the first rename.
  EXPECT_EQ(stepsSeen, (QStringList{QStringLiteral("longer.dat0"), QStringLiteral("other.dat0"),
                                    QStringLiteral("new.dat0"), QStringLiteral("longer.dat1"),
                                    QStringLiteral("other.dat1"), QStringLiteral("new.dat1")}));
  // Without Keep every file is replaced.
  ASSERT_FALSE(writeFilesAtomically({{at("same.dat"), "kept"}}));
  // Without Keep, even identical bytes go through a temporary and a rename, so the inode changes.
  EXPECT_NE(inode(at("same.dat")), sameInode);
}

TEST(AtomicWrite, KeepsTheModeOfTheFileItReplaces) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("mem.dat"));
  test::writeBytes(path, "old");
  // chmod sets exact bits whatever the umask is, so the check below does not depend on the
  // environment.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
  ASSERT_FALSE(writeFileAtomically(path, "new"));
  EXPECT_EQ(test::readAll(path), QByteArray("new"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  // The mask drops the file-type bits, leaving only the permission bits that the replacement must
  // carry over.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Each way a working file can exist and still not be readable.
struct Unreadable {
  // Label shown through SCOPED_TRACE.
  const char* what;
  // Name of the working file whose path gets replaced by the obstacle.
  const char* file;
  // Creates the obstacle at the path. It returns false where this account cannot make it, and the
  // case is then skipped.
  std::function<bool(const QString& path)> make;
};

// Four obstacles: a folder, a FIFO that would block a read with no writer, a link to a device that
// never ends, and a file the owner may not read. Each leaves something at the path, so the loader
// must give a reason instead of treating the file as missing.
const Unreadable kUnreadable[] = {
    {"a folder in place of mem.dat", "mem.dat", [](const QString& p) { return QDir().mkpath(p); }},
    {"a FIFO in place of opt.dat", "opt.dat",
     [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
    {"day.dat linked to an endless device", "day.dat",
     [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
    {"time.dat without read permission", "time.dat",
     [](const QString& p) {
       // The bytes are written first so that the file exists. Only its read permission is then
       // taken away.
       test::writeBytes(p, " 0\r\n");
       // Root reads whatever the mode says.
       return ::geteuid() != 0 && QFile::setPermissions(p, QFile::WriteOwner);
     }},
};

// For each case, a whole working set is saved, one file is swapped for the obstacle, and a
// start-up runs with true. The load must stop with a fatal notice of exactly four CRLF-separated
// lines: a fixed header, the path, a non-empty reason and a fixed closing line. Nothing may go to
// the notify callback, and the folder must not change.
TEST(UnreadableFile, StopsTheStartUpWithItsReasonAndChangesNothing) {
  for (const Unreadable& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(saveWorkingStore(dir.path(), smallStore(u"山田"_s, 13)).isEmpty());
    const QString path = dataFilePath(dir.path(), c.file);
    QFile::remove(path);
    if (!c.make(path)) continue;  // not possible for this user
    const auto before = filesOf(dir.path());

    Store store;
    QStringList shown;
    const StartupLoad result = loadWorkingStore(
        dir.path(), store, [&](const Notice& n) { shown.append(n.text); }, true);
    ASSERT_TRUE(result.fatal);
    EXPECT_TRUE(shown.isEmpty());
    const QStringList lines = result.fatal->text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"データファイルを読み込めませんでした。"_s);
    EXPECT_EQ(lines[1], path);
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(lines[3], u"プログラムを終了します。データは変更していません。"_s);
    EXPECT_EQ(result.fatal->title, u"注意"_s);
    EXPECT_EQ(filesOf(dir.path()), before);
  }
}

TEST(UnreadableFile, StoreFileStopsTheSwitchWithMemoryAsItWas) {
  QTemporaryDir dir;
  // A folder sits where store 2's file belongs, so reading it fails as in the unreadable cases
  // above.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ten2.dat")));
  const Store one = smallStore(u"山田"_s, 13);
  ASSERT_TRUE(saveWorkingStore(dir.path(), one).isEmpty());
  Store store = one;
  // The fatal notice names store 2's path. Both the memory and the working files must still give
  // store 1, so nothing of store 1 was lost before the read failed.
  const StoreSwitch change = switchStore(dir.path(), 1, 2, store);
  EXPECT_FALSE(change.switched);
  ASSERT_TRUE(change.fatal);
  EXPECT_TRUE(change.fatal->text.contains(storeFilePath(dir.path(), 2)));
  EXPECT_TRUE(sameStore(store, one));
  EXPECT_TRUE(sameStore(loaded(dir.path()), one));
}

// --- A kill at every step of a switch ---------------------------------------

int stepsTaken = 0;
// The step at which killAt ends the process. At -1 it never matches, because the counter starts at
// 0 and only grows.
int killAtStep = -1;
// Counts every step the writer reports. When the count before the increment equals killAtStep, the
// process sends SIGKILL to itself, so no destructor, flush or clean-up runs. For example,
// killAtStep 2 kills on the third reported step.
void killAt(const QString&, WriteStep) {
  if (stepsTaken++ == killAtStep) ::kill(::getpid(), SIGKILL);
}

class InterruptedSwitch : public ::testing::Test {
 protected:
  // Store 1 is current in base, and store 2 is filed. The extra interval in slot {3, 9} makes
  // store 2's week differ in more than the name and the start date.
  void SetUp() override {
    one = smallStore(u"一号店"_s, 13);
    two = smallStore(u"二号店"_s, 20);
    two.week.setInterval(SlotRef{3, 9}, 2, 10.0f, 25.0f);
    ASSERT_TRUE(saveWorkingStore(base.path(), one).isEmpty());
    ASSERT_FALSE(saveStoreFile(storeFilePath(base.path(), 2), two));
  }
  // The switch from store 1 to 2 in a child that is killed at `step`
  // (never, for -1). Returns the number of steps the child took.
  bool runChild(const QString& dir, int step) {
    // fork gives the child its own copy of memory. The globals and the observer set there do not
    // reach the parent. The parent reports true only when the child died by SIGKILL, meaning the
    // kill step was reached. false means the switch ran to its end, or stopped, before that many
    // steps.
    const pid_t pid = ::fork();
    if (pid == 0) {
      stepsTaken = 0;
      killAtStep = step;
      setWriteObserver(killAt);
      Store store = one;
      const StoreSwitch change = switchStore(dir, 1, 2, store);
      ::_exit(change.switched ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // Kills the switch at each of its steps in turn, and checks what the next
  // start-up finds each time.
  void killAtEveryStep(int fewestSteps);

  QTemporaryDir base;
  Store one;
  Store two;
};

void InterruptedSwitch::killAtEveryStep(int fewestSteps) {
  // Rewrites store file 2 in base, so any change a test made to `two` after SetUp is also the
  // version on disk.
  ASSERT_FALSE(saveStoreFile(storeFilePath(base.path(), 2), two));
  int step = 0;
  bool killed = true;
  // Each pass copies base into a fresh folder and kills a child at the next step. The loop ends at
  // the first child that was not killed, or after 100 passes.
  for (; killed && step < 100; ++step) {
    SCOPED_TRACE(step);
    QTemporaryDir dir;
    test::copyFolder(base.path(), dir.path());
    killed = runChild(dir.path(), step);

    // The working files' temporaries are cleared first. After that, no writer temporary may remain
    // in the folder.
    const int strays = removeStrayTemporaries(dir.path());
    EXPECT_LE(strays, 7);  // the working files' temporaries are written as a group
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      EXPECT_FALSE(name.contains(QStringLiteral(".narabe-"))) << name.toStdString();

    Store store;
    QStringList shown;
    // A writing start-up must always recover: no fatal notice, and memory holds exactly store 1 or
    // store 2.
    const StartupLoad start = loadWorkingStore(
        dir.path(), store, [&](const Notice& n) { shown.append(n.text); }, true);
    ASSERT_FALSE(start.fatal);
    const bool isOne = sameStore(store, one);
    const bool isTwo = sameStore(store, two);
    EXPECT_TRUE(isOne || isTwo);
    // Two ways to recover show two fixed notices: finishing the switch to store 2, or filing store
    // 2 and opening store 1. A start that shows nothing may have either store, but the checks
    // below still apply.
    if (start.recoveredStore) {
      EXPECT_EQ(start.recoveredStore, 2);
      EXPECT_TRUE(isTwo);
      EXPECT_EQ(shown, QStringList{u"前回の店舗の切り替えが途中で終わっていました。"
                                   "店舗２のデータを読み直しました。"_s});
    } else if (!shown.isEmpty()) {
      // Killed once the working files held store 2: it is filed, and
      // store 1 opens.
      EXPECT_EQ(shown, QStringList{u"前回は店舗２の編集中に終了しました。"
                                   "店舗２のデータを保存し、店舗１を開きました。"_s});
      EXPECT_TRUE(isOne);
    }
    // The working set is whole again, marked for the store it holds, and the
    // store files are whole.
    for (const QString& marker : switchMarkerPaths(dir.path()))
      EXPECT_FALSE(QFile::exists(marker)) << marker.toStdString();
    // Whatever store was loaded, the working files must agree with it and carry its number, and
    // store 2's file must still hold store 2.
    EXPECT_TRUE(sameStore(workingFilesOf(dir.path()), store));
    EXPECT_EQ(workingStore(dir.path()), isTwo ? 2 : 1);
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 2), two));
  }
  // The last child ran the switch to its end.
  EXPECT_FALSE(killed);
  // If a switch reports N steps, kills at 0 to N-1 succeed and the pass at N runs to its end. The
  // loop then leaves step at N + 1. For example, N = 16 ends with step 17, which is greater than
  // 15.
  EXPECT_GT(step, fewestSteps);
}

TEST_F(InterruptedSwitch, EveryKillLeavesOneWholeStoreForTheNextStart) {
  killAtEveryStep(15);
}

// Stores that share their week and options keep day.dat and opt.dat as
// they are; a kill must still leave one whole store.
TEST_F(InterruptedSwitch, EveryKillLeavesOneWholeStoreWhenFilesAreShared) {
  // Store 2 keeps its own name and its extra interval. The two stores still differ in roster and
  // week, but not in the start date or the options.
  two.week.sun_day = one.week.sun_day;
  two.options = one.options;
  killAtEveryStep(11);
}

// --- A kill while store 2 or 3 is current ---------------------------------

// Three stores on the disk, as a clean close leaves them: the working files
// hold store 1.
class KilledWhileCurrent : public ::testing::Test {
 protected:
  // Store k has name 店k, start day 10 + k, and an interval in slot {k, 2} from 2k to 3k. For
  // example, store 2 has 4.0 to 6.0. All three are filed, and store 1 fills the working set.
  void SetUp() override {
    for (int k = 1; k <= 3; ++k) {
      stores[k - 1] = smallStore(u"店"_s + QString::number(k), 10 + k);
      stores[k - 1].week.setInterval(SlotRef{k, 2}, 1, 2.0f * k, 3.0f * k);
      ASSERT_FALSE(saveStoreFile(storeFilePath(base.path(), k), stores[k - 1]));
    }
    ASSERT_TRUE(saveWorkingStore(base.path(), stores[0]).isEmpty());
  }

  // A child switches to store k, makes an edit that reaches the working
  // files, and is killed at `step` of all that (or at its end, for -1).
  void runChild(const QString& dir, int k, int step) {
    // The child switches from store 1 to store k, renames slot {6, 7}, and writes only the yobimem
    // file. After that, the working files hold an edit that store k's file lacks. Exit code 3
    // means the switch failed and 4 means the save failed. Either one fails the parent's assert,
    // since only SIGKILL passes.
    const pid_t pid = ::fork();
    if (pid == 0) {
      stepsTaken = 0;
      killAtStep = step;
      setWriteObserver(killAt);
      Store store = stores[0];
      if (!switchStore(dir, 1, k, store).switched) ::_exit(3);
      store.week.setName(SlotRef{6, 7}, u"編集"_s);
      if (saveYobimemFile(dir, store.week)) ::_exit(4);
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  QTemporaryDir base;
  Store stores[3];
};

TEST_F(KilledWhileCurrent, TheNextStartFilesThatStoreAndOpensStoreOne) {
  for (int k : {2, 3}) {
    SCOPED_TRACE(k);
    QTemporaryDir dir;
    test::copyFolder(base.path(), dir.path());
    runChild(dir.path(), k, -1);
    // After the kill, the working files are still marked for store k.
    ASSERT_EQ(workingStore(dir.path()), k);

    Store store;
    QList<Notice> shown;
    const StartupLoad start = loadWorkingStore(
        dir.path(), store, [&](const Notice& n) { shown.append(n); }, true);
    ASSERT_FALSE(start.fatal);
    EXPECT_EQ(start.recoveredStore, 0);
    // 0xFF10 is the Unicode full-width digit zero, so adding k gives the full-width digit k. For
    // example, k = 3 gives U+FF13.
    const QString digit(QChar(char16_t(0xFF10 + k)));
    const Notice told{u"注意"_s, Icon::Information,
                      u"前回は店舗"_s + digit + u"の編集中に終了しました。店舗"_s + digit +
                          u"のデータを保存し、店舗１を開きました。"_s};
    EXPECT_EQ(shown, QList<Notice>{told});
    Store edited = stores[k - 1];
    edited.week.setName(SlotRef{6, 7}, u"編集"_s);
    EXPECT_TRUE(sameStore(store, stores[0]));
    EXPECT_TRUE(sameStore(workingFilesOf(dir.path()), stores[0]));
    EXPECT_EQ(workingStore(dir.path()), 1);
    // Only store k's file gains the edit, which shows the start filed the working files as store
    // k. The other stores' files stay as SetUp wrote them.
    for (int other = 1; other <= 3; ++other)
      EXPECT_TRUE(
          sameStore(storeFileOf(dir.path(), other), other == k ? edited : stores[other - 1]))
          << other;
    // A second start finds nothing more to do.
    shown.clear();
    // The first start has removed whatever led to the notice, so a second start sees a plain store
    // 1 and shows nothing.
    loadWorkingStore(
        dir.path(), store, [&](const Notice& n) { shown.append(n); }, true);
    EXPECT_TRUE(shown.isEmpty());
  }
}

// The start that files the store is itself killed at each of its steps;
// the start after it still ends on store 1 with every store whole.
TEST_F(KilledWhileCurrent, AKillDuringTheRecoveryIsRecoveredToo) {
  // base itself is left with store 3 current and its edit unfiled. Each pass below recovers a
  // fresh copy of that state.
  runChild(base.path(), 3, -1);
  Store edited = stores[2];
  edited.week.setName(SlotRef{6, 7}, u"編集"_s);
  bool killed = true;
  for (int step = 0; killed && step < 60; ++step) {
    SCOPED_TRACE(step);
    QTemporaryDir dir;
    test::copyFolder(base.path(), dir.path());
    // The child runs the recovering start-up and is killed at `step`. The parent then runs a
    // second start on what is left. That start must still end on store 1, with store 3's file
    // holding the edit and the other two as filed.
    const pid_t pid = ::fork();
    if (pid == 0) {
      stepsTaken = 0;
      killAtStep = step;
      setWriteObserver(killAt);
      Store store;
      loadWorkingStore(
          dir.path(), store, [](const Notice&) {}, true);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that returned from the load exits normally. That ends the loop, since the recovery
    // then had fewer than `step` + 1 steps.
    killed = WIFSIGNALED(status);

    Store store;
    const StartupLoad start = loadWorkingStore(
        dir.path(), store, [](const Notice&) {}, true);
    ASSERT_FALSE(start.fatal);
    EXPECT_LE(start.recoveredStore, 1);  // 1: the switch back to store 1 was finished
    EXPECT_TRUE(sameStore(store, stores[0]));
    EXPECT_EQ(workingStore(dir.path()), 1);
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 1), stores[0]));
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 2), stores[1]));
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 3), edited));
  }
  EXPECT_FALSE(killed);
}

// A kill at any step of a switch or the edit after it: the next start
// never puts one store's week into another's file.
TEST_F(KilledWhileCurrent, NoKillPutsOneStoresWeekIntoAnother) {
  Store edited = stores[1];
  edited.week.setName(SlotRef{6, 7}, u"編集"_s);
  // Covers kills during the switch to store 2 and during the edit after it. A step past the
  // child's last write kills it at its end instead.
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(step);
    QTemporaryDir dir;
    test::copyFolder(base.path(), dir.path());
    runChild(dir.path(), 2, step);
    Store store;
    const StartupLoad start = loadWorkingStore(
        dir.path(), store, [](const Notice&) {}, true);
    ASSERT_FALSE(start.fatal);
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 1), stores[0]));
    const Store two = storeFileOf(dir.path(), 2);
    // Store 2's file may hold either version, depending on whether the kill came before or after
    // the edit was filed. Stores 1 and 3 must never change.
    EXPECT_TRUE(sameStore(two, stores[1]) || sameStore(two, edited));
    EXPECT_TRUE(sameStore(storeFileOf(dir.path(), 3), stores[2]));
    // Memory holds store 2 only when the start finished the switch to it. In every other case it
    // is store 1.
    if (start.recoveredStore == 2) {
      EXPECT_TRUE(sameStore(store, two));
    } else {
      EXPECT_TRUE(sameStore(store, stores[0]));
    }
  }
}

TEST_F(InterruptedSwitch, ReadingWithoutWritingTakesTheStoreFileAndLeavesTheMarker) {
  // The child is killed at step 6, part-way through the switch.
  ASSERT_TRUE(runChild(base.path(), 6));  // the marker is in place by now
  ASSERT_TRUE(QFile::exists(switchMarkerPath(base.path(), 2)));
  const auto before = filesOf(base.path());
  Store store;
  // With false, the start still takes store 2 from its file into memory. It writes nothing: the
  // marker and every other file keep their bytes.
  const StartupLoad start = loadWorkingStore(
      base.path(), store, [](const Notice&) {}, false);
  EXPECT_EQ(start.recoveredStore, 2);
  EXPECT_TRUE(sameStore(store, two));
  EXPECT_EQ(filesOf(base.path()), before);
}

TEST(SwitchMarker, NamesOnlyTheThreeStoreFiles) {
  // The marker of earlier versions names the store file in its text.
  const struct {
    const char* content;
    int store;
  } cases[] = {{"ten3.dat\r\n", 3},    {"ten1.dat\r\n", 1}, {"../ten1.dat\r\n", 0},
               {"/etc/passwd\r\n", 0}, {"ten4.dat\r\n", 0}, {"", 0}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    test::writeBytes(namingMarkerPath(dir.path()), c.content);
    EXPECT_EQ(interruptedSwitch(dir.path()), c.store) << c.content;
  }
  // kirikae<k>.dat stands for store k whatever it holds; a folder of that
  // name is no marker.
  QTemporaryDir dir;
  // Only a regular file counts as a switch marker. An empty kirikae3.dat gives store 3.
  ASSERT_TRUE(QDir().mkpath(switchMarkerPath(dir.path(), 1)));
  EXPECT_EQ(interruptedSwitch(dir.path()), 0);
  test::writeBytes(switchMarkerPath(dir.path(), 3), "");
  EXPECT_EQ(interruptedSwitch(dir.path()), 3);
}

TEST(SwitchMarker, ThereIsNeverMoreThanOne) {
  QTemporaryDir dir;
  // writeSwitchMarker gives an empty optional on success. Writing marker 1 removes marker 2, and
  // writing it again still leaves a single file.
  ASSERT_FALSE(writeSwitchMarker(dir.path(), 2));
  EXPECT_EQ(interruptedSwitch(dir.path()), 2);
  ASSERT_FALSE(writeSwitchMarker(dir.path(), 1));
  EXPECT_EQ(interruptedSwitch(dir.path()), 1);
  EXPECT_FALSE(QFile::exists(switchMarkerPath(dir.path(), 2)));
  ASSERT_FALSE(writeSwitchMarker(dir.path(), 1));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kirikae1.dat")});
  test::writeBytes(namingMarkerPath(dir.path()), "ten1.dat\r\n");
  // Removing the marker also removes a naming-marker file, so no file at all is left and no
  // interrupted switch is reported.
  removeSwitchMarker(dir.path());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(interruptedSwitch(dir.path()), 0);
}

TEST(StrayTemporaries, OnlyTheWritersOwnAreRemoved) {
  // Exactly three names are removed. The shapes removed here have an exact length and lower-case
  // hex, and sit after one of the program's own file names. Close variants are kept: one character
  // short, upper-case hex, another base name, or no ".narabe-" part.
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {".narabe-0123456789abcdef-Ab12Cd", true},
      {"ten1.dat.narabe-Ab12Cd", true},  // left by earlier versions of the program
      {"time.dat.q1W2e3", true},
      {"2009-04-05.dat.narabe-xY34zQ", false},  // a user's own name, as far as anyone knows
      {"shop.narabe-backup", false},
      {".narabe-0123456789abcdef-Ab12C", false},
      {".narabe-0123456789ABCDEF-Ab12Cd", false},
      {"ten1.dat", false},
      {"shift.backup", false},
      {"report.txt.Ab12Cd", false},
      {"ten1.dat.narabe-Ab12", false},
      {"mine.narabe", false},
  };
  QTemporaryDir dir;
  for (const auto& c : cases)
    test::writeBytes(QDir(dir.path()).filePath(QString::fromLatin1(c.name)), "x");
  // The return value is the count removed, here 3.
  EXPECT_EQ(removeStrayTemporaries(dir.path()), 3);
  for (const auto& c : cases)
    EXPECT_EQ(QFile::exists(QDir(dir.path()).filePath(QString::fromLatin1(c.name))), !c.removed)
        << c.name;
}

TEST(AtomicWrite, EveryNameTheFileSystemTakesCanBeWritten) {
  QTemporaryDir dir;
  const struct {
    int bytes;
    bool written;
  } cases[] = {{1, true}, {241, true}, {242, true}, {255, true}, {256, false}, {300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const QString path = QDir(dir.path()).filePath(QString(c.bytes, u'n'));
    const auto failure = writeFileAtomically(path, "x");
    EXPECT_EQ(!failure, c.written);
    if (failure) {
      EXPECT_EQ(failure->text,
                u"データを保存できませんでした。\r\n"_s + path + u"\r\nファイル名が長すぎます。"_s);
    }
    EXPECT_EQ(QFile::exists(path), c.written);
  }
  // The Hidden flag would also list dot-named temporaries. Exactly four files means the four
  // written names and no leftovers.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(AtomicWrite, NamesThatAreNotUtf8AreWrittenAsGiven) {
  QTemporaryDir dir;
  // The bytes 0xe9 and 0xff are not valid UTF-8.
  const QByteArray native = QFile::encodeName(dir.path()) + "/w\xe9k\xff.txt";
  const QString path = decodePath(native);
  // decodePath and encodePath give back the exact bytes, both for invalid UTF-8 and for a valid
  // UTF-8 name.
  EXPECT_EQ(encodePath(path), native);
  EXPECT_EQ(encodePath(decodePath("/a/\xe5\xb1\xb1.txt")), QByteArray("/a/\xe5\xb1\xb1.txt"));
  ASSERT_FALSE(writeFileAtomically(path, "x"));
  struct stat st {};
  // stat by the raw bytes shows the file was made under the given name and not a re-encoded one.
  EXPECT_EQ(::stat(native.constData(), &st), 0);
  EXPECT_EQ(readDataFile(path).bytes, QByteArray("x"));
}

// A program folder named in bytes that are no UTF-8 is that folder, not a
// new one named with replacement characters: its files are written through
// the journal into it, and two such names that differ only in those bytes
// stay two folders.
TEST(ProgramFolder, NamesThatAreNotUtf8AreTheFoldersOwn) {
  QTemporaryDir dir;
  const QByteArray parent = QFile::encodeName(dir.path());
  const QByteArray saved = qgetenv("NARABE_HOME");
  // The guard restores NARABE_HOME even when an ASSERT leaves the test early.
  const auto restore = qScopeGuard([&] { qputenv("NARABE_HOME", saved); });
  QStringList folders;
  // Two names that differ only in their last byte, and neither byte is valid UTF-8.
  for (const QByteArray& name : {QByteArray("h\xff"), QByteArray("h\xfe")}) {
    qputenv("NARABE_HOME", parent + '/' + name);
    const QString folder = programFolder();
    ASSERT_FALSE(folder.isEmpty());
    folders.append(folder);
    ASSERT_TRUE(QDir().mkpath(dataDirOf(folder)));
    const QString file = QDir(dataDirOf(folder)).filePath(QStringLiteral("ten1.dat"));
    // The one file written holds the folder name's own two bytes, so reading it back also shows
    // which folder it landed in.
    ASSERT_FALSE(writeFileGroup(dataDirOf(folder), {{{file, name}}, {}, {}}));
    // Read back by the folder's own bytes, not through Qt.
    const int fd = ::open((parent + '/' + name + "/data/ten1.dat").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Zero-filled, so after a 2-byte read QByteArray(bytes) stops at the first zero byte and holds
    // just those two bytes.
    char bytes[8] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 2);
    ::close(fd);
    EXPECT_EQ(QByteArray(bytes), name);
  }
  EXPECT_NE(folders[0], folders[1]);
  // Qt cannot name these folders: counted and removed by their bytes.
  int made = 0;
  for (const auto& entry : std::filesystem::directory_iterator(parent.toStdString())) {
    ++made;
    std::filesystem::remove_all(entry.path());
  }
  // Exactly two entries under the parent, one per name, and no third folder with a re-encoded
  // name.
  EXPECT_EQ(made, 2);
}

TEST(StrayTemporaries, AWriterRemovesOnlyThoseOfItsOwnTarget) {
  QTemporaryDir dir;
  const QString target = QDir(dir.path()).filePath(QStringLiteral("out.txt"));
  const QString other = QDir(dir.path()).filePath(QStringLiteral("other.txt"));
  // A stray is the writer's temporary prefix for a path plus a six-character suffix, holding
  // half-written bytes.
  const auto strayOf = [](const QString& path) {
    const QString stray =
        QFile::decodeName(temporaryPrefixOf(QFile::encodeName(path))) + QStringLiteral("-Ab12Cd");
    test::writeBytes(stray, "half");
    return stray;
  };
  const QString mine = strayOf(target);
  const QString theirs = strayOf(other);
  // writeMadeFile gives an empty optional on success. It removes strays with its own target's
  // prefix and leaves another target's stray alone.
  ASSERT_FALSE(writeMadeFile(target, "pdf"));
  EXPECT_FALSE(QFile::exists(mine));
  EXPECT_TRUE(QFile::exists(theirs));
}

// A program folder with data/ and files/, and a folder outside it whose
// files no journal may touch.
class Journal : public ::testing::Test {
 protected:
  // data/ and files/ sit under home, the program folder. victim.dat in `away` is outside it, so
  // any change to it shows a journal reached beyond the program folder.
  void SetUp() override {
    QDir().mkpath(data());
    QDir().mkpath(files());
    test::writeBytes(outside("victim.dat"), "keep");
    test::writeBytes(at(data(), "ten1.dat"), "old");
    test::writeBytes(at(files(), "w.dat"), "old set");
  }
  QString data() const { return QDir(home.path()).filePath(QStringLiteral("data")); }
  QString files() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
  static QString at(const QString& folder, const char* name) {
    return QDir(folder).filePath(QString::fromLatin1(name));
  }
  QString outside(const char* name) const { return at(away.path(), name); }
  // A temporary of this writer for target, holding bytes; its file name.
  static QByteArray temporaryFor(const QString& target, const QByteArray& bytes) {
    const QByteArray path = temporaryPrefixOf(QFile::encodeName(target)) + "-Ab12Cd";
    test::writeBytes(QFile::decodeName(path), bytes);
    return path.mid(path.lastIndexOf('/') + 1);
  }
  void writeJournal(const QByteArray& text) {
    // The header line comes first, and each line is a letter followed by hex-encoded names. Hex
    // lets a name hold any bytes, spaces and newlines included.
    test::writeBytes(groupJournalPath(data()), "narabe file group 2\n" + text);
  }

  QTemporaryDir home;
  QTemporaryDir away;
};

TEST_F(Journal, NamesRelativeToTheProgramFolderAreCarriedOut) {
  const QByteArray t1 = temporaryFor(at(data(), "ten1.dat"), "new");
  const QByteArray t2 = temporaryFor(at(files(), "w.dt2"), "store 2");
  // R renames a temporary onto a target named relative to the program folder, and D removes a
  // file. Both folders are reached from one journal kept in data/.
  writeJournal("R " + t1.toHex() + ' ' + QByteArray("data/ten1.dat").toHex() + '\n' + "R " +
               t2.toHex() + ' ' + QByteArray("files/w.dt2").toHex() + '\n' + "D " +
               QByteArray("files/w.dat").toHex() + '\n');
  bool finished = false;
  // An empty optional means success. `finished` reports that a group was carried out, and the
  // journal is removed afterwards.
  EXPECT_FALSE(finishFileGroup(data(), &finished));
  EXPECT_TRUE(finished);
  EXPECT_EQ(test::readAll(at(data(), "ten1.dat")), QByteArray("new"));
  EXPECT_EQ(test::readAll(at(files(), "w.dt2")), QByteArray("store 2"));
  EXPECT_FALSE(QFile::exists(at(files(), "w.dat")));
  EXPECT_FALSE(QFile::exists(groupJournalPath(data())));
}

// A program folder received from someone else must not reach any other file.
TEST_F(Journal, AHostileJournalIsSetAsideAndTouchesNothing) {
  // A link inside data/ that points outside the program folder.
  ASSERT_TRUE(QFile::link(away.path(), at(data(), "link")));
  const QByteArray victim = QFile::encodeName(outside("victim.dat"));
  const QByteArray good = temporaryFor(at(data(), "ten1.dat"), "new");
  const struct {
    const char* what;
    QByteArray line;
  } cases[] = {
      {"absolute removal", "D " + victim.toHex()},
      {"relative escape", "D " + QByteArray("../victim.dat").toHex()},
      {"escape through data", "D " + QByteArray("data/../../victim.dat").toHex()},
      {"escape through files", "D " + QByteArray("files/../data/ten1.dat").toHex()},
      {"symlinked folder", "D " + QByteArray("data/link/victim.dat").toHex()},
      {"not the program's own name", "D " + QByteArray("data/victim.dat").toHex()},
      {"rename onto an outside file", "R " + good.toHex() + ' ' + victim.toHex()},
      {"temporary from elsewhere",
       "R " + QByteArray("../../victim.dat").toHex() + ' ' + QByteArray("data/ten1.dat").toHex()},
      {"not a temporary",
       "R " + QByteArray("day.dat").toHex() + ' ' + QByteArray("data/ten1.dat").toHex()},
      {"unknown line", QByteArray("X 00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good line first: nothing at all is done when any line is bad.
    writeJournal("D " + QByteArray("files/w.dat").toHex() + '\n' + c.line + '\n');
    bool finished = true;
    const std::optional<Notice> told = finishFileGroup(data(), &finished);
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->text.contains(QStringLiteral("ikkatsu.dat.bad")));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(QFile::exists(groupJournalPath(data())));
    EXPECT_TRUE(QFile::exists(groupJournalPath(data()) + QStringLiteral(".bad")));
    EXPECT_EQ(test::readAll(outside("victim.dat")), QByteArray("keep"));
    EXPECT_EQ(test::readAll(at(data(), "ten1.dat")), QByteArray("old"));
    EXPECT_EQ(test::readAll(at(files(), "w.dat")), QByteArray("old set"));
  }
  // The absolute paths of earlier journals are refused the same way.
  test::writeBytes(groupJournalPath(data()), "narabe file group 1\nD " + victim.toHex() + '\n');
  EXPECT_TRUE(finishFileGroup(data()));
  EXPECT_EQ(test::readAll(outside("victim.dat")), QByteArray("keep"));

  // A files folder that is a link to elsewhere is not the program's.
  QDir(files()).removeRecursively();
  // files/ becomes a link to `away`, so a name under files/ would reach outside. The journal is
  // refused.
  ASSERT_TRUE(QFile::link(away.path(), files()));
  writeJournal("D " + QByteArray("files/victim.dat").toHex() + '\n');
  EXPECT_TRUE(finishFileGroup(data()));
  EXPECT_EQ(test::readAll(outside("victim.dat")), QByteArray("keep"));
}

// The folder is moved between the crash and the restart.
TEST_F(Journal, AMovedProgramFolderCompletesItsGroup) {
  // What a kill after the journal and before the first rename leaves.
  const QByteArray t1 = temporaryFor(at(data(), "ten1.dat"), "new");
  // The temporaries and the journal are in place, but no rename has happened yet.
  const QByteArray t2 = temporaryFor(at(files(), "w.dat"), "new set");
  writeJournal("R " + t1.toHex() + ' ' + QByteArray("data/ten1.dat").toHex() + '\n' + "R " +
               t2.toHex() + ' ' + QByteArray("files/w.dat").toHex() + '\n');
  QTemporaryDir moved;
  const QString there = QDir(moved.path()).filePath(QStringLiteral("moved"));
  // The whole program folder is moved. The journal names are relative to it, so finishing from the
  // new data/ path still lands both files.
  ASSERT_TRUE(QDir().rename(home.path(), there));
  const QString movedData = QDir(there).filePath(QStringLiteral("data"));
  EXPECT_FALSE(finishFileGroup(movedData));
  EXPECT_EQ(test::readAll(at(movedData, "ten1.dat")), QByteArray("new"));
  EXPECT_EQ(test::readAll(QDir(there).filePath(QStringLiteral("files/w.dat"))),
            QByteArray("new set"));
  QDir().rename(there, home.path());  // for the temporary folder's clean-up
}

// A group outside the program folder is written without a journal.
TEST_F(Journal, AGroupOutsideTheProgramFolderHasNoJournal) {
  // static so the capture-free observer can reach it.
  static QStringList steps;
  steps.clear();
  setWriteObserver([](const QString& path, WriteStep) { steps.append(path); });
  EXPECT_FALSE(writeFileGroup(data(), FileGroup{{{outside("x.dat"), "x"}}, {}, {}}));
  setWriteObserver(nullptr);
  // Every reported step is for the one file outside the program folder. No journal write appears
  // among them, yet at least one step was seen.
  for (const QString& step : steps) EXPECT_EQ(step, outside("x.dat"));
  EXPECT_FALSE(steps.isEmpty());
  EXPECT_EQ(test::readAll(outside("x.dat")), QByteArray("x"));
}

// --- Endless and hostile inputs ---------------------------------------------

TEST(HostileInput, EndlessAndOversizedFilesAreRefused) {
  QTemporaryDir dir;
  const QString fifo = QDir(dir.path()).filePath(QStringLiteral("fifo"));
  // A FIFO with no writer. A plain read would block, so readDataFile must return rather than wait.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = QDir(dir.path()).filePath(QStringLiteral("huge.dat"));
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit must be TooLarge, while a file of exactly kMaxDataFileBytes is read
    // whole. The limit is inclusive.
    ASSERT_TRUE(f.resize(kMaxDataFileBytes + 1));  // sparse: costs no disk
  }
  const QString limit = QDir(dir.path()).filePath(QStringLiteral("limit.dat"));
  {
    QFile f(limit);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxDataFileBytes));
  }
  const struct {
    QString path;
    FileRead::State state;
  } cases[] = {{QStringLiteral("/dev/zero"), FileRead::State::Unreadable},
               {fifo, FileRead::State::Unreadable},
               {dir.path(), FileRead::State::Unreadable},
               {huge, FileRead::State::TooLarge},
               {limit, FileRead::State::Ok},
               {QDir(dir.path()).filePath(QStringLiteral("none")), FileRead::State::Missing}};
  for (const auto& c : cases) {
    // A device, a FIFO and a folder are all Unreadable with a reason. A missing path is Missing,
    // which is a state of its own.
    const FileRead r = readDataFile(c.path);
    EXPECT_EQ(r.state, c.state) << c.path.toStdString();
    if (c.state == FileRead::State::Unreadable) {
      EXPECT_FALSE(r.reason.isEmpty());
    }
  }
  EXPECT_EQ(readDataFile(limit).bytes.size(), kMaxDataFileBytes);
}

TEST(HostileInput, OversizedStoreFileIsRefusedAndKeptCurrent) {
  QTemporaryDir dir;
  {
    QFile f(storeFilePath(dir.path(), 2));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The store file is larger than the read limit.
    ASSERT_TRUE(f.resize(kMaxDataFileBytes + 4096));
  }
  Store store = smallStore(u"山田"_s, 13);
  const StoreSwitch change = switchStore(dir.path(), 1, 2, store);
  EXPECT_FALSE(change.switched);
  // The switch is refused with exactly one message, the size reason, and no fatal notice is needed
  // for it.
  ASSERT_EQ(change.messages.size(), 1);
  EXPECT_TRUE(change.messages[0].text.contains(u"ファイルが大きすぎます。"_s));
}

TEST(HostileInput, HugeMemberCountTakesTheShortFilePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(saveWorkingStore(dir.path(), smallStore(u"山田"_s, 13)).isEmpty());
  // The member file claims 1e30 members but holds one name, written in CP932.
  test::writeCp932(dataFilePath(dir.path(), kMemFile), u" 1e30\n山田\n"_s);
  MemberRoster roster;
  QList<Notice> shown;
  loadMemberFiles(dir.path(), roster, [&](const Notice& n) { shown.append(n); });
  // The loader caps the count at kMaxMembers and shows the same caution a file with too few lines
  // gives. The one name present is still read.
  EXPECT_EQ(shown, QList<Notice>{caution(shortFileText())});
  EXPECT_EQ(roster.mem_count, kMaxMembers);
  EXPECT_EQ(roster.mem[0], u"山田"_s);
}

TEST(HostileInput, UnclosedQuoteEndsWithItsLine) {
  QTemporaryDir dir;
  Store store = smallStore(u"山田"_s, 13);
  store.options.setOperand(0, QStringLiteral("00012.50"));
  store.options.setOperand(1, QStringLiteral("00003.00"));
  store.options.jyogen = 5000.0;
  ASSERT_FALSE(saveOptFile(dir.path(), store.options));
  // The first operand's line gets an opening quote that is never closed.
  QByteArray bytes = test::readAll(dataFilePath(dir.path(), kOptFile));
  // Only the first operand gets a quote, which is never closed.
  bytes.replace("00012.50", "\"00012.50");
  test::writeBytes(dataFilePath(dir.path(), kOptFile), bytes);

  OptionSet options;
  // The load succeeds with no notice. The quote is dropped at the end of its line, and the
  // following lines keep their values instead of being taken into it.
  EXPECT_TRUE(loadOptFile(dir.path(), options,
                          [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); }));
  EXPECT_EQ(options.atai_str[0], QStringLiteral("00012.50"));
  EXPECT_EQ(options.atai_str[1], QStringLiteral("00003.00"));
  EXPECT_EQ(options.jyogen, 5000.0);
}

TEST(HostileInput, MoneyThatIsNotFiniteIsZero) {
  OptionSet o;
  // Three multiply steps, then three unused ones.
  o.shisoku = {OpTimes, OpTimes, OpTimes, OpNone, OpNone, OpNone};
  o.setOperand(0, QStringLiteral("1e300"));
  o.setOperand(1, QStringLiteral("1e300"));
  o.setOperand(2, QStringLiteral("0"));
  o.jyogen = 1e308;
  // 1e300 × 1e300 is beyond a double's range and becomes infinity, and infinity × 0 is NaN. Such a
  // value gives a commission of 0 instead of being carried into the result, even with the cap at
  // 1e308.
  EXPECT_EQ(commission(o, 100.0).yen, 0.0);
}

}  // namespace
}  // namespace narabe
