#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace narabe {

inline constexpr int kHelpPages = 15;

// One help page: its file under help/, its titles from the menu and when
// reached by paging, and how many items a menu opening reads.
struct HelpPage {
  const char* file;
  const char* menuTitle;
  const char* pagingTitle;
  int menuLimit;
};
const std::array<HelpPage, kHelpPages>& helpPages();
inline constexpr int kPagingLimit = 301;

// The page after "次のヘルプ" (next) or "前のヘルプ", wrapping 0 <-> 14.
int helpPageAfter(int help_no, bool next);

// The lines of a page file: its items, at most `limit`, each without its
// first character.
QStringList helpLines(const QByteArray& bytes, int limit);

// A page read from helpDir; `found` is false when the folder or file is
// missing.
struct HelpRead {
  bool found = false;
  QString title;
  QStringList lines;
};
HelpRead readHelpPage(const QString& helpDir, int n, bool paging);

QString helpMissingText();  // "ヘルプ用のファイルが見つかりません。"
QString versionText();      // "バージョンは、Ver.　1．0　です。（2009.4.16）　"

// The manual: one HTML page made from the fifteen help pages, with a
// contents list and a section on the data folder and backups.
QString manualHtml(const QString& helpDir);

}  // namespace narabe
