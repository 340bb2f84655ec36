/*
 * Fuzzer entry point handing each input to the TrueType subset target.
 */
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  narabe::fuzz::trueTypeSubset(data, size);
  return 0;
}
