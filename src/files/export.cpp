/*
 * Turns a summary's detail list into a text or CSV export file, keeping any file it replaces under
 * the .bak name. exportDetail picks the lines: the detail as it stands for text, or csvLines'
 * output for CSV. csvLines keeps only slot lines, which it finds by fixed marker characters, and
 * cuts each into eight mode-specific fields plus sixteen two-character inputs, each passed through
 * csvField. The old file is copied to its backup before writeTextLines writes the new content in
 * code page 932.
 */
#include "files/export.h"

#include "core/atomicfile.h"
#include "core/linerecord.h"
#include "core/widths.h"
#include "files/savedfiles.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

// A fixed-width slice of a detail line. p counts from 1 and n is a length in characters.
struct Field {
  int p;  // 1-based character position
  int n;
};

// Fields 1 to 8 of each mode; fields 9 to 24 are the inputs' two-character
// parts at every third position from 48. The per-member sum is six digits
// wide, as in the weekday mode.
constexpr Field kWeekday[8] = {{1, 8},  {10, 6}, {16, 2}, {19, 2},
                               {22, 6}, {29, 5}, {35, 5}, {41, 6}};
// The per-member layout opens with a six-character field and puts the eight-character field at
// position 7. Fields 3 to 8 sit where they do in the weekday layout.
constexpr Field kMember[8] = {{1, 6}, {7, 8}, {16, 2}, {19, 2}, {22, 6}, {29, 5}, {35, 5}, {41, 6}};

// Turns the 1-based position into midChars' 0-based offset, so mid(line, 9, 1) reads index 8.
QString mid(const QString& line, int p, int n) {
  return midChars(line, p - 1, n);
}

}  // namespace

QString csvField(const QString& field) {
  if (!field.contains(u',') && !field.contains(u'"')) return field;
  QString quoted = field;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

// Weekday lines qualify with '/' at position 3, '(' at 6 and more than 60 characters. Per-member
// lines need '/' at 9 and '(' at 12. Headers and other lines are dropped.
QStringList csvLines(const QStringList& detail, bool perMember) {
  QStringList out;
  for (const QString& line : detail) {
    const bool keep =
        perMember ? mid(line, 9, 1) == u'/' && mid(line, 12, 1) == u'('
                  : mid(line, 3, 1) == u'/' && mid(line, 6, 1) == u'(' && charCount(line) > 60;
    if (!keep) continue;
    QStringList fields;
    for (const Field& f : perMember ? kMember : kWeekday)
      fields.append(csvField(mid(line, f.p, f.n)));
    // The inputs start at position 48 and step by 3, so the sixteenth covers characters 93 and 94.
    for (int i = 0; i < 16; ++i) fields.append(csvField(mid(line, 48 + 3 * i, 2)));
    out.append(fields.join(u','));
  }
  return out;
}

std::optional<Notice> writeTextLines(const QString& path, const QStringList& lines) {
  QString text;
  // Every line, the last included, ends in CR LF before the whole text is encoded.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return writeFileAtomically(path, encodeCp932(text));
}

QString nothingToExportText() {
  return u"有効なデータがありません。書き込めませんでした。"_s;
}

ExportResult exportDetail(const QString& path, const QStringList& detail, bool perMember,
                          bool csv) {
  ExportResult result;
  const QStringList lines = csv ? csvLines(detail, perMember) : detail;
  // Only CSV can come out empty; then neither the backup nor the export is touched.
  if (csv && lines.isEmpty()) {
    result.nothing = true;
    return result;
  }
  // A kill while exporting here before left its temporary beside the file.
  removeStrayTemporariesOf(path);
  const FileRead old = readDataFile(path);
  if (old.state == FileRead::State::Ok) {
    // The backup is written before the export, and a failed backup returns before the old file is
    // overwritten. A missing file needs no backup; any other failed read refuses the export.
    if ((result.failure = writeFileAtomically(companionOf(path, "bak"), old.bytes))) return result;
  } else if (old.state != FileRead::State::Missing) {
    result.failure = cannotWriteNotice(path, readFailureReason(old));
    return result;
  }
  result.failure = writeTextLines(path, lines);
  return result;
}

}  // namespace narabe
