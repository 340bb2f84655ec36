#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace narabe {

// The program's CSV files: code page 932, CR LF, a header line. A field
// holding a comma, a double quote or a line break is quoted, its double
// quotes doubled.
QByteArray csvText(const QList<QStringList>& rows);
// The rows of a CSV text, quoted fields taken whole; an empty last line is
// no row.
QList<QStringList> csvRows(const QByteArray& bytes);

// "N行目: text", as an import reports a bad line (numbered from 1, the
// header being line 1).
QString lineError(int line, const QString& text);

}  // namespace narabe
