#pragma once

#include "core/notice.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// The CSV lines of a summary's detail list: the slot lines only, each cut
// into its 24 fixed-position fields. A field holding a comma or a double
// quote is quoted, with the quote doubled; every other field is written as
// it stands, blanks included.
QStringList csvLines(const QStringList& detail, bool perMember);
QString csvField(const QString& field);

// Writes lines as a code page 932 text file with CR LF line ends, at once.
std::optional<Notice> writeTextLines(const QString& path, const QStringList& lines);

// The export of a detail list to path, as text or CSV. An existing file is
// first copied to its .bak name. Returns the message to show on failure;
// `nothing` is set when no line qualified for CSV and nothing was written.
struct ExportResult {
  std::optional<Notice> failure;
  bool nothing = false;
};
ExportResult exportDetail(const QString& path, const QStringList& detail, bool perMember, bool csv);
QString nothingToExportText();  // "有効なデータがありません。書き込めませんでした。"

}  // namespace narabe
