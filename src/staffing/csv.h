#pragma once

#include "core/notice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// The program's CSV files: code page 932, CR LF, a header line. A field
// holding a comma, a double quote or a line break is quoted, its double
// quotes doubled.
QByteArray csvText(const QList<QStringList>& rows);
// The rows of a CSV text, quoted fields taken whole; an empty last line is
// no row.
QList<QStringList> csvRows(const QByteArray& bytes);

// The rows after a header line whose first field is `first`; nullopt, with
// the error of line 1 added, when there is no such header.
std::optional<QList<QStringList>> csvBody(const QByteArray& bytes, const QString& first,
                                          QStringList& errors);

// A setting file's bytes: nullopt when it is missing (nothing said) or
// cannot be read (said).
std::optional<QByteArray> readSettingFile(const QString& path, const Notify& notify);
// "ファイルエラーです。…" and the path: a setting file read only in part.
Notice damagedSettingFile(const QString& path);

// "N行目: text", as an import reports a bad line (numbered from 1, the
// header being line 1).
QString lineError(int line, const QString& text);

}  // namespace narabe
