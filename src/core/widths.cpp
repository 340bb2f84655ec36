/*
 * Converts between full-width and half-width forms, and counts text in characters rather than
 * UTF-16 units. Kana go through two tables indexed alike. Voiced marks are split off by Unicode
 * decomposition in one direction and joined by combine in the other. The character helpers share
 * unitOffset's rule that a high surrogate followed by a low one is one character.
 */
#include "core/widths.h"

#include "core/cp932.h"
#include "core/linerecord.h"

#include <algorithm>

namespace narabe {

namespace {

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in order.
const char16_t kHalfKana[] = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
const char16_t kFullKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛゜";
// The array sizes include the terminating null, hence the minus one.
constexpr int kKanaCount = sizeof(kHalfKana) / sizeof(char16_t) - 1;
static_assert(sizeof(kHalfKana) == sizeof(kFullKana));

constexpr char16_t kVoicedMark = u'ﾞ';
constexpr char16_t kSemiVoicedMark = u'ﾟ';

int indexIn(const char16_t* table, char16_t c) {
  for (int i = 0; i < kKanaCount; ++i)
    if (table[i] == c) return i;
  return -1;
}

// ガ from カ, パ from ハ, ヴ from ウ; 0 when the pair does not combine. The
// voiced form follows its base in Unicode, the semi-voiced one comes second.
char16_t combine(char16_t base, char16_t mark) {
  static const QString voiceable = QStringLiteral(u"カキクケコサシスセソタチツテトハヒフヘホ");
  static const QString semiVoiceable = QStringLiteral(u"ハヒフヘホ");
  if (mark == kVoicedMark) {
    if (base == u'ウ') return u'ヴ';
    if (voiceable.contains(QChar(base))) return base + 1;
  } else if (mark == kSemiVoicedMark && semiVoiceable.contains(QChar(base))) {
    return base + 2;
  }
  return 0;
}

}  // namespace

QString toHalfWidth(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c >= 0xFF01 && c <= 0xFF5E) {
      // Full-width ！..～ lie 0xFEE0 above ASCII, so ５ (U+FF15) becomes 5.
      out += QChar(char16_t(c - 0xFEE0));
    } else if (c == 0x3000) {
      out += u' ';
    } else if (const int i = indexIn(kFullKana, c); i >= 0) {
      out += QChar(kHalfKana[i]);
    } else {
      // A voiced or semi-voiced katakana splits into its base and the mark.
      const QString parts = QString(qc).normalized(QString::NormalizationForm_D);
      if (parts.size() == 2 && indexIn(kFullKana, parts[0].unicode()) >= 0 &&
          (parts[1] == QChar(0x3099) || parts[1] == QChar(0x309A))) {
        out += QChar(kHalfKana[indexIn(kFullKana, parts[0].unicode())]);
        out += QChar(parts[1] == QChar(0x3099) ? kVoicedMark : kSemiVoicedMark);
      } else if (c == u'ヴ') {
        out += QStringLiteral("\uFF73\uFF9E");
      } else {
        out += qc;
      }
    }
  }
  return out;
}

QString toFullWidth(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    // The blank is tested first because 0x20 lies just below the shifted ASCII range.
    if (c == u' ') {
      out += QChar(0x3000);
    } else if (c >= 0x21 && c <= 0x7E) {
      out += QChar(char16_t(c + 0xFEE0));
    } else if (const int i = indexIn(kHalfKana, c); i >= 0) {
      const char16_t full = kFullKana[i];
      // A following ﾞ or ﾟ that combines is consumed together with the kana. One that does not
      // combine is converted on its own through the table, so ﾞ becomes ゛.
      if (k + 1 < text.size()) {
        if (const char16_t combined = combine(full, text[k + 1].unicode())) {
          out += QChar(combined);
          ++k;
          continue;
        }
      }
      out += QChar(full);
    } else {
      out += text[k];
    }
  }
  return out;
}

double typedNumber(const QString& text) {
  return leadingNumber(toHalfWidth(text.trimmed()));
}

namespace {

// The UTF-16 offset of character number `chars` (clamped to the end).
qsizetype unitOffset(QStringView text, qsizetype chars) {
  qsizetype i = 0;
  // An unpaired surrogate counts as one character.
  for (qsizetype c = 0; c < chars && i < text.size(); ++c) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    i += pair ? 2 : 1;
  }
  return i;
}

}  // namespace

// "a😀b" is four UTF-16 units but three characters.
qsizetype charCount(QStringView text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++n) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    i += pair ? 2 : 1;
  }
  return n;
}

QString leftChars(const QString& text, qsizetype n) {
  // A negative n gives an empty string.
  return text.left(unitOffset(text, std::max<qsizetype>(n, 0)));
}

QString rightChars(const QString& text, qsizetype n) {
  const qsizetype count = charCount(text);
  // An n beyond the length gives the whole text; an n of 0 gives an empty one.
  return text.mid(unitOffset(text, std::max<qsizetype>(count - n, 0)));
}

QString midChars(const QString& text, qsizetype from, qsizetype n) {
  const qsizetype begin = unitOffset(text, std::max<qsizetype>(from, 0));
  // A negative n takes everything from begin on. A from past the end gives an empty string.
  if (n < 0) return text.mid(begin);
  const qsizetype end = begin + unitOffset(QStringView(text).mid(begin), n);
  return text.mid(begin, end - begin);
}

QString firstUnencodable(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = unitOffset(QStringView(text).mid(i), 1);
    // A surrogate pair (len 2) is returned without asking cp932. An empty text gives an empty
    // result.
    if (len != 1 || !cp932::holds(text[i])) return text.mid(i, len);
    i += len;
  }
  return {};
}

}  // namespace narabe
