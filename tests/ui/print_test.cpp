/*
 * Exercises the shift-print commands of the main window on the fixture week. Each test triggers a
 * menu action by its object name and answers the question it asks with a scripted reply. It then
 * reads what the platform recorded: printed documents and their drawing operations, clipboard
 * images, pending timer intervals and the messages shown. Form3 is the image window used by both
 * clipboard copy and simple print; the command opens it and the single pending timer closes it, so
 * tests fire the timers to see what the close does. The PDF tests script the save dialog's answer
 * inside the temporary home.
 */
#include "ui/common/picturebox.h"
#include "ui/print/form3.h"

#include "ui/fixture_week.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace narabe::ui {
namespace {

using Kind = fake::RecordingCanvas::Kind;

class PrintTest : public FixtureWeekTest {
 protected:
  // Hands the image window to the base fixture's shots list under the name form3.
  QList<std::pair<QString, QWidget*>> shots() override {
    return {{QStringLiteral("form3"), form.shiftPrint()->imageWindow()}};
  }
  // The name must match the objectName the main window gives the action. The tests read the
  // results right after this call returns, so the command, and any question it asks, has run by
  // then.
  void menu(const char* name) { form.findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
  Form3* form3() { return form.shiftPrint()->imageWindow(); }
  // Expected text of the paper question for one kind of print: the print's name goes between the
  // fixed prefix and the question, then a CRLF and the A4 note. For example, "印刷" gives
  // "シフト勤務表の印刷を実行します。…".
  QString pageQuestion(const char* what) const {
    return u"シフト勤務表の"_s + QString::fromUtf8(what) +
           u"を実行します。プリンターの準備はＯＫですか？\r\n"_s +
           u"ﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。"_s;
  }
};

// Normal and small print differ only in the menu, the name in the question and the header font
// size: 9 points against 8.
TEST_F(PrintTest, NormalAndSmallPrintAskThenDrawOnePage) {
  const struct {
    const char* menu;
    const char* what;
    double headerPoints;
  } cases[] = {{"mnu_file_insatsu", "印刷", 9}, {"mnu_file_insatsu_syo", "小さめ印刷", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    // Both recordings are cleared for each case, so the size checks below count only this case's
    // question and document.
    fake.messages.clear();
    fake.printer.documents.clear();
    fake.messages.script(Answer::Ok);
    menu(c.menu);
    ASSERT_EQ(fake.messages.shown().size(), 1);
    EXPECT_EQ(fake.messages.shown()[0].text, pageQuestion(c.what));
    EXPECT_EQ(fake.messages.shown()[0].title, u"注意"_s);
    EXPECT_EQ(fake.messages.shown()[0].buttons, Buttons::OkCancel);
    ASSERT_EQ(fake.printer.documents.size(), 1);
    const auto& doc = fake.printer.documents[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_TRUE(doc.colour);
    ASSERT_EQ(doc.pages.size(), 1);
    bool header = false;
    // The flag takes the size test of the last operation drawing the fixture Sunday's header. If
    // no such text is drawn, the flag stays false and the check fails.
    for (const auto& op : doc.pages[0].of(Kind::Text))
      if (op.text == u"12/13(日)"_s) header = op.font.pointSize == c.headerPoints;
    EXPECT_TRUE(header);
  }
}

TEST_F(PrintTest, CancelPrintsNothingAndThePrintButtonFollowsTheOption) {
  fake.messages.script(Answer::Cancel);
  menu("mnu_file_insatsu");
  EXPECT_TRUE(fake.printer.documents.isEmpty());

  // Setting insatsu to 1 through the session reaches the window as a stored edit would. The
  // Command7 button then runs small print, as the question text shows.
  test::prepareStore(form.session(), [&](Store& s) { s.options.insatsu = 1; });
  fake.messages.clear();
  fake.messages.script(Answer::Ok);
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, pageQuestion("小さめ印刷"));
  EXPECT_EQ(fake.printer.documents.size(), 1);
}

// A cancelled copy must not touch the clipboard, must not show Form3 and must start no closing
// timer.
TEST_F(PrintTest, CancelledCopyLeavesClipboardAndWindowAlone) {
  fake.messages.script(Answer::Cancel);
  menu("mnu_file_clip");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text, u"クリップボードにコピーします。"_s);
  EXPECT_EQ(fake.messages.shown()[0].title, u"確認"_s);
  EXPECT_TRUE(fake.clipboard.images.isEmpty());
  EXPECT_FALSE(form3()->isVisible());
  EXPECT_TRUE(fake.timers.pendingIntervals().isEmpty());
}

TEST_F(PrintTest, CopyShowsTheImageAndReportsWhenTheTimerCloses) {
  fake.messages.script(Answer::Ok);
  menu("mnu_file_clip");
  ASSERT_TRUE(form3()->isVisible());
  EXPECT_EQ(form3()->windowTitle(), u"クリップボードへのコピーの内容"_s);
  ASSERT_EQ(fake.clipboard.images.size(), 1);
  // The clipboard gets exactly the picture's layer image, so what is shown and what is copied are
  // the same pixels.
  EXPECT_EQ(fake.clipboard.images[0], form3()->picture()->layer());
  // The picture holds Sunday's blue bar of the fixture week: blue pixels.
  const QImage picture = fake.clipboard.images[0];
  bool blue = false;
  // Only the top eighth of the rows is scanned, and both loops stop at the first pure blue pixel.
  for (int x = 0; x < picture.width() && !blue; ++x)
    for (int y = 0; y < picture.height() / 8 && !blue; ++y)
      blue = picture.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
  // msg_on set to 1 is what makes the timed close report the copy with a second message. Simple
  // print, below, ends with no such message.
  EXPECT_EQ(form.shiftPrint()->msg_on, 1);
  EXPECT_EQ(fake.timers.pendingIntervals(), QList<int>{6000});
  fake.timers.fireAll();
  EXPECT_FALSE(form3()->isVisible());
  ASSERT_EQ(fake.messages.shown().size(), 2);
  EXPECT_EQ(fake.messages.shown()[1].text, u"クリップボードにコピーしました。"_s);
  EXPECT_EQ(fake.messages.shown()[1].title, u"確認"_s);
}

// The single image operation on the page ends at 9300, 8775, and simple print leaves the clipboard
// empty.
TEST_F(PrintTest, SimplePrintPrintsThePictureAndClosesQuietly) {
  fake.messages.script(Answer::Ok);
  menu("mnu_file_insatsu_kan");
  EXPECT_EQ(fake.messages.shown()[0].text, pageQuestion("簡易印刷"));
  EXPECT_EQ(form3()->windowTitle(), u"簡易印刷のイメージ"_s);
  ASSERT_EQ(fake.printer.documents.size(), 1);
  const auto images = fake.printer.documents[0].pages[0].of(Kind::Image);
  ASSERT_EQ(images.size(), 1);
  EXPECT_EQ(images[0].x2, 9300);
  EXPECT_EQ(images[0].y2, 8775);
  EXPECT_TRUE(fake.clipboard.images.isEmpty());

  // A second one stops the first timer before it starts its own.
  fake.messages.script(Answer::Ok);
  // After the second run, one 6000 interval is pending, not two, because the first timer is
  // stopped first. Firing it hides Form3 and adds no message.
  menu("mnu_file_insatsu_kan");
  EXPECT_EQ(fake.timers.pendingIntervals(), QList<int>{6000});
  fake.timers.fireAll();
  EXPECT_FALSE(form3()->isVisible());
  EXPECT_EQ(fake.messages.shown().size(), 2);  // the two questions only
}

TEST_F(PrintTest, PdfOfTheWeekGoesWhereTheUserSays) {
  // The answered path has no extension; the export appends ".pdf". The proposed name is the week's
  // Sunday in the files folder.
  const QString path = QDir(home.path()).filePath(QStringLiteral("files/week"));
  QDir().mkpath(QFileInfo(path).absolutePath());
  fake.files.script(path);
  menu("mnu_file_pdf");
  ASSERT_EQ(fake.files.asked.size(), 1);
  EXPECT_EQ(fake.files.asked[0].proposed,
            QDir(home.path()).filePath(QStringLiteral("files/2026-12-13.pdf")));
  EXPECT_TRUE(test::readAll(path + QStringLiteral(".pdf")).startsWith("%PDF"));
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"PDFファイルに出力しました。\r\n"_s + path + QStringLiteral(".pdf"));
  EXPECT_TRUE(fake.printer.documents.isEmpty());

  // Cancelled: nothing written, nothing said.
  fake.messages.clear();
  // A cancelled dialog writes nothing and says nothing, so the cleared message list stays empty.
  fake.files.script(QString());
  menu("mnu_file_pdf");
  EXPECT_TRUE(fake.messages.shown().isEmpty());
}

// A fresh program folder: the files folder is made, and said, before the
// dialog opens in it.
TEST_F(PrintTest, ThePdfDialogOpensInAFilesFolderMadeFirst) {
  // In a fresh home the files folder does not exist yet. The command creates it and warns before
  // asking, and the dialog then proposes a name inside it.
  const QString folder = QDir(home.path()).filePath(QStringLiteral("files"));
  ASSERT_FALSE(QFileInfo::exists(folder));
  fake.files.script(QString());
  menu("mnu_file_pdf");
  EXPECT_TRUE(QFileInfo(folder).isDir());
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_EQ(fake.messages.shown()[0].text,
            u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s);
  ASSERT_EQ(fake.files.asked.size(), 1);
  EXPECT_EQ(QFileInfo(fake.files.asked[0].proposed).absolutePath(), folder);
}

TEST_F(PrintTest, PdfIntoAReadOnlyFolderReportsTheFailedWrite) {
  const QString folder = QDir(home.path()).filePath(QStringLiteral("files"));
  QDir().mkpath(folder);
  // The guard makes the folder read-only. If the system cannot do that, the test is skipped rather
  // than failed.
  test::ReadOnlyFolder guard(folder);
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  fake.files.script(QDir(folder).filePath(QStringLiteral("week.pdf")));
  menu("mnu_file_pdf");
  ASSERT_EQ(fake.messages.shown().size(), 1);
  EXPECT_TRUE(fake.messages.shown()[0].text.startsWith(u"データを保存できませんでした。"_s));
  // No file, hidden or not, is left in the folder after the failed write.
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace narabe::ui
