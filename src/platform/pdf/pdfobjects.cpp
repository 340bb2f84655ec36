#include "platform/pdf/pdfobjects.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace narabe::pdf {

// A number with at most three decimals, without trailing zeros: a
// thousandth of a 1200 dpi pixel is far below anything a printer shows.
void appendNumber(QByteArray& out, double v) {
  // Far beyond any page, and not a number at all, are kept in a range the
  // integer arithmetic below can hold.
  if (!std::isfinite(v)) v = 0.0;
  long long m = std::llround(std::clamp(v, -1e12, 1e12) * 1000.0);
  if (m < 0) {
    out += '-';
    m = -m;
  }
  out += QByteArray::number(m / 1000);
  if (const long long f = m % 1000; f != 0) {
    char digits[4] = {char('0' + f / 100), char('0' + f / 10 % 10), char('0' + f % 10), 0};
    int n = 3;
    while (digits[n - 1] == '0') --n;
    out += '.';
    out.append(digits, n);
  }
}

void appendNumbers(QByteArray& out, std::initializer_list<double> values, const char* op) {
  for (double v : values) {
    appendNumber(out, v);
    out += ' ';
  }
  out += op;
  out += '\n';
}

QByteArray deflated(const QByteArray& data) {
  // The fastest level: the pages are lines and numbers, which squeeze well
  // even so, and a page is made while the user waits.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                Z_BEST_SPEED) != Z_OK)
    return {};
  out.truncate(static_cast<qsizetype>(size));
  return out;
}

QByteArray utf16Hex(const QString& text) {
  QByteArray out = "<FEFF";
  for (QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + '>';
}

QByteArray thousandths(double v) {
  QByteArray out;
  appendNumber(out, v);
  return out;
}

ObjectWriter::ObjectWriter() {
  out_ = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
}

int ObjectWriter::reserve() {
  offsets_.append(-1);
  return static_cast<int>(offsets_.size());
}

void ObjectWriter::object(int number, const QByteArray& body) {
  offsets_[number - 1] = out_.size();
  out_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

void ObjectWriter::stream(int number, const QByteArray& dictionary,
                          const QByteArray& deflatedData) {
  offsets_[number - 1] = out_.size();
  out_ += QByteArray::number(number) + " 0 obj\n<< " + dictionary +
          " /Filter /FlateDecode /Length " + QByteArray::number(deflatedData.size()) +
          " >>\nstream\n" + deflatedData + "\nendstream\nendobj\n";
}

QByteArray ObjectWriter::finish(int root, int info) {
  const qsizetype table = out_.size();
  out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets_)
    out_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " +
          QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
          " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
  return out_;
}

QByteArray ref(int number) {
  return QByteArray::number(number) + " 0 R";
}

}  // namespace narabe::pdf
