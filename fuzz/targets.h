#pragma once

#include <cstddef>
#include <cstdint>

// The readers under fuzzing, one entry each. The fuzzers and the regression
// tests of every input that ever crashed call the same entries.
namespace narabe::fuzz {

// Section separator of the start-up target: one input holds the seven
// working files in the start-up's order.
inline constexpr char kSectionSeparator[] = "\n@@@\n";

void lineRecord(const uint8_t* data, size_t size);
void startupLoad(const uint8_t* data, size_t size);
void storeFile(const uint8_t* data, size_t size);
void optionsAndCommission(const uint8_t* data, size_t size);
// A font file: read, each of its first glyphs checked, and a subset of them
// made; the input's first two bytes say how many glyphs.
void trueTypeSubset(const uint8_t* data, size_t size);

}  // namespace narabe::fuzz

#include <QByteArray>

namespace narabe::fuzz {

// A TrueType font of three glyphs (the empty missing-glyph box, a square,
// and a composite of the square moved), small enough to seed the subsetter's
// fuzzing and to show composite glyphs to its tests.
QByteArray tinyTrueType();

}  // namespace narabe::fuzz
