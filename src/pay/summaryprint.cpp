/*
 * Builds a PrintedDocument for one of six print kinds from the lines already shown in the summary
 * and detail lists, or refuses with a message. summaryPrintJob checks that the chosen list has
 * lines and, for a single member, that the selection is a name line. It then writes a header and
 * the body through Pages, which keeps the current font and records wait positions. The money-free
 * kinds cut columns out of the finished lines by character offset, so they depend on the layout
 * that summarylines.cpp writes.
 */
#include "pay/summaryprint.h"

#include "core/widths.h"

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QString mincho() {
  return u"ＭＳ 明朝"_s;
}
QString gothic() {
  return u"ＭＳ ゴシック"_s;
}

const QString kIndent = u"　　　"_s;
const QString kBlank = QStringLiteral(" ");

bool isSummaryKind(SummaryPrint p) {
  return p == SummaryPrint::Summary || p == SummaryPrint::SummaryNoMoney;
}

QString question(SummaryPrint p, bool perMember) {
  const QString who = perMember ? u"個人毎"_s : u"曜日毎"_s;
  switch (p) {
    case SummaryPrint::Summary:
      return who + u"集計表の印刷を実行します。プリンターの準備はＯＫですか？"_s;
    case SummaryPrint::SummaryNoMoney:
      return who + u"集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"_s;
    case SummaryPrint::Detail:
      return who + u"詳細情報の印刷を実行します。プリンターの準備はＯＫですか？"_s;
    case SummaryPrint::DetailNoMoney:
      return who + u"詳細情報の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"_s;
    case SummaryPrint::Member:
      return u"個人毎詳細情報の個別印刷を実行します。プリンターの準備はＯＫですか？"_s;
    case SummaryPrint::AllMembers:
      return u"個人毎詳細情報の個別全印刷を実行します。プリンターの準備はＯＫですか？"_s;
  }
  return {};
}

QString title(SummaryPrint p, bool perMember) {
  const QString who = perMember ? u"個人毎"_s : u"曜日毎"_s;
  return u"　　　　"_s + who + (isSummaryKind(p) ? u"集計表"_s : u"詳細情報"_s);
}

QString heading(SummaryPrint p, bool perMember) {
  switch (p) {
    case SummaryPrint::Summary:
      return perMember
                 ? u"　　　  ﾒﾝﾊﾞｰ名　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 日数"_s
                 : u"　　　　日付  　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 人数"_s;
    case SummaryPrint::SummaryNoMoney:
      return perMember ? u"　　　  ﾒﾝﾊﾞｰ名  合計時間  通常   時外   早朝   深夜  日数"_s
                       : u"　　　　日付　　合計時間  通常　 時外　 早朝　 深夜   人数"_s;
    case SummaryPrint::DetailNoMoney:
      return perMember ? u"　　　  ﾒﾝﾊﾞｰ名 　日付    合計時間    入力１        入力２        "
                         "入力３        入力４"_s
                       : u"　　　　日付　　ﾒﾝﾊﾞｰ名  合計時間     入力１        入力２        "
                         "入力３        入力４"_s;
    default:
      return perMember ? u"　　　  ﾒﾝﾊﾞｰ名   日付   合計時間 日時給 手当 歩合給 合計額     入力１"
                         "        入力２        入力３        入力４"_s
                       : u"　　　　日付    ﾒﾝﾊﾞｰ名　合計時間 日時給 手当 歩合給 合計額     入力１"
                         "        入力２        入力３        入力４"_s;
  }
}

// Builds pages line by line, in the font last set.
class Pages {
 public:
  // Each line takes the font set when it is added. wait() records where the next line on the last
  // page will go, as a page index and a line index.
  void font(const QString& family, double points) {
    family_ = family;
    points_ = points;
  }
  void line(const QString& text) { doc_.pages.back().append(PrintLine{family_, points_, text}); }
  void wait() { doc_.waits.append({int(doc_.pages.size()) - 1, int(doc_.pages.back().size())}); }
  void newPage() { doc_.pages.append(QList<PrintLine>()); }
  PrintedDocument take() { return std::move(doc_); }

 private:
  // The document starts with one empty page, so back() in line() and wait() always has a page.
  PrintedDocument doc_{{{}}, {}};
  QString family_;
  double points_ = 9;
};

// Two 9-point Mincho blank lines and the 11-point title come first. Blank lines and a wait mark
// follow, placed differently by kind. The heading is printed last in the font last set: Gothic 10
// for the summary kinds and Gothic 9 otherwise.
void header(Pages& p, SummaryPrint print, bool perMember) {
  p.font(mincho(), 9);
  p.line(kBlank);
  p.line(kBlank);
  p.font(mincho(), 11);
  p.line(title(print, perMember));
  switch (print) {
    case SummaryPrint::Summary:
      p.font(mincho(), 9);
      p.line(kBlank);
      p.font(gothic(), 10);
      p.line(kBlank);
      p.wait();
      p.line(kBlank);
      break;
    case SummaryPrint::SummaryNoMoney:
      p.font(gothic(), 10);
      p.line(kBlank);
      p.wait();
      p.line(kBlank);
      break;
    case SummaryPrint::DetailNoMoney:
      p.font(gothic(), 9);
      p.line(kBlank);
      p.line(kBlank);
      p.wait();
      break;
    default:
      p.font(gothic(), 9);
      p.wait();
      p.line(kBlank);
      break;
  }
  p.line(heading(print, perMember));
}

// The body with a page break after line i whenever i + 7 is a multiple of 70.
void pagedBody(Pages& p, const QStringList& lines) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    p.line(kIndent + lines[i]);
    // The first break comes after i 63, that is after 64 body lines below the header. Each later
    // page holds 70 lines, with breaks at 133, 203 and so on. Each new page starts with a wait
    // mark and two blank lines.
    if ((i + 7) % 70 == 0) {
      p.newPage();
      p.wait();
      p.line(kBlank);
      p.line(kBlank);
    }
  }
}

// Lines that start with the nameField of a name shorter than six characters have "・" here, which
// tells member lines apart from dash rules and other lines.
QString sixth(const QString& line) {
  return midChars(line, 5, 1);
}

}  // namespace

// Weekday lines keep 44 characters (9 of date, 35 of hours) and resume at 57, dropping the 13
// characters of " extras sum". The week line's caption is 6 characters, so it cuts at 41 and 54.
// Other weekday lines after the seventh are left out. Per-member lines keep 41 characters and
// resume at 56, and lines after the members pass unchanged.
QStringList withoutMoney(const QStringList& summary, bool perMember, int memCount) {
  QStringList out;
  for (qsizetype i = 0; i < summary.size(); ++i) {
    const QString& line = summary[i];
    if (perMember) {
      out.append(i < memCount ? leftChars(line, 41) + midChars(line, 56) : line);
    } else if (i < 7) {
      out.append(leftChars(line, 44) + midChars(line, 57));
    } else if (line.startsWith(u"時給合計"_s)) {
      out.append(leftChars(line, 41) + midChars(line, 54));
    }
  }
  return out;
}

// Keeps a line through the minutes of its first H:MM field, then skips the 26 characters of money.
// The inputs are added back only when more than 20 characters remain, so total and projection
// lines lose their money and get nothing back. A line with no colon passes unchanged.
QString detailWithoutMoney(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 0) return line;
  const qsizetype at = charCount(QStringView(line).left(colon));
  QString cut = leftChars(line, at + 3);
  const QString inputs = midChars(line, at + 29);
  if (charCount(inputs) > 20) cut += inputs;
  return cut;
}

SummaryPrintJob summaryPrintJob(SummaryPrint print, const SummaryLists& lists) {
  SummaryPrintJob job;
  const bool summary = isSummaryKind(print);
  // The empty check looks at the summary list for the summary kinds and at the detail list
  // otherwise, before any selection is checked.
  if ((summary ? lists.summary : lists.detail).isEmpty()) {
    job.refusal = u"印刷するデータがありません。「更新」をクリックしてから印刷してください。"_s;
    return job;
  }
  QString key;
  // A single-member print needs a selected detail line that is a name line. Its first six
  // characters become the key, and each detail line with that prefix, slot lines and personal
  // total alike, is printed.
  if (print == SummaryPrint::Member) {
    if (lists.selected < 0 || lists.selected >= lists.detail.size()) {
      job.refusal = u"誰の情報を印刷するか、左のリストから選んで下さい。"_s;
      return job;
    }
    const QString& chosen = lists.detail[lists.selected];
    if (sixth(chosen) != u"・"_s) {
      job.refusal = u"無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。"_s;
      return job;
    }
    key = leftChars(chosen, 6);
  }
  job.question = question(print, lists.perMember);

  Pages p;
  header(p, print, lists.perMember);
  switch (print) {
    case SummaryPrint::Summary:
      for (const QString& line : lists.summary) p.line(kIndent + line);
      break;
    case SummaryPrint::SummaryNoMoney:
      for (const QString& line : withoutMoney(lists.summary, lists.perMember, lists.memCount))
        p.line(kIndent + line);
      break;
    case SummaryPrint::Detail:
      pagedBody(p, lists.detail);
      break;
    case SummaryPrint::DetailNoMoney: {
      QStringList cut;
      for (const QString& line : lists.detail) cut.append(detailWithoutMoney(line));
      pagedBody(p, cut);
      break;
    }
    case SummaryPrint::Member:
      for (const QString& line : lists.detail)
        if (leftChars(line, 6) == key) p.line(kIndent + line);
      break;
    case SummaryPrint::AllMembers:
      // Each line but the last is checked. Name lines are printed, and each dash rule that ends a
      // member starts a new page with a wait mark and a fresh header.
      for (qsizetype i = 0; i + 1 < lists.detail.size(); ++i) {
        const QString& line = lists.detail[i];
        if (sixth(line) == u"・"_s) p.line(kIndent + line);
        if (leftChars(line, 5) == u"―――――"_s) {
          p.newPage();
          p.wait();
          header(p, print, lists.perMember);
        }
      }
      break;
  }
  job.document = p.take();
  return job;
}

}  // namespace narabe
