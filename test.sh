#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs
# every test offscreen. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

# e2fsprogs gives chattr, with which the read-only folder tests work as root.
narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" "${NARABE_TEST_PACKAGES[@]}" e2fsprogs

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DNARABE_SANITIZE=ON -DNARABE_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-test
ctest --output-on-failure -j"$(nproc)"
