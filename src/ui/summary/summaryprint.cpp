// The summary window's prints and its file output.
#include "pay/summaryprint.h"
#include "core/paths.h"
#include "printing/textpage.h"
#include "session/session.h"
#include "ui/common/mainview.h"
#include "ui/common/taiki.h"
#include "ui/files/files.h"
#include "ui/summary/yobisyukei.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace narabe::ui {

namespace {

// Copies each item's text in row order; an empty list gives an empty result.
QStringList linesOf(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
  return lines;
}

}  // namespace

// summaryPrintJob decides from the lists, the mode and the selection what to print; a refusal is
// shown and nothing is asked or printed.
void Yobisyukei::printList(SummaryPrint which) {
  SummaryLists lists;
  lists.perMember = yobi_kojin == 1;
  lists.summary = linesOf(list1_);
  lists.detail = linesOf(list2_);
  lists.memCount = session_.store().roster.mem_count;
  const QListWidgetItem* chosen = list2_->currentItem();
  // A detail row counts as chosen only if the current item is also selected; otherwise -1 is
  // passed.
  lists.selected = chosen && chosen->isSelected() ? list2_->row(chosen) : -1;
  const SummaryPrintJob job = summaryPrintJob(which, lists);
  if (job.refusal) {
    platform_.messages.show(caution(*job.refusal));
    return;
  }
  if (platform_.messages.ask(job.question, u"注意"_s, Icon::Warning, Buttons::OkCancel) !=
      Answer::Ok)
    return;
  // One waiting notice is shown for each entry in the job's waits before the pages go to the
  // printer.
  for (qsizetype i = 0; i < job.document.waits.size(); ++i) taiki_->showWaiting();
  printPages(platform_.printer, job.document.pages);
}

void Yobisyukei::fileOutput() {
  closeWindows({"timeinputb", "copy", "Form2", "member", "weekset"});
  const QString folder = filesDirOf(session_.programFolder());
  if (!QFileInfo(folder).isDir()) {
    platform_.messages.show(
        caution(u"データを保存しておくフォルダが見つかりません。自動的に作成します。"_s));
    QDir().mkpath(folder);
  }
  // The export reads list2_ only when the file window calls the callback, and it gets the
  // per-member flag.
  view_.fileWindow()->showExport([this] { return linesOf(list2_); }, yobi_kojin == 1);
}

}  // namespace narabe::ui
