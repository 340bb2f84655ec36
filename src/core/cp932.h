#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 by the program's own tables: the system's converter
// (ICU) touched a megabyte of library and data at every start.
namespace narabe::cp932 {

// The text's bytes; a character the code page cannot hold is written as
// "？". A character in the code page twice is written as the system's
// converter writes it.
QByteArray encode(QStringView text);

// Whether the code page holds the character; never for a surrogate.
bool holds(QChar c);

// The bytes' text, as the system's converter reads them: a byte or pair the
// code page leaves undefined reads as U+001A, or U+FFFD for an undefined
// pair of a lead byte and a trail byte; a lead byte at the very end is
// dropped.
QString decode(QByteArrayView bytes);

}  // namespace narabe::cp932
