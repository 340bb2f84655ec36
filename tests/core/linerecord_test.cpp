/*
 * Tests the reading and writing of line-based data files. It covers number formatting and parsing,
 * and delimited fields written in the code page with CR LF endings. It also covers whole-file
 * saving and its failure message, full- and half-width conversion, and the code page tables
 * checked against the system's windows-31j converter. The rest covers character-counted substrings
 * and the money rounding helpers.
 */
#include "core/linerecord.h"
#include "core/cp932.h"
#include "core/money.h"
#include "core/widths.h"

#include "support/test_support.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace narabe {
namespace {

TEST(NumberFormat, WritesAsThePlatformPrints) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {8.0f, " 8"},
      {-1.0f, "-1"},
      {25.0f, " 25"},
      {7.5f, " 7.5"},
      {1.25f, " 1.25"},
      {0.25f, " 0.25"},
      {-0.25f, "-0.25"},
      {0.1f, " 0.1"},
      {99999.0f, " 99999"},
      {999999.0f, " 999999"},
      {1234567.0f, " 1234567"},
      {23.75f, " 23.75"},
  };
  // Non-negative values take a leading space where a sign would go, -0 prints like 0, and whole
  // values print with no decimal point.
  for (const Case& c : cases)
    EXPECT_EQ(formatSingle(c.value), QString::fromLatin1(c.text)) << c.value;
  // formatInteger follows the same sign-space rule.
  EXPECT_EQ(formatInteger(2001), QStringLiteral(" 2001"));
  EXPECT_EQ(formatInteger(-5), QStringLiteral("-5"));
}

// The short way for quarters and whole values must give the general 'g'
// form exactly, right up to where it stops being taken.
TEST(NumberFormat, QuartersAndWholeValuesAsTheGeneralFormWritesThem) {
  const auto general = [](float v) {
    const QString digits = QString::number(static_cast<double>(v), 'g', 7);
    return v < 0.0f ? digits : QStringLiteral(" ") + digits;
  };
  // q runs over every quarter from -100000 to 100000. Zero is skipped because its sign space is
  // checked by the cases above.
  for (int q = -400000; q <= 400000; ++q) {
    const float v = static_cast<float>(q) / 4.0f;
    if (v == 0.0f) continue;
    ASSERT_EQ(formatSingle(v), general(v)) << v;
  }
  // These values lie beyond the quarter range, past 7 significant digits or outside plain
  // notation, and must still match the general form.
  for (float v : {99999.75f, 100000.25f, 123456.5f, 999999.5f, 1000000.0f, 9999999.0f, 10000000.0f,
                  16777216.0f, -9999999.0f, 1.0e-3f, 3.3333333f, 1.0e30f}) {
    EXPECT_EQ(formatSingle(v), general(v)) << v;
  }
}

TEST(NumberFormat, PlainNumbersReadAsToDoubleReadsThem) {
  for (const char* text : {"0", "12", " -0.25 ", "1250.5", "007", "\t3\t", "-0", "1.", ".5",
                           "123456789012345678901234567890"}) {
    const QString t = QString::fromLatin1(text);
    bool ok = false;
    const double expected = t.toDouble(&ok);
    ASSERT_TRUE(ok) << text;
    const auto plain = plainNumber(t);
    ASSERT_TRUE(plain.has_value()) << text;
    EXPECT_EQ(*plain, expected) << text;
  }
  // Anything else is left to the general reader.
  for (const char* text :
       {"", " ", "-", ".", "1.2.3", "+3", "1e5", "1,000", "--1", "1-", "nan", "inf", "12abc"})
    EXPECT_FALSE(plainNumber(QString::fromLatin1(text)).has_value()) << text;
  // Full-width digits are not plain numbers either.
  EXPECT_FALSE(plainNumber(u"１２"_s).has_value());
}

TEST(NumberFormat, LeadingNumberOfAText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1,000", 1},   {"12abc", 12}, {".5", 0.5},  {"-.25", -0.25}, {" 7.5 ", 7.5},
      {"", 0},        {"abc", 0},    {"-", 0},     {".", 0},        {"+3", 3},
      {"1E+07", 1e7}, {"2.5e", 2.5}, {"1D2", 100}, {" 0 ", 0},      {"3.", 3},
  };
  // The longest leading number counts and the rest is ignored. A comma ends it, a plus sign is
  // allowed, an exponent may use E or D, a dangling e is dropped, and text with no number reads as
  // 0.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
  // Full-width digits are not numbers in a file.
  EXPECT_EQ(leadingNumber(u"１２"_s), 0.0);
}

TEST(NumberFormat, RoundsHalvesToEven) {
  struct Case {
    double in;
    long long out;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {2.4, 2},
               {2.6, 3},
               {0.5, 0},
               {1.5, 2},
               // Beyond a long long the value is held at a bound, never converted blindly.
               {1e19, 9000000000000000000},
               {1e30, 9000000000000000000},
               {-1e300, -9000000000000000000}};
  // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. Out-of-range values saturate
  // at nine quintillion either way, not at the type's own limits.
  for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(LineReader, DelimitedInputOfStrings) {
  struct Case {
    const char* text;
    QStringList values;
  } cases[] = {
      {"a,b\r\nc\r\n", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
      {"  x  \r\n", {QStringLiteral("x")}},
      {"\r\n\r\n", {QString(), QString()}},
      {"\"a,b\" junk,c\r\n", {QStringLiteral("a,b"), QStringLiteral("c")}},
      {"\" padded \"\r\n", {QStringLiteral(" padded ")}},
      {"unix\nlines\n", {QStringLiteral("unix"), QStringLiteral("lines")}},
      {"no end", {QStringLiteral("no end")}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Fields end at a comma or a line end, and unquoted fields are trimmed. A quoted field keeps
    // its blanks and loses anything after its closing quote. An empty line gives one empty string,
    // a lone LF ends a line, and empty input gives no fields.
    LineReader in{QString::fromLatin1(c.text)};
    QStringList got;
    while (!in.atEnd()) got.append(in.readString());
    EXPECT_EQ(got, c.values) << c.text;
  }
}

TEST(LineReader, NumbersEndAtBlanksToo) {
  struct Case {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {" 5  100\r\n", {5, 100}}, {".5 \r\n-.25\r\n", {0.5, -0.25}},
      {"12abc\r\n", {12}},       {" 7.5 \r\n 1.25\r\n", {7.5, 1.25}},
      {"\"42\"\r\n", {42}},      {"1,2\r\n", {1, 2}},
  };
  for (const Case& c : cases) {
    LineReader in{QString::fromLatin1(c.text)};
    std::vector<double> got;
    while (!in.atEnd()) got.push_back(in.readNumber());
    EXPECT_EQ(got, c.values) << c.text;
  }
}

TEST(LineWriter, QuotesOnlyWhatWouldComeBackSplit) {
  LineWriter out;
  out.string(u"小林,誠"_s);
  out.string(u"say \"hi\""_s);
  out.string(u"plain"_s);
  out.string(QString());
  // Only the text with a comma and the text with quote marks are quoted. Inner quote marks are
  // written as full-width ones, so reading back returns that changed text rather than the
  // original.
  EXPECT_EQ(out.lines(), (QStringList{u"\"小林,誠\""_s, u"\"say ＂hi＂\""_s, u"plain"_s, {}}));

  // encoded() gives the reader the bytes a file would hold, so this checks the round trip through
  // the code page.
  LineReader in(out.encoded());
  EXPECT_EQ(in.readString(), u"小林,誠"_s);
  EXPECT_EQ(in.readString(), u"say ＂hi＂"_s);
  EXPECT_EQ(in.readString(), u"plain"_s);
  EXPECT_EQ(in.readString(), QString());
  EXPECT_TRUE(in.atEnd());
}

TEST(LineWriter, Cp932WithCrLf) {
  LineWriter out;
  out.string(u"～―・　"_s);
  out.single(7.5f);
  // Each value takes its own line ending in CR LF, and the number keeps formatSingle's sign space.
  EXPECT_EQ(out.encoded(), QByteArray("\x81\x60\x81\x5C\x81\x45\x81\x40\r\n 7.5\r\n"));
  EXPECT_EQ(LineReader(out.encoded()).readString(), u"～―・　"_s);
}

TEST(SaveLineFile, ReplacesTheWholeFile) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("x.dat"));
  test::writeBytes(path, QByteArray("old old old old\r\n"));
  LineWriter out;
  out.integer(1);
  // No value back means the save succeeded. The old, longer content must be gone entirely, not
  // just overwritten at its start.
  EXPECT_FALSE(saveLineFile(path, out).has_value());
  EXPECT_EQ(test::readAll(path), QByteArray(" 1\r\n"));
}

TEST(SaveLineFile, ReadOnlyFolderKeepsTheOldFileAndSaysSo) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("x.dat"));
  test::writeBytes(path, QByteArray(" 1\r\n"));
  test::ReadOnlyFolder guard(dir.path());
  // Where a folder cannot be made read-only, the test is skipped rather than failed.
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only folder here";
  LineWriter out;
  out.integer(2);
  const auto failure = saveLineFile(path, out);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->title, u"注意"_s);
  EXPECT_EQ(failure->icon, Icon::Warning);
  // The message puts the path between two sentences, joined with CR LF.
  EXPECT_EQ(failure->text, u"データを保存できませんでした。"_s + QStringLiteral("\r\n") + path +
                               QStringLiteral("\r\n") +
                               u"ディスクの空きや書き込みの権限を確認して下さい。"_s);
  // The failed save leaves the earlier bytes untouched.
  EXPECT_EQ(test::readAll(path), QByteArray(" 1\r\n"));
}

TEST(Widths, FullAndHalfWidth) {
  const struct {
    const char* half;
    const char* full;
  } pairs[] = {
      {"ABC 123", "ＡＢＣ　１２３"},
      {"ｶﾞｷﾞﾊﾟﾎﾟｳﾞ", "ガギパポヴ"},
      {"ｱｲｳ", "アイウ"},
      {"ﾃﾞｰﾀ", "データ"},
      {"-.5", "－．５"},
      {"山田", "山田"},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(toFullWidth(QString::fromUtf8(p.half)), QString::fromUtf8(p.full)) << p.half;
    // Each pair converts both ways. Half-width kana with a voicing mark become one full-width
    // letter and back, and ideographs pass through unchanged.
    EXPECT_EQ(toHalfWidth(QString::fromUtf8(p.full)), QString::fromUtf8(p.half)) << p.full;
  }
  // A mark that cannot combine stays a mark of its own.
  EXPECT_EQ(toFullWidth(u"ｱﾞ"_s), u"ア゛"_s);
  EXPECT_EQ(toFullWidth(u"ﾏﾟ"_s), u"マ゜"_s);
}

TEST(Widths, TypedNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"　４．５　", 4.5}, {" 12 ", 12}, {"１，０００", 1}, {"abc", 0}, {"－３", -3}};
  // typedNumber reads full-width input as half-width and then takes its leading number. So a
  // full-width comma ends the value at 1, and a full-width minus gives -3.
  for (const auto& c : cases) EXPECT_EQ(typedNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Printable ASCII takes a short way in and out; it must be the code page's
// own, and control characters the code page maps elsewhere must not take it.
TEST(Cp932, AsciiIsTheCodePagesOwn) {
  QString ascii = QStringLiteral("\t\r\n");
  for (char16_t c = 0x20; c < 0x7F; ++c) ascii += QChar(c);
  // The system converter is the reference for the whole printable range plus tab, CR and LF.
  QStringEncoder encoder("windows-31j");
  const QByteArray bytes = encoder.encode(ascii);
  EXPECT_EQ(encodeCp932(ascii), bytes);
  QStringDecoder decoder("windows-31j");
  EXPECT_EQ(decodeCp932(bytes), QString(decoder.decode(bytes)));
  EXPECT_EQ(decodeCp932(bytes), ascii);
  // A fresh encoder per text keeps any state from one case out of the next.
  for (char16_t c : {u'\x1a', u'\x1c', u'\x7f'}) {
    const QString text = QStringLiteral("a") + QChar(c);
    QStringEncoder one("windows-31j");
    EXPECT_EQ(encodeCp932(text), QByteArray(one.encode(text))) << int(c);
  }
}

// The program's own code page tables must write every character as the
// system's converter wrote the files users keep, and read every byte
// sequence as it read them. Each character or pair of bytes is followed by
// a line feed, which no double-byte code contains, so one pass compares
// them all and a difference names its input.
TEST(Cp932, EveryCharacterIsWrittenAsTheSystemsConverterWroteIt) {
  QString all;
  // Every BMP code unit except surrogates and LF itself is written, each followed by LF, so piece
  // i of the split output belongs to all[2 * i].
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    if (QChar::isSurrogate(u) || u == u'\n') continue;
    all += QChar(char16_t(u));
    all += u'\n';
  }
  QStringEncoder encoder("windows-31j");
  // The system's converter writes FC FC for what it cannot hold, or nothing
  // for an invisible character, and says it failed; the program writes "？".
  const QList<QByteArray> theirs = QByteArray(encoder.encode(all)).split('\n');
  const QList<QByteArray> ours = cp932::encode(all).split('\n');
  ASSERT_EQ(ours.size(), theirs.size());
  int held = 0;
  // The last piece is the empty one after the final LF, so it is not compared.
  for (qsizetype i = 0; i + 1 < ours.size(); ++i) {
    // A character counts as held only when the converter gave real bytes, neither FC FC nor
    // nothing.
    const bool holds = theirs[i] != "\xFC\xFC" && !theirs[i].isEmpty();
    held += holds;
    EXPECT_EQ(ours[i], holds ? theirs[i] : QByteArray("\x81\x48"))
        << "U+" << std::hex << int(all[2 * i].unicode());
    // cp932::holds must agree with the converter for every character, not only with what encode
    // writes.
    EXPECT_EQ(cp932::holds(all[2 * i]), holds) << "U+" << std::hex << int(all[2 * i].unicode());
  }
  // Requiring over 9000 held characters stops the test passing against a converter that holds
  // almost nothing.
  EXPECT_GT(held, 9000);
}

TEST(Cp932, EveryByteSequenceReadsAsTheSystemsConverterReadIt) {
  QByteArray all;
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      // All 65536 two-byte pairs are fed, each followed by LF.
      all += char(a);
      all += char(b);
      all += '\n';
    }
  QStringDecoder decoder("windows-31j");
  const QStringList theirs = QString(decoder.decode(all)).split(u'\n');
  const QStringList ours = cp932::decode(all).split(u'\n');
  ASSERT_EQ(ours.size(), theirs.size());
  for (qsizetype i = 0; i < ours.size(); ++i)
    EXPECT_EQ(ours[i], theirs[i]) << std::hex << i / 256 << " " << i % 256;
  // A lead byte at the very end waits for a trail byte that never comes.
  for (int a = 0; a < 256; ++a) {
    const QByteArray tail = QByteArray("A") + char(a);
    // A fresh decoder each time keeps a pending lead byte from one case out of the next.
    QStringDecoder one("windows-31j");
    EXPECT_EQ(cp932::decode(tail), QString(one.decode(tail))) << std::hex << a;
  }
}

TEST(Cp932, WhatTheCodePageCannotHoldIsWrittenAsAQuestionMark) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {{"𠮷田", "？田"},
               {"café", "caf？"},
               {"\xEF\xBF\xBD名", "？名"},
               {"山田～①", "山田～①"},
               {"", ""}};
  for (const auto& c : cases) {
    // Decoding the encoded text shows what a file would read back. A character outside the BMP, an
    // accented letter and the replacement character each come back as a full-width question mark,
    // while the tilde and the circled digit survive.
    const QByteArray bytes = encodeCp932(QString::fromUtf8(c.text));
    EXPECT_EQ(decodeCp932(bytes), QString::fromUtf8(c.written)) << c.text;
    // The converter's FC FC marker must never reach a file.
    EXPECT_FALSE(bytes.contains("\xFC\xFC")) << c.text;
  }
  // firstUnencodable returns the whole first character that cannot be held, both halves of a
  // surrogate pair. If every character can be held, it returns an empty string.
  EXPECT_EQ(firstUnencodable(u"山田𠮷é"_s), u"𠮷"_s);
  EXPECT_EQ(firstUnencodable(u"山田①ｶﾅ"_s), QString());
}

// Bytes the code page does not define read as "？", never as control
// characters that would land in a name box.
TEST(Cp932, UndefinedBytesReadAsAQuestionMark) {
  const struct {
    QByteArray bytes;
    const char* read;
  } cases[] = {{QByteArray("\x85\x40\x8e\x52", 4), "？山"},
               {QByteArray("\xa0\x8e\x52", 3), "？山"},
               {QByteArray("A\xfd"
                           "B",
                           3),
                "A？B"}};
  for (const auto& c : cases)
    EXPECT_EQ(decodeCp932(c.bytes), QString::fromUtf8(c.read)) << c.bytes.toHex().data();
}

TEST(Cp932, FixedFieldsCountCharacters) {
  const QString name = u"𠮷田花子様"_s;
  // Counts are of characters, not UTF-16 units: 𠮷 is a surrogate pair yet counts once, giving 5.
  EXPECT_EQ(charCount(name), 5);
  EXPECT_EQ(leftChars(name, 1), u"𠮷"_s);
  EXPECT_EQ(leftChars(name, 4), u"𠮷田花子"_s);
  EXPECT_EQ(rightChars(u"様𠮷"_s, 1), u"𠮷"_s);
  // Asking for more characters than there are returns the whole text.
  EXPECT_EQ(rightChars(name, 9), name);
  // midChars counts from 0, so position 1 is 田. Without a length it runs to the end, and a start
  // past the end gives an empty string.
  EXPECT_EQ(midChars(name, 1, 2), u"田花"_s);
  EXPECT_EQ(midChars(name, 3), u"子様"_s);
  EXPECT_EQ(midChars(name, 7, 2), QString());
}

TEST(NumberFormat, NumbersASingleCannotHoldReadAsZero) {
  const struct {
    double in;
    float out;
  } cases[] = {{1e40, 0.0f}, {-1e40, 0.0f}, {3.5e38, 0.0f}, {3e38, 3e38f}, {1000, 1000.0f}};
  // 3.5e38 and larger magnitudes exceed a float's range and read as 0 instead of infinity, while
  // 3e38 still fits.
  for (const auto& c : cases) EXPECT_EQ(toSingle(c.in), c.out) << c.in;
}

TEST(Money, SinglesAsWrittenAndSettledOperands) {
  // asWritten gives the double matching the single's printed decimal, so 1.15f becomes the double
  // 1.15.
  EXPECT_EQ(asWritten(1.15f), 1.15);
  EXPECT_EQ(asWritten(0.1f), 0.1);
  EXPECT_EQ(asWritten(1234.5f), 1234.5);
  const struct {
    double v;
    double whole;
    double up;
    double half;
  } cases[] = {
      {100 * 0.29, 29, 29, 29},  // 28.999999999999996 in binary
      {1030 * 1.15, 1184, 1185, 1185},
      {12.3, 12, 13, 12},
      {12.5, 12, 13, 13},
      {12.4999994, 12, 13, 12},
      {12.4999996, 12, 13, 13},  // 12.5 to six places
      {-2.5, -2, -1, -2},
      {0.0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Operands are settled to six decimal places first. So 100 × 0.29, just under 29, gives 29 all
    // three ways. 1030 × 1.15 settles at 1184.5, giving 1184, 1185 and 1185. 12.4999996 settles to
    // 12.5 and rounds up by halves, while 12.4999994 stays below.
    EXPECT_EQ(wholePart(c.v), c.whole) << c.v;
    EXPECT_EQ(roundedUp(c.v), c.up) << c.v;
    EXPECT_EQ(halvesUp(c.v), c.half) << c.v;
  }
}

}  // namespace
}  // namespace narabe
