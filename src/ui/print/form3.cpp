/*
 * Builds the reduced shift-table image window and runs the shift table's print, clipboard and PDF
 * commands. ShiftPrint creates one Form3 in its constructor and reuses it for every image command.
 * Each command turns the session's current week and start time into a ShiftTable with
 * shiftTableOf. It then draws that table either on a printer page with f_linepain1p at a scale, or
 * on the window's picture with f_linepain1c. The image commands ask for confirmation, then show
 * the window for six seconds through a platform timer whose id timer_ holds while it runs;
 * command7 picks one of the three print layouts from options.insatsu.
 */
#include "ui/print/form3.h"

#include "core/atomicfile.h"
#include "core/paths.h"
#include "platform/qt_platform.h"
#include "printing/shifttable.h"
#include "session/session.h"
#include "ui/common/look.h"
#include "ui/common/mainview.h"
#include "ui/common/picturebox.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Line break placed between the sentences of every message built here.
const QString kCrLf = QStringLiteral("\r\n");

// The A4 paper reminder put below each printer question.
QString a4Line() {
  return u"ﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。"_s;
}

}  // namespace

// An owned window of the main window, fixed to the image's twips size converted to pixels by px.
Form3::Form3(MainView& view) : QWidget(view.mainWindow(), ownedWindowFlags()) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(u"クリップボードへのコピー結果"_s);
  setFixedSize(px(kImageWidthTwips), px(kImageHeightTwips));
  // The picture fills the window inside a border on each side; its logical size is the image width
  // in twips by the height in units of kImageTwipsPerUnitY.
  picture_ = new PictureBox(width() - 2 * PictureBox::kBorder, height() - 2 * PictureBox::kBorder,
                            kImageWidthTwips, kImageHeightTwips / kImageTwipsPerUnitY, this);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->move(0, 0);
}

// Parented to the main window; the image window is made once here and drawn again by each image
// command.
ShiftPrint::ShiftPrint(Session& session, MainView& view, const Platform& platform)
    : QObject(static_cast<QObject*>(view.mainWindow())),
      session_(session),
      view_(view),
      platform_(platform),
      form3_(new Form3(view)) {}

// Closes the listed sub-windows, asks, and prints the full table at the given scale; on Cancel
// nothing is printed and print_scale keeps its old value.
void ShiftPrint::pagePrint(double scale, const char* what) {
  closeWindows({"timeinputb", "files", "Form2", "member", "weekset", "yobisyukei", "copy"});
  const QString question = u"シフト勤務表の"_s + QString::fromUtf8(what) +
                           u"を実行します。プリンターの準備はＯＫですか？"_s + kCrLf + a4Line();
  if (platform_.messages.ask(question, u"注意"_s, Icon::Warning, Buttons::OkCancel) != Answer::Ok)
    return;
  print_scale = scale;
  const ShiftTable table = shiftTableOf(session_.store().week, session_.store().options.s_time);
  Canvas& page = platform_.printer.beginDocument(true);
  f_linepain1p(page, table, print_scale);
  platform_.printer.endDocument();
}

void ShiftPrint::normalPrint() {
  pagePrint(1.0, "印刷");
}

void ShiftPrint::smallPrint() {
  pagePrint(0.9, "小さめ印刷");
}

void ShiftPrint::imageCommand(bool clipboard) {
  // A window still on show from the last command is redrawn, not stacked.
  if (timer_) platform_.timers.stop(std::exchange(timer_, 0));
  form3_->setWindowTitle(clipboard ? u"クリップボードへのコピーの内容"_s : u"簡易印刷のイメージ"_s);
  Canvas& canvas = form3_->picture()->canvas();
  // Cleared first so nothing of the previous drawing stays under the new table.
  canvas.clear();
  f_linepain1c(canvas, shiftTableOf(session_.store().week, session_.store().options.s_time));

  // The two commands ask different questions, but both need Ok; on Cancel the picture already
  // holds the new drawing, yet the window is not placed and no timer starts.
  const Answer answer =
      clipboard ? platform_.messages.ask(u"クリップボードにコピーします。"_s, u"確認"_s,
                                         Icon::Warning, Buttons::OkCancel)
                : platform_.messages.ask(
                      u"シフト勤務表の簡易印刷を実行します。プリンターの準備はＯＫですか？"_s +
                          kCrLf + a4Line(),
                      u"注意"_s, Icon::Warning, Buttons::OkCancel);
  if (answer != Answer::Ok) return;

  // Read later by the timer's callback, so the notice after closing follows the command that
  // started the timer.
  msg_on = clipboard ? 1 : 0;
  // After 6000 ms the window closes and timer_ goes back to 0, so the next command does not try to
  // stop a finished timer.
  timer_ = platform_.timers.start(6000, [this] {
    timer_ = 0;
    form3_->close();
    if (msg_on == 1)
      platform_.messages.show(
          Notice{u"確認"_s, Icon::Warning, u"クリップボードにコピーしました。"_s});
  });
  placeWindow(form3_, QPoint(view_.mainWindow()->frameGeometry().left(), px(200)));
  form3_->raise();

  // Taken after the window is placed and raised, so the clipboard and the page get the same image
  // that is on show.
  const QImage picture = form3_->picture()->layer();
  if (clipboard) {
    platform_.clipboard.putImage(picture);
  } else {
    // The window's picture as shown, at its size on screen.
    Canvas& page = platform_.printer.beginDocument(true);
    // Drawn from the page origin at the image's full twips size.
    page.image(0, 0, kImageWidthTwips, kImageHeightTwips, picture);
    platform_.printer.endDocument();
  }
}

void ShiftPrint::simplePrint() {
  imageCommand(false);
}

void ShiftPrint::copyToClipboard() {
  imageCommand(true);
}

void ShiftPrint::command7() {
  // 1 is the small print and 2 the simple print; 0 and any other value give the normal print.
  switch (session_.store().options.insatsu) {
    case 1:
      smallPrint();
      break;
    case 2:
      simplePrint();
      break;
    default:
      normalPrint();
      break;
  }
}

// Writes the current week's table at scale 1.0 as a one-page PDF to a path chosen in a save
// dialog.
void ShiftPrint::exportPdf() {
  const StoreWeek& week = session_.store().week;
  const QString folder = filesDirOf(session_.programFolder());
  // The dialog opens in the files folder, made first as the file window
  // makes it.
  if (!QFileInfo(folder).isDir()) {
    platform_.messages.show(
        Notice{u"注意"_s, Icon::Warning,
               u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s});
    QDir().mkpath(folder);
  }
  // The proposed name is the week's Sunday in ISO form, yyyy-MM-dd.pdf, inside the files folder.
  const QString proposed =
      QDir(folder).filePath(week.sun_day.toString(Qt::ISODate) + QStringLiteral(".pdf"));
  QString path =
      platform_.files.saveFileName(u"PDFファイルに出力"_s, proposed, u"PDFファイル (*.pdf)"_s);
  // An empty path is a cancelled dialog.
  if (path.isEmpty()) return;
  // A name with no suffix gets ".pdf"; a name with any other suffix keeps it.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  // The chosen folder is made if it does not exist yet.
  QDir().mkpath(QFileInfo(path).absolutePath());
  const ShiftTable table = shiftTableOf(week, session_.store().options.s_time);
  // The page is drawn through a callback with the same f_linepain1p the printer uses.
  const PdfDocument pdf = pdfOfPage([&](Canvas& page) { f_linepain1p(page, table, 1.0); });
  // Empty bytes mean the document could not be made; pdf.error is shown on a second line.
  if (pdf.bytes.isEmpty()) {
    platform_.messages.show(
        Notice{u"注意"_s, Icon::Warning, u"PDFファイルを作れませんでした。"_s + kCrLf + pdf.error});
    return;
  }
  // writeMadeFile yields a notice only when writing fails; then that notice replaces the success
  // message.
  if (const std::optional<Notice> failure = writeMadeFile(path, pdf.bytes)) {
    platform_.messages.show(*failure);
    return;
  }
  platform_.messages.show(
      Notice{u"確認"_s, Icon::Warning,
             u"PDFファイルに出力しました。"_s + kCrLf + QDir::toNativeSeparators(path)});
}

}  // namespace narabe::ui
