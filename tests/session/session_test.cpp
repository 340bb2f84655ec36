// The session's commands, undo across stores, and what it says changed.
#include "session/session.h"

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "files/savedfiles.h"
#include "members/memberfiles.h"
#include "store/storefile.h"

#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// Every file of the data folder with its bytes.
std::map<QString, QByteArray> dataFiles(const QString& dir) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
    files[name] = test::readAll(QDir(dir).filePath(name));
  return files;
}

QStringList stepsSeen;
void noteStep(const QString& path, WriteStep step) {
  stepsSeen.append(QFileInfo(path).fileName() + QString::number(static_cast<int>(step)));
}

// A program folder with three stores that differ, store 1 loaded.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(dataDirOf(home.path()));
    QDir().mkpath(filesDirOf(home.path()));
    for (int k = 1; k <= 3; ++k) {
      Store s;
      s.roster = MemberRoster::cleared();
      s.week.sun_day = QDate(2026, 12, 13);
      s.week.setName(SlotRef{0, 0}, QStringLiteral("S%1").arg(k));
      s.week.setInterval(SlotRef{0, 0}, 1, 1.0f * k, 2.0f * k);
      ASSERT_FALSE(saveStoreFile(storeFilePath(data(), k), s));
      if (k == 1) {
        ASSERT_TRUE(saveWorkingStore(data(), s).isEmpty());
      }
    }
    QObject::connect(&session, &Session::changed, [this](unsigned what) { said.append(what); });
    ASSERT_FALSE(
        session.load([](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); }).fatal);
    said.clear();
  }
  QString data() const { return dataDirOf(home.path()); }
  // An edit of the current store's first name, as the time input makes it.
  void rename(const QString& name) {
    const QList<Notice> failures = session.apply(u"メンバー選択"_s, Session::Names, [&](Store& s) {
      s.week.setName(SlotRef{0, 0}, name);
      QList<Notice> out;
      if (auto f = saveYobimemFile(data(), s.week)) out.append(*f);
      return out;
    });
    ASSERT_TRUE(failures.isEmpty());
  }
  QString saveSet() {
    const QString path = QDir(filesDirOf(home.path())).filePath(QStringLiteral("set.dat"));
    EXPECT_FALSE(session.saveSchedule(path));
    return path;
  }

  QTemporaryDir home;
  Session session{home.path()};
  QList<unsigned> said;
};

TEST_F(SessionTest, ACommandRecordsItsStepAndSaysWhatChanged) {
  rename(u"山田"_s);
  EXPECT_EQ(said, QList<unsigned>{Session::Names});
  EXPECT_EQ(session.history().undoLabel(), u"メンバー選択"_s);
  // A command that changed nothing records nothing and says nothing.
  session.apply(u"メンバー選択"_s, Session::Names, [](Store&) { return QList<Notice>(); });
  EXPECT_EQ(session.history().undoSteps(), 1);
  EXPECT_EQ(said, QList<unsigned>{Session::Names});
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
  EXPECT_TRUE(test::readAll(dataFilePath(data(), kYobimemFile)).startsWith("S1\r\n"));
  ASSERT_TRUE(session.redo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"山田"_s);
}

TEST_F(SessionTest, EachStoreKeepsItsOwnHistoryAcrossSwitches) {
  rename(u"一号"_s);
  ASSERT_TRUE(session.selectStore(2).switched);
  EXPECT_EQ(session.current(), 2);
  EXPECT_EQ(session.storeCaption(), u"店舗２"_s);
  EXPECT_FALSE(session.canUndo());  // store 1's step is not store 2's
  rename(u"二号"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  EXPECT_EQ(session.history().undoLabel(), u"メンバー選択"_s);
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
  ASSERT_TRUE(session.selectStore(2).switched);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"二号"_s);
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S2"_s);
}

// Each command: its undo label, what it says changed, the file it writes,
// and that its undo brings the store back.
TEST_F(SessionTest, TheCommandsOfTheWindows) {
  const struct {
    const char* label;
    unsigned what;
    const char* file;
    std::function<QList<Notice>(Session&)> run;
  } cases[] = {
      {"メンバー選択", Session::Names, "yobimem.dat",
       [](Session& s) {
         return s.setName(SlotRef{2, 3}, u"新人"_s);
       }},
      {"手当・売上", Session::Allowances, "teabua.dat",
       [](Session& s) {
         return s.setAmounts(SlotRef{2, 3}, 500.0f, 12000.0f);
       }},
      {"個別コピー", Session::kWeek | Session::View, "time.dat",
       [](Session& s) {
         return s.copySlot(SlotRef{0, 0}, SlotRef{4, 9});
       }},
      {"曜日毎コピー", Session::kWeek | Session::View, "yobimem.dat",
       [](Session& s) { return s.copyWeekday(0, 5); }},
      {"勤務データ全クリア", Session::kWeek | Session::Roster | Session::View, "time.dat",
       [](Session& s) { return s.clear(Clear::Work); }},
      {"オプションの設定", Session::Options, "opt.dat",
       [](Session& s) {
         OptionSet o = s.store().options;
         o.s_time = 7.0f;
         return s.setOptions(o);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Store before = session.store();
    const QByteArray fileBefore = test::readAll(QDir(data()).filePath(QString::fromLatin1(c.file)));
    said.clear();
    ASSERT_TRUE(c.run(session).isEmpty());
    EXPECT_FALSE(sameState(session.store(), before));
    EXPECT_EQ(said, QList<unsigned>{c.what});
    EXPECT_EQ(session.history().undoLabel(), QString::fromUtf8(c.label));
    EXPECT_NE(test::readAll(QDir(data()).filePath(QString::fromLatin1(c.file))), fileBefore);
    ASSERT_TRUE(session.undo().isEmpty());
    EXPECT_TRUE(sameState(session.store(), before));
    EXPECT_EQ(test::readAll(QDir(data()).filePath(QString::fromLatin1(c.file))), fileBefore);
  }
}

// The file window and the headcount window select the current store again
// before they open; the history stays whole.
TEST_F(SessionTest, SelectingTheSameStoreKeepsItsHistory) {
  rename(u"山田"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  ASSERT_TRUE(session.canUndo());
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
}

// Nothing changed: the selection that the file and headcount windows make
// writes, marks and syncs nothing.
TEST_F(SessionTest, SelectingAnUnchangedStoreWritesNothing) {
  ASSERT_TRUE(session.selectStore(1).switched);  // store 1's file as memory holds it
  const QDateTime old(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
  QStringList names = QDir(data()).entryList(QDir::Files);
  for (const QString& name : names) {
    QFile f(QDir(data()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  stepsSeen.clear();
  setWriteObserver(noteStep);
  ASSERT_TRUE(session.selectStore(1).switched);
  rename(u"S1"_s);  // an edit that leaves every byte as it was
  setWriteObserver(nullptr);
  EXPECT_TRUE(stepsSeen.isEmpty()) << stepsSeen.join(u' ').toStdString();
  EXPECT_EQ(QDir(data()).entryList(QDir::Files), names);
  for (const QString& name : names)
    EXPECT_EQ(QFileInfo(QDir(data()).filePath(name)).lastModified().toUTC(), old)
        << name.toStdString();
}

TEST_F(SessionTest, UndoOfAnOpenFromStoreTwoBringsEveryFileBack) {
  const QString set = saveSet();
  ASSERT_TRUE(session.selectStore(2).switched);
  rename(u"二号の変更"_s);
  ASSERT_TRUE(session.selectStore(2).switched);  // as the file window does
  const auto before = dataFiles(data());
  ASSERT_TRUE(QFile::exists(workingMarkerPath(data(), 2)));

  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  EXPECT_EQ(session.current(), 1);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
  EXPECT_EQ(session.history().undoLabel(), u"ファイルを開く"_s);
  EXPECT_NE(dataFiles(data()), before);

  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(dataFiles(data()), before);
  EXPECT_EQ(session.current(), 2);
  EXPECT_EQ(session.storeCaption(), u"店舗２"_s);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"二号の変更"_s);
  // Redo opens the set again, from store 2's history.
  ASSERT_TRUE(session.canRedo());
  ASSERT_TRUE(session.redo().isEmpty());
  EXPECT_EQ(session.current(), 1);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
  EXPECT_FALSE(QFile::exists(workingMarkerPath(data(), 2)));
}

TEST_F(SessionTest, UndoOfAnOpenBringsEveryStoreFileBack) {
  const QString set = saveSet();
  ASSERT_TRUE(session.selectStore(2).switched);
  rename(u"二号の変更"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  const auto before = dataFiles(data());

  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  Store two;
  ASSERT_TRUE(storeFromItems(readStoreItems(test::readAll(storeFilePath(data(), 2))), two));
  EXPECT_EQ(two.week.name(SlotRef{0, 0}), u"S2"_s);
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(dataFiles(data()), before);
  EXPECT_EQ(session.current(), 1);
}

// The open shows Sunday; its undo shows the day that was shown before it.
TEST_F(SessionTest, UndoingAnOpenShowsTheDayShownBefore) {
  const QString set = saveSet();
  session.showDay(4);
  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  EXPECT_EQ(session.view().scr_no, 0);
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.view().scr_no, 4);
}

TEST_F(SessionTest, AWeekChangeMovesTheViewAndIsUndone) {
  session.view().scr_no = 4;
  ASSERT_TRUE(session.setSunDay(QDate(2027, 2, 7)).isEmpty());
  EXPECT_EQ(session.view().scr_no, 0);
  EXPECT_EQ(said, QList<unsigned>{Session::Dates | Session::View});
  EXPECT_EQ(test::readAll(dataFilePath(data(), kDayFile)), QByteArray(" 2027\r\n 2\r\n 7\r\n"));
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.sun_day, QDate(2026, 12, 13));
  EXPECT_EQ(test::readAll(dataFilePath(data(), kDayFile)), QByteArray(" 2026\r\n 12\r\n 13\r\n"));
  EXPECT_TRUE(said.last() & Session::Dates);
}

// Pay terms confirmed with 更新 are a step of their own: undoing an earlier
// time edit keeps them, in memory and in jyoho.dat.
TEST_F(SessionTest, ConfirmedPayTermsSurviveTheUndoOfAnEarlierEdit) {
  rename(u"時間入力"_s);
  const QByteArray jyohoBefore = test::readAll(dataFilePath(data(), kJyohoFile));
  MemberRoster roster = session.store().roster;
  roster.jyoho[0] = payRecordText(nameKey(roster.mem[0]), WageType::Hourly, 1200, 0, 0, 0);
  said.clear();
  ASSERT_TRUE(session.setPayTerms(u"メンバー情報の更新"_s, roster).isEmpty());
  EXPECT_EQ(said, QList<unsigned>{Session::Roster});
  const QByteArray jyohoAfter = test::readAll(dataFilePath(data(), kJyohoFile));
  ASSERT_TRUE(jyohoAfter.contains("001200"));

  // The first undo takes back the pay terms, the second the time edit.
  EXPECT_EQ(session.history().undoLabel(), u"メンバー情報の更新"_s);
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(test::readAll(dataFilePath(data(), kJyohoFile)), jyohoBefore);
  ASSERT_TRUE(session.redo().isEmpty());
  EXPECT_EQ(test::readAll(dataFilePath(data(), kJyohoFile)), jyohoAfter);
  rename(u"次の編集"_s);  // a new edit keeps them
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().roster, roster);
  EXPECT_EQ(test::readAll(dataFilePath(data(), kJyohoFile)), jyohoAfter);

  // Unchanged terms are no step.
  said.clear();
  ASSERT_TRUE(session.setPayTerms(u"メンバー情報の更新"_s, roster).isEmpty());
  EXPECT_TRUE(said.isEmpty());
}

// Commands begun inside another make one step and one signal.
TEST_F(SessionTest, NestedCommandsAreOneStep) {
  const int steps = session.history().undoSteps();
  {
    Session::Command outer(session, u"時間帯の設定"_s, Session::Roster);
    MemberRoster roster = session.store().roster;
    roster.gai_time = 6.0f;
    ASSERT_TRUE(session.setPayTerms(u"内側"_s, roster).isEmpty());
    rename(u"内側の名前"_s);
  }
  EXPECT_EQ(session.history().undoSteps(), steps + 1);
  EXPECT_EQ(session.history().undoLabel(), u"時間帯の設定"_s);
  EXPECT_EQ(said, QList<unsigned>{Session::Roster | Session::Names});
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"S1"_s);
  EXPECT_EQ(session.store().roster.gai_time, 8.0f);
}

// The member window's name commands: what each does to the roster and the
// week, which files it writes, and that one undo puts every byte back.
TEST_F(SessionTest, MemberNameCommands) {
  for (const char* name : {"山田", "田中", "佐藤"})
    ASSERT_TRUE(session.registerMember(QString::fromUtf8(name)).failures.isEmpty());
  ASSERT_FALSE(session.removeMember(0, false).refusal);  // 未登録 goes
  rename(u"田中"_s);
  const QString tanaka = u"田中"_s;
  using Op = std::function<Session::MemberEdit(Session&)>;
  const struct {
    const char* what;
    Op op;
    QStringList names;
    QString slotName;
    QString refusal;
    std::set<std::string> files;
  } cases[] = {
      {"register",
       [](Session& s) { return s.registerMember(u"　鈴木 "_s); },
       {u"山田"_s, u"田中"_s, u"佐藤"_s, u"鈴木"_s},
       tanaka,
       {},
       {kMemFile, kJyohoFile}},
      {"register nothing",
       [](Session& s) { return s.registerMember(u"　"_s); },
       {u"山田"_s, u"田中"_s, u"佐藤"_s},
       tanaka,
       u"メンバーの名前を「入力／変更」に書き込んで下さい。"_s,
       {}},
      {"rename into the week",
       [](Session& s) { return s.renameMember(1, u"高橋"_s, true); },
       {u"山田"_s, u"高橋"_s, u"佐藤"_s},
       u"高橋"_s,
       {},
       {kMemFile, kJyohoFile, kYobimemFile}},
      {"rename, week kept",
       [](Session& s) { return s.renameMember(1, u"高橋"_s, false); },
       {u"山田"_s, u"高橋"_s, u"佐藤"_s},
       tanaka,
       {},
       {kMemFile, kJyohoFile}},
      {"rename into a clash",
       [](Session& s) { return s.renameMember(1, u"佐藤"_s, false); },
       {u"山田"_s, u"田中"_s, u"佐藤"_s},
       tanaka,
       u"佐藤さんと名前が同じです。４文字までを違う文字にして下さい。"_s,
       {}},
      {"delete from the week",
       [](Session& s) { return s.removeMember(1, true); },
       {u"山田"_s, u"佐藤"_s},
       QString(),
       {},
       {kMemFile, kJyohoFile, kYobimemFile, kTimeFile}},
      {"delete nobody",
       [](Session& s) { return s.removeMember(7, true); },
       {u"山田"_s, u"田中"_s, u"佐藤"_s},
       tanaka,
       u"削除するメンバーが選択されていません。メンバーリストから選んで下さい。"_s,
       {}},
      {"move to the top",
       [](Session& s) { return s.moveMemberToTop(2); },
       {u"佐藤"_s, u"山田"_s, u"田中"_s},
       tanaka,
       {},
       {kMemFile, kJyohoFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = dataFiles(data());
    const int steps = session.history().undoSteps();
    said.clear();
    const Session::MemberEdit edit = c.op(session);
    ASSERT_TRUE(edit.failures.isEmpty());
    EXPECT_EQ(edit.refusal ? edit.refusal->text : QString(), c.refusal);
    QStringList names;
    for (int i = 0; i < session.store().roster.mem_count; ++i)
      names.append(session.store().roster.mem[i]);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), c.slotName);
    std::set<std::string> changed;
    for (const auto& [name, bytes] : dataFiles(data()))
      if (before.count(name) == 0 || before.at(name) != bytes) changed.insert(name.toStdString());
    EXPECT_EQ(changed, c.files);
    EXPECT_EQ(session.history().undoSteps(), steps + (c.files.empty() ? 0 : 1));
    EXPECT_EQ(said.isEmpty(), c.files.empty());
    if (c.files.empty()) continue;
    ASSERT_TRUE(session.undo().isEmpty());
    EXPECT_EQ(dataFiles(data()), before);
  }
}

// A frame's クリア is one step of its own name, and its undo brings the
// interval back.
TEST_F(SessionTest, ClearingAFrameIsOneStep) {
  const auto before = dataFiles(data());
  const int steps = session.history().undoSteps();
  ASSERT_TRUE(session.clearInterval(SlotRef{0, 0}, 1).failures.isEmpty());
  EXPECT_EQ(session.store().week.end(SlotRef{0, 0}, 1), 0.0f);
  EXPECT_EQ(session.history().undoSteps(), steps + 1);
  EXPECT_EQ(session.history().undoLabel(), u"時間入力のクリア"_s);
  EXPECT_EQ(said, QList<unsigned>{Session::Times});
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(dataFiles(data()), before);
}

// Availability and required headcount are steps like any other: set,
// removed, refused, each undone to the bytes before it (no file when there
// was none) and redone.
TEST_F(SessionTest, AvailabilityAndDemandAreStepsOfTheCurrentStore) {
  Availability yamada{u"山田"_s, {}, 40, 0};
  yamada.days[1] = DayAvailability{false, {TimeWindow{540, 1020}}};
  Availability refused = yamada;
  refused.minHours = 50;
  Demand need;
  need.need[0][3] = 2;
  const struct {
    const char* what;
    std::function<QList<Notice>()> command;
    bool changes;
  } cases[] = {
      {"a pattern set", [&] { return session.setAvailability(u"山田"_s, yamada); }, true},
      {"the same pattern again", [&] { return session.setAvailability(u"山田"_s, yamada); }, false},
      {"a demand", [&] { return session.setDemand(2, need); }, true},
      {"a pattern removed", [&] { return session.setAvailability(u" 山田 "_s, std::nullopt); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = dataFiles(data());
    const int steps = session.history().undoSteps();
    said.clear();
    ASSERT_TRUE(c.command().isEmpty());
    EXPECT_EQ(session.history().undoSteps(), steps + (c.changes ? 1 : 0));
    EXPECT_EQ(said.isEmpty(), !c.changes);
    if (!c.changes) continue;
    const auto after = dataFiles(data());
    const QString label = session.history().undoLabel();
    ASSERT_TRUE(session.undo().isEmpty());
    EXPECT_EQ(dataFiles(data()), before);
    ASSERT_TRUE(session.redo().isEmpty());
    EXPECT_EQ(dataFiles(data()), after);
    EXPECT_EQ(session.history().undoLabel(), label);
  }
  EXPECT_TRUE(session.availability().isEmpty());
  EXPECT_EQ(session.demand(2), need);
  const QList<Notice> refusal = session.setAvailability(u"山田"_s, refused);
  ASSERT_EQ(refusal.size(), 1);
  EXPECT_EQ(refusal[0].text, u"週の最小時間：最大時間より多くできません。"_s);
  EXPECT_TRUE(session.availability().isEmpty());
}

// A setting file that exists but cannot be read (here too large to be the
// program's) is never removed by an undo: a step of another setting leaves
// it alone, and a change of it is refused.
TEST_F(SessionTest, AnUnreadableSettingFileIsNeverUndoneAway) {
  const QString two = QDir(data()).filePath(demandFileName(2));
  {
    QFile big(two);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(17 * 1024 * 1024));
  }
  Demand need;
  need.need[0][0] = 1;
  ASSERT_TRUE(session.setDemand(1, need).isEmpty());
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(QFileInfo(two).size(), 17 * 1024 * 1024);
  const int steps = session.history().undoSteps();
  const QList<Notice> refused = session.setDemand(2, need);
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused[0].text.contains(QDir::toNativeSeparators(two)));
  EXPECT_EQ(session.history().undoSteps(), steps);
  EXPECT_EQ(QFileInfo(two).size(), 17 * 1024 * 1024);
}

// Which row the time input edits is no part of the data.
TEST_F(SessionTest, TheEditedRowIsNoStep) {
  session.apply(u"時間入力"_s, Session::Times, [](Store& s) {
    s.week.setRowNo(0, Lane::Blue, 5);
    return QList<Notice>();
  });
  EXPECT_FALSE(session.canUndo());
  EXPECT_TRUE(said.isEmpty());
}

// An open is the newest step of every store; steps from before it are
// reached only through it.
TEST_F(SessionTest, AStepFromBeforeAnOpenNeverAppliesToTheOpenedData) {
  ASSERT_TRUE(session.selectStore(2).switched);
  rename(u"開く前"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  const QString set = saveSet();
  ASSERT_TRUE(session.selectStore(2).switched);
  rename(u"保存後"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  const auto beforeOpen = dataFiles(data());
  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());

  ASSERT_TRUE(session.selectStore(2).switched);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"開く前"_s);
  EXPECT_EQ(session.history().undoLabel(), u"ファイルを開く"_s);
  EXPECT_TRUE(session.storesChangedSinceOpen().isEmpty());
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(dataFiles(data()), beforeOpen);
  EXPECT_EQ(session.current(), 1);
  // Every history lost the open; store 2's own step is there again, for
  // the data it was made on.
  EXPECT_EQ(session.history().undoLabel(), QString());
  ASSERT_TRUE(session.selectStore(2).switched);
  EXPECT_EQ(session.store().week.name(SlotRef{0, 0}), u"保存後"_s);
  EXPECT_EQ(session.history().undoLabel(), u"メンバー選択"_s);
}

// A plan changes store 1 in memory and store 2's file as one step of every
// store; its undo puts every file back, and a later change of store 2 is
// asked about as a change after 自動作成.
TEST_F(SessionTest, APlanIsOneStepOverEveryStore) {
  ASSERT_TRUE(session.selectStore(2).switched);
  ASSERT_TRUE(session.selectStore(1).switched);
  const auto before = dataFiles(data());
  const StoreWeek week1 = session.store().week;
  std::array<std::optional<StoreWeek>, 3> weeks;
  weeks[0] = week1;
  weeks[0]->setName(SlotRef{1, 3}, u"計画"_s);
  weeks[0]->setInterval(SlotRef{1, 3}, 1, 4.0f, 8.0f);
  weeks[1] = session.storeAsKept(2)->week;
  weeks[1]->setName(SlotRef{2, 0}, u"計画２"_s);
  ASSERT_TRUE(session.applyPlan(weeks).isEmpty());
  EXPECT_EQ(session.store().week, *weeks[0]);
  EXPECT_EQ(session.storeAsKept(2)->week, *weeks[1]);
  EXPECT_EQ(session.history().undoLabel(), u"自動作成"_s);

  ASSERT_TRUE(session.selectStore(2).switched);
  ASSERT_TRUE(session.clear(Clear::Weekday, 0).isEmpty());
  ASSERT_TRUE(session.selectStore(1).switched);
  EXPECT_EQ(session.storesChangedSinceOpen(), QList<int>{2});
  EXPECT_TRUE(Session::openUndoQuestion({2}, session.history().undoLabel())
                  .startsWith(u"店舗２は、自動作成の後に変更されています。"_s));
  ASSERT_TRUE(session.undo().isEmpty());
  EXPECT_EQ(dataFiles(data()), before);
  EXPECT_EQ(session.store().week, week1);
}

// Undoing an open after another store changed asks first, and then drops
// that store's later steps with it.
TEST_F(SessionTest, UndoingAnOpenDropsTheLaterStepsOfOtherStores) {
  const QString set = saveSet();
  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  ASSERT_TRUE(session.selectStore(2).switched);
  ASSERT_TRUE(session.clear(Clear::Weekday, 0).isEmpty());
  ASSERT_TRUE(session.selectStore(1).switched);
  EXPECT_EQ(session.storesChangedSinceOpen(), QList<int>{2});
  EXPECT_EQ(Session::openUndoQuestion({2}),
            u"店舗２は、ファイルを開いた後に変更されています。元に戻すとその変更も失われます。"
            "元に戻しますか？"_s);
  ASSERT_TRUE(session.undo().isEmpty());
  // No history keeps a step that no longer applies, and no redo brings the
  // dropped edit back without its step.
  EXPECT_FALSE(session.canRedo());
  for (int k : {2, 3, 1}) {
    ASSERT_TRUE(session.selectStore(k).switched);
    EXPECT_NE(session.history().undoLabel(), u"曜日毎クリア"_s) << k;
    EXPECT_NE(session.history().undoLabel(), u"ファイルを開く"_s) << k;
    EXPECT_FALSE(session.canRedo()) << k;
  }
}

TEST_F(SessionTest, ARedoOfAnOpenIsDroppedByAnEditInAnotherStore) {
  const QString set = saveSet();
  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  ASSERT_TRUE(session.undo().isEmpty());
  ASSERT_TRUE(session.canRedo());
  ASSERT_TRUE(session.selectStore(2).switched);
  rename(u"二号"_s);
  ASSERT_TRUE(session.selectStore(1).switched);
  EXPECT_FALSE(session.canRedo());
  // A redo made before any edit is again a step of all three histories.
  ASSERT_TRUE(session.openSchedule(set, checkFile(set)).isEmpty());
  ASSERT_TRUE(session.undo().isEmpty());
  ASSERT_TRUE(session.redo().isEmpty());
  for (int k : {1, 2, 3}) {
    ASSERT_TRUE(session.selectStore(k).switched);
    EXPECT_EQ(session.history().undoLabel(), u"ファイルを開く"_s) << k;
  }
}

// One program owns a program folder.
TEST_F(SessionTest, ASecondSessionOnTheFolderIsRefusedAndWritesNothing) {
  const auto before = dataFiles(data());
  {
    Session second(home.path());
    const StartupLoad refused = second.load([](const Notice&) {});
    ASSERT_TRUE(refused.fatal);
    EXPECT_EQ(refused.fatal->text, u"ならべ太郎はすでに起動しています。"_s);
    EXPECT_EQ(refused.fatal->title, u"注意"_s);
  }
  EXPECT_EQ(dataFiles(data()), before);
  EXPECT_TRUE(folderInUse(data()));
}

// Any run of member-window and time-input actions: each undo puts the data
// folder back byte for byte as it was before the step it takes back, and
// the redos bring the end back.
TEST_F(SessionTest, RandomActionsUndoToTheBytesBeforeEachStep) {
  std::mt19937 random(20261213);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto folder = [&] {
    auto files = dataFiles(data());
    files.erase(QStringLiteral("narabe.lock"));
    return files;
  };
  std::vector<std::map<QString, QByteArray>> before;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const auto now = folder();
    const int steps = session.history().undoSteps();
    const SlotRef slot{pick(7), pick(16)};
    switch (pick(5)) {
      case 0: {  // 更新 of a pay record
        MemberRoster roster = session.store().roster;
        roster.jyoho[0] =
            payRecordText(nameKey(roster.mem[0]), WageType::Hourly, 900 + 10 * pick(50), 0, 0, 0);
        ASSERT_TRUE(session.setPayTerms(u"メンバー情報の更新"_s, roster).isEmpty());
        break;
      }
      case 1:  // 登録 of a member
        if (session.store().roster.mem_count < kMaxMembers) {
          ASSERT_TRUE(session.registerMember(QStringLiteral("M%1").arg(i)).failures.isEmpty());
        }
        break;
      case 2: {  // 変更, 削除 or 移動, carried into the week or not
        const int count = session.store().roster.mem_count;
        const int who = pick(count);
        const bool inWeek = pick(2) == 1;
        Session::MemberEdit edit;
        if (const int kind = pick(3); kind == 0)
          edit = session.renameMember(who, QStringLiteral("R%1").arg(i), inWeek);
        else if (kind == 1 && count > 1)
          edit = session.removeMember(who, inWeek);
        else if (count > 1)
          edit = session.moveMemberToTop(who);
        ASSERT_FALSE(edit.refusal);
        ASSERT_TRUE(edit.failures.isEmpty());
        break;
      }
      case 3:  // メンバー選択
        ASSERT_TRUE(session.setName(slot, QStringLiteral("N%1").arg(pick(4))).isEmpty());
        break;
      default: {  // 決定 on a frame
        const int start = 1 + pick(18);
        const FrameSelection selection{start, pick(4), start + 1 + pick(5), pick(4)};
        ASSERT_TRUE(session.enterInterval(slot, 1 + pick(4), selection).failures.isEmpty());
        break;
      }
    }
    if (session.history().undoSteps() > steps) before.push_back(now);
  }
  ASSERT_GT(before.size(), 20u);
  const auto end = folder();
  for (size_t i = before.size(); i-- > 0;) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(session.undo().isEmpty());
    EXPECT_EQ(folder(), before[i]);
  }
  while (session.canRedo()) ASSERT_TRUE(session.redo().isEmpty());
  EXPECT_EQ(folder(), end);
}

}  // namespace
}  // namespace narabe
