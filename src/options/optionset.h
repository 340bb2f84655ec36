#pragma once

#include "core/linerecord.h"
#include "core/notice.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace narabe {

// The operators of the commission formula, in the order of the screen's lists.
enum FormulaOp : int { OpPlus = 0, OpMinus = 1, OpTimes = 2, OpDivide = 3, OpNone = 4 };

// " ＋", " －", " ＊", " ／", " 無".
QString formulaOpText(int op);

inline constexpr const char* kOptFile = "opt.dat";
inline constexpr int kOptionBlockLines = 25;

// The options of the store being edited.
struct OptionSet {
  float s_time = 0.0f;  // day start hour 0..23
  int insatsu = 0;      // print layout 0..2
  int tani = 0;         // time unit: 0 fifteen, 1 thirty minutes
  int warikin = 0;      // overtime by 0 premium rate, 1 amount
  // The six steps of the commission formula, in order: a1, a2, b1, b2, c1, c2.
  std::array<int, 6> shisoku{};
  std::array<double, 6> atai{};
  std::array<QString, 6> atai_str;
  int miman = 0;            // fractions: 0 cut, 1 round up, 2 round half up
  double kagen = 0.0;       // 下限: the least commission paid, yen
  double jyogen = 99999.0;  // 上限: the most commission paid, yen

  OptionSet();
  // Sets an operand text and its numeric value together.
  void setOperand(int k, const QString& text);

  friend bool operator==(const OptionSet&, const OptionSet&) = default;
};

// The commission of a sales figure, and whether the formula divided by zero.
struct Commission {
  double yen = 0.0;
  bool divisionByZero = false;
};
Commission commission(const OptionSet& options, double sales);

// An operand as its eight-character text: "00012.50", "-0003.46".
QString atai(const QString& text);

// The 25-line OptionBlock, as opt.dat and every store file hold it.
void writeOptionBlock(LineWriter& out, const OptionSet& options);

// The option set from the first 19 values of a block, each as read text,
// with the load's conversions; out-of-range codes take their defaults.
OptionSet optionSetFromValues(const QStringList& values);

// Reads the 19 values of a block from a list of items; nullopt when the
// list ends before them.
std::optional<OptionSet> optionSetFromItems(const QStringList& items, qsizetype first);

// The start-up load of opt.dat. Returns true when the file was read, so that
// the hour captions are rebuilt from the new day start hour.
bool loadOptFile(const QString& dataDir, OptionSet& options, const Notify& notify);
std::optional<Notice> saveOptFile(const QString& dataDir, const OptionSet& options);

}  // namespace narabe
