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

namespace narabe::ui {
namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

// Every regular file below a folder with its bytes.
std::map<QString, QByteArray> tree(const QString& root) {
  std::map<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = test::readAll(path);
  }
  return files;
}

class FilesTest : public FixtureWeekTest {
 protected:
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("files"), form.fileWindow()}};
  }
  Files* files() { return form.fileWindow(); }
  QString filesDir() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  void press(const char* name) {
    QTest::mouseClick(files()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  void pick(const char* name) { files()->fileClicked(QString::fromUtf8(name)); }
  QString caption(const char* name) {
    return files()->findChild<QLabel*>(QString::fromLatin1(name))->text();
  }
  static void selectStore(Form1& form, int k) {
    form.findChild<QAction*>(QStringLiteral("tenpo%1").arg(k))->trigger();
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& n : fake.messages.shown()) out.append(n.text);
    return out;
  }
};

TEST_F(FilesTest, SaveChangeAndOpenBringsAllThreeStoresBack) {
  // Three stores with a name each in Sunday's first blue row.
  test::prepareStore(form.session(), [&](Store& s) {
    s.week.setName(SlotRef{0, 0}, u8("一号店の人"));
  });
  for (int k : {2, 3}) {
    selectStore(form, k);
    test::prepareStore(form.session(), [&](Store& s) {
      s.week.setName(SlotRef{0, 0}, QStringLiteral("S%1").arg(k));
    });
  }
  fake.messages.clear();

  menu("mnuFileSave");
  ASSERT_TRUE(files()->isVisible());
  EXPECT_EQ(files()->op_cl, ModeSave);
  EXPECT_EQ(files()->folder(), filesDir());
  EXPECT_EQ(files()->nameBox()->text(), u8("2026-12-13.dat"));
  EXPECT_EQ(caption("Label1_3"), u8("保存するファイル名"));
  EXPECT_FALSE(files()->findChild<QPushButton*>(QStringLiteral("Command2"))->isVisible());
  // The folder did not exist yet: said and made.
  EXPECT_EQ(texts(),
            QStringList{u8("データを保存しておくフォルダが見つかりません。自動的に作成します。")});
  press("Command1");
  EXPECT_EQ(texts().last(), u8("ファイルに保存しました。"));
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files),
            (QStringList{u8("2026-12-13.dat"), u8("2026-12-13.dt2"), u8("2026-12-13.dt3")}));
  EXPECT_EQ(files()->fileList()->count(), 1);  // *.dat and *.bak only
  files()->close();

  // Change every store, then open the saved set again.
  test::prepareStore(form.session(), [&](Store& s) {
    s.week.setName(SlotRef{0, 0}, u8("変更後"));
  });
  selectStore(form, 1);
  test::prepareStore(form.session(), [&](Store& s) {
    s.week.setName(SlotRef{0, 0}, u8("変更後"));
  });
  fake.messages.clear();
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  EXPECT_EQ(files()->op_cl, ModeOpen);
  EXPECT_EQ(files()->nameBox()->text(),
            u8("ファイルを選んで、内容確認ボタンをクリックして下さい。"));
  pick("2026-12-13.dat");
  press("Command1");
  EXPECT_EQ(files()->nameBox()->text(),
            u8("2026年12月13日を日曜日とするデータです。開いて下さい。"));
  fake.messages.script(Answer::Yes);
  press("Command2");
  EXPECT_EQ(
      texts().last(),
      u8("ファイルを開いて、最新のデータも書き替えました。\r\n画面は、店舗１の画面になります。"));
  EXPECT_EQ((form.session().current() - 1), 0);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), u8("店舗１"));
  EXPECT_EQ(form.store().week.name(SlotRef{0, 0}), u8("一号店の人"));
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text7_0"))->text(), u8("一号店の人"));
  // The working files follow store 1.
  EXPECT_TRUE(test::readAll(dataFilePath(form.dataDir(), kYobimemFile))
                  .startsWith(encodeCp932(u8("一号店の人\r\n"))));
  EXPECT_TRUE(files()->isVisible());
  for (int k : {2, 3}) {
    Store store;
    ASSERT_TRUE(
        storeFromItems(readStoreItems(test::readAll(storeFilePath(form.dataDir(), k))), store));
    EXPECT_EQ(store.week.name(SlotRef{0, 0}), QStringLiteral("S%1").arg(k));
  }
}

TEST_F(FilesTest, OpenAnsweredNoSaysHowToKeepTheLatestData) {
  fake.messages.script(Answer::No);
  menu("mnuFileOpen");
  EXPECT_FALSE(files()->isVisible());
  EXPECT_EQ(texts().last(), u8("最新のデータを保存しておきたいときは、「ファイル→保存」によりファイ"
                               "ルを保存して下さい。"));
}

TEST_F(FilesTest, DeletingABackupLeavesItsSetStanding) {
  QDir().mkpath(filesDir());
  for (const char* name : {"w.dat", "w.dt2", "w.dt3", "w.bak", "x.txt"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "x");
  menu("mnu_file_del");
  EXPECT_EQ(files()->nameBox()->text(), QString());
  press("Command1");
  EXPECT_EQ(texts().last(), u8("ファイルリストから削除するファイルを選んで下さい。"));

  // A save's backup is the program's own: no question on choosing it.
  fake.messages.clear();
  pick("w.bak");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
  fake.messages.script(Answer::Yes);
  press("Command1");
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files),
            (QStringList{u8("w.dat"), u8("w.dt2"), u8("w.dt3"), u8("x.txt")}));

  // The main file takes its companions with it.
  pick("w.dat");
  EXPECT_EQ(files()->nameBox()->text(), QDir(filesDir()).filePath(QStringLiteral("w.dat")));
  fake.messages.script(Answer::Yes);
  press("Command1");
  EXPECT_EQ(QDir(filesDir()).entryList(QDir::Files), QStringList{u8("x.txt")});
  EXPECT_EQ(files()->nameBox()->text(), QString());
}

TEST_F(FilesTest, ATypedCompanionIsRefusedInDeleteAndNothingGoes) {
  QDir().mkpath(filesDir());
  for (const char* name : {"v.dat", "v.dt2", "v.dt3"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "x");
  menu("mnu_file_del");
  const auto before = tree(home.path());
  for (const char* typed : {"v.dt3", "v.DT2", "nosuch.dt3"}) {
    SCOPED_TRACE(typed);
    fake.messages.clear();
    files()->nameBox()->setText(QString::fromLatin1(typed));
    press("Command1");  // no question scripted: none may come
    ASSERT_EQ(fake.messages.shown().size(), 1);
    EXPECT_EQ(fake.messages.shown()[0].text,
              u8("このファイル名は使えません。別の名前を入力して下さい。"));
  }
  EXPECT_EQ(tree(home.path()), before);
}

TEST_F(FilesTest, AnExportNeverTakesASavedSetsName) {
  QDir().mkpath(filesDir());
  for (const char* name : {"u.dat", "u.dt2", "u.dt3", "u.bak"})
    test::writeBytes(QDir(filesDir()).filePath(QString::fromLatin1(name)), "keep");
  files()->showExport([] { return QStringList{u8("行")}; }, false);
  const auto before = tree(home.path());
  for (const char* typed : {"u.dat", "u.dt2", "x.dt3", "u.BAK"}) {
    SCOPED_TRACE(typed);
    fake.messages.clear();
    files()->nameBox()->setText(QString::fromLatin1(typed));
    press("Command1");  // no overwrite question may come
    ASSERT_EQ(fake.messages.shown().size(), 1);
    EXPECT_TRUE(fake.messages.shown()[0].text.contains(u8("保存したデータ用です")));
  }
  EXPECT_EQ(tree(home.path()), before);
}

TEST_F(FilesTest, AnUnreadableDriveGoesBackToTheProgramsFolder) {
  QTemporaryDir other;
  const QString gone = QDir(other.path()).filePath(QStringLiteral("unplugged"));
  files()->setVolumes([&] { return QStringList{other.path(), gone}; });
  menu("mnu_file_del");
  ASSERT_GE(files()->driveList()->findData(gone), 0);
  files()->chooseDrive(other.path());
  EXPECT_EQ(files()->folder(), other.path());
  files()->chooseDrive(gone);
  EXPECT_EQ(texts().last(), u8("ドライブの準備が出来ていません。"));
  EXPECT_EQ(files()->folder(), filesDir());
}

TEST_F(FilesTest, RefusalsOfOpenAndSave) {
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  press("Command2");
  EXPECT_EQ(
      texts().last(),
      u8("ファイルリストからファイルを選んで下さい。リストにない場合は、ファイルは開けません。"));
  test::writeBytes(QDir(filesDir()).filePath(QStringLiteral("bad.dat")), " 3\r\n");
  files()->setFolder(filesDir());
  pick("bad.dat");
  press("Command2");
  EXPECT_EQ(files()->nameBox()->text(), u8("データ数が合っていません。ファイルは開けません。"));
  EXPECT_EQ(texts().last(), u8("ファイルから読み込めませんでした。"));

  menu("mnuFileSave");
  files()->nameBox()->setText(u8("  "));
  press("Command1");
  EXPECT_EQ(texts().last(), u8("ファイル名を入力して下さい。"));
  files()->nameBox()->setText(u8("週"));
  press("Command1");
  EXPECT_TRUE(QFile::exists(QDir(filesDir()).filePath(u8("週.dat"))));
  fake.messages.script(Answer::No);  // the overwrite question
  files()->nameBox()->setText(u8("週.dat"));
  press("Command1");
  EXPECT_EQ(texts().last(), u8("すでに同じファイル名が存在します。上書きしますか？"));
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u8("週.bak"))));
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefusedInEveryMode) {
  QTemporaryDir elsewhere;
  QDir().mkpath(filesDir());
  test::writeBytes(QDir(filesDir()).filePath(QStringLiteral("keep.dat")), "x");
  const QStringList refused = {u8("../escape1.dat"),
                               u8("../../escape2.dat"),
                               QDir(elsewhere.path()).filePath(QStringLiteral("x.dat")),
                               u8("../data/ten2.dat"),
                               u8("../data/day.dat"),
                               u8(".."),
                               u8("."),
                               u8(".hidden.dat"),
                               u8("a\tb.dat"),
                               u8("x.dt3"),
                               QString(300, u'n')};
  menu("mnuFileSave");  // files the current store, as every mode does
  const auto before = tree(home.path());
  const struct {
    const char* what;
    std::function<void()> open;
  } modes[] = {
      {"save", [&] { menu("mnuFileSave"); }},
      {"delete", [&] { menu("mnu_file_del"); }},
      {"export", [&] { files()->showExport([] { return QStringList{u8("行")}; }, false); }},
  };
  for (const auto& mode : modes) {
    mode.open();
    for (const QString& name : refused) {
      SCOPED_TRACE(std::string(mode.what) + " " + name.toStdString());
      if (std::string(mode.what) == "export" && name.endsWith(u8(".dt3")))
        continue;  // refused with its own text
      fake.messages.clear();
      files()->nameBox()->setText(name);
      press("Command1");  // no question is scripted: none may come
      ASSERT_EQ(fake.messages.shown().size(), 1);
      const auto& shown = fake.messages.shown()[0];
      EXPECT_EQ(shown.title, u8("注意"));
      EXPECT_EQ(shown.icon, Icon::Warning);
      EXPECT_EQ(shown.text, u8("このファイル名は使えません。別の名前を入力して下さい。"));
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
  files()->nameBox()->setText(u8("普通"));
  press("Command1");
  EXPECT_EQ(texts().last(), u8("ファイルに保存しました。"));
  fake.messages.script(Answer::Yes);
  menu("mnuFileOpen");
  pick("普通.dat");
  fake.messages.script(Answer::Yes);
  press("Command2");
  EXPECT_TRUE(texts().last().startsWith(u8("ファイルを開いて")));
  menu("mnu_file_del");
  pick("普通.dat");
  fake.messages.script(Answer::Yes);
  press("Command1");
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u8("普通.dat"))));
  EXPECT_FALSE(QFile::exists(QDir(filesDir()).filePath(u8("普通.dt2"))));
}

TEST_F(FilesTest, ExportCaptionsAreWholeAndNothingIsCovered) {
  files()->showExport([] { return QStringList{u8("行")}; }, false);
  QLabel* list = files()->findChild<QLabel*>(QStringLiteral("Label1_2"));
  EXPECT_EQ(list->text(), u8("ファイルリスト(*.txt *.csv *.bak)"));
  EXPECT_LE(list->fontMetrics().horizontalAdvance(list->text()), list->width());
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
  files()->setFolder(form.dataDir());
  const auto before = tree(form.dataDir());
  files()->nameBox()->setText(u8("ten2.dat"));
  press("Command1");
  EXPECT_EQ(texts().last(),
            u8("このフォルダはプログラムのデータ用です。別のフォルダを選んで下さい。"));
  EXPECT_EQ(tree(form.dataDir()), before);
}

}  // namespace
}  // namespace narabe::ui
