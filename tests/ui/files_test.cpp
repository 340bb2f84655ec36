/*
 * Drives the file window through its save, open, delete and export modes the way a user would: a
 * menu action or showExport opens it in a mode, pick and the name box choose a file, Command1 acts
 * and Command2 opens. Answers to questions are queued on the fake message box beforehand, and
 * texts() reads back what was said. Refusal tests take a tree() snapshot of the temporary home
 * after the mode is opened and compare it afterwards, so a refused name must leave every file byte
 * for byte as it was. Each test starts from the fixture week, whose Sunday is 2026-12-13.
 */
#include "ui/files/files.h"
#include "core/workfiles.h"
#include "store/storefile.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

// Every regular file below a folder with its bytes.
std::map<QString, QByteArray> tree(const QString& root) {
  // Keyed by full path in a std::map, so two snapshots compare equal regardless of the order the
  // iterator visits files.
  std::map<QString, QByteArray> files;
  // Hidden and System are included so that a file a refused name could create, such as
  // ".hidden.dat", still shows up in a snapshot.
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = test::readAll(path);
  }
  return files;
}

class FilesTest : public FixtureWeekTest {
 protected:
  // Names the file window so that TearDown can grab it as "<test>-files.png" when NARABE_SHOTS is
  // set.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("files"), form.fileWindow()}};
  }
  Files* files() { return form.fileWindow(); }
  // The folder the window is expected to start in, "files" under the temporary home.
  QString filesDir() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  void press(const char* name) {
    QTest::mouseClick(files()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // Goes through fileClicked with the entry's text rather than clicking in the list widget.
  void pick(const char* name) { files()->fileClicked(QString::fromUtf8(name)); }
  QString caption(const char* name) {
    return files()->findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  // The tenpo actions are numbered from 1; after an open, current() - 1 == 0 shows store 1 is
  // selected.
  static void selectStore(Form1& form, int k) {
    form.findChild<QAction*>(QStringLiteral("tenpo%1").arg(k))->trigger();
  }
  // Texts in the order they were shown since the last clear, so last() is the newest message.
  QStringList texts() const {
    QStringList out;
    for (const auto& n : fake.messages.shown()) out.append(n.text);
    return out;
  }
};

TEST_F(FilesTest, SaveChangeAndOpenBringsAllThreeStoresBack) {
  // Three stores with a name each in Sunday's first blue row.
  test::prepareStore(form.session(), [&](Store& s) {
    s.week.setName(SlotRef{0, 0}, u"一号店の人"_s);
  });
  // Stores 2 and 3 get "S2" and "S3", so each file of the saved set can be traced back to its
  // store.
  for (int k : {2, 3}) {
    selectStore(form, k);
    test::prepareStore(form.session(), [&](Store& s) {
      s.week.setName(SlotRef{0, 0}, QStringLiteral("S%1").arg(k));
    });
  }
  // Cleared so that texts() after the save holds only the save's own messages, beginning with the
  // missing-folder notice.
  fake.messages.clear();

  menu("mnuFileSave");
  ASSERT_TRUE(files()->isVisible());
  EXPECT_EQ(files()->op_cl, ModeSave);
  EXPECT_EQ(files()->folder(), filesDir());
  // The proposed name is the week's Sunday, 2026-12-13, followed by ".dat".
  EXPECT_EQ(files()->nameBox()->text(), u"2026-12-13.dat"_s);
  EXPECT_EQ(caption("Label1_3"), u"保存するファイル名"_s);
  // In save mode there is nothing to open, so the open button stays hidden.
  EXPECT_FALSE(files()->findChild<QPushButton*>(QStringLiteral("Command2"))->isVisible());
  // The folder did not exist yet: said and made.
  EXPECT_EQ(texts(),
            QStringList{u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s});
  press("Command1");
  EXPECT_EQ(texts().last(), u"ファイルに保存しました。"_s);
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files),
            (QStringList{u"2026-12-13.dat"_s, u"2026-12-13.dt2"_s, u"2026-12-13.dt3"_s}));
  // Three files are on disk but the list shows one entry: the set is offered through its .dat
  // file.
  EXPECT_EQ(files()->fileList()->count(), 1);  // *.dat and *.bak only
  files()->close();

  // Change every store, then open the saved set again.
  test::prepareStore(form.session(), [&](Store& s) { s.week.setName(SlotRef{0, 0}, u"変更後"_s); });
  // At this point store 3 is current and has just been changed; store 2 keeps "S2", and store 1 is
  // changed next.
  selectStore(form, 1);
  test::prepareStore(form.session(), [&](Store& s) { s.week.setName(SlotRef{0, 0}, u"変更後"_s); });
  fake.messages.clear();
  // Opening asks first whether to go on; this Yes lets the window show.
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  EXPECT_EQ(files()->op_cl, ModeOpen);
  EXPECT_EQ(files()->nameBox()->text(),
            u"ファイルを選んで、内容確認ボタンをクリックして下さい。"_s);
  // In open mode Command1 only checks the picked file and writes its week into the name box;
  // nothing is loaded yet.
  pick("2026-12-13.dat");
  press("Command1");
  EXPECT_EQ(files()->nameBox()->text(),
            u"2026年12月13日を日曜日とするデータです。開いて下さい。"_s);
  // Command2 asks a second question before it replaces the current data.
  fake.messages.script(Answer::Yes);
  press("Command2");
  EXPECT_EQ(
      texts().last(),
      u"ファイルを開いて、最新のデータも書き替えました。\r\n画面は、店舗１の画面になります。"_s);
  EXPECT_EQ((form.session().current() - 1), 0);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), u"店舗１"_s);
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u"一号店の人"_s);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->text(), u"一号店の人"_s);
  // The working files follow store 1.
  EXPECT_TRUE(test::readAll(dataFilePath(form.dataDir(), kYobimemFile))
                  .startsWith(encodeCp932(u"一号店の人\r\n"_s)));
  EXPECT_TRUE(files()->isVisible());
  // Store 3 held "変更後" before the open, so "S3" in its store file shows the open wrote the saved
  // store back to disk.
  for (int k : {2, 3}) {
    Store store;
    ASSERT_TRUE(
        storeFromItems(readStoreItems(test::readAll(storeFilePath(form.dataDir(), k))), store));
    EXPECT_EQ(store.week.name(SlotRef{0, 0}), QStringLiteral("S%1").arg(k));
  }
}

// Answering No to the first question keeps the window closed and suggests saving first.
TEST_F(FilesTest, OpenAnsweredNoSaysHowToKeepTheLatestData) {
  fake.messages.script(Answer::No);
  menu("mnuFileOpen");
  EXPECT_FALSE(files()->isVisible());
  EXPECT_EQ(texts().last(),
            u"最新のデータを保存しておきたいときは、「ファイル→保存」によりファイ"
            "ルを保存して下さい。"_s);
}

TEST_F(FilesTest, DeletingABackupLeavesItsSetStanding) {
  QDir().mkpath(filesDir());
  for (const char* name : {"w.dat", "w.dt2", "w.dt3", "w.bak", "x.txt"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "x");
  // Delete mode starts with an empty name box, so pressing Command1 straight away asks for a
  // choice.
  menu("mnu_file_del");
  EXPECT_EQ(files()->nameBox()->text(), QString());
  press("Command1");
  EXPECT_EQ(texts().last(), u"ファイルリストから削除するファイルを選んで下さい。"_s);

  // A save's backup is the program's own: no question on choosing it.
  fake.messages.clear();
  pick("w.bak");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  fake.messages.script(Answer::Yes);
  press("Command1");
  // Only the backup is removed; the set w and the unrelated text file stay.
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files),
            (QStringList{u"w.dat"_s, u"w.dt2"_s, u"w.dt3"_s, u"x.txt"_s}));

  // The main file takes its companions with it.
  pick("w.dat");
  // In delete mode a pick fills the name box with the full path, not just the name.
  EXPECT_EQ(files()->nameBox()->text(), QDir(filesDir()).filePath(QStringLiteral("w.dat")));
  fake.messages.script(Answer::Yes);
  press("Command1");
  // Deleting the main file also removes w.dt2 and w.dt3, and the name box is emptied again.
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files), QStringList{u"x.txt"_s});
  EXPECT_EQ(files()->nameBox()->text(), QString());
}

TEST_F(FilesTest, ATypedCompanionIsRefusedInDeleteAndNothingGoes) {
  QDir().mkpath(filesDir());
  for (const char* name : {"v.dat", "v.dt2", "v.dt3"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "x");
  menu("mnu_file_del");
  // Taken after the window opens, so whatever the opening writes is not counted as a change.
  const auto before = tree(home.path());
  // An upper-case extension and a file that does not exist are refused the same way, so the check
  // is on the name, not on what is on disk.
  for (const char* typed : {"v.dt3", "v.DT2", "nosuch.dt3"}) {
    SCOPED_TRACE(typed);
    fake.messages.clear();
    files()->nameBox()->setText(QString::fromLatin1(typed));
    press("Command1");  // no question scripted: none may come
    // Exactly one message: a second one would be an unscripted question, such as a delete
    // confirmation.
    ASSERT_EQ(fake.messages.shown().size(), 1);
    EXPECT_EQ(fake.messages.shown()[0].text,
              u"このファイル名は使えません。別の名前を入力して下さい。"_s);
  }
  EXPECT_EQ(tree(home.path()), before);
}

TEST_F(FilesTest, AnExportNeverTakesASavedSetsName) {
  QDir().mkpath(filesDir());
  for (const char* name : {"u.dat", "u.dt2", "u.dt3", "u.bak"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "keep");
  // The exporter is given a function returning one line, "行".
  files()->showExport([] { return QStringList{u"行"_s}; }, false);
  const auto before = tree(home.path());
  // "x.dt3" does not exist and "u.BAK" differs in case; both are still refused as names of saved
  // data.
  for (const char* typed : {"u.dat", "u.dt2", "x.dt3", "u.BAK"}) {
    SCOPED_TRACE(typed);
    fake.messages.clear();
    files()->nameBox()->setText(QString::fromLatin1(typed));
    press("Command1");  // no overwrite question may come
    ASSERT_EQ(fake.messages.shown().size(), 1);
    EXPECT_TRUE(fake.messages.shown()[0].text.contains(u"保存したデータ用です"_s));
  }
  EXPECT_EQ(tree(home.path()), before);
}

TEST_F(FilesTest, AnUnreadableDriveGoesBackToTheProgramsFolder) {
  QTemporaryDir other;
  const QString gone = QDir(other.path()).filePath(QStringLiteral("unplugged"));
  int listings = 0;
  // The drive source is replaced with a counter that lists a real temporary folder and a path that
  // was never created.
  files()->setVolumes([&] {
    ++listings;
    return QStringList{other.path(), gone};
  });
  menu("mnu_file_del");
  // The drives are listed when the list is opened, not with the window.
  EXPECT_EQ(listings, 0);
  // Until the drive list is opened it holds a single entry.
  EXPECT_EQ(files()->driveList()->count(), 1);
  // Opening and closing the popup triggers exactly one listing.
  files()->driveList()->showPopup();
  files()->driveList()->hidePopup();
  EXPECT_EQ(listings, 1);
  ASSERT_GE(files()->driveList()->findData(gone), 0);
  files()->chooseDrive(other.path());
  EXPECT_EQ(files()->folder(), other.path());
  // The missing path is refused as a drive that is not ready, and the folder falls back to the
  // program's files folder.
  files()->chooseDrive(gone);
  EXPECT_EQ(texts().last(), u"ドライブの準備が出来ていません。"_s);
  EXPECT_EQ(files()->folder(), filesDir());
}

TEST_F(FilesTest, RefusalsOfOpenAndSave) {
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  // Command2 with nothing picked is refused before any file is read.
  press("Command2");
  EXPECT_EQ(
      texts().last(),
      u"ファイルリストからファイルを選んで下さい。リストにない場合は、ファイルは開けません。"_s);
  // bad.dat holds too little to be a set, so opening it puts the reason in the name box and
  // reports that reading failed.
  test::writeBytes(QDir(filesDir()).filePath(QStringLiteral("bad.dat")), " 3\r\n");
  files()->setFolder(filesDir());
  pick("bad.dat");
  press("Command2");
  EXPECT_EQ(files()->nameBox()->text(), u"データ数が合っていません。ファイルは開けません。"_s);
  EXPECT_EQ(texts().last(), u"ファイルから読み込めませんでした。"_s);

  menu("mnuFileSave");
  // A name made only of spaces counts as no name.
  files()->nameBox()->setText(u"  "_s);
  press("Command1");
  EXPECT_EQ(texts().last(), u"ファイル名を入力して下さい。"_s);
  // A name without an extension is saved as "週.dat".
  files()->nameBox()->setText(u"週"_s);
  press("Command1");
  EXPECT_TRUE(QFile::exists(QDir(filesDir()).filePath(u"週.dat"_s)));
  // Answering No to the overwrite question must leave no 週.bak, so the backup is made only once
  // the overwrite goes ahead.
  fake.messages.script(Answer::No);  // the overwrite question
  files()->nameBox()->setText(u"週.dat"_s);
  press("Command1");
  EXPECT_EQ(texts().last(), u"すでに同じファイル名が存在します。上書きしますか？"_s);
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u"週.bak"_s)));
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefusedInEveryMode) {
  QTemporaryDir elsewhere;
  QDir().mkpath(filesDir());
  test::writeBytes(QDir(filesDir()).filePath(QStringLiteral("keep.dat")), "x");
  const QStringList refused = {u"../escape1.dat"_s,
                               u"../../escape2.dat"_s,
                               QDir(elsewhere.path()).filePath(QStringLiteral("x.dat")),
                               u"../data/ten2.dat"_s,
                               u"../data/day.dat"_s,
                               u".."_s,
                               u"."_s,
                               u".hidden.dat"_s,
                               u"a\tb.dat"_s,
                               u"x.dt3"_s,
                               QString(300, u'n')};
  // The snapshot is taken after this save, so the store files it writes are already in "before".
  menu("mnuFileSave");  // files the current store, as every mode does
  const auto before = tree(home.path());
  // Each entry reopens the window in one mode; the refused names run in every mode, in turn.
  const struct {
    const char* what;
    std::function<void()> open;
  } modes[] = {
      {"save", [&] { menu("mnuFileSave"); }},
      {"delete", [&] { menu("mnu_file_del"); }},
      {"export", [&] { files()->showExport([] { return QStringList{u"行"_s}; }, false); }},
  };
  for (const auto& mode : modes) {
    mode.open();
    for (const QString& name : refused) {
      SCOPED_TRACE(std::string(mode.what) + " " + name.toStdString());
      // Export rejects .dt3 names with the saved-data text instead, which
      // AnExportNeverTakesASavedSetsName covers.
      if (std::string(mode.what) == "export" && name.endsWith(u".dt3"_s))
        continue;  // refused with its own text
      fake.messages.clear();
      files()->nameBox()->setText(name);
      press("Command1");  // no question is scripted: none may come
      ASSERT_EQ(fake.messages.shown().size(), 1);
      const auto& shown = fake.messages.shown()[0];
      EXPECT_EQ(shown.title, u"注意"_s);
      EXPECT_EQ(shown.icon, Icon::Warning);
      // A name refused for its length alone says so.
      EXPECT_EQ(shown.text, name.size() == 300
                                ? u"ファイル名が長すぎます。"_s
                                : u"このファイル名は使えません。別の名前を入力して下さい。"_s);
    }
  }
  EXPECT_EQ(tree(home.path()), before);
  // Other tests write beside the program folder too: only the names the
  // refused ones would have made are looked for there.
  for (const char* escaped : {"/../escape1.dat", "/../escape2.dat", "/../../escape2.dat"})
    EXPECT_FALSE(QFile::exists(home.path() + QString::fromLatin1(escaped))) << escaped;
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

  // A plain name is still saved, opened and deleted.
  menu("mnuFileSave");
  files()->nameBox()->setText(u"普通"_s);
  press("Command1");
  EXPECT_EQ(texts().last(), u"ファイルに保存しました。"_s);
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  pick("普通.dat");
  fake.messages.script(Answer::Yes);
  press("Command2");
  EXPECT_TRUE(texts().last().startsWith(u"ファイルを開いて"_s));
  menu("mnu_file_del");
  pick("普通.dat");
  fake.messages.script(Answer::Yes);
  press("Command1");
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u"普通.dat"_s)));
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u"普通.dt2"_s)));
}

TEST_F(FilesTest, ExportCaptionsAreWholeAndNothingIsCovered) {
  files()->showExport([] { return QStringList{u"行"_s}; }, false);
  QLabel* list = files()->findChild<QLabel*>(QStringLiteral("Label1_2"));
  EXPECT_EQ(list->text(), u"ファイルリスト(*.txt *.csv *.bak)"_s);
  // The whole export caption must fit inside its label's width.
  EXPECT_LE(list->fontMetrics().horizontalAdvance(list->text()), list->width());
  // Neither option button may overlap the name box.
  for (const char* option : {"Option1_0", "Option1_1"}) {
    EXPECT_FALSE(files()
                     ->findChild<QWidget*>(QString::fromLatin1(option))
                     ->geometry()
                     .intersects(files()->nameBox()->geometry()))
        << option;
  }
}

TEST_F(FilesTest, TheDataFolderIsNeverATarget) {
  menu("mnuFileSave");
  // Points the window at the program's own data folder; saving there must be refused and leave
  // that folder unchanged.
  files()->setFolder(form.dataDir());
  const auto before = tree(form.dataDir());
  files()->nameBox()->setText(u"ten2.dat"_s);
  press("Command1");
  EXPECT_EQ(texts().last(),
            u"このフォルダはプログラムのデータ用です。別のフォルダを選んで下さい。"_s);
  EXPECT_EQ(tree(form.dataDir()), before);
}

}  // namespace
}  // namespace narabe::ui
