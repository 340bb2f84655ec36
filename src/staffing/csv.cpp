/*
 * Writes and reads the program's CSV files and holds the helpers the setting importers and loaders
 * share. csvText quotes the fields that need it, ends each row with CR LF and encodes the text to
 * code page 932. csvRows decodes the bytes and walks them one character at a time; a quoted flag
 * decides whether commas and line breaks end anything. csvBody checks and strips the header row,
 * and readSettingFile and damagedSettingFile give loaders their notices for unreadable and partly
 * read files.
 */
#include "staffing/csv.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace narabe {

QByteArray csvText(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList fields;
    for (QString f : row) {
      // A field holding a comma, quote or line break is wrapped in quotes with its quotes doubled,
      // so a"b goes out as "a""b"; other fields go out unchanged.
      if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r'))
        f = u'"' + f.replace(u"\""_s, u"\"\""_s) + u'"';
      fields.append(f);
    }
    text += fields.join(u',') + u"\r\n"_s;
  }
  return encodeCp932(text);
}

QList<QStringList> csvRows(const QByteArray& bytes) {
  const QString text = decodeCp932(bytes);
  QList<QStringList> rows;
  QStringList row;
  QString field;
  // quoted is true inside quotes, where commas and line breaks are field text; any says the
  // current line has begun a field, so a line of only "" or a comma still becomes a row at the
  // end.
  bool quoted = false;
  bool any = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote and a single one ends the quoting; text
      // after the closing quote keeps adding to the same field.
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == u'"') {
      quoted = true;
      any = true;
    } else if (c == u',') {
      row.append(field);
      field.clear();
      any = true;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF counts as one line end, and a lone CR or LF ends a line too, so an empty line gives
      // a row of one empty field.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row.append(field);
      rows.append(row);
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // A last line with no line break is still a row; after a final line break nothing is added, so
  // an empty last line is no row.
  if (any || !field.isEmpty()) {
    row.append(field);
    rows.append(row);
  }
  return rows;
}

std::optional<QList<QStringList>> csvBody(const QByteArray& bytes, const QString& first,
                                          QStringList& errors) {
  QList<QStringList> rows = csvRows(bytes);
  // value(0) yields an empty string for an empty first row, so that row fails like a wrong header.
  if (rows.isEmpty() || rows[0].value(0).trimmed() != first) {
    errors.append(lineError(1, u"見出しの行がありません。"_s));
    return std::nullopt;
  }
  rows.removeFirst();
  return rows;
}

std::optional<QByteArray> readSettingFile(const QString& path, const Notify& notify) {
  const FileRead read = readDataFile(path);
  if (read.state == FileRead::State::Missing) return std::nullopt;
  if (read.state != FileRead::State::Ok) {
    notify(cannotReadNotice(path, readFailureReason(read)));
    return std::nullopt;
  }
  return read.bytes;
}

Notice damagedSettingFile(const QString& path) {
  return caution(shortFileText() + u"\r\n"_s + QDir::toNativeSeparators(path));
}

QString lineError(int line, const QString& text) {
  return QString::number(line) + u"行目: "_s + text;
}

}  // namespace narabe
