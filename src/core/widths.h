#pragma once

#include <QString>

namespace narabe {

// Full-width to half-width: full-width ASCII forms and the ideographic space
// become ASCII, full-width katakana become half-width katakana (ガ gives ｶﾞ).
// Used before numbers typed by the user are read.
QString toHalfWidth(const QString& text);

// Half-width to full-width: ASCII becomes the full-width forms (a blank the
// ideographic space), half-width katakana become full-width ones, with a
// voiced or semi-voiced mark combined into one character (ｶﾞ gives ガ).
QString toFullWidth(const QString& text);

// The numeric value of text typed by the user: surrounding blanks removed,
// full-width characters made half-width, then its leading number.
double typedNumber(const QString& text);

// Fixed-width fields count characters, not UTF-16 units: a character beyond
// the Basic Multilingual Plane is one character, as the user sees it.
qsizetype charCount(QStringView text);
QString leftChars(const QString& text, qsizetype n);
QString rightChars(const QString& text, qsizetype n);
QString midChars(const QString& text, qsizetype from, qsizetype n = -1);

// The first character of text that code page 932 cannot hold, or an empty
// string when every one can.
QString firstUnencodable(const QString& text);

}  // namespace narabe
