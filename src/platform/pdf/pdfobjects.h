#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>

// The objects of a PDF file: numbers as the page operators take them,
// deflated streams, and the writer that numbers the objects and ends the
// file with their table.
namespace narabe::pdf {

// A number with at most three decimals, without trailing zeros.
void appendNumber(QByteArray& out, double v);
// The numbers, each followed by a blank, then the operator and a new line.
void appendNumbers(QByteArray& out, std::initializer_list<double> values, const char* op);
QByteArray thousandths(double v);  // appendNumber's text alone
// zlib at its fastest level; empty when zlib fails.
QByteArray deflated(const QByteArray& data);
// A text string in UTF-16 with its byte order mark, as hex.
QByteArray utf16Hex(const QString& text);
QByteArray ref(int number);  // "n 0 R"

// The file's objects, numbered from 1, with their offsets for the table.
class ObjectWriter {
 public:
  ObjectWriter();
  int reserve();
  void object(int number, const QByteArray& body);
  void stream(int number, const QByteArray& dictionary, const QByteArray& deflatedData);
  QByteArray finish(int root, int info);

 private:
  QByteArray out_;
  QList<qsizetype> offsets_;
};

}  // namespace narabe::pdf
