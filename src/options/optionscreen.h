#pragma once

#include "core/notice.h"
#include "options/optionset.h"

#include <QList>
#include <QString>

#include <array>

namespace narabe {

// The options window's controls, as the window holds them.
struct OptionControls {
  int dayStart = 0;  // Combo1 index, -1 without a selection
  // The option button that is on in each group, -1 when none is.
  int insatsu = -1;
  int tani = -1;
  int warikin = -1;
  int miman = -1;
  std::array<int, 6> ops{};         // Combo2 .. Combo7 indexes
  std::array<QString, 6> operands;  // Text1 .. Text6
  QString lower;                    // Text7
  QString upper;                    // Text8
};

// The controls filled from an option set, as the window opens.
OptionControls controlsOf(const OptionSet& options);

// "決定": the new option set, the texts to show back in the boxes, and the
// messages in the order they arise.
struct AppliedOptions {
  OptionSet options;
  std::array<QString, 6> operands;
  QString lower;
  QString upper;
  QList<Notice> messages;
};
AppliedOptions applyOptions(const OptionControls& controls, const OptionSet& current);

// A bound as its box shows it: a plain whole number.
QString boundText(double v);

// Which parts of the formula can be edited: operator list i when no earlier
// operator is " 無", value box i when neither it nor an earlier one is; the
// bounds, the rounding and the trial only when the first operator is not.
struct FormulaChain {
  std::array<bool, 6> ops{};
  std::array<bool, 6> values{};
  bool rest = false;
};
FormulaChain formulaChain(const std::array<int, 6>& ops);
// " 歩合給 ＝　Ａ" when the second or third operator is " 無", else " 歩合給 ＝　Ｂ".
QString label5Caption(const std::array<int, 6>& ops);

// "試算" after "決定": the commission of the sales text, shown as a plain
// number, and the division-by-zero message when the formula divided by zero.
struct Trial {
  QString result;
  std::optional<Notice> message;
};
Trial trialOf(const OptionSet& options, const QString& salesText);

}  // namespace narabe
