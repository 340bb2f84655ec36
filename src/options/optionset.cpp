/*
 * Holds the commission formula options, computes a commission, and reads and writes the option
 * file. The file holds 19 values and then six reserved zeros; writeOptionBlock writes them in that
 * order, and optionSetFromValues reads them back, resetting out-of-range codes. commission applies
 * up to six operators left to right, then the lower and upper bounds and the rounding chosen by
 * miman. atai puts an operand text into a fixed eight-character form.
 */
#include "options/optionset.h"

#include "core/money.h"
#include "core/widths.h"
#include "core/workfiles.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

constexpr int kOptionValues = 19;

// Whole numbers from a text, halves to even.
int codeOf(const QString& text) {
  return static_cast<int>(roundHalfEven(leadingNumber(text)));
}

int inRangeOr(int v, int lowest, int highest, int fallback) {
  return v < lowest || v > highest ? fallback : v;
}

}  // namespace

QString formulaOpText(int op) {
  static const char* const texts[] = {" ＋", " －", " ＊", " ／", " 無"};
  // Codes outside 0..4 give an empty text.
  return op >= 0 && op <= 4 ? QString::fromUtf8(texts[op]) : QString();
}

OptionSet::OptionSet() {
  atai_str.fill(QStringLiteral("00000.00"));
}

void OptionSet::setOperand(int k, const QString& text) {
  atai_str[k] = text;
  atai[k] = leadingNumber(text);
}

Commission commission(const OptionSet& o, double sales) {
  Commission result;
  double v = sales;
  for (int k = 0; k < 6; ++k) {
    const int op = o.shisoku[k];
    const double operand = o.atai[k];
    // " 無" ends the chain, and at the first step it makes the result 0. Example: sales 10000 with
    // × 0.05, + 100, then " 無" gives 500 + 100 = 600.
    if (op == OpNone) {
      if (k == 0) v = 0.0;
      break;
    }
    // Division by zero ends the chain with 0 and sets the flag.
    if (op == OpDivide && operand == 0.0) {
      v = 0.0;
      result.divisionByZero = true;
      break;
    }
    switch (op) {
      case OpPlus:
        v += operand;
        break;
      case OpMinus:
        v -= operand;
        break;
      case OpTimes:
        v *= operand;
        break;
      case OpDivide:
        v /= operand;
        break;
      default:
        v = 0.0;
        break;  // an operator list left without a selection
    }
  }
  if (o.kagen > v) v = o.kagen;
  double r = 0.0;
  // After a division by zero, r stays 0 whatever the bounds are.
  if (!result.divisionByZero) r = o.jyogen < v ? o.jyogen : v;
  // miman 0 takes the whole part, 1 rounds up and 2 rounds halves up; any other value leaves r as
  // it is.
  switch (o.miman) {
    case 0:
      r = wholePart(r);
      break;
    case 1:
      r = roundedUp(r);
      break;
    case 2:
      r = halvesUp(r);
      break;
    default:
      break;
  }
  // Operands near the limits of a double can overflow; such a figure is no
  // amount of money.
  result.yen = std::isfinite(r) ? r : 0.0;
  return result;
}

QString atai(const QString& text) {
  const double v = leadingNumber(toHalfWidth(text));
  // Rounded to hundredths away from zero: 3.456 becomes 345.6, then 346, then 3.46.
  const double hundredths = v * 100.0;
  const double r = awayFromZero(hundredths) / 100.0;
  const long long n = std::llround(std::fabs(r) * 100.0);
  const long long i = n / 100;
  const QString d = QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
  // Both forms are eight characters: 3.46 gives "00003.46" and −3.46 gives "-0003.46".
  if (r >= 0.0) return QStringLiteral("%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(d);
  return QStringLiteral("-%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(d);
}

void writeOptionBlock(LineWriter& out, const OptionSet& o) {
  out.single(o.s_time);
  for (int v : {o.insatsu, o.tani, o.warikin, o.miman}) out.integer(v);
  for (int op : o.shisoku) out.integer(op);
  for (const QString& text : o.atai_str) out.string(text);
  out.doubleValue(o.kagen);
  out.doubleValue(o.jyogen);
  // Six reserved zero lines complete the block.
  for (int k = 0; k < 6; ++k) out.integer(0);
}

OptionSet optionSetFromValues(const QStringList& values) {
  OptionSet o;
  // With fewer than 19 values, all defaults are kept.
  if (values.size() < kOptionValues) return o;
  const auto value = [&](int line) { return leadingNumber(values[line - 1]); };
  o.s_time = toSingle(value(1));
  // A day start outside 0..23 becomes 0.
  if (o.s_time < 0.0f || o.s_time > 23.0f) o.s_time = 0.0f;
  o.insatsu = inRangeOr(codeOf(values[1]), 0, 2, 0);
  o.tani = inRangeOr(codeOf(values[2]), 0, 1, 0);
  o.warikin = inRangeOr(codeOf(values[3]), 0, 1, 0);
  o.miman = inRangeOr(codeOf(values[4]), 0, 2, 0);
  // Operator codes are not range-checked here; a code outside the known operators reaches
  // commission's default branch, which gives 0.
  for (int k = 0; k < 6; ++k) o.shisoku[k] = codeOf(values[5 + k]);
  for (int k = 0; k < 6; ++k) o.setOperand(k, values[11 + k]);
  o.kagen = value(18);
  o.jyogen = value(19);
  return o;
}

std::optional<OptionSet> optionSetFromItems(const QStringList& items, qsizetype first) {
  // Both ends of the 19-item slice must lie inside items.
  if (first < 0 || first + kOptionValues > items.size()) return std::nullopt;
  return optionSetFromValues(items.mid(first, kOptionValues));
}

bool loadOptFile(const QString& dataDir, OptionSet& options, const Notify& notify) {
  // Reset first so that every failing return leaves the defaults in place.
  options = OptionSet();
  const auto bytes = readFileBytes(dataFilePath(dataDir, kOptFile));
  if (!bytes) {
    notify(
        caution(u"オプションのデータを保存するファイルが見つかりません。"
                "オプションは初期値に設定されます。"_s));
    return false;
  }
  LineReader in(*bytes);
  QStringList values;
  // The 19 values and at least the first reserved line must be there.
  for (int k = 0; k <= kOptionValues; ++k) {
    if (in.atEnd()) {
      notify(caution(shortFileText()));
      return false;
    }
    // The twentieth line is read only to prove it is present, and is not kept.
    if (k < kOptionValues) values.append(in.readString());
  }
  options = optionSetFromValues(values);
  return true;
}

std::optional<Notice> saveOptFile(const QString& dataDir, const OptionSet& options) {
  LineWriter out;
  writeOptionBlock(out, options);
  return saveLineFile(dataFilePath(dataDir, kOptFile), out);
}

}  // namespace narabe
