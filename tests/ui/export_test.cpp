/*
 * Tests export and printing from the summary window opened from the main form. Each export case
 * opens the summary by one of the two main-window buttons, fills the detail list, opens the file
 * window in export mode, and compares the written file byte for byte with a fixture. All cases
 * share one home folder, so only the first export creates the files folder and reports doing so.
 * Printing runs against the fake printer and timers, so documents, pages and pending timers can be
 * inspected directly.
 */
#include "ui/files/files.h"
#include "ui/summary/yobisyukei.h"

#include "ui/fixture_week.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

using Kind = fake::RecordingCanvas::Kind;

class ExportTest : public FixtureWeekTest {
 protected:
  void press(QWidget* w, const char* name) {
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  QString filesDir() const { return QDir(home.path()).filePath(QStringLiteral("files")); }
};

TEST_F(ExportTest, BothModesAsTextAndCsvMatchTheExpectedFiles) {
  const struct {
    const char* opener;  // the main window's summary button
    bool csv;
    const char* defaultName;
    const char* expected;
  } cases[] = {{"Command12_0", false, "2026-12-13曜日.txt", "yobi.txt"},
               {"Command12_0", true, "2026-12-13曜日.csv", "yobi.csv"},
               {"Command12_1", false, "2026-12-13個人.txt", "kojin.txt"},
               {"Command12_1", true, "2026-12-13個人.csv", "kojin.csv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    press(&form, c.opener);
    Yobisyukei* summary = form.summaryWindow();
    press(summary, "Command1_1");  // the detail list
    // The log is cleared here so that value(0) is the first message caused by this press.
    fake.messages.clear();
    // The files folder exists only after an earlier case created it, so the creation notice is
    // expected on the first pass alone.
    if (!QDir(filesDir()).exists()) {
      press(summary, "Command4");
      EXPECT_EQ(fake.messages.shown().value(0).text,
                u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s);
    } else {
      press(summary, "Command4");
    }
    Files* files = form.fileWindow();
    ASSERT_TRUE(files->isVisible());
    EXPECT_EQ(files->op_cl, ModeExport);
    // Option1_1 chooses CSV, and the default name follows it, changing from .txt to .csv.
    if (c.csv)
      QTest::mouseClick(files->findChild<QRadioButton*>(QStringLiteral("Option1_1")),
                        Qt::LeftButton);
    EXPECT_EQ(files->nameBox()->text(), QString::fromUtf8(c.defaultName));
    press(files, "Command1");
    EXPECT_EQ(fake.messages.shown().last().text, u"ファイルに保存しました。"_s);
    EXPECT_EQ(
        test::readAll(QDir(filesDir()).filePath(QString::fromUtf8(c.defaultName))),
        test::readAll(test::fixture(QStringLiteral("export/") + QString::fromLatin1(c.expected))));
    // The window is closed so that the next case opens it fresh.
    files->close();
  }
}

TEST_F(ExportTest, AnEmptyDetailListIsNotExportedAndPrintsAreRefused) {
  press(&form, "Command12_0");
  Yobisyukei* summary = form.summaryWindow();
  // Without pressing Command1_1 the detail list is empty, so both printing and exporting are
  // refused.
  press(summary, "Command5");
  EXPECT_EQ(fake.messages.shown().last().text,
            u"印刷するデータがありません。「更新」をクリックしてから印刷してください。"_s);
  // The folder is made first so that the export press reaches its own refusal rather than the
  // folder notice.
  QDir().mkpath(filesDir());
  press(summary, "Command4");
  press(form.fileWindow(), "Command1");
  EXPECT_EQ(fake.messages.shown().last().text, u"更新ボタンをクリックしてから保存して下さい。"_s);
}

TEST_F(ExportTest, ThePrintsGoToThePrinterWithTheWaitingWindow) {
  press(&form, "Command12_1");
  Yobisyukei* summary = form.summaryWindow();
  press(summary, "Command1_0");
  press(summary, "Command1_1");
  // Ok answers the printer question, which lets the print go ahead.
  fake.messages.script(Answer::Ok);
  press(summary, "Command3");
  EXPECT_EQ(fake.messages.shown().last().text,
            u"個人毎集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"_s);
  ASSERT_EQ(fake.printer.documents.size(), 1);
  // One document is printed without colour and ended, and exactly one timer, of interval 2500, is
  // left pending.
  EXPECT_FALSE(fake.printer.documents[0].colour);
  EXPECT_TRUE(fake.printer.documents[0].ended);
  EXPECT_EQ(fake.timers.pendingIntervals(), QList<int>{2500});
  bool member = false;
  // Only text operations on the first page are searched for the line that begins with the member's
  // entry.
  for (const auto& op : fake.printer.documents[0].pages[0].of(Kind::Text))
    member = member || op.text.startsWith(u"　　　山田～太郎・0007:45"_s);
  EXPECT_TRUE(member);
}

}  // namespace
}  // namespace narabe::ui
