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

}  // namespace narabe::fuzz
