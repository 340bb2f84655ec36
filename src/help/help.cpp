/*
 * Builds help pages from a fixed table of fifteen entries, each giving a file under the help
 * folder, a menu title, a paging title and a menu line limit. readHelpPage looks up an entry by
 * index, reads its file through readDataFile and keeps at most the limit of lines, each cut by
 * helpLines. helpPageAfter steps an index with wrap-around for paging. manualHtml runs
 * readHelpPage over every index to assemble one HTML document: a contents list, a section for each
 * page found and a fixed section on data folders.
 */
#include "help/help.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// All text placed in the manual passes through here, so that <, > or & in a title or page line
// shows as text and cannot open a tag.
QString escaped(const QString& text) {
  return text.toHtmlEscaped();
}

}  // namespace

const std::array<HelpPage, kHelpPages>& helpPages() {
  // The index in this table is the help number that helpPageAfter and readHelpPage use. menuLimit
  // caps the lines kept when a page is opened from the menu; paging uses kPagingLimit instead.
  static const std::array<HelpPage, kHelpPages> pages = {{
      {"kinmuin.txt", "勤務時間の入力方法", "勤務時間の入力方法", 201},
      {"week.txt", "日付の設定方法", "日付の設定方法", 201},
      {"member.txt", "メンバー登録の方法", "メンバーの登録方法", 251},
      {"wariate.txt", "割り当て状況の使用方法", "割り当て表の使用方法", 201},
      {"caren.txt", "カレンダーの使用方法", "カレンダーの使用方法", 201},
      {"yobi.txt", "曜日毎集計の使用方法", "曜日毎集計の使用方法", 201},
      {"kojin.txt", "個人集計の使用方法", "個人毎集計の使用方法", 201},
      {"file.txt", "ファイル操作の方法", "ファイル操作の方法", 201},
      {"copy.txt", "コピーのやり方", "コピーのやり方", 201},
      {"clr.txt", "クリアのやり方", "クリアのやり方", 201},
      {"print.txt", "印刷の際の注意事項", "印刷の際の注意事項", 201},
      {"g_kinmuin.txt", "シフト勤務表の画面説明", "シフト勤務表の画面の説明", 201},
      {"g_time.txt", "メンバー選択と時間入力の画面の説明", "メンバー選択と時間入力の画面の説明",
       251},
      {"g_member.txt", "メンバー登録の画面の説明", "メンバー登録の画面の説明", 251},
      {"cas.txt", "変更部分の説明", "変更部分の説明", 201},
  }};
  return pages;
}

int helpPageAfter(int help_no, bool next) {
  const int n = help_no + (next ? 1 : -1);
  // Wraps one step past either end: 0 with previous gives -1 and becomes 14, and 14 with next
  // gives 15 and becomes 0. Any other result is returned unchanged.
  return n < 0 ? kHelpPages - 1 : n > kHelpPages - 1 ? 0 : n;
}

QStringList helpLines(const QByteArray& bytes, int limit) {
  // Reads items until the bytes end or `limit` items are kept. mid(1) removes each item's first
  // character, so an empty item stays empty.
  LineReader in(bytes);
  QStringList lines;
  while (!in.atEnd() && lines.size() < limit) lines.append(in.readString().mid(1));
  return lines;
}

HelpRead readHelpPage(const QString& helpDir, int n, bool paging) {
  HelpRead read;
  // n is not checked here and must lie in 0..kHelpPages-1.
  const HelpPage& page = helpPages()[n];
  const FileRead file = readDataFile(QDir(helpDir).filePath(QString::fromLatin1(page.file)));
  // Any state other than Ok returns found false with an empty title and no lines. manualHtml skips
  // such pages.
  if (file.state != FileRead::State::Ok) return read;
  read.found = true;
  // Paging picks pagingTitle and kPagingLimit; the menu picks menuTitle and that page's menuLimit.
  read.title = QString::fromUtf8(paging ? page.pagingTitle : page.menuTitle);
  read.lines = helpLines(file.bytes, paging ? kPagingLimit : page.menuLimit);
  return read;
}

QString helpMissingText() {
  return u"ヘルプ用のファイルが見つかりません。"_s;
}

QString versionText() {
  return u"バージョンは、Ver.　1．0　です。（2009.4.16）　"_s;
}

QString manualHtml(const QString& helpDir) {
  QString contents;
  QString body;
  for (int n = 0; n < kHelpPages; ++n) {
    const HelpRead page = readHelpPage(helpDir, n, false);
    // A missing page gets neither a contents entry nor a section. Anchors still use n, so with
    // page3 absent the anchors run page2, page4.
    if (!page.found) continue;
    const QString anchor = QStringLiteral("page%1").arg(n);
    contents +=
        QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(anchor, escaped(page.title));
    // The first line of a page repeats its title.
    const QStringList lines = page.lines.mid(1);
    body += QStringLiteral("<h2 id=\"%1\">%2</h2>\n<pre>").arg(anchor, escaped(page.title));
    for (const QString& line : lines) body += escaped(line) + u'\n';
    body += QStringLiteral("</pre>\n");
  }
  // Always appended, whichever pages were found. Its id "data" is the target of the last contents
  // entry.
  const QString data =
      u"<h2 id=\"data\">データの置き場所とバックアップ</h2>\n<pre>"
      "このプログラムのデータは、プログラムのフォルダの下に置かれます。\n"
      "  data  フォルダ  編集中の店舗のデータと、3店舗それぞれのデータ\n"
      "                  （ten1.dat ～ ten3.dat）\n"
      "  files フォルダ  「ファイル」→「保存」で保存したファイル、\n"
      "                  集計の出力、PDFファイル\n"
      "  help  フォルダ  ヘルプのページとこの説明書\n\n"
      "【バックアップ】\n"
      "  ・1週間ごとなど、区切りのよいときに「ファイル」→「保存」で\n"
      "    保存しておくと、あとで「開く」で元に戻せます。\n"
      "  ・プログラムのフォルダをまるごとUSBメモリなどにコピーすると、\n"
      "    すべてのデータをバックアップできます。別のパソコンに移すときも、\n"
      "    フォルダをまるごとコピーして下さい。\n"
      "  ・プログラムを終了してからコピーして下さい。\n"
      "</pre>\n"_s;
  // Order of the result: head and styles, the contents list ending with the data entry, the page
  // sections, then the data section.
  return u"<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<title>ならべ太郎３店舗版 取扱説明書</title>\n"
         "<style>body{font-family:sans-serif;max-width:50em;margin:auto}"
         "pre{font-family:monospace;white-space:pre-wrap}</style>\n</head>\n<body>\n"
         "<h1>ならべ太郎３店舗版 取扱説明書</h1>\n<h2>目次</h2>\n<ol>\n"_s +
         contents + u"<li><a href=\"#data\">データの置き場所とバックアップ</a></li>\n</ol>\n"_s +
         body + data + QStringLiteral("</body>\n</html>\n");
}

}  // namespace narabe
