#include "core/linerecord.h"

#include "core/atomicfile.h"
#include "core/cp932.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

const QChar kQuote = u'"';
const QChar kFullWidthQuote = QChar(0xFF02);

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c) {
  return c == u'\r' || c == u'\n';
}

bool plainAscii(char16_t c) {
  return (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\r' || c == u'\n';
}

QString withSign(QString digits, bool negative) {
  return negative ? digits : QString(u' ') + digits;
}

}  // namespace

QString formatInteger(long long v) {
  return withSign(QString::number(v), v < 0);
}

namespace {

// formatSingle written onto the end of out.
void appendSingle(QString& out, float v) {
  if (v == 0.0f || std::isnan(v)) v = 0.0f;  // never "-0"
  // Times are quarters of an hour and money is whole yen: the files hold
  // thousands of such values, and their 7-digit 'g' form is plain enough to
  // write directly. Quarters are kept to 5 whole digits so that the two
  // decimals still fit in 7 significant digits.
  const float a = std::fabs(v);
  const float quarters = a * 4.0f;
  if (a < 1.0e7f && quarters == std::floor(quarters) && (a < 1.0e5f || a == std::floor(a))) {
    char16_t text[12];
    int n = 0;
    text[n++] = v < 0.0f ? u'-' : u' ';
    auto whole = static_cast<qint64>(a);
    char16_t digits[8];
    int d = 0;
    do {
      digits[d++] = static_cast<char16_t>(u'0' + whole % 10);
      whole /= 10;
    } while (whole > 0);
    while (d > 0) text[n++] = digits[--d];
    static const char16_t* const kFraction[] = {u"", u".25", u".5", u".75"};
    for (const char16_t* f = kFraction[static_cast<qint64>(quarters) % 4]; *f; ++f) text[n++] = *f;
    out.append(QStringView(text, n));
    return;
  }
  out += withSign(QString::number(static_cast<double>(v), 'g', 7), v < 0.0f);
}

}  // namespace

QString formatSingle(float v) {
  QString text;
  appendSingle(text, v);
  return text;
}

QString formatDouble(double v) {
  if (v == 0.0 || std::isnan(v)) v = 0.0;
  return withSign(QString::number(v, 'g', 15), v < 0.0);
}

double leadingNumber(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  const qsizetype begin = i;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  const qsizetype digitsBegin = i;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
  qsizetype mantissaDigits = i - digitsBegin;
  if (i < n && text[i] == u'.') {
    ++i;
    const qsizetype fracBegin = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    mantissaDigits += i - fracBegin;
  }
  if (mantissaDigits == 0) return 0.0;
  qsizetype end = i;
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    qsizetype k = i + 1;
    if (k < n && (text[k] == u'+' || text[k] == u'-')) ++k;
    const qsizetype expBegin = k;
    while (k < n && text[k] >= u'0' && text[k] <= u'9') ++k;
    if (k > expBegin) end = k;
  }
  // The number is plain ASCII by now; parse it without a string copy.
  char buffer[64];
  const qsizetype length = end - begin;
  if (length >= qsizetype(sizeof buffer)) return 0.0;
  for (qsizetype k = 0; k < length; ++k) {
    const char c = static_cast<char>(text[begin + k].unicode());
    buffer[k] = c == 'd' || c == 'D' ? 'e' : c;
  }
  const char* first = buffer;
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double v = 0.0;
  const auto parsed = std::from_chars(first, buffer + length, v);
  return parsed.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

std::optional<double> plainNumber(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  char buffer[32];
  const qsizetype length = end - begin;
  if (length == 0 || length >= qsizetype(sizeof buffer)) return std::nullopt;
  int digits = 0;
  int points = 0;
  for (qsizetype k = 0; k < length; ++k) {
    const char16_t c = text[begin + k].unicode();
    if (c >= u'0' && c <= u'9')
      ++digits;
    else if (c == u'.')
      ++points;
    else if (!(c == u'-' && k == 0))
      return std::nullopt;
    buffer[k] = static_cast<char>(c);
  }
  // "-", "." and "1.2.3" are left to the general reader.
  if (digits == 0 || points > 1) return std::nullopt;
  double v = 0.0;
  const auto parsed = std::from_chars(buffer, buffer + length, v);
  if (parsed.ec != std::errc() || parsed.ptr != buffer + length) return std::nullopt;
  return v;
}

float toSingle(double v) {
  const float f = static_cast<float>(v);
  return std::isfinite(v) && std::isfinite(f) ? f : 0.0f;
}

long long roundHalfEven(double v) {
  if (!std::isfinite(v)) return 0;
  // Beyond what a long long holds the conversion is undefined; no count or
  // date of ours comes near these bounds.
  constexpr double kLimit = 9.0e18;
  if (v >= kLimit) return static_cast<long long>(kLimit);
  if (v <= -kLimit) return -static_cast<long long>(kLimit);
  return static_cast<long long>(std::nearbyint(v));  // default mode rounds halves to even
}

void LineWriter::endLine() {
  text_ += u'\r';
  text_ += u'\n';
}

void LineWriter::string(const QString& s) {
  if (s.contains(u',') || s.contains(kQuote)) {
    QString inner = s;
    inner.replace(kQuote, kFullWidthQuote);
    text_ += kQuote + inner + kQuote;
  } else {
    text_ += s;
  }
  endLine();
}

void LineWriter::integer(long long v) {
  text_ += formatInteger(v);
  endLine();
}

void LineWriter::single(float v) {
  appendSingle(text_, v);
  endLine();
}

void LineWriter::doubleValue(double v) {
  text_ += formatDouble(v);
  endLine();
}

void LineWriter::singles(std::initializer_list<float> values) {
  bool first = true;
  for (float v : values) {
    if (!first) text_ += u' ';
    appendSingle(text_, v);
    first = false;
  }
  endLine();
}

QStringList LineWriter::lines() const {
  QStringList lines = text_.split(QStringLiteral("\r\n"));
  lines.removeLast();  // what follows the last line end
  return lines;
}

QByteArray LineWriter::encoded() const {
  return encodeCp932(text_);
}

LineReader::LineReader(const QByteArray& bytes) : text_(decodeCp932(bytes)) {}
LineReader::LineReader(QString text) : text_(std::move(text)) {}

void LineReader::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

void LineReader::skipDelimiter() {
  skipBlanks();
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == u',') {
    ++pos_;
  } else if (text_[pos_] == u'\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
  } else if (text_[pos_] == u'\n') {
    ++pos_;
  }
}

QString LineReader::readQuoted() {
  ++pos_;  // opening quote
  // A quote left open ends with its line, so that it cannot swallow the
  // values of the lines after it.
  qsizetype close = pos_;
  while (close < text_.size() && text_[close] != kQuote && !isLineEnd(text_[close])) ++close;
  const bool closed = close < text_.size() && text_[close] == kQuote;
  QString value = text_.mid(pos_, close - pos_);
  pos_ = closed ? close + 1 : close;
  // Anything between the closing quote and the delimiter is dropped.
  while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) ++pos_;
  return value;
}

QString LineReader::readString() {
  skipBlanks();
  QString value;
  if (pos_ < text_.size() && text_[pos_] == kQuote) {
    value = readQuoted();
  } else {
    const qsizetype begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) ++pos_;
    value = text_.mid(begin, pos_ - begin);
    while (!value.isEmpty() && isBlank(value.back())) value.chop(1);
  }
  skipDelimiter();
  return value;
}

double LineReader::readNumber() {
  skipBlanks();
  double v = 0.0;
  if (pos_ < text_.size() && text_[pos_] == kQuote) {
    v = leadingNumber(readQuoted());
  } else {
    const qsizetype begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != u',' && !isBlank(text_[pos_]) &&
           !isLineEnd(text_[pos_]))
      ++pos_;
    v = leadingNumber(QStringView(text_).mid(begin, pos_ - begin));
  }
  skipDelimiter();
  return v;
}

QByteArray encodeCp932(const QString& text) {
  // Code page 932 holds printable ASCII as it is; most files are nothing
  // else. (Some control characters it maps elsewhere.)
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return plainAscii(c.unicode()); }))
    return text.toLatin1();
  return cp932::encode(text);
}

QString decodeCp932(const QByteArray& bytes) {
  if (std::all_of(bytes.cbegin(), bytes.cend(),
                  [](char c) { return plainAscii(static_cast<unsigned char>(c)); }))
    return QString::fromLatin1(bytes);
  QString text = cp932::decode(bytes);
  // Bytes the code page leaves undefined come out as SUB or U+FFFD; they
  // read as "？", as the writer writes a character it cannot hold.
  const QChar unknown(char16_t(0xFF1F));
  for (QChar& c : text)
    if (c.unicode() == 0x1A || c.unicode() == 0xFFFD) c = unknown;
  return text;
}

std::optional<QByteArray> readFileBytes(const QString& path) {
  FileRead file = readDataFile(path);
  switch (file.state) {
    case FileRead::State::Ok:
      return std::move(file.bytes);
    case FileRead::State::TooLarge:
      return QByteArray();  // read as a file with nothing in it: the file-error path
    default:
      return std::nullopt;
  }
}

std::optional<Notice> saveBytes(const QString& path, const QByteArray& bytes) {
  return writeFileAtomically(path, bytes);
}

std::optional<Notice> saveLineFile(const QString& path, const LineWriter& writer) {
  return saveBytes(path, writer.encoded());
}

}  // namespace narabe
