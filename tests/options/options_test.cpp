/*
 * Tests the option settings. loadOptFile reads a 25-line block, 19 values followed by 6 reserved
 * lines, into an OptionSet, saveOptFile writes it back byte for byte, and optionSetFromItems
 * builds one from store-file items. commission evaluates the operator chain with its rounding mode
 * and its bounds, applyOptions and atai check and format what the option screen holds, and
 * hourCaption and hourLists label hours relative to the day start s_time. The block, defaultValues
 * and formula helpers build the inputs that the tables check.
 */
#include "options/hours.h"
#include "options/optionscreen.h"
#include "options/optionset.h"

#include "core/workfiles.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

// A block's 25 lines from the 19 values given; the reserved zeros follow.
QString block(const QStringList& values19, int reserved = 6) {
  QString text;
  for (const QString& v : values19) text += v + u'\n';
  // Passing fewer reserved lines lets the cases show that 19 values alone are refused, while a
  // single reserved line is enough.
  for (int k = 0; k < reserved; ++k) text += QStringLiteral(" 0\n");
  return text;
}

// Gives the 19 values in block order: index 0 s_time, 1 insatsu, 2 tani, 3 warikin, 4 miman, 5 to
// 10 the six operators, 11 to 16 the operand texts, 17 kagen, 18 jyogen.
QStringList defaultValues() {
  QStringList v;
  for (int k = 0; k < 11; ++k) v.append(QStringLiteral(" 0"));
  for (int k = 0; k < 6; ++k) v.append(QStringLiteral("00000.00"));
  v.append(QStringLiteral(" 0"));
  v.append(QStringLiteral(" 99999"));
  return v;
}

TEST(OptFile, LoadCases) {
  const QString kShort = u"ファイルエラーです。読み込んだデータは保証されません。"_s;
  QStringList blanks = defaultValues();
  // The blanks around an operand text are dropped but its zero padding stays, and 12.5 stays
  // unpadded, as the check of that case shows.
  blanks[11] = QStringLiteral("  00012.50  ");
  blanks[12] = QStringLiteral("12.5");
  QStringList outOfRange = defaultValues();
  outOfRange[0] = QStringLiteral(" 24");
  outOfRange[1] = QStringLiteral(" 3");
  outOfRange[2] = QStringLiteral(" 2");
  outOfRange[3] = QStringLiteral("-1");
  outOfRange[4] = QStringLiteral(" 5");
  outOfRange[5] = QStringLiteral(" 7");
  QStringList set = defaultValues();
  set[0] = QStringLiteral(" 6");
  set[1] = QStringLiteral(" 2");
  set[4] = QStringLiteral(" 1.5");  // rounds half to even
  // Index 17 is kagen, so a negative lower bound is loaded as given.
  set[17] = QStringLiteral("-100");

  const struct {
    const char* what;
    std::optional<QString> file;
    QStringList messages;
    bool loaded;
    std::function<void(const OptionSet&)> check;
  } cases[] = {
      {"no file",
       std::nullopt,
       {u"オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます"
        "。"_s},
       false,
       [](const OptionSet& o) {
         // A missing file leaves defaults and loadOptFile returns false: jyogen 99999 and operand
         // texts of 00000.00.
         EXPECT_EQ(o, OptionSet());
         EXPECT_EQ(o.jyogen, 99999.0);
         EXPECT_EQ(o.atai_str[5], QStringLiteral("00000.00"));
       }},
      {"19 values only",
       block(set, 0),
       {kShort},
       false,
       [](const OptionSet& o) { EXPECT_EQ(o, OptionSet()); }},
      {"19 values and one reserved line",
       block(set, 1),
       {},
       true,
       [](const OptionSet& o) { EXPECT_EQ(o.s_time, 6.0f); }},
      {"values applied",
       block(set),
       {},
       true,
       [](const OptionSet& o) {
         EXPECT_EQ(o.s_time, 6.0f);
         EXPECT_EQ(o.insatsu, 2);
         EXPECT_EQ(o.miman, 2);
         EXPECT_EQ(o.kagen, -100.0);
       }},
      {"operand texts keep their form without the blanks",
       block(blanks),
       {},
       true,
       [](const OptionSet& o) {
         EXPECT_EQ(o.atai_str[0], QStringLiteral("00012.50"));
         EXPECT_EQ(o.atai[0], 12.5);
         EXPECT_EQ(o.atai_str[1], QStringLiteral("12.5"));
         EXPECT_EQ(o.atai[1], 12.5);
       }},
      {"out-of-range codes take their defaults; operators stay",
       block(outOfRange),
       {},
       true,
       [](const OptionSet& o) {
         // Each out-of-range code falls back to 0 on its own: s_time 24, insatsu 3, tani 2,
         // warikin -1 and miman 5, while the operator value 7 is kept.
         EXPECT_EQ(o.s_time, 0.0f);
         EXPECT_EQ(o.insatsu, 0);
         EXPECT_EQ(o.tani, 0);
         EXPECT_EQ(o.warikin, 0);
         EXPECT_EQ(o.miman, 0);
         EXPECT_EQ(o.shisoku[0], 7);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    if (c.file) test::writeCp932(dataFilePath(dir.path(), kOptFile), *c.file);
    OptionSet options;
    // Setting s_time first shows that a failed load leaves defaults rather than what was there
    // before.
    options.s_time = 5;  // whatever was there is replaced
    QStringList shown;
    // The return value says whether the block was applied; the short and missing cases return
    // false.
    EXPECT_EQ(loadOptFile(dir.path(), options, [&](const Notice& n) { shown.append(n.text); }),
              c.loaded);
    EXPECT_EQ(shown, c.messages);
    c.check(options);
  }
}

TEST(OptFile, Cp932BlockRoundTripsByteExact) {
  const QString source =
      QDir(test::fixture(QStringLiteral("cp932_week"))).filePath(QStringLiteral("data"));
  OptionSet options;
  ASSERT_TRUE(
      loadOptFile(source, options, [](const Notice& n) { ADD_FAILURE() << n.text.toStdString(); }));
  EXPECT_EQ(options.s_time, 6.0f);
  // OpTimes and OpNone are the named operator codes, and the fixture has a multiply followed by
  // the end of the chain.
  EXPECT_EQ(options.shisoku[0], OpTimes);
  EXPECT_EQ(options.shisoku[1], OpNone);
  EXPECT_EQ(options.atai[0], 0.05);
  EXPECT_EQ(options.atai[3], -12.5);
  EXPECT_EQ(options.jyogen, 5000.0);

  QTemporaryDir out;
  // The saved block must match the fixture's bytes exactly, number forms included.
  EXPECT_FALSE(saveOptFile(out.path(), options).has_value());
  EXPECT_EQ(test::readAll(dataFilePath(out.path(), kOptFile)),
            test::readAll(dataFilePath(source, kOptFile)));
}

// The items give two leading strings and then the 19 values; starting at index 2 reads them, while
// starting at index 3 leaves only 18 items, so no set is built.
TEST(OptFile, BlockFromStoreFileItems) {
  QStringList items = {QStringLiteral("x"), QStringLiteral("y")};
  items += defaultValues();
  items[2] = QStringLiteral("7");
  const auto options = optionSetFromItems(items, 2);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->s_time, 7.0f);
  EXPECT_FALSE(optionSetFromItems(items, 3).has_value());
}

// setOperand receives QString::number text, so both the operand text and its value are set, as on
// the screen.
OptionSet formula(std::array<int, 6> ops, std::array<double, 6> operands, int miman = 0,
                  double kagen = 0, double jyogen = 99999) {
  OptionSet o;
  o.shisoku = ops;
  for (int k = 0; k < 6; ++k) o.setOperand(k, QString::number(operands[k]));
  o.miman = miman;
  o.kagen = kagen;
  o.jyogen = jyogen;
  return o;
}

// Operator codes as these cases use them: 0 plus, 1 minus, 2 times, 3 divide, 4 ends the chain, -1
// unselected. Example for the chain row: 100+10=110, -5=105, ×3=315, ÷2=157.5, +0.5=158, then 4
// stops, and rounding down keeps 158.
TEST(Commission, FormulaCases) {
  const struct {
    const char* what;
    OptionSet options;
    double sales;
    double yen;
    bool byZero;
  } cases[] = {
      {"times then none", formula({2, 4, 0, 0, 0, 0}, {0.05, 0, 0, 0, 0, 0}, 0, 0, 9999), 1000, 50,
       false},
      {"every operator in a chain", formula({0, 1, 2, 3, 0, 4}, {10, 5, 3, 2, 0.5, 0}), 100, 158,
       false},
      {"first operator none gives kagen", formula({4, 0, 0, 0, 0, 0}, {}, 0, 30), 1000, 30, false},
      {"first operator none with defaults", formula({4, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1}), 1000,
       0, false},
      {"division by zero wins over kagen", formula({3, 4, 0, 0, 0, 0}, {}, 0, 500), 1000, 0, true},
      {"division by zero later in the chain", formula({2, 0, 3, 4, 0, 0}, {2, 1, 0, 0, 0, 0}), 10,
       0, true},
      {"unselected operator gives 0 and goes on", formula({2, -1, 0, 4, 0, 0}, {2, 0, 7, 0, 0, 0}),
       10, 7, false},
      {"kagen above jyogen gives jyogen",
       formula({2, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 800, 500), 100, 500, false},
      {"jyogen caps", formula({2, 4, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0, 0, 9999), 20000, 9999,
       false},
      {"all six plus", formula({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}), 0, 6, false},
      // Decimal fractions that binary cannot hold still give whole yen.
      {"100 x 0.29 rounded down", formula({2, 4, 0, 0, 0, 0}, {0.29, 0, 0, 0, 0, 0}, 0), 100, 29,
       false},
      {"100 x 0.29 rounded up", formula({2, 4, 0, 0, 0, 0}, {0.29, 0, 0, 0, 0, 0}, 1), 100, 29,
       false},
      {"0.1 x 3 rounded up", formula({2, 4, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 1), 0.1, 1, false},
      {"12345 x 0.1 rounded down", formula({2, 4, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}, 0), 12345,
       1234, false},
      {"12345 x 0.1 rounded up", formula({2, 4, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}, 1), 12345, 1235,
       false},
      {"12345 x 0.1 halves up", formula({2, 4, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}, 2), 12345, 1235,
       false},
      {"1.15 x 1030 halves up", formula({2, 4, 0, 0, 0, 0}, {1.15, 0, 0, 0, 0, 0}, 2), 1030, 1185,
       false},
      {"a product that is not finite",
       formula({2, 2, 2, 4, 0, 0}, {1e300, 1e300, 0, 0, 0, 0}, 0, 0, 1e308), 100, 0, false},
  };
  for (const auto& c : cases) {
    // When the chain ends at the first operator the result is kagen, a result above jyogen becomes
    // jyogen (even when kagen is higher), an unselected operator sets the running value to 0 and
    // goes on, and a non-finite product gives 0 without the division flag.
    const Commission got = commission(c.options, c.sales);
    EXPECT_EQ(got.yen, c.yen) << c.what;
    EXPECT_EQ(got.divisionByZero, c.byZero) << c.what;
  }
}

// miman 0 rounds down, 1 rounds up, 2 rounds half up, and 3 keeps the fraction (12.3 stays 12.3);
// with rounding down, -2.5 gives -2.
TEST(Commission, FractionsBelowOneYen) {
  const struct {
    int miman;
    double value;
    double yen;
  } cases[] = {
      {1, 12.3, 13}, {1, 12.0, 12}, {2, 12.5, 13}, {0, 12.9, 12},   {2, 12.49, 12},
      {1, -2.5, -1}, {2, -2.5, -2}, {0, -2.5, -2}, {3, 12.3, 12.3},
  };
  for (const auto& c : cases) {
    // Sales plus 0 gives the value itself; a negative kagen lets negatives through.
    const OptionSet o = formula({0, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, c.miman, -9999, 9999);
    EXPECT_DOUBLE_EQ(commission(o, c.value).yen, c.yen) << c.miman << " on " << c.value;
  }
}

// atai rounds an operand to two decimals, half up (0.005 gives 00000.01), and zero-pads it to
// eight characters, with the minus sign in front. It trims blanks, accepts full-width digits,
// turns text that is not a number into 00000.00, and gives -0.001 no sign.
TEST(Atai, OperandTexts) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"12.5", "00012.50"},   {"0.07", "00000.07"},    {"7.5", "00007.50"},
      {"-3.456", "-0003.46"}, {"9999.99", "09999.99"}, {"-12.5", "-0012.50"},
      {"0", "00000.00"},      {"abc", "00000.00"},     {"１２．５", "00012.50"},
      {"0.005", "00000.01"},  {"-0.001", "00000.00"},  {" 3 ", "00003.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(atai(QString::fromUtf8(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The hour shown is s_time plus i, less 24 once it passes 24, so with s_time 6, i=18 shows 24 and
// i=19 shows 1. A single digit is preceded by a full-width space, two digits by a plain space.
TEST(HourCaptions, FollowTheDayStartHour) {
  const struct {
    float s_time;
    int i;
    const char* caption;
  } cases[] = {
      {0, 0, "　0"}, {0, 9, "　9"},  {0, 10, " 10"}, {0, 24, " 24"}, {6, 0, "　6"},
      {6, 7, " 13"}, {6, 17, " 23"}, {6, 18, " 24"}, {6, 19, "　1"}, {6, 24, "　6"},
      {7, 0, "　7"}, {7, 17, " 24"}, {7, 18, "　1"}, {7, 24, "　7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hourCaption(c.i, c.s_time), QString::fromUtf8(c.caption)) << c.s_time << "/" << c.i;
}

// Item 0 of start and item 25 of end are the previous-day and next-day choices. start[k] shows
// hour s_time+k-1, end[k] shows s_time+k, and endNext runs on from item 26 with the next day's
// hours, from s_time to s_time+16 (翌７ to 翌23 when s_time is 7).
TEST(HourLists, StartEndAndNextDayItems) {
  const HourLists zero = hourLists(0);
  ASSERT_EQ(zero.start.size(), 26);
  ASSERT_EQ(zero.end.size(), 26);
  ASSERT_EQ(zero.endNext.size(), 43);
  EXPECT_EQ(zero.start[0], u"前日"_s);
  EXPECT_EQ(zero.start[1], u"　０"_s);
  EXPECT_EQ(zero.start[25], u"２４"_s);
  EXPECT_EQ(zero.end[25], u"翌日"_s);
  EXPECT_EQ(zero.endNext[26], u"翌０"_s);
  EXPECT_EQ(zero.endNext[36], u"翌10"_s);
  EXPECT_EQ(zero.endNext[42], u"翌16"_s);

  const HourLists seven = hourLists(7);
  EXPECT_EQ(seven.start[1], u"　７"_s);
  EXPECT_EQ(seven.end[17], u"２４"_s);
  EXPECT_EQ(seven.end[18], u"　１"_s);
  EXPECT_EQ(seven.end[24], u"翌７"_s);
  EXPECT_EQ(seven.start[25], u"翌７"_s);
  EXPECT_EQ(seven.endNext[26], u"翌７"_s);
  EXPECT_EQ(seven.endNext[29], u"翌10"_s);
  EXPECT_EQ(seven.endNext[42], u"翌23"_s);
}

// Operands outside -9999.99 to 9999.99 are set to 00000.00, and those in range are formatted with
// atai. A single caution covers all the rejected ones, and the stored value is the leading number
// of the shown text.
TEST(OptionScreen, OperandsAreFormattedAndOutOfRangeOnesZeroedWithOneMessage) {
  OptionControls c = controlsOf(OptionSet());
  c.upper = QStringLiteral("5000");
  const struct {
    const char* typed;
    const char* shown;
  } operands[6] = {{"10000", "00000.00"},  {"-20000", "00000.00"}, {"12.346", "00012.35"},
                   {"-0.004", "00000.00"}, {"３", "00003.00"},     {"-3.456", "-0003.46"}};
  for (int i = 0; i < 6; ++i) c.operands[i] = QString::fromUtf8(operands[i].typed);
  const AppliedOptions a = applyOptions(c, OptionSet());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.operands[i], QString::fromUtf8(operands[i].shown)) << operands[i].typed;
    EXPECT_EQ(a.options.atai_str[i], a.operands[i]);
    EXPECT_EQ(a.options.atai[i], leadingNumber(a.operands[i]));
  }
  EXPECT_EQ(a.messages, QList<Notice>{caution(
                            u"計算式の値は、-9999.99～9999.99の間で設定して下さい。外れた値は、"
                            "０にします。"_s)});
  EXPECT_EQ(atai(QStringLiteral("9999.99")), QStringLiteral("09999.99"));
  EXPECT_EQ(atai(QStringLiteral("0.285")), QStringLiteral("00000.29"));  // a decimal half
}

// The lower bound must lie in -9999 to 9999, else it becomes 0 with a message, and the upper bound
// in 0 to 9999, else it becomes 9999 with a message. Both round to whole yen, half away from zero
// (12.5 to 13, -12.5 to -13). Full-width 100 is accepted, and abc as the upper bound gives 0 with
// no message.
TEST(OptionScreen, Bounds) {
  const QString lowerMessage =
      u"下限値は、-9999～9999の間で設定して下さい。外れた値は、０にします。"_s;
  const QString upperMessage =
      u"上限値は、0～9999の間で設定して下さい。外れた値は、9999にします。"_s;
  const struct {
    const char* lower;
    const char* upper;
    double kagen;
    double jyogen;
    QStringList messages;
  } cases[] = {
      {"0", "99999", 0, 9999, {upperMessage}},  // the default upper bound
      {"-12.5", "12.5", -13, 13, {}},
      {"12.5", "-1", 13, 9999, {upperMessage}},
      {"-10000", "9999", 0, 9999, {lowerMessage}},
      {"１００", "abc", 100, 0, {}},
  };
  for (const auto& c : cases) {
    OptionControls controls = controlsOf(OptionSet());
    controls.lower = QString::fromUtf8(c.lower);
    controls.upper = QString::fromUtf8(c.upper);
    const AppliedOptions a = applyOptions(controls, OptionSet());
    EXPECT_EQ(a.options.kagen, c.kagen) << c.lower;
    EXPECT_EQ(a.options.jyogen, c.jyogen) << c.upper;
    QStringList shown;
    for (const Notice& n : a.messages) shown.append(n.text);
    EXPECT_EQ(shown, c.messages) << c.lower << " " << c.upper;
    // The lower text shown afterwards is boundText of the kagen that was applied.
    EXPECT_EQ(a.lower, boundText(c.kagen));
  }
}

// formulaChain marks which controls are enabled: the operators up to and including the first end
// code, and the values of the operators before it. rest is false when the chain ends at the first
// operator and true when it ends at the second. label5Caption shows Ａ when the end code is second
// or third and Ｂ when it is fourth.
TEST(OptionScreen, ChainCaptionAndTrial) {
  const FormulaChain none = formulaChain({4, 0, 0, 0, 0, 0});
  EXPECT_TRUE(none.ops[0]);
  EXPECT_FALSE(none.ops[1]);
  EXPECT_FALSE(none.values[0]);
  EXPECT_FALSE(none.rest);
  const FormulaChain second = formulaChain({2, 4, 0, 0, 0, 0});
  EXPECT_TRUE(second.values[0]);
  EXPECT_TRUE(second.ops[1]);
  EXPECT_FALSE(second.values[1]);
  EXPECT_FALSE(second.ops[2]);
  EXPECT_TRUE(second.rest);
  EXPECT_EQ(label5Caption({2, 4, 0, 0, 0, 0}), u" 歩合給 ＝　Ａ"_s);
  EXPECT_EQ(label5Caption({2, 0, 4, 0, 0, 0}), u" 歩合給 ＝　Ａ"_s);
  EXPECT_EQ(label5Caption({2, 0, 0, 4, 0, 0}), u" 歩合給 ＝　Ｂ"_s);

  // trialOf rounds as commission does: 12345 × 0.1 gives 1234 when rounding down and 1235 when
  // rounding up or half up.
  for (const auto& [miman, yen] : {std::pair{0, "1234"}, {1, "1235"}, {2, "1235"}}) {
    const OptionSet o = formula({2, 4, 0, 0, 0, 0}, {0.1, 0, 0, 0, 0, 0}, miman);
    const Trial t = trialOf(o, QStringLiteral("12345"));
    EXPECT_EQ(t.result, QString::fromLatin1(yen)) << miman;
    EXPECT_FALSE(t.message);
  }
  // A division by zero in the trial shows 0 and returns a message instead of the result.
  const Trial byZero = trialOf(formula({3, 4, 0, 0, 0, 0}, {}), QStringLiteral("500"));
  EXPECT_EQ(byZero.result, QStringLiteral("0"));
  ASSERT_TRUE(byZero.message);
  EXPECT_EQ(byZero.message->text,
            u"計算式の中に、ゼロでの割算がありました。結果は０となります。"_s);
}

}  // namespace
}  // namespace narabe
