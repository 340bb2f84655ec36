/*
 * Moves option values between the options window's controls and an OptionSet. controlsOf fills the
 * controls; applyOptions lays the controls over the current set, replaces out-of-range operands
 * and bounds with cautions, and returns the texts to show back. formulaChain and label5Caption
 * follow the operator selections, and trialOf runs commission on a typed sales figure.
 */
#include "options/optionscreen.h"

#include "core/money.h"
#include "core/widths.h"

using namespace Qt::StringLiterals;

namespace narabe {

OptionControls controlsOf(const OptionSet& o) {
  OptionControls c;
  // The fractional part of s_time is dropped to give the list index.
  c.dayStart = static_cast<int>(o.s_time);
  c.insatsu = o.insatsu;
  c.tani = o.tani;
  c.warikin = o.warikin;
  c.miman = o.miman;
  c.ops = o.shisoku;
  c.operands = o.atai_str;
  c.lower = boundText(o.kagen);
  c.upper = boundText(o.jyogen);
  return c;
}

QString boundText(double v) {
  return QString::number(v, 'g', 15);
}

AppliedOptions applyOptions(const OptionControls& c, const OptionSet& current) {
  AppliedOptions a;
  OptionSet& o = a.options;
  o = current;
  o.s_time = static_cast<float>(c.dayStart);
  // A group with no button on (-1) keeps its current value.
  const auto keep = [](int chosen, int& value) {
    if (chosen >= 0) value = chosen;
  };
  keep(c.insatsu, o.insatsu);
  keep(c.tani, o.tani);
  keep(c.warikin, o.warikin);
  keep(c.miman, o.miman);
  o.shisoku = c.ops;

  bool told = false;
  for (int k = 0; k < 6; ++k) {
    QString text = c.operands[k];
    const double v = typedNumber(text);
    // Any operand outside ±9999.99 becomes "0"; all six share a single message.
    if (v > 9999.99 || v < -9999.99) {
      text = QStringLiteral("0");
      if (!told) {
        a.messages.append(
            caution(u"計算式の値は、-9999.99～9999.99の間で設定して下さい。外れた値"
                    "は、０にします。"_s));
        told = true;
      }
    }
    // atai puts the text into the stored operand form, and setOperand keeps text and number in
    // step.
    a.operands[k] = atai(text);
    o.setOperand(k, a.operands[k]);
  }

  double g = typedNumber(c.lower);
  // A lower bound outside ±9999 becomes 0.
  if (g > 9999 || g < -9999) {
    a.messages.append(
        caution(u"下限値は、-9999～9999の間で設定して下さい。外れた値は、０にします。"_s));
    g = 0;
  }
  o.kagen = awayFromZero(g);
  a.lower = boundText(o.kagen);

  double h = typedNumber(c.upper);
  // The upper bound must be 0..9999; −5 becomes 9999.
  if (h > 9999 || h < 0) {
    a.messages.append(
        caution(u"上限値は、0～9999の間で設定して下さい。外れた値は、9999にします。"_s));
    h = 9999;
  }
  o.jyogen = awayFromZero(h);
  a.upper = boundText(o.jyogen);
  return a;
}

FormulaChain formulaChain(const std::array<int, 6>& ops) {
  FormulaChain chain;
  bool noneBefore = false;
  for (int i = 0; i < 6; ++i) {
    // Example with ops + then " 無": operator lists 0 and 1 are enabled, value box 0 is enabled,
    // value box 1 is not, and operator list 2 is not.
    chain.ops[i] = !noneBefore;
    if (ops[i] == OpNone) noneBefore = true;
    chain.values[i] = !noneBefore;
  }
  chain.rest = ops[0] != OpNone;
  return chain;
}

QString label5Caption(const std::array<int, 6>& ops) {
  return ops[1] == OpNone || ops[2] == OpNone ? u" 歩合給 ＝　Ａ"_s : u" 歩合給 ＝　Ｂ"_s;
}

Trial trialOf(const OptionSet& options, const QString& salesText) {
  const Commission c = commission(options, typedNumber(salesText));
  Trial t;
  t.result = QString::number(c.yen, 'g', 15);
  if (c.divisionByZero)
    t.message = caution(u"計算式の中に、ゼロでの割算がありました。結果は０となります。"_s);
  return t;
}

}  // namespace narabe
