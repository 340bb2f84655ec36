#pragma once

#include "core/printlines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// The six prints of the summary window, by their buttons.
enum class SummaryPrint {
  Summary,         // Command2 "印刷"
  SummaryNoMoney,  // Command3 "印刷(金額無し)"
  Detail,          // Command5 "印刷"
  DetailNoMoney,   // Command6 "印刷（金額無し）"
  Member,          // Command7 "個別 印刷"
  AllMembers,      // Command8 "個別　全印刷"
};

// What the window holds when a print runs.
struct SummaryLists {
  bool perMember = false;
  QStringList summary;  // List1
  QStringList detail;   // List2
  int memCount = 0;     // members of the roster (their summary lines come first)
  int selected = -1;    // the detail list's selection
};

// A printed document: its pages of lines, and before which page lines the
// waiting window is shown (page, line index).
struct PrintedDocument {
  QList<QList<PrintLine>> pages;
  QList<std::pair<int, int>> waits;
};

// A refusal's message, or the question to ask and the document to print.
struct SummaryPrintJob {
  std::optional<QString> refusal;
  QString question;
  PrintedDocument document;
};
SummaryPrintJob summaryPrintJob(SummaryPrint print, const SummaryLists& lists);

// The body lines' cuts, exposed for their tests.
QStringList withoutMoney(const QStringList& summary, bool perMember, int memCount);
QString detailWithoutMoney(const QString& line);

}  // namespace narabe
