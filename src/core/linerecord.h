#pragma once

#include "core/notice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace narabe {

// Numbers as the data files hold them: one leading blank for a non-negative
// value, "-" for a negative one, no decimal point for whole values.
QString formatInteger(long long v);
// A single-precision value with at most 7 significant digits ("7.5", "1.25").
QString formatSingle(float v);
// A double-precision value with at most 15 significant digits.
QString formatDouble(double v);

// The leading number of a text, 0 when there is none: "1,000" gives 1,
// "12abc" gives 12, ".5" gives 0.5, " -.25 " gives -0.25.
double leadingNumber(QStringView text);

// The value of a text that is nothing but a plain decimal number ("12",
// " -0.25 ", "1250.5"), as QString::toDouble reads it; nullopt for any other
// text, which the caller then reads the slow way.
std::optional<double> plainNumber(QStringView text);

// A number as a single-precision field holds it; one that a single cannot
// hold (1e40) is no number at all and reads as 0, like any other non-number.
float toSingle(double v);

// Nearest integer with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long roundHalfEven(double v);

// Writes one value per line, encoded in code page 932 with CR LF line ends.
class LineWriter {
 public:
  // A string containing a comma or a double quote is quoted so that it reads
  // back whole; inner double quotes become "＂". Other strings go as they are.
  void string(const QString& s);
  void integer(long long v);
  void single(float v);
  void doubleValue(double v);
  // Several numbers on one line, separated by one blank.
  void singles(std::initializer_list<float> values);

  QStringList lines() const;
  QByteArray encoded() const;

 private:
  void endLine();
  // The lines as the file holds them, each ended by CR LF.
  QString text_;
};

// Reads values back as the delimited input of the data files does: a value
// ends at a comma or at the line end, blanks around it are dropped, and a
// value that begins with a double quote runs to the next double quote.
class LineReader {
 public:
  explicit LineReader(const QByteArray& bytes);
  explicit LineReader(QString text);

  bool atEnd() const { return pos_ >= text_.size(); }
  QString readString();
  // A number also ends at a blank, so that two numbers on a line read apart.
  double readNumber();
  float readSingle() { return toSingle(readNumber()); }

 private:
  void skipBlanks();
  void skipDelimiter();
  QString readQuoted();

  QString text_;
  qsizetype pos_ = 0;
};

QByteArray encodeCp932(const QString& text);
QString decodeCp932(const QByteArray& bytes);

// Reads a whole file; nullopt when it does not exist or cannot be read, and
// nothing when it is too large to be a data file. Callers that must tell a
// missing file from an unreadable one use readDataFile.
std::optional<QByteArray> readFileBytes(const QString& path);

// Replaces the file at path with the writer's lines in one atomic step. On
// failure the old file stays as it was and the returned notice says so.
std::optional<Notice> saveLineFile(const QString& path, const LineWriter& writer);
std::optional<Notice> saveBytes(const QString& path, const QByteArray& bytes);

}  // namespace narabe
