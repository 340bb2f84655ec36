#include "ui/rules/rodo.h"
#include "core/paths.h"
#include "ui/ics/icswindow.h"

#include "platform/fake/fake_platform.h"
#include "ui/main/form1.h"

#include "support/test_support.h"
#include "support/three_stores.h"
#include "ui/prepared_store.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace narabe::ui {
namespace {

QString u8(const char* s) {
  return QString::fromUtf8(s);
}

class RodoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeThreeStores(home.path());
    form.load();
    form.show();
    ASSERT_TRUE(fake.messages.shown().isEmpty());
  }
  void TearDown() override {
    const QString dir = qEnvironmentVariable("NARABE_SHOTS");
    if (!dir.isEmpty() && form.rulesWindow()->isVisible())
      form.rulesWindow()->grab().save(QDir(dir).filePath(QStringLiteral("rodo.png")));
  }
  Rodo* rodo() { return form.rulesWindow(); }
  void press(const char* name) {
    QTest::mouseClick(rodo()->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }

  QTemporaryDir home;
  fake::FakePlatform fake;
  Session session{home.path()};
  Form1 form{session, fake.platform()};
};

TEST_F(RodoTest, TheMenuShowsTheFindingsOfTheThreeStores) {
  form.findChild<QAction*>(QStringLiteral("mnu_sousa_rodo"))->trigger();
  ASSERT_TRUE(rodo()->isVisible());
  EXPECT_EQ(rodo()->windowTitle(), u8("労働時間チェック"));
  EXPECT_EQ(rodo()->lines(),
            (QStringList{u8("12/13(日) 田中　店舗３　週40時間を超えています（42:00）"),
                         u8("12/13(日) 田中　店舗３　休日がありません"),
                         u8("12/14(月) 山田　店舗１・店舗２　店舗１ 9:00～13:00 と 店舗２ "
                            "12:00～17:00 が重なっています"),
                         u8("12/14(月) 山田　店舗１・店舗２　休憩が足りません（労働 8:00、休憩 "
                            "0:00、必要 0:45）"),
                         u8("12/16(水) 佐藤　店舗１　休憩が足りません（労働 9:00、休憩 "
                            "0:00、必要 1:00）"),
                         u8("12/16(水) 佐藤　店舗１　1日8時間を超えています（9:00）")}));
  EXPECT_TRUE(rodo()->findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());

  // 44 h: kept in its file, and 田中's 42 h are within it.
  QTest::mouseClick(rodo()->findChild<QRadioButton*>(QStringLiteral("Option1_1")), Qt::LeftButton);
  EXPECT_EQ(test::readAll(QDir(form.dataDir()).filePath(QStringLiteral("rodo.dat"))),
            QByteArray(" 44\r\n"));
  EXPECT_EQ(rodo()->lines().size(), 5);

  // An edit of the week is followed: 佐藤's day is cleared.
  fake.messages.script(Answer::Yes);
  form.findChild<QAction*>(QStringLiteral("mnu_clear_wed"))->trigger();
  EXPECT_EQ(rodo()->lines().size(), 3);
}

TEST_F(RodoTest, ACleanWeekAndAnotherWeekInAStore) {
  Store other;
  other.week.sun_day = QDate(2026, 12, 20);
  ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), 2), other));
  Store three;
  three.week.sun_day = QDate(2026, 12, 13);
  ASSERT_FALSE(saveStoreFile(storeFilePath(form.dataDir(), 3), three));
  test::prepareStore(form.session(), [&](Store& s) { s.week = three.week; });
  form.rulesWindow()->openFromMain();
  EXPECT_EQ(rodo()->lines(), QStringList{u8("問題は見つかりませんでした。")});
  EXPECT_EQ(rodo()->note(), u8("店舗２は別の週のため含めていません。"));
}

TEST_F(RodoTest, PrintsTheListOnA4) {
  form.rulesWindow()->openFromMain();
  fake.messages.script(Answer::Ok);
  press("Command2");
  ASSERT_EQ(fake.printer.documents.size(), 1);
  ASSERT_EQ(fake.printer.documents[0].pages.size(), 1);
  QStringList printed;
  for (const auto& op : fake.printer.documents[0].pages[0].ops) printed.append(op.text);
  EXPECT_TRUE(printed.contains(u8("12/13(日) 田中　店舗３　休日がありません")));
}

// ファイル > カレンダー形式で出力 writes into the files folder.
TEST_F(RodoTest, TheCalendarExportWindow) {
  form.findChild<QAction*>(QStringLiteral("mnu_file_ics"))->trigger();
  IcsWindow* ics = form.icsWindow();
  ASSERT_TRUE(ics->isVisible());
  QStringList names;
  for (int i = 0; i < ics->names()->count(); ++i) names.append(ics->names()->item(i)->text());
  EXPECT_EQ(names, (QStringList{u8("全員"), u8("山田"), u8("佐藤"), u8("田中")}));
  EXPECT_EQ(ics->nameBox()->text(), u8("2026-12-13_全員.ics"));
  ics->names()->setCurrentRow(2);
  EXPECT_EQ(ics->nameBox()->text(), u8("2026-12-13_佐藤.ics"));
  ics->write();
  EXPECT_EQ(fake.messages.shown().last().text, u8("ファイルに保存しました。"));
  const QByteArray text =
      test::readAll(QDir(filesDirOf(home.path())).filePath(u8("2026-12-13_佐藤.ics")));
  EXPECT_EQ(text.count("BEGIN:VEVENT"), 1);
  ics->nameBox()->setText(u8("../x.ics"));
  ics->write();
  EXPECT_EQ(fake.messages.shown().last().text,
            u8("このファイル名は使えません。別の名前を入力して下さい。"));
  EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(u8("x.ics"))));

  // A saved set's name is refused before any question; a bare name gets .ics.
  const QString set = QDir(filesDirOf(home.path())).filePath(u8("u.dat"));
  test::writeBytes(set, "keep");
  ics->nameBox()->setText(u8("u.dat"));
  ics->write();  // no overwrite question is scripted
  EXPECT_TRUE(fake.messages.shown().last().text.contains(u8("保存したデータ用です")));
  EXPECT_EQ(test::readAll(set), QByteArray("keep"));
  ics->nameBox()->setText(u8("u"));
  ics->write();
  EXPECT_TRUE(QFile::exists(QDir(filesDirOf(home.path())).filePath(u8("u.ics"))));
}

}  // namespace
}  // namespace narabe::ui
